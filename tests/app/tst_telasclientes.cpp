// The client registry's small screens reached the way a user reaches them: the menu items
// open their screens by transaction name, and the windows of a client open with the client
// the register hands over.
#include "AppTestSupport.h"

#include "app/AppScreens.h"
#include "framework/ScreenRegistry.h"
#include "clients/TFormDlgAgendaTelefonica.h"
#include "clients/TFormDlgFollowUpCliente.h"
#include "clients/TFormDlgRegistroOcorrencia.h"
#include "framework/TFormCadPadrao.h"
#include "framework/report/ReportPreview.h"

using quintor::report::ReportPreview;

#include <QAction>
#include <QDir>
#include <QLabel>

using namespace quintor;
using namespace quintor::test;

// Drives the client-registry screens through the menu, the tool bar and openScreen, with scripted
// handlers that record what each dialog received and then close it.
class TestTelasClientes : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

private Q_SLOTS:
    void initTestCase()
    {
        f = std::make_unique<AppFixture>();
        // Registration must come before any menu item or openScreen call, because both resolve
        // screens by the names registered here.
        registraTelas(*f->dm);
    }
    void cleanupTestCase()
    {
        // Empties the registry before the fixture it was filled from is destroyed.
        ScreenRegistry::instance().clear();
        f.reset();
    }

    void menuItemOpensItsScreen_data()
    {
        // Each row gives a menu object name exactly as the menu uses it, the dialog class name
        // including its namespace, and the expected caption, spelled as the screen itself spells
        // it.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("Sindicatos") << "Sindicatos1" << "quintor::TFormCadSindicatos" << "Cadastro de Sindicatos";
        QTest::newRow("Colaboradores") << "Colaboradores1" << "quintor::TFormCadColaboradores"
                                       << "Cadastro de Colaboradores";
        QTest::newRow("Grupo de Serviços") << "GrupodeServios1" << "quintor::TFormCadGrupoServico" << "Grupo de Serviços";
        QTest::newRow("Tipos de Documentos") << "iposdeDocumentos1" << "quintor::TFormCadTiposDocumento"
                                             << "Tipos de Documento";
        QTest::newRow("Tipo de Procedimento") << "ipodeProcedimento1" << "quintor::TFormCadTipoProcedimentos"
                                              << "Tipos de Procedimentos";
        QTest::newRow("Tipos de Ocorrências") << "TiposdeOcorrncias1" << "quintor::TFormCadOcorrencias"
                                              << "Cadastro de Ocorrências";
        QTest::newRow("Agenda Telefônica") << "Agenda1" << "quintor::TFormDlgAgendaTelefonica" << "Agênda Telefonica";
        QTest::newRow("Serviços") << "Servios1" << "quintor::TFormCadServicos" << "Cadastro de Serviços";
        QTest::newRow("Moedas") << "Moedas1" << "quintor::TFormCadMoedas" << "Cadastro de Moedas";
        QTest::newRow("Cotações das Moedas") << "CotaesdasMoedas1" << "quintor::TFormMovCotacoesMoedas"
                                             << "Cotações das Moedas";
    }
    void menuItemOpensItsScreen()
    {
        QFETCH(QString, item);
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        ScopedScriptedUi ui;
        QString opened, caption;
        // This untyped handler catches whatever dialog opens. metaObject()->className() returns
        // the namespace-qualified name, hence the "quintor::" prefix in the data.
        ui->onDialog([&](QDialog &d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            caption = d.windowTitle();
            d.reject();
        });
        // QVERIFY on the action makes a missing menu item fail the row instead of dereferencing
        // null.
        QAction *action = f->mdi->menuItem(item);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(opened, classe);
        QCOMPARE(caption, titulo);
        QUINTOR_VERIFY_UI(*ui);
    }

    // From the menu and the tool bar the agenda is the whole one; from a client, its numbers.
    void agendaOpensWholeOrForAClient()
    {
        ScopedScriptedUi ui;
        QList<int> clientes;
        // One handler is queued before each of the three openings, and each handler records the
        // scod the dialog was built with.
        auto recorda = [&](TFormDlgAgendaTelefonica &d) {
            clientes << d.scod;
            d.reject();
        };
        ui->onDialog<TFormDlgAgendaTelefonica>(recorda);
        f->mdi->menuItem(QStringLiteral("Agenda1"))->trigger();
        ui->onDialog<TFormDlgAgendaTelefonica>(recorda);
        f->mdi->TBAgenda->trigger();
        ui->onDialog<TFormDlgAgendaTelefonica>(recorda);
        QVERIFY(openScreen(QStringLiteral("TFormDlgAgendaTelefonica"), f->mdi.get(),
                           QVariantMap {{QStringLiteral("CCODREDUZIDO"), 31}, {QStringLiteral("CNOME"), QStringLiteral("X")}}));
        // The menu and the tool bar pass no client, so both give 0. The register's context gives
        // its CCODREDUZIDO, here 31.
        QCOMPARE(clientes, (QList<int> {0, 0, 31}));
        QUINTOR_VERIFY_UI(*ui);
    }

    // The occurrences and the follow-up open for the client handed over, and for nothing else.
    void clientWindowsOpenForTheClientHandedOver()
    {
        ScopedScriptedUi ui;
        int ocorrencias = 0, followUp = 0;
        QString nome;
        ui->onDialog<TFormDlgRegistroOcorrencia>([&](TFormDlgRegistroOcorrencia &d) {
            ocorrencias = d.iCodCliente;
            // The label shows the CNOME from the context map, so the name comes from the caller,
            // not from a database lookup.
            nome = d.LabelNome->text();
            d.reject();
        });
        ui->onDialog<TFormDlgFollowUpCliente>([&](TFormDlgFollowUpCliente &d) {
            followUp = d.sCodCliente;
            d.reject();
        });
        const QVariantMap cliente {{QStringLiteral("CCODREDUZIDO"), 31}, {QStringLiteral("CNOME"), QStringLiteral("Oficina São Jorge")}};
        QVERIFY(openScreen(QStringLiteral("TFormDlgRegistroOcorrencia"), f->mdi.get(), cliente));
        QVERIFY(openScreen(QStringLiteral("TFormDlgFollowUpCliente"), f->mdi.get(), cliente));
        QCOMPARE(ocorrencias, 31);
        QCOMPARE(nome, QStringLiteral("Oficina São Jorge"));
        QCOMPARE(followUp, 31);
        // Neither an empty QVariant nor a code of 0 opens a window. openScreen still returns true,
        // so only the dialog count at 218 can tell. It stays at 2, the two openings for client 31.
        for (const QString &tela : {QStringLiteral("TFormDlgRegistroOcorrencia"), QStringLiteral("TFormDlgFollowUpCliente")}) {
            QVERIFY(openScreen(tela, f->mdi.get(), QVariant()));
            QVERIFY(openScreen(tela, f->mdi.get(), QVariantMap {{QStringLiteral("CCODREDUZIDO"), 0}}));
        }
        QCOMPARE(ui->dialogCount(), 2);
        QUINTOR_VERIFY_UI(*ui);
    }

    // Pictures of the windows for a person to look at (QUINTOR_SHOT_DIR names the folder).
    void picturesOfTheWindows()
    {
        // Runs only on request. Without the folder the test is skipped, so ordinary runs write no
        // files.
        const QString pasta = qEnvironmentVariable("QUINTOR_SHOT_DIR");
        if (pasta.isEmpty())
            QSKIP("QUINTOR_SHOT_DIR not set");
        // The tables that hold client or occurrence codes are emptied before OCORRENCIAS and
        // CLIENTES themselves.
        f->exec(QStringLiteral("DELETE FROM CLIENTES_FOLLOW_UP"));
        f->exec(QStringLiteral("DELETE FROM OCORRENCIA_CLIENTES"));
        f->exec(QStringLiteral("DELETE FROM AGENDA_TELEFONICA"));
        f->exec(QStringLiteral("DELETE FROM OCORRENCIAS"));
        f->exec(QStringLiteral("DELETE FROM SOCIOS"));
        f->exec(QStringLiteral("DELETE FROM CLIENTES"));
        f->exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME) VALUES (31, 'Oficina São Jorge')"));
        // Client 31 gets two occurrences, one still open (DATA_FECHAMENTO NULL) and one closed,
        // and one follow-up. The agenda gets one entry tied to 31 and one with no client, so each
        // window has varied rows to show.
        f->exec(QStringLiteral("INSERT INTO OCORRENCIAS VALUES (1, 'Documento pendente', '1'), (2, 'Cobrança', '2')"));
        f->exec(QStringLiteral("INSERT INTO OCORRENCIA_CLIENTES (NUMERO_OCORRENCIA, ID_OCORRENCIA, DATA_OCORRENCIA, "
                               "CODIGO_CLIENTE, HISTORICO_OCORRENCIA, VALIDADE_OCORRENCIA, DATA_FECHAMENTO, USUARIO) VALUES "
                               "(1, 1, '2024-03-01 00:00:00', 31, 'Falta contrato social', '2024-03-31 00:00:00', NULL, 'joana'), "
                               "(2, 2, '2024-03-02 00:00:00', 31, 'Honorários de fevereiro', '2024-04-01 00:00:00', "
                               "'2024-03-05 00:00:00', 'ana')"));
        f->exec(QStringLiteral("INSERT INTO CLIENTES_FOLLOW_UP VALUES (1, 31, '2024-03-05 10:15:00', 'ENTREGUE DARF DE MARÇO', 'joana')"));
        f->exec(QStringLiteral("INSERT INTO AGENDA_TELEFONICA (CNOME, CCONTATO, CENDERECO, CTELEFONE, CCODREDUZIDO) VALUES "
                               "('Oficina São Jorge', 'Jorge', 'Rua A, 10', '(85) 3222-1100', 31), "
                               "('Gráfica Central', 'Zé', 'Av. B, 200', '(85) 3333-4444', NULL)"));
        ScopedScriptedUi ui;
        // foto returns a handler that is stored and runs later, so nome and pasta are captured by
        // value. A reference to the parameter nome would no longer be valid by then.
        auto foto = [&](const QString &nome) {
            return [nome, pasta](QDialog &d) {
                // expandedTo only enlarges: a 600x500 dialog becomes 700x500, and one already
                // larger is left unchanged.
                d.resize(d.size().expandedTo(QSize(700, 380)));
                // The short wait lets pending layout and paint events run, so grab() captures a
                // drawn window.
                QTest::qWait(50);
                d.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
                d.reject();
            };
        };
        const QVariantMap cliente {{QStringLiteral("CCODREDUZIDO"), 31}, {QStringLiteral("CNOME"), QStringLiteral("Oficina São Jorge")}};
        ui->onDialog(foto(QStringLiteral("ocorrencias")));
        // Return values are not checked here; only the picture files matter.
        openScreen(QStringLiteral("TFormDlgRegistroOcorrencia"), f->mdi.get(), cliente);
        ui->onDialog(foto(QStringLiteral("followup")));
        openScreen(QStringLiteral("TFormDlgFollowUpCliente"), f->mdi.get(), cliente);
        ui->onDialog(foto(QStringLiteral("agenda")));
        // These screens are opened without a context, as the menu would open them.
        openScreen(QStringLiteral("Agenda1"), f->mdi.get());
        ui->onDialog(foto(QStringLiteral("tiposocorrencia")));
        openScreen(QStringLiteral("TiposdeOcorrncias1"), f->mdi.get());
        ui->onDialog(foto(QStringLiteral("procedimentos")));
        openScreen(QStringLiteral("ipodeProcedimento1"), f->mdi.get());
        ui->onDialog(foto(QStringLiteral("sindicatos")));
        openScreen(QStringLiteral("Sindicatos1"), f->mdi.get());
        QUINTOR_VERIFY_UI(*ui);
    }

    // The sheet previews the client the register hands over; without a saved client (no
    // context, code 0) nothing opens.
    void clientSheetOpensForTheClientHandedOver()
    {
        // CLIENTES is emptied last, after the tables that refer to client codes, and then client
        // 31 is the only client.
        for (const char *t : {"SOCIOS", "CLIENTES_FOLLOW_UP", "OCORRENCIA_CLIENTES", "AGENDA_TELEFONICA", "CLIENTES"})
            f->exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        f->exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME) VALUES (31, 'Oficina São Jorge')"));
        ScopedScriptedUi ui;
        QStringList texts;
        // The preview's texts are taken before it closes. accept() ends the dialog the same way a
        // user confirming it would.
        ui->onDialog<ReportPreview>([&](ReportPreview &preview) {
            texts = preview.document().allTexts();
            preview.accept();
        });
        const QVariantMap cliente {{QStringLiteral("CCODREDUZIDO"), 31}, {QStringLiteral("CNOME"), QStringLiteral("Oficina São Jorge")}};
        QVERIFY(openScreen(QStringLiteral("TFormRelFichaCliente"), f->mdi.get(), cliente));
        // Both the client's name and the report title must appear among the texts of the previewed
        // document.
        QVERIFY(texts.contains(QStringLiteral("Oficina São Jorge")));
        QVERIFY(texts.contains(QStringLiteral("Ficha de Cliente")));
        // As with the client windows, no context and a code of 0 return true without opening
        // anything, so dialogCount stays at 1.
        QVERIFY(openScreen(QStringLiteral("TFormRelFichaCliente"), f->mdi.get(), QVariant()));
        QVERIFY(openScreen(QStringLiteral("TFormRelFichaCliente"), f->mdi.get(),
                           QVariantMap {{QStringLiteral("CCODREDUZIDO"), 0}}));
        QCOMPARE(ui->dialogCount(), 1);
        QUINTOR_VERIFY_UI(*ui);
    }
};

QUINTOR_DB_TEST_MAIN(TestTelasClientes)
#include "tst_telasclientes.moc"
