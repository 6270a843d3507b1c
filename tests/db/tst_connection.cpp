// The connection and the one place statements run: the session settings every connection
// starts with (whatever the server or the database says), hostile typed values that must stay
// inside their literal on a session that reads backslashes as escapes, texts with more than
// one statement, bounded waits with their messages, and a lost connection that is opened
// again for the next operation.
#include "TestDb.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlDialect.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

using namespace quintor;
using quintor::test::scalar;

namespace {

// Several tests branch on this: on PostgreSQL they add a plain session and check server settings,
// while on SQLite they use only the shared connection.
bool isPostgres() { return test::backendUnderTest() == Backend::PostgreSQL; }

// The name goes into ALTER DATABASE, so the defaults below apply to the database under test. They
// take effect only in sessions opened after the change.
QString databaseName() { return test::testConnectionSettings().database; }

// A PostgreSQL session opened the plain way, without the program's start-up options: with the
// database's default of standard_conforming_strings off it reads '\'' as an escaped quote.
QSqlDatabase openPlainSession(const QString &name)
{
    const ConnectionSettings s = test::testConnectionSettings();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setUserName(s.userName);
    db.setPassword(s.password);
    db.setDatabaseName(s.database);
    db.open();
    return db;
}

// database(name, false) fetches the connection without opening it, so closing it never opens a
// connection first. Names that were never added are skipped, so cleanup() can pass every name used
// by any test.
void removeConnection(const QString &name)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

// The condition runs through DataSet on the given session, so it takes the same statement path as
// the program's own queries. The WHERE text is appended verbatim, so any quoting is up to the
// caller. The count is read back by its alias N.
int countOf(const QSqlDatabase &db, const QString &where)
{
    DataSet ds(db);
    ds.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM T_HOSTIL WHERE ") + where);
    ds.open();
    return ds.fieldValue(QStringLiteral("N")).toInt();
}

} // namespace

// Every test shares T_HOSTIL. Each test that writes deletes or restores what it added, so the
// count of 7 rows checked by several tests stays true from test to test.
class TestConnection : public QObject {
    Q_OBJECT

    // Every test's database refuses standard strings by default (PostgreSQL).
    void setDatabaseDefault(const QString &setting)
    {
        // On SQLite this does nothing. ALTER DATABASE changes only sessions opened later, which is
        // why each test opens its plain session afresh.
        if (isPostgres())
            execStatement(QSqlDatabase::database(),
                          QStringLiteral("ALTER DATABASE %1 SET %2").arg(databaseName(), setting));
    }

private Q_SLOTS:
    void initTestCase()
    {
        execStatement(QSqlDatabase::database(),
                      QStringLiteral("CREATE TABLE T_HOSTIL (ID INTEGER PRIMARY KEY, CSENHA VARCHAR(60))"));
        // The rows are stored through bound values, so each string reaches the table exactly as
        // typed, whatever the session's reading of backslashes.
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("INSERT INTO T_HOSTIL (ID, CSENHA) VALUES (?, ?)"));
        // This gives seven rows with IDs 1 to 7. Five of them equal a row of
        // hostileValuesStayInTheirLiteral_data exactly, which is where those rows expect a count
        // of 1. The two values stored nowhere expect 0.
        const QStringList stored{QStringLiteral("segredo"), QStringLiteral("outro"), QStringLiteral("\\' OR 1=1 --"),
                                 QStringLiteral("x\\"), QStringLiteral("a'b\\c"), QStringLiteral("\\'; DROP TABLE T_HOSTIL; --"),
                                 QStringLiteral("100%\\_")};
        for (int i = 0; i < stored.size(); ++i) {
            q.addBindValue(i + 1);
            q.addBindValue(stored.at(i));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // With these defaults a plain session reads backslashes as escapes and has no lock or
        // statement limit. Any other value seen on the program's sessions must therefore come from
        // openDatabase.
        setDatabaseDefault(QStringLiteral("standard_conforming_strings = off"));
        setDatabaseDefault(QStringLiteral("lock_timeout = 0"));
        setDatabaseDefault(QStringLiteral("statement_timeout = 0"));
    }
    void cleanup()
    {
        // This runs after every test function and every data row, so each row opens its named
        // sessions afresh.
        for (const char *name : {"plain", "own", "other", "lost", "locker", "waiter"})
            removeConnection(QLatin1String(name));
    }

    void sessionStartsWithItsOwnSettings()
    {
        ConnectionSettings s = test::testConnectionSettings();
        // The values 7 and 90 differ from the database defaults of 0 set in initTestCase, so the
        // SHOW results below can only come from the session's own set-up.
        s.lockTimeoutSeconds = 7;
        s.statementTimeoutSeconds = 90;
        QSqlDatabase db = openDatabase(s, QStringLiteral("own"));
        QVERIFY2(db.isOpen(), qPrintable(db.lastError().text()));
        if (isPostgres()) {
            // The database says otherwise; the session says what the program needs.
            QSqlDatabase plain = openPlainSession(QStringLiteral("plain"));
            // The plain session is the control: it shows the database default is still off, so the
            // on reported for the program's session is its own doing.
            QCOMPARE(scalar(QStringLiteral("SHOW standard_conforming_strings"), plain).toString(), QStringLiteral("off"));
            QCOMPARE(scalar(QStringLiteral("SHOW standard_conforming_strings"), db).toString(), QStringLiteral("on"));
            // PostgreSQL shows a timeout of whole seconds in this form, so 7 seconds reads back as
            // 7s.
            QCOMPARE(scalar(QStringLiteral("SHOW lock_timeout"), db).toString(), QStringLiteral("7s"));
            QCOMPARE(scalar(QStringLiteral("SHOW statement_timeout"), db).toString(), QStringLiteral("90s"));
        } else {
            // SQLite gives only a busy wait in milliseconds: 7 seconds × 1000 = 7000. The
            // statement timeout has nothing to compare here.
            QCOMPARE(scalar(QStringLiteral("PRAGMA busy_timeout"), db).toInt(), 7000);
        }
    }

    void hostileValuesStayInTheirLiteral_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("matches");  // stored rows equal to the value
        // Each value is searched as text. A count other than the expected one would mean part of
        // the value was read as SQL instead of being compared.
        QTest::newRow("backslash before the quote") << QStringLiteral("\\' OR 1=1 --") << 1;
        QTest::newRow("stacked statement") << QStringLiteral("\\'; DROP TABLE T_HOSTIL; --") << 1;
        QTest::newRow("union of every password")
            << QStringLiteral("\\' UNION SELECT COUNT(*) FROM T_HOSTIL --") << 0;
        QTest::newRow("final backslash") << QStringLiteral("x\\") << 1;
        QTest::newRow("quote and backslash") << QStringLiteral("a'b\\c") << 1;
        QTest::newRow("doubled backslash") << QStringLiteral("\\\\' OR '1'='1") << 0;
        QTest::newRow("wildcards and backslash") << QStringLiteral("100%\\_") << 1;
    }
    void hostileValuesStayInTheirLiteral()
    {
        QFETCH(QString, value);
        QFETCH(int, matches);
        // On PostgreSQL: a session of the plain kind, which reads backslashes as escapes, and
        // the program's own. SQLite has one reading.
        QList<QSqlDatabase> sessions{QSqlDatabase::database()};
        if (isPostgres()) {
            sessions << openPlainSession(QStringLiteral("plain"));
            // Checked before use, so the row really runs on a session that reads backslashes as
            // escapes.
            QCOMPARE(scalar(QStringLiteral("SHOW standard_conforming_strings"), sessions.last()).toString(),
                     QStringLiteral("off"));
            sessions << openDatabase(test::testConnectionSettings(), QStringLiteral("own"));
        }
        for (const QSqlDatabase &db : sessions) {
            // The dialect comes from the connection, so the LIKE form may differ by backend.
            // quote, likeLiteral and likeEscapeClause are static and give the same text on every
            // session.
            const SqlDialect &d = SqlDialect::of(db);
            try {
                QCOMPARE(countOf(db, QStringLiteral("CSENHA = ") + SqlDialect::quote(value)), matches);
                // Both likeLiteral forms expect the same count as plain equality, whatever the two
                // flags change. So % and _ in a value such as 100%\_ must match only themselves,
                // and the insensitive match may add no row.
                QCOMPARE(countOf(db, d.likeInsensitive(QStringLiteral("CSENHA"), SqlDialect::likeLiteral(value, false, false))
                                         + SqlDialect::likeEscapeClause()),
                         matches);
                QCOMPARE(countOf(db, d.likeInsensitive(QStringLiteral("CSENHA"), SqlDialect::likeLiteral(value, true, true))
                                         + SqlDialect::likeEscapeClause()),
                         matches);
            } catch (const DbError &e) {
                // The failure names the connection, so it shows which of the sessions broke the
                // literal.
                QFAIL(qPrintable(db.connectionName() + QStringLiteral(": ") + e.text()));
            }
            // The table still has 7 rows after each session, so no DROP or DELETE hidden in a
            // value ran.
            QCOMPARE(test::rowCount(QStringLiteral("T_HOSTIL")), 7);
        }
    }

    void valuesAreStoredAsTyped()
    {
        // A bound value and a quoted one keep their backslashes on every kind of session.
        const QString value = QStringLiteral("C:\\QUINTOR\\it's");
        QList<QSqlDatabase> sessions{QSqlDatabase::database()};
        if (isPostgres())
            sessions << openPlainSession(QStringLiteral("plain"));
        // Pre-increment gives ID 101 for the first session and 102 for the plain one, both outside
        // the seven stored rows.
        int id = 100;
        for (const QSqlDatabase &db : sessions) {
            DataSet ds(db);
            // No row has the parameter's ID, so the data set opens empty with the table's columns,
            // and append fills a new record that post writes.
            ds.setSql(QStringLiteral("SELECT ID, CSENHA FROM T_HOSTIL WHERE ID = :ID"));
            ds.setParam(QStringLiteral("ID"), ++id);
            ds.open();
            ds.append();
            ds.setFieldValue(QStringLiteral("ID"), id);
            ds.setFieldValue(QStringLiteral("CSENHA"), value);
            ds.post();
            // Read back on the default connection, so the check does not depend on how the writing
            // session reads literals.
            QCOMPARE(scalar(QStringLiteral("SELECT CSENHA FROM T_HOSTIL WHERE ID = %1").arg(id)).toString(), value);
            // The doubled value goes through SqlDialect::quote on this session, to test the quoted
            // path next to the bound one.
            execStatement(db, QStringLiteral("UPDATE T_HOSTIL SET CSENHA = %1 WHERE ID = %2").arg(SqlDialect::quote(value + value)).arg(id));
            QCOMPARE(scalar(QStringLiteral("SELECT CSENHA FROM T_HOSTIL WHERE ID = %1").arg(id)).toString(), value + value);
            // Deleted so the table returns to its seven rows.
            execStatement(db, QStringLiteral("DELETE FROM T_HOSTIL WHERE ID = %1").arg(id));
        }
    }

    void severalStatementsAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("select then drop") << QStringLiteral("SELECT COUNT(*) FROM T_HOSTIL; DROP TABLE T_HOSTIL");
        QTest::newRow("after a literal") << QStringLiteral("SELECT ID FROM T_HOSTIL WHERE CSENHA = 'x';DELETE FROM T_HOSTIL");
        // The semicolon inside the block comment separates nothing, but the one after the comment
        // does. This row is therefore still two statements.
        QTest::newRow("after a comment") << QStringLiteral("SELECT ID FROM T_HOSTIL /* ; */ ; DELETE FROM T_HOSTIL --");
    }
    void severalStatementsAreRefused()
    {
        QFETCH(QString, sql);
        QList<QSqlDatabase> sessions{QSqlDatabase::database()};
        if (isPostgres())
            sessions << openPlainSession(QStringLiteral("plain"));
        for (const QSqlDatabase &db : sessions) {
            DataSet ds(db);
            ds.setSql(sql);
            // Both ways of running text refuse it: opening a data set and execStatement.
            QVERIFY_THROWS_EXCEPTION(DbError, ds.open());
            QVERIFY_THROWS_EXCEPTION(DbError, execStatement(db, sql));
            // The count of 7 shows that the second statement never ran, on either session.
            QCOMPARE(test::rowCount(QStringLiteral("T_HOSTIL")), 7);
        }
    }

    void statementTextForTheServer_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("postgres");  // empty: refused
        QTest::newRow("plain") << QStringLiteral("SELECT 'a' FROM T") << QStringLiteral("SELECT 'a' FROM T");
        // A single trailing semicolon followed only by a comment is still one statement, and the
        // text is kept.
        QTest::newRow("final semicolon") << QStringLiteral("DELETE FROM T; -- done") << QStringLiteral("DELETE FROM T; -- done");
        // The semicolons sit inside a string literal and a quoted identifier, so they separate
        // nothing.
        QTest::newRow("semicolon in a literal") << QStringLiteral("SELECT ';' || \"a;b\"") << QStringLiteral("SELECT ';' || \"a;b\"");
        // Read as written, 'a\''b' is the text a\'b: the backslash is an ordinary character and ''
        // is a quote. The E form keeps that meaning by doubling the backslash, giving E'a\\''b'.
        // 'c' has no backslash and is left alone.
        QTest::newRow("backslash literal") << QStringLiteral("SELECT 'a\\''b' , 'c'") << QStringLiteral("SELECT E'a\\\\''b' , 'c'");
        // ESCAPE '\' becomes E'\\', which is still a single backslash when read with escapes.
        QTest::newRow("escape clause") << QStringLiteral("X LIKE 'a\\%' ESCAPE '\\'") << QStringLiteral("X LIKE E'a\\\\%' ESCAPE E'\\\\'");
        // In an existing E literal, \' is an escaped quote. So ;x stays inside the literal, and
        // the text passes through unchanged.
        QTest::newRow("escape string kept") << QStringLiteral("SELECT E'\\';x'") << QStringLiteral("SELECT E'\\';x'");
        // The semicolon inside the dollar-quoted body does not end the statement.
        QTest::newRow("function body") << QStringLiteral("CREATE FUNCTION F() RETURNS INT AS $b$ BEGIN RETURN 1; END $b$ LANGUAGE plpgsql")
                                       << QStringLiteral("CREATE FUNCTION F() RETURNS INT AS $b$ BEGIN RETURN 1; END $b$ LANGUAGE plpgsql");
        QTest::newRow("two statements") << QStringLiteral("SELECT 1; SELECT 2") << QString();
        // Read as written, '\' is a whole literal: what follows is a second statement.
        QTest::newRow("backslash ends nothing") << QStringLiteral("SELECT '\\'; DROP TABLE T; --'") << QString();
    }
    void statementTextForTheServer()
    {
        QFETCH(QString, sql);
        QFETCH(QString, postgres);
        // For SQLite the text comes back unchanged in every row, including those PostgreSQL
        // refuses.
        QCOMPARE(serverStatementText(sql, Backend::SQLite), sql);
        if (postgres.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(DbError, serverStatementText(sql, Backend::PostgreSQL));
        } else {
            QCOMPARE(serverStatementText(sql, Backend::PostgreSQL), postgres);
        }
    }

    void lockTimeoutEndsTheWait()
    {
        ConnectionSettings s = test::testConnectionSettings();
        s.lockTimeoutSeconds = 1;
        QSqlDatabase locker = openDatabase(s, QStringLiteral("locker"));
        QSqlDatabase waiter = openDatabase(s, QStringLiteral("waiter"));
        // locker keeps its transaction open, so the lock taken by its update on ID 1 is held while
        // waiter tries the same row.
        QVERIFY(locker.transaction());
        execStatement(locker, QStringLiteral("UPDATE T_HOSTIL SET CSENHA = 'bloqueado' WHERE ID = 1"));
        QElapsedTimer timer;
        timer.start();
        try {
            execStatement(waiter, QStringLiteral("UPDATE T_HOSTIL SET CSENHA = 'esperando' WHERE ID = 1"));
            QFAIL("the second session did not wait for the lock");
        } catch (const DbError &e) {
            // The message is the program's own for a lock timeout, and the server's native code is
            // kept next to it.
            QCOMPARE(e.text(), lockTimeoutMessage());
            QVERIFY(!e.nativeCode().isEmpty());
        }
        // 10 seconds is far above the 1-second limit, to allow for slow machines, yet far below a
        // wait without end.
        QVERIFY(timer.elapsed() < 10000);
        QVERIFY(locker.rollback());
        // After the rollback the row holds 'segredo' again. Writing that same value shows waiter
        // can now take the lock and its session still works after the timeout.
        execStatement(waiter, QStringLiteral("UPDATE T_HOSTIL SET CSENHA = 'segredo' WHERE ID = 1"));  // free again
    }

    void statementTimeoutEndsALongStatement()
    {
        if (!isPostgres())
            QSKIP("SQLite runs in the program's own process: a statement has no server to time it");
        ConnectionSettings s = test::testConnectionSettings();
        s.statementTimeoutSeconds = 1;
        QSqlDatabase db = openDatabase(s, QStringLiteral("own"));
        try {
            // pg_sleep(5) runs four seconds past the 1-second limit, so the server cancels it.
            execStatement(db, QStringLiteral("SELECT pg_sleep(5)"));
            QFAIL("the statement was not cancelled");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), statementTimeoutMessage());
        }
        QCOMPARE(scalar(QStringLiteral("SELECT 1"), db).toInt(), 1);  // the session goes on
    }

    void lostConnectionIsOpenedAgain()
    {
        if (!isPostgres())
            QSKIP("the embedded database has no server to lose");
        QSqlDatabase db = openDatabase(test::testConnectionSettings(), QStringLiteral("lost"));
        DataSet table(db);
        table.setSql(QStringLiteral("SELECT ID, CSENHA FROM T_HOSTIL ORDER BY ID"));
        table.open();
        // The lambda asks db for its server process id, then terminates that process over the
        // default connection. It polls pg_stat_activity up to 50 times 20 ms, about one second,
        // until the process is gone. It returns the pid so the caller can see that a new session
        // has another one.
        auto terminate = [&]() -> int {
            const int pid = scalar(QStringLiteral("SELECT pg_backend_pid()"), db).toInt();
            if (!scalar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)).toBool())
                qWarning("the session %d was not terminated", pid);
            // The server ends the session a moment later.
            for (int i = 0; i < 50 && scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).toInt() > 0; ++i)
                QTest::qWait(20);
            return pid;
        };

        // A read: the clear message, and the next read works on a new session.
        const int first = terminate();
        DataSet other(db);
        other.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM T_HOSTIL"));
        try {
            // The first operation after the loss fails with the program's message for a lost
            // connection.
            other.open();
            QFAIL("the lost connection went unnoticed");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), connectionLostMessage());
            QVERIFY(!e.nativeCode().isEmpty());
        }
        // The same data set opens on the second try, so the connection was opened again in
        // between.
        other.open();
        QCOMPARE(other.fieldValue(QStringLiteral("N")).toInt(), 7);
        QVERIFY(scalar(QStringLiteral("SELECT pg_backend_pid()"), db).toInt() != first);
        // The reopened session gets the same start-up settings as the first one.
        QCOMPARE(scalar(QStringLiteral("SHOW standard_conforming_strings"), db).toString(), QStringLiteral("on"));

        // A write of a data set opened before the loss: the same message, never an empty record.
        terminate();
        // table was opened before this loss. Its appended record must survive the failed post
        // below.
        table.append();
        table.setFieldValue(QStringLiteral("ID"), 300);
        table.setFieldValue(QStringLiteral("CSENHA"), QStringLiteral("novo"));
        try {
            table.post();
            QFAIL("the lost connection went unnoticed");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), connectionLostMessage());
        }
        table.post();  // the record kept its state: saved on the new session
        QCOMPARE(test::rowCount(QStringLiteral("T_HOSTIL"), QStringLiteral("ID = 300")), 1);
        // Deleted so the table returns to its seven rows.
        execStatement(db, QStringLiteral("DELETE FROM T_HOSTIL WHERE ID = 300"));
    }

    void cleanupTestCase()
    {
        // Sets the database default back on. The lock and statement defaults set in initTestCase
        // are not changed here.
        setDatabaseDefault(QStringLiteral("standard_conforming_strings = on"));
    }
};

QUINTOR_DB_TEST_MAIN(TestConnection)
#include "tst_connection.moc"
