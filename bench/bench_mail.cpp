// A mailing of 5,000 messages to a local SMTP server that accepts and discards them
// (mail_sink.py, aiosmtpd): through SmtpMailSender (one session for the run) against a bare
// libcurl loop sending the same prebuilt messages over one connection. The server's own
// pace is the floor of both.

#include "framework/MailMessage.h"
#include "framework/MailSender.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <vector>

using namespace quintor;

namespace {

constexpr int kMessages = 5000;

// The recipient lists and the messages line up by index: recipients[i] are the envelope recipients
// of messages[i]. The port is that of the local server.
struct Mailing {
    quint16 port = 0;
    QString from;
    QList<QStringList> recipients;
    QList<QByteArray> messages;
};

Mailing &mailing()
{
    // A single mailing built by prepareMailing before the benchmarks start and shared by both of
    // them.
    static Mailing m;
    return m;
}

// The messages of a mailing as the e-mail window builds them: one text and one attached file
// (a few kilobytes, like a scanned notice), each message to one or two clients.
void prepareMailing(quint16 port)
{
    Mailing &m = mailing();
    m.port = port;
    MailDraft draft;
    draft.senderName = QStringLiteral("ESCRITÓRIO CONTÁBIL DE TESTE");
    draft.senderAddress = QStringLiteral("envio@escritorio.com.br");
    draft.organization = draft.senderName;
    draft.subject = QStringLiteral("Segue anexo comunicado");
    draft.text
        = QStringLiteral("Prezado cliente,\n\nSegue anexo o comunicado do mês.\n\nAtenciosamente,\nO escritório\n");
    draft.attachment.fileName = QStringLiteral("comunicado de março.pdf");
    // A 12 KiB attachment filled with a repeating computed byte pattern (byte 1 is 138), so the
    // same content goes into every message.
    draft.attachment.data.resize(12 * 1024);
    for (qsizetype i = 0; i < draft.attachment.data.size(); ++i)
        draft.attachment.data[i] = char((i * 131 + 7) & 0xff);
    const MailMessage message(draft);
    m.from = message.senderAddress();
    const QDateTime when = QDateTime::currentDateTime();
    // Every tenth message (i = 0, 10, 20, …) also goes to a second address, so 500 of the 5,000
    // have two recipients. All messages share one timestamp but each gets its own message id.
    for (int i = 0; i < kMessages; ++i) {
        QStringList to {QStringLiteral("cliente%1@cliente.com.br").arg(i)};
        if (i % 10 == 0)
            to << QStringLiteral("financeiro%1@cliente.com.br").arg(i);
        m.messages << message.forRecipients(to, when, message.newMessageId());
        m.recipients << to;
    }
}

void BM_MailSender(benchmark::State &state)
{
    const Mailing &m = mailing();
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = m.port;
    for (auto _ : state) {
        // A new sender per iteration, with one session opened, used for every message and closed.
        // The first failure skips the run with the sender's error.
        const std::unique_ptr<MailSender> sender = std::make_unique<SmtpMailSender>();
        QString error;
        if (!sender->open(settings, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        for (qsizetype i = 0; i < m.messages.size(); ++i)
            if (!sender->send(m.from, m.recipients.at(i), m.messages.at(i), &error)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
        sender->close();
    }
    // 5,000 items per iteration, giving messages per second for comparison with the bare loop.
    state.SetItemsProcessed(state.iterations() * m.messages.size());
}

// Where one message's upload has got to, shared with readUpload through CURLOPT_READDATA.
struct Upload {
    const QByteArray *message = nullptr;
    qsizetype sent = 0;
};

// libcurl's read callback. It copies as much of the rest of the message as fits in size × count
// bytes and returns the count. For example, a 20,000-byte message read into a 16,384-byte buffer
// yields 16,384, then 3,616, then 0, and the 0 ends the upload.
size_t readUpload(char *buffer, size_t size, size_t count, void *data)
{
    auto *u = static_cast<Upload *>(data);
    const size_t n = std::min(size * count, size_t(u->message->size() - u->sent));
    std::memcpy(buffer, u->message->constData() + u->sent, n);
    u->sent += qsizetype(n);
    return n;
}

// The floor: one easy handle (so one connection), envelope and recipient lists built before
// the clock starts, no error reporting beyond the result code.
void BM_BareCurl(benchmark::State &state)
{
    const Mailing &m = mailing();
    const QByteArray url = "smtp://127.0.0.1:" + QByteArray::number(m.port);
    const QByteArray from = '<' + m.from.toUtf8() + '>';
    // The recipient lists are built before the clock starts and freed after it stops, so neither
    // step is timed.
    std::vector<curl_slist *> recipients;
    for (const QStringList &to : m.recipients) {
        curl_slist *list = nullptr;
        for (const QString &address : to)
            list = curl_slist_append(list, ('<' + address.toUtf8() + '>').constData());
        recipients.push_back(list);
    }
    for (auto _ : state) {
        // One handle per iteration, reused for all 5,000 performs, so libcurl can keep the
        // connection it opened first.
        CURL *curl = curl_easy_init();
        Upload upload;
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        for (qsizetype i = 0; i < m.messages.size(); ++i) {
            // Reset before each perform so the callback starts at the new message's first byte.
            // The declared size goes with it.
            upload = {&m.messages.at(i), 0};
            curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients[size_t(i)]);
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(m.messages.at(i).size()));
            const CURLcode code = curl_easy_perform(curl);
            if (code != CURLE_OK) {
                state.SkipWithError(curl_easy_strerror(code));
                break;
            }
        }
        // Cleaned up also after an error breaks the loop.
        curl_easy_cleanup(curl);
    }
    for (curl_slist *list : recipients)
        curl_slist_free_all(list);
    state.SetItemsProcessed(state.iterations() * m.messages.size());
}

// Real time, because the work waits on the server process, which CPU time would not count. One
// iteration per repetition, each a full mailing.
BENCHMARK(BM_BareCurl)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_MailSender)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    QProcess sink;
    sink.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The sink prints its port as its first line. The run gives up if nothing is printed within 10
    // seconds.
    sink.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QUINTOR_BENCH_DIR "/mail_sink.py")});
    if (!sink.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the local SMTP server did not start (python3-aiosmtpd installed?)\n");
        return 2;
    }
    // The mailing is built before benchmark::Initialize, so building it is never timed.
    const quint16 port = quint16(sink.readLine().trimmed().toUInt());
    prepareMailing(port);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // After closing the sink's input, it gets 5 seconds to exit before it is killed.
    sink.closeWriteChannel();
    if (!sink.waitForFinished(5000))
        sink.kill();
    curl_global_cleanup();
    return 0;
}
