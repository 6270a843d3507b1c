// The DDL of each backend, derived from the catalogue, and the creation of what is missing
// at connection time.
//
// Keys are unique indexes named PK_<table> (an integer primary key would become SQLite's
// row id, which numbers a NULL key instead of refusing it). Referenced rows are protected
// by triggers, not foreign keys: the office's data holds codes that name nothing (a client
// without a Simples table has "0000", a union left empty, a group never registered, rows
// brought over from older databases), and only the deletion of a named row, or a change of
// its key, is refused. The refusal carries kReferencedRowMarker; on PostgreSQL it also has
// the foreign-key SQLSTATE 23503.
#include "db/Schema.h"

#include "db/Database.h"
#include "db/DbError.h"

#include <QDebug>
#include <algorithm>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace quintor {

namespace {

// ---------------------------------------------------------------------------------------
// Statements

QString columnType(const ColumnDef &c, Backend backend)
{
    switch (c.type) {
    case ColumnType::Text:
    case ColumnType::FixedText:
        return QStringLiteral("VARCHAR(%1)").arg(c.size);
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Number:
        // Qt's SQLite driver reports a double only for this exact declared type.
        return backend == Backend::SQLite ? QStringLiteral("DOUBLE") : QStringLiteral("DOUBLE PRECISION");
    case ColumnType::DateTime:
        return backend == Backend::SQLite ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
    case ColumnType::Memo:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

QString columnDdl(const ColumnDef &c, Backend backend)
{
    QString out = c.name + QLatin1Char(' ') + columnType(c, backend);
    if (c.notNull)
        out += QStringLiteral(" NOT NULL");
    // SQLite does not hold text to its declared width; PostgreSQL refuses oversize text
    // with 22001, SQLite with this check.
    if (backend == Backend::SQLite && (c.type == ColumnType::Text || c.type == ColumnType::FixedText))
        out += QStringLiteral(" CHECK (length(%1) <= %2)").arg(c.name).arg(c.size);
    return out;
}

QString createTableDdl(const TableDef &t, Backend backend)
{
    QStringList cols;
    for (const ColumnDef &c : t.columns)
        cols << QStringLiteral("  ") + columnDdl(c, backend);
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n%2\n)").arg(t.name, cols.join(QStringLiteral(",\n")));
}

QString keyIndexName(const TableDef &t) { return QStringLiteral("PK_") + t.name; }

// Every index of a table, the key first.
QList<IndexDef> allIndexes(const TableDef &t)
{
    QList<IndexDef> out;
    if (!t.key.isEmpty())
        out << IndexDef{keyIndexName(t), t.key, true};
    out << t.indexes;
    return out;
}

QString createIndexDdl(const QString &tableName, const IndexDef &index)
{
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, tableName,
             index.columns.join(QStringLiteral(", ")));
}

const char *const kVersionColumns = "IVERSAO INTEGER NOT NULL, DDATA_APLICACAO %1, CDESCRICAO VARCHAR(60)";

QStringList versionTableDdl(Backend backend)
{
    const QString table = QString::fromLatin1(kSchemaVersionTable);
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                .arg(table, QString::fromLatin1(kVersionColumns)
                                .arg(backend == Backend::SQLite ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP"))),
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS PK_%1 ON %1 (IVERSAO)").arg(table)};
}

// The references that keep the rows of one table.
struct Protection {
    QString table;
    QStringList keyColumns;  // every referenced column, in order of first use
    QList<ReferenceDef> refs;
};

QList<Protection> protections(const QList<ReferenceDef> &refs)
{
    QList<Protection> out;
    for (const ReferenceDef &r : refs) {
        auto it = std::find_if(out.begin(), out.end(), [&](const Protection &p) { return p.table == r.referencedTable; });
        if (it == out.end()) {
            out << Protection{r.referencedTable, {}, {}};
            it = out.end() - 1;
        }
        it->refs << r;
        for (const QString &c : r.referencedColumns)
            if (!it->keyColumns.contains(c))
                it->keyColumns << c;
    }
    return out;
}

QString refusalText(const ReferenceDef &r)
{
    return QStringLiteral("%1: row of %2 is named by %3 (%4)")
        .arg(QLatin1String(kReferencedRowMarker), r.referencedTable, r.table, r.columns.join(QStringLiteral(", ")));
}

QString namedBy(const ReferenceDef &r)
{
    QStringList match;
    for (int i = 0; i < r.columns.size(); ++i)
        match << QStringLiteral("%1 = OLD.%2").arg(r.columns.at(i), r.referencedColumns.at(i));
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(r.table, match.join(QStringLiteral(" AND ")));
}

QString sqliteDeleteTrigger(const Protection &p) { return QStringLiteral("TRG_%1_REF_DELETE").arg(p.table); }
QString sqliteUpdateTrigger(const Protection &p) { return QStringLiteral("TRG_%1_REF_UPDATE").arg(p.table); }
QString pgTrigger(const Protection &p) { return QStringLiteral("TRG_%1_REF").arg(p.table); }
QString pgFunction(const Protection &p) { return QStringLiteral("QUINTOR_REF_%1").arg(p.table); }

QString changedCondition(const QStringList &columns, const char *form)
{
    QStringList parts;
    for (const QString &c : columns)
        parts << QString::fromLatin1(form).arg(c);
    return parts.join(QStringLiteral(" OR "));
}

QStringList sqliteTriggers(const Protection &p)
{
    QStringList onDelete, onUpdate;
    for (const ReferenceDef &r : p.refs) {
        const QString raise = QStringLiteral("  SELECT RAISE(ABORT, %1) WHERE ").arg(SqlDialect::quote(refusalText(r)));
        onDelete << raise + namedBy(r) + QLatin1Char(';');
        onUpdate << raise + QStringLiteral("(%1) AND ").arg(changedCondition(r.referencedColumns, "NEW.%1 IS NOT OLD.%1"))
                        + namedBy(r) + QLatin1Char(';');
    }
    return {QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE DELETE ON %2 FOR EACH ROW\nBEGIN\n%3\nEND")
                .arg(sqliteDeleteTrigger(p), p.table, onDelete.join(QLatin1Char('\n'))),
            QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 BEFORE UPDATE OF %2 ON %3 FOR EACH ROW\nBEGIN\n%4\nEND")
                .arg(sqliteUpdateTrigger(p), p.keyColumns.join(QStringLiteral(", ")), p.table,
                     onUpdate.join(QLatin1Char('\n')))};
}

QString pgFunctionDdl(const Protection &p)
{
    QStringList onDelete, onUpdate;
    for (const ReferenceDef &r : p.refs) {
        const QString check = QStringLiteral("IF %1 THEN\n      RAISE EXCEPTION %2 USING ERRCODE = '23503';\n    END IF;")
                                  .arg(namedBy(r), SqlDialect::quote(refusalText(r)));
        onDelete << QStringLiteral("    ") + check;
        onUpdate << QStringLiteral("  IF %1 THEN\n    %2\n  END IF;")
                        .arg(changedCondition(r.referencedColumns, "NEW.%1 IS DISTINCT FROM OLD.%1"), check);
    }
    return QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS TRIGGER LANGUAGE plpgsql AS $body$\n"
                          "BEGIN\n"
                          "  IF TG_OP = 'DELETE' THEN\n%2\n    RETURN OLD;\n  END IF;\n"
                          "%3\n"
                          "  RETURN NEW;\n"
                          "END\n$body$")
        .arg(pgFunction(p), onDelete.join(QLatin1Char('\n')), onUpdate.join(QLatin1Char('\n')));
}

QString pgTriggerDdl(const Protection &p)
{
    return QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE OR UPDATE OF %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %4()")
        .arg(pgTrigger(p), p.keyColumns.join(QStringLiteral(", ")), p.table, pgFunction(p));
}

// ---------------------------------------------------------------------------------------
// What the database holds

class Session {
public:
    Session(const QSqlDatabase &db) : m_db(db), m_backend(SqlDialect::of(db).backend()) {}

    Backend backend() const { return m_backend; }
    const QSqlDatabase &db() const { return m_db; }

    void exec(const QString &sql) const { execStatement(m_db, sql); }

    QList<QStringList> rows(const QString &sql, int columns) const
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.exec(sql))
            throw DbError::fromSqlError(q.lastError(), sql);
        QList<QStringList> out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < columns; ++i)
                row << q.value(i).toString();
            out << row;
        }
        return out;
    }

    // Names of tables, indexes and triggers, upper case.
    void read()
    {
        m_tables.clear();
        m_indexes.clear();
        m_triggers.clear();
        m_columns.clear();
        m_allColumnsRead = false;
        if (m_backend == Backend::SQLite) {
            for (const QStringList &r : rows(QStringLiteral("SELECT type, name FROM sqlite_master"), 2)) {
                const QString name = r.at(1).toUpper();
                if (r.at(0) == QLatin1String("table"))
                    m_tables.insert(name);
                else if (r.at(0) == QLatin1String("index"))
                    m_indexes.insert(name);
                else if (r.at(0) == QLatin1String("trigger"))
                    m_triggers.insert(name);
            }
        } else {
            for (const QStringList &r : rows(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                            "WHERE table_schema = current_schema()"),
                                             1))
                m_tables.insert(r.at(0).toUpper());
            for (const QStringList &r :
                 rows(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"), 1))
                m_indexes.insert(r.at(0).toUpper());
            for (const QStringList &r :
                 rows(QStringLiteral("SELECT t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                     "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                     "WHERE n.nspname = current_schema() AND NOT t.tgisinternal"),
                      1))
                m_triggers.insert(r.at(0).toUpper());
        }
    }

    bool hasTable(const QString &name) const { return m_tables.contains(name.toUpper()); }
    bool hasIndex(const QString &name) const { return m_indexes.contains(name.toUpper()); }
    bool hasTrigger(const QString &name) const { return m_triggers.contains(name.toUpper()); }

    // The live columns of a table, upper case (read once per table and refresh).
    const QSet<QString> &columns(const QString &table)
    {
        const QString key = table.toUpper();
        auto it = m_columns.find(key);
        if (it != m_columns.end())
            return it.value();
        if (m_backend == Backend::SQLite) {
            QSet<QString> cols;
            for (const QStringList &r : rows(QStringLiteral("PRAGMA table_info(%1)").arg(table), 2))
                cols.insert(r.at(1).toUpper());
            return m_columns.insert(key, cols).value();
        }
        // One look-up for every table: the server's catalogue views are slow to ask per table.
        if (!m_allColumnsRead) {
            m_allColumnsRead = true;
            for (const QStringList &r : rows(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                                            "WHERE table_schema = current_schema()"),
                                             2))
                m_columns[r.at(0).toUpper()].insert(r.at(1).toUpper());
        }
        return m_columns[key];
    }

    bool hasColumns(const QString &table, const QStringList &names)
    {
        const QSet<QString> &cols = columns(table);
        return std::all_of(names.begin(), names.end(), [&](const QString &n) { return cols.contains(n.toUpper()); });
    }

    // For upgrade steps: adds a catalogue column to an existing table that lacks it.
    void addColumnIfMissing(const QString &table, const QString &column)
    {
        const TableDef *t = findTable(table);
        const ColumnDef *c = t ? t->column(column) : nullptr;
        if (!c || !hasTable(table) || columns(table).contains(column.toUpper()))
            return;
        ColumnDef added = *c;
        added.notNull = false;  // existing rows have no value for it
        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t->name, columnDdl(added, m_backend)));
        m_columns.clear();
        m_allColumnsRead = false;
    }

private:
    QSqlDatabase m_db;
    Backend m_backend;
    QSet<QString> m_tables, m_indexes, m_triggers;
    QHash<QString, QSet<QString>> m_columns;
    bool m_allColumnsRead = false;
};

// ---------------------------------------------------------------------------------------
// Upgrade steps: each only adds (a table, a column, an index) and never loses data. The
// tables, indexes and triggers of the catalogue are created whenever missing; a step does
// what that cannot, such as adding a column to a table that already exists
// (Session::addColumnIfMissing). Steps run in order, in the transaction of ensureSchema.

struct UpgradeStep {
    int version;
    const char *description;
    void (*apply)(Session &);
};

const UpgradeStep kUpgradeSteps[] = {
    {1, "Tabelas, indices e gatilhos iniciais", nullptr},
};

void createMissingTables(Session &s)
{
    for (const TableDef &t : schemaTables())
        if (!s.hasTable(t.name))
            s.exec(createTableDdl(t, s.backend()));
}

void createMissingIndexes(Session &s)
{
    for (const TableDef &t : schemaTables()) {
        for (const IndexDef &index : allIndexes(t)) {
            if (s.hasIndex(index.name))
                continue;
            if (!s.hasColumns(t.name, index.columns)) {
                qWarning("schema: table %s lacks a column of index %s; index not created", qPrintable(t.name),
                         qPrintable(index.name));
                continue;
            }
            s.exec(createIndexDdl(t.name, index));
        }
    }
}

bool usable(Session &s, const ReferenceDef &r)
{
    if (s.hasColumns(r.table, r.columns) && s.hasColumns(r.referencedTable, r.referencedColumns))
        return true;
    qWarning("schema: %s (%s) -> %s (%s) lacks a column; reference not enforced", qPrintable(r.table),
             qPrintable(r.columns.join(QLatin1Char(','))), qPrintable(r.referencedTable),
             qPrintable(r.referencedColumns.join(QLatin1Char(','))));
    return false;
}

// `refresh`: the version changed, so triggers that exist are rebuilt from the catalogue.
void createTriggers(Session &s, bool refresh)
{
    for (Protection p : protections(schemaReferences())) {
        const QStringList names = s.backend() == Backend::SQLite
                                      ? QStringList{sqliteDeleteTrigger(p), sqliteUpdateTrigger(p)}
                                      : QStringList{pgTrigger(p)};
        const bool complete = std::all_of(names.begin(), names.end(), [&](const QString &n) { return s.hasTrigger(n); });
        if (complete && !refresh)
            continue;
        p.refs.erase(std::remove_if(p.refs.begin(), p.refs.end(), [&](const ReferenceDef &r) { return !usable(s, r); }),
                     p.refs.end());
        if (p.refs.isEmpty())
            continue;
        if (s.backend() == Backend::SQLite) {
            const QStringList ddl = sqliteTriggers(p);
            for (int i = 0; i < ddl.size(); ++i) {
                if (s.hasTrigger(names.at(i))) {
                    if (!refresh)
                        continue;
                    s.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(names.at(i)));
                }
                s.exec(ddl.at(i));
            }
        } else {
            s.exec(pgFunctionDdl(p));
            if (!s.hasTrigger(pgTrigger(p)))  // an existing one keeps watching the same key columns
                s.exec(pgTriggerDdl(p));
        }
    }
}

int readStoredVersion(const Session &s)
{
    const QList<QStringList> r =
        s.rows(QStringLiteral("SELECT MAX(IVERSAO) FROM %1").arg(QLatin1String(kSchemaVersionTable)), 1);
    return r.isEmpty() ? 0 : r.first().first().toInt();
}

} // namespace

int schemaVersion() { return std::end(kUpgradeSteps)[-1].version; }

int storedSchemaVersion(const QSqlDatabase &db)
{
    Session s(db);
    s.read();
    return s.hasTable(QLatin1String(kSchemaVersionTable)) ? readStoredVersion(s) : 0;
}

QStringList schemaDdl(Backend backend)
{
    QStringList out = versionTableDdl(backend);
    for (const TableDef &t : schemaTables())
        out << createTableDdl(t, backend);
    for (const TableDef &t : schemaTables())
        for (const IndexDef &index : allIndexes(t))
            out << createIndexDdl(t.name, index);
    for (const Protection &p : protections(schemaReferences())) {
        if (backend == Backend::SQLite) {
            out << sqliteTriggers(p);
        } else {
            out << pgFunctionDdl(p) << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(pgTrigger(p), p.table)
                << pgTriggerDdl(p);
        }
    }
    return out;
}

void ensureSchema(const QSqlDatabase &db)
{
    QSqlDatabase conn = db;
    // SQLite: the write lock from the start, so that a second program starting at the same
    // moment waits (busy timeout) instead of failing when its read turns into a write.
    if (SqlDialect::of(conn).isSQLite())
        execStatement(conn, QStringLiteral("BEGIN IMMEDIATE"));
    else if (!conn.transaction())
        throw DbError::fromSqlError(conn.lastError(), QStringLiteral("BEGIN"));
    try {
        Session s(conn);
        // Two workstations starting at once: the second waits for the first to finish.
        if (s.backend() == Backend::PostgreSQL)
            s.rows(QStringLiteral("SELECT pg_advisory_xact_lock(7151190426)"), 1);
        s.read();

        if (!s.hasTable(QLatin1String(kSchemaVersionTable)))
            for (const QString &sql : versionTableDdl(s.backend()))
                s.exec(sql);
        const int stored = readStoredVersion(s);

        createMissingTables(s);
        s.read();
        QList<const UpgradeStep *> applied;
        for (const UpgradeStep &step : kUpgradeSteps) {
            if (step.version <= stored)
                continue;
            if (step.apply)
                step.apply(s);
            applied << &step;
        }
        createMissingIndexes(s);
        createTriggers(s, !applied.isEmpty());

        const QString now = SqlDialect::of(conn).currentDateTime();
        for (const UpgradeStep *step : applied)
            s.exec(QStringLiteral("INSERT INTO %1 (IVERSAO, DDATA_APLICACAO, CDESCRICAO) VALUES (%2, %3, %4)")
                       .arg(QLatin1String(kSchemaVersionTable))
                       .arg(step->version)
                       .arg(now, SqlDialect::quote(QString::fromLatin1(step->description))));
    } catch (...) {
        conn.rollback();
        throw;
    }
    if (!conn.commit()) {
        const QSqlError error = conn.lastError();
        conn.rollback();
        throw DbError::fromSqlError(error, QStringLiteral("COMMIT"));
    }
}

} // namespace quintor
