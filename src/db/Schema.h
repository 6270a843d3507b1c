#pragma once
// The catalogue of every table and column of the office's database, and what is derived
// from it: the DDL of each backend and the creation of missing tables at connection time.

#include "db/SqlDialect.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace quintor {

enum class ColumnType {
    Text,       // text of at most `size` characters, stored unpadded
    FixedText,  // fixed-width text of `size` characters; stored unpadded as well
    Integer,    // 32-bit signed
    Number,     // double precision
    DateTime,   // date with optional time of day
    Memo        // text without a limit
};

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;          // text widths; 0 for the other types
    bool notNull = false;
    bool identity = false;  // an integer the database numbers itself (see kRowIdColumn)
};

// The hidden row number of a table that has no key of its own and whose rows screens edit or
// delete one by one: an integer numbered by the database, unique, never shown. Data sets find
// the rows of such a table by it.
inline constexpr char kRowIdColumn[] = "IDREGISTRO";

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
    QStringList dayColumns;  // date-time columns among `columns` indexed by their day only
};

// A row of `table` whose `columns` equal the key of `referencedTable` keeps that row from
// being deleted (the delete is refused with the referenced-row error).
struct ReferenceDef {
    QString table;
    QStringList columns;
    QString referencedTable;
    QStringList referencedColumns;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QStringList key;       // unique; rows are found, updated and deleted by it
    QList<IndexDef> indexes;

    const ColumnDef *column(const QString &name) const;  // case-insensitive; nullptr if absent
    // The identity column (kRowIdColumn) of a table without a key; empty when it has none.
    QString rowIdColumn() const;
};

// Every table, in creation order.
const QList<TableDef> &schemaTables();
const TableDef *findTable(const QString &name);  // case-insensitive; nullptr if absent
const QList<ReferenceDef> &schemaReferences();

// The type a column of this name has in the catalogue (column names carry one type across
// tables); false when no table has such a column. The one name declared with two types
// (CCODSERVICO: fixed text in SERVICOS, plain text where other tables name a service)
// reports the type most tables give it, Text.
bool catalogColumnType(const QString &columnName, ColumnType *type);

// Column names that the catalogue declares with more than one type, each with every table
// that declares it and the type declared there (tables in catalogue order).
struct ColumnTypeConflict {
    QString columnName;
    QStringList tables;
    QList<ColumnType> types;
};
QList<ColumnTypeConflict> columnTypeConflicts();

// The text every refusal of the reference triggers carries (DbError::categorize reads it).
inline constexpr char kReferencedRowMarker[] = "QUINTOR_REFERENCED_ROW";

// The table of our own in which the database keeps the schema version it was brought up to:
// one row per upgrade step applied (IVERSAO, DDATA_APLICACAO, CDESCRICAO).
inline constexpr char kSchemaVersionTable[] = "QUINTOR_VERSAO";

// The statements that create the whole schema on `backend` (tables, indexes, the triggers
// that refuse deleting referenced rows), each idempotent.
QStringList schemaDdl(Backend backend);

// Creates what is missing (tables, indexes, triggers), runs the upgrade steps the database has
// not had (each adds, or widens a column, and keeps every row) and records the schema
// version. Throws DbError on failure, leaving the database as it was. A unique index that
// rows already there would break is left out: `warnings` receives a text for the user that
// names those rows (at every start-up, until they are corrected).
void ensureSchema(const QSqlDatabase &db, QStringList *warnings = nullptr);

// The version the catalogue describes; the database keeps the one it was brought up to.
int schemaVersion();
// The version recorded in the database; 0 when it keeps none. Throws DbError on failure.
int storedSchemaVersion(const QSqlDatabase &db);

} // namespace quintor
