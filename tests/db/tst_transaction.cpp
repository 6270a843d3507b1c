// Scoped transactions, job locks, the statement count of a connection and the server clock,
// on the backend under test.
#include "TestDb.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Seql.h"
#include "db/ServerClock.h"
#include "db/Transaction.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

using namespace quintor;
using quintor::test::rowCount;
using quintor::test::scalar;

namespace {

void insertRegion(const QString &code, const QSqlDatabase &db = QSqlDatabase::database())
{
    execStatement(db, QStringLiteral("INSERT INTO REGIOES (CCODREGIAO, CNOME) VALUES (%1, 'R')").arg(SqlDialect::quote(code)));
}

int regions(const QSqlDatabase &db = QSqlDatabase::database())
{
    return rowCount(QStringLiteral("REGIOES"), QString(), db);
}

// A second workstation whose waits for locks end after a fraction of a second.
QSqlDatabase impatientConnection(const QString &name)
{
    QSqlDatabase db = test::openExtraConnection(name);
    if (SqlDialect::of(db).isSQLite())
        execStatement(db, QStringLiteral("PRAGMA busy_timeout = 200"));
    else
        execStatement(db, QStringLiteral("SET lock_timeout = '200ms'"));
    return db;
}

void closeConnection(const QString &name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

struct Failure : std::runtime_error {
    Failure() : std::runtime_error("job failed") {}
};

} // namespace

class TestTransaction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }
    void init()
    {
        execStatement(QSqlDatabase::database(), QStringLiteral("DELETE FROM REGIOES"));
    }

    // commit() keeps every row of the job; leaving the scope by an exception, or without
    // commit(), leaves the database as it was.
    void scopeCommitsOrRollsBack_data()
    {
        QTest::addColumn<int>("ending");  // 0 commit, 1 exception, 2 scope left without commit, 3 rollback()
        QTest::addColumn<int>("expected");
        QTest::newRow("commit") << 0 << 3;
        QTest::newRow("exception") << 1 << 0;
        QTest::newRow("no commit") << 2 << 0;
        QTest::newRow("rollback") << 3 << 0;
    }
    void scopeCommitsOrRollsBack()
    {
        QFETCH(int, ending);
        QFETCH(int, expected);
        QSqlDatabase db = QSqlDatabase::database();
        try {
            Transaction tx(db);
            QVERIFY(tx.isOutermost());
            QVERIFY(Transaction::isActive(db));
            insertRegion(QStringLiteral("A"));
            insertRegion(QStringLiteral("B"));
            insertRegion(QStringLiteral("C"));
            if (ending == 0)
                tx.commit();
            else if (ending == 1)
                throw Failure();
            else if (ending == 3)
                tx.rollback();
        } catch (const Failure &) {
        }
        QVERIFY(!Transaction::isActive(db));
        QCOMPARE(regions(), expected);
        // The connection is back in autocommit: a plain statement stays.
        insertRegion(QStringLiteral("Z"));
        QCOMPARE(regions(test::openExtraConnection(QStringLiteral("tx_other"))), expected + 1);
        closeConnection(QStringLiteral("tx_other"));
    }

    // A job calling another job: the inner scope joins the outer transaction; the outer
    // scope decides. A failed inner part dooms the whole: the outer commit() refuses.
    void nestedScopesJoin_data()
    {
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("outerCommitThrows");
        QTest::newRow("both commit") << true << true << 2 << false;
        QTest::newRow("outer gives up") << true << false << 0 << false;
        QTest::newRow("inner failed, caught by the caller") << false << true << 0 << true;
    }
    void nestedScopesJoin()
    {
        QFETCH(bool, innerCommits);
        QFETCH(bool, outerCommits);
        QFETCH(int, expected);
        QFETCH(bool, outerCommitThrows);
        QSqlDatabase db = QSqlDatabase::database();
        {
            Transaction outer(db);
            insertRegion(QStringLiteral("A"));
            try {
                Transaction inner(db);
                QVERIFY(!inner.isOutermost());
                insertRegion(QStringLiteral("B"));
                if (!innerCommits)
                    throw Failure();
                inner.commit();
            } catch (const Failure &) {
            }
            QVERIFY(Transaction::isActive(db));  // the inner end did not end the transaction
            if (outerCommits) {
                bool threw = false;
                try {
                    outer.commit();
                } catch (const DbError &e) {
                    threw = true;
                    QVERIFY(!e.text().isEmpty());
                }
                QCOMPARE(threw, outerCommitThrows);
            }
        }
        QVERIFY(!Transaction::isActive(db));
        QCOMPARE(regions(), expected);
    }

    // A statement that fails inside the transaction (a duplicate key the job did not expect)
    // leaves nothing behind once the exception has left the scope.
    void failedStatementRollsBackTheJob()
    {
        QSqlDatabase db = QSqlDatabase::database();
        insertRegion(QStringLiteral("X"));
        try {
            Transaction tx(db);
            insertRegion(QStringLiteral("A"));
            insertRegion(QStringLiteral("X"));  // duplicate key
            tx.commit();
            QFAIL("the duplicate was accepted");
        } catch (const DbError &e) {
            QCOMPARE(e.category(), DbErrorCategory::DuplicateKey);
        }
        QCOMPARE(regions(), 1);
        QCOMPARE(rowCount(QStringLiteral("REGIOES"), QStringLiteral("CCODREGIAO = 'A'")), 0);
    }

    // Scopes on two connections are independent.
    void scopesArePerConnection()
    {
        QSqlDatabase other = test::openExtraConnection(QStringLiteral("tx_second"));
        {
            Transaction a(QSqlDatabase::database());
            QVERIFY(a.isOutermost());
            QVERIFY(!Transaction::isActive(other));
            insertRegion(QStringLiteral("A"));
            a.commit();
        }
        {
            Transaction b(other);
            QVERIFY(b.isOutermost());
            insertRegion(QStringLiteral("B"), other);
        }
        QCOMPARE(regions(), 1);
        closeConnection(QStringLiteral("tx_second"));
    }

    // The same job on two workstations: the second waits for the first, and is refused with a
    // clear message when the first does not end in time. Another job is not held up (on the
    // server; the embedded file has one writer at a time anyway).
    void jobLockExcludesTheSameJob()
    {
        QSqlDatabase first = QSqlDatabase::database();
        QSqlDatabase second = impatientConnection(QStringLiteral("job_second"));
        {
            JobLock job(first, QStringLiteral("Cópia dos serviços fixos 03/2025"));
            insertRegion(QStringLiteral("A"));
            QElapsedTimer timer;
            timer.start();
            try {
                JobLock again(second, QStringLiteral("Cópia dos serviços fixos 03/2025"));
                insertRegion(QStringLiteral("B"), second);
                again.commit();
                QFAIL("the same job ran twice at once");
            } catch (const DbError &e) {
                QVERIFY2(!e.text().isEmpty(), "no message");
                if (!SqlDialect::of(second).isSQLite())
                    QVERIFY2(e.text().contains(QStringLiteral("Cópia dos serviços fixos 03/2025")), qPrintable(e.text()));
            }
            QVERIFY(timer.elapsed() < 5000);
            QVERIFY(!Transaction::isActive(second));
            if (!SqlDialect::of(second).isSQLite()) {
                JobLock other(second, QStringLiteral("Apuração da cobrança 2025"));
                other.commit();
            }
            job.commit();
        }
        // The lock ends with the transaction.
        {
            JobLock again(second, QStringLiteral("Cópia dos serviços fixos 03/2025"));
            insertRegion(QStringLiteral("B"), second);
            again.commit();
        }
        QCOMPARE(regions(), 2);
        closeConnection(QStringLiteral("job_second"));
    }

    void jobLockKeyIsStable()
    {
        // The same on every workstation and in every run: a fixed function of the name.
        QCOMPARE(JobLock::lockKey(QStringLiteral("CONCOB")), JobLock::lockKey(QStringLiteral("CONCOB")));
        QVERIFY(JobLock::lockKey(QStringLiteral("CONCOB")) != JobLock::lockKey(QStringLiteral("CONCOC")));
    }

    // Every statement of the data layer counts on its connection: data set opening and
    // writing, counters, direct statements, transactions.
    void statementsCountPerConnection()
    {
        QSqlDatabase db = QSqlDatabase::database();
        QSqlDatabase other = test::openExtraConnection(QStringLiteral("count_other"));
        StatementCounter counted(db);
        StatementCounter otherCounted(other);

        DataSet ds(db);
        ds.setSql(QStringLiteral("SELECT CCODREGIAO, CNOME FROM REGIOES ORDER BY CCODREGIAO"));
        ds.open();
        QCOMPARE(counted.count(), quint64(1));
        ds.append();
        ds.fieldByName(QStringLiteral("CCODREGIAO"))->setValue(QStringLiteral("N"));
        ds.fieldByName(QStringLiteral("CNOME"))->setValue(QStringLiteral("Norte"));
        counted.reset();
        ds.post();
        const quint64 insert = counted.count();
        QVERIFY2(insert >= 1 && insert <= 3, qPrintable(QString::number(insert)));
        counted.reset();
        ds.edit();
        ds.fieldByName(QStringLiteral("CNOME"))->setValue(QStringLiteral("Nordeste"));
        ds.post();
        QVERIFY(counted.count() >= 1);
        counted.reset();
        ds.deleteRecord();
        QVERIFY(counted.count() >= 1);

        counted.reset();
        SequenceCounter seq(db);
        seq.next(QStringLiteral("CONTA"));
        seq.reserve(QStringLiteral("CONTA"), 10);
        QCOMPARE(counted.count(), quint64(2));

        counted.reset();
        execStatement(db, QStringLiteral("DELETE FROM REGIOES"));
        QCOMPARE(counted.count(), quint64(1));

        counted.reset();
        {
            Transaction tx(db);
            insertRegion(QStringLiteral("A"));
            tx.commit();
        }
        QCOMPARE(counted.count(), quint64(3));  // begin, insert, commit

        counted.reset();
        ServerClock::now(db);
        QCOMPARE(counted.count(), quint64(1));

        QCOMPARE(otherCounted.count(), quint64(0));  // nothing ran on the other connection
        execStatement(other, QStringLiteral("DELETE FROM REGIOES"));
        QCOMPARE(otherCounted.count(), quint64(1));
        QCOMPARE(statementCount(QStringLiteral("no such connection")), quint64(0));
        closeConnection(QStringLiteral("count_other"));
    }
};

QUINTOR_DB_TEST_MAIN(TestTransaction)
#include "tst_transaction.moc"
