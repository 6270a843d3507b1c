// The schema catalogue against the live database of the backend under test: tables and
// columns as declared, keys unique, referenced rows kept, widths enforced, and the creation
// at connection time harmless to repeat and to tables that already exist.
#include "TestDb.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

using namespace quintor;
using quintor::test::rowCount;
using quintor::test::scalar;

// Registering both enums as metatypes lets them be QFETCH columns and QCOMPARE arguments in the
// data-driven slots below.
Q_DECLARE_METATYPE(quintor::ColumnType)
Q_DECLARE_METATYPE(quintor::DbErrorCategory)

namespace {

using Row = QList<QPair<QString, QVariant>>;

// The helpers cache nothing. Each call looks up the default connection and its dialect again, so
// after TestDatabase::recreate they work on whatever database the connection then holds.
QSqlDatabase db() { return QSqlDatabase::database(); }
const SqlDialect &dialect() { return SqlDialect::of(db()); }
bool isSQLite() { return dialect().isSQLite(); }

// Statements run through execStatement. The tests expect its failures to be thrown as DbError,
// which DB_OK turns into a failed check and refusal turns into a category.
void exec(const QString &sql) { execStatement(db(), sql); }

// Builds a parameterised INSERT from the row's column names, with one "?" per column, and binds
// the values in the same order. For example, {{"A",1},{"B","x"}} on table T gives "INSERT INTO T
// (A, B) VALUES (?, ?)", bound with 1 and then "x". A failed prepare or exec is thrown as a
// DbError that carries the SQL.
void insertRow(const QString &table, const Row &row)
{
    QStringList cols, marks;
    for (const auto &v : row) {
        cols << v.first;
        marks << QStringLiteral("?");
    }
    // Only the values travel as bound parameters. The table and column names are spliced into the
    // text, so they must be catalogue names.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery q(db());
    if (!q.prepare(sql))
        throw DbError::fromSqlError(q.lastError(), sql);
    // addBindValue is positional, so this loop must walk the row in the same order as the loop
    // that built the column list.
    for (const auto &v : row)
        q.addBindValue(v.second);
    if (!q.exec())
        throw DbError::fromSqlError(q.lastError(), sql);
}

// Renders a value as SQL text for statements built by string. Null becomes NULL and strings are
// quoted by SqlDialect. Dates and date-times take the backend's literal form. Anything else, such
// as a number, falls back to QVariant::toString, so 7.5 becomes "7.5".
QString literal(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.metaType().id() == QMetaType::QString)
        return SqlDialect::quote(v.toString());
    if (v.metaType().id() == QMetaType::QDate)
        return dialect().dateLiteral(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime)
        return dialect().dateTimeLiteral(v.toDateTime());
    return v.toString();
}

// Joins the row into an AND condition. A null value becomes "IS NULL", because "= NULL" matches no
// row in SQL. For example, {{"A",1},{"B",null}} gives "A = 1 AND B IS NULL".
QString whereOf(const Row &row)
{
    QStringList parts;
    for (const auto &v : row)
        parts << (v.second.isNull() ? v.first + QStringLiteral(" IS NULL") : v.first + QStringLiteral(" = ") + literal(v.second));
    return parts.join(QStringLiteral(" AND "));
}

// A value of the column's type; text fits any width (the seed is a single digit).
QVariant sample(const ColumnDef &c, int seed)
{
    // Text uses seed modulo 10, so it is one character and fits even a width-1 column. Days wrap
    // at 28, so the date is always valid. With seed 5 the results are "5", 5, 5.5 and 2024-01-06.
    switch (c.type) {
    case ColumnType::Text:
    case ColumnType::FixedText:
    case ColumnType::Memo:
        return QString::number(seed % 10);
    case ColumnType::Integer:
        return seed;
    case ColumnType::Number:
        return seed + 0.5;
    case ColumnType::DateTime:
        return QDate(2024, 1, 1 + seed % 28);
    }
    // Reached only for a value outside the enum. The null QVariant it returns would be inserted as
    // NULL.
    return QVariant();
}

// The key and required columns of a table, filled from `seed`.
Row minimalRow(const TableDef &t, int seed)
{
    // Only NOT NULL or key columns are filled, so the insert carries the least the table accepts.
    // Key membership is tested by exact name, which relies on the upper-case names that
    // catalogueIsWellFormed checks.
    Row row;
    for (const ColumnDef &c : t.columns)
        if (c.notNull || t.key.contains(c.name))
            row << qMakePair(c.name, sample(c, seed));
    return row;
}

// Matches the column case-insensitively and replaces its value. If the row lacks the column, the
// pair is appended, so set can both override a key value and add an optional column.
void set(Row &row, const QString &column, const QVariant &value)
{
    for (auto &v : row)
        if (v.first.compare(column, Qt::CaseInsensitive) == 0) {
            v.second = value;
            return;
        }
    row << qMakePair(column, value);
}

// Keeps the key pairs in the row's own order. For a keyless table the result is empty, and whereOf
// would then produce an empty condition, so callers use the whole row instead in that case.
Row keyOf(const TableDef &t, const Row &row)
{
    Row out;
    for (const auto &v : row)
        if (t.key.contains(v.first))
            out << v;
    return out;
}

// Only QDate values are converted, into the dialect's storage form; every other value passes
// through. It must run after any set call that copies a date in, otherwise that date would go in
// unconverted.
Row bind(Row row)
{
    for (auto &v : row)
        if (v.second.metaType().id() == QMetaType::QDate)
            v.second = dialect().storageValue(v.second);
    return row;
}

// Runs `sql` expecting a refusal; returns its category, or Other with a failed check.
DbErrorCategory refusal(const std::function<void()> &operation, QString *text = nullptr)
{
    // The operation is expected to throw. The category of the caught DbError is returned, and its
    // text is stored when a pointer is given. Errors of other types are not caught here and reach
    // the caller.
    try {
        operation();
    } catch (const DbError &e) {
        if (text)
            *text = e.text();
        return e.category();
    }
    // An accepted operation returns Other with "(accepted)". The caller's QCOMPARE against the
    // expected category then fails and shows that nothing was refused.
    if (text)
        *text = QStringLiteral("(accepted)");
    return DbErrorCategory::Other;
}

// Records what the backend itself reports for one column. liveDatabaseMatchesCatalogue compares it
// field by field with expectedLive's prediction from the catalogue.
struct LiveColumn {
    QString type;  // SQLite: declared type; PostgreSQL: information_schema data_type
    int size = 0;
    bool notNull = false;
};

// Results are keyed by the upper-cased column name, so catalogue names look them up directly. An
// unknown table yields an empty hash on both branches, because neither query returns rows for it.
QHash<QString, LiveColumn> liveColumns(const QString &table)
{
    QHash<QString, LiveColumn> out;
    QSqlQuery q(db());
    if (isSQLite()) {
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            throw DbError::fromSqlError(q.lastError());
        while (q.next()) {
            LiveColumn c;
            c.type = q.value(2).toString();
            c.notNull = q.value(3).toInt() != 0;
            out.insert(q.value(1).toString().toUpper(), c);
        }
    } else {
        // The name is lower-cased because PostgreSQL folds unquoted identifiers to lower case when
        // creating tables, while table_name is compared here as a plain string literal.
        if (!q.exec(QStringLiteral("SELECT column_name, data_type, character_maximum_length, is_nullable "
                                   "FROM information_schema.columns WHERE table_schema = current_schema() "
                                   "AND table_name = %1")
                        .arg(SqlDialect::quote(table.toLower()))))
            throw DbError::fromSqlError(q.lastError());
        while (q.next()) {
            LiveColumn c;
            c.type = q.value(1).toString();
            // character_maximum_length is NULL for non-character types. That becomes size 0, which
            // matches what expectedLive predicts for them.
            c.size = q.value(2).isNull() ? 0 : q.value(2).toInt();
            // is_nullable holds the text 'YES' or 'NO', so only 'NO' marks a NOT NULL column.
            c.notNull = q.value(3).toString() == QLatin1String("NO");
            out.insert(q.value(0).toString().toUpper(), c);
        }
    }
    return out;
}

// Predicts, per backend, what liveColumns will report for a catalogue column. For example, Text of
// size 30 gives "VARCHAR(30)" with size 0 on SQLite, and "character varying" with size 30 on
// PostgreSQL.
LiveColumn expectedLive(const ColumnDef &c)
{
    LiveColumn e;
    const bool lite = isSQLite();
    // A numbered row id is SQLite's INTEGER PRIMARY KEY; on PostgreSQL an identity, NOT NULL.
    e.notNull = c.notNull || (c.identity && !lite);
    switch (c.type) {
    case ColumnType::Text:
    case ColumnType::FixedText:
        // FixedText is expected as the same variable-width type as Text, with its width; no padded
        // character type is predicted on either backend.
        e.type = lite ? QStringLiteral("VARCHAR(%1)").arg(c.size) : QStringLiteral("character varying");
        e.size = lite ? 0 : c.size;
        break;
    case ColumnType::Integer:
        e.type = lite ? QStringLiteral("INTEGER") : QStringLiteral("integer");
        break;
    case ColumnType::Number:
        e.type = lite ? QStringLiteral("DOUBLE") : QStringLiteral("double precision");
        break;
    case ColumnType::DateTime:
        e.type = lite ? QStringLiteral("DATETIME") : QStringLiteral("timestamp without time zone");
        break;
    case ColumnType::Memo:
        e.type = lite ? QStringLiteral("TEXT") : QStringLiteral("text");
        break;
    }
    return e;
}

// The type family QSqlRecord reports for a column: what a data set's field gets.
bool recordTypeFits(ColumnType type, QMetaType meta)
{
    // The expected family follows the catalogue type, not the live type string, so one table of
    // types covers both backends.
    switch (type) {
    case ColumnType::Text:
    case ColumnType::FixedText:
    case ColumnType::Memo:
        return meta.id() == QMetaType::QString;
    case ColumnType::Integer:
        // Integer accepts Int as well as LongLong, so whichever width the driver reports for an
        // integer column passes.
        return meta.id() == QMetaType::Int || meta.id() == QMetaType::LongLong;
    case ColumnType::Number:
        return meta.id() == QMetaType::Double;
    case ColumnType::DateTime:
        // SQLite keeps dates as ISO text; the data layer converts them by the catalogue.
        return isSQLite() ? meta.id() == QMetaType::QString : meta.id() == QMetaType::QDateTime;
    }
    return false;
}

// Text, FixedText and Memo collapse into one family, and every other type stands alone. A
// FixedText code may therefore reference a Text column and the other way round, while Integer
// never matches Number.
bool sameFamily(ColumnType a, ColumnType b)
{
    const auto family = [](ColumnType t) {
        return (t == ColumnType::Text || t == ColumnType::FixedText || t == ColumnType::Memo) ? ColumnType::Text : t;
    };
    return family(a) == family(b);
}

} // namespace

// A statement expected to succeed: a database error fails the test with its text instead of
// ending the whole run.
#define DB_OK(statement)                                                                  \
    do {                                                                                  \
        try {                                                                             \
            statement;                                                                    \
        } catch (const QuintorError &e) {                                                 \
            QFAIL(qPrintable(QStringLiteral(#statement ": ") + e.text()));                \
        }                                                                                 \
    } while (false)

// QtTest runs these private slots in declaration order, so the earlier slots share one schema
// created in initTestCase and leave their tables empty. The last group calls
// TestDatabase::recreate and builds its own starting state each time.
class TestSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A stored version of 0 shows the run starts on a database without the schema. After
        // creation the stored version must equal the catalogue's schemaVersion.
        QCOMPARE(storedSchemaVersion(db()), 0);
        DB_OK(ensureSchema(db()));
        QCOMPARE(storedSchemaVersion(db()), schemaVersion());
    }

    // ---- the catalogue itself ---------------------------------------------------------

    void catalogueIsWellFormed()
    {
        // Both sets span all tables, so an index name repeated in two different tables is caught,
        // not only repeats within one table.
        QSet<QString> tableNames, indexNames;
        for (const TableDef &t : schemaTables()) {
            QVERIFY2(!tableNames.contains(t.name), qPrintable(t.name));
            tableNames.insert(t.name);
            // Names must be stored in upper case. The lookups further down are fed lower-case
            // names to prove that findTable and TableDef::column ignore case.
            QCOMPARE(t.name, t.name.toUpper());
            QSet<QString> cols;
            for (const ColumnDef &c : t.columns) {
                QVERIFY2(!cols.contains(c.name), qPrintable(t.name + QLatin1Char('.') + c.name));
                cols.insert(c.name);
                QCOMPARE(c.name, c.name.toUpper());
                const bool isText = c.type == ColumnType::Text || c.type == ColumnType::FixedText;
                // Only Text and FixedText carry a width. Memo and every other type must have size
                // 0, which expectedLive and catalogueMatchesDocumentedColumns rely on.
                QVERIFY2(isText ? c.size > 0 : c.size == 0, qPrintable(t.name + QLatin1Char('.') + c.name));
            }
            for (const QString &k : t.key) {
                // Every key column must exist and be NOT NULL. keysAreUnique later checks this
                // against the live database by inserting a null key.
                QVERIFY2(t.column(k) && t.column(k)->notNull, qPrintable(t.name + QLatin1Char('.') + k));
            }
            for (const IndexDef &index : t.indexes) {
                QVERIFY2(!indexNames.contains(index.name), qPrintable(index.name));
                indexNames.insert(index.name);
                for (const QString &c : index.columns)
                    QVERIFY2(t.column(c), qPrintable(index.name + QLatin1Char('.') + c));
            }
            // Pointer equality: findTable must return the catalogue's own entry, found from a
            // lower-case name, not a copy.
            QCOMPARE(findTable(t.name.toLower()), &t);
            QVERIFY(t.column(t.columns.first().name.toLower()));
        }
        QCOMPARE(findTable(QStringLiteral("NO_SUCH_TABLE")), nullptr);
        // The total number of tables the catalogue declares. Adding or dropping a table means
        // changing this count.
        QCOMPARE(schemaTables().size(), 50);
    }

    // Every reference names existing columns of the same type family, points at the whole
    // key of the referenced table, and is backed by an index that the trigger's look-up uses.
    void referencesAreConsistent()
    {
        // The columns of a reference pair up by position with the parent's columns. The checks
        // below compare them pair by pair.
        for (const ReferenceDef &r : schemaReferences()) {
            const QString what = r.table + QLatin1Char('.') + r.columns.join(QLatin1Char('+')) + QStringLiteral(" -> ")
                                 + r.referencedTable;
            const TableDef *child = findTable(r.table);
            const TableDef *parent = findTable(r.referencedTable);
            QVERIFY2(child && parent, qPrintable(what));
            // A reference must name the parent's whole key, in key order, not a part of it or some
            // other column.
            QCOMPARE(r.referencedColumns, parent->key);
            QCOMPARE(r.columns.size(), r.referencedColumns.size());
            for (int i = 0; i < r.columns.size(); ++i) {
                const ColumnDef *c = child->column(r.columns.at(i));
                const ColumnDef *p = parent->column(r.referencedColumns.at(i));
                QVERIFY2(c && p, qPrintable(what));
                QVERIFY2(sameFamily(c->type, p->type), qPrintable(what));
            }
            // The candidates are the child's key and each of its declared indexes. A reference is
            // covered when one candidate starts with exactly its columns. For example, key (A, B,
            // C) covers a reference on (A, B) but not one on (B).
            QList<QStringList> leading;
            if (!child->key.isEmpty())
                leading << child->key;
            for (const IndexDef &index : child->indexes)
                leading << index.columns;
            const bool covered = std::any_of(leading.begin(), leading.end(), [&](const QStringList &cols) {
                return cols.mid(0, r.columns.size()) == r.columns;
            });
            QVERIFY2(covered, qPrintable(what + QStringLiteral(" has no index")));
        }
    }

    // The number of catalogue references expected to point at each table. The two rows with 0 pin
    // that nothing references those tables.
    void everyProtectedKindHasReferences_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("references");
        QTest::newRow("client") << "CLIENTES" << 15;
        QTest::newRow("service") << "SERVICOS" << 5;
        QTest::newRow("currency") << "MOEDAS" << 6;
        QTest::newRow("union") << "SINDICATOS" << 2;
        QTest::newRow("client group") << "GRUPOS" << 1;
        QTest::newRow("region") << "REGIOES" << 1;
        QTest::newRow("tax code") << "RECEITAS" << 5;
        QTest::newRow("sub-revenue") << "SUB_RECEITAS" << 1;
        QTest::newRow("revenue type") << "TIPOS_RECEITA" << 2;
        QTest::newRow("Simples table") << "TABELA_SIMPLES" << 4;
        QTest::newRow("collaborator") << "COLABORADORES" << 1;
        QTest::newRow("document type") << "TIPO_DOCUMENTO" << 1;
        QTest::newRow("procedure type") << "TIPO_PROCEDIMENTO" << 3;
        QTest::newRow("quote") << "ORCAMENTO" << 2;
        QTest::newRow("tax type") << "TIPO_IMPOSTO" << 3;
        QTest::newRow("service group") << "GRUPO_SERVICO" << 1;
        QTest::newRow("occurrence type") << "OCORRENCIAS" << 1;
        // Users and their groups are not kept by their permission rows, which no screen can
        // remove; working tables that reports refill keep nothing.
        QTest::newRow("user") << "USUARIOS" << 0;
        QTest::newRow("user group") << "GRPUSERS" << 0;
    }
    void everyProtectedKindHasReferences()
    {
        QFETCH(QString, table);
        QFETCH(int, references);
        // Counts the references whose parent is this table. Names are compared exactly, so the
        // upper-case catalogue spelling is required.
        const auto n = std::count_if(schemaReferences().begin(), schemaReferences().end(),
                                     [&](const ReferenceDef &r) { return r.referencedTable == table; });
        QCOMPARE(int(n), references);
    }

    // One column name, one type: the only exception is the service code, fixed-width in its
    // own table and plain text where it is named; the data layer takes it as Text.
    void columnNamesCarryOneType()
    {
        // Exactly one column name may carry different types in different tables. Its first
        // occurrence must be SERVICOS as FixedText, and every later occurrence must be Text.
        const QList<ColumnTypeConflict> conflicts = columnTypeConflicts();
        QCOMPARE(conflicts.size(), 1);
        QCOMPARE(conflicts.first().columnName, QStringLiteral("CCODSERVICO"));
        QCOMPARE(conflicts.first().tables.first(), QStringLiteral("SERVICOS"));
        QCOMPARE(conflicts.first().types.first(), ColumnType::FixedText);
        for (qsizetype i = 1; i < conflicts.first().types.size(); ++i)
            QCOMPARE(conflicts.first().types.at(i), ColumnType::Text);

        // Seeded with Memo, so the Text result for CCODSERVICO shows the lookup really wrote the
        // merged type rather than leaving the seed.
        ColumnType type = ColumnType::Memo;
        QVERIFY(catalogColumnType(QStringLiteral("CCODSERVICO"), &type));
        QCOMPARE(type, ColumnType::Text);
        for (const TableDef &t : schemaTables())
            for (const ColumnDef &c : t.columns) {
                if (c.name == QLatin1String("CCODSERVICO"))
                    continue;
                // Looking up each name in lower case shows catalogColumnType ignores case. Every
                // column other than the conflicting one must map to its own declared type.
                QVERIFY(catalogColumnType(c.name.toLower(), &type));
                QVERIFY2(type == c.type, qPrintable(t.name + QLatin1Char('.') + c.name));
            }
        // An unknown name must return false; the value left in type is not checked.
        QVERIFY(!catalogColumnType(QStringLiteral("NO_SUCH_COLUMN"), &type));
    }

    void catalogColumnTypeOfOddlyNamedColumns_data()
    {
        // Each row pairs a column name with the type the catalogue must give it. The first row is
        // lower case to exercise case-insensitive lookup.
        QTest::addColumn<QString>("column");
        QTest::addColumn<ColumnType>("type");
        QTest::newRow("client code") << "ccodreduzido" << ColumnType::Integer;
        QTest::newRow("due day") << "CDIA_VENCIMENTO" << ColumnType::Integer;
        QTest::newRow("collaborator") << "CCODCOLABORADOR" << ColumnType::Integer;
        QTest::newRow("tax client") << "CCOD_EMP" << ColumnType::Integer;
        QTest::newRow("quote date") << "CDATA_COTACAO" << ColumnType::DateTime;
        QTest::newRow("quote value") << "CVALOR_COTACAO" << ColumnType::Number;
        QTest::newRow("process number") << "NNUMPROCESSO" << ColumnType::Text;
        QTest::newRow("paid by") << "NPOS_ACU" << ColumnType::Text;
        QTest::newRow("partners") << "NQUANTIDADE_SOCIOS" << ColumnType::Integer;
        QTest::newRow("receipt number") << "NNUMEROPAGAMENTO" << ColumnType::Number;
    }
    void catalogColumnTypeOfOddlyNamedColumns()
    {
        QFETCH(QString, column);
        QFETCH(ColumnType, type);
        // Memo is expected by no row here, so a lookup that reports success without writing a type
        // fails the comparison.
        ColumnType found = ColumnType::Memo;
        QVERIFY(catalogColumnType(column, &found));
        QCOMPARE(found, type);
    }

    // A sample of columns as the office's documentation of its database gives them.
    void catalogueMatchesDocumentedColumns_data()
    {
        // A sample of columns with the type and width the catalogue must declare. A width of 0
        // stands for a type that carries none.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<ColumnType>("type");
        QTest::addColumn<int>("size");
        QTest::newRow("counter key") << "SEQUENCIAIS" << "CTIPO" << ColumnType::Text << 15;
        QTest::newRow("counter value") << "SEQUENCIAIS" << "ISEQL" << ColumnType::Number << 0;
        QTest::newRow("manager") << "USUARIOS" << "CUSUARIO_GERENTE" << ColumnType::FixedText << 1;
        QTest::newRow("password") << "USUARIOS" << "CSENHAACESSO" << ColumnType::Text << 10;
        QTest::newRow("transaction") << "PERMGRP" << "CNOMETRANSACAO" << ColumnType::Text << 64;
        QTest::newRow("cnpj") << "CLIENTES" << "CCODCLIENTE" << ColumnType::Text << 18;
        QTest::newRow("client e-mail") << "CLIENTES" << "CEMAIL" << ColumnType::Text << 60;
        QTest::newRow("boleto") << "CLIENTES" << "CEMITE_BOLETO" << ColumnType::FixedText << 1;
        QTest::newRow("simples remarks") << "CLIENTES" << "COBSSIMPLES" << ColumnType::Memo << 0;
        QTest::newRow("last contact") << "CLIENTES" << "DDATACONTATO" << ColumnType::DateTime << 0;
        QTest::newRow("follow-up") << "CLIENTES_FOLLOW_UP" << "HISTORICO" << ColumnType::Text << 100;
        QTest::newRow("phone book") << "AGENDA_TELEFONICA" << "CTELEFONE" << ColumnType::Text << 60;
        QTest::newRow("service code") << "SERVICOS" << "CCODSERVICO" << ColumnType::FixedText << 4;
        QTest::newRow("billing month") << "LANCAMENTOS_COBRANCA" << "CREFERENCIA" << ColumnType::Text << 7;
        QTest::newRow("december credit") << "COBRANCA_APURACAO" << "NCRE_DEZ" << ColumnType::Number << 0;
        QTest::newRow("receipt payee") << "PAGAMENTOS" << "CFAVORECIDO" << ColumnType::Text << 30;
        QTest::newRow("last band industry") << "TABELA_SIMPLES" << "NAL_023I" << ColumnType::Number << 0;
        QTest::newRow("first band from") << "TABELA_SIMPLES" << "NDE_001" << ColumnType::Number << 0;
        QTest::newRow("tax month") << "IMPOSTO_ACUMULADO" << "CMES_REF" << ColumnType::Text << 6;
        QTest::newRow("darf tax type") << "DARF_EMPRESA" << "CTIP_IMP" << ColumnType::Text << 1;
        QTest::newRow("due dates month") << "TRIBUTO_REAL" << "MES_REF" << ColumnType::Text << 7;
        QTest::newRow("refis") << "TRIBUTO_REAL" << "REFIS" << ColumnType::DateTime << 0;
        QTest::newRow("protocol subject") << "PROTOCOLO" << "ASSUNTO" << ColumnType::Memo << 0;
        QTest::newRow("quote remarks") << "ORCAMENTO" << "COBSERVACOES" << ColumnType::Text << 128;
        QTest::newRow("quote item number") << "ORCAMENTO_ITENS" << "CNUMORCAMENTO" << ColumnType::Text << 50;
        QTest::newRow("process service") << "PROCESSOS" << "CCODSERVICO" << ColumnType::Text << 4;
        QTest::newRow("quote item service") << "ORCAMENTO_ITENS" << "CCODSERVICO" << ColumnType::Text << 4;
        QTest::newRow("procedure service") << "SERVICOS_PROCEDIMENTOS" << "CCODSERVICO" << ColumnType::Text << 4;
        QTest::newRow("collection friday") << "TABELA_COLETA" << "CSEXTA" << ColumnType::Text << 3;
    }
    // Besides type and width, also checks that the live table holds exactly as many columns as the
    // catalogue declares for it.
    void catalogueMatchesDocumentedColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(ColumnType, type);
        QFETCH(int, size);
        const TableDef *t = findTable(table);
        QVERIFY(t);
        const ColumnDef *c = t->column(column);
        QVERIFY(c);
        QCOMPARE(c->type, type);
        QCOMPARE(c->size, size);
        QCOMPARE(t->columns.size(), liveColumns(table).size());
    }

    // Keys are compared as ordered lists, so the column order of a composite key matters. An empty
    // list requires the table to have no key at all.
    void keysAsDocumented_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("key");
        QTest::newRow("permissions") << QStringLiteral("PERMUSER")
                                     << QStringList {QStringLiteral("CMATRICULA"), QStringLiteral("CNOMETRANSACAO")};
        QTest::newRow("client taxes") << QStringLiteral("RECEITAS_EMPRESA")
                                      << QStringList {QStringLiteral("CCOD_EMP"), QStringLiteral("CCOD_SUB")};
        QTest::newRow("sub-revenue") << QStringLiteral("SUB_RECEITAS") << QStringList {QStringLiteral("CCOD_SUB")};
        QTest::newRow("computed taxes") << QStringLiteral("IMPOSTOS_CALCULADOS")
                                        << QStringList {QStringLiteral("CCODIGO"), QStringLiteral("CCOD_REC"),
                                               QStringLiteral("CMES_REF"), QStringLiteral("CCOD_EMP")};
        QTest::newRow("processes") << QStringLiteral("PROCESSOS")
                                   << QStringList {QStringLiteral("NNUMPROCESSO"), QStringLiteral("NITEMORCAMENTO"),
                                          QStringLiteral("NORDEM")};
        QTest::newRow("partners") << "SOCIOS" << QStringList{};
        QTest::newRow("collection") << "TABELA_COLETA" << QStringList{};
    }
    void keysAsDocumented()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, key);
        QCOMPARE(findTable(table)->key, key);
    }

    // ---- the live database ------------------------------------------------------------

    void liveDatabaseMatchesCatalogue()
    {
        // Table names from the driver are upper-cased before comparing, since the server may
        // report them in its folded case.
        QStringList live;
        for (const QString &t : db().tables())
            live << t.toUpper();
        for (const TableDef &t : schemaTables()) {
            QVERIFY2(live.contains(t.name), qPrintable(t.name));
            // Comparing the counts as well as each column catches extra live columns that the
            // catalogue does not declare.
            const QHash<QString, LiveColumn> cols = liveColumns(t.name);
            QCOMPARE(cols.size(), t.columns.size());
            // Qt 6.4's PostgreSQL driver looks the name up as given: the server folded it.
            const QSqlRecord record = db().record(isSQLite() ? t.name : t.name.toLower());
            QCOMPARE(record.count(), t.columns.size());
            for (const ColumnDef &c : t.columns) {
                const QString what = t.name + QLatin1Char('.') + c.name;
                QVERIFY2(cols.contains(c.name), qPrintable(what));
                const LiveColumn found = cols.value(c.name);
                const LiveColumn expected = expectedLive(c);
                // The message carries the live type, so a mismatch shows what the backend actually
                // created.
                QVERIFY2(found.type == expected.type, qPrintable(what + QLatin1Char(' ') + found.type));
                QVERIFY2(found.size == expected.size, qPrintable(what));
                QVERIFY2(found.notNull == expected.notNull, qPrintable(what));
                // QSqlRecord::indexOf ignores case, so the upper-case catalogue name finds the
                // field even where the server reports it in lower case.
                const int at = record.indexOf(c.name);
                QVERIFY2(at >= 0, qPrintable(what));
                QVERIFY2(recordTypeFits(c.type, record.field(at).metaType()),
                         qPrintable(what + QLatin1Char(' ') + QLatin1String(record.field(at).metaType().name())));
            }
        }
        // The table holding the schema version must exist beside the catalogue's tables.
        QVERIFY(live.contains(QLatin1String(kSchemaVersionTable)));
    }

    void ensureSchemaTwiceKeepsData()
    {
        // A row inserted before the repeated creation must come through two further ensureSchema
        // runs unchanged.
        DB_OK(insertRow(QStringLiteral("REGIOES"),
            {{QStringLiteral("CCODREGIAO"), QStringLiteral("050")},
                {QStringLiteral("CNOME"), QStringLiteral("Sertão")}}));
        // The version rows are counted first so the two runs can be shown to add none. The count
        // must also equal schemaVersion, one row per version.
        const int versions = rowCount(QLatin1String(kSchemaVersionTable));
        DB_OK(ensureSchema(db()));
        DB_OK(ensureSchema(db()));
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM REGIOES WHERE CCODREGIAO = '050'")).toString(),
                 QStringLiteral("Sertão"));
        QCOMPARE(rowCount(QLatin1String(kSchemaVersionTable)), versions);
        QCOMPARE(versions, schemaVersion());
        QCOMPARE(storedSchemaVersion(db()), schemaVersion());
        // The protection is still there, once.
        DB_OK(insertRow(QStringLiteral("CLIENTES"),
            {{QStringLiteral("CCODREDUZIDO"), 9050}, {QStringLiteral("CCODREGIAO"), QStringLiteral("050")}}));
        // The region cannot be deleted while client 9050 names it. After the client is removed the
        // same delete succeeds, and the tables are left empty for the slots that follow.
        QCOMPARE(refusal([] { exec(QStringLiteral("DELETE FROM REGIOES WHERE CCODREGIAO = '050'")); }),
                 DbErrorCategory::ReferencedRow);
        DB_OK(exec(QStringLiteral("DELETE FROM CLIENTES WHERE CCODREDUZIDO = 9050")));
        DB_OK(exec(QStringLiteral("DELETE FROM REGIOES WHERE CCODREGIAO = '050'")));
    }

    void generatedDdlRunsTwice()
    {
        // DDL is generated for the backend the test is connected to, so that only this list can
        // actually run here.
        const Backend backend = dialect().backend();
        const QStringList ddl = schemaDdl(backend);
        // The list must hold more statements than there are tables. Running all of it twice in a
        // row, with no error, shows each statement can be repeated.
        QVERIFY(ddl.size() > schemaTables().size());
        for (int round = 0; round < 2; ++round)
            for (const QString &sql : ddl)
                DB_OK(exec(sql));
        // The other backend's statements are the same list in its own types.
        const QStringList other = schemaDdl(backend == Backend::SQLite ? Backend::PostgreSQL : Backend::SQLite);
        // The other backend's list is only generated and inspected, never run against this
        // connection.
        QCOMPARE(other.size() > schemaTables().size(), true);
        for (const QString &sql : ddl + other) {
            // No "dbo." qualifiers and no double-quoted identifiers may appear. Unquoted names are
            // folded by each backend in its own way, which the lower-case lookups in liveColumns
            // and the record call depend on.
            QVERIFY2(!sql.contains(QLatin1String("dbo.")), qPrintable(sql));
            QVERIFY2(!sql.contains(QLatin1Char('"')), qPrintable(sql));
        }
    }

    void keysAreUnique_data()
    {
        QTest::addColumn<QString>("table");
        // One data row per keyed table, because a keyless table cannot raise a duplicate-key
        // refusal.
        for (const TableDef &t : schemaTables())
            if (!t.key.isEmpty())
                QTest::newRow(qPrintable(t.name)) << t.name;
    }
    void keysAreUnique()
    {
        QFETCH(QString, table);
        const TableDef *t = findTable(table);
        // Seed 5 fills the key and required columns. The identical second insert must raise
        // DuplicateKey and leave exactly one row under that key.
        const Row row = bind(minimalRow(*t, 5));
        DB_OK(insertRow(table, row));
        QString text;
        QCOMPARE(refusal([&] { insertRow(table, row); }, &text), DbErrorCategory::DuplicateKey);
        QCOMPARE(rowCount(table, whereOf(keyOf(*t, row))), 1);

        // Only the first key column is set to null, with the rest kept. That must be refused as an
        // invalid value, since every key column is NOT NULL.
        Row nullKey = row;
        set(nullKey, t->key.first(), QVariant());
        QCOMPARE(refusal([&] { insertRow(table, nullKey); }), DbErrorCategory::InvalidValue);
        // Deleting by key must leave the table empty, which later slots that count whole tables
        // rely on.
        DB_OK(exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, whereOf(keyOf(*t, row)))));
        QCOMPARE(rowCount(table), 0);
    }

    void clientDocumentIsUnique()
    {
        // CCODCLIENTE must be unique among values. The second client with the same document is
        // refused, while two clients with a null document are both accepted.
        DB_OK(insertRow(QStringLiteral("CLIENTES"),
            {{QStringLiteral("CCODREDUZIDO"), 9101},
                {QStringLiteral("CCODCLIENTE"), QStringLiteral("12.345.678/0001-95")}}));
        QCOMPARE(refusal([] {
            insertRow(QStringLiteral("CLIENTES"),
                {{QStringLiteral("CCODREDUZIDO"), 9102},
                    {QStringLiteral("CCODCLIENTE"), QStringLiteral("12.345.678/0001-95")}});
        }),
            DbErrorCategory::DuplicateKey);
        // Clients whose document was never typed do not collide.
        DB_OK(insertRow(QStringLiteral("CLIENTES"),
            {{QStringLiteral("CCODREDUZIDO"), 9103}, {QStringLiteral("CCODCLIENTE"), QVariant()}}));
        DB_OK(insertRow(QStringLiteral("CLIENTES"),
            {{QStringLiteral("CCODREDUZIDO"), 9104}, {QStringLiteral("CCODCLIENTE"), QVariant()}}));
        // Client 9102 was refused and never stored, so only the three accepted clients are
        // deleted.
        DB_OK(exec(QStringLiteral("DELETE FROM CLIENTES WHERE CCODREDUZIDO IN (9101, 9103, 9104)")));
        QCOMPARE(rowCount(QStringLiteral("CLIENTES")), 0);
    }

    // Each reference on its own: a parent named by one child row can neither be deleted nor
    // have its key changed; once the child is gone, both are allowed.
    void referencedRowsAreKept_data()
    {
        QTest::addColumn<int>("at");
        const QList<ReferenceDef> &refs = schemaReferences();
        // Each data row carries the reference's position in schemaReferences, named as child
        // columns -> parent table.
        for (int i = 0; i < refs.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1.%2 -> %3")
                                         .arg(refs.at(i).table, refs.at(i).columns.join(QLatin1Char('+')),
                                              refs.at(i).referencedTable)))
                << i;
    }
    void referencedRowsAreKept()
    {
        QFETCH(int, at);
        const ReferenceDef &r = schemaReferences().at(at);
        const TableDef *parent = findTable(r.referencedTable);
        const TableDef *child = findTable(r.table);
        QVERIFY(parent && child);

        // The parent uses seed 7 and the child seed 3, so their own keys differ. The child's
        // reference columns are then set to the parent's seed-7 key values, so the child names
        // exactly that parent.
        const Row parentRow = bind(minimalRow(*parent, 7));
        Row childRow = minimalRow(*child, 3);
        for (int i = 0; i < r.columns.size(); ++i)
            set(childRow, r.columns.at(i), sample(*parent->column(r.referencedColumns.at(i)), 7));
        // bind runs after the reference columns are set, so a date copied from the parent's key is
        // converted like the parent's own.
        childRow = bind(childRow);
        const QString parentWhere = whereOf(keyOf(*parent, parentRow));
        // A keyless child has no key to delete by, so its whole row serves as the condition.
        const QString childWhere = whereOf(child->key.isEmpty() ? childRow : keyOf(*child, childRow));

        DB_OK(insertRow(parent->name, parentRow));
        DB_OK(insertRow(child->name, childRow));

        QString text;
        // Deleting the named parent must be refused with the ReferencedRow category, and the
        // parent row must still be there.
        QCOMPARE(refusal([&] { exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(parent->name, parentWhere)); }, &text),
                 DbErrorCategory::ReferencedRow);
        // The user reads a Portuguese line naming both tables, never the trigger's marker.
        QVERIFY2(text.startsWith(QStringLiteral("Este registro de %1 é referenciado em %2 (").arg(parent->name, child->name)),
                 qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String(kReferencedRowMarker)), qPrintable(text));
        QCOMPARE(rowCount(parent->name, parentWhere), 1);

        // Setting the first referenced key column to its seed-8 value is a real key change,
        // refused while the child exists.
        const ColumnDef *keyColumn = parent->column(r.referencedColumns.first());
        const QString changeKey = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                                      .arg(parent->name, keyColumn->name, literal(sample(*keyColumn, 8)), parentWhere);
        QCOMPARE(refusal([&] { exec(changeKey); }), DbErrorCategory::ReferencedRow);
        // Writing the key back unchanged (as a data set posts every column) is not a change.
        DB_OK(exec(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(parent->name, keyColumn->name, parentWhere)));
        // The unchanged write-back must leave the parent under its original key.
        QCOMPARE(rowCount(parent->name, parentWhere), 1);

        // Once the child is deleted, the key change succeeds and moves the parent off parentWhere.
        // The parent is therefore deleted without a condition, and both tables end empty.
        DB_OK(exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(child->name, childWhere)));
        DB_OK(exec(changeKey));
        DB_OK(exec(QStringLiteral("DELETE FROM %1").arg(parent->name)));
        QCOMPARE(rowCount(parent->name), 0);
        QCOMPARE(rowCount(child->name), 0);
    }

    // Codes that name nothing are written freely, and an empty code names only an empty key.
    void codesNamingNothingAreAccepted()
    {
        // Only the empty union code here names an existing row. Every other code (client, region,
        // group, service, sub-revenue) names no row, and each insert must still be accepted.
        DB_OK(insertRow(QStringLiteral("SINDICATOS"),
            {{QStringLiteral("CODIGO"), QStringLiteral("")},
                {QStringLiteral("NOME_SINDICATO"), QStringLiteral("Sem código")}}));
        DB_OK(insertRow(QStringLiteral("SINDICATOS"),
            {{QStringLiteral("CODIGO"), QStringLiteral("001")},
                {QStringLiteral("NOME_SINDICATO"), QStringLiteral("Comerciários")}}));
        DB_OK(insertRow(QStringLiteral("TABELA_SIMPLES"), {{QStringLiteral("CIMP_SIM"), QStringLiteral("0001")}}));
        DB_OK(insertRow(QStringLiteral("CLIENTES"),
            {{QStringLiteral("CCODREDUZIDO"), 9201}, {QStringLiteral("CREC_SIM"), QStringLiteral("0000")},
                {QStringLiteral("CODIGO_SINDICATO"), QStringLiteral("")},
                {QStringLiteral("SINDICATO_PATRONAL"), QVariant()}, {QStringLiteral("GRUPO"), 77},
                {QStringLiteral("CCODREGIAO"), QStringLiteral("999")}}));
        DB_OK(insertRow(QStringLiteral("LANCAMENTOS_COBRANCA"),
            {{QStringLiteral("NCONTROLE"), 9201}, {QStringLiteral("CCODREDUZIDO"), 9999},
                {QStringLiteral("CCODSERVICO"), QStringLiteral("998")},
                {QStringLiteral("CREFERENCIA"), QStringLiteral("01/2024")}}));
        DB_OK(insertRow(QStringLiteral("RECEITAS_EMPRESA"),
            {{QStringLiteral("CCOD_EMP"), 9201}, {QStringLiteral("CCOD_SUB"), QStringLiteral("99")}}));

        // Parent rows that no child names delete freely. The union with code '' is kept while
        // client 9201 holds that code, and can be deleted once the code is set to NULL.
        DB_OK(exec(QStringLiteral("DELETE FROM TABELA_SIMPLES WHERE CIMP_SIM = '0001'")));
        DB_OK(exec(QStringLiteral("DELETE FROM SINDICATOS WHERE CODIGO = '001'")));
        QCOMPARE(refusal([] { exec(QStringLiteral("DELETE FROM SINDICATOS WHERE CODIGO = ''")); }),
                 DbErrorCategory::ReferencedRow);
        DB_OK(exec(QStringLiteral("UPDATE CLIENTES SET CODIGO_SINDICATO = NULL WHERE CCODREDUZIDO = 9201")));
        DB_OK(exec(QStringLiteral("DELETE FROM SINDICATOS WHERE CODIGO = ''")));

        // The children are cleared, and SINDICATOS must end empty, since both of its rows were
        // deleted above.
        DB_OK(exec(QStringLiteral("DELETE FROM LANCAMENTOS_COBRANCA")));
        DB_OK(exec(QStringLiteral("DELETE FROM RECEITAS_EMPRESA")));
        DB_OK(exec(QStringLiteral("DELETE FROM CLIENTES")));
        QCOMPARE(rowCount(QStringLiteral("SINDICATOS")), 0);
    }

    void emptyTextStaysDistinctFromNull()
    {
        // Client 9301 stores empty strings and 9302 stores NULLs in the same two columns. Each
        // condition must then match exactly one of them.
        DB_OK(insertRow(QStringLiteral("CLIENTES"),
            {{QStringLiteral("CCODREDUZIDO"), 9301}, {QStringLiteral("CREC_SIM"), QStringLiteral("")},
                {QStringLiteral("CNOME"), QStringLiteral("")}}));
        DB_OK(insertRow(QStringLiteral("CLIENTES"),
            {{QStringLiteral("CCODREDUZIDO"), 9302}, {QStringLiteral("CREC_SIM"), QVariant()},
                {QStringLiteral("CNOME"), QVariant()}}));
        QCOMPARE(rowCount(QStringLiteral("CLIENTES"), QStringLiteral("CREC_SIM = ''")), 1);
        QCOMPARE(rowCount(QStringLiteral("CLIENTES"), QStringLiteral("CREC_SIM IS NULL")), 1);
        QSqlQuery q(db());
        QVERIFY(q.exec(QStringLiteral("SELECT CCODREDUZIDO, CREC_SIM, CNOME FROM CLIENTES ORDER BY CCODREDUZIDO")));
        QVERIFY(q.next());
        // ORDER BY puts 9301 first. Its values must read back as non-null empty text, while both
        // of 9302's values must read back as null.
        QVERIFY(!q.value(1).isNull());
        QCOMPARE(q.value(1).toString(), QString());
        QVERIFY(!q.value(2).isNull());
        QVERIFY(q.next());
        QVERIFY(q.value(1).isNull());
        QVERIFY(q.value(2).isNull());
        // finish releases the open result set before the DELETE runs on the same connection.
        q.finish();
        DB_OK(exec(QStringLiteral("DELETE FROM CLIENTES")));
    }

    void textWiderThanItsColumnIsRefused_data()
    {
        // Each row names a text column and its width. The column must take exactly that many
        // characters and refuse one more, across key, fixed-width and keyless tables.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("size");
        QTest::newRow("client name") << "CLIENTES" << "CNOME" << 50;
        QTest::newRow("state") << "CLIENTES" << "CUF" << 2;
        QTest::newRow("region key") << "REGIOES" << "CCODREGIAO" << 3;
        QTest::newRow("fixed service code") << "SERVICOS" << "CCODSERVICO" << 4;
        QTest::newRow("password") << "USUARIOS" << "CSENHAACESSO" << 10;
        QTest::newRow("quote of item") << "ORCAMENTO_ITENS" << "CNUMORCAMENTO" << 50;
        QTest::newRow("keyless table") << "TABELA_COLETA" << "CSEGUNDA" << 3;
        QTest::newRow("tax month") << "RECEITAS_BRUTAS" << "CMES_REF" << 6;
    }
    void textWiderThanItsColumnIsRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, size);
        const TableDef *t = findTable(table);
        // Seed 4 fills the required columns. The tested column is then filled to its full width
        // with U+00E7, a character outside ASCII.
        Row row = bind(minimalRow(*t, 4));
        // Accented letters count as one character each, on both backends.
        set(row, column, QString(size, QChar(0x00E7)));
        DB_OK(insertRow(table, row));
        // Reading back the same string shows the limit counts characters rather than bytes. For
        // example, width 2 holds "çç", which is four bytes in UTF-8.
        QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table)).toString(), QString(size, QChar(0x00E7)));
        // The table is emptied, so that after the refused insert rowCount can show it stored
        // nothing.
        DB_OK(exec(QStringLiteral("DELETE FROM %1").arg(table)));

        set(row, column, QString(size + 1, QLatin1Char('x')));
        QString text;
        // One ASCII character over the width must raise InvalidValue and leave the table empty.
        QCOMPARE(refusal([&] { insertRow(table, row); }, &text), DbErrorCategory::InvalidValue);
        QCOMPARE(rowCount(table), 0);
    }

    // ---- tables that were there before --------------------------------------------------

    // A failure leaves the database as it was: existing rows that break a key stop the
    // creation, and nothing of it remains.
    void failedCreationChangesNothing()
    {
        test::TestDatabase::recreate();
        // Starting from an empty database, a keyless REGIOES with two rows sharing code '001'
        // makes the key that creation adds impossible to build.
        DB_OK(exec(QStringLiteral("CREATE TABLE REGIOES (CCODREGIAO VARCHAR(3), CNOME VARCHAR(25))")));
        DB_OK(exec(QStringLiteral("INSERT INTO REGIOES (CCODREGIAO, CNOME) VALUES ('001', 'Norte')")));
        DB_OK(exec(QStringLiteral("INSERT INTO REGIOES (CCODREGIAO, CNOME) VALUES ('001', 'Nordeste')")));
        // The failed creation must report DuplicateKey. Afterwards only the original table
        // remains, both rows are intact, and no version is stored.
        QCOMPARE(refusal([] { ensureSchema(db()); }), DbErrorCategory::DuplicateKey);
        QStringList tables;
        for (const QString &t : db().tables())
            tables << t.toUpper();
        QCOMPARE(tables, QStringList{QStringLiteral("REGIOES")});
        QCOMPARE(rowCount(QStringLiteral("REGIOES")), 2);
        QCOMPARE(storedSchemaVersion(db()), 0);
    }

    // A database of the first version: tables without a key get their row numbers, service
    // codes their fourth character, and every row, index and protection stays.
    void upgradeFromTheFirstVersionKeepsEveryRow()
    {
        // Builds by hand a database in first-version shape: a version table holding 1, a keyless
        // SERVICOS_FIXOS, a PROCESSOS with a three-character service code and a unique index, and
        // CLIENTES with SOCIOS.
        test::TestDatabase::recreate();
        const bool lite = isSQLite();
        const QString dt = lite ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
        const QString dbl = lite ? QStringLiteral("DOUBLE") : QStringLiteral("DOUBLE PRECISION");
        // On SQLite the widths are added as CHECK length constraints, because VARCHAR(n) alone
        // does not limit length there. On PostgreSQL the lambda adds nothing, since VARCHAR(n)
        // enforces the width itself.
        const auto width = [lite](const char *column, int size) {
            return lite ? QStringLiteral(" CHECK (length(%1) <= %2)").arg(QLatin1String(column)).arg(size) : QString();
        };
        DB_OK(exec(QStringLiteral("CREATE TABLE QUINTOR_VERSAO (IVERSAO INTEGER NOT NULL, DDATA_APLICACAO %1, "
                                  "CDESCRICAO VARCHAR(60))").arg(dt)));
        DB_OK(exec(QStringLiteral("INSERT INTO QUINTOR_VERSAO (IVERSAO, CDESCRICAO) VALUES (1, 'inicial')")));
        DB_OK(exec(QStringLiteral("CREATE TABLE SERVICOS_FIXOS (CCODREDUZIDO INTEGER, CCODSERVICO VARCHAR(4)%1, "
                                  "NQUANTIDADE %2, NVALOR %2)").arg(width("CCODSERVICO", 4), dbl)));
        DB_OK(exec(QStringLiteral("CREATE INDEX IX_SERVICOS_FIXOS_CCODREDUZIDO ON SERVICOS_FIXOS (CCODREDUZIDO)")));
        DB_OK(exec(QStringLiteral("CREATE TABLE PROCESSOS (NNUMPROCESSO VARCHAR(10) NOT NULL%1, NITEMORCAMENTO INTEGER "
                                  "NOT NULL, CCODSERVICO VARCHAR(3)%2, NCODPROCEDIMENTO INTEGER, NTEMPO %3, NORDEM "
                                  "INTEGER NOT NULL, DDATAINICIO %4, DPREVISAOTERMINO %4, DDATAFINALIZACAO %4)")
                       .arg(width("NNUMPROCESSO", 10), width("CCODSERVICO", 3), dbl, dt)));
        DB_OK(exec(QStringLiteral("CREATE UNIQUE INDEX PK_PROCESSOS ON PROCESSOS (NNUMPROCESSO, NITEMORCAMENTO, NORDEM)")));
        DB_OK(exec(QStringLiteral("CREATE INDEX IX_PROCESSOS_CCODSERVICO ON PROCESSOS (CCODSERVICO)")));
        // Partners of a client whose deletion a trigger of the first version refuses.
        DB_OK(exec(QStringLiteral("CREATE TABLE CLIENTES (CCODREDUZIDO INTEGER NOT NULL, CNOME VARCHAR(50))")));
        DB_OK(exec(QStringLiteral("CREATE TABLE SOCIOS (CCODREDUZIDO INTEGER, CNOME VARCHAR(40)%1)").arg(width("CNOME", 40))));
        DB_OK(exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME) VALUES (7, 'ALFA')")));
        DB_OK(exec(QStringLiteral("INSERT INTO SOCIOS (CCODREDUZIDO, CNOME) VALUES (7, 'MARIA')")));
        // Only SQLite gets the old delete trigger. PostgreSQL starts here with no protection on
        // CLIENTES.
        if (lite)
            DB_OK(exec(QStringLiteral("CREATE TRIGGER TRG_CLIENTES_REF_DELETE BEFORE DELETE ON CLIENTES FOR EACH ROW BEGIN "
                                      "SELECT RAISE(ABORT, 'QUINTOR_REFERENCED_ROW: SOCIOS') WHERE EXISTS "
                                      "(SELECT 1 FROM SOCIOS WHERE CCODREDUZIDO = OLD.CCODREDUZIDO); END")));
        // Three identical SERVICOS_FIXOS rows that no key can tell apart, and three PROCESSOS rows
        // that differ only in NORDEM.
        for (int i = 1; i <= 3; ++i) {
            DB_OK(exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE) "
                                      "VALUES (7, '001', 2)")));
            DB_OK(exec(QStringLiteral("INSERT INTO PROCESSOS (NNUMPROCESSO, NITEMORCAMENTO, CCODSERVICO, NORDEM) "
                                      "VALUES ('0000012025', 1, '999', %1)").arg(i)));
        }

        // The upgrade must succeed and raise the stored version to the current one.
        DB_OK(ensureSchema(db()));
        QCOMPARE(storedSchemaVersion(db()), schemaVersion());
        // All three identical rows survive and receive three distinct row numbers. The new row
        // inserted next gets a fourth distinct number.
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS"), QStringLiteral("CCODREDUZIDO = 7 AND NQUANTIDADE = 2")), 3);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM SERVICOS_FIXOS").arg(QLatin1String(kRowIdColumn))).toInt(),
                 3);
        DB_OK(exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO) VALUES (8, '002')")));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM SERVICOS_FIXOS").arg(QLatin1String(kRowIdColumn))).toInt(),
                 4);
        // The old '999' codes stay. A four-character code is now accepted and a five-character one
        // refused, so the width went from three to four.
        QCOMPARE(rowCount(QStringLiteral("PROCESSOS"), QStringLiteral("CCODSERVICO = '999'")), 3);
        DB_OK(exec(QStringLiteral("INSERT INTO PROCESSOS (NNUMPROCESSO, NITEMORCAMENTO, CCODSERVICO, NORDEM) "
                                  "VALUES ('0000012025', 2, '1000', 1)")));
        QCOMPARE(refusal([] {
                     exec(QStringLiteral("INSERT INTO PROCESSOS (NNUMPROCESSO, NITEMORCAMENTO, CCODSERVICO, NORDEM) "
                                         "VALUES ('0000012025', 3, '10000', 1)"));
                 }),
                 DbErrorCategory::InvalidValue);
        // Leaving out CCODSERVICO makes this row equal to an existing one on (NNUMPROCESSO,
        // NITEMORCAMENTO, NORDEM), so uniqueness on those columns still holds after the upgrade.
        QCOMPARE(refusal([] {
                     exec(QStringLiteral("INSERT INTO PROCESSOS (NNUMPROCESSO, NITEMORCAMENTO, NORDEM) "
                                         "VALUES ('0000012025', 1, 1)"));
                 }),
                 DbErrorCategory::DuplicateKey);
        QSqlQuery q(db());
        // Each name is looked up in the backend's own index catalogue, lower-cased for PostgreSQL.
        // The two indexes made by hand must survive and the third must have been created, each
        // exactly once.
        const QString indexes = lite ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = %1")
                                     : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = lower(%1)");
        for (const char *name : {"IX_PROCESSOS_CCODSERVICO", "IX_SERVICOS_FIXOS_CCODREDUZIDO", "IX_SERVICOS_FIXOS_CCODSERVICO"})
            QVERIFY2(scalar(indexes.arg(SqlDialect::quote(QLatin1String(name)))).toInt() == 1, name);
        // The service named by the fixed services is kept by them, as on a new database.
        DB_OK(insertRow(QStringLiteral("SERVICOS"), {{QStringLiteral("CCODSERVICO"), QStringLiteral("001")}}));
        // The delete is refused because the fixed-service rows name service '001'.
        QCOMPARE(refusal([] { exec(QStringLiteral("DELETE FROM SERVICOS WHERE CCODSERVICO = '001'")); }),
                 DbErrorCategory::ReferencedRow);
        // SOCIOS gained the row-number column, and MARIA's row has its number filled in.
        QVERIFY(liveColumns(QStringLiteral("SOCIOS")).contains(QLatin1String(kRowIdColumn)));
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM SOCIOS WHERE %1 IS NOT NULL").arg(QLatin1String(kRowIdColumn)))
                     .toString(),
                 QStringLiteral("MARIA"));
        // Client 7 still cannot be deleted while its partner row exists.
        QCOMPARE(refusal([] { exec(QStringLiteral("DELETE FROM CLIENTES WHERE CCODREDUZIDO = 7")); }),
                 DbErrorCategory::ReferencedRow);
        // A second run finds the schema current and keeps all four fixed-service rows.
        DB_OK(ensureSchema(db()));
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS")), 4);
    }

    // Quotes repeated on one day keep the new rule's index out; start-up says which, goes on,
    // and creates the index once they are corrected.
    void repeatedQuotesOfADayAreReported()
    {
        test::TestDatabase::recreate();
        // Starts from a complete schema, then drops the unique index on currency and day so that
        // repeated quotes can be inserted.
        DB_OK(ensureSchema(db()));
        DB_OK(exec(QStringLiteral("DROP INDEX UX_COTACAO_MOEDA_DIA")));
        const SqlDialect &d = dialect();
        // Errors from the insert are not caught inside the lambda. DB_OK or refusal around each
        // call decides whether it counts as success.
        const auto quote = [&](const QDateTime &when, double value) {
            exec(QStringLiteral("INSERT INTO COTACAO_MOEDA (CCODMOEDA, CDATA_COTACAO, CVALOR_COTACAO) VALUES ('D', %1, %2)")
                     .arg(d.dateTimeLiteral(when))
                     .arg(value));
        };
        // Two quotes fall on 5 January at different times and one on 6 January. Only the 5 January
        // pair shares a day.
        DB_OK(quote(QDateTime(QDate(2024, 1, 5), QTime(0, 0)), 4.9));
        DB_OK(quote(QDateTime(QDate(2024, 1, 5), QTime(15, 30)), 4.95));
        DB_OK(quote(QDateTime(QDate(2024, 1, 6), QTime(0, 0)), 5.0));
        QStringList warnings;
        // The run must succeed with exactly one warning naming the table, the key values and "2
        // linhas". It must leave out the single-quote day and delete none of the three rows.
        DB_OK(ensureSchema(db(), &warnings));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QLatin1String("COTACAO_MOEDA")), qPrintable(warnings.first()));
        QVERIFY2(warnings.first().contains(QLatin1String("CCODMOEDA = D, CDATA_COTACAO = 05/01/2024: 2 linhas")),
                 qPrintable(warnings.first()));
        QVERIFY2(!warnings.first().contains(QLatin1String("06/01/2024")), qPrintable(warnings.first()));
        QCOMPARE(rowCount(QStringLiteral("COTACAO_MOEDA")), 3);

        // With one of the pair deleted, the next run restores the index without warnings. A 09:00
        // quote on 6 January then clashes with that day's midnight quote, while 7 January is
        // accepted.
        DB_OK(exec(QStringLiteral("DELETE FROM COTACAO_MOEDA WHERE CVALOR_COTACAO = 4.95")));
        warnings.clear();
        DB_OK(ensureSchema(db(), &warnings));
        QVERIFY(warnings.isEmpty());
        QCOMPARE(refusal([&] { quote(QDateTime(QDate(2024, 1, 6), QTime(9, 0)), 5.1); }), DbErrorCategory::DuplicateKey);
        DB_OK(quote(QDateTime(QDate(2024, 1, 7), QTime(9, 0)), 5.1));
    }

    void existingTablesAreNotAltered()
    {
        test::TestDatabase::recreate();
        // REGIOES starts with an extra column CZONA, and SOCIOS without the client column.
        // Creation must keep both tables as they are.
        DB_OK(exec(QStringLiteral("CREATE TABLE REGIOES (CCODREGIAO VARCHAR(3), CNOME VARCHAR(40), CZONA VARCHAR(10))")));
        DB_OK(exec(QStringLiteral("INSERT INTO REGIOES (CCODREGIAO, CNOME, CZONA) VALUES ('001', 'Norte', 'Urbana')")));
        // An older partners table that never had the client column.
        DB_OK(exec(QStringLiteral("CREATE TABLE SOCIOS (CNOME VARCHAR(40))")));
        DB_OK(exec(QStringLiteral("INSERT INTO SOCIOS (CNOME) VALUES ('Maria')")));

        DB_OK(ensureSchema(db()));
        QCOMPARE(storedSchemaVersion(db()), schemaVersion());

        // REGIOES keeps exactly its three original columns and the data in CZONA, so creation
        // neither dropped nor replaced the table.
        const QHash<QString, LiveColumn> regions = liveColumns(QStringLiteral("REGIOES"));
        QCOMPARE(regions.size(), 3);
        QVERIFY(regions.contains(QStringLiteral("CZONA")));
        QCOMPARE(scalar(QStringLiteral("SELECT CZONA FROM REGIOES WHERE CCODREGIAO = '001'")).toString(),
                 QStringLiteral("Urbana"));
        // The partners table gets its row number, and nothing else.
        QCOMPARE(liveColumns(QStringLiteral("SOCIOS")).size(), 2);
        // The only column added to SOCIOS is the row number, and its one row is kept.
        QVERIFY(liveColumns(QStringLiteral("SOCIOS")).contains(QLatin1String(kRowIdColumn)));
        QCOMPARE(rowCount(QStringLiteral("SOCIOS")), 1);
        // CLIENTES did not exist before, so it is created with every catalogue column.
        QVERIFY(findTable(QStringLiteral("CLIENTES")));
        QCOMPARE(liveColumns(QStringLiteral("CLIENTES")).size(), findTable(QStringLiteral("CLIENTES"))->columns.size());

        // The key and the protection reach the table that was there.
        QCOMPARE(refusal([] {
                     // A second '001' region is refused, showing the key was added to the table
                     // that was already there.
                     exec(QStringLiteral("INSERT INTO REGIOES (CCODREGIAO, CNOME) VALUES ('001', 'Outra')"));
                 }),
                 DbErrorCategory::DuplicateKey);
        // A client naming region '001' makes that region undeletable. Once the client is gone, the
        // delete would be allowed.
        DB_OK(insertRow(QStringLiteral("CLIENTES"),
            {{QStringLiteral("CCODREDUZIDO"), 1}, {QStringLiteral("CCODREGIAO"), QStringLiteral("001")}}));
        QCOMPARE(refusal([] { exec(QStringLiteral("DELETE FROM REGIOES WHERE CCODREGIAO = '001'")); }),
                 DbErrorCategory::ReferencedRow);
        // Clients stay deletable although the partners table cannot name them.
        DB_OK(exec(QStringLiteral("DELETE FROM CLIENTES WHERE CCODREDUZIDO = 1")));

        // Running creation again keeps the single region and adds no version rows beyond one per
        // schema version.
        DB_OK(ensureSchema(db()));
        QCOMPARE(rowCount(QStringLiteral("REGIOES")), 1);
        QCOMPARE(rowCount(QLatin1String(kSchemaVersionTable)), schemaVersion());
    }
};

QUINTOR_DB_TEST_MAIN(TestSchema)
#include "tst_schema.moc"
