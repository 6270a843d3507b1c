#include "db/Transaction.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlDialect.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

namespace quintor {

namespace {

// Open scopes per connection name, and whether an inner scope failed. Connections of other
// threads (a job on a connection of its own) keep their scopes here too: every use of the
// table holds its lock.
struct TransactionState {
    int depth = 0;
    bool doomed = false;
};

QHash<QString, TransactionState> &states()
{
    static QHash<QString, TransactionState> all;
    return all;
}

QMutex &statesMutex()
{
    static QMutex mutex;
    return mutex;
}

void rollbackQuietly(QSqlDatabase &db)
{
    countStatement(db);
    db.rollback();  // a failure here (connection lost) leaves nothing to undo on our side
}

} // namespace

Transaction::Transaction(const QSqlDatabase &db) : m_db(db)
{
    {
        const QMutexLocker lock(&statesMutex());
        const auto it = states().find(m_db.connectionName());
        if (it != states().end() && it->depth > 0) {
            ++it->depth;
            return;
        }
    }
    if (SqlDialect::of(m_db).isSQLite()) {
        // Waits for another writer of the file; when the wait runs out the caller gets the
        // message every statement gives for it.
        QSqlQuery q(m_db);
        runStatement(q, QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        countStatement(m_db);
        if (!m_db.transaction())
            throw DbError::fromSqlError(m_db.lastError(), QStringLiteral("BEGIN"));
    }
    const QMutexLocker lock(&statesMutex());
    states().insert(m_db.connectionName(), TransactionState{1, false});
    m_outermost = true;
}

Transaction::~Transaction()
{
    if (!m_finished)
        finish(false);
}

bool Transaction::isActive(const QSqlDatabase &db)
{
    const QMutexLocker lock(&statesMutex());
    return states().value(db.connectionName()).depth > 0;
}

void Transaction::commit()
{
    if (m_finished)
        return;
    if (!m_outermost) {
        finish(true);
        return;
    }
    bool doomed = false;
    {
        const QMutexLocker lock(&statesMutex());
        doomed = states().value(m_db.connectionName()).doomed;
        if (!doomed)
            states().remove(m_db.connectionName());
    }
    if (doomed) {
        finish(false);
        throw DbError(QStringLiteral("A operação foi desfeita: uma das suas etapas falhou e nada foi gravado."),
                      QString(), DbErrorCategory::Other);
    }
    m_finished = true;
    countStatement(m_db);
    // The driver's commit, not a COMMIT statement: PostgreSQL answers COMMIT on a transaction
    // that an error aborted with a rollback and no error, which the driver reports.
    if (!m_db.commit()) {
        const DbError error = DbError::fromSqlError(m_db.lastError(), QStringLiteral("COMMIT"));
        rollbackQuietly(m_db);
        throw error;
    }
}

void Transaction::rollback()
{
    if (!m_finished)
        finish(false);
}

void Transaction::finish(bool success)
{
    m_finished = true;
    {
        const QMutexLocker lock(&statesMutex());
        auto it = states().find(m_db.connectionName());
        if (it == states().end())
            return;
        if (!success)
            it->doomed = true;
        if (--it->depth > 0)
            return;
        states().erase(it);
    }
    rollbackQuietly(m_db);
}

JobLock::JobLock(const QSqlDatabase &db, const QString &jobName) : m_transaction(db)
{
    if (SqlDialect::of(db).isSQLite())
        return;  // the immediate transaction excludes every other writer of the file
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"));
    q.bindValue(0, lockKey(jobName));
    if (!execQuery(db, q)) {
        const QSqlError error = q.lastError();
        // 55P03: lock_timeout ran out; 57014: statement_timeout.
        if (error.nativeErrorCode() == QLatin1String("55P03") || error.nativeErrorCode() == QLatin1String("57014"))
            throw DbError(QStringLiteral("A rotina \"%1\" está sendo executada em outra estação. "
                                         "Aguarde o fim dela e tente novamente.")
                              .arg(jobName),
                          error.nativeErrorCode(), DbErrorCategory::Other);
        throw DbError::fromSqlError(error, q.lastQuery());
    }
}

qint64 JobLock::lockKey(const QString &jobName)
{
    // FNV-1a over the UTF-8 of the name: stable across processes, builds and machines (qHash
    // is seeded per process).
    quint64 hash = 14695981039346656037ULL;
    const QByteArray bytes = QByteArrayLiteral("quintor-job:") + jobName.toUtf8();
    for (const char c : bytes) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return qint64(hash);
}

} // namespace quintor
