#pragma once
// Named counters (table SEQUENCIAIS: CTIPO the key, ISEQL the last number handed out).
//
// One allocation is one atomic statement: an insert of the key with 1 that, when the key's
// row exists, adds 1 to it instead, and returns the number. Several workstations asking at
// the same moment therefore never receive the same number: the database serialises the
// statements on the row. Numbers are never returned to a series (a number that is not used
// leaves a gap). A key that embeds the year starts at 1 in a new year because its row does
// not exist yet.
//
// If the connection has a transaction open, the allocation belongs to it: a rollback gives
// the number back, so allocate outside of a transaction that may fail.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

namespace quintor {

class SequenceCounter {
public:
    explicit SequenceCounter(const QSqlDatabase &db);

    // The next number of the series named `key`: 1 for a key without a row. 0 when the
    // statement fails (no table, connection lost, key too long); the failure is not thrown
    // and not shown, lastError() keeps its text.
    int next(const QString &key);

    QString lastError() const { return m_lastError; }

    // The statement itself, with one positional parameter (the key).
    static QString statement();

private:
    QSqlDatabase m_db;
    std::optional<QSqlQuery> m_query;  // prepared once, prepared again after a failure
    QString m_lastError;
};

// One allocation on `db` without keeping a prepared statement.
int nextSequential(const QSqlDatabase &db, const QString &key);

} // namespace quintor
