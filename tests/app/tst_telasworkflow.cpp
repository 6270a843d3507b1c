// Protocols and quotes reached the way a user reaches them: the menu items open their
// screens by transaction name, and the tool bar's "Notas Fiscais" runs "Protocolo".
#include "AppTestSupport.h"
#include "app/AppScreens.h"
#include "framework/ScreenRegistry.h"

#include <QAction>

using namespace quintor;
using namespace quintor::test;

// Each check runs an action through abreCom, which scripts the first dialog that opens and returns
// its class and caption for one QCOMPARE.
class TestTelasWorkflow : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // The class and caption of the screen `run` opens.
    QPair<QString, QString> abreCom(const std::function<void()> &run)
    {
        // Scoped to this call, so each use of abreCom starts with a fresh script and leaves none
        // behind for the next test.
        ScopedScriptedUi ui;
        QString opened, caption;
        ui->onDialog([&](QDialog &d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            caption = d.windowTitle();
            d.reject();
        });
        run();
        // Failures and unused script entries are collected before returning; when there are any,
        // they are returned in place of the class with an empty caption, so the caller's QCOMPARE
        // prints them. For example, if no dialog opened, the unused handler appears as the first
        // element.
        const QStringList problems = ui->takeFailures() + ui->unusedScript();
        if (!problems.isEmpty())
            return {problems.join(QLatin1String("; ")), QString()};
        return {opened, caption};
    }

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
        // Each row gives the menu item's object name, the class name with its namespace, and the
        // caption the screen shows.
        QTest::newRow("Protocolo") << "Protocolo1"
                                   << "quintor::TFormMovProtocolo"
                                   << "Protocolo";
        QTest::newRow("Relação de Protocolos") << "RelaodeProtocoloes1"
                                               << "quintor::TFormDlgFiltroRelacaoProtocolos"
                                               << "Relação de Protocolos";
        QTest::newRow("Orçamento/Processo") << "Oramento1"
                                            << "quintor::TFormMovOrcamento"
                                            << "Orçamento/Processo No.";
    }
    void menuItemOpensItsScreen()
    {
        QFETCH(QString, item);
        QFETCH(QString, classe);
        QFETCH(QString, titulo);
        QAction *action = f->mdi->menuItem(item);
        QVERIFY(action);
        // Comparing the pair at once shows class and caption together in a single failure message.
        QCOMPARE(abreCom([action] { action->trigger(); }), qMakePair(classe, titulo));
    }

    void theNotasFiscaisButtonOpensTheProtocols()
    {
        // The tool bar action is compared with the same pair the Protocolo1 row of
        // menuItemOpensItsScreen expects.
        QCOMPARE(abreCom([this] { f->mdi->TBNotasFiscais->trigger(); }),
            qMakePair(QStringLiteral("quintor::TFormMovProtocolo"), QStringLiteral("Protocolo")));
    }
};

QUINTOR_DB_TEST_MAIN(TestTelasWorkflow)
#include "tst_telasworkflow.moc"
