/*
 * Starts a thread in the constructor that opens a listening socket on a free port and hands the
 * port back through a promise, so a test can connect as soon as construction returns. That thread
 * serves one client at a time to the end of its session before accepting the next. Login state and
 * the message being built are kept per session; the command log and stored messages are shared
 * with the test's thread under a mutex, and the stop flag and connection count are atomics. The
 * destructor raises the stop flag, which the 20 ms polling loops notice, and then joins the
 * thread.
 */
#pragma once
// A small SMTP server on 127.0.0.1 for tests, serving in a thread of its own (the sender
// under test blocks the test's thread). It offers AUTH PLAIN, answers NOOP, RSET and QUIT,
// records every command line it receives and every message it accepts (dot-stuffing undone),
// and can refuse a recipient (550) or any login (535).

#include <QByteArray>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace quintor::test {

class FakeSmtpServer {
public:
    // One accepted message: the envelope sender, the recipients that were not refused, and the
    // body lines with their CRLF, without the terminating dot line.
    struct Stored {
        QByteArray from;
        QList<QByteArray> recipients;
        QByteArray data;
    };

    // port.get() blocks until run() has called set_value, so port() is valid as soon as the
    // constructor returns.
    FakeSmtpServer(QByteArray user = "envio@escritorio.com.br", QByteArray password = "segredo",
                   QList<QByteArray> refused = {})
        : m_user(std::move(user)), m_password(std::move(password)), m_refused(std::move(refused))
    {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        m_thread = std::thread([this, &listening] { run(listening); });
        m_port = port.get();
    }
    // run() and readLine() check m_stop at least every 20 ms, so join() returns soon after, even
    // during an open session.
    ~FakeSmtpServer()
    {
        m_stop = true;
        m_thread.join();
    }
    FakeSmtpServer(const FakeSmtpServer &) = delete;
    FakeSmtpServer &operator=(const FakeSmtpServer &) = delete;

    quint16 port() const { return m_port; }
    // Returns a copy taken under the lock, so the test can read it while the server thread
    // appends.
    QList<QByteArray> dialogue() const
    {
        std::lock_guard lock(m_mutex);
        return m_dialogue;
    }
    QList<Stored> messages() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    // Counts every accepted connection, including ones that send no command.
    int connections() const { return m_connections; }
    // Commands received whose first word is `verb` ("AUTH", "MAIL"...).
    int count(const QByteArray &verb) const
    {
        // Prefix match against upper-cased lines, so `verb` must be upper case. The base64 line
        // sent after a bare AUTH PLAIN is never logged, so it is not counted.
        int n = 0;
        for (const QByteArray &line : dialogue())
            if (line.toUpper().startsWith(verb))
                ++n;
        return n;
    }

private:
    void run(std::promise<quint16> &listening)
    {
        QTcpServer server;
        // Port 0 lets the system pick a free port, which is then read back through serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        listening.set_value(server.serverPort());
        while (!m_stop) {
            // Short waits let the loop see m_stop without a client having to connect.
            if (!server.waitForNewConnection(20))
                continue;
            QTcpSocket *socket = server.nextPendingConnection();
            ++m_connections;
            // serve() returns only when the session ends, so a second client waits in the backlog
            // until then.
            serve(*socket);
            delete socket;
        }
    }

    bool readLine(QTcpSocket &socket, QByteArray *line)
    {
        while (!socket.canReadLine()) {
            if (m_stop || socket.state() != QAbstractSocket::ConnectedState)
                return false;
            socket.waitForReadyRead(20);
        }
        *line = socket.readLine();
        return true;
    }

    void reply(QTcpSocket &socket, const QByteArray &text)
    {
        // The EHLO reply already has CRLF between its lines, and the last line gets its CRLF here.
        socket.write(text + "\r\n");
        socket.waitForBytesWritten(1000);
    }

    void serve(QTcpSocket &socket)
    {
        reply(socket, "220 fake.local ESMTP");
        bool authenticated = false;
        Stored current;
        QByteArray line;
        while (readLine(socket, &line)) {
            const QByteArray command = line.trimmed();
            {
                std::lock_guard lock(m_mutex);
                m_dialogue << command;
            }
            const QByteArray upper = command.toUpper();
            if (upper.startsWith("EHLO")) {
                reply(socket, "250-fake.local\r\n250-AUTH PLAIN\r\n250 8BITMIME");
            } else if (upper.startsWith("HELO") || upper == "NOOP" || upper == "RSET") {
                if (upper == "RSET")
                    current = Stored();
                reply(socket, "250 OK");
            } else if (upper.startsWith("AUTH PLAIN")) {
                // mid(10) skips the ten characters of "AUTH PLAIN" and leaves any initial
                // response. If nothing follows, the 334 prompt asks for it on its own line.
                QByteArray credentials = command.mid(10).trimmed();
                if (credentials.isEmpty()) {
                    reply(socket, "334 ");
                    if (!readLine(socket, &credentials))
                        return;
                    credentials = credentials.trimmed();
                }
                // A PLAIN response decodes to authzid, NUL, user, NUL, password. An empty authzid
                // splits into ["", user, password], so the user and password are at indexes 1 and
                // 2.
                const QList<QByteArray> parts = QByteArray::fromBase64(credentials).split('\0');
                // Every AUTH overwrites the flag, so a failed second login also revokes the first.
                authenticated = parts.size() == 3 && parts.at(1) == m_user && parts.at(2) == m_password;
                reply(socket, authenticated ? "235 2.7.0 Authentication successful"
                                            : "535 5.7.8 Credenciais recusadas pelo servidor");
            } else if (upper.startsWith("MAIL FROM:")) {
                if (!authenticated) {
                    reply(socket, "530 5.7.0 Authentication required");
                    continue;
                }
                // Each MAIL FROM starts a fresh envelope, dropping any recipients gathered before
                // it.
                current = Stored();
                current.from = address(command);
                reply(socket, "250 OK");
            } else if (upper.startsWith("RCPT TO:")) {
                const QByteArray to = address(command);
                // The refused list is compared with the bare address between the angle brackets.
                if (m_refused.contains(to)) {
                    reply(socket, "550 5.1.1 <" + to + ">: Recipient address rejected");
                } else {
                    current.recipients << to;
                    reply(socket, "250 OK");
                }
            } else if (upper == "DATA") {
                reply(socket, "354 End data with <CR><LF>.<CR><LF>");
                QByteArray data;
                while (readLine(socket, &line) && line != ".\r\n")
                    data += line.startsWith("..") ? line.mid(1) : line;
                current.data = data;
                {
                    std::lock_guard lock(m_mutex);
                    m_messages << current;
                }
                current = Stored();
                reply(socket, "250 OK: queued");
            } else if (upper == "QUIT") {
                reply(socket, "221 Bye");
                socket.disconnectFromHost();
                return;
            } else {
                reply(socket, "502 5.5.2 Command not recognized");
            }
        }
    }

    // Returns the text between the first '<' and the next '>', or an empty array if either bracket
    // is missing.
    static QByteArray address(const QByteArray &command)
    {
        const qsizetype open = command.indexOf('<');
        const qsizetype close = command.indexOf('>', open);
        return open >= 0 && close > open ? command.mid(open + 1, close - open - 1) : QByteArray();
    }

    QByteArray m_user, m_password;
    QList<QByteArray> m_refused;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_dialogue;
    QList<Stored> m_messages;
};

} // namespace quintor::test
