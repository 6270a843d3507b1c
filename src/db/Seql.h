#pragma once
// Named counters (table SEQUENCIAIS: CTIPO the key, ISEQL the last number handed out).
//
// Every allocation is one atomic statement: an insert of the key that, when the key's row
// exists, moves the row's number on instead, and returns the number. Several workstations
// asking at the same moment therefore never receive the same number: the database
// serialises the statements on the row. Numbers are never returned to a series (a number
// that is not used leaves a gap). A key that embeds the year starts at 1 in a new year
// because its row does not exist yet.
//
// A counter that cannot hand out a number throws a DbError with a Portuguese message; it
// never answers 0, so no record is ever saved with code 0.
//
// If the connection has a transaction open, the allocation belongs to it: a rollback gives
// the number back, so allocate outside of a transaction that may fail.
//
// The statements run through runStatement (db/Database.h): a wait for the row's lock that
// runs out and a lost connection reach the caller with the messages of every statement.

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace quintor {

class SqlDialect;

class SequenceCounter {
public:
    explicit SequenceCounter(const QSqlDatabase &db);

    // The next number of the series named `key`: 1 for a key without a row.
    int next(const QString &key);

    // Reserves `count` (at least 1) consecutive numbers of `key` in one statement, for a job
    // that numbers many rows at once; returns the first of them.
    int reserve(const QString &key, int count);

    // The next number of `key` that `table`.`column` does not hold yet, for codes that a
    // user may also type by hand: numbers typed ahead of the counter are skipped, in the
    // same one statement. A text column counts the rows that hold a number in digits
    // ("7" and "007" both hold 7).
    int nextUnused(const QString &key, const QString &table, const QString &column);

    // The statements, with positional parameters: next() takes the key; reserve() the key,
    // the count and the count again.
    static QString statement();
    static QString reserveStatement();
    static QString nextUnusedStatement(const SqlDialect &dialect, const QString &table, const QString &column);

private:
    int run(const QString &key, const QString &sql, const QVariantList &binds);

    QSqlDatabase m_db;
};

// One allocation on `db` without keeping a prepared statement (throws like next()).
int nextSequential(const QSqlDatabase &db, const QString &key);

} // namespace quintor
