// The office's e-mail message byte by byte: addresses split and checked, no header line
// added by CR or LF in a subject or an address, RFC 2047 words within their length and never
// splitting a character, the English date, quoted-printable and base64 lines, the RFC 2231
// file name, and a whole message compared with the bytes it must have.
#include "framework/MailMessage.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

using namespace quintor;

namespace {

// Decodes one "=?UTF-8?B?...?=" word.
QString decodeWord(const QByteArray &word)
{
    // A string that is not a UTF-8 B-word comes back as a visible marker instead of failing, so a
    // bad word shows up in the QCOMPARE or QVERIFY2 message that uses it.
    if (!word.startsWith("=?UTF-8?B?") || !word.endsWith("?="))
        return QStringLiteral("<not a word: %1>").arg(QString::fromLatin1(word));
    // The 10-byte prefix "=?UTF-8?B?" and the 2-byte suffix "?=" are cut off, 12 bytes in all. For
    // "=?UTF-8?B?QQ==?=" (16 bytes), mid(10, 4) keeps only "QQ==" for the base64 decoder.
    return QString::fromUtf8(QByteArray::fromBase64(word.mid(10, word.size() - 12)));
}

// Builds the draft used by wholeMessage, noHeaderInjection and messagesOfARunShareTheEncodedParts.
// The sender name and organization have an accent and the subject is plain ASCII, so both the
// encoded-word path and the pass-through path appear in one message.
MailDraft draft()
{
    MailDraft d;
    d.senderName = QStringLiteral("ESCRITÓRIO MODELO");
    d.senderAddress = QStringLiteral("envio@modelo.com.br");
    d.organization = QStringLiteral("ESCRITÓRIO MODELO");
    d.subject = QStringLiteral("Segue anexo comunicado");
    // LF line ends and a line holding only "." must come out as CRLF lines with the dot left
    // alone, as the expected bytes in wholeMessage show.
    d.text = QStringLiteral("Olá\n.\nfim");
    // Its nine bytes become the single base64 line "JVBERi0xLjQK" in the expected message, and the
    // ".pdf" name picks application/pdf.
    d.attachment = {QStringLiteral("aviso.pdf"), QByteArray("%PDF-1.4\n")};
    return d;
}

} // namespace

class TestMailMessage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a raw To field, the addresses expected to be accepted in order, and those
    // expected to be refused. Pieces are trimmed, either "," or ";" separates them, and empty
    // pieces are dropped without being counted as invalid.
    void recipientField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("valid");
        QTest::addColumn<QStringList>("invalid");
        QTest::newRow("one") << QStringLiteral("joao@cliente.com.br") << QStringList{QStringLiteral("joao@cliente.com.br")}
                             << QStringList();
        QTest::newRow("spaces around") << QStringLiteral("  joao@cliente.com.br  ")
                                       << QStringList{QStringLiteral("joao@cliente.com.br")} << QStringList();
        QTest::newRow("comma") << QStringLiteral("a@x.com.br, b@y.com")
                               << QStringList{QStringLiteral("a@x.com.br"), QStringLiteral("b@y.com")} << QStringList();
        QTest::newRow("semicolon and empty pieces") << QStringLiteral(";a@x.com.br;; b@y.com;")
                                                    << QStringList{QStringLiteral("a@x.com.br"), QStringLiteral("b@y.com")}
                                                    << QStringList();
        QTest::newRow("no domain") << QStringLiteral("joao@") << QStringList() << QStringList{QStringLiteral("joao@")};
        QTest::newRow("one good one bad") << QStringLiteral("joao@, maria@cliente.com")
                                          << QStringList{QStringLiteral("maria@cliente.com")}
                                          << QStringList{QStringLiteral("joao@")};
        // A line break can never start a header of its own: it is removed and the address
        // that results is refused.
        QTest::newRow("header injection") << QStringLiteral("a@x.com\r\nBcc: todos@x.com") << QStringList()
                                          << QStringList{QStringLiteral("a@x.comBcc: todos@x.com")};
        // A null field yields two empty lists, not one invalid empty address.
        QTest::newRow("empty") << QString() << QStringList() << QStringList();
    }
    void recipientField()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, valid);
        QFETCH(QStringList, invalid);
        // The list is parsed and split in one call, so valid and invalid keep the order they had
        // in the field.
        const RecipientList list = RecipientList::parse(field);
        QCOMPARE(list.valid, valid);
        QCOMPARE(list.invalid, invalid);
    }

    // Each row is one address and whether mime::isValidAddress must accept it. Only ASCII letters,
    // dots, "+" and "-" pass, and a domain needs at least two labels.
    void addressCheck_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QStringLiteral("joao.silva@cliente.com.br") << true;
        QTest::newRow("plus and hyphen") << QStringLiteral("fiscal+nf@cli-ente.com") << true;
        QTest::newRow("no at") << QStringLiteral("joao.cliente.com") << false;
        QTest::newRow("two at") << QStringLiteral("a@b@cliente.com") << false;
        QTest::newRow("no local part") << QStringLiteral("@cliente.com") << false;
        // A domain without a dot is refused, even though the rest of the address is well formed.
        QTest::newRow("single label domain") << QStringLiteral("joao@cliente") << false;
        QTest::newRow("inner space") << QStringLiteral("joao silva@cliente.com") << false;
        QTest::newRow("double dot") << QStringLiteral("joao..silva@cliente.com") << false;
        QTest::newRow("trailing dot") << QStringLiteral("joao.@cliente.com") << false;
        QTest::newRow("empty label") << QStringLiteral("joao@cliente..com") << false;
        QTest::newRow("angle bracket") << QStringLiteral("joao@cliente.com>") << false;
        // A non-ASCII local part is refused rather than encoded.
        QTest::newRow("accent") << QStringLiteral("joão@cliente.com") << false;
        QTest::newRow("tab") << QStringLiteral("joao@cliente.com\t") << false;
    }
    void addressCheck()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(mime::isValidAddress(address), valid);
    }

    // Plain ASCII passes through unchanged. Any non-ASCII text becomes one UTF-8 B-word.
    void headerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("ascii") << QStringLiteral("Segue anexo comunicado") << QByteArray("Segue anexo comunicado");
        QTest::newRow("accents") << QStringLiteral("Comunicação") << QByteArray("=?UTF-8?B?Q29tdW5pY2HDp8Ojbw==?=");
        // A CR LF pair collapses to a single space, so the text stays on the Subject line and
        // never starts a header of its own.
        QTest::newRow("line break becomes a space")
            << QStringLiteral("Aviso\r\nBcc: todos@x.com") << QByteArray("Aviso Bcc: todos@x.com");
        // Text shaped like an encoded word is itself encoded, so a reader shows it literally
        // instead of decoding it.
        QTest::newRow("looks like a word") << QStringLiteral("=?x?=") << QByteArray("=?UTF-8?B?PT94Pz0=?=");
    }
    void headerText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(mime::encodeText(text), encoded);
    }

    // Long texts: words of at most 75 characters on folded lines, each decoding on its own
    // to whole characters (an emoji is never cut in two), together giving the text back.
    void longHeaderTextIsFoldedIntoWholeWords()
    {
        // Each "ção😀" is 9 UTF-8 bytes (2+2+1+4), so the text is 270 bytes. A 75-character word
        // holds at most 63 base64 characters, which is 45 bytes, so at least six words are needed.
        QString text;
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("ção😀");
        const QByteArray encoded = mime::encodeText(text);
        QString decoded;
        // Splitting at LF and trimming strips both the CR and the leading space of each folded
        // continuation line.
        for (const QByteArray &word : encoded.split('\n')) {
            const QByteArray w = word.trimmed();
            QVERIFY(w.size() <= 75);
            // A word that ended in the middle of a UTF-8 sequence would decode with U+FFFD, so
            // this check catches a split character.
            QVERIFY2(!decodeWord(w).contains(QChar::ReplacementCharacter), w.constData());
            decoded += decodeWord(w);
        }
        QCOMPARE(decoded, text);
        // At least two "CRLF space" folds means the words sit on separate lines, not one long
        // header line.
        QVERIFY(encoded.count("\r\n ") >= 2);
    }

    // The rows cover no display name, a plain quoted name, a name holding quotes, and a name that
    // needs encoding.
    void mailboxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no name") << QString() << QByteArray("envio@modelo.com.br");
        QTest::newRow("ascii") << QStringLiteral("MODELO LTDA") << QByteArray("\"MODELO LTDA\" <envio@modelo.com.br>");
        // Inner quotes are escaped with a backslash inside the quoted display name.
        QTest::newRow("quote inside") << QStringLiteral("A \"B\"") << QByteArray("\"A \\\"B\\\"\" <envio@modelo.com.br>");
        // An encoded name is followed by a fold before the angle-bracketed address, not a plain
        // space.
        QTest::newRow("accents") << QStringLiteral("ESCRITÓRIO")
                                 << QByteArray("=?UTF-8?B?RVNDUklUw5NSSU8=?=\r\n <envio@modelo.com.br>");
    }
    void mailboxes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, expected);
        QCOMPARE(mime::mailbox(name, QStringLiteral("envio@modelo.com.br")), expected);
    }

    // A Portuguese default locale shows that day and month names are not taken from the locale.
    void dateIsEnglishWithTheOffset()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // An offset of -3*3600 seconds prints as "-0300". The day of the month has no leading
        // zero, as "4 Jan" in the next case shows.
        QCOMPARE(mime::date(QDateTime(QDate(2026, 12, 13), QTime(5, 2, 55), QTimeZone(-3 * 3600))),
                 QByteArray("Sun, 13 Dec 2026 05:02:55 -0300"));
        // 5*3600+1800 seconds prints as "+0530", so half-hour offsets keep their minutes.
        QCOMPARE(mime::date(QDateTime(QDate(2027, 1, 4), QTime(23, 0, 1), QTimeZone(5 * 3600 + 1800))),
                 QByteArray("Mon, 4 Jan 2027 23:00:01 +0530"));
        // The C locale is restored so tests that run later are not affected.
        QLocale::setDefault(QLocale::c());
    }

    // Each row pairs a body text with its quoted-printable bytes. Every output line, including the
    // last, ends in CRLF.
    void quotedPrintableBody_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("accents") << QStringLiteral("Olá") << QByteArray("Ol=C3=A1\r\n");
        QTest::newRow("equals sign") << QStringLiteral("a = b") << QByteArray("a =3D b\r\n");
        // A space or tab at the end of a line is escaped as =20 or =09, because bare trailing
        // whitespace may be stripped in transit.
        QTest::newRow("trailing space") << QStringLiteral("fim \nx\t") << QByteArray("fim=20\r\nx=09\r\n");
        // CRLF, a lone CR and a lone LF all become one CRLF, and a CRLF is added after the final
        // line.
        QTest::newRow("any line end") << QStringLiteral("a\r\nb\rc\nd") << QByteArray("a\r\nb\r\nc\r\nd\r\n");
        // A lone "." line is left as it is here. Dot-stuffing belongs to the SMTP transfer, and
        // tst_mailsender checks that the dot survives it.
        QTest::newRow("lone dot line") << QStringLiteral("a\n.\nb") << QByteArray("a\r\n.\r\nb\r\n");
        // 80 "a" split as 75 characters plus "=" (a 76-character line), then 5. In the next row,
        // 74 "a" plus "é" breaks before the whole =C3=A9 escape.
        QTest::newRow("soft break") << QString(80, QLatin1Char('a'))
                                    << QByteArray(75, 'a') + "=\r\n" + QByteArray(5, 'a') + "\r\n";
        // An escape is never cut by a soft break.
        QTest::newRow("escape at the edge") << QString(74, QLatin1Char('a')) + QStringLiteral("é")
                                            << QByteArray(74, 'a') + "=\r\n=C3=A9\r\n";
    }
    void quotedPrintableBody()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(mime::quotedPrintable(text), encoded);
    }

    void base64InLinesOf76()
    {
        QByteArray data;
        // The bytes 0 to 199 include NUL and high bytes, so the round trip covers non-text data.
        for (int i = 0; i < 200; ++i)
            data += char(i);
        const QByteArray lines = mime::base64Lines(data);
        const QList<QByteArray> split = lines.split('\n');
        QCOMPARE(split.size(), 5);  // 268 characters: 76, 76, 76, 40 and the empty tail
        for (int i = 0; i < 3; ++i)
            QCOMPARE(split.at(i).size(), 77);  // with the CR
        QVERIFY(split.last().isEmpty());
        // Removing every CRLF must give back a base64 text that decodes to the original bytes.
        QCOMPARE(QByteArray::fromBase64(QByteArray(lines).replace("\r\n", "")), data);
        // Empty data yields empty output, not a lone CRLF.
        QCOMPARE(mime::base64Lines(QByteArray()), QByteArray());
    }

    // Every parameter starts with ";" and a fold. Plain ASCII is quoted, and other names use the
    // RFC 2231 percent form.
    void fileNameParameter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("parameter");
        QTest::newRow("ascii") << QStringLiteral("aviso 2026.pdf") << QByteArray(";\r\n filename=\"aviso 2026.pdf\"");
        QTest::newRow("accents") << QStringLiteral("Comunicação.pdf")
                                 << QByteArray(";\r\n filename*=UTF-8''Comunica%C3%A7%C3%A3o.pdf");
        // A double quote forces the percent form instead of being backslash-escaped.
        QTest::newRow("quote") << QStringLiteral("a\"b.txt") << QByteArray(";\r\n filename*=UTF-8''a%22b.txt");
        // A long name is split into numbered continuations, and only the first one carries the
        // UTF-8 charset. The split falls between "acess" and "%C3%B3", so no escape or UTF-8
        // sequence is cut.
        QTest::newRow("long") << QStringLiteral("Relatório anual de obrigações acessórias.pdf")
                              << QByteArray(";\r\n filename*0*=UTF-8''Relat%C3%B3rio%20anual%20de%20obriga%C3%A7%C3%B5es%20acess"
                                            ";\r\n filename*1*=%C3%B3rias.pdf");
    }
    void fileNameParameter()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, parameter);
        QCOMPARE(mime::fileNameParameter(name), parameter);
    }

    void mediaTypeByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("type");
        // The extension is matched without regard to case: ".PDF" gives application/pdf.
        QTest::newRow("pdf") << QStringLiteral("a.PDF") << QByteArray("application/pdf");
        QTest::newRow("doc") << QStringLiteral("a.doc") << QByteArray("application/msword");
        QTest::newRow("txt") << QStringLiteral("a.txt") << QByteArray("text/plain");
        // A name without an extension falls back to application/octet-stream.
        QTest::newRow("none") << QStringLiteral("LEIAME") << QByteArray("application/octet-stream");
    }
    void mediaTypeByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, type);
        QCOMPARE(mime::mediaType(name), type);
    }

    void wholeMessage()
    {
        // The date and Message-ID are fixed, so only the boundary varies between runs.
        const MailMessage message(draft());
        QByteArray bytes = message.forRecipients({QStringLiteral("a@x.com.br"), QStringLiteral("b@y.com")},
                                                 QDateTime(QDate(2026, 12, 13), QTime(5, 2, 55), QTimeZone(-3 * 3600)),
                                                 QStringLiteral("id1@modelo.com.br"));
        // The boundary is random, so it is read from the Content-Type line and replaced with a
        // fixed token before the byte comparison.
        const QRegularExpressionMatch boundary =
            QRegularExpression(QStringLiteral("boundary=\"([^\"]+)\"")).match(QString::fromLatin1(bytes));
        QVERIFY(boundary.hasMatch());
        // A "=_" pair cannot appear in quoted-printable or base64 output, so such a boundary
        // cannot collide with a body line.
        QVERIFY(boundary.captured(1).startsWith(QLatin1String("=_")));
        bytes.replace(boundary.captured(1).toLatin1(), "BOUNDARY");
        // The header order is fixed as shown. A multi-address To and the multipart Content-Type
        // are folded after their separators. The Organization uses the same encoded word as the
        // From name.
        const QByteArray expected =
            "Date: Sun, 13 Dec 2026 05:02:55 -0300\r\n"
            "To: a@x.com.br,\r\n b@y.com\r\n"
            "Message-ID: <id1@modelo.com.br>\r\n"
            "From: =?UTF-8?B?RVNDUklUw5NSSU8gTU9ERUxP?=\r\n <envio@modelo.com.br>\r\n"
            "Subject: Segue anexo comunicado\r\n"
            "Organization: =?UTF-8?B?RVNDUklUw5NSSU8gTU9ERUxP?=\r\n"
            "X-Priority: 1\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: multipart/mixed;\r\n boundary=\"BOUNDARY\"\r\n"
            "\r\n"
            "This is a multi-part message in MIME format.\r\n"
            "--BOUNDARY\r\n"
            "Content-Type: text/plain; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: quoted-printable\r\n"
            "\r\n"
            "Ol=C3=A1\r\n"
            ".\r\n"
            "fim\r\n"
            "--BOUNDARY\r\n"
            "Content-Type: application/pdf\r\n"
            "Content-Disposition: attachment;\r\n filename=\"aviso.pdf\"\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "\r\n"
            "JVBERi0xLjQK\r\n"
            "--BOUNDARY--\r\n";
        // The whole message is compared byte for byte, so any change in order, folding or line
        // ends fails here.
        QCOMPARE(bytes, expected);
    }

    // A subject or a sender typed with line breaks adds no header.
    void noHeaderInjection()
    {
        MailDraft d = draft();
        // A CRLF pair, a lone LF and a lone CR are each tried, in the subject, the sender name and
        // the organization.
        d.subject = QStringLiteral("Aviso\r\nBcc: todos@x.com");
        d.senderName = QStringLiteral("MODELO\nBcc: todos@x.com");
        d.organization = QStringLiteral("MODELO\rX-Evil: 1");
        const MailMessage message(d);
        const QByteArray bytes =
            message.forRecipients({QStringLiteral("a@x.com.br\r\nBcc: b@x.com")}, QDateTime::currentDateTime(),
                                  QStringLiteral("id\r\nX-Evil: 2"));
        // Adding 2 keeps the CRLF of the last header line and drops the blank separator line.
        const QByteArray head = bytes.left(bytes.indexOf("\r\n\r\n") + 2);
        QList<QByteArray> lines = head.split('\n');
        // The head ends in LF, so splitting leaves an empty last piece. It is removed here, and
        // this also proves the head ended with a line end.
        QVERIFY(lines.takeLast().isEmpty());
        for (const QByteArray &line : lines) {
            // Folded continuations start with a space, so a line starting with Bcc or X-Evil could
            // only be an injected header.
            QVERIFY2(!line.startsWith("Bcc") && !line.startsWith("X-Evil"), line.constData());
            // Every head line must end in CR, so no bare LF slipped through.
            QVERIFY(line.endsWith('\r'));
        }
        // A bare double LF would end the head early for some readers.
        QVERIFY(!bytes.contains("\n\n"));
    }

    // The parts are encoded once: every message of a run carries the same body and its own
    // headers; two messages never share a Message-ID.
    void messagesOfARunShareTheEncodedParts()
    {
        const MailMessage message(draft());
        const QDateTime when = QDateTime::currentDateTime();
        const QByteArray a = message.forRecipients({QStringLiteral("a@x.com.br")}, when, message.newMessageId());
        const QByteArray b = message.forRecipients({QStringLiteral("b@x.com.br")}, when, message.newMessageId());
        // The compared slice starts at the blank line, so the boundary and both encoded parts must
        // be identical in the two messages.
        QCOMPARE(a.mid(a.indexOf("\r\n\r\n")), b.mid(b.indexOf("\r\n\r\n")));
        // The two messages still differ, through their To and Message-ID headers.
        QVERIFY(a != b);
        const QString id = message.newMessageId();
        // The Message-ID domain is the sender address's domain.
        QVERIFY(id.endsWith(QLatin1String("@modelo.com.br")));
        // Each call returns a new ID, even within one MailMessage.
        QVERIFY(id != message.newMessageId());
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestMailMessage)
#include "tst_mailmessage.moc"
