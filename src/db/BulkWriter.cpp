/*
 * Builds and runs batched INSERT and UPDATE statements. BulkWriter collects row values in one flat
 * list, m_pending. Each time append fills a batch, it converts the values through the dialect,
 * binds them to the statement the subclass composes for that row count, and runs it; flush sends
 * what is left. BulkInserter composes a multi-row VALUES insert. BulkUpdater joins the table to a
 * VALUES list and merges repeated keys among the pending rows through m_pendingByKey, which
 * batchWritten empties after each statement. bulkInsert and bulkUpdate wrap a whole list of rows
 * in a Transaction and commit only after the final flush.
 */
#include "db/BulkWriter.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/Transaction.h"

#include <QSqlQuery>

#include <algorithm>

namespace quintor {

namespace {

// Beyond this a bigger statement only costs more to compose and to plan.
constexpr int kMaxRowsPerStatement = 500;

// Composes one row's parenthesised list of `count` markers, each wrapped in a cast when casts are
// given, in which case casts must hold at least `count` entries. For 3 and no casts: "(?,?,?)";
// for 2 with {INTEGER, TEXT}: "(CAST(? AS INTEGER),CAST(? AS TEXT))".
QString placeholders(int count, const QStringList &casts = {})
{
    QString out = QStringLiteral("(");
    for (int i = 0; i < count; ++i) {
        if (i)
            out += QLatin1Char(',');
        out += casts.isEmpty() ? QStringLiteral("?") : QStringLiteral("CAST(? AS %1)").arg(casts.at(i));
    }
    out += QLatin1Char(')');
    return out;
}

// Joins `rows` copies of the row text with commas; the reserve allows one comma per copy so the
// string grows only once. Zero rows gives an empty text, but writePending is only ever called with
// at least one row.
QString repeated(const QString &row, int rows)
{
    QString out;
    out.reserve(rows * (row.size() + 1));
    for (int r = 0; r < rows; ++r) {
        if (r)
            out += QLatin1Char(',');
        out += row;
    }
    return out;
}

// The type a PostgreSQL VALUES list gives a bound value of this column. Text is cast
// without a width: a cast to VARCHAR(n) would cut a value that the column must refuse.
QString castType(const QString &table, const QString &column)
{
    // The table's own column definition wins. A table the catalogue does not define, or a column
    // it lacks, falls back to the catalogue-wide type of that column name. A column known to
    // neither throws, and since the constructor calls this, no writer is made.
    const TableDef *t = findTable(table);
    const ColumnDef *c = t ? t->column(column) : nullptr;
    ColumnType type = ColumnType::Text;
    if (c)
        type = c->type;
    else if (!catalogColumnType(column, &type))
        throw QuintorError(QStringLiteral("Coluna %1.%2 desconhecida na atualização em lote.").arg(table, column));
    // Integer, number and date map to their PostgreSQL types; all three text kinds fall through to
    // the width-less TEXT below.
    switch (type) {
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Number:
        return QStringLiteral("DOUBLE PRECISION");
    case ColumnType::DateTime:
        return QStringLiteral("TIMESTAMP");
    case ColumnType::Text:
    case ColumnType::FixedText:
    case ColumnType::Memo:
        break;
    }
    return QStringLiteral("TEXT");
}

} // namespace

int maxBoundParameters(Backend backend)
{
    // SQLite: the library's limit before 3.32, which older builds still have; beyond it Qt's
    // driver also slows down, looking each parameter's name up along the statement's list.
    return backend == Backend::SQLite ? 999 : 65535;
}

// ---------------------------------------------------------------------------------------
// BulkWriter

BulkWriter::BulkWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns, int rowsPerStatement)
    : m_db(db), m_table(table), m_columns(columns)
{
    // pendingRows and the constructor below divide by the column count, which therefore must not
    // be zero.
    Q_ASSERT(!columns.isEmpty());
    // Names are keyed in upper case so columnIndex, and BulkRow::set through it, ignore case; a
    // column listed twice keeps its later position.
    for (int i = 0; i < columns.size(); ++i)
        m_index.insert(columns.at(i).toUpper(), i);
    // Rows one statement may carry within the parameter limit, never less than one. With 12
    // columns, SQLite gives 999 / 12 = 83 rows and PostgreSQL gives 65535 / 12 = 5461, which the
    // 500-row default then lowers.
    const int byParameters = std::max(1, maxBoundParameters(SqlDialect::of(db).backend()) / int(columns.size()));
    // Zero or a negative request means the default cap; a request above the parameter bound is
    // lowered to it by the min that follows.
    const int wanted = rowsPerStatement > 0 ? rowsPerStatement : kMaxRowsPerStatement;
    m_rowsPerStatement = std::min(wanted, byParameters);
}

BulkWriter::~BulkWriter() = default;

int BulkWriter::columnIndex(const QString &column) const
{
    return m_index.value(column.toUpper(), -1);
}

int BulkWriter::pendingRows() const
{
    // m_pending holds row after row, so its length divided by the column count is the row count:
    // 40 values over 4 columns is 10 rows.
    return int(m_pending.size() / m_columns.size());
}

void BulkWriter::replacePending(int pendingRow, const QVariantList &row)
{
    // Overwrites the row in place from its first value, so the pending row keeps its position in
    // the batch.
    const qsizetype first = qsizetype(pendingRow) * m_columns.size();
    for (qsizetype i = 0; i < row.size(); ++i)
        m_pending[first + i] = row.at(i);
}

void BulkWriter::writePending(int rows)
{
    const SqlDialect &dialect = SqlDialect::of(m_db);
    // Exactly the first rows × columns values are converted and bound; any later values stay
    // pending in order.
    const int n = rows * int(m_columns.size());
    QVariantList binds;
    binds.reserve(n);
    for (int i = 0; i < n; ++i)
        binds.append(dialect.storageValue(m_pending.at(i)));
    // Counted before the statement runs, so a statement that throws is still counted.
    ++m_result.statements;
    QSqlQuery query(m_db);
    runStatement(query, statementFor(rows), binds);
    // A driver that cannot report the count gives -1, which adds nothing here.
    m_result.rowsAffected += std::max(0, query.numRowsAffected());
    // The values are dropped only after the statement ran; when runStatement throws, they are
    // still pending.
    m_pending.remove(0, n);
    m_result.rows += rows;
    // Lets BulkUpdater forget its key positions, which stop matching once the written rows leave
    // m_pending.
    batchWritten();
}

void BulkWriter::append(const QVariantList &row)
{
    Q_ASSERT(row.size() == m_columns.size());
    m_pending += row;
    // Because a batch is written the moment it fills, m_pending never holds a full batch between
    // calls.
    if (pendingRows() >= m_rowsPerStatement)
        writePending(m_rowsPerStatement);
}

void BulkWriter::flush()
{
    // Runs no statement when nothing waits, so calling flush twice costs nothing.
    if (const int rows = pendingRows())
        writePending(rows);
}

// ---------------------------------------------------------------------------------------
// BulkInserter

BulkInserter::BulkInserter(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                           int rowsPerStatement)
    : BulkWriter(db, table, columns, rowsPerStatement)
{
}

QString BulkInserter::statementFor(int rows) const
{
    // Table and column names go into the text as given; only values are bound. For columns A,B and
    // 2 rows: INSERT INTO t (A,B) VALUES (?,?),(?,?).
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table(), columns().join(QLatin1Char(',')))
           + repeated(placeholders(int(columns().size())), rows);
}

void BulkInserter::add(const QVariantList &row)
{
    append(row);
}

void BulkInserter::add(const BulkRow &row)
{
    append(row.values());
}

BulkRow::BulkRow(const BulkWriter &target) : m_target(target)
{
    // One null value per column, in the inserter's order, so values() always has the length append
    // asserts.
    m_values.resize(target.columns().size());
}

BulkRow &BulkRow::set(const QString &column, const QVariant &value)
{
    const int i = m_target.columnIndex(column);
    // An unknown column throws here instead of shifting the row's values.
    if (i < 0)
        throw QuintorError(QStringLiteral("A coluna %1 não está entre as gravadas em %2.").arg(column, m_target.table()));
    m_values[i] = value;
    return *this;
}

// ---------------------------------------------------------------------------------------
// BulkUpdater

BulkUpdater::BulkUpdater(const QSqlDatabase &db, const QString &table, const QStringList &keyColumns,
                         const QStringList &valueColumns, int rowsPerStatement)
    : BulkWriter(db, table, keyColumns + valueColumns, rowsPerStatement), m_keyColumns(keyColumns),
      m_valueColumns(valueColumns)
{
    Q_ASSERT(!keyColumns.isEmpty() && !valueColumns.isEmpty());
    // SQLite types the VALUES list itself, so casts are built only for other backends; an empty
    // m_casts later selects the SQLite form of the statement.
    if (!SqlDialect::of(db).isSQLite()) {
        for (const QString &c : columns())
            m_casts << castType(table, c);
    }
}

QString BulkUpdater::statementFor(int rows) const
{
    // UPDATE t SET c = v.c FROM (the batch) v WHERE t.k = v.k; SQLite names the columns of
    // the list through a common table expression, PostgreSQL through the alias and the casts.
    const QString all = columns().join(QLatin1Char(','));
    QStringList set, match;
    for (const QString &c : m_valueColumns)
        set << QStringLiteral("%1 = v.%1").arg(c);
    for (const QString &k : m_keyColumns)
        match << QStringLiteral("%1.%2 = v.%2").arg(table(), k);
    // Only %1 and %2 are filled here; %3 stays open for the source of the rows, which the two
    // branches below fill differently.
    const QString tail = QStringLiteral(" SET %1 FROM %3 WHERE %2")
                             .arg(set.join(QStringLiteral(", ")), match.join(QStringLiteral(" AND ")));
    if (m_casts.isEmpty()) {
        // SQLite form, for key K, value V and 2 rows: WITH v(K,V) AS (VALUES (?,?),(?,?)) UPDATE t
        // SET V = v.V FROM v WHERE t.K = v.K.
        return QStringLiteral("WITH v(%1) AS (VALUES %2) UPDATE %3")
                   .arg(all, repeated(placeholders(int(columns().size())), rows), table())
               + tail.arg(QStringLiteral("v"));
    }
    // PostgreSQL form: the list stands inline as (VALUES (CAST(? AS ...),...),...) AS v(K,V), and
    // the casts give its columns the types the comparison and the assignment need.
    return QStringLiteral("UPDATE %1").arg(table())
           + tail.arg(QStringLiteral("(VALUES %1) AS v(%2)")
                          .arg(repeated(placeholders(int(columns().size()), m_casts), rows), all));
}

void BulkUpdater::add(const QVariantList &keyThenValues)
{
    Q_ASSERT(keyThenValues.size() == columns().size());
    QString key;
    // Each key value's text ends with a control separator, so the keys ("1","23") and ("12","3")
    // stay distinct, while values with equal text, such as 5 and "5", count as one key.
    for (int i = 0; i < m_keyColumns.size(); ++i)
        key += keyThenValues.at(i).toString() + QChar(0x1f);
    const auto it = m_pendingByKey.constFind(key);
    // A key already pending replaces that row's values, so one statement never carries a key twice
    // and the values given last win.
    if (it != m_pendingByKey.cend()) {
        replacePending(it.value(), keyThenValues);
        return;
    }
    // The position is recorded before append, which may write the batch at once and then empty
    // this map through batchWritten.
    m_pendingByKey.insert(key, pendingRows());
    append(keyThenValues);
}

// ---------------------------------------------------------------------------------------
// Whole jobs

BulkResult bulkInsert(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                      const QList<QVariantList> &rows, int rowsPerStatement)
{
    Transaction transaction(db);  // joins the caller's transaction when there is one
    BulkInserter writer(db, table, columns, rowsPerStatement);
    for (const QVariantList &row : rows)
        writer.add(row);
    writer.flush();
    // Reached only after the final flush, so a batch that throws never gets to the commit.
    transaction.commit();
    return writer.result();
}

BulkResult bulkUpdate(const QSqlDatabase &db, const QString &table, const QStringList &keyColumns,
                      const QStringList &valueColumns, const QList<QVariantList> &rows, int rowsPerStatement)
{
    Transaction transaction(db);  // joins the caller's transaction when there is one
    BulkUpdater writer(db, table, keyColumns, valueColumns, rowsPerStatement);
    for (const QVariantList &row : rows)
        writer.add(row);
    writer.flush();
    transaction.commit();
    BulkResult result = writer.result();
    // Reports the rows handed in, not those sent: keys merged by add make the writer's own count
    // smaller.
    result.rows = int(rows.size());
    return result;
}

} // namespace quintor
