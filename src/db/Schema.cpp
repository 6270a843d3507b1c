// The catalogue as a whole: the tables of every area in creation order, the references
// among them, and the look-ups the data layer makes in it.
#include "db/Schema.h"

#include "db/SchemaCatalog_p.h"

#include <QHash>

namespace quintor {

const ColumnDef *TableDef::column(const QString &columnName) const
{
    for (const ColumnDef &c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString TableDef::rowIdColumn() const
{
    for (const ColumnDef &c : columns)
        if (c.identity)
            return c.name;
    return QString();
}

namespace schema_detail {

TableDef table(const char *name, QList<ColumnDef> columns, std::initializer_list<const char *> key,
               QList<IndexDef> indexes)
{
    TableDef t;
    t.name = QString::fromLatin1(name);
    t.key = names(key);
    for (ColumnDef &c : columns)
        if (t.key.contains(c.name))
            c.notNull = true;
    t.columns = std::move(columns);
    t.indexes = std::move(indexes);
    return t;
}

} // namespace schema_detail

const QList<TableDef> &schemaTables()
{
    static const QList<TableDef> tables = [] {
        QList<TableDef> out;
        schema_detail::appendUserAndClientTables(out);
        schema_detail::appendBillingTables(out);
        schema_detail::appendTaxTables(out);
        schema_detail::appendWorkflowAndControlTables(out);
        return out;
    }();
    return tables;
}

const TableDef *findTable(const QString &name)
{
    for (const TableDef &t : schemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const QList<ReferenceDef> &schemaReferences()
{
    static const QList<ReferenceDef> refs = [] {
        QList<ReferenceDef> out;
        schema_detail::appendClientReferences(out);
        schema_detail::appendBillingReferences(out);
        schema_detail::appendTaxReferences(out);
        schema_detail::appendWorkflowReferences(out);
        return out;
    }();
    return refs;
}

QList<ColumnTypeConflict> columnTypeConflicts()
{
    QList<ColumnTypeConflict> out;
    QHash<QString, int> seen;  // column name -> index in out, or -1 when single-typed so far
    QHash<QString, ColumnDef> first;
    QHash<QString, QString> firstTable;
    for (const TableDef &t : schemaTables()) {
        for (const ColumnDef &c : t.columns) {
            const QString key = c.name.toUpper();
            if (!first.contains(key)) {
                first.insert(key, c);
                firstTable.insert(key, t.name);
                continue;
            }
            if (first.value(key).type == c.type)
                continue;
            int at = seen.value(key, -1);
            if (at < 0) {
                ColumnTypeConflict conflict;
                conflict.columnName = key;
                conflict.tables << firstTable.value(key);
                conflict.types << first.value(key).type;
                out << conflict;
                at = int(out.size()) - 1;
                seen.insert(key, at);
            }
            out[at].tables << t.name;
            out[at].types << c.type;
        }
    }
    return out;
}

bool catalogColumnType(const QString &columnName, ColumnType *type)
{
    // Most columns carry one type wherever they appear. Where a name is declared with two
    // (a code kept as fixed-width text in its own table and as plain text where other tables
    // name it), the type of most tables is the one reported.
    static const QHash<QString, ColumnType> types = [] {
        QHash<QString, QList<ColumnType>> all;
        QStringList order;
        for (const TableDef &t : schemaTables())
            for (const ColumnDef &c : t.columns) {
                const QString key = c.name.toUpper();
                if (!all.contains(key))
                    order << key;
                all[key] << c.type;
            }
        QHash<QString, ColumnType> out;
        for (const QString &key : order) {
            const QList<ColumnType> &list = all.value(key);
            ColumnType best = list.first();
            qsizetype bestCount = 0;
            for (ColumnType candidate : list) {
                const qsizetype n = list.count(candidate);
                if (n > bestCount) {
                    best = candidate;
                    bestCount = n;
                }
            }
            out.insert(key, best);
        }
        return out;
    }();
    const auto it = types.constFind(columnName.toUpper());
    if (it == types.constEnd())
        return false;
    if (type)
        *type = it.value();
    return true;
}

} // namespace quintor
