/*
 * Sends finished messages over SMTP with libcurl, behind the MailSender interface.
 * SmtpMailSender::open builds one easy handle from SmtpSettings and checks the connection and
 * login with a NOOP. send then reuses that handle for each message: Private::read feeds it the
 * bytes, and Private::debug keeps the server's last reply for error texts. close, also run by open
 * and the destructor, frees the handle. createMailSender returns an SmtpMailSender unless
 * setMailSenderFactory installed another factory.
 */
#include "framework/MailSender.h"

#include "db/AppSettings.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace quintor {

MailSender::~MailSender() = default;

SmtpSettings SmtpSettings::fromAppSettings(const AppSettings &settings)
{
    SmtpSettings s;
    s.host = settings.smtpHost.trimmed();
    s.user = settings.smtpUser.trimmed();
    s.password = settings.smtpPass;
    bool ok = false;
    const int port = settings.smtpPorta.trimmed().toInt(&ok);
    // A port that is empty, not a number or outside 1 to 65535 falls back to 587: "abc" gives 587,
    // while "465" stays 465.
    s.port = ok && port > 0 && port < 65536 ? port : 587;
    return s;
}

namespace {

void initCurlOnce()
{
    static std::once_flag once;
    // curl_global_init must run before any handle is made; call_once runs it once even when
    // senders are created on several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Replies are not needed; returning every byte as taken keeps libcurl from treating the write as
// failed.
size_t discard(char *, size_t size, size_t count, void *) { return size * count; }

} // namespace

struct SmtpMailSender::Private {
    CURL *curl = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray serverReply;  // the last reply line of the server in this transfer
    QByteArray url, user, password, caFile;
    // The message being uploaded.
    const QByteArray *upload = nullptr;
    qsizetype uploaded = 0;

    static int debug(CURL *, curl_infotype type, char *data, size_t size, void *self)
    {
        // Only CURLINFO_HEADER_IN carries the server's reply lines, and the last non-empty one is
        // kept.
        if (type == CURLINFO_HEADER_IN) {
            const QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
            if (!line.isEmpty())
                static_cast<Private *>(self)->serverReply = line;
        }
        return 0;
    }

    static size_t read(char *buffer, size_t size, size_t count, void *self)
    {
        auto *p = static_cast<Private *>(self);
        // Copies at most what libcurl's buffer holds; once everything is sent it returns 0, which
        // ends the upload.
        const qsizetype left = p->upload->size() - p->uploaded;
        const qsizetype n = std::min<qsizetype>(left, qsizetype(size * count));
        std::memcpy(buffer, p->upload->constData() + p->uploaded, size_t(n));
        p->uploaded += n;
        return size_t(n);
    }

    bool perform(QString *error)
    {
        // Cleared first so that an error or reply from an earlier transfer is never reported for
        // this one.
        errorBuffer[0] = '\0';
        serverReply.clear();
        const CURLcode code = curl_easy_perform(curl);
        if (code == CURLE_OK)
            return true;
        if (error) {
            // Prefers the detailed errorBuffer text over the generic code string; a last reply
            // starting with 4 or 5, an SMTP refusal, is appended.
            QString text = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
            // The server's own words, when it answered with a refusal.
            if (!serverReply.isEmpty() && (serverReply.startsWith('4') || serverReply.startsWith('5')))
                text += QStringLiteral("\nResposta do servidor: ") + QString::fromUtf8(serverReply);
            *error = text;
        }
        return false;
    }
};

SmtpMailSender::SmtpMailSender() : d(std::make_unique<Private>()) { initCurlOnce(); }

SmtpMailSender::~SmtpMailSender() { close(); }

bool SmtpMailSender::open(const SmtpSettings &settings, QString *error)
{
    close();
    d->curl = curl_easy_init();
    if (!d->curl) {
        if (error)
            *error = QStringLiteral("Não foi possível iniciar o envio de e-mail.");
        return false;
    }
    CURL *c = d->curl;
    // Port 465 speaks TLS from the first byte; elsewhere TLS starts when the server offers it.
    const bool implicitTls = settings.port == 465;
    d->url = (implicitTls ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://")) + settings.host.toUtf8()
             + ':' + QByteArray::number(settings.port);
    d->user = settings.user.toUtf8();
    d->password = settings.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, d->url.constData());
    // CURLUSESSL_TRY lets the session go on unencrypted when the server does not offer TLS.
    if (!implicitTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    // Without a user, no login is attempted.
    if (!d->user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, d->user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, d->password.constData());
    }
    d->caFile = settings.caFile.toLocal8Bit();
    if (!d->caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, d->caFile.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(settings.connectTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(settings.responseTimeoutSeconds));
    // NOSIGNAL stops libcurl from using signals, for instance for name-lookup timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, d->errorBuffer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &Private::debug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, d.get());
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);  // the debug callback keeps the server's replies
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &Private::read);
    curl_easy_setopt(c, CURLOPT_READDATA, d.get());

    // Connecting, STARTTLS and the login happen on a NOOP, so that a wrong password or an
    // unreachable server is known before the first message; the connection stays open for
    // the messages.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    const bool ok = d->perform(error);
    // The custom request and NOBODY are reset so that a later send runs a full mail transfer on
    // the same connection.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, static_cast<const char *>(nullptr));
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    // A failed open leaves no handle, so send then reports that there is no connection.
    if (!ok)
        close();
    return ok;
}

bool SmtpMailSender::send(const QString &from, const QStringList &to, const QByteArray &message, QString *error)
{
    if (!d->curl) {
        if (error)
            *error = QStringLiteral("Não há conexão com o servidor de e-mail.");
        return false;
    }
    CURL *c = d->curl;
    const QByteArray sender = '<' + from.toUtf8() + '>';
    curl_slist *recipients = nullptr;
    // Envelope addresses go in angle brackets, one list entry per recipient.
    for (const QString &address : to)
        recipients = curl_slist_append(recipients, ('<' + address.toUtf8() + '>').constData());
    // upload points at the caller's message only for the length of this perform and is cleared
    // afterwards.
    d->upload = &message;
    d->uploaded = 0;
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    const bool ok = d->perform(error);
    // The handle drops its pointer to the recipient list before the list is freed.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, static_cast<curl_slist *>(nullptr));
    curl_slist_free_all(recipients);
    d->upload = nullptr;
    return ok;
}

void SmtpMailSender::close()
{
    // Cleaning the handle up sends QUIT on the connection it holds.
    if (d->curl)
        curl_easy_cleanup(d->curl);
    d->curl = nullptr;
}

namespace {

MailSenderFactory &installedFactory()
{
    static MailSenderFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<MailSender> createMailSender()
{
    // An installed factory takes precedence over the SMTP sender.
    if (installedFactory())
        return installedFactory()();
    return std::make_unique<SmtpMailSender>();
}

MailSenderFactory setMailSenderFactory(MailSenderFactory factory)
{
    // Returns the factory it replaces so the caller can put it back; an empty factory restores the
    // SMTP default.
    MailSenderFactory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}

} // namespace quintor
