#pragma once
// The Internet message of the office's e-mail, built by us byte for byte (the SMTP library
// only carries it): a plain-text body (UTF-8, quoted-printable) and one attached file
// (base64), with the subject and display names as RFC 2047 encoded words, the file name as
// an RFC 2231 parameter, Date, Message-ID, X-Priority 1 (high) and Organization.
//
// A mailing sends the same text and file to many clients: MailMessage encodes body and
// attachment once, and forRecipients() only writes the headers of each message in front.
// Widget-free: the MIME rules are tested on their own.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quintor {

struct MailAttachment {
    QString fileName;  // the name the recipient sees (no folder)
    QByteArray data;
};

struct MailDraft {
    QString senderName;     // display name of "From"
    QString senderAddress;  // the mailbox of "From" and of the envelope
    QString organization;   // empty: no Organization header
    QString subject;
    QString text;           // the body, as typed (any line ending)
    MailAttachment attachment;
};

// The addresses of a recipient field: split on ',' and ';', each trimmed (empty pieces are
// dropped); CR and LF are removed first, so a field can never add a header line.
struct RecipientList {
    QStringList valid;
    QStringList invalid;
    static RecipientList parse(const QString &field);
};

namespace mime {

// True for a plain address "local@domain.tld": atext local part with single inner dots, a
// domain of letters, digits and hyphens with at least two labels. No display names, no
// quoting, no spaces and no control characters (nothing that could end a header line).
bool isValidAddress(const QString &address);

// A header text on one line: every run of CR and LF becomes one space.
QString singleLine(const QString &text);

// An unstructured header value (Subject, Organization): the text itself when it is
// printable ASCII holding no "=?", else UTF-8 encoded words ("=?UTF-8?B?...?=") of at most
// 75 characters, separated by CRLF and a space (folded), never splitting a character.
QByteArray encodeText(const QString &text);

// "From"/"To" style mailbox: `address` alone when `displayName` is empty, else the name (a
// quoted string when it is printable ASCII, encoded words otherwise) and "<address>".
QByteArray mailbox(const QString &displayName, const QString &address);

// RFC 5322 date in English whatever the locale ("Sun, 13 Dec 2026 05:02:55 -0300").
QByteArray date(const QDateTime &when);

// Quoted-printable of the UTF-8 text with CRLF line ends and lines of at most 76 characters.
QByteArray quotedPrintable(const QString &text);

// Base64 in lines of 76 characters, each ended by CRLF.
QByteArray base64Lines(const QByteArray &data);

// The file-name parameter(s) of Content-Disposition, after "attachment": `filename="x.pdf"`
// for a printable ASCII name without quotes or backslashes, else RFC 2231 `filename*=`
// (UTF-8, percent-encoded, in numbered continuations when long), each after "; " and folded.
QByteArray fileNameParameter(const QString &fileName);

// The media type of a file by its extension (application/octet-stream when unknown).
QByteArray mediaType(const QString &fileName);

} // namespace mime

class MailMessage {
public:
    explicit MailMessage(const MailDraft &draft);

    // The whole message for `to` (valid addresses), dated `when`, with `messageId` (without
    // the angle brackets), CRLF line ends throughout.
    QByteArray forRecipients(const QStringList &to, const QDateTime &when, const QString &messageId) const;

    // A new unique Message-ID at the sender's domain.
    QString newMessageId() const;

    const QString &senderAddress() const { return m_senderAddress; }

private:
    QString m_senderAddress;
    QByteArray m_fixedHeaders;  // From, Organization, Subject, X-Priority, MIME-Version, Content-Type
    QByteArray m_body;          // the parts, encoded once
};

} // namespace quintor
