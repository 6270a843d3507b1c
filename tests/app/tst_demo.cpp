// The demo office of --create-demo: created, then created again over itself, with its
// clients, services of both pricing types, currencies and quotes, fixed services, a year of
// revenue, and its two users whose menus follow their permissions.
#include "AppTestSupport.h"

#include "app/EscritorioDemo.h"
#include "app/MainMenu.h"
#include "app/Permissoes.h"
#include "app/QuintorApplication.h"
#include "db/AppSettings.h"

#include <QAction>
#include <QMenuBar>

using namespace quintor;
using test::AppFixture;
using test::rowCount;
using test::scalar;

class TestDemo : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

private Q_SLOTS:
    void initTestCase()
    {
        QTemporaryDir dir;
        const QString ini = test::writeAppIni(dir);
        const AppSettings settings = readAppSettings(ini, dir.path() + QLatin1Char('/'));
        criaEscritorioDemo(settings);
        criaEscritorioDemo(settings);  // recreated over the first one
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
        const int items = int(transacoesDoMenu(f->mdi->menuBar()).size());
        QCOMPARE(rowCount(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA = 'GER01' AND CCODGRUPO = 'GER'")), items);
        QCOMPARE(rowCount(QStringLiteral("PERMGRP"), QStringLiteral("CCODGRUPO = 'AUX'")), items);
        QCOMPARE(rowCount(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA = 'AUX01' AND CNIVELACESSO = '1'")),
                 int(transacoesNegadasAoAuxiliar().size()));
        QCOMPARE(rowCount(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA = 'AUX01' AND CPODEAPAGAR = 'T'")), 0);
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
        const UsuarioDemo demo = usuariosDemo().at(user);
        ScopedScriptedUi ui;
        QVERIFY(f->login(*ui, demo.matricula, demo.senha));
        QUINTOR_VERIFY_UI(*ui);
        QVERIFY(ui->messages().isEmpty());
        const QStringList negadas = user == 0 ? QStringList() : transacoesNegadasAoAuxiliar();
        for (const QString &name : transacoesDoMenu(f->mdi->menuBar()))
            QVERIFY2(f->mdi->menuItem(name)->isEnabled() == !negadas.contains(name), qPrintable(name));
    }
};

QUINTOR_DB_TEST_MAIN_WITH_APP(QuintorApplication, TestDemo)
#include "tst_demo.moc"
