// The client registry's small screens reached the way a user reaches them: the menu items
// open their screens by transaction name, and the windows of a client open with the client
// the register hands over.
#include "AppTestSupport.h"

#include "app/AppScreens.h"
#include "framework/ScreenRegistry.h"
#include "framework/TFormCadPadrao.h"
#include "framework/report/ReportPreview.h"

using quintor::report::ReportPreview;

#include <QAction>

using namespace quintor;
using namespace quintor::test;

class TestTelasClientes : public QObject {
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
        f.reset();
    }

    void menuItemOpensItsScreen_data()
    {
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
    }
    void menuItemOpensItsScreen()
    {
        QFETCH(QString, item);
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        ScopedScriptedUi ui;
        QString opened, caption;
        ui->onDialog([&](QDialog &d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            caption = d.windowTitle();
            d.reject();
        });
        QAction *action = f->mdi->menuItem(item);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(opened, classe);
        QCOMPARE(caption, titulo);
        QUINTOR_VERIFY_UI(*ui);
    }

    // The sheet previews the client the register hands over; without a saved client (no
    // context, code 0) nothing opens.
    void clientSheetOpensForTheClientHandedOver()
    {
        f->exec(QStringLiteral("DELETE FROM SOCIOS"));
        f->exec(QStringLiteral("DELETE FROM CLIENTES"));
        f->exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME) VALUES (31, 'Oficina São Jorge')"));
        ScopedScriptedUi ui;
        QStringList texts;
        ui->onDialog<ReportPreview>([&](ReportPreview &preview) {
            texts = preview.document().allTexts();
            preview.accept();
        });
        const QVariantMap cliente {{QStringLiteral("CCODREDUZIDO"), 31}, {QStringLiteral("CNOME"), QStringLiteral("Oficina São Jorge")}};
        QVERIFY(openScreen(QStringLiteral("TFormRelFichaCliente"), f->mdi.get(), cliente));
        QVERIFY(texts.contains(QStringLiteral("Oficina São Jorge")));
        QVERIFY(texts.contains(QStringLiteral("Ficha de Cliente")));
        QVERIFY(openScreen(QStringLiteral("TFormRelFichaCliente"), f->mdi.get(), QVariant()));
        QVERIFY(openScreen(QStringLiteral("TFormRelFichaCliente"), f->mdi.get(),
                           QVariantMap {{QStringLiteral("CCODREDUZIDO"), 0}}));
        QCOMPARE(ui->dialogCount(), 1);
        QUINTOR_VERIFY_UI(*ui);
    }
};

QUINTOR_DB_TEST_MAIN(TestTelasClientes)
#include "tst_telasclientes.moc"
