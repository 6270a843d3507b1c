/*
 * Encodes an outgoing e-mail as raw RFC 5322/MIME bytes. The mime helpers turn header texts,
 * addresses, dates, the body and the attachment into ASCII with CRLF line ends and folded long
 * header values. The MailMessage constructor uses them once to build the fixed headers and a
 * multipart/mixed body with a text part and one file part. forRecipients then puts Date, To and
 * Message-ID in front for each message, and newMessageId supplies IDs at the sender's domain.
 * RecipientList::parse sorts a typed recipient field with isValidAddress.
 */
#include "framework/MailMessage.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

namespace quintor {

namespace {

const QByteArray kCrlf = QByteArrayLiteral("\r\n");

// Only 0x20 to 0x7E pass, so tab, CR, LF and every non-ASCII character force encoding.
bool isPrintableAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Letters and digits are ASCII only here; the listed symbols complete the set allowed between the
// dots of a local part.
bool isAtext(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    return QStringView(u"!#$%&'*+/=?^_`{|}~-").contains(QChar(c));
}

// Encoded words of at most 75 characters: "=?UTF-8?B?" + 60 base64 characters + "?=" carry
// 45 bytes of UTF-8; a word never ends inside a character (nor inside a surrogate pair).
QList<QByteArray> encodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    auto flush = [&] {
        if (!chunk.isEmpty())
            words << QByteArrayLiteral("=?UTF-8?B?") + chunk.toBase64() + QByteArrayLiteral("?=");
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        // A surrogate pair is taken as one character, so its four UTF-8 bytes land in the same
        // word.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            length = 2;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        // Flushes before a character that would pass 45 bytes: with 44 bytes held, a two-byte
        // character starts the next word.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
        i += length - 1;
    }
    flush();
    return words;
}

QString quotedString(const QString &text)
{
    QString quoted = text;
    // Backslashes are doubled before quotes are escaped, so the backslash added before each quote
    // is not doubled again.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool isAttrChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$&+-.^_`|~").contains(c);
}

// "=XX" (quoted-printable) or "%XX" (RFC 2231) of one byte.
QByteArray percentLike(char escape, unsigned char c)
{
    // Byte 0xC3 with escape '%' gives "%C3": the high nibble picks the first digit, the low nibble
    // the second.
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out(3, escape);
    out[1] = hex[c >> 4];
    out[2] = hex[c & 15];
    return out;
}

QByteArray header(const char *name, const QByteArray &value)
{
    return QByteArray(name) + QByteArrayLiteral(": ") + value + kCrlf;
}

} // namespace

RecipientList RecipientList::parse(const QString &field)
{
    RecipientList list;
    QString text = field;
    // CR and LF are dropped before splitting, so neither can reach an address.
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString &piece : text.split(separators)) {
        const QString address = piece.trimmed();
        if (address.isEmpty())
            continue;
        (mime::isValidAddress(address) ? list.valid : list.invalid) << address;
    }
    return list;
}

namespace mime {

bool isValidAddress(const QString &address)
{
    // at is -1 without an '@' and 0 when the address starts with one; both fail, as does a second
    // '@'.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || address.size() > 254)
        return false;
    const QString local = address.left(at);
    const QString domain = address.mid(at + 1);
    if (local.size() > 64 || local.startsWith(QLatin1Char('.')) || local.endsWith(QLatin1Char('.'))
        || local.contains(QLatin1String("..")))
        return false;
    for (const QChar c : local)
        if (c != QLatin1Char('.') && !isAtext(c.unicode()))
            return false;
    const QStringList labels = domain.split(QLatin1Char('.'));
    // A domain needs a dot, so "user@localhost" is rejected.
    if (labels.size() < 2)
        return false;
    for (const QString &label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-'))
            || label.endsWith(QLatin1Char('-')))
            return false;
        // The < 0x80 checks keep letters and digits ASCII, so an accented domain label fails.
        for (const QChar c : label)
            if (!(c.isDigit() && c.unicode() < 0x80) && !(c.unicode() < 0x80 && c.isLetter())
                && c != QLatin1Char('-'))
                return false;
    }
    return true;
}

QString singleLine(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return QString(text).replace(breaks, QStringLiteral(" "));
}

QByteArray encodeText(const QString &text)
{
    const QString line = singleLine(text);
    // Text holding "=?" is encoded too, so a reader never takes it for an encoded word; printable
    // text over 900 characters is also encoded, since only encoded words are folded here.
    if (isPrintableAscii(line) && !line.contains(QLatin1String("=?")) && line.size() <= 900)
        return line.toLatin1();
    return encodedWords(line).join(QByteArrayLiteral("\r\n "));
}

QByteArray mailbox(const QString &displayName, const QString &address)
{
    const QString name = singleLine(displayName).trimmed();
    const QByteArray angle = '<' + address.toLatin1() + '>';
    // Without a display name the bare address is returned and angle goes unused.
    if (name.isEmpty())
        return address.toLatin1();
    if (isPrintableAscii(name) && !name.contains(QLatin1String("=?")) && name.size() <= 200)
        return quotedString(name).toLatin1() + ' ' + angle;
    // The angle-bracketed address goes on its own folded line after the last encoded word.
    return encodedWords(name).join(QByteArrayLiteral("\r\n ")) + QByteArrayLiteral("\r\n ") + angle;
}

QByteArray date(const QDateTime &when)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    const QTime t = when.time();
    // offsetFromUtc is in seconds: -10800 gives -180 minutes, written as "-0300".
    const int offsetMinutes = when.offsetFromUtc() / 60;
    const int absOffset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    // dayOfWeek runs 1 (Monday) to 7 and month 1 to 12, hence the -1 into the English name tables.
    return QString::asprintf("%s, %d %s %04d %02d:%02d:%02d %c%02d%02d", days[d.dayOfWeek() - 1], d.day(),
                             months[d.month() - 1], d.year(), t.hour(), t.minute(), t.second(),
                             offsetMinutes < 0 ? '-' : '+', absOffset / 60, absOffset % 60)
        .toLatin1();
}

QByteArray quotedPrintable(const QString &text)
{
    static const QRegularExpression lineEnds(QStringLiteral("\\r\\n|\\r|\\n"));
    QByteArray out;
    // Each input line, whatever its ending, becomes one output line ending in CRLF; a text ending
    // in a line break also yields a final empty line.
    for (const QString &line : text.split(lineEnds)) {
        const QByteArray bytes = line.toUtf8();
        QByteArray current;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes.at(i));
            const bool last = i + 1 == bytes.size();
            QByteArray piece;
            // Space and tab stay literal except as the last byte of a line, where they become
            // "=20" or "=09" so trailing whitespace is not lost.
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
                piece = QByteArray(1, char(c));
            else
                piece = percentLike('=', c);
            // A soft break ("=" at the end) keeps every line within 76 characters.
            if (current.size() + piece.size() > 75) {
                // With at most 75 characters held plus the "=", a line reaches 76 at most, and a
                // three-character "=XX" piece is never split.
                out += current + QByteArrayLiteral("=\r\n");
                current.clear();
            }
            current += piece;
        }
        out += current + kCrlf;
    }
    return out;
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Reserves room for the encoded text plus one CRLF per 76 characters, and one more for a short
    // last line.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + kCrlf;
    return out;
}

QByteArray fileNameParameter(const QString &fileName)
{
    const QString name = singleLine(fileName);
    // Quotes and backslashes would need escaping inside the quoted form, so such names take the
    // RFC 2231 path.
    if (isPrintableAscii(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\'))
        && name.size() <= 200)
        return QByteArrayLiteral(";\r\n filename=\"") + name.toLatin1() + '"';
    QList<QByteArray> pieces;  // one character or one %XX each
    for (const char b : name.toUtf8()) {
        const auto c = static_cast<unsigned char>(b);
        if (isAttrChar(b))
            pieces << QByteArray(1, b);
        else
            pieces << percentLike('%', c);
    }
    QList<QByteArray> segments{QByteArray()};
    for (const QByteArray &piece : pieces) {
        // Segments hold at most 60 characters, and a %XX piece is never split between two.
        if (segments.last().size() + piece.size() > 60)
            segments << QByteArray();
        segments.last() += piece;
    }
    if (segments.size() == 1)
        return QByteArrayLiteral(";\r\n filename*=UTF-8''") + segments.first();
    QByteArray out;
    // Continuations are numbered from 0 and only the first names the charset: a 130-character
    // encoding gives filename*0*, filename*1* and filename*2*.
    for (qsizetype i = 0; i < segments.size(); ++i)
        out += QByteArrayLiteral(";\r\n filename*") + QByteArray::number(i) + QByteArrayLiteral("*=")
               + (i == 0 ? QByteArrayLiteral("UTF-8''") : QByteArray()) + segments.at(i);
    return out;
}

QByteArray mediaType(const QString &fileName)
{
    // The suffix is lowered first, so "Report.PDF" maps to application/pdf.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    static const QHash<QString, QByteArray> types = {
        {QStringLiteral("pdf"), QByteArrayLiteral("application/pdf")},
        {QStringLiteral("doc"), QByteArrayLiteral("application/msword")},
        {QStringLiteral("docx"),
         QByteArrayLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xls"), QByteArrayLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"), QByteArrayLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("txt"), QByteArrayLiteral("text/plain")},
        {QStringLiteral("zip"), QByteArrayLiteral("application/zip")},
        {QStringLiteral("jpg"), QByteArrayLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QByteArrayLiteral("image/jpeg")},
        {QStringLiteral("png"), QByteArrayLiteral("image/png")},
    };
    return types.value(suffix, QByteArrayLiteral("application/octet-stream"));
}

} // namespace mime

MailMessage::MailMessage(const MailDraft &draft)
    : m_senderAddress(mime::singleLine(draft.senderAddress).trimmed())
{
    using namespace mime;
    // Base64 and quoted-printable never produce "=_", so the boundary cannot occur inside a part.
    const QByteArray boundary = QByteArrayLiteral("=_QuintorMixed_")
                                + QUuid::createUuid().toByteArray(QUuid::Id128);

    // From uses the trimmed single-line sender address that is also kept for newMessageId.
    m_fixedHeaders += header("From", mailbox(draft.senderName, m_senderAddress));
    m_fixedHeaders += header("Subject", encodeText(draft.subject));
    // The Organization header is written only when the text has something besides line breaks and
    // spaces.
    if (!singleLine(draft.organization).trimmed().isEmpty())
        m_fixedHeaders += header("Organization", encodeText(draft.organization.trimmed()));
    m_fixedHeaders += header("X-Priority", QByteArrayLiteral("1"));
    m_fixedHeaders += header("MIME-Version", QByteArrayLiteral("1.0"));
    m_fixedHeaders += header("Content-Type", QByteArrayLiteral("multipart/mixed;\r\n boundary=\"") + boundary + '"');

    const QByteArray delimiter = QByteArrayLiteral("--") + boundary + kCrlf;
    m_body += QByteArrayLiteral("This is a multi-part message in MIME format.\r\n");
    m_body += delimiter;
    m_body += header("Content-Type", QByteArrayLiteral("text/plain; charset=UTF-8"));
    m_body += header("Content-Transfer-Encoding", QByteArrayLiteral("quoted-printable"));
    // The empty line from kCrlf ends the part headers before the encoded text.
    m_body += kCrlf + quotedPrintable(draft.text);
    m_body += delimiter;
    m_body += header("Content-Type", mediaType(draft.attachment.fileName));
    m_body += header("Content-Disposition",
                     QByteArrayLiteral("attachment") + fileNameParameter(draft.attachment.fileName));
    m_body += header("Content-Transfer-Encoding", QByteArrayLiteral("base64"));
    m_body += kCrlf + base64Lines(draft.attachment.data);
    // The closing delimiter, with "--" after the boundary, ends the multipart body.
    m_body += QByteArrayLiteral("--") + boundary + QByteArrayLiteral("--") + kCrlf;
}

QByteArray MailMessage::forRecipients(const QStringList &to, const QDateTime &when, const QString &messageId) const
{
    QByteArray message;
    // Reserves room for the fixed parts, plus an estimate of 256 bytes of headers and 40 per
    // recipient.
    message.reserve(m_fixedHeaders.size() + m_body.size() + 256 + to.size() * 40);
    message += header("Date", mime::date(when));
    QList<QByteArray> addresses;
    for (const QString &address : to)
        addresses << mime::singleLine(address).trimmed().toLatin1();
    message += header("To", addresses.join(",\r\n "));
    message += header("Message-ID", '<' + mime::singleLine(messageId).toLatin1() + '>');
    message += m_fixedHeaders;
    // The empty line separates the headers from the body.
    message += kCrlf;
    message += m_body;
    return message;
}

QString MailMessage::newMessageId() const
{
    // The domain follows the last '@' of the sender; without one, a fixed local domain is used.
    const qsizetype at = m_senderAddress.lastIndexOf(QLatin1Char('@'));
    const QString domain = at >= 0 ? m_senderAddress.mid(at + 1) : QStringLiteral("quintor.localdomain");
    // The left part joins a random UUID and the current milliseconds since the epoch.
    return QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128)) + QLatin1Char('.')
           + QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('@') + domain;
}

} // namespace quintor
