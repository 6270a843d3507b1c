// The SMTP sender against a small SMTP server on 127.0.0.1: the login, one connection for a
// whole run, a refused recipient that fails only its own message, a refused login and a
// server that is down reported by open() with the server's words before anything is sent,
// the message arriving byte for byte (a body line holding only "." included), the settings
// read from the INI keys, and the message read back by an independent MIME parser.
#include "FakeSmtpServer.h"

#include "db/AppSettings.h"
#include "framework/MailMessage.h"
#include "framework/MailSender.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace quintor;
using quintor::test::FakeSmtpServer;

namespace {

// Points the settings at the fake server's port. The default password is the one the tests expect
// a default FakeSmtpServer to accept, and "errada" is the one it refuses.
SmtpSettings settingsFor(const FakeSmtpServer &server, const QString &password = QStringLiteral("segredo"))
{
    SmtpSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = server.port();
    s.user = QStringLiteral("envio@escritorio.com.br");
    s.password = password;
    return s;
}

// Builds a one-recipient message with a fresh Message-ID and the current time. The default text
// keeps a lone "." line, so the SMTP transfer has to dot-stuff it.
QByteArray sampleMessage(const QString &to, const QString &text = QStringLiteral("Prezado cliente,\n.\nfim"))
{
    MailDraft draft;
    draft.senderName = QStringLiteral("ESCRITÓRIO MODELO LTDA");
    draft.senderAddress = QStringLiteral("envio@escritorio.com.br");
    draft.organization = draft.senderName;
    draft.subject = QStringLiteral("Segue anexo comunicado");
    draft.text = text;
    draft.attachment = {QStringLiteral("aviso.txt"), QByteArray("conteudo\n")};
    const MailMessage message(draft);
    // The To header names only "to". The envelope recipients are passed to send() separately, and
    // they may differ, as in the first test.
    return message.forRecipients({to}, QDateTime::currentDateTime(), message.newMessageId());
}

} // namespace

class TestMailSender : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sendsToEveryRecipientOverOneConnection()
    {
        FakeSmtpServer server;
        SmtpMailSender sender;
        QString error;
        // open() logs in once. Every send() below reuses that session, and a failure is described
        // in error.
        QVERIFY2(sender.open(settingsFor(server), &error), qPrintable(error));
        const QByteArray first = sampleMessage(QStringLiteral("a@cliente.com.br"));
        // Two envelope recipients for one message give two RCPT commands but one stored message.
        QVERIFY2(sender.send(QStringLiteral("envio@escritorio.com.br"),
                             {QStringLiteral("a@cliente.com.br"), QStringLiteral("b@cliente.com.br")}, first, &error),
                 qPrintable(error));
        for (int i = 0; i < 3; ++i)
            QVERIFY2(sender.send(QStringLiteral("envio@escritorio.com.br"), {QStringLiteral("c@cliente.com.br")},
                                 sampleMessage(QStringLiteral("c@cliente.com.br")), &error),
                     qPrintable(error));
        // close() ends the session, which gives the single QUIT counted below.
        sender.close();

        const QList<FakeSmtpServer::Stored> stored = server.messages();
        QCOMPARE(stored.size(), 4);
        QCOMPARE(stored.first().from, QByteArray("envio@escritorio.com.br"));
        QCOMPARE(stored.first().recipients, (QList<QByteArray>{"a@cliente.com.br", "b@cliente.com.br"}));
        // The server receives exactly the bytes built (the "." line survives the transfer).
        QCOMPARE(stored.first().data, first);
        QVERIFY(stored.first().data.contains("\r\n.\r\n"));
        // One connection and one AUTH carried four messages, each with its own MAIL FROM.
        QCOMPARE(server.connections(), 1);
        QCOMPARE(server.count("AUTH"), 1);
        QCOMPARE(server.count("MAIL FROM"), 4);
        QCOMPARE(server.count("QUIT"), 1);
    }

    void refusedRecipientFailsOnlyItsMessage()
    {
        // This server refuses RCPT for the listed address. The user and password passed here match
        // settingsFor's defaults.
        FakeSmtpServer server("envio@escritorio.com.br", "segredo", {"recusado@cliente.com.br"});
        SmtpMailSender sender;
        QString error;
        QVERIFY2(sender.open(settingsFor(server), &error), qPrintable(error));
        QVERIFY(!sender.send(QStringLiteral("envio@escritorio.com.br"), {QStringLiteral("recusado@cliente.com.br")},
                             sampleMessage(QStringLiteral("recusado@cliente.com.br")), &error));
        // The error carries the server's reply code, here 550.
        QVERIFY2(error.contains(QLatin1String("550")), qPrintable(error));
        // A separate error string shows the second send succeeds without leftover text from the
        // first failure.
        QString next;
        QVERIFY2(sender.send(QStringLiteral("envio@escritorio.com.br"), {QStringLiteral("bom@cliente.com.br")},
                             sampleMessage(QStringLiteral("bom@cliente.com.br")), &next),
                 qPrintable(next));
        sender.close();
        // Only the second message was stored, and the session stayed usable after the refusal.
        QCOMPARE(server.messages().size(), 1);
        QCOMPARE(server.messages().first().recipients, QList<QByteArray>{"bom@cliente.com.br"});
    }

    void refusedLoginIsReportedWithTheServerWords()
    {
        FakeSmtpServer server;
        SmtpMailSender sender;
        QString error;
        // The wrong password makes open() fail before any message is built or sent.
        QVERIFY(!sender.open(settingsFor(server, QStringLiteral("errada")), &error));
        // The server's full reply line, code and text, is passed on to the caller.
        QVERIFY2(error.contains(QLatin1String("535 5.7.8 Credenciais recusadas pelo servidor")), qPrintable(error));
        QCOMPARE(server.count("MAIL FROM"), 0);
        // Nothing can be sent on a session that did not open.
        QVERIFY(!sender.send(QStringLiteral("envio@escritorio.com.br"), {QStringLiteral("a@cliente.com.br")},
                             sampleMessage(QStringLiteral("a@cliente.com.br")), &error));
        // The send attempt after the failed open() stored nothing.
        QCOMPARE(server.messages().size(), 0);
    }

    void serverDownIsReportedByOpen()
    {
        // Listening on port 0 gets a free port from the system. The probe closes when its scope
        // ends, so nothing listens there and the connection is refused.
        quint16 freePort = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            freePort = probe.serverPort();
        }
        SmtpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = freePort;
        s.user = QStringLiteral("envio@escritorio.com.br");
        SmtpMailSender sender;
        QString error;
        // The failure comes from open() itself, before any send() is tried, and the error text is
        // not empty.
        QVERIFY(!sender.open(s, &error));
        QVERIFY(!error.isEmpty());
    }

    // The port is read from its INI text. Surrounding spaces are trimmed, and an empty,
    // non-numeric or over-65535 value falls back to 587.
    void settingsFromTheIniKeys_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<int>("port");
        QTest::newRow("submission") << QStringLiteral("587") << 587;
        QTest::newRow("other") << QStringLiteral(" 2525 ") << 2525;
        // 465 is kept as given, not replaced by the default.
        QTest::newRow("tls") << QStringLiteral("465") << 465;
        QTest::newRow("empty") << QString() << 587;
        QTest::newRow("not a number") << QStringLiteral("vinte e cinco") << 587;
        QTest::newRow("out of range") << QStringLiteral("70000") << 587;
    }
    void settingsFromTheIniKeys()
    {
        QFETCH(QString, porta);
        QFETCH(int, port);
        AppSettings app;
        // The host is trimmed, but the password keeps its leading and trailing spaces, as the
        // checks below require.
        app.smtpHost = QStringLiteral(" smtp.escritorio.com.br ");
        app.smtpUser = QStringLiteral("envio@escritorio.com.br");
        app.smtpPass = QStringLiteral(" senha com espaço ");
        app.smtpPorta = porta;
        const SmtpSettings s = SmtpSettings::fromAppSettings(app);
        QCOMPARE(s.host, QStringLiteral("smtp.escritorio.com.br"));
        QCOMPARE(s.user, QStringLiteral("envio@escritorio.com.br"));
        QCOMPARE(s.password, QStringLiteral(" senha com espaço "));
        QCOMPARE(s.port, port);
        // Both timeouts default to 30 seconds when the INI gives none.
        QCOMPARE(s.connectTimeoutSeconds, 30);
        QCOMPARE(s.responseTimeoutSeconds, 30);
    }

    // A real SMTP server (Debian's aiosmtpd) that demands STARTTLS before the login, with a
    // self-signed certificate: the session turns to TLS and the message is stored.
    void startTlsWhenTheServerOffersIt()
    {
        const QString python = QStringLiteral("/usr/bin/python3");
        QProcess check;
        check.start(python, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
        // The test is skipped, not failed, when Python cannot import aiosmtpd within 30 seconds.
        if (!check.waitForFinished(30000) || check.exitCode() != 0)
            QSKIP("aiosmtpd is not installed");
        QTemporaryDir dir;
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")),
                       QStringLiteral("-out"), dir.filePath(QStringLiteral("cert.pem")), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-days"), QStringLiteral("2")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            QSKIP("openssl could not make a certificate");
        // A free port is found with the same probe pattern as serverDownIsReportedByOpen.
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        // A failed login must answer handled=False, or the server never replies.
        const char *script = R"PY(
import sys, ssl
from aiosmtpd.controller import Controller
from aiosmtpd.handlers import Mailbox
from aiosmtpd.smtp import AuthResult
cert, key, maildir, port = sys.argv[1:5]
ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
ctx.load_cert_chain(cert, key)
def auth(server, session, envelope, mechanism, data):
    ok = data.login == b'envio@escritorio.com.br' and data.password == b'segredo'
    return AuthResult(success=True) if ok else AuthResult(success=False, handled=False)
c = Controller(Mailbox(maildir), hostname='127.0.0.1', port=int(port), tls_context=ctx,
               require_starttls=True, authenticator=auth, auth_require_tls=True)
c.start()
print('READY', flush=True)
sys.stdin.read()
c.stop()
)PY";
        QProcess server;
        // The certificate, key, maildir and port reach the script as sys.argv[1:5].
        server.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), dir.filePath(QStringLiteral("cert.pem")),
                              dir.filePath(QStringLiteral("key.pem")), dir.filePath(QStringLiteral("maildir")),
                              QString::number(port)});
        QVERIFY(server.waitForStarted());
        // The loop waits until the script prints READY or exits, so open() is not tried before the
        // controller listens.
        while (!server.readAllStandardOutput().contains("READY") && server.state() == QProcess::Running)
            server.waitForReadyRead(1000);
        QCOMPARE(server.state(), QProcess::Running);

        SmtpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = port;
        s.user = QStringLiteral("envio@escritorio.com.br");
        s.password = QStringLiteral("segredo");
        // caFile names the self-signed certificate so the TLS handshake can accept it after
        // STARTTLS.
        s.caFile = dir.filePath(QStringLiteral("cert.pem"));
        SmtpMailSender sender;
        QString error;
        const bool opened = sender.open(s, &error);
        // send() is only tried when open() succeeded.
        const bool sent = opened
                          && sender.send(s.user, {QStringLiteral("a@cliente.com.br")},
                                         sampleMessage(QStringLiteral("a@cliente.com.br")), &error);
        // Results are kept in variables and checked only after the server has stopped, because a
        // failed QVERIFY returns at once and would leave the Python process running.
        sender.close();
        SmtpSettings wrong = s;
        wrong.password = QStringLiteral("errada");
        QString refused;
        const bool openedWithWrongPassword = sender.open(wrong, &refused);
        sender.close();
        // Closing stdin ends sys.stdin.read() in the script, which then stops the controller.
        // kill() is the fallback after 10 seconds.
        server.closeWriteChannel();
        if (!server.waitForFinished(10000))
            server.kill();
        QVERIFY2(opened && sent, qPrintable(error));
        QVERIFY(!openedWithWrongPassword);
        // The refusal of the wrong password comes through with the server's 535 code.
        QVERIFY2(refused.contains(QLatin1String("535")), qPrintable(refused));
        // The Mailbox handler writes each delivered message into maildir/new, and the refused
        // second session adds none.
        const QStringList stored = QDir(dir.filePath(QStringLiteral("maildir/new"))).entryList(QDir::Files);
        QCOMPARE(stored.size(), 1);
        QFile file(dir.filePath(QStringLiteral("maildir/new/")) + stored.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Subject: Segue anexo comunicado"));
    }

    // Python's own e-mail package reads what the server stored: headers decoded, body and
    // attachment (bytes and a non-ASCII name) as sent.
    void independentParserReadsTheStoredMessage()
    {
        const QString python = QStringLiteral("/usr/bin/python3");
        if (!QFile::exists(python))
            QSKIP("no system Python to parse the message");
        MailDraft draft;
        draft.senderName = QStringLiteral("ESCRITÓRIO MODELO LTDA");
        draft.senderAddress = QStringLiteral("envio@escritorio.com.br");
        draft.organization = QStringLiteral("ESCRITÓRIO MODELO LTDA");
        // The long subject, with an em dash and an emoji, forces several folded encoded words.
        draft.subject = QStringLiteral("Comunicação de férias coletivas — dezembro/2026 e janeiro/2027 😀");
        // The text mixes CRLF lines with a 120-character line, which quoted-printable must
        // soft-break and the parser must join again.
        draft.text = QStringLiteral("Olá,\r\n.\r\nLinha com acentuação: ção ÁÉÍ\r\n") + QString(120, QLatin1Char('x'));
        QByteArray bytes;
        // Because 7 and 256 share no factor, i*7%256 goes through all 256 byte values.
        for (int i = 0; i < 1000; ++i)
            bytes += char(i * 7 % 256);
        // This long non-ASCII name needs RFC 2231 continuations, and the ".pdf" extension gives
        // application/pdf.
        draft.attachment = {QStringLiteral("Relatório anual de obrigações acessórias do exercício 2026.pdf"), bytes};
        const MailMessage message(draft);
        // The fixed date and Message-ID give exact values to compare with what the parser prints.
        const QByteArray built = message.forRecipients(
            {QStringLiteral("a@cliente.com.br"), QStringLiteral("b@cliente.com.br")},
            QDateTime(QDate(2026, 12, 13), QTime(5, 2, 55), QTimeZone(-3 * 3600)), QStringLiteral("abc.1@escritorio.com.br"));

        FakeSmtpServer server;
        SmtpMailSender sender;
        QString error;
        QVERIFY2(sender.open(settingsFor(server), &error), qPrintable(error));
        QVERIFY2(sender.send(QStringLiteral("envio@escritorio.com.br"),
                             {QStringLiteral("a@cliente.com.br"), QStringLiteral("b@cliente.com.br")}, built, &error),
                 qPrintable(error));
        sender.close();
        QCOMPARE(server.messages().size(), 1);

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("m.eml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The stored bytes are what the fake server received after SMTP transfer, not the built
        // bytes.
        file.write(server.messages().first().data);
        file.close();
        const char *script = R"PY(
import sys, email, email.policy, hashlib
m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)
print(m['From'].addresses[0].display_name)
print(m['From'].addresses[0].addr_spec)
print(m['To'])
print(m['Subject'])
print(m['Organization'])
print(m['X-Priority'])
print(m['Message-ID'])
print(m['Date'].datetime.isoformat())
body, att = list(m.iter_parts())
print(body.get_content().replace('\n', '|'))
print(att.get_filename())
print(att.get_content_type())
print(hashlib.sha256(att.get_content()).hexdigest())
print(len(m.defects) + len(body.defects) + len(att.defects))
)PY";
        QProcess process;
        process.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), file.fileName()});
        QVERIFY(process.waitForFinished(30000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        // The script prints one value per line and replaces body newlines with "|", so the body
        // fits on one line.
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        // Thirteen printed values are expected, plus an empty piece after the final newline.
        QVERIFY(lines.size() >= 13);
        QCOMPARE(lines.at(0), draft.senderName);
        QCOMPARE(lines.at(1), draft.senderAddress);
        // The parser joins the folded To list with ", ".
        QCOMPARE(lines.at(2), QStringLiteral("a@cliente.com.br, b@cliente.com.br"));
        QCOMPARE(lines.at(3), draft.subject);
        QCOMPARE(lines.at(4), draft.organization);
        QCOMPARE(lines.at(5), QStringLiteral("1"));
        QCOMPARE(lines.at(6), QStringLiteral("<abc.1@escritorio.com.br>"));
        // The -03:00 offset round-trips through the Date header.
        QCOMPARE(lines.at(7), QStringLiteral("2026-12-13T05:02:55-03:00"));
        // The body's CRLFs come back as "|", and the soft-broken line of x's is whole again.
        QCOMPARE(lines.at(8), QStringLiteral("Olá,|.|Linha com acentuação: ção ÁÉÍ|") + QString(120, QLatin1Char('x')));
        QCOMPARE(lines.at(9), draft.attachment.fileName);
        QCOMPARE(lines.at(10), QStringLiteral("application/pdf"));
        // A SHA-256 match proves the base64 attachment came through byte for byte.
        QCOMPARE(lines.at(11), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        // The count is the parser's defects summed over the message, the body and the attachment,
        // and it must be zero.
        QCOMPARE(lines.at(12), QStringLiteral("0"));
    }
};

// Runs the tests with a QCoreApplication and no GUI, which the sockets and processes here need.
QTEST_GUILESS_MAIN(TestMailSender)
#include "tst_mailsender.moc"
