#pragma once
// Sends the office's e-mail. One MailSender serves one run: open() connects and logs in
// (STARTTLS when the server offers it), send() hands over one finished message and says
// whether the server took it, close() ends the session. The connection opened by open() is
// reused by every send() of the run.
//
// The program sends through SMTP (libcurl); tests may install another sender
// (setMailSenderFactory) so that screens run without a mail server.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quintor {

struct AppSettings;

struct SmtpSettings {
    QString host;
    int port = 587;     // 465: TLS from the start; any other port: STARTTLS when offered
    QString user;       // also the sender's address
    QString password;
    QString caFile;     // certificates that vouch for the server (empty: the system's own)
    int connectTimeoutSeconds = 30;
    int responseTimeoutSeconds = 30;

    // Host, user, password and port of the INI file (gsSMTPHost, gsSMTPUser, gsSMTPPass,
    // gsSMTPPorta; a port that is not a number gives 587).
    static SmtpSettings fromAppSettings(const AppSettings &settings);
};

class MailSender {
public:
    virtual ~MailSender();

    // Connects and logs in. False with the reason (the server's own reply when it gave one)
    // in *error; nothing was sent then.
    virtual bool open(const SmtpSettings &settings, QString *error) = 0;
    // Sends `message` (a whole Internet message, CRLF line ends) from `from` to `to`. False
    // with the reason in *error; the session stays usable for the next message.
    virtual bool send(const QString &from, const QStringList &to, const QByteArray &message, QString *error) = 0;
    // Ends the session (also when open() failed); safe to call twice.
    virtual void close() = 0;
};

// The sender over SMTP (libcurl, one handle and so one connection for the whole run).
class SmtpMailSender : public MailSender {
public:
    SmtpMailSender();
    ~SmtpMailSender() override;
    SmtpMailSender(const SmtpMailSender &) = delete;
    SmtpMailSender &operator=(const SmtpMailSender &) = delete;

    bool open(const SmtpSettings &settings, QString *error) override;
    bool send(const QString &from, const QStringList &to, const QByteArray &message, QString *error) override;
    void close() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

using MailSenderFactory = std::function<std::unique_ptr<MailSender>()>;

// A new sender: the one the installed factory makes, else an SmtpMailSender.
std::unique_ptr<MailSender> createMailSender();
// Installs `factory` (empty: SMTP again) and returns the previous one.
MailSenderFactory setMailSenderFactory(MailSenderFactory factory);

} // namespace quintor
