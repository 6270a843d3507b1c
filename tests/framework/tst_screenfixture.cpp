// The screen fixture the subsystem tests stand on: the data module on this test's database,
// and a login identity whose permission rows the registry screens read, set without the main
// window.
#include "ScreenFixture.h"
#include "TestIni.h"

#include "db/DataSet.h"
#include "framework/PermissionSource.h"

#include <QTest>

using namespace quintor;
using test::ScreenFixture;

class TestScreenFixture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensTheDataModuleOnTheTestDatabase()
    {
        ScreenFixture f;
        QVERIFY2(f.dm->isConnected(), qPrintable(f.dm->connectionError()));
        QCOMPARE(f.dm->connectionSettings().database, test::testConnectionSettings().database);
        QVERIFY(f.dm->QueryClientes().isActive());
        QVERIFY(permissionSource());
    }

    // Before a login the installed source answers for a user without rows; after loginAs
    // it reads that user's rows, and a second login replaces them.
    void loginAsReadsTheUsersPermissionRows()
    {
        ScreenFixture f;
        f.clearUsers();
        f.addUser({QStringLiteral("000001"), QStringLiteral("abc")});
        f.addUser({QStringLiteral("000002"), QStringLiteral("abc"), QStringLiteral("G2")});
        f.addPermUser(QStringLiteral("000001"), QStringLiteral("TFormCadRegioes"), QStringLiteral("1"), QString(),
                      QStringLiteral("TFT"));
        PermissionRow row;
        QVERIFY(!permissionSource()->findPermission(QStringLiteral("TFormCadRegioes"), &row));

        f.loginAs(QStringLiteral("000001"));
        QCOMPARE(f.dm->loginIdentity().matricula, QStringLiteral("000001"));
        QCOMPARE(f.dm->loginIdentity().codGrupo, QStringLiteral("G1"));
        QVERIFY(permissionSource()->findPermission(QStringLiteral("TFormCadRegioes"), &row));
        QCOMPARE(row.CNIVELACESSO, QStringLiteral("1"));
        QCOMPARE(row.CPODEINCLUIR + row.CPODEALTERAR + row.CPODEAPAGAR, QStringLiteral("TFT"));
        QCOMPARE(f.dm->QueryUsers().fieldValue(QStringLiteral("CMATRICULA")).toString(), QStringLiteral("000001"));

        f.loginAs(QStringLiteral("000002"), QStringLiteral("G2"));
        QCOMPARE(f.dm->loginIdentity().codGrupo, QStringLiteral("G2"));
        QVERIFY(!permissionSource()->findPermission(QStringLiteral("TFormCadRegioes"), &row));
    }

    void removesItsPermissionSourceWhenDestroyed()
    {
        {
            ScreenFixture f;
            QVERIFY(permissionSource());
        }
        QVERIFY(!permissionSource());
    }

    // INI files as an office writes them: the characters of 0x80-0x9F of Windows-1252.
    void cp1252EncodesTheWindowsCharacters()
    {
        QCOMPARE(test::cp1252(QStringLiteral("São € “ok” – ™")), QByteArray("S\xe3o \x80 \x93ok\x94 \x96 \x99"));
        QCOMPARE(test::cp1252(QStringLiteral("\u0100")), QByteArray("?"));  // no code in the page
    }
};

QUINTOR_DB_TEST_MAIN(TestScreenFixture)
#include "tst_screenfixture.moc"
