#pragma once
// Building blocks of the schema catalogue, shared by the files that describe one area each.
// Not part of the public interface: include db/Schema.h.

#include "db/Schema.h"

#include <initializer_list>

namespace quintor::schema_detail {

inline ColumnDef text(const char *name, int size)
{
    return ColumnDef{QString::fromLatin1(name), ColumnType::Text, size, false};
}
inline ColumnDef fixedText(const char *name, int size)
{
    return ColumnDef{QString::fromLatin1(name), ColumnType::FixedText, size, false};
}
inline ColumnDef integer(const char *name) { return ColumnDef{QString::fromLatin1(name), ColumnType::Integer, 0, false}; }
inline ColumnDef number(const char *name) { return ColumnDef{QString::fromLatin1(name), ColumnType::Number, 0, false}; }
inline ColumnDef dateTime(const char *name) { return ColumnDef{QString::fromLatin1(name), ColumnType::DateTime, 0, false}; }
inline ColumnDef memo(const char *name) { return ColumnDef{QString::fromLatin1(name), ColumnType::Memo, 0, false}; }
// The hidden row number of a table without a key (kRowIdColumn).
inline ColumnDef rowId()
{
    ColumnDef c{QString::fromLatin1(kRowIdColumn), ColumnType::Integer, 0, false};
    c.identity = true;
    return c;
}
// A column that must hold a value even though it is not part of the key.
inline ColumnDef required(ColumnDef column)
{
    column.notNull = true;
    return column;
}

inline QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

// A non-unique index named IX_<table>_<first column>.
inline IndexDef index(const char *table, std::initializer_list<const char *> columns)
{
    const QStringList cols = names(columns);
    return IndexDef{QStringLiteral("IX_%1_%2").arg(QString::fromLatin1(table), cols.first()), cols, false, {}};
}
inline IndexDef uniqueIndex(const char *table, std::initializer_list<const char *> columns)
{
    const QStringList cols = names(columns);
    return IndexDef{QStringLiteral("UX_%1_%2").arg(QString::fromLatin1(table), cols.first()), cols, true, {}};
}
// A unique index in which the date-time column `dayColumn` counts by its day, named
// UX_<table>_DIA.
inline IndexDef uniquePerDayIndex(const char *table, std::initializer_list<const char *> columns, const char *dayColumn)
{
    return IndexDef{QStringLiteral("UX_%1_DIA").arg(QString::fromLatin1(table)), names(columns), true,
                    {QString::fromLatin1(dayColumn)}};
}

// The key columns become NOT NULL; the key itself is created as the unique index PK_<table>.
TableDef table(const char *name, QList<ColumnDef> columns, std::initializer_list<const char *> key = {},
               QList<IndexDef> indexes = {});

inline ReferenceDef reference(const char *table, std::initializer_list<const char *> columns,
                              const char *referencedTable, std::initializer_list<const char *> referencedColumns)
{
    return ReferenceDef{QString::fromLatin1(table), names(columns), QString::fromLatin1(referencedTable),
                        names(referencedColumns)};
}

// The tables of each area, in creation order, and the references among them.
void appendUserAndClientTables(QList<TableDef> &tables);
void appendBillingTables(QList<TableDef> &tables);
void appendTaxTables(QList<TableDef> &tables);
void appendWorkflowAndControlTables(QList<TableDef> &tables);

void appendClientReferences(QList<ReferenceDef> &refs);
void appendBillingReferences(QList<ReferenceDef> &refs);
void appendTaxReferences(QList<ReferenceDef> &refs);
void appendWorkflowReferences(QList<ReferenceDef> &refs);

} // namespace quintor::schema_detail
