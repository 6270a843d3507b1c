/*
 * Keeps the rows of one query in memory and writes single-record changes back. open runs the
 * statement with its named parameters made positional, builds the Field list from the result
 * record and copies every cell into m_cells. m_cells is a flat array of m_stride values per row,
 * and m_ids gives each row a bookmark. Navigation moves m_current and the bof/eof flags. edit,
 * insert and append stage changes in the buffer, and post turns them into one INSERT or UPDATE,
 * keyed by the table's key or row number; an UPDATE also requires each changed column to still
 * hold the value read. Notifications pass through quiet(), so disableControls turns them into a
 * single later reset.
 */
#include "db/DataSet.h"

#include <array>

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/TextNormalization.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace quintor {

namespace {

FieldType fieldTypeFor(const QString &name, const QSqlField &sqlField, int *size)
{
    // The catalogue's type for a column of that name wins over the driver's. Only names the
    // catalogue does not know take the driver's type, and only the fallback case records the
    // driver's length in size; size stays 0 otherwise, which makes buildFields look the width up.
    ColumnType columnType;
    if (catalogColumnType(name, &columnType)) {
        switch (columnType) {
        case ColumnType::Text:
        case ColumnType::FixedText:
            return FieldType::String;
        case ColumnType::Integer:
            return FieldType::Integer;
        case ColumnType::Number:
            return FieldType::Float;
        case ColumnType::DateTime:
            return FieldType::DateTime;
        case ColumnType::Memo:
            return FieldType::Memo;
        }
    }
    switch (sqlField.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return FieldType::DateTime;
    case QMetaType::Bool:
        return FieldType::Boolean;
    default:
        if (sqlField.length() > 0)
            *size = sqlField.length();
        return FieldType::String;
    }
}

// The catalogue tables a statement names, in order of appearance (its update table first).
QList<const TableDef *> tablesOf(const QString &statement, const QString &updateTable)
{
    QList<const TableDef *> out;
    // The update table comes first so its column widths take precedence in catalogTextSize.
    if (const TableDef *t = findTable(updateTable))
        out << t;
    // Every identifier-like word of the statement, keywords and column names included, is tried as
    // a table name; only the ones the catalogue defines are kept, each once.
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z_][A-Za-z0-9_]*)"));
    for (auto it = word.globalMatch(statement); it.hasNext();) {
        const TableDef *t = findTable(it.next().captured(0));
        if (t && !out.contains(t))
            out << t;
    }
    return out;
}

// The width of a text column: that of the first table of the statement that has a column of
// that name; for a column of none of them (an alias), that of any catalogue table.
int catalogTextSize(const QString &name, const QList<const TableDef *> &statementTables)
{
    for (const TableDef *table : statementTables)
        if (const ColumnDef *column = table->column(name))
            return column->size;
    for (const TableDef &table : schemaTables())
        if (const ColumnDef *column = table.column(name))
            return column->size;
    // No catalogue table has the column: the field gets no width.
    return 0;
}

// Values as the drivers return them, brought to the field's type.
// Takes the driver's value by rvalue: a value already of the field's type is moved, not copied.
QVariant coerce(FieldType type, QVariant &&value)
{
    // Null stays null whatever the type, so no conversion turns it into 0, false or an empty text.
    if (value.isNull())
        return QVariant();
    switch (type) {
    // The embedded backend hands integers over as 64-bit: taken directly, not through the
    // general conversion, which costs more than reading the value.
    case FieldType::Integer:
        switch (value.metaType().id()) {
        case QMetaType::Int:
            return std::move(value);
        case QMetaType::LongLong:
            // A 64-bit integer is narrowed to int directly.
            return QVariant(int(value.value<qlonglong>()));
        default:
            return QVariant(value.toInt());
        }
    case FieldType::Float:
        switch (value.metaType().id()) {
        case QMetaType::Double:
            return std::move(value);
        case QMetaType::LongLong:
            return QVariant(double(value.value<qlonglong>()));
        default:
            return QVariant(value.toDouble());
        }
    case FieldType::DateTime:
        switch (value.metaType().id()) {
        case QMetaType::QDateTime:
            return std::move(value);
        case QMetaType::QDate:
            // A date alone becomes that day at midnight.
            return QDateTime(value.toDate(), QTime(0, 0));
        case QMetaType::QTime:
            // A time alone is placed on the date 1899-12-30.
            return QDateTime(QDate(1899, 12, 30), value.toTime());
        default: {
            // Anything else, such as SQLite's stored text, is parsed as ISO storage text; text
            // that does not parse gives null rather than an invalid date-time.
            const QDateTime dt = parseIsoStorageText(value.toString());
            return dt.isValid() ? QVariant(dt) : QVariant();
        }
        }
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::String:
    case FieldType::Memo:
        // A value that is already a QString is moved; any other value becomes its text.
        return value.metaType().id() == QMetaType::QString ? std::move(value) : QVariant(value.toString());
    }
    return std::move(value);
}

// One-letter texts (the "S"/"N" flags, categories, situations) are a third of a client's
// columns: each such cell shares one string instead of keeping an allocation of its own.
const QVariant *sharedLetter(const QVariant &value)
{
    // Built once on first use: one single-character string for each of the 128 ASCII codes.
    static const std::array<QVariant, 128> letters = [] {
        std::array<QVariant, 128> all;
        for (int c = 0; c < 128; ++c)
            all[size_t(c)] = QVariant(QString(QChar(c)));
        return all;
    }();
    // Reads the string without conversion; loadRows calls this only after checking that the value
    // holds a QString.
    const QString &text = *static_cast<const QString *>(value.constData());
    // Anything but exactly one ASCII character keeps its own string; nullptr tells the caller to
    // store the value itself.
    if (text.size() != 1 || text.at(0).unicode() >= 128)
        return nullptr;
    return &letters[text.at(0).unicode()];
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Null is decided first: two nulls are the same, a null and any non-null differ, and only two
    // non-null values reach QVariant's ==.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// Field and parameter names are matched in upper case throughout.
QString upper(const QString &s) { return s.toUpper(); }

// Splits the statement at its named parameters: returns the statement with "?" for each
// ":NAME" (outside literals, comments and "::" casts) and the names in order of use.
QString toPositional(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // A quoted literal or quoted name is copied whole, with a doubled quote counting as part
        // of it, so a colon inside never becomes a parameter. An unterminated quote copies to the
        // end of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int start = i;
            ++i;
            while (i < n) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            out += sql.mid(start, i - start + 1);
            continue;
        }
        // A -- comment is copied up to its newline but not including it; i stops just before the
        // newline so the loop copies it next.
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            const int stop = end < 0 ? n : end;
            out += sql.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n) {
            // A "::" cast is copied and both colons are consumed, so "x::int" keeps int as text.
            if (sql.at(i + 1) == QLatin1Char(':')) {
                out += QLatin1String("::");
                ++i;
                continue;
            }
            const QChar first = sql.at(i + 1);
            // A name starts with a letter or underscore and runs over letters, digits and
            // underscores: "ID = :ID_1 AND" gives "ID = ? AND" and the name ID_1. A colon followed
            // by anything else is copied as it is.
            if (first.isLetter() || first == QLatin1Char('_')) {
                int j = i + 1;
                while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                    ++j;
                names->append(sql.mid(i + 1, j - i - 1));
                out += QLatin1Char('?');
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The table of a FROM clause that names one table (with an optional alias), upper case.
struct FromTable {
    QString name;
    QString alias;
};
FromTable singleTableOf(const QString &statement)
{
    // Matches against the statement with runs of whitespace collapsed. The table may carry a
    // dotted prefix. An alias is taken only when that word is not WHERE, ORDER or GROUP, and the
    // table and alias must be followed by the end, one of those words or a closing parenthesis, so
    // a FROM followed by a comma or a join does not match at that place.
    static const QRegularExpression fromClause(QStringLiteral(R"(\bFROM\s+([A-Za-z_][A-Za-z0-9_.]*)(?:\s+(?!WHERE\b|ORDER\b|GROUP\b)([A-Za-z_][A-Za-z0-9_]*))?\s*(?:$|\bWHERE\b|\bORDER\b|\bGROUP\b|\)))"),
                                               QRegularExpression::CaseInsensitiveOption);
    const auto match = fromClause.match(statement.simplified());
    if (!match.hasMatch())
        return {};
    QString table = match.captured(1);
    // A "dbo." prefix is dropped so the name compares with the catalogue; any other prefix stays.
    if (table.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        table = table.mid(4);
    // Only the table name is upper-cased; the alias keeps the case the statement gives it.
    return {table.toUpper(), match.captured(2)};
}

} // namespace

// Without a connection given, the set uses Qt's default connection.
DataSet::DataSet(QObject *parent) : DataSet(QSqlDatabase::database(), parent) {}

DataSet::DataSet(const QSqlDatabase &db, QObject *parent) : QObject(parent), m_db(db) {}

DataSet::~DataSet() = default;

const SqlDialect &DataSet::dialect() const { return SqlDialect::of(m_db); }

void DataSet::setSql(const QString &sql)
{
    // Changing the statement closes an open set; the new statement takes effect at the next open.
    if (isActive())
        close();
    m_sql = sql;
}

void DataSet::setParam(const QString &name, const QVariant &value)
{
    QString key = upper(name);
    // A leading colon is accepted, so ":id" and "ID" name the same parameter.
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    // Text values pass through toNfc before they are stored; values of other types are stored as
    // given.
    m_params.insert(key, value.metaType().id() == QMetaType::QString ? QVariant(toNfc(value.toString())) : value);
}

QVariant DataSet::param(const QString &name) const { return m_params.value(upper(name)); }

QStringList DataSet::paramNames() const
{
    QStringList names;
    // Names come from the statement open would run, before the row number is added; a name used
    // twice, in any case, is listed once at its first place.
    toPositional(const_cast<DataSet *>(this)->statementToOpen(), &names);
    QStringList unique;
    for (const QString &n : names)
        if (!unique.contains(n, Qt::CaseInsensitive))
            unique.append(n);
    return unique;
}

QString DataSet::updateTable() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    // A table set by hand wins; otherwise the single table of the FROM clause, which is empty for
    // statements that name several.
    return singleTableOf(const_cast<DataSet *>(this)->statementToOpen()).name;
}

QStringList DataSet::keyFields() const
{
    // Key in order of preference: the fields set by hand, the table's declared key, its row-number
    // column when the query returned it, and finally every writable data field, which matches the
    // record on all its values.
    if (!m_keyFields.isEmpty())
        return m_keyFields;
    if (const TableDef *table = findTable(updateTable())) {
        if (!table->key.isEmpty())
            return table->key;
        const QString rowId = table->rowIdColumn();
        if (!rowId.isEmpty() && findField(rowId))
            return {rowId};
    }
    return writableColumns();
}

// True when the key columns name one row at most: the table's declared key or its row
// number, which the database keeps unique.
bool DataSet::keyIsUnique() const
{
    // Unique only when the key fields are as many as the declared key (or the row number, for a
    // table without one) and each is among those names, in any case.
    const TableDef *table = findTable(updateTable());
    if (!table)
        return false;
    QStringList unique = table->key;
    if (unique.isEmpty() && !table->rowIdColumn().isEmpty())
        unique = QStringList{table->rowIdColumn()};
    if (unique.isEmpty())
        return false;
    const QStringList keys = keyFields();
    if (keys.size() != unique.size())
        return false;
    for (const QString &k : keys)
        if (!unique.contains(k, Qt::CaseInsensitive))
            return false;
    return true;
}

// A plain SELECT of a table that has a row number, without that column: the column is added
// (hidden) so that the record is written back by it. Queries that could not carry it as they
// are (DISTINCT, GROUP BY, UNION, "*", a read-only set or one with its own key) stay untouched.
QString DataSet::withRowId(const QString &statement) const
{
    // A read-only set is never written back, and a set with its own key fields does not need the
    // row number.
    if (m_readOnly || !m_keyFields.isEmpty())
        return statement;
    const QString table = updateTable();
    const TableDef *def = findTable(table);
    // Tables with a declared key, or without a row-number column, keep the statement.
    if (!def || !def->key.isEmpty() || def->rowIdColumn().isEmpty())
        return statement;
    const QString rowId = def->rowIdColumn();
    // A table brought from elsewhere and not yet upgraded has no row number to read.
    auto live = m_rowIdPresent.find(table);
    // Whether the live table has the column is asked once per table and remembered in
    // m_rowIdPresent; the lower-case retry finds a table the server keeps in lower case.
    if (live == m_rowIdPresent.end()) {
        QSqlRecord record = m_db.record(table);
        if (record.isEmpty())
            record = m_db.record(table.toLower());
        live = m_rowIdPresent.insert(table, record.indexOf(rowId) >= 0);
    }
    if (!live.value())
        return statement;
    static const QRegularExpression plainSelect(QStringLiteral(R"(^\s*SELECT\s+(?!DISTINCT\b))"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression grouped(QStringLiteral(R"(\b(GROUP\s+BY|UNION|DISTINCT)\b|\*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!plainSelect.match(statement).hasMatch())
        return statement;
    // The first FROM outside parentheses and literals ends the column list.
    int depth = 0;
    int from = -1;
    bool inText = false;
    // A single quote toggles the literal state. FROM counts only at depth 0 and as a whole word,
    // so a word such as "FROMAGE" or a subquery's FROM inside the column list is skipped.
    for (int i = 0; i < statement.size() && from < 0; ++i) {
        const QChar c = statement.at(i);
        if (c == QLatin1Char('\''))
            inText = !inText;
        if (inText)
            continue;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && statement.mid(i, 4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0
                 && (i == 0 || !statement.at(i - 1).isLetterOrNumber())
                 && (i + 4 >= statement.size() || !(statement.at(i + 4).isLetterOrNumber() || statement.at(i + 4) == QLatin1Char('_'))))
            from = i;
    }
    if (from < 0)
        return statement;
    const QString columns = statement.left(from);
    // The test covers the whole statement, so a '*' anywhere, even a multiplication in WHERE,
    // leaves it unchanged.
    if (grouped.match(statement).hasMatch())
        return statement;
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z_][A-Za-z0-9_]*)"));
    // Any word of the column list equal to the row-number name means the query already reads it,
    // qualified, aliased or not.
    for (auto it = word.globalMatch(columns); it.hasNext();)
        if (it.next().captured(0).compare(rowId, Qt::CaseInsensitive) == 0)
            return statement;
    // Qualified by the table's alias when the statement gives one.
    const FromTable source = singleTableOf(statement.mid(from));
    // Only when the first single-table FROM from that point on is this very table; a join or
    // another table leaves the statement as it is.
    if (source.name.compare(table, Qt::CaseInsensitive) != 0)
        return statement;
    // For "SELECT A FROM T X WHERE ...", the text ", X." plus the row-number column and a newline
    // goes just before FROM; without an alias the table name qualifies the column.
    const QString column = (source.alias.isEmpty() ? table : source.alias) + QLatin1Char('.') + rowId;
    QString out = statement;
    out.insert(from, QStringLiteral(", %1\n").arg(column));
    return out;
}

// Returns the statement as set; open, paramNames, updateTable and buildFields all read the
// statement through this call.
QString DataSet::statementToOpen() { return m_sql; }

void DataSet::fire(const Event &event)
{
    // A handler that is not set is skipped.
    if (event)
        event(*this);
}

void DataSet::open()
{
    // Opening an open set does nothing; refresh closes first in order to re-read.
    if (isActive())
        return;
    fire(beforeOpen);
    const QString statement = withRowId(statementToOpen());
    QStringList names;
    // The row number is added before the names are split out, and each use of a name binds its
    // value again, so a parameter used twice is bound twice.
    const QString positional = toPositional(statement, &names);
    StatementActivity activity;  // the statement and the reading of its rows
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    QVariantList binds;
    for (const QString &name : names)
        binds << dialect().storageValue(m_params.value(upper(name)));
    // A statement without named parameters runs as written, not through the rewritten text.
    runStatement(query, names.isEmpty() ? statement : positional, binds);
    // Fields come first: loadRows reads their types and their count for the row stride.
    buildFields(query.record());
    loadRows(query);
    // Cached writable columns and lookup maps belong to the previous result and are rebuilt when
    // next asked for.
    m_tableColumns.clear();
    m_lookupCache.clear();
    // An empty result has no current row and stands at both ends; otherwise row 0 is current with
    // bof set.
    m_current = m_ids.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_ids.empty();
    m_modified = false;
    setState(Browse);
    notifyReset();
    fire(afterOpen);
    fire(afterScroll);
}

void DataSet::buildFields(const QSqlRecord &record)
{
    // Data fields of the previous open are kept by upper-case name, so Field pointers held
    // elsewhere and per-field settings survive a re-open; calculated and lookup fields are set
    // aside and placed after the new data columns.
    std::map<QString, std::unique_ptr<Field>> old;
    std::vector<std::unique_ptr<Field>> extras;
    for (auto &f : m_fields) {
        if (f->kind() == FieldKind::Data)
            old.emplace(upper(f->fieldName()), std::move(f));
        else
            extras.push_back(std::move(f));
    }
    m_fields.clear();
    m_fieldIndex.clear();
    QList<const TableDef *> statementTables;
    bool tablesRead = false;
    const TableDef *ownTable = findTable(updateTable());
    const QString rowId = ownTable ? ownTable->rowIdColumn() : QString();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField sqlField = record.field(i);
        const QString name = upper(sqlField.name());
        auto it = old.find(name);
        std::unique_ptr<Field> field;
        if (it != old.end()) {
            field = std::move(it->second);
            // Old data fields still left in `old` at the end, those the new result lacks, are
            // destroyed with it.
            old.erase(it);
        } else {
            int size = 0;
            const FieldType type = fieldTypeFor(name, sqlField, &size);
            // A text column without a width from the catalogue or the driver takes one from the
            // statement's tables, which are worked out once, at the first such column.
            if (type == FieldType::String && size == 0) {
                if (!tablesRead) {
                    statementTables = tablesOf(statementToOpen(), updateTable());
                    tablesRead = true;
                }
                size = catalogTextSize(name, statementTables);
            }
            field = std::make_unique<Field>(this, name, type, FieldKind::Data, size);
            if (!rowId.isEmpty() && name == rowId)
                field->visible = false;  // a row number of the database, not data of the office
            // Setups registered by setFieldSetup run only on newly made fields; a reused field
            // already had them applied.
            if (auto setup = m_fieldSetups.find(name); setup != m_fieldSetups.end())
                setup.value()(*field);
        }
        field->m_index = int(m_fields.size());
        m_fieldIndex.insert(name, field->m_index);
        m_fields.push_back(std::move(field));
    }
    // Extra fields follow the data fields, so the first record.count() indexes are the data
    // columns, the order loadRows relies on.
    for (auto &f : extras) {
        f->m_index = int(m_fields.size());
        m_fieldIndex.insert(upper(f->fieldName()), f->m_index);
        m_fields.push_back(std::move(f));
    }
}

void DataSet::loadRows(QSqlQuery &query)
{
    rowsChanged();
    m_cells.clear();
    m_ids.clear();
    const int dataCount = query.record().count();
    const size_t total = m_fields.size();
    // Each row takes m_stride cells: the data columns, then the calculated and lookup slots.
    m_stride = total;
    std::vector<FieldType> types;
    types.resize(size_t(dataCount));
    for (int i = 0; i < dataCount; ++i)
        types[size_t(i)] = m_fields[size_t(i)]->type();
    // Reserves only when the driver can tell the size; otherwise the buffers grow as rows arrive.
    if (query.driver() && query.driver()->hasFeature(QSqlDriver::QuerySize) && query.size() > 0) {
        m_ids.reserve(size_t(query.size()));
        m_cells.reserve(qsizetype(query.size()) * qsizetype(total));
    }
    // Dates the embedded backend keeps as text: a list repeats few distinct days, and making a
    // local date-time costs the time-zone rules each time, so each distinct text converts once.
    QHash<QString, QVariant> storedDates;
    while (query.next()) {
        // Bookmarks come from m_nextId, which here only ever rises, so a bookmark from an earlier
        // open finds no row after a re-open.
        m_ids.push_back(m_nextId++);
        // The row's cells are made at once (calculated ones stay null until computed).
        const qsizetype first = m_cells.size();
        m_cells.resize(first + qsizetype(total));
        QVariant *cell = m_cells.data() + first;
        for (int i = 0; i < dataCount; ++i, ++cell) {
            QVariant value = query.value(i);
            // Each distinct date text is converted once; the cache keeps the converted value, a
            // null for text that did not parse included.
            if (types[size_t(i)] == FieldType::DateTime && !value.isNull()
                && value.metaType().id() == QMetaType::QString) {
                const QString text = value.toString();
                auto known = storedDates.constFind(text);
                if (known == storedDates.cend())
                    known = storedDates.insert(text, coerce(FieldType::DateTime, std::move(value)));
                *cell = *known;
            } else if (types[size_t(i)] == FieldType::String && !value.isNull()
                       && value.metaType().id() == QMetaType::QString) {
                // One-letter text shares a common string; other text is moved into the cell.
                const QVariant *letter = sharedLetter(value);
                *cell = letter ? *letter : std::move(value);
            } else {
                *cell = coerce(types[size_t(i)], std::move(value));
            }
        }
    }
    // Calculated fields are computed only when a handler is set and the stride has slots beyond
    // the data columns.
    if (onCalcFields && total > size_t(dataCount))
        for (int r = 0; r < int(m_ids.size()); ++r)
            calcRow(r);
}

void DataSet::calcRow(int row)
{
    if (!onCalcFields)
        return;
    const int saved = m_calcRow;
    // m_calcRow points activeValues and setValueOf at this row while the handler runs; the
    // previous value comes back even when the handler throws, so nested calls unwind in order.
    m_calcRow = row;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_calcRow = saved;
        throw;
    }
    m_calcRow = saved;
}

void DataSet::insertRowAt(int row)
{
    rowsChanged();
    // A full stride of null cells and a new bookmark go in at the same row, keeping m_cells and
    // m_ids in step.
    m_cells.insert(qsizetype(size_t(row) * m_stride), qsizetype(m_stride), QVariant());
    m_ids.insert(m_ids.begin() + row, m_nextId++);
}

void DataSet::removeRowAt(int row)
{
    rowsChanged();
    m_cells.remove(qsizetype(size_t(row) * m_stride), qsizetype(m_stride));
    m_ids.erase(m_ids.begin() + row);
}

// Drops the current record from the buffer (a cancelled insert, a deleted row); the record
// that took its place, or the new last one, becomes current.
void DataSet::removeCurrentRow()
{
    const int pos = m_current;
    removeRowAt(pos);
    if (!quiet())
        Q_EMIT rowRemoved(pos);
    // Removing row 4 of 5 leaves 4 rows with row 3 current; removing the only row leaves none,
    // with current -1.
    m_current = m_ids.empty() ? -1 : qMin(pos, int(m_ids.size()) - 1);
    m_eof = m_ids.empty();
    m_bof = m_current <= 0;
}

void DataSet::close()
{
    if (!isActive())
        return;
    fire(beforeClose);
    rowsChanged();
    m_cells.clear();
    m_ids.clear();
    m_current = -1;
    m_eof = m_bof = true;
    m_modified = false;
    // Fields stay defined after close, so buildFields can reuse them at the next open.
    m_originalValues.clear();
    setState(Inactive);
    notifyReset();
    fire(afterClose);
}

void DataSet::refresh()
{
    // A query over several tables has no key to find its record again: it returns by position.
    const bool keyed = isActive() && !isEmpty() && (!m_keyFields.isEmpty() || !updateTable().isEmpty());
    // Key values of the current record are read before the close, while the old rows still exist.
    const QStringList keys = keyed ? keyFields() : QStringList();
    QVariantList keyValues;
    for (const QString &k : keys)
        if (Field *f = findField(k))
            keyValues << f->value();
    const int oldRow = m_current;
    ControlsDisabled suspended(this);
    close();
    open();
    // The record is found again by its key; failing that, by its old position clamped to the new
    // row count. Row 0 needs no move, since open already makes it current.
    const bool found = !keys.isEmpty() && keyValues.size() == keys.size()
                       && locate(keys.join(QLatin1Char(';')), keyValues);
    if (!found && oldRow > 0 && !isEmpty())
        setRecNo(qMin(oldRow, recordCount() - 1));
}

void DataSet::setState(State state)
{
    // Setting the same state again neither signals nor fires onStateChange.
    if (m_state == state)
        return;
    m_state = state;
    if (!quiet())
        Q_EMIT stateChanged(state);
    fire(onStateChange);
}

QVariant *DataSet::activeValues() const
{
    // While calculated fields are computed, the row under calculation stands in for the current
    // one; a row out of range gives nullptr.
    const int row = m_calcRow >= 0 ? m_calcRow : m_current;
    if (row < 0 || row >= int(m_ids.size()))
        return nullptr;
    return rowValues(row);
}

void DataSet::notifyReset()
{
    if (quiet())
        return;
    Q_EMIT dataReset();
    Q_EMIT currentChanged();
}

void DataSet::notifyCurrent()
{
    if (quiet())
        return;
    Q_EMIT currentChanged();
}

void DataSet::moveTo(int row, bool notify)
{
    if (!isActive())
        throw QuintorError(QStringLiteral("Operação não pode ser aplicada: o conjunto de dados está fechado."));
    // A record being edited is first posted when changed, or cancelled, through checkBrowseMode; a
    // post that throws leaves the set where it was.
    if (isEditing())
        checkBrowseMode();
    if (m_ids.empty()) {
        m_current = -1;
        return;
    }
    // The row is clamped: moveTo(-5) goes to row 0 and a row past the end goes to the last.
    row = qBound(0, row, int(m_ids.size()) - 1);
    const bool moved = row != m_current;
    m_current = row;
    // Signals and afterScroll follow only an actual move.
    if (notify && moved) {
        notifyCurrent();
        fire(afterScroll);
    }
}

void DataSet::first()
{
    moveTo(0);
    m_bof = true;
    m_eof = m_ids.empty();
}

void DataSet::last()
{
    moveTo(int(m_ids.size()) - 1);
    m_eof = true;
    m_bof = m_ids.empty();
}

void DataSet::next()
{
    // At the last row next does not move; it leaves any edit and sets eof, so a loop that runs
    // until eof ends.
    if (m_current + 1 < int(m_ids.size())) {
        moveTo(m_current + 1);
        m_bof = false;
        m_eof = false;
    } else {
        if (isEditing())
            checkBrowseMode();
        m_eof = true;
    }
}

void DataSet::prior()
{
    // At the first row prior does not move; it leaves any edit and sets bof.
    if (m_current > 0) {
        moveTo(m_current - 1);
        m_bof = false;
        m_eof = false;
    } else {
        if (isEditing())
            checkBrowseMode();
        m_bof = true;
    }
}

void DataSet::setRecNo(int row)
{
    moveTo(row);
    // Any row but the first clears bof; eof stays set only for an empty set.
    m_bof = m_current <= 0;
    m_eof = m_ids.empty();
}

namespace {

// The text by which an exact look-up finds a value: equal values of a field give equal texts.
void appendKeyText(QString &out, const QVariant &value, bool caseInsensitive)
{
    if (value.isNull()) {
        // Null becomes a control character, and every part ends with a separator, so the texts of
        // several fields cannot run together.
        out += QChar(0x01);
    } else {
        switch (value.metaType().id()) {
        case QMetaType::QString: {
            const QString text = toNfc(value.toString());
            out += caseInsensitive ? text.toCaseFolded() : text;
            break;
        }
        case QMetaType::Double: {
            const double d = value.toDouble();
            // 17 significant digits tell any two doubles apart; -0 and 0 both give "0".
            out += d == 0 ? QStringLiteral("0") : QString::number(d, 'g', 17);  // -0 equals 0
            break;
        }
        case QMetaType::QDateTime:
            // Date-times compare to the millisecond.
            out += value.toDateTime().toString(Qt::ISODateWithMs);
            break;
        default:
            // Other types use their text, so an int 5 and a text "5" give the same key.
            out += value.toString();
        }
    }
    out += QChar(0x1f);
}

bool sameText(const QString &a, const QString &b, Qt::CaseSensitivity cs, bool partial)
{
    const QString x = toNfc(a);
    const QString y = toNfc(b);
    // With `partial`, the first text matches when it begins with the second.
    return partial ? x.startsWith(y, cs) : x.compare(y, cs) == 0;
}

} // namespace

// The first row whose fields equal `wanted` (already converted to the fields' types). The
// first look-up on a list of fields scans; a repeated one builds a hash of that list.
int DataSet::findRow(const QList<int> &fieldIndexes, const QVariantList &wanted, bool caseInsensitive)
{
    // Each distinct field list and case mode keeps its own index, named like "s;0;3".
    QString name = caseInsensitive ? QStringLiteral("i") : QStringLiteral("s");
    for (int i : fieldIndexes)
        name += QLatin1Char(';') + QString::number(i);
    RowIndex &index = m_rowIndexes[name];
    const int rows = int(m_ids.size());
    // The first look-up on a list only counts its use; the second builds the hash, and only for
    // more than 8 rows, so small sets are always scanned.
    if (!index.built && ++index.uses >= 2 && rows > 8) {
        index.firstRow.reserve(rows);
        // Filling from the last row back lets an earlier row overwrite a later one with the same
        // key, so the hash keeps the first match, as the scan would.
        for (int r = rows - 1; r >= 0; --r) {
            QString key;
            for (int i : fieldIndexes)
                appendKeyText(key, valueAt(r, i), caseInsensitive);
            index.firstRow.insert(key, r);
        }
        index.built = true;
    }
    if (index.built) {
        QString key;
        for (const QVariant &w : wanted)
            appendKeyText(key, w, caseInsensitive);
        return index.firstRow.value(key, -1);
    }
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < rows; ++r) {
        bool all = true;
        for (int i = 0; i < fieldIndexes.size() && all; ++i) {
            const QVariant v = valueAt(r, fieldIndexes.at(i));
            const QVariant &w = wanted.at(i);
            // In the scan, null matches only null, two texts compare after toNfc with the chosen
            // case, and any other pair compares with ==.
            if (w.isNull() || v.isNull())
                all = w.isNull() && v.isNull();
            else if (v.metaType().id() == QMetaType::QString && w.metaType().id() == QMetaType::QString)
                all = sameText(v.toString(), w.toString(), cs, false);
            else
                all = v == w;
        }
        if (all)
            return r;
    }
    return -1;
}

bool DataSet::locate(const QString &fieldList, const QVariantList &values, int options)
{
    // Names are separated by semicolons, with empty parts skipped; a count that differs from the
    // values, or a closed set, finds nothing, and an unknown name throws from fieldByName.
    const QStringList names = fieldList.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != values.size() || !isActive())
        return false;
    QList<Field *> targets;
    QList<int> indexes;
    QVariantList wanted;
    for (int i = 0; i < names.size(); ++i) {
        Field *f = fieldByName(names.at(i).trimmed());
        targets << f;
        indexes << f->index();
        // Each wanted value is first converted to its field's type, so a text "12" can find an
        // integer 12; null stays null.
        wanted << (values.at(i).isNull() ? QVariant() : f->convert(values.at(i)));
    }
    const bool caseInsensitive = options & CaseInsensitive;
    int found = -1;
    if (!(options & PartialKey)) {
        found = findRow(indexes, wanted, caseInsensitive);
    } else {
        const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        for (int r = 0; r < int(m_ids.size()) && found < 0; ++r) {
            bool all = true;
            for (int i = 0; i < targets.size() && all; ++i) {
                const QVariant v = valueAt(r, indexes.at(i));
                const QVariant &w = wanted.at(i);
                if (w.isNull() || v.isNull())
                    all = w.isNull() && v.isNull();
                else if (targets.at(i)->type() == FieldType::String || targets.at(i)->type() == FieldType::Memo)
                    all = sameText(v.toString(), w.toString(), cs, true);
                else
                    all = v == w;
            }
            if (all)
                found = r;
        }
    }
    if (found < 0)
        return false;
    // The found row becomes current through moveTo, which may post or cancel an edit first.
    moveTo(found);
    m_bof = found == 0;
    m_eof = false;
    return true;
}

// Finds a row like an exact, case-sensitive locate but never moves the current record; a missing
// row gives null, and an unknown field name throws.
QVariant DataSet::lookup(const QString &keyList, const QVariantList &keyValues, const QString &resultField)
{
    const QStringList names = keyList.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != keyValues.size())
        return QVariant();
    QList<int> indexes;
    QVariantList wanted;
    for (int i = 0; i < names.size(); ++i) {
        Field *f = fieldByName(names.at(i).trimmed());
        indexes << f->index();
        wanted << f->convert(keyValues.at(i));
    }
    const int result = fieldByName(resultField)->index();
    const int row = findRow(indexes, wanted, false);
    return row < 0 ? QVariant() : valueAt(row, result);
}

DataSet::Bookmark DataSet::bookmark() const
{
    // 0 stands for no current row, and bookmarkValid never accepts it.
    return (m_current >= 0 && m_current < int(m_ids.size())) ? m_ids[size_t(m_current)] : 0;
}

bool DataSet::bookmarkValid(Bookmark bookmark) const
{
    if (bookmark == 0)
        return false;
    return std::find(m_ids.begin(), m_ids.end(), bookmark) != m_ids.end();
}

void DataSet::gotoBookmark(Bookmark bookmark)
{
    for (int r = 0; r < int(m_ids.size()); ++r) {
        if (m_ids[size_t(r)] == bookmark) {
            moveTo(r);
            m_bof = m_eof = false;
            return;
        }
    }
    // A bookmark whose row is gone, for instance after a re-open, throws.
    throw QuintorError(QStringLiteral("Registro não encontrado."));
}

void DataSet::checkBrowseMode()
{
    if (!isEditing())
        return;
    updateRecord();  // text still in a bound control counts as a change
    // An unchanged record is cancelled rather than written, so leaving an untouched edit runs no
    // statement.
    if (m_modified)
        post();
    else
        cancel();
}

void DataSet::insert() { beginInsert(false); }

void DataSet::append() { beginInsert(true); }

void DataSet::beginInsert(bool atEnd)
{
    if (!isActive())
        throw QuintorError(QStringLiteral("Operação não pode ser aplicada: o conjunto de dados está fechado."));
    if (m_readOnly)
        throw QuintorError(QStringLiteral("Operação não pode ser aplicada: o conjunto de dados é somente leitura."));
    // An edit in progress is posted or cancelled before the new row is made.
    checkBrowseMode();
    fire(beforeInsert);
    // insert places the row at the current position, pushing the current record down; append
    // places it after the last; on an empty set both give row 0.
    const int pos = atEnd ? int(m_ids.size()) : qMax(m_current, 0);
    insertRowAt(pos);
    m_current = pos;
    m_originalValues.clear();
    m_eof = m_bof = false;
    if (!quiet())
        Q_EMIT rowInserted(pos);
    setState(Insert);
    try {
        fire(onNewRecord);
    } catch (...) {
        cancel();
        throw;
    }
    // Values set by onNewRecord do not count as changes: a new record left as they made it is
    // cancelled, not posted, by checkBrowseMode.
    m_modified = false;
    notifyCurrent();
    fire(afterInsert);
}

void DataSet::edit()
{
    if (isEditing())
        return;
    if (!isActive())
        throw QuintorError(QStringLiteral("Operação não pode ser aplicada: o conjunto de dados está fechado."));
    if (m_ids.empty())
        throw QuintorError(QStringLiteral("Operação não pode ser aplicada a um conjunto de dados vazio."));
    if (m_readOnly)
        throw QuintorError(QStringLiteral("Operação não pode ser aplicada: o conjunto de dados é somente leitura."));
    fire(beforeEdit);
    const QVariant *values = rowValues(m_current);
    // The whole row is copied, calculated and lookup slots included, so cancel can restore it and
    // writeUpdate can tell which columns changed and what the key and checks must match.
    m_originalValues.assign(values, values + m_stride);
    m_modified = false;
    setState(Edit);
    fire(afterEdit);
}

void DataSet::setValueOf(Field &field, const QVariant &value)
{
    if (field.kind() == FieldKind::Lookup)
        throw QuintorError(QStringLiteral("O campo '%1' não pode ser modificado.").arg(field.fieldName()));
    // Inside calcRow, writes go straight into the row under calculation, without edit mode and
    // without marking the record modified.
    if (m_calcRow >= 0) {
        rowValues(m_calcRow)[field.index()] = value;
        rowsChanged();
        return;
    }
    if (!isEditing())
        throw QuintorError(QStringLiteral("O registro não está em edição ou inclusão."));
    QVariant *values = activeValues();
    if (!values)
        return;
    QVariant &slot = values[field.index()];
    // A value equal to the stored one and of the same type changes nothing and signals nothing; an
    // equal value of another type is still stored.
    if (sameValue(slot, value) && slot.metaType() == value.metaType())
        return;
    slot = value;
    rowsChanged();
    // Only data fields mark the record modified and trigger recalculation; setting a calculated
    // field does neither.
    if (field.kind() == FieldKind::Data)
        m_modified = true;
    if (field.kind() == FieldKind::Data && onCalcFields)
        calcRow(m_current);
    if (!quiet()) {
        Q_EMIT fieldChanged(&field);
        Q_EMIT rowChanged(m_current);
    }
}

void DataSet::updateRecord()
{
    if (isEditing())
        Q_EMIT updatingRecord();
}

void DataSet::post()
{
    if (!isEditing())
        return;
    // Text still in a bound control is taken before the required check.
    updateRecord();
    fire(beforePost);
    for (const auto &f : m_fields) {
        // A required data field that is null stops the post before any statement, leaving the
        // record in edit.
        if (f->required && f->kind() == FieldKind::Data && f->isNull())
            throw QuintorError(QStringLiteral("O campo '%1' deve ser preenchido.").arg(f->displayLabel));
    }
    // If the write throws, the state stays Insert or Edit with the values kept, so the record can
    // be corrected and posted again.
    if (m_state == Insert)
        writeInsert();
    else
        writeUpdate();
    m_originalValues.clear();
    m_modified = false;
    setState(Browse);
    if (!quiet())
        Q_EMIT rowChanged(m_current);
    fire(afterPost);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    fire(beforeCancel);
    if (m_state == Insert) {
        removeCurrentRow();
    } else if (QVariant *values = activeValues(); values && m_originalValues.size() == m_stride) {
        std::copy(m_originalValues.begin(), m_originalValues.end(), values);
        rowsChanged();
        if (!quiet())
            Q_EMIT rowChanged(m_current);
    }
    m_originalValues.clear();
    m_modified = false;
    setState(Browse);
    notifyCurrent();
    fire(afterCancel);
}

void DataSet::deleteRecord()
{
    // An insert not yet posted is only cancelled: nothing reaches the database.
    if (m_state == Insert) {
        cancel();
        return;
    }
    if (!isActive() || m_ids.empty())
        throw QuintorError(QStringLiteral("Operação não pode ser aplicada a um conjunto de dados vazio."));
    if (m_readOnly)
        throw QuintorError(QStringLiteral("Operação não pode ser aplicada: o conjunto de dados é somente leitura."));
    // Pending edits are thrown away, not posted, so the key of the DELETE comes from the values as
    // read.
    if (m_state == Edit)
        cancel();
    fire(beforeDelete);
    // The row leaves the buffer only after the DELETE found its row.
    writeDelete();
    removeCurrentRow();
    notifyCurrent();
    fire(afterDelete);
    fire(afterScroll);
}

QStringList DataSet::writableColumns() const
{
    // Worked out once per open, since open empties m_tableColumns: the data fields whose names are
    // columns of the live table, so aliases and computed columns are never written.
    if (m_tableColumns.isEmpty()) {
        const QString table = updateTable();
        if (table.isEmpty())
            throw QuintorError(QStringLiteral("Não há tabela para gravar este conjunto de dados."));
        // PostgreSQL folds unquoted names to lower case; the catalogue writes them in upper.
        QSqlRecord live = m_db.record(table);
        if (live.isEmpty())
            live = m_db.record(table.toLower());
        if (live.isEmpty()) {
            // No columns may mean a lost connection: a statement notices it (and opens it again).
            QSqlQuery probe(m_db);
            // When the probe runs, the table simply has no columns under either name and the list
            // comes out empty.
            runStatement(probe, QStringLiteral("SELECT 1"));
        }
        QStringList columns;
        for (int i = 0; i < live.count(); ++i)
            columns << upper(live.fieldName(i));
        QStringList present;
        // Columns keep the order of the fields, not that of the table.
        for (const auto &f : m_fields)
            if (f->kind() == FieldKind::Data && columns.contains(upper(f->fieldName())))
                present << f->fieldName();
        m_tableColumns = present;
    }
    return m_tableColumns;
}

QString DataSet::keyCondition(const QVariant *values, QVariantList &binds) const
{
    QStringList parts;
    for (const QString &key : keyFields()) {
        Field *f = findField(key);
        if (!f)
            throw QuintorError(QStringLiteral("O campo chave '%1' não está na consulta.").arg(key));
        const QVariant &v = values[f->index()];
        // A null key value compares with IS NULL, since = never matches NULL; the binds join the
        // caller's list in the order their markers appear.
        if (v.isNull()) {
            parts << f->fieldName() + QStringLiteral(" IS NULL");
        } else {
            parts << f->fieldName() + QStringLiteral(" = ?");
            binds << dialect().storageValue(v);
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

namespace {

void run(QSqlQuery &q, const QString &sql, const QVariantList &binds)
{
    runStatement(q, sql, binds);
}

} // namespace

void DataSet::writeInsert()
{
    // Null values are left out of the statement, so the database gives those columns their
    // defaults.
    QVariant *values = activeValues();
    QStringList columns;
    QStringList marks;
    QVariantList binds;
    for (const QString &name : writableColumns()) {
        const QVariant &v = values[findField(name)->index()];
        if (v.isNull())
            continue;
        columns << name;
        marks << QStringLiteral("?");
        binds << dialect().storageValue(v);
    }
    // A record with every column null throws rather than run an INSERT with no columns.
    if (columns.isEmpty())
        throw QuintorError(QStringLiteral("O registro está vazio e não pode ser gravado."));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(updateTable(), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // The number the database gives the new row comes back into the record, which later
    // edits and deletes find it by.
    const TableDef *table = findTable(updateTable());
    Field *rowId = table && !table->rowIdColumn().isEmpty() ? findField(table->rowIdColumn()) : nullptr;
    // A row number the record already holds is inserted as given and not asked back.
    if (rowId && !rowId->isNull())
        rowId = nullptr;
    if (rowId)
        sql += QStringLiteral(" RETURNING ") + rowId->fieldName();
    QSqlQuery q(m_db);
    run(q, sql, binds);
    if (rowId) {
        if (q.next())
            values[rowId->index()] = coerce(rowId->type(), q.value(0));
        q.finish();  // SQLite: a statement with RETURNING must end before a commit
        rowsChanged();
    }
}

// Builds the condition that the column still holds what was read, adding its binds in marker
// order.
QString DataSet::unchangedCondition(const Field &field, const QVariant &original, QVariantList &binds) const
{
    const QString column = field.fieldName();
    if (original.isNull())
        return column + QStringLiteral(" IS NULL");
    switch (original.metaType().id()) {
    case QMetaType::Double: {
        // What was read may differ in the last bits from what the server holds.
        const double v = original.toDouble();
        // For 2500.75 the tolerance is about 2.5e-9; for 0.5 it is the floor, 1e-9, so the range
        // is 0.5 ± 1e-9.
        const double tolerance = qMax(std::abs(v) * 1e-12, 1e-9);
        binds << v - tolerance << v + tolerance;
        return column + QStringLiteral(" BETWEEN ? AND ?");
    }
    case QMetaType::QDateTime: {
        // A date compares as the instant it stores, to the millisecond the data set reads
        // (SQLite may hold one instant in several ISO forms; PostgreSQL keeps microseconds).
        const QDateTime v = original.toDateTime();
        if (dialect().isSQLite()) {
            binds << dialect().storageValue(v);
            // 0.00000002 days is about 1.7 ms, so stored forms of the same instant, to the
            // millisecond, match.
            return QStringLiteral("ABS(JULIANDAY(%1) - JULIANDAY(?)) < 0.00000002").arg(column);
        }
        binds << v.addMSecs(-1) << v.addMSecs(1);
        // Strictly between one millisecond before and after: a read value of 12:00:00.500 matches
        // server values above .499 and below .501.
        return QStringLiteral("%1 > ? AND %1 < ?").arg(column);
    }
    default:
        binds << dialect().storageValue(original);
        return column + QStringLiteral(" = ?");
    }
}

void DataSet::writeUpdate()
{
    const QVariant *values = activeValues();
    QStringList sets;
    QVariantList binds;
    QList<const Field *> changed;
    for (const QString &name : writableColumns()) {
        const Field *f = findField(name);
        const int i = f->index();
        // Only columns whose value differs from the one read are set; when none changed, no
        // statement runs.
        if (sameValue(values[i], m_originalValues[size_t(i)]))
            continue;
        sets << name + QStringLiteral(" = ?");
        binds << dialect().storageValue(values[i]);
        changed << f;
    }
    if (sets.isEmpty())
        return;
    // The key comes from the values as read, so a record whose key column was edited is still
    // found; the key binds follow the SET binds, as their markers do.
    QString where = keyCondition(m_originalValues.data(), binds);
    // Another workstation that changed one of these columns since the record was read makes
    // the update find no row instead of being overwritten.
    for (const Field *f : changed)
        where += QStringLiteral(" AND ") + unchangedCondition(*f, m_originalValues[size_t(f->index())], binds);
    writeOneRow(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(updateTable(), sets.join(QStringLiteral(", ")), where),
                binds);
}

void DataSet::writeDelete()
{
    QVariantList binds;
    // The key is taken from the current values, which deleteRecord has already restored when an
    // edit was cancelled.
    const QString where = keyCondition(activeValues(), binds);
    writeOneRow(QStringLiteral("DELETE FROM %1 WHERE %2").arg(updateTable(), where), binds);
}

namespace {

DbError notFound(const QString &sql)
{
    return DbError(QStringLiteral("O registro não foi encontrado: foi alterado ou excluído por outro usuário."),
                   QString(), DbErrorCategory::Other, sql);
}

// Undoes what a statement did unless it is released: a savepoint inside the caller's
// transaction, else a transaction of its own.
class RowWriteScope {
public:
    explicit RowWriteScope(const QSqlDatabase &db) : m_db(db)
    {
        QSqlQuery q(m_db);
        // A savepoint is tried first; if that statement fails, a transaction of its own is begun
        // instead, and DbError is thrown if that fails too.
        if (q.exec(QStringLiteral("SAVEPOINT QUINTOR_DATASET_ROW"))) {
            m_savepoint = true;
        } else if (!m_db.transaction()) {
            throw DbError::fromSqlError(m_db.lastError(), QStringLiteral("BEGIN"));
        }
    }
    ~RowWriteScope()
    {
        // Anything not kept by the end of the scope is undone, so an exception between the
        // statement and keep rolls it back.
        if (!m_done)
            undo();
    }
    void keep()
    {
        // Set first: a release or commit that fails throws without the destructor undoing again,
        // and a failed commit rolls back by itself.
        m_done = true;
        if (m_savepoint) {
            QSqlQuery q(m_db);
            if (!q.exec(QStringLiteral("RELEASE SAVEPOINT QUINTOR_DATASET_ROW")))
                throw DbError::fromSqlError(q.lastError(), q.lastQuery());
        } else if (!m_db.commit()) {
            const QSqlError error = m_db.lastError();
            m_db.rollback();
            throw DbError::fromSqlError(error, QStringLiteral("COMMIT"));
        }
    }
    void undo()
    {
        m_done = true;
        if (m_savepoint) {
            QSqlQuery q(m_db);
            // Rolling back to the savepoint and then releasing it undoes only this row's statement
            // and leaves the caller's transaction open; errors of both are ignored.
            q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT QUINTOR_DATASET_ROW"));
            q.exec(QStringLiteral("RELEASE SAVEPOINT QUINTOR_DATASET_ROW"));
        } else {
            m_db.rollback();
        }
    }

private:
    QSqlDatabase m_db;
    bool m_savepoint = false;
    bool m_done = false;
};

} // namespace

void DataSet::writeOneRow(const QString &sql, const QVariantList &binds)
{
    // A unique key reaches one row at most, so the statement runs directly; no row affected means
    // another user changed or deleted the record.
    if (keyIsUnique()) {
        QSqlQuery q(m_db);
        run(q, sql, binds);
        if (q.numRowsAffected() == 0)
            throw notFound(sql);
        return;
    }
    // Without a key the database keeps unique, the statement may reach several rows.
    RowWriteScope scope(m_db);
    QSqlQuery q(m_db);
    run(q, sql, binds);
    const int rows = q.numRowsAffected();
    // The query is finished before the savepoint is released or the transaction committed.
    q.finish();
    // Exactly one row keeps the write; none or several undo it, so a record the key cannot single
    // out never changes the rows that look like it.
    if (rows == 1) {
        scope.keep();
        return;
    }
    scope.undo();
    if (rows == 0)
        throw notFound(sql);
    throw DbError(QStringLiteral("A gravação foi desfeita: o registro não pode ser distinguido de outro igual a ele "
                                 "(%1 registros seriam atingidos).")
                      .arg(rows),
                  QString(), DbErrorCategory::Other, sql);
}

QList<Field *> DataSet::fields() const
{
    QList<Field *> list;
    list.reserve(int(m_fields.size()));
    // The data set keeps ownership of every field; the list only points to them.
    for (const auto &f : m_fields)
        list << f.get();
    return list;
}

Field *DataSet::findField(const QString &name) const
{
    const auto it = m_fieldIndex.constFind(upper(name));
    // Case-insensitive: names are kept in m_fieldIndex in upper case.
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[size_t(it.value())].get();
}

Field *DataSet::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f)
        throw QuintorError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return f;
}

Field *DataSet::addCalculatedField(const QString &name, FieldType type, int size)
{
    return addExtraField(name, type, FieldKind::Calculated, size);
}

Field *DataSet::addLookupField(const QString &name, FieldType type, const QStringList &keyFields, DataSet *lookupDataSet,
                               const QStringList &lookupKeyFields, const QString &resultField)
{
    Field *f = addExtraField(name, type, FieldKind::Lookup, 0);
    f->keyFields = keyFields;
    f->lookupDataSet = lookupDataSet;
    f->lookupKeyFields = lookupKeyFields;
    f->lookupResultField = resultField;
    if (lookupDataSet) {
        // A reset or any row change of the lookup source discards every cached lookup map of this
        // set; they are rebuilt on the next read.
        auto forget = [this] {
            m_lookupCache.clear();
            rowsChanged();
        };
        connect(lookupDataSet, &DataSet::dataReset, this, forget);
        connect(lookupDataSet, &DataSet::rowChanged, this, forget);
        connect(lookupDataSet, &DataSet::rowInserted, this, forget);
        connect(lookupDataSet, &DataSet::rowRemoved, this, forget);
    }
    return f;
}

Field *DataSet::addExtraField(const QString &name, FieldType type, FieldKind kind, int size)
{
    // Extra fields must be declared while the set is closed, because open lays out the row stride
    // from the field count.
    if (isActive())
        throw QuintorError(QStringLiteral("Campos calculados devem ser declarados com o conjunto de dados fechado."));
    if (findField(name))
        throw QuintorError(QStringLiteral("Campo '%1' já existe.").arg(name));
    // The field name is stored in upper case, like the data fields.
    auto field = std::make_unique<Field>(this, upper(name), type, kind, size);
    field->m_index = int(m_fields.size());
    m_fieldIndex.insert(upper(name), field->m_index);
    m_fields.push_back(std::move(field));
    return m_fields.back().get();
}

bool DataSet::quiet()
{
    // Answering true also records that a reset is owed, so enableControls sends one; every signal
    // site asks this, which is how a suppressed change is remembered.
    if (m_disableCount == 0)
        return false;
    m_resetPending = true;
    return true;
}

void DataSet::setFieldSetup(const QString &name, std::function<void(Field &)> setup)
{
    // The setup is kept for fields made at later opens and is also applied at once to a field that
    // already exists.
    m_fieldSetups.insert(upper(name), setup);
    if (Field *f = findField(name))
        setup(*f);
}

QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    // A row or field out of range gives null.
    if (row < 0 || row >= int(m_ids.size()) || fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return QVariant();
    const Field &f = *m_fields[size_t(fieldIndex)];
    if (f.kind() == FieldKind::Lookup)
        return lookupValue(f, rowValues(row));
    return rowValues(row)[fieldIndex];
}

QVariant DataSet::lookupValue(const Field &field, const QVariant *values) const
{
    DataSet *source = field.lookupDataSet;
    // A source that is missing or closed gives null.
    if (!source || !source->isActive())
        return QVariant();
    auto keyText = [](const QVariantList &keyValues) {
        QString text;
        for (const QVariant &v : keyValues)
            text += (v.isNull() ? QStringLiteral("\x01") : v.toString()) + QChar(0x1f);
        return text;
    };
    auto cache = m_lookupCache.find(&field);
    // One map per lookup field, from the source's key text to its result value, built at first use
    // by scanning the source from the last row back, so the first source row wins for a repeated
    // key.
    if (cache == m_lookupCache.end()) {
        QHash<QString, QVariant> map;
        QList<int> keyIndexes;
        for (const QString &k : field.lookupKeyFields)
            keyIndexes << source->fieldByName(k)->index();
        const int result = source->fieldByName(field.lookupResultField)->index();
        for (int r = source->recordCount() - 1; r >= 0; --r) {
            QVariantList keys;
            for (int i : keyIndexes)
                keys << source->valueAt(r, i);
            map.insert(keyText(keys), source->valueAt(r, result));
        }
        cache = m_lookupCache.insert(&field, map);
    }
    QVariantList keys;
    for (const QString &k : field.keyFields) {
        const Field *own = findField(k);
        // A key field that this set does not have counts as null.
        keys << (own ? values[own->index()] : QVariant());
    }
    // Keys are compared as text so that an integer code finds its text twin ("5" and 5).
    return cache.value().value(keyText(keys));
}

void DataSet::setMasterSource(DataSet *master)
{
    // Only the connections to the old master are dropped.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (!master)
        return;
    connect(master, &DataSet::currentChanged, this, &DataSet::onMasterChanged);
    connect(master, &DataSet::dataReset, this, &DataSet::onMasterChanged);
}

void DataSet::onMasterChanged()
{
    if (!m_master)
        return;
    if (!m_master->isActive()) {
        // A closed master closes the detail too.
        close();
        return;
    }
    // Each parameter of this statement named like a master field takes that field's current value.
    for (const QString &name : paramNames())
        if (Field *f = m_master->findField(name))
            setParam(name, f->value());
    // Only an open detail is re-read; a closed one keeps the new parameters for its next open. An
    // edit in progress is cancelled, not posted.
    if (isActive()) {
        if (isEditing())
            cancel();
        close();
        open();
    }
}

// Calls nest: each disableControls needs a matching enableControls.
void DataSet::disableControls() { ++m_disableCount; }

void DataSet::enableControls()
{
    // An enable without a matching disable is ignored.
    if (m_disableCount == 0)
        return;
    // Only the last enable, and only when something was suppressed meanwhile, sends one reset, the
    // current state and a current-row change.
    if (--m_disableCount == 0 && m_resetPending) {
        m_resetPending = false;
        Q_EMIT dataReset();
        Q_EMIT stateChanged(m_state);
        Q_EMIT currentChanged();
    }
}

} // namespace quintor
