// The busy pointer while the data layer runs a statement: the data layer says when statements
// begin and end (nested ones count once), the program's hook shows the wait cursor through the
// one scope guard, and every exit, a failed statement too, puts the pointer back.
#include "TestDb.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "framework/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

using namespace quintor;

namespace {

int cursorShape()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? int(c->shape()) : -1;
}

} // namespace

class TestWaitCursor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        execStatement(QSqlDatabase::database(), QStringLiteral("CREATE TABLE T_CURSOR (ID INTEGER)"));
        execStatement(QSqlDatabase::database(), QStringLiteral("INSERT INTO T_CURSOR (ID) VALUES (1)"));
        execStatement(QSqlDatabase::database(), QStringLiteral("INSERT INTO T_CURSOR (ID) VALUES (2)"));
    }
    void cleanup()
    {
        removeStatementWaitCursor();
        QCOMPARE(cursorShape(), -1);  // nothing left behind
    }

    void statementsAreReportedOncePerNesting()
    {
        QList<bool> events;
        setStatementActivityHook([&](bool running) { events << running; });
        DataSet ds(QSqlDatabase::database());
        ds.setSql(QStringLiteral("SELECT ID FROM T_CURSOR ORDER BY ID"));
        ds.addCalculatedField(QStringLiteral("DOBRO"), FieldType::Integer);
        int calculated = 0;
        ds.onCalcFields = [&](DataSet &) { ++calculated; };
        ds.open();  // the statement inside the reading of the rows: one begin, one end
        QCOMPARE(calculated, 2);
        QCOMPARE(events, (QList<bool>{true, false}));

        events.clear();
        {
            StatementActivity outer;
            execStatement(QSqlDatabase::database(), QStringLiteral("UPDATE T_CURSOR SET ID = ID WHERE ID = 1"));
            execStatement(QSqlDatabase::database(), QStringLiteral("UPDATE T_CURSOR SET ID = ID WHERE ID = 2"));
            QCOMPARE(events, QList<bool>{true});
        }
        QCOMPARE(events, (QList<bool>{true, false}));

        events.clear();
        QVERIFY_THROWS_EXCEPTION(DbError, execStatement(QSqlDatabase::database(), QStringLiteral("SELECT * FROM T_NENHUMA")));
        QCOMPARE(events, (QList<bool>{true, false}));
    }

    void waitCursorWhileAStatementRuns()
    {
        installStatementWaitCursor();
        QCOMPARE(cursorShape(), -1);
        DataSet ds(QSqlDatabase::database());
        ds.setSql(QStringLiteral("SELECT ID FROM T_CURSOR ORDER BY ID"));
        ds.addCalculatedField(QStringLiteral("DOBRO"), FieldType::Integer);
        QList<int> shapes;
        ds.onCalcFields = [&](DataSet &) { shapes << cursorShape(); };
        ds.open();
        QCOMPARE(shapes, (QList<int>{int(Qt::WaitCursor), int(Qt::WaitCursor)}));
        QCOMPARE(cursorShape(), -1);

        // A failed statement puts the pointer back as well.
        DataSet bad(QSqlDatabase::database());
        bad.setSql(QStringLiteral("SELECT * FROM T_NENHUMA"));
        QVERIFY_THROWS_EXCEPTION(DbError, bad.open());
        QCOMPARE(cursorShape(), -1);
    }

    void guardsStack()
    {
        {
            WaitCursor outer;
            QCOMPARE(cursorShape(), int(Qt::WaitCursor));
            {
                WaitCursor inner;
                QCOMPARE(cursorShape(), int(Qt::WaitCursor));
            }
            QCOMPARE(cursorShape(), int(Qt::WaitCursor));
        }
        QCOMPARE(cursorShape(), -1);
    }
};

QUINTOR_DB_TEST_MAIN(TestWaitCursor)
#include "tst_waitcursor.moc"
