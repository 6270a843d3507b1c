// The menu items of the tax tables and of the gross revenue open their screens.
#include "../app/AppTestSupport.h"

#include "app/AppScreens.h"
#include "app/TFormMdi.h"
#include "framework/ScreenRegistry.h"
#include "framework/ScriptedUi.h"

#include <QAction>

using namespace quintor;

// Each data row triggers one menu action of the MDI window and checks which screen class came up
// and with what caption.
class TestMenuImpostos : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> fx;

private Q_SLOTS:
    // One fixture for the whole class; registraTelas registers the screens with the fixture's dm
    // before any action is triggered.
    void initTestCase()
    {
        fx = std::make_unique<test::AppFixture>();
        registraTelas(*fx->dm);
    }
    void cleanupTestCase()
    {
        // The registry is emptied before the fixture it was filled from is destroyed.
        ScreenRegistry::instance().clear();
        fx.reset();
    }

    void menuItemOpensItsScreen_data()
    {
        // item is the name menuItem() looks the action up by; screenClass includes the namespace,
        // as metaObject()->className() reports it.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screenClass");
        QTest::addColumn<QString>("caption");
        QTest::newRow("revenue") << QStringLiteral("LanamentosdeReceitasBrutas1")
                                 << QStringLiteral("quintor::TFormMovReceitasBrutas")
                                 << QStringLiteral("Lançamento de Receitas Brutas");
        QTest::newRow("normal-regime DARF") << QStringLiteral("ParmetrosparaTributosFederais1")
                                            << QStringLiteral("quintor::TFormMovParametrosReceita")
                                            << QStringLiteral("Parâmetros de Tributos da Receita Federal - Darf Normal");
        QTest::newRow("tax types") << QStringLiteral("TiposdeImposto1") << QStringLiteral("quintor::TFormCadTipoImposto")
                                   << QStringLiteral("Cadastro de Tipo de Imposto");
        QTest::newRow("revenue types") << QStringLiteral("TiposdeReceita1")
                                       << QStringLiteral("quintor::TFormCadTiposReceita") << QStringLiteral("Tipos de Receita");
        QTest::newRow("tax codes") << QStringLiteral("CdigosdeTributao1") << QStringLiteral("quintor::TFormCadReceitas")
                                   << QStringLiteral("Códigos de Tributação da Receita");
        QTest::newRow("sub-revenues") << QStringLiteral("SubReceitasdeTributao1")
                                      << QStringLiteral("quintor::TFormCadSubReceitas")
                                      << QStringLiteral("Cadastro de Sub-Receitas");
        QTest::newRow("simples") << QStringLiteral("TabeladeImpostoSimples1")
                                 << QStringLiteral("quintor::TFormCadImpostoSimples")
                                 << QStringLiteral("Tabela do Imposto Simples");
    }
    void menuItemOpensItsScreen()
    {
        QFETCH(QString, item);
        QFETCH(QString, screenClass);
        QFETCH(QString, caption);
        // A scripted UI local to each data row, checked at the end of it.
        ScopedScriptedUi scripted;
        QString opened, title;
        // Records the shown dialog's class and caption, then rejects it so that trigger() returns;
        // if no dialog is shown, both strings stay empty and the compares fail.
        scripted->onDialog([&](QDialog &d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            title = d.windowTitle();
            d.reject();
        });
        QAction *action = fx->mdi->menuItem(item);
        // An unknown item name ends the row here.
        QVERIFY(action);
        action->trigger();
        QCOMPARE(opened, screenClass);
        QCOMPARE(title, caption);
        QUINTOR_VERIFY_UI(*scripted);
    }
};

QUINTOR_DB_TEST_MAIN(TestMenuImpostos)
#include "tst_menuimpostos.moc"
