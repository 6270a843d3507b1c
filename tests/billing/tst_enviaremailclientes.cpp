// The e-mail window of the refined client search, driven through the scripted UI on both
// backends and sending through a small SMTP server on 127.0.0.1: every listed client with
// an address gets a message of its own (the client's whole field as recipients), success
// said only when every message went, one warning listing each failure with the counts, a
// refused login reported before anything is sent, the attachment checked before
// connecting, a cancelled file dialog keeping the file, "Cancelar" stopping a run, and no
// second sending from the same window.
#include "FakeSmtpServer.h"
#include "TestDb.h"

#include "billing/TFormDlgEnviarEmailClientes.h"
#include "db/Schema.h"
#include "framework/MailSender.h"
#include "framework/ScriptedUi.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

using namespace quintor;
using quintor::test::FakeSmtpServer;
using namespace Qt::StringLiterals;

namespace {

void exec(const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(sql);
    for (const QVariant &b : binds)
        q.addBindValue(b);
    if (!q.exec())
        QFAIL(qPrintable(q.lastError().text() + u" in "_s + sql));
}

// Client code -> e-mail field (null: the column is empty).
void insertClients(const QList<std::pair<int, QVariant>> &clients)
{
    exec(u"DELETE FROM CLIENTES"_s);
    for (const auto &[code, email] : clients)
        exec(u"INSERT INTO CLIENTES (CCODREDUZIDO, CCODCLIENTE, CNOME, CEMAIL) VALUES (?, ?, ?, ?)"_s,
             {code, QString::number(code), u"CLIENTE %1"_s.arg(code), email});
}

// A sender that records the messages and can press "Cancelar" while sending.
struct RecordingSender : MailSender {
    QList<QStringList> *sent;
    std::function<void(int)> onSend;
    bool open(const SmtpSettings &, QString *) override { return true; }
    bool send(const QString &, const QStringList &to, const QByteArray &, QString *) override
    {
        *sent << to;
        if (onSend)
            onSend(int(sent->size()));
        return true;
    }
    void close() override {}
};

} // namespace

class TestEnviarEmailClientes : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    std::unique_ptr<TFormDlgEnviarEmailClientes> form;
    QTemporaryDir dir;
    QString anexo;

    void openForm(const QVariantList &codes, const FakeSmtpServer *server = nullptr,
                  const QString &password = u"segredo"_s)
    {
        form = std::make_unique<TFormDlgEnviarEmailClientes>(codes);
        SmtpSettings s;
        s.host = u"127.0.0.1"_s;
        s.port = server ? server->port() : 1;
        s.user = u"envio@escritorio.com.br"_s;
        s.password = password;
        form->setServidor(s);
        form->setRemetente(u"ESCRITÓRIO MODELO LTDA"_s);
        form->EditAnexo->setText(anexo);
        form->MemoTexto->setPlainText(u"Prezados,\nsegue o comunicado.\n.\nAtenciosamente"_s);
        form->show();
    }

    const UiMessage &onlyMessage()
    {
        static UiMessage none;
        [&] { QCOMPARE((*scripted)->messages().size(), 1); }();
        return (*scripted)->messages().isEmpty() ? none : (*scripted)->messages().first();
    }

private Q_SLOTS:
    void initTestCase()
    {
        ensureSchema(QSqlDatabase::database());
        anexo = dir.filePath(u"Comunicado de férias.pdf"_s);
        QFile f(anexo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 comunicado\n");
    }

    void init() { scripted = std::make_unique<ScopedScriptedUi>(); }

    void cleanup()
    {
        form.reset();
        setMailSenderFactory({});
        QUINTOR_VERIFY_UI(**scripted);
        scripted.reset();
    }

    void captionsAndDefaults()
    {
        insertClients({});
        openForm({});
        QCOMPARE(form->windowTitle(), u"Enviar e-mail para Clientes (Selecionados)"_s);
        QCOMPARE(form->EditAssunto->text(), u"Segue anexo comunicado"_s);
        QVERIFY(form->EditDe->isReadOnly());
        QCOMPARE(form->EditDe->text(), u"ESCRITÓRIO MODELO LTDA <envio@escritorio.com.br>"_s);
        QCOMPARE(form->BtnEnviar->text(), u"Enviar"_s);
        QCOMPARE(form->BtnCancelar->text(), u"Cancelar"_s);
        QCOMPARE(form->BtnAnexo->text(), u"..."_s);
        QCOMPARE(TFormDlgEnviarEmailClientes::filtroAnexo(),
                 u"Documentos (*.doc);;PDF (*.pdf);;Texto (*.txt);;Todos (*.*)"_s);
        // A picture of the window for a person to look at, on request.
        const QString shots = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            QTest::qWait(100);
            form->grab().save(shots + u"/TFormDlgEnviarEmailClientes.png"_s);
        }
    }

    // A cancelled file dialog keeps the file chosen before; a chosen one replaces it.
    void fileDialogCancelKeepsTheAttachment()
    {
        insertClients({});
        openForm({});
        (*scripted)->answerFileName(QString());
        form->BtnAnexo->click();
        QCOMPARE(form->EditAnexo->text(), anexo);
        (*scripted)->answerFileName(u"/outro/arquivo.txt"_s);
        form->BtnAnexo->click();
        QCOMPARE(form->EditAnexo->text(), u"/outro/arquivo.txt"_s);
    }

    // Every listed client with an address, first to last, one message each; clients without
    // an address are left out; success said once.
    void sendsEveryListedClient()
    {
        insertClients({{1, u"a@cliente.com.br"_s},
                       {2, QVariant(QMetaType(QMetaType::QString))},
                       {3, u" b@cliente.com.br; c@cliente.com.br "_s},
                       {4, u"sem endereço"_s},
                       {5, u"d@cliente.com.br"_s},
                       {6, u"fora@lista.com.br"_s}});
        FakeSmtpServer server;
        openForm({5, 1, 2, 3, 4}, &server);
        form->BtnEnviar->click();

        const QList<FakeSmtpServer::Stored> stored = server.messages();
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(0).recipients, QList<QByteArray>{"d@cliente.com.br"});
        QCOMPARE(stored.at(1).recipients, QList<QByteArray>{"a@cliente.com.br"});
        QCOMPARE(stored.at(2).recipients, (QList<QByteArray>{"b@cliente.com.br", "c@cliente.com.br"}));
        QCOMPARE(stored.at(0).from, QByteArray("envio@escritorio.com.br"));
        QVERIFY(stored.at(2).data.contains("To: b@cliente.com.br,\r\n c@cliente.com.br\r\n"));
        QVERIFY(stored.at(0).data.contains("X-Priority: 1\r\n"));
        QVERIFY(stored.at(0).data.contains("filename*=UTF-8''Comunicado%20de%20f%C3%A9rias.pdf"));
        QVERIFY(stored.at(0).data.contains(QByteArray("%PDF-1.4 comunicado\n").toBase64()));
        QCOMPARE(server.connections(), 1);

        const UiMessage &m = onlyMessage();
        QCOMPARE(m.kind, MessageKind::Information);
        QCOMPARE(m.caption, u"Confirmação"_s);
        QCOMPARE(m.text, u"Email enviado com sucesso!"_s);
        // No second sending from the same window.
        QVERIFY(!form->BtnEnviar->isEnabled());
        form->Enviar();
        QCOMPARE(server.messages().size(), 3);
    }

    // One warning lists every failure with the counts; the other clients are still sent.
    void failuresListedInOneWarning()
    {
        insertClients({{1, u"recusado@cliente.com.br"_s},
                       {2, u"joao@"_s},
                       {3, u"bom@cliente.com.br"_s},
                       {4, u"x@cliente.com.br\r\nBcc: todos@cliente.com.br"_s}});
        FakeSmtpServer server("envio@escritorio.com.br", "segredo", {"recusado@cliente.com.br"});
        openForm({1, 2, 3, 4}, &server);
        form->EditAssunto->setText(u"Aviso\r\nBcc: todos@cliente.com.br"_s);
        form->BtnEnviar->click();

        QCOMPARE(server.messages().size(), 1);
        QCOMPARE(server.messages().first().recipients, QList<QByteArray>{"bom@cliente.com.br"});
        QVERIFY(server.messages().first().data.contains("Subject: Aviso Bcc: todos@cliente.com.br\r\n"));
        const UiMessage &m = onlyMessage();
        QCOMPARE(m.kind, MessageKind::Warning);
        QCOMPARE(m.text, u"Mensagens enviadas: 1. Falhas: 3.\n\n"
                          "Erro ao enviar mensagem para: recusado@cliente.com.br\n"
                          "Erro ao enviar mensagem para: joao@\n"
                          "Erro ao enviar mensagem para: x@cliente.com.brBcc: todos@cliente.com.br"_s);
        QVERIFY(!form->BtnEnviar->isEnabled());
    }

    // A refused login is said with the server's words before any message; "Enviar" stays
    // available for another try.
    void refusedLoginBeforeAnyMessage()
    {
        insertClients({{1, u"a@cliente.com.br"_s}});
        FakeSmtpServer server;
        openForm({1}, &server, u"errada"_s);
        form->BtnEnviar->click();
        QCOMPARE(server.count("MAIL"), 0);
        const UiMessage &m = onlyMessage();
        QCOMPARE(m.kind, MessageKind::Critical);
        QVERIFY2(m.text.contains(u"535 5.7.8 Credenciais recusadas pelo servidor"_s), qPrintable(m.text));
        QVERIFY(m.text.contains(u"Nenhuma mensagem foi enviada"_s));
        QVERIFY(form->BtnEnviar->isEnabled());
    }

    void serverDownBeforeAnyMessage()
    {
        insertClients({{1, u"a@cliente.com.br"_s}});
        openForm({1});  // port 1: nothing listens
        form->BtnEnviar->click();
        QCOMPARE(onlyMessage().kind, MessageKind::Critical);
        QVERIFY(form->BtnEnviar->isEnabled());
    }

    // The attachment is checked before connecting: nothing reaches the server.
    void attachmentCheckedBeforeConnecting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("start");
        QTest::newRow("empty") << QString() << u"Informe o arquivo a anexar"_s;
        QTest::newRow("missing") << u"/nao/existe/comunicado.pdf"_s << u"O arquivo anexo não foi encontrado"_s;
        QTest::newRow("folder") << QDir::tempPath() << u"O arquivo anexo não foi encontrado"_s;
    }
    void attachmentCheckedBeforeConnecting()
    {
        QFETCH(QString, path);
        QFETCH(QString, start);
        insertClients({{1, u"a@cliente.com.br"_s}});
        FakeSmtpServer server;
        openForm({1}, &server);
        form->EditAnexo->setText(path);
        form->BtnEnviar->click();
        QCOMPARE(server.connections(), 0);
        const UiMessage &m = onlyMessage();
        QCOMPARE(m.kind, MessageKind::Warning);
        QVERIFY2(m.text.startsWith(start), qPrintable(m.text));
        QVERIFY(form->BtnEnviar->isEnabled());
    }

    // "Cancelar" while sending stops the run; what went stays sent and the warning says so.
    void cancelStopsTheRun()
    {
        insertClients({{1, u"a@cliente.com.br"_s}, {2, u"b@cliente.com.br"_s}, {3, u"c@cliente.com.br"_s},
                       {4, u"d@cliente.com.br"_s}});
        QList<QStringList> sent;
        setMailSenderFactory([&] {
            auto sender = std::make_unique<RecordingSender>();
            sender->sent = &sent;
            sender->onSend = [this](int n) {
                if (n == 2)
                    form->BtnCancelar->click();
            };
            return sender;
        });
        openForm({1, 2, 3, 4});
        form->BtnEnviar->click();
        QCOMPARE(sent.size(), 2);
        QVERIFY(form->isVisible());  // cancelling the run does not close the window
        const UiMessage &m = onlyMessage();
        QCOMPARE(m.kind, MessageKind::Warning);
        QCOMPARE(m.text, u"Mensagens enviadas: 2. Falhas: 0.\n"
                          "Envio cancelado: 2 cliente(s) da lista não receberam a mensagem."_s);
        QVERIFY(!form->BtnEnviar->isEnabled());
        form->BtnCancelar->click();
        QVERIFY(!form->isVisible());
    }
};

QUINTOR_DB_TEST_MAIN(TestEnviarEmailClientes)
#include "tst_enviaremailclientes.moc"
