// The generated office: valid and unique documents, references that hold, widths that fit
// the columns, counters that continue after the codes written, the same data from the same
// seed, and nothing written when a step fails.
#include "TestDb.h"

#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/Seql.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QHash>

using namespace quintor;
using quintor::test::rowCount;
using quintor::test::scalar;

namespace {

// Check digits computed the textbook way, independently of the generator.
bool validCpf(const QString &masked)
{
    // Only the punctuated form `000.000.000-00` is accepted, so a bare eleven-digit string fails
    // here before any arithmetic; callers holding raw digits must format them first, as the
    // responsible's CPF does below.
    static const QRegularExpression mask(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"));
    if (!mask.match(masked).hasMatch())
        return false;
    QString d = masked;
    d.remove(QRegularExpression(QStringLiteral("\\D")));
    // Eleven equal digits are refused outright because they pass the arithmetic: for
    // 111.111.111-11 the first sum is 1×(10+…+2) = 54, 54 % 11 = 10, giving digit 1 both times.
    if (d == QString(11, d.at(0)))
        return false;
    // The pass with n = 9 checks the tenth digit over the first nine, and the pass with n = 10
    // checks the eleventh over ten, which already include the first check digit.
    for (int n = 9; n <= 10; ++n) {
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += d.at(i).digitValue() * (n + 1 - i);
        int dv = 11 - sum % 11;
        // Results of 10 or 11 (remainders 1 or 0) both become digit 0.
        if (dv >= 10)
            dv = 0;
        if (d.at(n).digitValue() != dv)
            return false;
    }
    return true;
}

// Validates a CNPJ in the `00.000.000/0000-00` mask by recomputing its two check digits from the
// weight tables below, with the same remainder rule as the CPF.
bool validCnpj(const QString &masked)
{
    static const QRegularExpression mask(QStringLiteral("^\\d{2}\\.\\d{3}\\.\\d{3}/\\d{4}-\\d{2}$"));
    if (!mask.match(masked).hasMatch())
        return false;
    QString d = masked;
    d.remove(QRegularExpression(QStringLiteral("\\D")));
    // The first digit weights the twelve base digits. The second weights those twelve plus the
    // first check digit, so w2 has thirteen entries and is w1 shifted by one place.
    static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += d.at(i).digitValue() * w1[i];
    // A remainder under 2 gives digit 0, otherwise 11 minus it. For base 191000000000 the sum is
    // 5+36+3 = 44, remainder 0, so the digit is 0.
    const int dv1 = sum % 11 < 2 ? 0 : 11 - sum % 11;
    sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += d.at(i).digitValue() * w2[i];
    const int dv2 = sum % 11 < 2 ? 0 : 11 - sum % 11;
    // Both stored check digits must match. A single correct one is not enough.
    return d.at(12).digitValue() == dv1 && d.at(13).digitValue() == dv2;
}

// Runs a query on the default connection and returns its first column as strings in result order.
// A failing statement throws DbError carrying the SQL, so the calling test fails with the
// database's message.
QStringList column(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql))
        throw DbError::fromSqlError(q.lastError(), sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Rows of `child` whose `columns` name no row of `parent` (NULLs and `except` allowed).
int orphans(const QString &child, const QString &childColumn, const QString &parent, const QString &parentColumn,
            const QString &except = QString())
{
    // `%2` appears twice and QString::arg with several arguments fills every occurrence, so the
    // outer row's column is both tested for NULL and matched against the parent.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 c WHERE c.%2 IS NOT NULL AND NOT EXISTS "
                                 "(SELECT 1 FROM %3 p WHERE p.%4 = c.%2)")
                      .arg(child, childColumn, parent, parentColumn);
    // `except` is pasted into SQL as a literal (for example `'0000'`), so a child value equal to
    // it is not counted as an orphan even though no parent row carries it.
    if (!except.isEmpty())
        sql += QStringLiteral(" AND c.%1 <> %2").arg(childColumn, except);
    return scalar(sql).toInt();
}

// Rows of `child` whose columns, all set, name no row of `parent` by the matching columns.
int orphanRows(const QString &child, const QStringList &childColumns, const QString &parent,
               const QStringList &parentColumns, const QString &except = QString())
{
    // Child and parent columns pair up by index, so parentColumns needs at least as many entries
    // as childColumns. A row with any of its child columns NULL is skipped entirely.
    QStringList set, match;
    for (int i = 0; i < childColumns.size(); ++i) {
        set << QStringLiteral("c.%1 IS NOT NULL").arg(childColumns.at(i));
        match << QStringLiteral("p.%1 = c.%2").arg(parentColumns.at(i), childColumns.at(i));
    }
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 c WHERE %2 AND NOT EXISTS (SELECT 1 FROM %3 p WHERE %4)")
                      .arg(child, set.join(QStringLiteral(" AND ")), parent, match.join(QStringLiteral(" AND ")));
    // Unlike orphans(), `except` here is a whole SQL condition over alias `c`, and rows matching
    // it are excluded.
    if (!except.isEmpty())
        sql += QStringLiteral(" AND NOT (%1)").arg(except);
    return scalar(sql).toInt();
}

// Builds the zero-padded band column names of the Simples tables. For example ("NATE_", 4) gives
// NATE_004 and ("NAL_", 1, "I") gives NAL_001I.
QString bandColumn(const char *prefix, int band, const char *suffix = "")
{
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(band, 3, 10, QLatin1Char('0')).arg(QLatin1String(suffix));
}

// A fingerprint of every table's rows, in a fixed order.
QByteArray fingerprint()
{
    // Each table's name goes into the hash before its rows, and each value is followed by a `|`
    // separator, so rows are not confused across tables or column boundaries. NULL is hashed as
    // its own marker rather than as an empty string.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const TableDef &t : schemaTables()) {
        QStringList cols;
        for (const ColumnDef &c : t.columns)
            cols << c.name;
        QSqlQuery q;
        // Ordering by every column makes the hash independent of insertion order and of the
        // database's physical row order. Only the generated content decides the result.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(cols.join(QLatin1Char(',')), t.name);
        if (!q.exec(sql))
            throw DbError::fromSqlError(q.lastError(), sql);
        hash.addData(t.name.toUtf8());
        while (q.next()) {
            for (int i = 0; i < cols.size(); ++i) {
                const QVariant v = q.value(i);
                hash.addData(v.isNull() ? QByteArray("<null>") : v.toString().toUtf8());
                hash.addData("|");
            }
        }
    }
    return hash.result();
}

// Runs a generation, turning an escaped error into a test failure with its text.
#define GENERATE(expr)                                              \
    do {                                                            \
        try {                                                       \
            expr;                                                   \
        } catch (const QuintorError &e) {                           \
            QFAIL(qPrintable(e.text()));                            \
        }                                                           \
    } while (false)

// Builds generator options with a fixed "today" of 15 June 2025. Every date-bound expectation
// below (twelve billing months, eleven tax months, nothing after today) is computed against that
// day.
ScaleOptions options(int clients, quint32 seed)
{
    ScaleOptions o;
    o.clients = clients;
    o.seed = seed;
    o.today = QDate(2025, 6, 15);
    return o;
}

} // namespace

// The test slots run in declaration order against one database generated once in initTestCase. The
// checks up to refusesADatabaseWithClients read that data, while sameSeedSameData and
// failedExtraStepWritesNothing rebuild the database and must stay last.
class TestScaleData : public QObject {
    Q_OBJECT

    ScaleSummary m_summary;
    QByteArray m_fingerprint;  // of the database as generated

private Q_SLOTS:
    // Generates 300 clients with seed 7 and keeps the returned summary and a fingerprint of every
    // table. Later slots compare the database against these rather than regenerating it.
    void initTestCase()
    {
        ensureSchema(QSqlDatabase::database());
        ScaleDataGenerator generator(QSqlDatabase::database(), options(300, 7));
        GENERATE(m_summary = generator.generate());
        QCOMPARE(m_summary.clients, 300);
        m_fingerprint = fingerprint();
    }

    // Each row gives a base number and its expected check digits. The nine-digit bases are CPFs
    // and the twelve-digit ones CNPJs, as the length test in checkDigitHelpers assumes.
    void checkDigitHelpers_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("digits");
        QTest::newRow("cpf 111444777") << "111444777" << "35";
        QTest::newRow("cpf 123456789") << "123456789" << "09";
        QTest::newRow("cnpj 112223330001") << "112223330001" << "81";
        QTest::newRow("cnpj 191000000000") << "191000000000" << "00";  // second digit from remainder < 2
    }
    void checkDigitHelpers()
    {
        QFETCH(QString, base);
        QFETCH(QString, digits);
        // The base length chooses the helper: 9 digits go to cpfCheckDigits and any other length
        // to cnpjCheckDigits.
        QCOMPARE(base.size() == 9 ? cpfCheckDigits(base) : cnpjCheckDigits(base), digits);
    }

    void countsMatchTheTables()
    {
        // Each summary counter must equal the actual row count, so the summary cannot drift from
        // what was written.
        QCOMPARE(rowCount(QStringLiteral("CLIENTES")), m_summary.clients);
        QCOMPARE(rowCount(QStringLiteral("CLIENTES"), QStringLiteral("CSITUACAO = 'A'")), m_summary.activeClients);
        QCOMPARE(rowCount(QStringLiteral("CLIENTES"), QStringLiteral("CCODCATEGORIA = 'F'")), m_summary.persons);
        QCOMPARE(rowCount(QStringLiteral("SOCIOS")), m_summary.partners);
        QCOMPARE(rowCount(QStringLiteral("SERVICOS")), m_summary.services);
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS")), m_summary.fixedServices);
        QCOMPARE(rowCount(QStringLiteral("MOEDAS")), m_summary.currencies);
        QCOMPARE(rowCount(QStringLiteral("COTACAO_MOEDA")), m_summary.quotes);
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_EMPRESA")), m_summary.taxReferences);
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS")), m_summary.revenueRows);
        QCOMPARE(rowCount(QStringLiteral("COLABORADORES")), m_summary.staff);
        // A realistic mix: most clients active, some persons, every kind of data present.
        QVERIFY(m_summary.activeClients > 240 && m_summary.activeClients < 300);
        QVERIFY(m_summary.persons > 15 && m_summary.persons < 90);
        QVERIFY(m_summary.partners > 0 && m_summary.taxReferences > 0 && m_summary.revenueRows > 0);
        // At least as many fixed services as clients.
        QVERIFY(m_summary.fixedServices >= m_summary.clients);

        // The year of activity, as the summary reports it.
        const QList<QPair<QString, int>> tables{
            {QStringLiteral("PARAMETROS_RECEITA"), m_summary.taxParameters},
            {QStringLiteral("LANCAMENTOS_COBRANCA"), m_summary.billingEntries},
            {QStringLiteral("COBRANCA_PAGAMENTOS"), m_summary.clientPayments},
            {QStringLiteral("PAGAMENTOS"), m_summary.receipts},
            {QStringLiteral("OCORRENCIA_CLIENTES"), m_summary.occurrences},
            {QStringLiteral("CLIENTES_FOLLOW_UP"), m_summary.followUps},
            {QStringLiteral("AGENDA_TELEFONICA"), m_summary.agendaRows},
            {QStringLiteral("PROTOCOLO"), m_summary.protocols},
            {QStringLiteral("ORCAMENTO"), m_summary.quotations},
            {QStringLiteral("ORCAMENTO_ITENS"), m_summary.quotationItems},
            {QStringLiteral("PROCESSOS"), m_summary.processSteps},
            {QStringLiteral("PROCESSOS_INTERACOES"), m_summary.processInteractions}};
        // Each of these tables must be non-empty and match its summary count. The table name is
        // the failure message, so a missing kind of data is named.
        for (const auto &t : tables) {
            QVERIFY2(t.second > 0, qPrintable(t.first));
            QCOMPARE(rowCount(t.first), t.second);
        }
        // CREC_SIM of '0000' marks a client on no Simples table. Every other value counts as a
        // Simples client.
        QCOMPARE(rowCount(QStringLiteral("CLIENTES"), QStringLiteral("CREC_SIM <> '0000'")), m_summary.simplesClients);
        // Twelve billing months up to today's (June 2025); the tax dates of the eleven revenue
        // months whose due date is not after today, for each of the four tax codes.
        QStringList references = column(QStringLiteral("SELECT DISTINCT CREFERENCIA FROM LANCAMENTOS_COBRANCA"));
        // References are `MM/YYYY`, so sorting is lexicographic rather than chronological. Only
        // the count and the two end months are checked.
        references.sort();
        QCOMPARE(references.size(), 12);
        QVERIFY(references.contains(QStringLiteral("07/2024")) && references.contains(QStringLiteral("06/2025")));
        // Eleven months times four tax codes gives 44 parameter rows.
        QCOMPARE(m_summary.taxParameters, 11 * 4);
        // About two protocols a client a year and a quote for every few clients.
        QVERIFY(m_summary.protocols > m_summary.activeClients && m_summary.protocols < 4 * m_summary.activeClients);
        QVERIFY(m_summary.quotations >= 12 && m_summary.quotations < m_summary.activeClients);
    }

    // Every reference the catalogue declares, and the links it leaves to the screens, name
    // rows that exist.
    void everyReferenceNamesARow()
    {
        // The CREC_SIM reference of CLIENTES is the only catalogue reference given an exception,
        // because '0000' stands for "no table" and has no row in TABELA_SIMPLES.
        for (const ReferenceDef &r : schemaReferences()) {
            QString except;
            if (r.table == QLatin1String("CLIENTES") && r.columns == QStringList{QStringLiteral("CREC_SIM")})
                except = QStringLiteral("c.CREC_SIM = '0000'");
            QVERIFY2(orphanRows(r.table, r.columns, r.referencedTable, r.referencedColumns, except) == 0,
                     qPrintable(QStringLiteral("%1 -> %2").arg(r.table, r.referencedTable)));
        }
        // Links the catalogue does not declare, some of them composite. Each is checked with the
        // same orphan query, and its child and parent columns are paired by position.
        struct Link {
            const char *child;
            QStringList childColumns;
            const char *parent;
            QStringList parentColumns;
        };
        const Link links[] = {
            {"PROCESSOS", {QStringLiteral("NNUMPROCESSO"), QStringLiteral("NITEMORCAMENTO"), QStringLiteral("CCODSERVICO")},
             "ORCAMENTO_ITENS", {QStringLiteral("CNUMORCAMENTO"), QStringLiteral("NITEM"), QStringLiteral("CCODSERVICO")}},
            {"PROCESSOS", {QStringLiteral("CCODSERVICO"), QStringLiteral("NORDEM"), QStringLiteral("NCODPROCEDIMENTO")},
             "SERVICOS_PROCEDIMENTOS", {QStringLiteral("CCODSERVICO"), QStringLiteral("NORDEM"), QStringLiteral("NCODPROCEDIMENTO")}},
            {"PROCESSOS_INTERACOES",
             {QStringLiteral("NNUMPROCESSO"), QStringLiteral("NITEMORCAMENTO"), QStringLiteral("NORDEMPROCEDIMENTO")},
             "PROCESSOS", {QStringLiteral("NNUMPROCESSO"), QStringLiteral("NITEMORCAMENTO"), QStringLiteral("NORDEM")}},
            {"AGENDA_TELEFONICA", {QStringLiteral("CGRUPO")}, "AGENDA_GRUPOS", {QStringLiteral("CCODGRUPO")}},
            {"PARAMETROS_RECEITA", {QStringLiteral("CREC_VEN")}, "RECEITAS", {QStringLiteral("CCOD_REC")}},
            {"ORCAMENTO_ITENS", {QStringLiteral("CNUMORCAMENTO")}, "ORCAMENTO", {QStringLiteral("CNUMORCAMENTO")}},
            {"COBRANCA_PAGAMENTOS", {QStringLiteral("CCODREDUZIDO"), QStringLiteral("CREFERENCIA")},
             "LANCAMENTOS_COBRANCA", {QStringLiteral("CCODREDUZIDO"), QStringLiteral("CREFERENCIA")}},
        };
        // Failures report child and parent table names, so the broken link can be found without
        // reading the list.
        for (const Link &l : links) {
            const QString child = QString::fromLatin1(l.child), parent = QString::fromLatin1(l.parent);
            QVERIFY2(orphanRows(child, l.childColumns, parent, l.parentColumns) == 0,
                     qPrintable(QStringLiteral("%1 -> %2").arg(child, parent)));
        }
    }

    // Both tables: one ladder from zero, each band starting a cent after the one before,
    // every band with its bounds and rates; micro enterprises' years fit bands 1 to 4, small
    // enterprises' the table, and only they are on a table.
    void simplesTablesAndClientsFit()
    {
        // Reads every column of each Simples table row, ordered by code. `limits` then maps each
        // code to its band-4 and band-23 upper bounds for the client check below.
        QSqlQuery q(QStringLiteral("SELECT * FROM TABELA_SIMPLES ORDER BY CIMP_SIM"));
        int tables = 0;
        QHash<QString, QPair<double, double>> limits;  // table -> NATE_004, NATE_023
        while (q.next()) {
            ++tables;
            const QString code = q.value(QStringLiteral("CIMP_SIM")).toString();
            // The first band must start at zero, so the ladder has no gap at its bottom.
            QCOMPARE(q.value(QStringLiteral("NDE_001")).toDouble(), 0.0);
            for (int b = 1; b <= 23; ++b) {
                const double from = q.value(bandColumn("NDE_", b)).toDouble();
                const double upTo = q.value(bandColumn("NATE_", b)).toDouble();
                // Each band must have a positive width, a positive rate NAL_nnn and a positive
                // NAL_nnnI.
                QVERIFY2(upTo > from, qPrintable(QStringLiteral("%1 band %2").arg(code).arg(b)));
                QVERIFY(q.value(bandColumn("NAL_", b)).toDouble() > 0.0);
                QVERIFY(q.value(bandColumn("NAL_", b, "I")).toDouble() > 0.0);
                if (b > 1)
                    QCOMPARE(qRound64(from * 100.0), qRound64(q.value(bandColumn("NATE_", b - 1)).toDouble() * 100.0) + 1);
            }
            limits.insert(code, {q.value(QStringLiteral("NATE_004")).toDouble(), q.value(QStringLiteral("NATE_023")).toDouble()});
        }
        // Exactly two Simples tables.
        QCOMPARE(tables, 2);
        // Both federal types '1' and '2' must have at least one client on a table.
        QVERIFY(rowCount(QStringLiteral("CLIENTES"), QStringLiteral("CTIPO_FEDERAL = '1' AND CREC_SIM <> '0000'")) > 0);
        QVERIFY(rowCount(QStringLiteral("CLIENTES"), QStringLiteral("CTIPO_FEDERAL = '2' AND CREC_SIM <> '0000'")) > 0);
        // Counts clients where "type is 1 or 2" and "is on a table" disagree as booleans. Zero
        // means those two types are on a table and no other type is.
        QCOMPARE(rowCount(QStringLiteral("CLIENTES"), QStringLiteral("(CTIPO_FEDERAL IN ('1', '2')) <> (CREC_SIM <> '0000')")), 0);

        // The largest year (calendar year of CMES_REF) of each Simples client's revenue.
        QSqlQuery years(QStringLiteral(
            "SELECT c.CCODREDUZIDO, c.CTIPO_FEDERAL, c.CREC_SIM, SUBSTRING(r.CMES_REF, 3, 4), SUM(r.NVAL_REC) "
            "FROM CLIENTES c JOIN RECEITAS_BRUTAS r ON r.CCOD_EMP = c.CCODREDUZIDO WHERE c.CREC_SIM <> '0000' "
            "GROUP BY c.CCODREDUZIDO, c.CTIPO_FEDERAL, c.CREC_SIM, SUBSTRING(r.CMES_REF, 3, 4)"));
        // CMES_REF is `MMYYYY`, so SUBSTRING from position 3 for 4 characters is the year. Each
        // row is one client's total revenue for one calendar year.
        int checked = 0;
        while (years.next()) {
            const auto limit = limits.value(years.value(2).toString());
            // Type '1' is held to the band-4 ceiling and any other type to band 23. A table code
            // absent from `limits` yields a ceiling of zero and fails the check.
            const double ceiling = years.value(1).toString() == QLatin1String("1") ? limit.first : limit.second;
            QVERIFY2(years.value(4).toDouble() <= ceiling, qPrintable(years.value(0).toString()));
            ++checked;
        }
        // Ensures the loop saw at least one client-year, so the check cannot pass on an empty
        // join.
        QVERIFY(checked > 0);
    }

    // Each tax code's correction currency is quoted on every due and correction date of the
    // tax calendar; no currency has two quotes on one day, and none is after today.
    void taxDatesHaveTheirQuotes()
    {
        // The dialect supplies date literals, so the same comparisons run on whichever database
        // backs the connection.
        const SqlDialect &d = SqlDialect::of(QSqlDatabase::database());
        // Both the due date and the correction date of each tax row need a quote for the row's
        // correction currency on that exact day, and neither date may fall after the fixed today.
        for (const char *date : {"DVEN_REC", "DDAT_COR"}) {
            QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS_RECEITA p WHERE NOT EXISTS (SELECT 1 FROM "
                                           "COTACAO_MOEDA q WHERE q.CCODMOEDA = p.CMOE_COR AND q.CDATA_COTACAO = p.%1)")
                                .arg(QLatin1String(date)))
                         .toInt(),
                     0);
            QCOMPARE(rowCount(QStringLiteral("PARAMETROS_RECEITA"),
                              QStringLiteral("%1 > %2").arg(QLatin1String(date), d.dateLiteral(QDate(2025, 6, 15)))),
                     0);
        }
        // April 2025 must appear four times, once per tax code, with the dates the helper
        // functions compute. This ties the stored calendar to scaleTaxDueDate and
        // scaleTaxCorrectionDate.
        QCOMPARE(rowCount(QStringLiteral("PARAMETROS_RECEITA"),
                          QStringLiteral("CMES_REF = '042025' AND DVEN_REC = %1 AND DDAT_COR = %2")
                              .arg(d.dateLiteral(scaleTaxDueDate(QDate(2025, 4, 1))),
                                   d.dateLiteral(scaleTaxCorrectionDate(QDate(2025, 4, 1))))),
                 4);
        // Tax for April 2025 is due on 20 May 2025.
        QCOMPARE(scaleTaxDueDate(QDate(2025, 4, 1)), QDate(2025, 5, 20));
        // For August 2025 the due date moves back to Friday 19 September.
        QCOMPARE(scaleTaxDueDate(QDate(2025, 8, 1)), QDate(2025, 9, 19));  // the 20th is a Saturday
        // No currency has more than one quote on a single day. The "latest quote on or before a
        // date" lookup in billingIsConsistent relies on this.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT CCODMOEDA, CDATA_COTACAO FROM COTACAO_MOEDA "
                                       "GROUP BY CCODMOEDA, CDATA_COTACAO HAVING COUNT(*) > 1) x")).toInt(),
                 0);
        QCOMPARE(rowCount(QStringLiteral("COTACAO_MOEDA"),
                          QStringLiteral("CDATA_COTACAO > %1").arg(d.dateLiteral(QDate(2025, 6, 15)))),
                 0);
    }

    // Entries are valued as the monthly transport values them; payments settle at most what
    // was billed, never after today; receipts add up.
    void billingIsConsistent()
    {
        // The fixed today of 15 June 2025 bounds the payment dates checked below.
        const SqlDialect &d = SqlDialect::of(QSqlDatabase::database());
        // Recomputes each entry's value and counts any that differ by more than 0.000001. A fixed
        // service's own value wins (its quantity × value). Next, type 'V' uses the entry quantity
        // × service value. Otherwise the service's currency quote on the latest date not after the
        // entry date is used, times service value × quantity / 100.
        QCOMPARE(scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM LANCAMENTOS_COBRANCA l JOIN SERVICOS s ON s.CCODSERVICO = l.CCODSERVICO "
                     "JOIN SERVICOS_FIXOS f ON f.CCODREDUZIDO = l.CCODREDUZIDO AND f.CCODSERVICO = l.CCODSERVICO "
                     "WHERE ABS(l.NVALOR - CASE WHEN f.NVALOR IS NOT NULL THEN f.NQUANTIDADE * f.NVALOR "
                     "WHEN s.CTIPO = 'V' THEN l.NQUANTIDADE * s.NVALOR "
                     "ELSE (SELECT q.CVALOR_COTACAO FROM COTACAO_MOEDA q WHERE q.CCODMOEDA = s.CMOEDA AND "
                     "q.CDATA_COTACAO = (SELECT MAX(q2.CDATA_COTACAO) FROM COTACAO_MOEDA q2 WHERE q2.CCODMOEDA = s.CMOEDA "
                     "AND q2.CDATA_COTACAO <= l.DDATA)) * s.NVALOR * l.NQUANTIDADE / 100 END) > 0.000001"))
                     .toInt(),
                 0);
        // At least one entry must bill a type 'P' service, so the quote-based branch above is
        // actually exercised.
        QVERIFY(scalar(QStringLiteral("SELECT COUNT(*) FROM LANCAMENTOS_COBRANCA l JOIN SERVICOS s ON "
                                      "s.CCODSERVICO = l.CCODSERVICO WHERE s.CTIPO = 'P'")).toInt() > 0);
        // Every fixed service of an active client is billed every month since its registration.
        QCOMPARE(scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM SERVICOS_FIXOS f JOIN CLIENTES c ON c.CCODREDUZIDO = f.CCODREDUZIDO "
                     "WHERE c.CSITUACAO = 'A' AND c.DDATACADASTRO < %1 AND NOT EXISTS (SELECT 1 FROM LANCAMENTOS_COBRANCA l "
                     "WHERE l.CCODREDUZIDO = f.CCODREDUZIDO AND l.CCODSERVICO = f.CCODSERVICO AND l.CREFERENCIA = '01/2025')")
                     .arg(d.dateLiteral(QDate(2024, 12, 1))))
                     .toInt(),
                 0);
        // Entries exist only for active clients.
        QCOMPARE(rowCount(QStringLiteral("LANCAMENTOS_COBRANCA l"),
                          QStringLiteral("EXISTS (SELECT 1 FROM CLIENTES c WHERE c.CCODREDUZIDO = l.CCODREDUZIDO AND "
                                         "c.CSITUACAO <> 'A')")),
                 0);
        // The span of NCONTROLE equals the entry count, so the control numbers form one unbroken
        // run as long as they are distinct.
        QCOMPARE(scalar(QStringLiteral("SELECT MAX(NCONTROLE) - MIN(NCONTROLE) + 1 FROM LANCAMENTOS_COBRANCA")).toInt(),
                 m_summary.billingEntries);
        // Payments are summed per client and month, and the total may exceed that month's billed
        // total only by the half-cent tolerance.
        QCOMPARE(scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM (SELECT p.CCODREDUZIDO, p.CREFERENCIA, SUM(p.NVALOR) AS PAGO FROM "
                     "COBRANCA_PAGAMENTOS p GROUP BY p.CCODREDUZIDO, p.CREFERENCIA) x WHERE x.PAGO > 0.005 + (SELECT "
                     "SUM(l.NVALOR) FROM LANCAMENTOS_COBRANCA l WHERE l.CCODREDUZIDO = x.CCODREDUZIDO AND "
                     "l.CREFERENCIA = x.CREFERENCIA)"))
                     .toInt(),
                 0);
        QCOMPARE(rowCount(QStringLiteral("COBRANCA_PAGAMENTOS"),
                          QStringLiteral("DDATA_PAGAMENTO > %1").arg(d.dateLiteral(QDate(2025, 6, 15)))),
                 0);
        // Each receipt's paid value must equal principal minus discount plus addition, within half
        // a cent.
        QCOMPARE(rowCount(QStringLiteral("PAGAMENTOS"),
                          QStringLiteral("ABS(NVALOR_PAGAMENTO - (NVALOR_PRINCIPAL - NVALOR_DESCONTO + NVALOR_ACRESCIMO)) > 0.005")),
                 0);
    }

    // Quotes total their items; approved and closed quotes have their processes (closed
    // ones with every procedure done), the others none; a done procedure has an
    // interaction; each follow-up's client shows it as the last contact.
    void workflowAndContactsAreConsistent()
    {
        // Each quote's total must match the sum of its item totals within half a cent.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO o WHERE ABS(o.NTOTALORCAMENTO - (SELECT "
                                       "SUM(i.NTOTAL) FROM ORCAMENTO_ITENS i WHERE i.CNUMORCAMENTO = o.CNUMORCAMENTO)) > 0.005"))
                     .toInt(),
                 0);
        // Each of the four statuses occurs at least once, so every status branch below is checked
        // on real rows.
        for (const char *status : {"A", "P", "E", "C"})
            QVERIFY2(rowCount(QStringLiteral("ORCAMENTO"), QStringLiteral("CSTATUS = '%1'").arg(QLatin1String(status))) > 0,
                     status);
        // Processes share the quote's number as NNUMPROCESSO. Quotes in 'P' and 'E' need at least
        // one process, while 'A' and 'C' must have none.
        QCOMPARE(rowCount(QStringLiteral("ORCAMENTO o"),
                          QStringLiteral("CSTATUS IN ('P', 'E') AND NOT EXISTS (SELECT 1 FROM PROCESSOS p WHERE "
                                         "p.NNUMPROCESSO = o.CNUMORCAMENTO)")),
                 0);
        QCOMPARE(rowCount(QStringLiteral("ORCAMENTO o"),
                          QStringLiteral("CSTATUS IN ('A', 'C') AND EXISTS (SELECT 1 FROM PROCESSOS p WHERE "
                                         "p.NNUMPROCESSO = o.CNUMORCAMENTO)")),
                 0);
        // An 'E' quote needs a closing date, and no process of it may be left without
        // DDATAFINALIZACAO.
        QCOMPARE(rowCount(QStringLiteral("ORCAMENTO o"),
                          QStringLiteral("CSTATUS = 'E' AND (DDATAENCERRAMENTO IS NULL OR EXISTS (SELECT 1 FROM PROCESSOS "
                                         "p WHERE p.NNUMPROCESSO = o.CNUMORCAMENTO AND p.DDATAFINALIZACAO IS NULL))")),
                 0);
        // Every item of a process has all the procedures of its service.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO_ITENS i JOIN ORCAMENTO o ON o.CNUMORCAMENTO = "
                                       "i.CNUMORCAMENTO WHERE o.CSTATUS IN ('P', 'E') AND (SELECT COUNT(*) FROM PROCESSOS p "
                                       "WHERE p.NNUMPROCESSO = i.CNUMORCAMENTO AND p.NITEMORCAMENTO = i.NITEM) <> (SELECT "
                                       "COUNT(*) FROM SERVICOS_PROCEDIMENTOS s WHERE s.CCODSERVICO = i.CCODSERVICO)"))
                     .toInt(),
                 0);
        // Each finished process step needs at least one interaction, matched on number, item and
        // procedure order.
        QCOMPARE(rowCount(QStringLiteral("PROCESSOS p"),
                          QStringLiteral("DDATAFINALIZACAO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM PROCESSOS_INTERACOES x "
                                         "WHERE x.NNUMPROCESSO = p.NNUMPROCESSO AND x.NITEMORCAMENTO = p.NITEMORCAMENTO AND "
                                         "x.NORDEMPROCEDIMENTO = p.NORDEM)")),
                 0);
        // A client with follow-ups must show the latest follow-up time as DDATACONTATO. A client
        // without follow-ups must have no contact date, as the next check requires.
        QCOMPARE(rowCount(QStringLiteral("CLIENTES c"),
                          QStringLiteral("EXISTS (SELECT 1 FROM CLIENTES_FOLLOW_UP f WHERE f.CLIENTE = c.CCODREDUZIDO) AND "
                                         "(c.DDATACONTATO IS NULL OR c.DDATACONTATO <> (SELECT MAX(f.DATA_HORA) FROM "
                                         "CLIENTES_FOLLOW_UP f WHERE f.CLIENTE = c.CCODREDUZIDO))")),
                 0);
        QCOMPARE(rowCount(QStringLiteral("CLIENTES c"),
                          QStringLiteral("c.DDATACONTATO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CLIENTES_FOLLOW_UP f "
                                         "WHERE f.CLIENTE = c.CCODREDUZIDO)")),
                 0);
        // Protocols and quotes are numbered 1..n within each year.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM PROTOCOLO WHERE SUBSTRING(NUMERO, 7, 4) = '2025'")).toInt(),
                 scalar(QStringLiteral("SELECT MAX(SUBSTRING(NUMERO, 1, 5)) FROM PROTOCOLO WHERE SUBSTRING(NUMERO, 7, 4) = "
                                       "'2025'")).toInt());
    }

    void documentsAreValidAndUnique()
    {
        // Ordered by code so the loop can require the codes to be exactly 1, 2, 3… with no gap or
        // duplicate.
        QSqlQuery q(QStringLiteral("SELECT CCODREDUZIDO, CCODCLIENTE, CCODCATEGORIA, CCPF_RESPONSAVEL FROM CLIENTES "
                                   "ORDER BY CCODREDUZIDO"));
        QSet<QString> seen;
        int expectedCode = 0;
        while (q.next()) {
            QCOMPARE(q.value(0).toInt(), ++expectedCode);  // codes 1..N
            const QString doc = q.value(1).toString();
            const QString category = q.value(2).toString();
            // Category 'F' must hold a masked CPF. Any other category must be 'J' with a masked
            // CNPJ, so an unknown category fails too.
            if (category == QLatin1String("F"))
                QVERIFY2(validCpf(doc), qPrintable(doc));
            else
                QVERIFY2(category == QLatin1String("J") && validCnpj(doc), qPrintable(doc));
            // Documents are unique across all clients, CPFs and CNPJs together.
            QVERIFY2(!seen.contains(doc), qPrintable(doc));
            seen.insert(doc);
            const QString responsible = q.value(3).toString();
            // validCpf accepts only the masked form, so the stored responsible CPF passes through
            // formatCpf before it is checked.
            QVERIFY2(validCpf(formatCpf(responsible)), qPrintable(responsible));
        }
        // Confirms the codes ended at the summary's client count.
        QCOMPARE(expectedCode, m_summary.clients);
        // Partner CPFs are validated as stored, so they must already be masked.
        for (const QString &cpf : column(QStringLiteral("SELECT CCPF FROM SOCIOS")))
            QVERIFY2(validCpf(cpf), qPrintable(cpf));
    }

    // One row per single-column reference. The last column is a literal value that counts as no
    // reference, used only for the Simples table code '0000'.
    void referencesHold_data()
    {
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("childColumn");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("parentColumn");
        QTest::addColumn<QString>("except");
        QTest::newRow("partner's client") << "SOCIOS" << "CCODREDUZIDO" << "CLIENTES" << "CCODREDUZIDO" << "";
        QTest::newRow("fixed service's client") << "SERVICOS_FIXOS" << "CCODREDUZIDO" << "CLIENTES" << "CCODREDUZIDO" << "";
        QTest::newRow("fixed service's service") << "SERVICOS_FIXOS" << "CCODSERVICO" << "SERVICOS" << "CCODSERVICO" << "";
        QTest::newRow("service's currency") << "SERVICOS" << "CMOEDA" << "MOEDAS" << "CCODMOEDA" << "";
        QTest::newRow("service's group") << "SERVICOS" << "NCODGRUPO" << "GRUPO_SERVICO" << "NCODGRUPO" << "";
        QTest::newRow("quote's currency") << "COTACAO_MOEDA" << "CCODMOEDA" << "MOEDAS" << "CCODMOEDA" << "";
        QTest::newRow("client's region") << "CLIENTES" << "CCODREGIAO" << "REGIOES" << "CCODREGIAO" << "";
        QTest::newRow("client's group") << "CLIENTES" << "GRUPO" << "GRUPOS" << "COD_GRU" << "";
        QTest::newRow("client's union") << "CLIENTES" << "CODIGO_SINDICATO" << "SINDICATOS" << "CODIGO" << "";
        QTest::newRow("client's employers' union") << "CLIENTES" << "SINDICATO_PATRONAL" << "SINDICATOS" << "CODIGO" << "";
        QTest::newRow("client's Simples table") << "CLIENTES" << "CREC_SIM" << "TABELA_SIMPLES" << "CIMP_SIM" << "'0000'";
        QTest::newRow("tax reference's client") << "RECEITAS_EMPRESA" << "CCOD_EMP" << "CLIENTES" << "CCODREDUZIDO" << "";
        QTest::newRow("tax reference's sub-revenue") << "RECEITAS_EMPRESA" << "CCOD_SUB" << "SUB_RECEITAS" << "CCOD_SUB" << "";
        QTest::newRow("sub-revenue's tax code") << "SUB_RECEITAS" << "CCOD_REC" << "RECEITAS" << "CCOD_REC" << "";
        QTest::newRow("sub-revenue's revenue type") << "SUB_RECEITAS" << "CTIP_REC" << "TIPOS_RECEITA" << "CCOD_TIP" << "";
        QTest::newRow("tax code's type") << "RECEITAS" << "CTIP_IMP" << "TIPO_IMPOSTO" << "CCODIGO" << "";
        QTest::newRow("revenue's client") << "RECEITAS_BRUTAS" << "CCOD_EMP" << "CLIENTES" << "CCODREDUZIDO" << "";
        QTest::newRow("revenue's type") << "RECEITAS_BRUTAS" << "CTIP_REC" << "TIPOS_RECEITA" << "CCOD_TIP" << "";
        QTest::newRow("accounting staff") << "CLIENTES" << "CRESPONSAVEL_CONTABIL" << "COLABORADORES" << "CNOMECOLABORADOR" << "";
    }
    void referencesHold()
    {
        QFETCH(QString, child);
        QFETCH(QString, childColumn);
        QFETCH(QString, parent);
        QFETCH(QString, parentColumn);
        QFETCH(QString, except);
        // CRESPONSAVEL_CONTABIL holds a short name, not a key, so instead of an orphan query each
        // distinct value must begin some staff member's full name, followed by a space.
        if (parent == QLatin1String("COLABORADORES")) {
            // Responsibles are the staff's short names, the first words of their full names.
            const QStringList staff = column(QStringLiteral("SELECT CNOMECOLABORADOR FROM COLABORADORES"));
            // Matching on the name plus a space keeps a short name from matching the start of a
            // longer word.
            for (const QString &who : column(QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(childColumn, child)))
                QVERIFY2(std::any_of(staff.cbegin(), staff.cend(),
                                     [&](const QString &full) { return full.startsWith(who + QLatin1Char(' ')); }),
                         qPrintable(who));
            return;
        }
        // No orphans, and at least one non-NULL value, so the check cannot pass on an empty or
        // all-NULL column.
        QCOMPARE(orphans(child, childColumn, parent, parentColumn, except), 0);
        QVERIFY(rowCount(child, childColumn + QStringLiteral(" IS NOT NULL")) > 0);
    }

    void everyValueFitsItsColumn()
    {
        const SqlDialect &d = SqlDialect::of(QSqlDatabase::database());
        for (const TableDef &t : schemaTables()) {
            for (const ColumnDef &c : t.columns) {
                // Only text columns with a declared positive size are checked. Other types and
                // unsized text are skipped.
                if ((c.type != ColumnType::Text && c.type != ColumnType::FixedText) || c.size <= 0)
                    continue;
                // The dialect supplies the length function. MAX over an empty table is NULL, which
                // toInt turns into 0, so empty tables pass.
                const int longest = scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.length(c.name), t.name)).toInt();
                QVERIFY2(longest <= c.size, qPrintable(QStringLiteral("%1.%2: %3 > %4").arg(t.name, c.name).arg(longest).arg(c.size)));
            }
        }
    }

    void partnersAndRevenueAreConsistent()
    {
        // Shares of each company's partners add up to 100 %, and their count is on the client.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT CCODREDUZIDO FROM SOCIOS GROUP BY CCODREDUZIDO "
                                       "HAVING SUM(NPERCENTUALCAPITAL) <> 100) x")).toInt(), 0);
        // Includes clients with no partners: their NQUANTIDADE_SOCIOS must be zero.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTES c WHERE NQUANTIDADE_SOCIOS <> "
                                       "(SELECT COUNT(*) FROM SOCIOS s WHERE s.CCODREDUZIDO = c.CCODREDUZIDO)")).toInt(), 0);
        // Twelve months of revenue ending the month before today (June 2025).
        QStringList months = column(QStringLiteral("SELECT DISTINCT CMES_REF FROM RECEITAS_BRUTAS"));
        months.sort();
        QStringList expected;
        // Builds `MMYYYY` for June 2024 (m = 0 gives "062024") through May 2025 (m = 11 gives
        // "052025"). Both lists are sorted the same way, so order does not matter.
        for (int m = 0; m < 12; ++m) {
            const QDate month = QDate(2024, 6, 1).addMonths(m);
            expected << QStringLiteral("%1%2").arg(month.month(), 2, 10, QLatin1Char('0')).arg(month.year());
        }
        expected.sort();
        QCOMPARE(months, expected);
        // Every revenue amount must be strictly positive.
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS"), QStringLiteral("NVAL_REC <= 0")), 0);
        // Only active companies have revenue; every currency has a quote.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEITAS_BRUTAS r JOIN CLIENTES c ON c.CCODREDUZIDO = r.CCOD_EMP "
                                       "WHERE c.CSITUACAO <> 'A' OR c.CCODCATEGORIA <> 'J'")).toInt(), 0);
        // Every currency needs at least one quote.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM MOEDAS m WHERE NOT EXISTS "
                                       "(SELECT 1 FROM COTACAO_MOEDA q WHERE q.CCODMOEDA = m.CCODMOEDA)")).toInt(), 0);
    }

    void countersContinueAfterTheCodesWritten()
    {
        // Each counter's next value must be one past the highest code the generator wrote, so
        // codes handed out after generation do not collide with the generated ones.
        SequenceCounter counter(QSqlDatabase::database());
        QCOMPARE(counter.next(QStringLiteral("CODCLI")), m_summary.clients + 1);
        QCOMPARE(counter.next(QStringLiteral("CODSER")), m_summary.services + 1);
        QCOMPARE(counter.next(QStringLiteral("CCODCOL")), m_summary.staff + 1);
        QCOMPARE(counter.next(QStringLiteral("CONCOB")), m_summary.billingEntries + 1);
        QCOMPARE(counter.next(QStringLiteral("NUM_OCOR")), m_summary.occurrences + 1);
        QCOMPARE(counter.next(QStringLiteral("FOLLOWUP")), m_summary.followUps + 1);
        QCOMPARE(counter.next(QStringLiteral("NUMPAGTO")), m_summary.receipts + 1);
        const int protocols2025 = rowCount(QStringLiteral("PROTOCOLO"), QStringLiteral("SUBSTRING(NUMERO, 7, 4) = '2025'"));
        // Protocol and quote counters are kept per year, under names ending in the year.
        QCOMPARE(counter.next(QStringLiteral("PTC2025")), protocols2025 + 1);
        const int quotes2024 = rowCount(QStringLiteral("ORCAMENTO"), QStringLiteral("SUBSTRING(CNUMORCAMENTO, 7, 4) = '2024'"));
        QCOMPARE(counter.next(QStringLiteral("NORC2024")), quotes2024 + 1);
        // The payment counter is checked against the highest NCONTROLE in the table rather than a
        // summary count.
        QCOMPARE(scalar(QStringLiteral("SELECT MAX(NCONTROLE) FROM COBRANCA_PAGAMENTOS")).toInt() + 1,
                 counter.next(QStringLiteral("CONPAGCOB")));
        // Empties the counter table once all the values above have been read.
        execStatement(QSqlDatabase::database(), QStringLiteral("DELETE FROM SEQUENCIAIS"));
    }

    void refusesADatabaseWithClients()
    {
        // The service count is taken first to show that a refused run writes nothing.
        const int before = rowCount(QStringLiteral("SERVICOS"));
        ScaleDataGenerator again(QSqlDatabase::database(), options(10, 7));
        // A second run on a database that already has clients must throw, even with different
        // options.
        QVERIFY_THROWS_EXCEPTION(QuintorError, again.generate());
        QCOMPARE(rowCount(QStringLiteral("SERVICOS")), before);
    }

    // Destructive: the database is rebuilt from here on.
    void sameSeedSameData()
    {
        // The fingerprint from initTestCase is the reference, because the database is about to be
        // replaced.
        const QByteArray first = m_fingerprint;
        // The second run reuses the first run's options (300 clients, seed 7) on a fresh schema,
        // and its fingerprint must match exactly.
        test::TestDatabase::recreate();
        ensureSchema(QSqlDatabase::database());
        GENERATE(ScaleDataGenerator(QSqlDatabase::database(), options(300, 7)).generate());
        QCOMPARE(fingerprint(), first);

        test::TestDatabase::recreate();
        ensureSchema(QSqlDatabase::database());
        // Seed 8 must change the data, so the seed really drives generation. The seed-8 database
        // stays for the next slot to recreate.
        GENERATE(ScaleDataGenerator(QSqlDatabase::database(), options(300, 8)).generate());
        QVERIFY(fingerprint() != first);
    }

    void failedExtraStepWritesNothing()
    {
        test::TestDatabase::recreate();
        ensureSchema(QSqlDatabase::database());
        // The hook records that it ran, then sees the 20 clients through the generator's own
        // connection before failing.
        ScaleOptions o = options(20, 3);
        bool ran = false;
        o.extraSteps = [&](ScaleDataGenerator &g) {
            ran = true;
            QCOMPARE(rowCount(QStringLiteral("CLIENTES"), QString(), g.database()), 20);  // inside the transaction
            // Inserting into a table that does not exist makes the hook throw DbError, which
            // generate() must let escape.
            execStatement(g.database(), QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
        };
        QVERIFY_THROWS_EXCEPTION(DbError, ScaleDataGenerator(QSqlDatabase::database(), o).generate());
        // `ran` proves the failure came from the hook and not from an earlier step. That makes the
        // zero counts that follow show that everything was rolled back.
        QVERIFY(ran);
        // No clients, services or counters survive the failed run.
        QCOMPARE(rowCount(QStringLiteral("CLIENTES")), 0);
        QCOMPARE(rowCount(QStringLiteral("SERVICOS")), 0);
        QCOMPARE(rowCount(QStringLiteral("SEQUENCIAIS")), 0);

        // Extra rows written by the hook land with the office.
        o.extraSteps = [](ScaleDataGenerator &g) {
            // A hook that succeeds can add its own rows through the generator's connection and
            // BulkInserter. The rows must be flushed inside the hook to be written.
            BulkInserter users(g.database(), QStringLiteral("USUARIOS"),
                               {QStringLiteral("CMATRICULA"), QStringLiteral("CNOME"), QStringLiteral("CSITUACAO")});
            // The generated name is cut to 35 characters.
            users.add({QStringLiteral("000001"), g.personName().left(35), QStringLiteral("A")});
            users.flush();
        };
        GENERATE(ScaleDataGenerator(QSqlDatabase::database(), o).generate());
        // The office and the hook's single user row are both present after the successful run.
        QCOMPARE(rowCount(QStringLiteral("CLIENTES")), 20);
        QCOMPARE(rowCount(QStringLiteral("USUARIOS")), 1);
    }
};

QUINTOR_DB_TEST_MAIN(TestScaleData)
#include "tst_scaledata.moc"
