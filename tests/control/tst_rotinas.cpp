// The routine lists (grouped, landscape, every client of the department active or not, only
// those whose group or union exists) and the client lists (active clients by code or by name,
// both under "Por Código"), in the same order on both backends.
#include "ControlTestSupport.h"
#include "control/ControlReports.h"
#include "db/Schema.h"

using namespace quintor;
using namespace quintor::report;
using test::exec;
using test::insereCliente;
using test::printed;
using test::textos;

namespace {

// Builds the extra column values that insereCliente takes from pairs of column name and value; if
// a column is named twice, the later pair replaces the earlier one.
QVariantMap cols(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QVariantMap m;
    for (const auto &[column, value] : values)
        m.insert(QLatin1String(column), value);
    return m;
}

// Wraps a UTF-8 literal as a QString in a QVariant, so accented names such as "Orfão" or "Ágape"
// reach the database intact.
QVariant s(const char *text)
{
    return QString::fromUtf8(text);
}

// The bands of the body as they land, page by page: "G:<group field>" for a group header,
// "D" for a detail, "|" between pages.
QString bodyBands(const ReportDocument &doc)
{
    QStringList out;
    for (const ReportPage &page : doc.pages) {
        // A "|" goes in only before the second and later pages, so a one-page report has no bar at
        // all.
        if (!out.isEmpty())
            out << QStringLiteral("|");
        // Only group headers and details are recorded; page headers, footers and summaries are
        // skipped. A band named "GroupHeaderGRUPO" becomes "G:GRUPO".
        for (const ReportBandPlacement &b : page.bands) {
            if (b.type == BandType::GroupHeader)
                out << QStringLiteral("G:") + b.name.mid(QStringLiteral("GroupHeader").size());
            else if (b.type == BandType::Detail)
                out << QStringLiteral("D");
        }
    }
    // Joined by single spaces, this gives strings such as "G:GRUPO G:CRESPONSAVEL_CONTABIL D", the
    // form routineLists_data expects.
    return out.join(QLatin1Char(' '));
}

}  // namespace

class TestRotinas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ensureSchema(QSqlDatabase::database());
        // The three tables are emptied first, so codes, orders and headers depend only on the rows
        // inserted below.
        for (const char *t : {"CLIENTES", "GRUPOS", "SINDICATOS"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        exec(QStringLiteral("INSERT INTO GRUPOS (COD_GRU, DES_GRU) VALUES (1, 'Comércio')"));
        exec(QStringLiteral("INSERT INTO GRUPOS (COD_GRU, DES_GRU) VALUES (2, 'Indústria')"));
        exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, NOME_SINDICATO) VALUES ('S01', 'Sind. Comerciários')"));
        // Client 10 is active, in all three departments, in group 1 and union S01. It is the row
        // whose CGC and CGF the client lists check.
        insereCliente(10, s("Casa Azul"),
            cols({{"CCONTABIL", s("S")}, {"CFISCAL", s("S")}, {"CPESSOAL", s("S")}, {"GRUPO", 1},
                {"CODIGO_SINDICATO", s("S01")}, {"CRESPONSAVEL_CONTABIL", s("BRUNO")},
                {"CRESPONSAVEL_FISCAL", s("CAIO")}, {"CRESPONSAVEL_PESSOAL", s("DORA")},
                {"CCODCLIENTE", s("11.222.333/0001-81")}, {"CCGF", s("06.123.456-7")},
                {"CENDERECO", s("Rua das Flores, 10")}, {"CCIDADE", s("Fortaleza")}, {"CUF", s("CE")}}));
        // Client 11 is inactive yet still listed by the routine lists. Having no accounting or
        // fiscal responsible, it is the NULL responsible that sorts first in the accounting lists.
        insereCliente(11, s("Armazém"),
            cols({{"CSITUACAO", s("I")}, {"CCONTABIL", s("S")}, {"CPESSOAL", s("S")}, {"GRUPO", 1},
                {"CODIGO_SINDICATO", s("S01")}, {"CRESPONSAVEL_PESSOAL", s("DORA")}}));
        insereCliente(12, s("Bazar"),
            cols({{"CCONTABIL", s("S")}, {"CFISCAL", s("S")}, {"GRUPO", 2}, {"CRESPONSAVEL_CONTABIL", s("ANA")},
                {"CRESPONSAVEL_FISCAL", s("CAIO")}}));
        // A group and a union that have no row: the lists that join them leave the client out.
        insereCliente(13, s("Orfão"),
            cols({{"CCONTABIL", s("S")}, {"CFISCAL", s("S")}, {"CPESSOAL", s("S")}, {"GRUPO", 9},
                {"CODIGO_SINDICATO", s("S99")}, {"CRESPONSAVEL_CONTABIL", s("ANA")}}));
        insereCliente(
            14, s("Dados"), cols({{"CCONTABIL", s("S")}, {"GRUPO", 1}, {"CRESPONSAVEL_CONTABIL", s("BRUNO")}}));
        // Clients 15 and 16 are active but have no department flags, so they appear only in the
        // client lists. Client 16's name is NULL.
        insereCliente(15, s("Ágape"));
        insereCliente(16, QVariant());
    }

    // item names the report passed to criaRelatorioControle. codigos gives the printed order of
    // the codes, and bandas is the bodyBands output. grupoExterno is the field of the outer group
    // header, and cabecalhos holds its non-empty printed values.
    void routineLists_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("subtitulo");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("bandas");
        QTest::addColumn<QString>("grupoExterno");
        QTest::addColumn<QStringList>("cabecalhos");
        // A NULL responsible first; the inactive client 11 is listed; 13 has no group row.
        QTest::newRow("contábil por grupo")
            << "PorGrupo1"
            << "Contábil" << textos({"11", "10", "14", "12"})
            << "G:GRUPO G:CRESPONSAVEL_CONTABIL D G:CRESPONSAVEL_CONTABIL D D G:GRUPO G:CRESPONSAVEL_CONTABIL D"
            << "GRUPO_GRUPO" << textos({"Comércio", "Indústria"});
        // Trace: NULL (11) comes first, then ANA with 12 (13 is left out by its missing group),
        // then BRUNO with 10 and 14 under one header, hence "D D".
        QTest::newRow("contábil por responsável")
            << "PorResponsvel1"
            << "Contábil  (Por responsável)" << textos({"11", "12", "10", "14"})
            << "G:CRESPONSAVEL_CONTABIL D G:CRESPONSAVEL_CONTABIL D G:CRESPONSAVEL_CONTABIL D D"
            << "GRUPO_CRESPONSAVEL_CONTABIL" << textos({"ANA", "BRUNO"});
        // Both members of S01 have DORA, so one responsible header is followed by two details.
        // Client 13's union S99 has no row, so it is left out.
        QTest::newRow("pessoal por sindicato")
            << "PorSindicato1"
            << "Pessoal" << textos({"11", "10"}) << "G:CODIGO_SINDICATO G:CRESPONSAVEL_PESSOAL D D"
            << "GRUPO_CODIGO_SINDICATO" << textos({"Sind. Comerciários"});
        QTest::newRow("pessoal por responsável") << "PorResponsvel2"
                                                 << "Pessoal" << textos({"11", "10"}) << "G:CRESPONSAVEL_PESSOAL D D"
                                                 << "GRUPO_CRESPONSAVEL_PESSOAL" << textos({"DORA"});
        // 13 is also a fiscal client with no fiscal responsible. It is still left out because this
        // list joins the groups and group 9 has no row.
        QTest::newRow("fiscal por responsável (joins the groups)")
            << "PorResponsvel3"
            << "Fiscal (Por responsável)" << textos({"12", "10"}) << "G:CRESPONSAVEL_FISCAL D D"
            << "GRUPO_CRESPONSAVEL_FISCAL" << textos({"CAIO"});
    }
    void routineLists()
    {
        QFETCH(QString, item);
        QFETCH(QString, subtitulo);
        QFETCH(QStringList, codigos);
        QFETCH(QString, bandas);
        QFETCH(QString, grupoExterno);
        QFETCH(QStringList, cabecalhos);
        const ReportDocument doc = criaRelatorioControle(item)->layout();
        // The routine lists are landscape: the page is wider than it is tall.
        QVERIFY(doc.paperSize().width() > doc.paperSize().height());
        QCOMPARE(printed(doc, QStringLiteral("QRLabelTit")).value(0), QStringLiteral("Rotina de Atendimento"));
        QCOMPARE(printed(doc, QStringLiteral("QRLabelSubTit")).value(0), subtitulo);
        QCOMPARE(printed(doc, QStringLiteral("CCODREDUZIDO")), codigos);
        QCOMPARE(bodyBands(doc), bandas);
        QStringList headers = printed(doc, grupoExterno);
        // The header printed for a NULL group value is empty text; removing it leaves only the
        // named headers to compare.
        headers.removeAll(QString());
        QCOMPARE(headers, cabecalhos);
        QVERIFY(doc.pages.first().findText(QStringLiteral("EMP")));
        QVERIFY(doc.pages.first().findText(QStringLiteral("NOME")));
    }

    // Clients 15 and 16 are listed although they have no department: these lists filter only on
    // being active.
    void clientLists_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QStringList>("nomes");
        // Active clients only; by name, the client without a name first and "Á" after the
        // other letters (by bytes, on both backends).
        QTest::newRow("por código") << "PorCdigo1" << textos({"10", "12", "13", "14", "15", "16"})
                                    << textos({"Casa Azul", "Bazar", "Orfão", "Dados", "Ágape", ""});
        QTest::newRow("por nome, still \"Por Código\"")
            << "PorNomeCliente1" << textos({"16", "12", "10", "14", "13", "15"})
            << textos({"", "Bazar", "Casa Azul", "Dados", "Orfão", "Ágape"});
    }
    void clientLists()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, codigos);
        QFETCH(QStringList, nomes);
        const ReportDocument doc = criaRelatorioControle(item)->layout();
        QCOMPARE(printed(doc, QStringLiteral("QRLabelTit")).value(0), QStringLiteral("Relatório de Clientes"));
        QCOMPARE(printed(doc, QStringLiteral("QRLabelSubTit")).value(0), QStringLiteral("Por Código"));
        QCOMPARE(printed(doc, QStringLiteral("CCODREDUZIDO")), codigos);
        QCOMPARE(printed(doc, QStringLiteral("CNOME")), nomes);
        // "CGC" shows the CNPJ or CPF, "CGF" the state registration.
        QCOMPARE(printed(doc, QStringLiteral("CCODCLIENTE")).value(codigos.indexOf(QStringLiteral("10"))),
            QStringLiteral("11.222.333/0001-81"));
        // The CGF is read at client 10's position, found through codigos because that position
        // differs between the two orders.
        QCOMPARE(printed(doc, QStringLiteral("CCGF")).value(codigos.indexOf(QStringLiteral("10"))),
            QStringLiteral("06.123.456-7"));
        // Column titles are checked on the first page only.
        for (const QString &title :
            textos({"CÓD", "NOME DO CLIENTE", "ENDEREÇO", "CIDADE", "UF", "FONE", "CGC", "CGF"}))
            QVERIFY2(doc.pages.first().findText(title), qPrintable(title));
    }
};

QUINTOR_DB_TEST_MAIN(TestRotinas)
#include "tst_rotinas.moc"
