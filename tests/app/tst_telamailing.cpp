// "Mailing" of the refined client search opens the e-mail window, registered by the program,
// on the clients the search lists, with the mailbox of the INI file as sender.
#include "AppTestSupport.h"

#include "app/AppScreens.h"
#include "billing/TFormDlgEnviarEmailClientes.h"
#include "clients/TFormDlgPesqClientesRefinada.h"
#include "framework/ScreenRegistry.h"
#include "framework/MailSender.h"
#include "report/ReportOffice.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

using namespace quintor;
using namespace quintor::test;

class TestTelaMailing : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

private Q_SLOTS:
    void initTestCase()
    {
        f = std::make_unique<AppFixture>();
        registraTelas(*f->dm);
    }
    void cleanupTestCase()
    {
        ScreenRegistry::instance().clear();
        setMailSenderFactory({});
        f.reset();
    }

    void mailingOpensTheEmailWindowOnTheListedClients()
    {
        // Start from an empty CLIENTES table so the search lists exactly these two clients. Client
        // 8 has no e-mail, so the recipient check at 84 also shows that clients without an address
        // are left out.
        f->exec(QStringLiteral("DELETE FROM CLIENTES"));
        f->exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CCODCLIENTE, CNOME, CEMAIL) VALUES "
                               "(7, '7', 'ALFA LTDA', 'alfa@cliente.com.br'), (8, '8', 'BETA LTDA', NULL)"));
        QStringList recipients;
        // Fake sender: open always succeeds, and send adds each recipient list to the captured
        // QStringList and reports success, so no mail server is needed.
        struct Recorder : MailSender {
            QStringList *to;
            bool open(const SmtpSettings &, QString *) override { return true; }
            bool send(const QString &, const QStringList &t, const QByteArray &, QString *) override
            {
                *to += t;
                return true;
            }
            void close() override {}
        };
        // The mail window gets its sender from this factory. Every Recorder it builds writes into
        // the same local list, which is why cleanupTestCase resets the factory once this
        // function's stack is gone.
        setMailSenderFactory([&] {
            auto r = std::make_unique<Recorder>();
            r->to = &recipients;
            return r;
        });

        // Only the display name changes; the sender field is expected to read "display name
        // <smtpUser>", as compared at 83.
        report::ReportOffice office = report::ReportOffice::current();
        office.mailDisplayName = QStringLiteral("ESCRITÓRIO MODELO");
        report::ReportOffice::setCurrent(office);

        ScopedScriptedUi ui;
        QString caption, sender;
        // The search dialog comes first. Pesquisa must find rows before BtnMailing is enabled, and
        // clicking it opens the e-mail window, which the next handler serves while the search
        // dialog is still open.
        ui->onDialog<TFormDlgPesqClientesRefinada>([&](TFormDlgPesqClientesRefinada &search) {
            QVERIFY(search.Pesquisa());
            QVERIFY(search.BtnMailing->isEnabled());
            search.BtnMailing->click();
            search.reject();
        });
        ui->onDialog<TFormDlgEnviarEmailClientes>([&](TFormDlgEnviarEmailClientes &mail) {
            caption = mail.windowTitle();
            sender = mail.EditDe->text();
            // The attachment field gets a file that exists: the path of this source file.
            mail.EditAnexo->setText(QString::fromUtf8(__FILE__));
            mail.BtnEnviar->click();
            mail.reject();
        });
        QAction *action = f->mdi->menuItem(QStringLiteral("ClientesRefinada1"));
        QVERIFY(action);
        action->trigger();
        QCOMPARE(caption, QStringLiteral("Enviar e-mail para Clientes (Selecionados)"));
        QCOMPARE(sender, QStringLiteral("ESCRITÓRIO MODELO <%1>").arg(f->dm->settings().smtpUser));
        QCOMPARE(recipients, QStringList{QStringLiteral("alfa@cliente.com.br")});
        // The success box must be the only message shown, so no warning about the address-less
        // client is expected.
        QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Email enviado com sucesso!")});
        QUINTOR_VERIFY_UI(*ui);
    }
};

QUINTOR_DB_TEST_MAIN(TestTelaMailing)
#include "tst_telamailing.moc"
