#pragma once
// Writing many rows of one table with few statements: rows are collected and sent as one
// statement per batch, every value bound. A batch holds as many rows as the backend lets one
// statement carry in bound parameters (and no more than a few hundred rows, beyond which a
// bigger statement gains nothing).
//
// BulkInserter and BulkUpdater write inside the caller's transaction; bulkInsert() and
// bulkUpdate() are whole jobs that run in a transaction of their own, so that a failure in
// any batch leaves the table as it was.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace quintor {

enum class Backend;

// The most parameters one statement binds on `backend`: SQLite 999 (the library's limit
// before 3.32, and Qt's driver binds in time that grows with the square of the count),
// PostgreSQL 65535 (the count a Bind message carries).
int maxBoundParameters(Backend backend);

// What a bulk job did: rows handed to it, rows the database reports changed, statements run.
struct BulkResult {
    int rows = 0;
    int rowsAffected = 0;
    int statements = 0;
};

// The batching both writers share: values collected row by row, a statement run each time a
// batch is full, and flush() for the rest. Statements run through runStatement
// (db/Database.h), so a wait for a lock that runs out and a lost connection reach the caller
// with the messages of every statement. Throws DbError on failure. The destructor writes
// nothing: call flush().
class BulkWriter {
public:
    virtual ~BulkWriter();
    BulkWriter(const BulkWriter &) = delete;
    BulkWriter &operator=(const BulkWriter &) = delete;

    void flush();

    const QString &table() const { return m_table; }
    const QStringList &columns() const { return m_columns; }  // in the order rows give them
    int columnIndex(const QString &column) const;             // case-insensitive; -1 if absent
    int rowsPerStatement() const { return m_rowsPerStatement; }
    int rowsWritten() const { return m_result.rows; }         // rows sent so far
    int rowsAffected() const { return m_result.rowsAffected; }
    int statementsRun() const { return m_result.statements; }
    BulkResult result() const { return m_result; }

protected:
    BulkWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns, int rowsPerStatement);
    // The statement for `rows` rows whose values are bound in row order.
    virtual QString statementFor(int rows) const = 0;
    // Appends one row; a full batch is written at once.
    void append(const QVariantList &row);
    // Replaces the values of a row still waiting (index among the pending rows).
    void replacePending(int pendingRow, const QVariantList &row);
    int pendingRows() const;
    virtual void batchWritten() {}

    QSqlDatabase m_db;

private:
    void writePending(int rows);  // the first `rows` pending rows, in one statement

    QString m_table;
    QStringList m_columns;
    QHash<QString, int> m_index;  // upper-case column name -> position
    int m_rowsPerStatement = 1;
    QVariantList m_pending;
    BulkResult m_result;
};

// Multi-row INSERT INTO table (columns) VALUES (...), (...).
class BulkInserter : public BulkWriter {
public:
    BulkInserter(const QSqlDatabase &db, const QString &table, const QStringList &columns, int rowsPerStatement = 0);

    void add(const QVariantList &row);  // one value per column, in the order of columns()
    void add(const class BulkRow &row);

protected:
    QString statementFor(int rows) const override;
};

// A row of a BulkInserter addressed by column name; the columns never set stay NULL. Naming
// a column the inserter does not write is a programming error and throws QuintorError.
class BulkRow {
public:
    explicit BulkRow(const BulkWriter &target);
    BulkRow &set(const QString &column, const QVariant &value);
    const QVariantList &values() const { return m_values; }

private:
    const BulkWriter &m_target;
    QVariantList m_values;
};

// Update by key: each row gives the key columns' values and then the new values of the
// value columns; rows whose key matches nothing change nothing. One statement per batch
// joins the table to the batch's rows (UPDATE ... FROM a list of VALUES; SQLite 3.33 or
// later). A key given twice keeps the values given last, as if the rows ran one by one.
// Column types come from the schema catalogue (PostgreSQL needs them to type the list).
class BulkUpdater : public BulkWriter {
public:
    BulkUpdater(const QSqlDatabase &db, const QString &table, const QStringList &keyColumns,
                const QStringList &valueColumns, int rowsPerStatement = 0);

    void add(const QVariantList &keyThenValues);

protected:
    QString statementFor(int rows) const override;
    void batchWritten() override { m_pendingByKey.clear(); }

private:
    QStringList m_keyColumns;
    QStringList m_valueColumns;
    QStringList m_casts;  // per column, the type a PostgreSQL VALUES list gives it
    QHash<QString, int> m_pendingByKey;
};

// Whole jobs, each in a transaction of its own on `db` (which must not be inside one):
// every row is written, or none and the error is thrown.
BulkResult bulkInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                      const QList<QVariantList> &rows, int rowsPerStatement = 0);
BulkResult bulkUpdate(const QSqlDatabase &db, const QString &table, const QStringList &keyColumns,
                      const QStringList &valueColumns, const QList<QVariantList> &rows, int rowsPerStatement = 0);

} // namespace quintor
