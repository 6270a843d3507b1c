// The routine forms and the follow-up sheets: which clients each command lists, its title
// and subtitle exactly, the texts of its hand-filled columns, and the regime classification
// of its blocks (names joined by "/", an unknown state regime leaving "//", cut at 50).
#include "ControlTestSupport.h"
#include "control/ControlReports.h"
#include "control/RegimeClassification.h"
#include "control/RoutineFormCommands.h"
#include "db/Schema.h"

using namespace quintor;
using namespace quintor::report;
using test::exec;
using test::insereCliente;
using test::printed;
using test::textos;

namespace {

// Gathers only text elements in the column-header band of the first page, so header titles on
// later pages are not considered.
QStringList columnHeaderTexts(const ReportDocument &doc)
{
    QStringList out;
    for (const ReportElement &e : doc.pages.first().elements)
        if (e.band == BandType::ColumnHeader && e.kind == ReportElement::Text)
            out << e.text;
    return out;
}

// Builds a column-to-value map for insereCliente. A null value pointer stores a null QVariant,
// which becomes NULL in the row; other values are decoded as UTF-8.
QVariantMap flags(std::initializer_list<std::pair<const char *, const char *>> values)
{
    QVariantMap m;
    for (const auto &[column, value] : values)
        m.insert(QLatin1String(column), value ? QVariant(QString::fromUtf8(value)) : QVariant());
    return m;
}

}  // namespace

// The six clients are inserted once for all tests. The only test that changes a row restores it.
class TestFormularios : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Makes sure the schema exists, then replaces every client with the six below.
    void initTestCase()
    {
        ensureSchema(QSqlDatabase::database());
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        // Federal '4', state '0' and municipal '3' give the longest classification, the one cut at
        // 50 characters in the classification data.
        insereCliente(1, QStringLiteral("Alfa Comércio"),
            flags({{"CCONTABIL", "S"}, {"CFISCAL", "S"}, {"CPESSOAL", "S"}, {"CESCRQUINZENAL", "S"},
                {"CSEPQUINZENAL", "S"}, {"CTIPO_FEDERAL", "4"}, {"CTIPO_ESTADUAL", "0"}, {"CTIPO_MUNICIPAL", "3"}}));
        // Its state code 'Z' has no name, which gives "ME//Normal". Its CESCRQUINZENAL and
        // CSEPQUINZENAL are 'N' rather than NULL.
        insereCliente(2, QStringLiteral("Beta Serviços"),
            flags({{"CCONTABIL", "S"}, {"CFISCAL", "S"}, {"CESCRQUINZENAL", "N"}, {"CSEPQUINZENAL", "N"},
                {"CTIPO_FEDERAL", "1"}, {"CTIPO_ESTADUAL", "Z"}, {"CTIPO_MUNICIPAL", "1"}}));
        // Only CFISCAL is set, with federal '7'.
        insereCliente(3, QStringLiteral("Gama Indústria"), flags({{"CFISCAL", "S"}, {"CTIPO_FEDERAL", "7"}}));
        // Every flag is set, but CSITUACAO 'I' keeps this client out of every expected list.
        insereCliente(4, QStringLiteral("Delta Inativa"),
            flags({{"CSITUACAO", "I"}, {"CCONTABIL", "S"}, {"CFISCAL", "S"}, {"CPESSOAL", "S"}, {"CESCRQUINZENAL", "S"},
                {"CSEPQUINZENAL", "S"}, {"CTIPO_FEDERAL", "7"}}));
        // A personnel-only client with federal '7'.
        insereCliente(5, QStringLiteral("Épsilon Folha"), flags({{"CPESSOAL", "S"}, {"CTIPO_FEDERAL", "7"}}));
        // No regime codes and no CESCRQUINZENAL, so its classification is "//" and it is absent
        // from the fortnightly notes list.
        insereCliente(
            1000, QStringLiteral("Mil Atacado"), flags({{"CCONTABIL", "S"}, {"CFISCAL", "S"}, {"CSEPQUINZENAL", "S"}}));
    }

    // Each row gives the three regime codes and the expected text: the three names joined by "/",
    // where an unknown or NULL code leaves an empty part.
    void classification_data()
    {
        QTest::addColumn<QVariant>("federal");
        QTest::addColumn<QVariant>("estadual");
        QTest::addColumn<QVariant>("municipal");
        QTest::addColumn<QString>("texto");
        QTest::newRow("66 characters cut at 50")
            << QVariant(QStringLiteral("4")) << QVariant(QStringLiteral("0")) << QVariant(QStringLiteral("3"))
            << QStringLiteral("Lucro Real-Estimativa/Anual/Substituição Interna/N");
        QTest::newRow("state regime Z leaves two slashes")
            << QVariant(QStringLiteral("1")) << QVariant(QStringLiteral("Z")) << QVariant(QStringLiteral("1"))
            << QStringLiteral("ME//Normal");
        // Three empty parts leave only the two separators.
        QTest::newRow("NULL codes give empty parts") << QVariant() << QVariant() << QVariant() << QStringLiteral("//");
        QTest::newRow("Simples Nacional, micro company, estimated")
            << QVariant(QStringLiteral("8")) << QVariant(QStringLiteral("7")) << QVariant(QStringLiteral("2"))
            << QStringLiteral("Simples Nacional/Microempresa/Estimado");
    }
    // The text is requested twice from the same object and must come out the same both times.
    void classification()
    {
        QFETCH(QVariant, federal);
        QFETCH(QVariant, estadual);
        QFETCH(QVariant, municipal);
        QFETCH(QString, texto);
        RegimeClassification names;
        QCOMPARE(names.text(federal, estadual, municipal), texto);
        QCOMPARE(names.text(federal, estadual, municipal), texto);  // composed once, the same afterwards
    }

    // Each row gives a routine-form command, its exact title and subtitle, the codes it prints in
    // order, and header texts that must each appear. The header may contain other texts as well.
    void formListsItsClients_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("subtitulo");
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QStringList>("cabecalho");
        // The active clients with CCONTABIL 'S' are 1, 2 and 1000.
        const QStringList contabeis = textos({"1", "2", "1000"});
        // The active clients with CFISCAL 'S' are 1, 2, 3 and 1000.
        const QStringList fiscais = textos({"1", "2", "3", "1000"});
        const QStringList coleta = textos({"DIA", "ASSINATURA"});
        QTest::newRow("despesas") << "ColetadeNFdeCompraevendaeNFdeServios1"
                                  << "Contábil"
                                  << "Coleta de Documentos de Despesas + Extrato Bancários" << contabeis
                                  << textos({"COD", "EMPRESA", "1a COLETA DOCS", "2a COLETA DOCS", "3a COLETA DOCS",
                                         "DIA", "ASSINATURA"});
        QTest::newRow("balanço") << "EnviodeBalanoeDemonstraes1"
                                 << "Contábil"
                                 << "Envio de Balanço e Demostrações" << contabeis
                                 << textos({"ENVIO", "DATA ENVIO", "ASS.RECEBEDOR", "DEVOLUÇÃO", "DATA DEV."});
        QTest::newRow("notas") << "ColetadeNFdeCompraevendaeNFdeServios2"
                               << "Fiscal"
                               << "Coleta de NF de Compra e Venda e NF de Serviços + Livros Fiscais + Impostos "
                               << fiscais
                               << textos({"1a COLETA NFs", "2a COLETA NFs", "3a COLETA NFs", "DIA", "ASSINATURA"});
        // Client 2 has 'N' and client 1000 has NULL, so only client 1 remains.
        QTest::newRow("notas quinzenal: only CESCRQUINZENAL S")
            << "ColetadeNFdeCompraeVendaeNFdeServiosquinzenal1"
            << "Fiscal"
            << "Coleta de NF de Compra e Venda e NF de Serviços + Livros Fiscais + Impostos (quinzenal)"
            << textos({"1"}) << coleta;
        QTest::newRow("impostos") << "EnviodeImpostosNFCompraVendaNFdeServiosLivrosFiscais1"
                                  << "Fiscal"
                                  << "Envio de Impostos + NF Compra Venda + NF de Serviços + Livros Fiscais" << fiscais
                                  << textos({"DATA DA", "ENTREGA", "ASSINATURA", "OBSERVAÇÕES"});
        // Clients 1 and 5 are the active ones with CPESSOAL 'S'.
        QTest::newRow("folha quinzenal") << "Quinzenal1"
                                         << "Pessoal"
                                         << "Envio de Folha de Pagamento - CAGED/Férias Vencidas" << textos({"1", "5"})
                                         << textos({"DATA DO RECEBIMENTO", "RECEBEDOR"});
        QTest::newRow("folha mensal: the same clients")
            << "Mensal1"
            << "Pessoal"
            << "Envio de Folha de Pagamento/GPS/FGTS - Mensal" << textos({"1", "5"})
            << textos({"DATA DO RECEBIMENTO", "RECEBEDOR"});
        QTest::newRow("arquivo despesas")
            << "ColetadeDocumentosdeDespesasExtratoBancrios1"
            << "Arquivo"
            << "Coleta x Separação" << contabeis << textos({"DIA", "DESPESAS", "EXTRATO", "ASSINATURA"});
        QTest::newRow("arquivo livros") << "EnviodeBalanoeDemonstraes2"
                                        << "Arquivo"
                                        << "Controle de Livros Diário e Razão" << contabeis
                                        << textos({"ENT.", "ARQ.", "Livro", "Diário", "Razão", "Encadernação",
                                               "Dt.Envio", "Dt.Retorno", "Cliente Assinar", "Dt. Envio", "Dt. Retorno",
                                               "No. Protocolo", "Registro"});
        // The subtitle uses the typographic apostrophe U+2019, not an ASCII quote.
        QTest::newRow("arquivo notas (typographic apostrophe)")
            << "ColetadeNFdeCompraevendaeNFdeServios3"
            << "Arquivo" << QString::fromUtf8("Separação NF\u2019s de Compra e venda e NF de Serviços") << fiscais
            << textos({"COLETA NFS", "DIA", "NF ENT ", "CF", "SERVIÇO", "NFVC", "NF1", "MESES ANT", "ASS"});
        // Clients 1 and 1000 have CSEPQUINZENAL 'S'.
        QTest::newRow("separação quinzenal: CSEPQUINZENAL S")
            << "SeparaodeNFsdeCompraseVendasQuinzenais1"
            << "Arquivo"
            << "Separação de NFs de Compra e Venda (Quinzenal)" << textos({"1", "1000"})
            << textos({"COLETA NFS", "DIA", "ASSINATURA"});
        // Client 2 is the only one with 'N'; clients with NULL are in neither separation list.
        QTest::newRow("separação mensal: CSEPQUINZENAL N, NULL in neither")
            << "SeparaodeNFsdeCompraseVendasMensais1"
            << "Arquivo"
            << "Separação de NFs de Compra e Venda (Mensal)" << textos({"2"})
            << textos({"COLETA NFS", "DIA", "ASSINATURA"});
        const QStringList pessoal = textos({"GPS", "FGTS", "IRRF", "0588", "0561", "DATA VENC", "___/___/___"});
        QTest::newRow("acompanhamento contábil e fiscal")
            << "ContabileFiscal1"
            << "Contábil"
            << "Relatório de Acompanhamento" << contabeis
            << textos({"CONT.SEG", "SOCIAL", "PIS SOB FATU", "RAMENTO", "CONTRIB", "IMPOSTO DE", "RENDA", "ICMS", "ISS",
                   "DATA VENC", "___/___/___"});
        // The list holds the accounting clients 1, 2 and 1000, even though the title is "PESSOAL".
        QTest::newRow("acompanhamento pessoal: active accounting clients")
            << "Pessoal2"
            << "PESSOAL"
            << "Departamento de Pessoal" << contabeis << pessoal;
        // Clients 3 and 5 have federal '7'; client 4 has it too but is inactive.
        QTest::newRow("acompanhamento pessoal lucro real: federal regime 7")
            << "DepartamentoPessoalLucroReal1"
            << "Contábil"
            << "Departamento de Pessoal" << textos({"3", "5"}) << pessoal;
    }
    // The command must be recognised before its report is built. The codes, title and subtitle are
    // checked across the laid-out document. Each expected header text must appear in the first
    // page's column header, and a miss reports the whole header joined with "|".
    void formListsItsClients()
    {
        QFETCH(QString, item);
        QFETCH(QString, titulo);
        QFETCH(QString, subtitulo);
        QFETCH(QStringList, codigos);
        QFETCH(QStringList, cabecalho);
        QVERIFY(routineFormCommand(item));
        auto report = criaRelatorioControle(item);
        QVERIFY(report);
        const ReportDocument doc = report->layout();
        QCOMPARE(printed(doc, QStringLiteral("CCODREDUZIDO")), codigos);
        QCOMPARE(printed(doc, QStringLiteral("QRLabelTit")).value(0), titulo);
        QCOMPARE(printed(doc, QStringLiteral("QRLabelSubTit")).value(0), subtitulo);
        const QStringList header = columnHeaderTexts(doc);
        for (const QString &text : cabecalho)
            QVERIFY2(
                header.contains(text), qPrintable(text + QStringLiteral(" not in ") + header.join(QLatin1Char('|'))));
    }

    // The follow-up sheets print "DATA VENC" and the blank date under each of their seven titles.
    void followUpSheetHasSevenDueDateColumns()
    {
        // Counting occurrences checks that the date pair is repeated under each of the seven
        // titles.
        const ReportDocument doc = criaRelatorioControle(QStringLiteral("ContabileFiscal1"))->layout();
        const QStringList header = columnHeaderTexts(doc);
        QCOMPARE(header.count(QStringLiteral("DATA VENC")), 7);
        QCOMPARE(header.count(QStringLiteral("___/___/___")), 7);
    }

    // The blocks print the classification; the names and responsible people on the lines.
    void blocksPrintClassificationAndColumns()
    {
        // Rows print in code order: client 1, then 2, then 1000.
        const ReportDocument doc
            = criaRelatorioControle(QStringLiteral("ColetadeNFdeCompraevendaeNFdeServios1"))->layout();
        QCOMPARE(printed(doc, QStringLiteral("CNOME")), textos({"Alfa Comércio", "Beta Serviços", "Mil Atacado"}));
        // The second block is Beta Serviços, whose state code 'Z' leaves two slashes. The third is
        // client 1000, which has no regime codes.
        QCOMPARE(printed(doc, QStringLiteral("CCLASSIFICACAO")).value(1), QStringLiteral("ME//Normal"));
        QCOMPARE(printed(doc, QStringLiteral("CCLASSIFICACAO")).value(2), QStringLiteral("//"));
    }

    void emptyFormHasNoPages()
    {
        // Client 2 is the only monthly-separation client, so a NULL flag leaves that list empty.
        exec(QStringLiteral("UPDATE CLIENTES SET CSEPQUINZENAL = NULL WHERE CCODREDUZIDO = 2"));
        const ReportDocument doc
            = criaRelatorioControle(QStringLiteral("SeparaodeNFsdeCompraseVendasMensais1"))->layout();
        // The row is restored before the check, so a failing QVERIFY still leaves the data as
        // initTestCase set it.
        exec(QStringLiteral("UPDATE CLIENTES SET CSEPQUINZENAL = 'N' WHERE CCODREDUZIDO = 2"));
        QVERIFY(doc.isEmpty());
    }
};

// The DB-aware main runs this test case.
QUINTOR_DB_TEST_MAIN(TestFormularios)
#include "tst_formularios.moc"
