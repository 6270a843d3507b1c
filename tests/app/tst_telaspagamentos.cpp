// The payment, receipt and reconciliation screens reached from their menu items.
#include "AppTestSupport.h"
#include "app/AppScreens.h"
#include "framework/ScreenRegistry.h"

#include <QAction>

using namespace quintor;
using namespace quintor::test;

// Shares one AppFixture across all data rows; each row opens a screen from its menu item and
// checks the first dialog that appears.
class TestTelasPagamentos : public QObject {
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

    // Each row gives the menu item's object name, the class name as the meta-object reports it
    // with its namespace, and the expected window caption.
    void menuItemOpensItsScreen_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("Recebimentos de Clientes") << "PagamentosdosClientes1"
                                                  << "quintor::TFormMovCobrancaPagamentos"
                                                  << "Pagamentos de Clientes";
        QTest::newRow("Recibos") << "Pagamentos1"
                                 << "quintor::TFormMovPagamentos"
                                 << "Lançamento de Recibos";
        QTest::newRow("Apuração da Cobrança") << "ApuraodaCobrana1"
                                              << "quintor::TFormDlgApuracaoCobranca"
                                              << "Apuração da Cobrança";
    }
    void menuItemOpensItsScreen()
    {
        QFETCH(QString, item);
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        ScopedScriptedUi ui;
        QString opened, caption;
        // The untyped handler takes whatever dialog opens first, records its class and caption,
        // and rejects it so trigger() returns.
        ui->onDialog([&](QDialog &d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            caption = d.windowTitle();
            d.reject();
        });
        QAction *action = f->mdi->menuItem(item);
        // Checked before the trigger so a missing item fails here and not on a null action.
        QVERIFY(action);
        action->trigger();
        // If no dialog opened, opened stays empty and this comparison fails with the expected
        // class shown.
        QCOMPARE(opened, classe);
        QCOMPARE(caption, titulo);
        QUINTOR_VERIFY_UI(*ui);
    }
};

QUINTOR_DB_TEST_MAIN(TestTelasPagamentos)
#include "tst_telaspagamentos.moc"
