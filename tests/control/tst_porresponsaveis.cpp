// "Por Responsáveis": the fixed value of each department per active client, computed per run
// by one statement from the catalogue prices (a percentage service on its currency's latest
// quote), with the column and summary masks of the report. The shared working table is never
// written.
#include "ControlTestSupport.h"
#include "control/ControlReports.h"
#include "control/FixedValuesByDepartment.h"
#include "db/Schema.h"

using namespace quintor;
using namespace quintor::report;
using test::exec;
using test::insereCliente;
using test::printed;
using test::textos;

namespace {

// The values of one client's row: the four departments and the total (NULL stays NULL).
QVariantList valuesOf(ReportTableSource &rows, int codigo)
{
    static const char *const columns[]
        = {"NVALOR_CONTABIL", "NVALOR_FISCAL", "NVALOR_PESSOAL", "NVALOR_ABERTURA", "NTOTAL"};
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.value(rows.fieldIndex(QStringLiteral("CCODREDUZIDO"))).toInt() == codigo) {
            QVariantList out;
            for (const char *c : columns)
                out << rows.value(rows.fieldIndex(QLatin1String(c)));
            return out;
        }
    return {};
}

void servico(const char *codigo, const char *tipo, const char *departamento, const char *moeda, double valor)
{
    exec(QStringLiteral("INSERT INTO SERVICOS (CCODSERVICO, CSERVICO, CTIPO, CDEPARTAMENTO, CMOEDA, NVALOR) "
                        "VALUES ('%1', 'Serviço %1', '%2', '%3', '%4', %5)")
             .arg(QLatin1String(codigo), QLatin1String(tipo), QLatin1String(departamento), QLatin1String(moeda))
             .arg(valor));
}

void fixo(int cliente, const char *servico, double quantidade, double valor)
{
    exec(QStringLiteral(
        "INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE, NVALOR) VALUES (%1, '%2', %3, %4)")
             .arg(cliente)
             .arg(QLatin1String(servico))
             .arg(quantidade)
             .arg(valor));
}

void cotacao(const char *moeda, const char *data, double valor)
{
    exec(QStringLiteral("INSERT INTO COTACAO_MOEDA (CCODMOEDA, CDATA_COTACAO, CVALOR_COTACAO) VALUES ('%1', %2, %3)")
             .arg(QLatin1String(moeda),
                 SqlDialect::of(QSqlDatabase::database())
                     .dateLiteral(QDate::fromString(QLatin1String(data), Qt::ISODate)))
             .arg(valor));
}

}  // namespace

class TestPorResponsaveis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ensureSchema(QSqlDatabase::database());
        for (const char *t :
            {"SERVICOS_FIXOS", "SERVICOS", "COTACAO_MOEDA", "MOEDAS", "FIXOS_DEPARTAMENTO", "CLIENTES"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        for (const char *m : {"D", "U", "E"})
            exec(QStringLiteral("INSERT INTO MOEDAS (CCODMOEDA, CMOEDA) VALUES ('%1', 'Moeda %1')")
                     .arg(QLatin1String(m)));
        // The dollar's latest quote is 1,000.00 (an older one and the euro's later one do not count);
        // the "U" currency has no quote at all.
        cotacao("D", "2026-01-10", 900);
        cotacao("D", "2026-03-10", 1000);
        cotacao("E", "2026-04-10", 5000);
        servico("001", "V", "C", "R", 300);
        servico("002", "V", "C", "R", 150.5);
        servico("003", "P", "P", "D", 50);
        servico("004", "V", "F", "R", 80);
        servico("005", "V", "A", "R", 1200);
        servico("006", "V", "X", "R", 999);
        servico("007", "P", "F", "U", 40);
        insereCliente(
            1, QStringLiteral("Dois Contábeis"), {{QStringLiteral("CRESPONSAVEL_CONTABIL"), QStringLiteral("ANA")}});
        fixo(1, "001", 3, 7777);  // the quantity and the value kept per client do not count
        fixo(1, "002", 1, 0);
        insereCliente(2, QStringLiteral("Percentual"));
        fixo(2, "003", 1, 0);
        fixo(2, "004", 1, 0);
        fixo(2, "007", 1, 0);
        insereCliente(3, QStringLiteral("Sem Serviços"));
        insereCliente(4, QStringLiteral("Abertura e Outro"));
        fixo(4, "005", 1, 0);
        fixo(4, "006", 1, 0);
        insereCliente(5, QStringLiteral("Inativo"), {{QStringLiteral("CSITUACAO"), QStringLiteral("I")}});
        fixo(5, "001", 1, 0);
        // What an earlier run of another workstation left in the shared table is not read.
        exec(QStringLiteral("INSERT INTO FIXOS_DEPARTAMENTO (CCODREDUZIDO, NVALOR_CONTABIL) VALUES (3, 12345)"));
    }

    void fixedValuesPerDepartment_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QVariantList>("valores");  // contábil, fiscal, pessoal, abertura, total
        QTest::newRow("two accounting services summed, catalogue prices")
            << 1 << QVariantList {450.5, 0.0, 0.0, 0.0, 450.5};
        QTest::newRow("P 50 x latest quote 1,000.00 / 100; a currency without quote adds 0")
            << 2 << QVariantList {0.0, 80.0, 500.0, 0.0, 580.0};
        QTest::newRow("no fixed services: empty values, total 0")
            << 3 << QVariantList {QVariant(), QVariant(), QVariant(), QVariant(), 0.0};
        QTest::newRow("opening department; an unknown department adds nothing")
            << 4 << QVariantList {0.0, 0.0, 0.0, 1200.0, 1200.0};
    }
    void fixedValuesPerDepartment()
    {
        QFETCH(int, codigo);
        QFETCH(QVariantList, valores);
        auto rows = FixedValuesByDepartment::read(QSqlDatabase::database());
        const QVariantList got = valuesOf(*rows, codigo);
        QCOMPARE(got.size(), valores.size());
        for (int i = 0; i < valores.size(); ++i) {
            QCOMPARE(got.at(i).isNull(), valores.at(i).isNull());
            QCOMPARE(got.at(i).toDouble(), valores.at(i).toDouble());
        }
    }

    // One statement, whatever the number of clients and services; the shared table untouched.
    void oneStatementAndNoWorkingTable()
    {
        StatementCounter counter(QSqlDatabase::database());
        auto rows = FixedValuesByDepartment::read(QSqlDatabase::database());
        QCOMPARE(counter.count(), quint64(1));
        QCOMPARE(rows->recordCount(), 4);  // the active clients
        QCOMPARE(test::rowCount(QStringLiteral("FIXOS_DEPARTAMENTO")), 1);
    }

    // The report: landscape, the columns as "#,##0.00" (empty for a client without services),
    // "Total" 0,00 for it, and the sums at the end as "0.00".
    void reportMasksAndSums()
    {
        auto report = criaRelatorioControle(QStringLiteral("PorResponsveis1"));
        const ReportDocument doc = report->layout();
        QVERIFY(doc.paperSize().width() > doc.paperSize().height());
        QCOMPARE(printed(doc, QStringLiteral("QRLabelTit")).value(0), QStringLiteral("Relação de Clientes"));
        QCOMPARE(printed(doc, QStringLiteral("QRLabelSubTit")).value(0), QStringLiteral("Por responsáveis"));
        QCOMPARE(printed(doc, QStringLiteral("CCODREDUZIDO")), textos({"1", "2", "3", "4"}));
        QCOMPARE(printed(doc, QStringLiteral("CRESPONSAVEL_CONTABIL")).value(0), QStringLiteral("ANA"));
        QCOMPARE(printed(doc, QStringLiteral("NVALOR_ABERTURA")), textos({"0,00", "0,00", "", "1.200,00"}));
        QCOMPARE(printed(doc, QStringLiteral("NTOTAL")), textos({"450,50", "580,00", "0,00", "1.200,00"}));
        QCOMPARE(printed(doc, QStringLiteral("SOMA_NTOTAL")), textos({"2230,50"}));
        QCOMPARE(printed(doc, QStringLiteral("SOMA_NVALOR_ABERTURA")), textos({"1200,00"}));
        QCOMPARE(printed(doc, QStringLiteral("SOMA_NVALOR_CONTABIL")), textos({"450,50"}));
        for (const QString &title : textos({"EMP", "NOME", "Resp. Contábil", "Resp. Fiscal", "Resp. Pessoal",
                 "Resp. Entrega", "Contabil", "Fiscal", "Pessoal", "Abertura", "Total"}))
            QVERIFY2(doc.pages.first().findText(title), qPrintable(title));
    }
};

QUINTOR_DB_TEST_MAIN(TestPorResponsaveis)
#include "tst_porresponsaveis.moc"
