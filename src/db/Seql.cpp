#include "db/Seql.h"

#include <QSqlError>

#include <cmath>

namespace quintor {

SequenceCounter::SequenceCounter(const QSqlDatabase &db) : m_db(db) {}

QString SequenceCounter::statement()
{
    // The column is qualified on the right: PostgreSQL calls the bare name ambiguous there.
    return QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES (?, 1) "
                          "ON CONFLICT (CTIPO) DO UPDATE SET ISEQL = COALESCE(SEQUENCIAIS.ISEQL, 0) + 1 "
                          "RETURNING ISEQL");
}

int SequenceCounter::next(const QString &key)
{
    if (!m_query) {
        if (!m_db.isOpen()) {
            m_lastError = QStringLiteral("connection closed");
            return 0;
        }
        m_query.emplace(m_db);
        if (!m_query->prepare(statement())) {
            m_lastError = m_query->lastError().text();
            m_query.reset();
            return 0;
        }
    }
    QSqlQuery &q = *m_query;
    q.bindValue(0, key);
    if (!q.exec()) {
        m_lastError = q.lastError().text();
        m_query.reset();  // the connection may have been reopened: prepare again next time
        return 0;
    }
    const bool hasRow = q.next();
    const double value = hasRow ? q.value(0).toDouble() : 0.0;
    // SQLite commits an autocommit statement with RETURNING when it is stepped to its end:
    // step there, so that a failed commit is seen, then release the statement.
    const bool extraRow = hasRow && q.next();
    const bool failedAtEnd = q.lastError().type() != QSqlError::NoError;
    if (failedAtEnd)
        m_lastError = q.lastError().text();
    q.finish();
    if (failedAtEnd || extraRow) {
        if (!failedAtEnd)
            m_lastError = QStringLiteral("more than one row for %1").arg(key);
        return 0;
    }
    if (!hasRow || !std::isfinite(value) || value < 1 || value > 2147483647.0) {
        m_lastError = QStringLiteral("no number returned for %1").arg(key);
        return 0;
    }
    m_lastError.clear();
    return static_cast<int>(std::llround(value));
}

int nextSequential(const QSqlDatabase &db, const QString &key)
{
    SequenceCounter counter(db);
    return counter.next(key);
}

} // namespace quintor
