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

using namespace quintor;
using quintor::test::rowCount;
using quintor::test::scalar;

namespace {

// Check digits computed the textbook way, independently of the generator.
bool validCpf(const QString &masked)
{
    static const QRegularExpression mask(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"));
    if (!mask.match(masked).hasMatch())
        return false;
    QString d = masked;
    d.remove(QRegularExpression(QStringLiteral("\\D")));
    if (d == QString(11, d.at(0)))
        return false;
    for (int n = 9; n <= 10; ++n) {
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += d.at(i).digitValue() * (n + 1 - i);
        int dv = 11 - sum % 11;
        if (dv >= 10)
            dv = 0;
        if (d.at(n).digitValue() != dv)
            return false;
    }
    return true;
}

bool validCnpj(const QString &masked)
{
    static const QRegularExpression mask(QStringLiteral("^\\d{2}\\.\\d{3}\\.\\d{3}/\\d{4}-\\d{2}$"));
    if (!mask.match(masked).hasMatch())
        return false;
    QString d = masked;
    d.remove(QRegularExpression(QStringLiteral("\\D")));
    static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += d.at(i).digitValue() * w1[i];
    const int dv1 = sum % 11 < 2 ? 0 : 11 - sum % 11;
    sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += d.at(i).digitValue() * w2[i];
    const int dv2 = sum % 11 < 2 ? 0 : 11 - sum % 11;
    return d.at(12).digitValue() == dv1 && d.at(13).digitValue() == dv2;
}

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
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 c WHERE c.%2 IS NOT NULL AND NOT EXISTS "
                                 "(SELECT 1 FROM %3 p WHERE p.%4 = c.%2)")
                      .arg(child, childColumn, parent, parentColumn);
    if (!except.isEmpty())
        sql += QStringLiteral(" AND c.%1 <> %2").arg(childColumn, except);
    return scalar(sql).toInt();
}

// A fingerprint of every table's rows, in a fixed order.
QByteArray fingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const TableDef &t : schemaTables()) {
        QStringList cols;
        for (const ColumnDef &c : t.columns)
            cols << c.name;
        QSqlQuery q;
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

ScaleOptions options(int clients, quint32 seed)
{
    ScaleOptions o;
    o.clients = clients;
    o.seed = seed;
    o.today = QDate(2025, 6, 15);
    return o;
}

} // namespace

class TestScaleData : public QObject {
    Q_OBJECT

    ScaleSummary m_summary;
    QByteArray m_fingerprint;  // of the database as generated

private Q_SLOTS:
    void initTestCase()
    {
        ensureSchema(QSqlDatabase::database());
        ScaleDataGenerator generator(QSqlDatabase::database(), options(300, 7));
        GENERATE(m_summary = generator.generate());
        QCOMPARE(m_summary.clients, 300);
        m_fingerprint = fingerprint();
    }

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
        QCOMPARE(base.size() == 9 ? cpfCheckDigits(base) : cnpjCheckDigits(base), digits);
    }

    void countsMatchTheTables()
    {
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
        QVERIFY(m_summary.fixedServices >= m_summary.clients);
    }

    void documentsAreValidAndUnique()
    {
        QSqlQuery q(QStringLiteral("SELECT CCODREDUZIDO, CCODCLIENTE, CCODCATEGORIA, CCPF_RESPONSAVEL FROM CLIENTES "
                                   "ORDER BY CCODREDUZIDO"));
        QSet<QString> seen;
        int expectedCode = 0;
        while (q.next()) {
            QCOMPARE(q.value(0).toInt(), ++expectedCode);  // codes 1..N
            const QString doc = q.value(1).toString();
            const QString category = q.value(2).toString();
            if (category == QLatin1String("F"))
                QVERIFY2(validCpf(doc), qPrintable(doc));
            else
                QVERIFY2(category == QLatin1String("J") && validCnpj(doc), qPrintable(doc));
            QVERIFY2(!seen.contains(doc), qPrintable(doc));
            seen.insert(doc);
            const QString responsible = q.value(3).toString();
            QVERIFY2(validCpf(formatCpf(responsible)), qPrintable(responsible));
        }
        QCOMPARE(expectedCode, m_summary.clients);
        for (const QString &cpf : column(QStringLiteral("SELECT CCPF FROM SOCIOS")))
            QVERIFY2(validCpf(cpf), qPrintable(cpf));
    }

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
        if (parent == QLatin1String("COLABORADORES")) {
            // Responsibles are the staff's short names, the first words of their full names.
            const QStringList staff = column(QStringLiteral("SELECT CNOMECOLABORADOR FROM COLABORADORES"));
            for (const QString &who : column(QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(childColumn, child)))
                QVERIFY2(std::any_of(staff.cbegin(), staff.cend(),
                                     [&](const QString &full) { return full.startsWith(who + QLatin1Char(' ')); }),
                         qPrintable(who));
            return;
        }
        QCOMPARE(orphans(child, childColumn, parent, parentColumn, except), 0);
        QVERIFY(rowCount(child, childColumn + QStringLiteral(" IS NOT NULL")) > 0);
    }

    void everyValueFitsItsColumn()
    {
        const SqlDialect &d = SqlDialect::of(QSqlDatabase::database());
        for (const TableDef &t : schemaTables()) {
            for (const ColumnDef &c : t.columns) {
                if ((c.type != ColumnType::Text && c.type != ColumnType::FixedText) || c.size <= 0)
                    continue;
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
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTES c WHERE NQUANTIDADE_SOCIOS <> "
                                       "(SELECT COUNT(*) FROM SOCIOS s WHERE s.CCODREDUZIDO = c.CCODREDUZIDO)")).toInt(), 0);
        // Twelve months of revenue ending the month before today (June 2025).
        QStringList months = column(QStringLiteral("SELECT DISTINCT CMES_REF FROM RECEITAS_BRUTAS"));
        months.sort();
        QStringList expected;
        for (int m = 0; m < 12; ++m) {
            const QDate month = QDate(2024, 6, 1).addMonths(m);
            expected << QStringLiteral("%1%2").arg(month.month(), 2, 10, QLatin1Char('0')).arg(month.year());
        }
        expected.sort();
        QCOMPARE(months, expected);
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS"), QStringLiteral("NVAL_REC <= 0")), 0);
        // Only active companies have revenue; every currency has a quote.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEITAS_BRUTAS r JOIN CLIENTES c ON c.CCODREDUZIDO = r.CCOD_EMP "
                                       "WHERE c.CSITUACAO <> 'A' OR c.CCODCATEGORIA <> 'J'")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM MOEDAS m WHERE NOT EXISTS "
                                       "(SELECT 1 FROM COTACAO_MOEDA q WHERE q.CCODMOEDA = m.CCODMOEDA)")).toInt(), 0);
    }

    void countersContinueAfterTheCodesWritten()
    {
        SequenceCounter counter(QSqlDatabase::database());
        QCOMPARE(counter.next(QStringLiteral("CODCLI")), m_summary.clients + 1);
        QCOMPARE(counter.next(QStringLiteral("CODSER")), m_summary.services + 1);
        QCOMPARE(counter.next(QStringLiteral("CCODCOL")), m_summary.staff + 1);
        execStatement(QSqlDatabase::database(), QStringLiteral("DELETE FROM SEQUENCIAIS"));
    }

    void refusesADatabaseWithClients()
    {
        const int before = rowCount(QStringLiteral("SERVICOS"));
        ScaleDataGenerator again(QSqlDatabase::database(), options(10, 7));
        QVERIFY_THROWS_EXCEPTION(QuintorError, again.generate());
        QCOMPARE(rowCount(QStringLiteral("SERVICOS")), before);
    }

    // Destructive: the database is rebuilt from here on.
    void sameSeedSameData()
    {
        const QByteArray first = m_fingerprint;
        test::TestDatabase::recreate();
        ensureSchema(QSqlDatabase::database());
        GENERATE(ScaleDataGenerator(QSqlDatabase::database(), options(300, 7)).generate());
        QCOMPARE(fingerprint(), first);

        test::TestDatabase::recreate();
        ensureSchema(QSqlDatabase::database());
        GENERATE(ScaleDataGenerator(QSqlDatabase::database(), options(300, 8)).generate());
        QVERIFY(fingerprint() != first);
    }

    void failedExtraStepWritesNothing()
    {
        test::TestDatabase::recreate();
        ensureSchema(QSqlDatabase::database());
        ScaleOptions o = options(20, 3);
        bool ran = false;
        o.extraSteps = [&](ScaleDataGenerator &g) {
            ran = true;
            QCOMPARE(rowCount(QStringLiteral("CLIENTES"), QString(), g.database()), 20);  // inside the transaction
            execStatement(g.database(), QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
        };
        QVERIFY_THROWS_EXCEPTION(DbError, ScaleDataGenerator(QSqlDatabase::database(), o).generate());
        QVERIFY(ran);
        QCOMPARE(rowCount(QStringLiteral("CLIENTES")), 0);
        QCOMPARE(rowCount(QStringLiteral("SERVICOS")), 0);
        QCOMPARE(rowCount(QStringLiteral("SEQUENCIAIS")), 0);

        // Extra rows written by the hook land with the office.
        o.extraSteps = [](ScaleDataGenerator &g) {
            BulkInserter users(g.database(), QStringLiteral("USUARIOS"),
                               {QStringLiteral("CMATRICULA"), QStringLiteral("CNOME"), QStringLiteral("CSITUACAO")});
            users.add({QStringLiteral("000001"), g.personName().left(35), QStringLiteral("A")});
            users.flush();
        };
        GENERATE(ScaleDataGenerator(QSqlDatabase::database(), o).generate());
        QCOMPARE(rowCount(QStringLiteral("CLIENTES")), 20);
        QCOMPARE(rowCount(QStringLiteral("USUARIOS")), 1);
    }
};

QUINTOR_DB_TEST_MAIN(TestScaleData)
#include "tst_scaledata.moc"
