// Named counters: the series each key numbers, failures that give 0, and several workstations
// allocating from one key at the same moment (connections of this process and other
// processes) without ever receiving the same number.
#include "TestDb.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Seql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <cstdlib>

using namespace quintor;
using quintor::test::scalar;

namespace {

// Worker mode: the test binary started again by allocationsOfSeveralProcesses(). The
// connection comes from the environment; the worker says "ready" when connected, waits for a
// line on its input, allocates, and writes one number per line.
int runWorkerIfAsked()
{
    const QByteArray mode = qgetenv("QUINTOR_SEQL_WORKER");
    if (mode.isEmpty())
        return 0;
    int code = 0;
    {
        // QCoreApplication keeps a reference to argc and may use argv for its whole life, so both
        // are locals that outlive app; the array gives a writable program name.
        int argc = 1;
        char name[] = "seql-worker";
        char *argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        ConnectionSettings s;
        // Any value other than "postgres", including an unset variable, selects SQLite.
        s.backend = qgetenv("QUINTOR_SEQL_BACKEND") == "postgres" ? Backend::PostgreSQL : Backend::SQLite;
        s.database = qEnvironmentVariable("QUINTOR_SEQL_DATABASE");
        s.host = qEnvironmentVariable("QUINTOR_SEQL_HOST");
        // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number.
        s.port = qEnvironmentVariableIntValue("QUINTOR_SEQL_PORT");
        s.userName = qEnvironmentVariable("QUINTOR_SEQL_USER");
        s.password = qEnvironmentVariable("QUINTOR_SEQL_PASSWORD");
        // The mode is "key:count" for plain allocation or "key:count:table:column" for skipping
        // typed codes, e.g. "CONCOB:500:GRUPO_SERVICO:NCODGRUPO"; parts.value() yields an empty
        // array for a missing field, so a two-part mode leaves table empty and selects next().
        const QList<QByteArray> parts = mode.split(':');
        const QString key = QString::fromLatin1(parts.value(0));
        // A count that does not parse becomes 0, and the worker then writes no numbers.
        const int count = parts.value(1).toInt();
        {
            // The inner block ends this handle's life before removeDatabase() at the end, which
            // expects no QSqlDatabase objects of that name still in use.
            QSqlDatabase db = openDatabase(s, QStringLiteral("worker"));
            if (!db.isOpen()) {
                std::fprintf(stderr, "worker cannot connect: %s\n", qPrintable(db.lastError().text()));
                code = 2;
            } else {
                // The handshake lets the parent wait until every worker has connected, so
                // connection time does not stagger the start and all allocators really run at the
                // same moment.
                std::fputs("ready\n", stdout);
                std::fflush(stdout);
                char line[16];
                // Any line releases the worker (the parent sends "go"); end of input or a read
                // error sets code 3, which skips every allocation below.
                if (!std::fgets(line, sizeof line, stdin))
                    code = 3;
                SequenceCounter counter(db);
                const QString table = QString::fromLatin1(parts.value(2));
                const QString column = QString::fromLatin1(parts.value(3));
                QByteArray out;
                // Numbers are gathered in memory and written once afterwards, so console output
                // does not slow the allocation loop that has to overlap the other allocators.
                for (int i = 0; i < count && code == 0; ++i)
                    out += QByteArray::number(table.isEmpty() ? counter.next(key) : counter.nextUnused(key, table, column))
                           + '\n';
                std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
                std::fflush(stdout);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("worker"));
    }
    // Exiting here means the test main never runs in a worker; the parent requires code 0, while 2
    // means no connection and 3 means no go line.
    std::exit(code);
}

// Evaluated during static initialization, before the test main, which is how a started worker
// takes over the process before any test slot runs.
const int g_workerMode = runWorkerIfAsked();

QVariant counterValue(const QString &key)
{
    // Reads through the default connection; a null QVariant means the key has no row or the query
    // failed, which nextUnusedRefusesOtherThanPlainNames relies on.
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT ISEQL FROM SEQUENCIAIS WHERE CTIPO = ?"));
    q.bindValue(0, key);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

// One row of a code table holding only its code (and what its required columns need).
void insertCode(const QString &table, const QString &column, const QVariant &code)
{
    // The schema definition decides which other columns must receive a value for the insert to be
    // accepted.
    const TableDef *def = findTable(table);
    QStringList columns{column};
    QStringList marks{QStringLiteral("?")};
    QVariantList values{code};
    // Each NOT NULL column other than the code column gets a filler, 0 for numeric types and "x"
    // otherwise, so only the code carries meaning.
    for (const ColumnDef &c : def->columns) {
        if (!c.notNull || c.name.compare(column, Qt::CaseInsensitive) == 0)
            continue;
        columns << c.name;
        marks << QStringLiteral("?");
        values << (c.type == ColumnType::Integer || c.type == ColumnType::Number ? QVariant(0) : QVariant(QStringLiteral("x")));
    }
    QSqlQuery q;
    // A failed QVERIFY here returns from this helper only and records the failure; the calling
    // test goes on to its own checks.
    QVERIFY(q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u','))));
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

} // namespace

// Each test slot builds SequenceCounter objects on the default connection or on extra named
// connections, and init() empties SEQUENCIAIS before every slot and data row, so each series
// starts from no row.
class TestSeql : public QObject {
    Q_OBJECT

    // The three ways of asking a counter for numbers, as rows of a table of cases.
    static void allocations()
    {
        // Shared as the _data function of three tests, so each of them runs once per allocation
        // kind.
        QTest::addColumn<QString>("operation");
        for (const char *operation : {"next", "reserve", "nextUnused"})
            QTest::newRow(operation) << QString::fromLatin1(operation);
    }
    // Every kind uses key CODGRU; reserve asks for a block of 10 and returns its first number,
    // nextUnused checks GRUPOS.COD_GRU for codes already taken.
    static int allocate(SequenceCounter &counter, const QString &operation)
    {
        const QString key = QStringLiteral("CODGRU");
        if (operation == QLatin1String("reserve"))
            return counter.reserve(key, 10);
        if (operation == QLatin1String("nextUnused"))
            return counter.nextUnused(key, QStringLiteral("GRUPOS"), QStringLiteral("COD_GRU"));
        return counter.next(key);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Referencing the variable keeps the worker hook from being reported as unused.
        Q_UNUSED(g_workerMode);
        ensureSchema(QSqlDatabase::database());
    }
    // Runs before every test function and data row, so no series carries over from an earlier
    // case.
    void init() { execStatement(QSqlDatabase::database(), QStringLiteral("DELETE FROM SEQUENCIAIS")); }

    void seriesPerKey_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("first is 1, second 2")
            << QStringList {QStringLiteral("CODCLI"), QStringLiteral("CODCLI")} << QList<int> {1, 2};
        QTest::newRow("keys are independent") << QStringList {QStringLiteral("CONCOB"), QStringLiteral("NUMPAGTO"),
            QStringLiteral("CONCOB"), QStringLiteral("CONCOB"), QStringLiteral("NUMPAGTO"), QStringLiteral("CONPAGCOB")}
                                              << QList<int> {1, 1, 2, 3, 2, 1};
        // The year is only part of the key string: PTC2024 gives 1, 2, 3 and then PTC2025 starts a
        // separate series at 1.
        QTest::newRow("a new year starts at 1") << QStringList {QStringLiteral("PTC2024"), QStringLiteral("PTC2024"),
            QStringLiteral("PTC2024"), QStringLiteral("PTC2025"), QStringLiteral("NORC2025"), QStringLiteral("PTC2025"),
            QStringLiteral("NORC2024")} << QList<int> {1, 2, 3, 1, 1, 2, 1};
        // TPDOC and tpdoc are two rows, so the second TPDOC continues at 2 rather than 3.
        QTest::newRow("keys differing by case are different keys") << QStringList {QStringLiteral("TPDOC"),
            QStringLiteral("tpdoc"), QStringLiteral("TPDOC")} << QList<int> {1, 1, 2};
    }
    void seriesPerKey()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, expected);
        SequenceCounter counter(QSqlDatabase::database());
        QList<int> got;
        // last ends up with one entry per distinct key, e.g. CONCOB 3, NUMPAGTO 2 and CONPAGCOB 1
        // for "keys are independent", which is both the expected row count and the stored values.
        QHash<QString, int> last;
        for (const QString &key : keys) {
            got << counter.next(key);
            last[key] = got.last();
        }
        QCOMPARE(got, expected);
        // One row per key, holding the last number handed out.
        QCOMPARE(test::rowCount(QStringLiteral("SEQUENCIAIS")), int(last.size()));
        for (auto it = last.cbegin(); it != last.cend(); ++it)
            QCOMPARE(counterValue(it.key()).toDouble(), double(it.value()));
    }

    void firstAllocationCreatesTheRowWithOne()
    {
        // nextSequential takes an explicit connection rather than a counter object; here the
        // FOLLOWUP row is created by the first call.
        QCOMPARE(test::rowCount(QStringLiteral("SEQUENCIAIS"), QStringLiteral("CTIPO = 'FOLLOWUP'")), 0);
        QCOMPARE(nextSequential(QSqlDatabase::database(), QStringLiteral("FOLLOWUP")), 1);
        QCOMPARE(counterValue(QStringLiteral("FOLLOWUP")).toDouble(), 1.0);
        QCOMPARE(nextSequential(QSqlDatabase::database(), QStringLiteral("FOLLOWUP")), 2);
        QCOMPARE(counterValue(QStringLiteral("FOLLOWUP")).toDouble(), 2.0);
    }

    void continuesAnExistingSeries()
    {
        execStatement(QSqlDatabase::database(), QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('CODCLI', 4711)"));
        execStatement(QSqlDatabase::database(), QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('CODSER', NULL)"));
        SequenceCounter counter(QSqlDatabase::database());
        QCOMPARE(counter.next(QStringLiteral("CODCLI")), 4712);
        // A row whose ISEQL is NULL continues from 0 and hands out 1, while 4711 continues with
        // 4712.
        QCOMPARE(counter.next(QStringLiteral("CODSER")), 1);  // an empty value counts as 0
    }

    // A wait for the counter's row that runs out reaches the caller with the message every
    // statement gives for it, whichever way the number is asked for; nothing is handed out
    // and the series goes on once the row is free.
    void lockTimeoutReachesTheCallerAsItsMessage_data() { allocations(); }
    void lockTimeoutReachesTheCallerAsItsMessage()
    {
        QFETCH(QString, operation);
        // locker holds the row lock; waiter is the connection whose wait for that lock is expected
        // to run out.
        QSqlDatabase locker = test::openExtraConnection(QStringLiteral("seql_locker"));
        QSqlDatabase waiter = test::openImpatientConnection(QStringLiteral("seql_waiter"));
        // The guard runs on every exit, including a failed check, so the lock is released and both
        // handles are dropped before their connections are closed.
        const auto release = qScopeGuard([&] {
            locker.rollback();
            locker = waiter = QSqlDatabase();
            test::closeExtraConnection(QStringLiteral("seql_locker"));
            test::closeExtraConnection(QStringLiteral("seql_waiter"));
        });
        {
            SequenceCounter counter(waiter);
            // The first number creates the CODGRU row, so the update below has a row to lock.
            QCOMPARE(counter.next(QStringLiteral("CODGRU")), 1);
            QVERIFY(locker.transaction());
            // A no-op update inside an open transaction holds the row lock until the rollback
            // below.
            execStatement(locker, QStringLiteral("UPDATE SEQUENCIAIS SET ISEQL = ISEQL WHERE CTIPO = 'CODGRU'"));
            try {
                // Whichever of the three kinds is asked, it must throw; a returned value fails the
                // test.
                const int got = allocate(counter, operation);
                QFAIL(qPrintable(QStringLiteral("a number was handed out: %1").arg(got)));
            } catch (const DbError &e) {
                QCOMPARE(e.text(), lockTimeoutMessage());
            }
            QVERIFY(locker.rollback());
            // Getting 2 shows the failed attempt consumed nothing, not even the 10 numbers reserve
            // would have taken (2..11).
            QCOMPARE(counter.next(QStringLiteral("CODGRU")), 2);
        }
    }

    // A session the server ended: the caller gets the lost-connection message, and the next
    // number comes from the session opened again.
    void lostConnectionReachesTheCallerAsItsMessage_data() { allocations(); }
    void lostConnectionReachesTheCallerAsItsMessage()
    {
        if (test::backendUnderTest() != Backend::PostgreSQL)
            QSKIP("the embedded database has no server to lose");
        QFETCH(QString, operation);
        QSqlDatabase db = test::openExtraConnection(QStringLiteral("seql_lost"));
        {
            SequenceCounter counter(db);
            QCOMPARE(counter.next(QStringLiteral("CODGRU")), 1);
            // The server ends this session, so the next allocation meets a lost connection rather
            // than a lock.
            test::terminateSession(db);
            try {
                const int got = allocate(counter, operation);
                QFAIL(qPrintable(QStringLiteral("a number was handed out: %1").arg(got)));
            } catch (const DbError &e) {
                QCOMPARE(e.text(), connectionLostMessage());
            }
            // The counter must work again on the same connection object and continue at 2, so the
            // failed attempt took no number.
            QCOMPARE(counter.next(QStringLiteral("CODGRU")), 2);
        }
        // The handle is dropped before the named connection is closed and removed.
        db = QSqlDatabase();
        test::closeExtraConnection(QStringLiteral("seql_lost"));
    }

    // An allocation is a statement like any other: the program shows the wait cursor for it.
    void allocationShowsTheWaitCursor_data() { allocations(); }
    void allocationShowsTheWaitCursor()
    {
        QFETCH(QString, operation);
        SequenceCounter counter(QSqlDatabase::database());
        QList<bool> activity;
        // The hook captures activity by reference and is cleared before this function returns; one
        // true followed by one false shows the allocation ran as a single statement.
        setStatementActivityHook([&](bool running) { activity << running; });
        allocate(counter, operation);
        setStatementActivityHook({});
        QCOMPARE(activity, (QList<bool>{true, false}));
    }

    // A counter that cannot hand out a number says so (a DbError with a Portuguese text that
    // names the key) instead of answering 0, which a screen would have saved as a code.
    void failureThrowsThenRecovers()
    {
        // A connection of its own, so closing it leaves the default connection open for the
        // statements that break and repair the table.
        QSqlDatabase db = test::openExtraConnection(QStringLiteral("seql_failure"));
        QVERIFY(db.isOpen());
        // Only an exception counts as the expected failure; any returned number, 0 included, fails
        // the test, and the text must start with the message naming GRUSERV.
        auto expectFailure = [](const std::function<int()> &allocate) {
            try {
                const int got = allocate();
                QFAIL(qPrintable(QStringLiteral("a number was handed out: %1").arg(got)));
            } catch (const DbError &e) {
                QVERIFY2(e.text().startsWith(QStringLiteral("Não foi possível obter um novo número do contador \"GRUSERV\"")),
                         qPrintable(e.text()));
            }
        };
        {
            SequenceCounter counter(db);
            QCOMPARE(counter.next(QStringLiteral("GRUSERV")), 1);

            // Connection closed: an error, nothing written.
            db.close();
            expectFailure([&] { return counter.next(QStringLiteral("GRUSERV")); });
            expectFailure([&] { return counter.reserve(QStringLiteral("GRUSERV"), 5); });

            // Reopened: the counter prepares its statement again and the series goes on.
            QVERIFY(db.open());
            QCOMPARE(counter.next(QStringLiteral("GRUSERV")), 2);
        }

        // Table missing (a counter that has not prepared yet, as at start, and one that has).
        {
            // prepared has already run its statement once (3) before the table disappears; counter
            // below is created after and has run nothing.
            SequenceCounter prepared(db);
            QCOMPARE(prepared.next(QStringLiteral("GRUSERV")), 3);
            // Renamed through the default connection, so every connection sees the table missing.
            execStatement(QSqlDatabase::database(), QStringLiteral("ALTER TABLE SEQUENCIAIS RENAME TO SEQUENCIAIS_X"));
            SequenceCounter counter(db);
            expectFailure([&] { return counter.next(QStringLiteral("GRUSERV")); });
            expectFailure([&] { return prepared.next(QStringLiteral("GRUSERV")); });
            expectFailure([&] { return nextSequential(QSqlDatabase::database(), QStringLiteral("GRUSERV")); });
            expectFailure([&] { return counter.nextUnused(QStringLiteral("GRUSERV"), QStringLiteral("GRUPO_SERVICO"),
                                                          QStringLiteral("NCODGRUPO")); });
            execStatement(QSqlDatabase::database(), QStringLiteral("ALTER TABLE SEQUENCIAIS_X RENAME TO SEQUENCIAIS"));
            // 4 and then 5 show that none of the four failures consumed a number and that both
            // counters recover once the table is back.
            QCOMPARE(counter.next(QStringLiteral("GRUSERV")), 4);
            QCOMPARE(prepared.next(QStringLiteral("GRUSERV")), 5);
        }

        // A stored value that is no number of the series (negative, or beyond an integer).
        execStatement(QSqlDatabase::database(), QStringLiteral("UPDATE SEQUENCIAIS SET ISEQL = -7 WHERE CTIPO = 'GRUSERV'"));
        expectFailure([&] { return nextSequential(db, QStringLiteral("GRUSERV")); });
        // 2147483647 is the largest int, so the next number would not fit an int and must be
        // refused rather than wrap.
        execStatement(QSqlDatabase::database(),
                      QStringLiteral("UPDATE SEQUENCIAIS SET ISEQL = 2147483647 WHERE CTIPO = 'GRUSERV'"));
        expectFailure([&] { return nextSequential(db, QStringLiteral("GRUSERV")); });
        // Closed and dropped before removeDatabase(), which expects no handle still in use.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("seql_failure"));
    }

    // A bulk job reserves a block of numbers in one statement and gets the first.
    void reserveHandsOutABlock()
    {
        QSqlDatabase db = QSqlDatabase::database();
        SequenceCounter counter(db);
        // Counts statements run on db from here on; the reserve for a new key must take exactly
        // one.
        StatementCounter statements(db);
        QCOMPARE(counter.reserve(QStringLiteral("CONCOB"), 100), 1);   // 1..100, a new key
        QCOMPARE(statements.count(), quint64(1));
        // The row stores the last number of the block, 100, so the next allocation continues after
        // it.
        QCOMPARE(counterValue(QStringLiteral("CONCOB")).toDouble(), 100.0);
        QCOMPARE(counter.next(QStringLiteral("CONCOB")), 101);
        QCOMPARE(counter.reserve(QStringLiteral("CONCOB"), 1), 102);
        // The stored value moves from 102 to 152, so next() then gives 153.
        QCOMPARE(counter.reserve(QStringLiteral("CONCOB"), 50), 103);  // 103..152
        QCOMPARE(counter.next(QStringLiteral("CONCOB")), 153);
        // A count below 1 is refused without touching the series.
        QVERIFY_THROWS_EXCEPTION(DbError, counter.reserve(QStringLiteral("CONCOB"), 0));
        QVERIFY_THROWS_EXCEPTION(DbError, counter.reserve(QStringLiteral("CONCOB"), -3));
        QCOMPARE(counterValue(QStringLiteral("CONCOB")).toDouble(), 153.0);
    }

    // Codes a user may also type: the allocation skips the numbers already held by the table,
    // typed ahead of the counter, in one statement.
    void nextUnusedSkipsTypedCodes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("typed");   // codes present before the allocations
        // A negative value means no SEQUENCIAIS row is inserted before the allocations.
        QTest::addColumn<double>("counterBefore");  // -1: the key has no row
        QTest::addColumn<QList<int>>("expected");
        const QString grupos = QStringLiteral("GRUPO_SERVICO");  // integer code
        const QString regioes = QStringLiteral("REGIOES");       // text code
        QTest::newRow("no row, nothing typed") << grupos << "NCODGRUPO" << QStringList{} << -1.0 << QList<int>{1, 2, 3};
        // With no row the counter starts from 0: 1 and 2 are taken so 3, then 4, 5 is taken so 6,
        // then 7.
        QTest::newRow("no row, 1 and 2 typed")
            << grupos << QStringLiteral("NCODGRUPO")
            << QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")} << -1.0
            << QList<int> {3, 4, 6, 7};
        // From 9: 10 and 11 are taken so 12, 13 is taken so 14, then 15.
        QTest::newRow("typed ahead of the counter")
            << grupos << QStringLiteral("NCODGRUPO")
            << QStringList {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("13")} << 9.0
            << QList<int> {12, 14, 15};
        // Codes below the counter's value are never consulted: from 7 the numbers are 8 and 9 even
        // though 2 and 4 exist.
        QTest::newRow("typed below the counter is left alone")
            << grupos << QStringLiteral("NCODGRUPO") << QStringList {QStringLiteral("2"), QStringLiteral("4")} << 7.0
            << QList<int> {8, 9};
        // "001" and "004" occupy 1 and 4 as numbers, while "X5" is no number and does not block 5:
        // from 0 that gives 3, 5, 6.
        QTest::newRow("text codes with zeros in front")
            << regioes << QStringLiteral("CCODREGIAO")
            << QStringList {QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("004"), QStringLiteral("X5")}
            << -1.0 << QList<int> {3, 5, 6};
    }
    void nextUnusedSkipsTypedCodes()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QStringList, typed);
        QFETCH(double, counterBefore);
        QFETCH(QList<int>, expected);
        QSqlDatabase db = QSqlDatabase::database();
        const ColumnDef *col = findTable(table)->column(column);
        QVERIFY(col);
        execStatement(db, QStringLiteral("DELETE FROM %1").arg(table));
        for (const QString &code : typed)
            insertCode(table, column, col->type == ColumnType::Integer ? QVariant(code.toInt()) : QVariant(code));
        if (counterBefore >= 0)
            execStatement(db, QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('KEY', %1)").arg(counterBefore));
        SequenceCounter counter(db);
        QList<int> got;
        // Counting starts after the setup inserts, so it measures only the allocations: one
        // statement each, however many typed codes are skipped.
        StatementCounter statements(db);
        for (int i = 0; i < expected.size(); ++i)
            got << counter.nextUnused(QStringLiteral("KEY"), table, column);
        QCOMPARE(got, expected);
        QCOMPARE(statements.count(), quint64(expected.size()));  // one statement per number
        // The stored value is the last number handed out, e.g. 15 in "typed ahead of the counter",
        // so skipped codes move the counter past them.
        QCOMPARE(counterValue(QStringLiteral("KEY")).toDouble(), double(expected.last()));
        // Emptied again so later tests find the code table as before.
        execStatement(db, QStringLiteral("DELETE FROM %1").arg(table));
    }

    void nextUnusedRefusesOtherThanPlainNames()
    {
        SequenceCounter counter(QSqlDatabase::database());
        // Table and column must be plain names; anything else throws QuintorError before the KEY
        // row is created, as the final check confirms.
        QVERIFY_THROWS_EXCEPTION(QuintorError, counter.nextUnused(QStringLiteral("KEY"), QStringLiteral("CLIENTES; DROP TABLE X"),
                                                                 QStringLiteral("CCODREDUZIDO")));
        QVERIFY_THROWS_EXCEPTION(QuintorError, counter.nextUnused(QStringLiteral("KEY"), QStringLiteral("CLIENTES"),
                                                                 QStringLiteral("1) OR (1")));
        QCOMPARE(counterValue(QStringLiteral("KEY")), QVariant());
    }

    // Two connections of this process and two other processes take numbers from one key at
    // the same moment: every number is handed out once and the series has no hole.
    // The same for the allocation that skips typed codes, with some codes typed ahead: every
    // number not typed is handed out once.
    void concurrentAllocationsNeverRepeat_data()
    {
        QTest::addColumn<bool>("skipTyped");
        QTest::newRow("next") << false;
        QTest::newRow("nextUnused") << true;
    }
    void concurrentAllocationsNeverRepeat()
    {
        QFETCH(bool, skipTyped);
        const QString key = QStringLiteral("CONCOB");
        const int perWorker = skipTyped ? 500 : 2000;
        const QString table = QStringLiteral("GRUPO_SERVICO");
        const QString column = QStringLiteral("NCODGRUPO");
        // Codes spread over the range, so some fall among the numbers handed out and must be
        // skipped.
        const QList<int> typed{1, 7, 8, 300, 301, 1000};
        execStatement(QSqlDatabase::database(), QStringLiteral("DELETE FROM GRUPO_SERVICO"));
        if (skipTyped)
            for (int code : typed)
                insertCode(table, column, code);
        // Every allocator, worker or local, uses key CONCOB, so all of them compete for one row.
        auto allocate = [&](SequenceCounter &counter) {
            return skipTyped ? counter.nextUnused(key, table, column) : counter.next(key);
        };
        // The workers connect with the settings of this test's connection, passed through the
        // environment read in runWorkerIfAsked.
        const ConnectionSettings s = test::testConnectionSettings();

        QList<QProcess *> workers;
        for (int i = 0; i < 2; ++i) {
            auto *p = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // e.g. "CONCOB:2000", or "CONCOB:500:GRUPO_SERVICO:NCODGRUPO" when typed codes are
            // skipped.
            QString mode = QStringLiteral("%1:%2").arg(key).arg(perWorker);
            if (skipTyped)
                mode += QStringLiteral(":%1:%2").arg(table, column);
            env.insert(QStringLiteral("QUINTOR_SEQL_WORKER"), mode);
            env.insert(QStringLiteral("QUINTOR_SEQL_BACKEND"), test::backendName());
            env.insert(QStringLiteral("QUINTOR_SEQL_DATABASE"), s.database);
            env.insert(QStringLiteral("QUINTOR_SEQL_HOST"), s.host);
            env.insert(QStringLiteral("QUINTOR_SEQL_PORT"), QString::number(s.port));
            env.insert(QStringLiteral("QUINTOR_SEQL_USER"), s.userName);
            env.insert(QStringLiteral("QUINTOR_SEQL_PASSWORD"), s.password);
            p->setProcessEnvironment(env);
            // Worker stderr goes straight to this process's stderr; stdout stays readable for the
            // handshake and the numbers.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The same test binary is started again; the environment variable makes it run as a
            // worker.
            p->start(QCoreApplication::applicationFilePath(), {});
            QVERIFY2(p->waitForStarted(30000), qPrintable(p->errorString()));
            workers << p;
        }
        for (QProcess *p : workers) {
            // The ready line may arrive in pieces, so the wait repeats until a whole line can be
            // read.
            while (!p->canReadLine())
                QVERIFY2(p->waitForReadyRead(60000), "worker did not connect");
            QCOMPARE(p->readLine().trimmed(), QByteArray("ready"));
        }

        QSqlDatabase a = test::openExtraConnection(QStringLiteral("seql_a"));
        QSqlDatabase b = test::openExtraConnection(QStringLiteral("seql_b"));
        QVERIFY(a.isOpen() && b.isOpen());
        QList<int> numbers;
        {
            SequenceCounter ca(a), cb(b);
            // go is written only once both workers are connected and both local counters exist, so
            // all four allocators start together.
            for (QProcess *p : workers)
                p->write("go\n");
            for (QProcess *p : workers)
                p->waitForBytesWritten(10000);
            // This process keeps allocating while the workers run, alternating its connections.
            int i = 0;
            auto running = [&] {
                for (QProcess *p : workers)
                    if (p->state() != QProcess::NotRunning)
                        return true;
                return false;
            };
            // This process takes at least perWorker numbers and keeps going while any worker still
            // runs, up to 3 * perWorker; even i uses connection a, odd i connection b.
            while (i < perWorker || (running() && i < 3 * perWorker)) {
                numbers << ((i % 2) ? allocate(cb) : allocate(ca));
                ++i;
            }
        }
        for (QProcess *p : workers) {
            // Each worker must exit normally with code 0 and have written exactly perWorker
            // numbers.
            QVERIFY2(p->waitForFinished(300000), "worker did not finish");
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
            const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
            int got = 0;
            for (const QByteArray &line : lines) {
                if (line.trimmed().isEmpty())
                    continue;
                numbers << line.toInt();
                ++got;
            }
            QCOMPARE(got, perWorker);
        }

        // A 0 among the numbers would be an allocation that failed without an error.
        const int failures = int(numbers.count(0));
        QCOMPARE(failures, 0);
        // The set is smaller than the list exactly when some number was handed out twice.
        QSet<int> unique(numbers.cbegin(), numbers.cend());
        QCOMPARE(unique.size(), numbers.size());  // no number twice
        const int highest = *std::max_element(numbers.cbegin(), numbers.cend());
        // Typed codes at or below the highest number must not have been handed out and count as
        // the only allowed gaps.
        int typedBelow = 0;
        for (int code : typed) {
            if (skipTyped && code <= highest) {
                QVERIFY(!unique.contains(code));
                ++typedBelow;
            }
        }
        // E.g. n numbers with all six typed codes below the highest give a highest of n + 6; with
        // plain next() it is exactly n.
        QCOMPARE(highest, int(numbers.size()) + typedBelow);  // 1..n but the typed codes: no hole
        // The stored counter must end at the highest number handed out by any allocator.
        QCOMPARE(counterValue(key).toDouble(), double(highest));
        qInfo("%d numbers from 4 connections in 3 processes", int(numbers.size()));

        // Handles are closed and dropped before their connections are removed; the finished worker
        // processes are deleted.
        a.close();
        b.close();
        a = QSqlDatabase();
        b = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("seql_a"));
        QSqlDatabase::removeDatabase(QStringLiteral("seql_b"));
        qDeleteAll(workers);
        execStatement(QSqlDatabase::database(), QStringLiteral("DELETE FROM GRUPO_SERVICO"));
    }
};

// Defines the test program's main for TestSeql.
QUINTOR_DB_TEST_MAIN(TestSeql)
#include "tst_seql.moc"
