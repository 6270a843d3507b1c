#pragma once
// Scoped transactions and named job locks: every job that writes more than one row runs
// inside one, so that a failure leaves the database as it was.
//
//     Transaction tx(db);          // begins
//     ... statements ...           // an exception leaves the scope: rolled back
//     tx.commit();                 // the end of the job
//
// Scopes nest: a Transaction made on a connection that already has one open joins it. The
// inner commit() only marks the inner part as done; the outermost scope commits. An inner
// scope that ends without commit() (an exception passed through it, or its caller gave up)
// dooms the whole transaction: it is rolled back, and the outer commit() throws instead of
// committing half a job.
//
// On SQLite a transaction begins IMMEDIATE (the write lock is taken at once, so two jobs
// never meet halfway in a busy error); on PostgreSQL it is an ordinary transaction.
//
// Every transaction of the data layer goes through this class: the count of open scopes per
// connection is kept here, not asked of the driver.

#include <QSqlDatabase>
#include <QString>

namespace quintor {

class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db);  // throws DbError when BEGIN fails
    ~Transaction();                                // rolls back unless committed
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Ends the scope's part of the job. The outermost scope commits (throws DbError when the
    // commit fails or an inner scope failed; the transaction is then rolled back).
    void commit();
    // Gives the work up now instead of at the end of the scope (outermost: rolls back;
    // inner: dooms the transaction).
    void rollback();

    bool isOutermost() const { return m_outermost; }
    QSqlDatabase database() const { return m_db; }

    // Whether a Transaction scope is open on the connection.
    static bool isActive(const QSqlDatabase &db);

private:
    void finish(bool success);

    QSqlDatabase m_db;
    bool m_outermost = false;
    bool m_finished = false;
};

// A transaction that also holds the lock named `jobName` until it ends, so that the same
// job (a month's billing copy, a tax computation, a work table rebuilt whole) never runs on
// two workstations at once; a second one waits for the first to end (up to the server's lock
// timeout). On PostgreSQL the lock is an advisory transaction lock on a hash of the name; on
// SQLite the immediate transaction already excludes every other writer.
//
// Inside an open transaction it joins it and takes the lock there (held until that ends).
class JobLock {
public:
    JobLock(const QSqlDatabase &db, const QString &jobName);  // throws DbError
    void commit() { m_transaction.commit(); }
    void rollback() { m_transaction.rollback(); }
    Transaction &transaction() { return m_transaction; }

    // The advisory lock's key: a hash of the name that is the same on every workstation.
    static qint64 lockKey(const QString &jobName);

private:
    Transaction m_transaction;
};

} // namespace quintor
