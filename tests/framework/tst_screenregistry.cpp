// Screens opened by name, with or without a context from their caller.
#include "framework/ScreenRegistry.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace quintor;

class TestScreenRegistry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ScreenRegistry::instance().clear(); }

    // The refined client search hands the clients it lists to the e-mail screen; the main
    // menu opens the same screen with nothing.
    void anOpenerReceivesItsCallersContext_data()
    {
        QTest::addColumn<QVariant>("context");
        QTest::newRow("the listed clients") << QVariant(QVariantList{12, 40, 7});
        QTest::newRow("nothing, from the menu") << QVariant();
    }

    void anOpenerReceivesItsCallersContext()
    {
        QFETCH(QVariant, context);
        QWidget owner;
        QWidget *parentSeen = nullptr;
        QVariant contextSeen = QStringLiteral("not called");
        ScreenRegistry::instance().add(QStringLiteral("EnviarEmailClientes"),
                                       [&](QWidget *parent, const QVariant &given) {
                                           parentSeen = parent;
                                           contextSeen = given;
                                       });
        QVERIFY(openScreen(QStringLiteral("enviaremailclientes"), &owner, context));
        QCOMPARE(parentSeen, &owner);
        QCOMPARE(contextSeen, context);
        QVERIFY(!openScreen(QStringLiteral("Inexistente"), &owner, context));
    }

    void anOpenerWithoutContextStillOpens()
    {
        int opened = 0;
        ScreenRegistry::instance().add(QStringLiteral("Clientes1"), [&](QWidget *) { ++opened; });
        QVERIFY(openScreen(QStringLiteral("Clientes1")));
        QVERIFY(openScreen(QStringLiteral("CLIENTES1"), nullptr, QVariantList{1, 2}));
        QCOMPARE(opened, 2);
        QCOMPARE(ScreenRegistry::instance().names(), QStringList{QStringLiteral("CLIENTES1")});
        // Registering again replaces the opener, whichever kind it is.
        QVariant seen;
        ScreenRegistry::instance().add(QStringLiteral("clientes1"),
                                       [&](QWidget *, const QVariant &given) { seen = given; });
        QVERIFY(openScreen(QStringLiteral("Clientes1"), nullptr, 5));
        QCOMPARE(opened, 2);
        QCOMPARE(seen, QVariant(5));
    }
};

QTEST_MAIN(TestScreenRegistry)
#include "tst_screenregistry.moc"
