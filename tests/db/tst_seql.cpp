// Named counters: the series each key numbers, failures that give 0, and several workstations
// allocating from one key at the same moment (connections of this process and other
// processes) without ever receiving the same number.
#include "TestDb.h"

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Seql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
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
        int argc = 1;
        char name[] = "seql-worker";
        char *argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        ConnectionSettings s;
        s.backend = qgetenv("QUINTOR_SEQL_BACKEND") == "postgres" ? Backend::PostgreSQL : Backend::SQLite;
        s.database = qEnvironmentVariable("QUINTOR_SEQL_DATABASE");
        s.host = qEnvironmentVariable("QUINTOR_SEQL_HOST");
        s.port = qEnvironmentVariableIntValue("QUINTOR_SEQL_PORT");
        s.userName = qEnvironmentVariable("QUINTOR_SEQL_USER");
        s.password = qEnvironmentVariable("QUINTOR_SEQL_PASSWORD");
        const QList<QByteArray> parts = mode.split(':');
        const QString key = QString::fromLatin1(parts.value(0));
        const int count = parts.value(1).toInt();
        {
            QSqlDatabase db = openDatabase(s, QStringLiteral("worker"));
            if (!db.isOpen()) {
                std::fprintf(stderr, "worker cannot connect: %s\n", qPrintable(db.lastError().text()));
                code = 2;
            } else {
                std::fputs("ready\n", stdout);
                std::fflush(stdout);
                char line[16];
                if (!std::fgets(line, sizeof line, stdin))
                    code = 3;
                SequenceCounter counter(db);
                QByteArray out;
                for (int i = 0; i < count && code == 0; ++i)
                    out += QByteArray::number(counter.next(key)) + '\n';
                std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
                std::fflush(stdout);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("worker"));
    }
    std::exit(code);
}

const int g_workerMode = runWorkerIfAsked();

QVariant counterValue(const QString &key)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT ISEQL FROM SEQUENCIAIS WHERE CTIPO = ?"));
    q.bindValue(0, key);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

} // namespace

class TestSeql : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Q_UNUSED(g_workerMode);
        ensureSchema(QSqlDatabase::database());
    }
    void init() { execStatement(QSqlDatabase::database(), QStringLiteral("DELETE FROM SEQUENCIAIS")); }

    void seriesPerKey_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("first is 1, second 2") << QStringList{"CODCLI", "CODCLI"} << QList<int>{1, 2};
        QTest::newRow("keys are independent")
            << QStringList{"CONCOB", "NUMPAGTO", "CONCOB", "CONCOB", "NUMPAGTO", "CONPAGCOB"}
            << QList<int>{1, 1, 2, 3, 2, 1};
        QTest::newRow("a new year starts at 1")
            << QStringList{"PTC2024", "PTC2024", "PTC2024", "PTC2025", "NORC2025", "PTC2025", "NORC2024"}
            << QList<int>{1, 2, 3, 1, 1, 2, 1};
        QTest::newRow("keys differing by case are different keys")
            << QStringList{"TPDOC", "tpdoc", "TPDOC"} << QList<int>{1, 1, 2};
    }
    void seriesPerKey()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, expected);
        SequenceCounter counter(QSqlDatabase::database());
        QList<int> got;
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
        QCOMPARE(counter.next(QStringLiteral("CODSER")), 1);  // an empty value counts as 0
    }

    void zeroOnFailureThenRecovers()
    {
        QSqlDatabase db = test::openExtraConnection(QStringLiteral("seql_failure"));
        QVERIFY(db.isOpen());
        {
            SequenceCounter counter(db);
            QCOMPARE(counter.next(QStringLiteral("GRUSERV")), 1);

            // Connection closed: 0, no exception, nothing written.
            db.close();
            QCOMPARE(counter.next(QStringLiteral("GRUSERV")), 0);
            QVERIFY(!counter.lastError().isEmpty());

            // Reopened: the counter prepares its statement again and the series goes on.
            QVERIFY(db.open());
            QCOMPARE(counter.next(QStringLiteral("GRUSERV")), 2);
            QVERIFY(counter.lastError().isEmpty());
        }

        // Table missing: 0 (a counter that has not prepared yet, as at start).
        execStatement(QSqlDatabase::database(), QStringLiteral("ALTER TABLE SEQUENCIAIS RENAME TO SEQUENCIAIS_X"));
        {
            SequenceCounter counter(db);
            QCOMPARE(counter.next(QStringLiteral("GRUSERV")), 0);
            QCOMPARE(nextSequential(QSqlDatabase::database(), QStringLiteral("GRUSERV")), 0);
            execStatement(QSqlDatabase::database(), QStringLiteral("ALTER TABLE SEQUENCIAIS_X RENAME TO SEQUENCIAIS"));
            QCOMPARE(counter.next(QStringLiteral("GRUSERV")), 3);
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("seql_failure"));
    }

    // Two connections of this process and two other processes take numbers from one key at
    // the same moment: every number is handed out once and the series has no hole.
    void concurrentAllocationsNeverRepeat()
    {
        const QString key = QStringLiteral("CONCOB");
        const int perWorker = 2000;
        const ConnectionSettings s = test::testConnectionSettings();

        QList<QProcess *> workers;
        for (int i = 0; i < 2; ++i) {
            auto *p = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QUINTOR_SEQL_WORKER"), QStringLiteral("%1:%2").arg(key).arg(perWorker));
            env.insert(QStringLiteral("QUINTOR_SEQL_BACKEND"), test::backendName());
            env.insert(QStringLiteral("QUINTOR_SEQL_DATABASE"), s.database);
            env.insert(QStringLiteral("QUINTOR_SEQL_HOST"), s.host);
            env.insert(QStringLiteral("QUINTOR_SEQL_PORT"), QString::number(s.port));
            env.insert(QStringLiteral("QUINTOR_SEQL_USER"), s.userName);
            env.insert(QStringLiteral("QUINTOR_SEQL_PASSWORD"), s.password);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {});
            QVERIFY2(p->waitForStarted(30000), qPrintable(p->errorString()));
            workers << p;
        }
        for (QProcess *p : workers) {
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
            while (i < perWorker || (running() && i < 3 * perWorker)) {
                numbers << ((i % 2) ? cb.next(key) : ca.next(key));
                ++i;
            }
        }
        for (QProcess *p : workers) {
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

        const int failures = int(numbers.count(0));
        QCOMPARE(failures, 0);
        QSet<int> unique(numbers.cbegin(), numbers.cend());
        QCOMPARE(unique.size(), numbers.size());  // no number twice
        const int highest = *std::max_element(numbers.cbegin(), numbers.cend());
        QCOMPARE(highest, int(numbers.size()));   // 1..n: no hole
        QCOMPARE(counterValue(key).toDouble(), double(highest));
        qInfo("%d numbers from 4 connections in 3 processes", int(numbers.size()));

        a.close();
        b.close();
        a = QSqlDatabase();
        b = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("seql_a"));
        QSqlDatabase::removeDatabase(QStringLiteral("seql_b"));
        qDeleteAll(workers);
    }
};

QUINTOR_DB_TEST_MAIN(TestSeql)
#include "tst_seql.moc"
