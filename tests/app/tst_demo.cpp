// The demo office of --create-demo: created, then created again over itself, with its
// clients, services of both pricing types, currencies and quotes, fixed services, a year of
// revenue, and its two users whose menus follow their permissions.
#include "AppTestSupport.h"

#include "app/EscritorioDemo.h"
#include "app/MainMenu.h"
#include "app/Permissoes.h"
#include "app/QuintorApplication.h"
#include "db/AppSettings.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QAction>
#include <QMenuBar>

using namespace quintor;
using test::AppFixture;
using test::rowCount;
using test::scalar;

// Runs in declaration order against one shared fixture. The two tests that recreate the test
// database come last, and each resets the fixture first.
class TestDemo : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

private Q_SLOTS:
    // Creating the office twice checks that a second run over an existing demo is accepted and
    // yields the same counts.
    void initTestCase()
    {
        QTemporaryDir dir;
        const QString ini = test::writeTestDatabaseIni(dir);
        const AppSettings settings = readAppSettings(ini, dir.path() + QLatin1Char('/'));
        criaEscritorioDemo(settings);
        criaEscritorioDemo(settings);  // recreated over the first one
        // The fixture, which holds the main window, is built only after the demo data exists, so
        // its menus see the demo users.
        f = std::make_unique<AppFixture>();
    }
    void cleanupTestCase() { f.reset(); }

    void smallOfficeWithItsData()
    {
        QCOMPARE(rowCount(QStringLiteral("CLIENTES")), 40);
        QVERIFY(scalar(QStringLiteral("SELECT COUNT(DISTINCT CTIPO) FROM SERVICOS")).toInt() >= 2);
        QVERIFY(rowCount(QStringLiteral("MOEDAS")) > 0);
        QVERIFY(rowCount(QStringLiteral("COTACAO_MOEDA")) > 0);
        QVERIFY(rowCount(QStringLiteral("SERVICOS_FIXOS")) > 0);
        QVERIFY(scalar(QStringLiteral("SELECT COUNT(DISTINCT CMES_REF) FROM RECEITAS_BRUTAS")).toInt() >= 12);
        QCOMPARE(rowCount(QStringLiteral("USUARIOS")), 2);
        QCOMPARE(rowCount(QStringLiteral("GRPUSERS")), 2);
        // Counts every transaction item in the main window's menus. The permission rows below are
        // checked against this count.
        const int items = int(transacoesDoMenu(f->mdi->menuBar()).size());
        // The manager has one user row per menu transaction under group GER.
        QCOMPARE(rowCount(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA = 'GER01' AND CCODGRUPO = 'GER'")), items);
        // The AUX group has one group row per menu transaction.
        QCOMPARE(rowCount(QStringLiteral("PERMGRP"), QStringLiteral("CCODGRUPO = 'AUX'")), items);
        // AUX01's user rows at access level '1' are exactly the transactions denied to the clerk.
        QCOMPARE(rowCount(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA = 'AUX01' AND CNIVELACESSO = '1'")),
                 int(transacoesNegadasAoAuxiliar().size()));
        // The clerk has no delete right on any transaction.
        QCOMPARE(rowCount(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA = 'AUX01' AND CPODEAPAGAR = 'T'")), 0);
    }

    void demoDatabaseIsMarked()
    {
        // The demo is recognised by its marker table, which holds exactly one row.
        QVERIFY(ehBaseDemo(QSqlDatabase::database()));
        QCOMPARE(rowCount(QStringLiteral("QUINTOR_ESCRITORIO_DEMO")), 1);
    }

    void recreatingDropsOnlyItsOwnTables()
    {
        // A table of someone else's in the demo database survives a new demo, with its rows.
        f->exec(QStringLiteral("CREATE TABLE T_DO_USUARIO (ID INTEGER)"));
        f->exec(QStringLiteral("INSERT INTO T_DO_USUARIO (ID) VALUES (7)"));
        // The edited client shows that the office's own tables are rebuilt, not kept.
        f->exec(QStringLiteral("UPDATE CLIENTES SET CNOME = 'ALTERADO' WHERE CCODREDUZIDO = 1"));
        QTemporaryDir dir;
        criaEscritorioDemo(readAppSettings(test::writeTestDatabaseIni(dir), dir.path() + QLatin1Char('/')));
        // The foreign table and its row outlive the recreation.
        QCOMPARE(rowCount(QStringLiteral("T_DO_USUARIO")), 1);
        QCOMPARE(rowCount(QStringLiteral("CLIENTES")), 40);
        QCOMPARE(rowCount(QStringLiteral("CLIENTES"), QStringLiteral("CNOME = 'ALTERADO'")), 0);  // made again
        // Dropped so later tests see the database as the demo left it.
        f->exec(QStringLiteral("DROP TABLE T_DO_USUARIO"));
    }

    void somethingDependingOnItsTablesStopsTheWholeRecreation()
    {
        // Only PostgreSQL refuses to drop a table that a view in another schema depends on.
        if (test::backendUnderTest() != Backend::PostgreSQL)
            QSKIP("SQLite keeps no dependencies of other schemas on a table");
        // A view in another schema: without CASCADE the drop is refused, and the transaction
        // leaves every table as it was (no half-dropped office).
        f->exec(QStringLiteral("CREATE SCHEMA OUTRO"));
        f->exec(QStringLiteral("CREATE VIEW OUTRO.V_CLIENTES AS SELECT CNOME FROM CLIENTES"));
        QTemporaryDir dir;
        // The refusal surfaces as a QuintorError out of criaEscritorioDemo.
        QVERIFY_THROWS_EXCEPTION(QuintorError, criaEscritorioDemo(readAppSettings(test::writeTestDatabaseIni(dir), dir.path() + QLatin1Char('/'))));
        // The view still reads 40 clients, so CLIENTES was not dropped.
        QCOMPARE(rowCount(QStringLiteral("OUTRO.V_CLIENTES")), 40);
        // The users and services also survive, showing that the whole recreation was rolled back.
        QCOMPARE(rowCount(QStringLiteral("USUARIOS")), 2);
        QVERIFY(rowCount(QStringLiteral("SERVICOS")) > 0);
        // CASCADE removes the view together with its schema.
        f->exec(QStringLiteral("DROP SCHEMA OUTRO CASCADE"));
    }

    void demoLoginsAndTheirMenus_data()
    {
        QTest::addColumn<int>("user");
        QTest::newRow("manager") << 0;
        QTest::newRow("clerk") << 1;
    }
    void demoLoginsAndTheirMenus()
    {
        QFETCH(int, user);
        // Row 0 of usuariosDemo is the manager and row 1 the clerk, matching the data rows.
        const UsuarioDemo demo = usuariosDemo().at(user);
        ScopedScriptedUi ui;
        QVERIFY(f->login(*ui, demo.matricula, demo.senha));
        QUINTOR_VERIFY_UI(*ui);
        QVERIFY(ui->messages().isEmpty());
        // The manager has no denials, so every item must be enabled. For the clerk, an item is
        // enabled exactly when it is not in the denied list.
        const QStringList negadas = user == 0 ? QStringList() : transacoesNegadasAoAuxiliar();
        for (const QString &name : transacoesDoMenu(f->mdi->menuBar()))
            QVERIFY2(f->mdi->menuItem(name)->isEnabled() == !negadas.contains(name), qPrintable(name));
    }

    // Last: these replace the test database.
    void refusesADatabaseItDidNotMake_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("check");  // a table whose rows must survive
        QTest::newRow("an office's database")
            << QStringList{QStringLiteral("<schema>"),
                           QStringLiteral("INSERT INTO MOEDAS (CCODMOEDA, CMOEDA) VALUES ('R', 'REAL')")}
            << QStringLiteral("MOEDAS");
        QTest::newRow("a database of something else")
            << QStringList{QStringLiteral("CREATE TABLE PEDIDOS (ID INTEGER)"), QStringLiteral("INSERT INTO PEDIDOS (ID) VALUES (1)")}
            << QStringLiteral("PEDIDOS");
    }
    void refusesADatabaseItDidNotMake()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, check);
        // The fixture holds the main window over the database, so it is released before the
        // database is recreated.
        f.reset();
        test::TestDatabase::recreate();
        for (const QString &sql : setup) {
            // "<schema>" is a marker in the data rows that stands for creating the application's
            // schema instead of running SQL.
            if (sql == QLatin1String("<schema>"))
                ensureSchema(QSqlDatabase::database());
            else
                execStatement(QSqlDatabase::database(), sql);
        }
        QTemporaryDir dir;
        const QString ini = test::writeTestDatabaseIni(dir);
        try {
            criaEscritorioDemo(readAppSettings(ini, dir.path() + QLatin1Char('/')));
            // Reached only if criaEscritorioDemo returned without throwing.
            QFAIL("the database was replaced");
        } catch (const QuintorError &e) {
            QVERIFY2(e.text().contains(QStringLiteral("não é um escritório de demonstração")), qPrintable(e.text()));
        }
        // The setup's single row survives the refused attempt.
        QCOMPARE(rowCount(check), 1);
        // The refused database gains no demo marker.
        QVERIFY(!ehBaseDemo(QSqlDatabase::database()));
    }

    void aNewDatabaseBecomesADemo()
    {
        // The fixture is not rebuilt after this. Being last, nothing after it needs the main
        // window.
        f.reset();
        test::TestDatabase::recreate();
        QTemporaryDir dir;
        // A freshly recreated, empty database is accepted and becomes a marked demo with its 40
        // clients.
        criaEscritorioDemo(readAppSettings(test::writeTestDatabaseIni(dir), dir.path() + QLatin1Char('/')));
        QCOMPARE(rowCount(QStringLiteral("CLIENTES")), 40);
        QVERIFY(ehBaseDemo(QSqlDatabase::database()));
    }
};

QUINTOR_DB_TEST_MAIN_WITH_APP(QuintorApplication, TestDemo)
#include "tst_demo.moc"
