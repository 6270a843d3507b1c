// The client sheet: the texts of the tax regimes, the check boxes filled by the client's
// flags, the partners under the client, NULL-safe texts and a client that does not exist.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "clients/TFormRelFichaCliente.h"
#include "db/DataSet.h"
#include "db/Schema.h"
#include "framework/ScriptedUi.h"
#include "framework/report/ReportPreview.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

using namespace quintor;
using test::exec;
using namespace quintor::report;

namespace {

// The fill of the box named `name` on the first page (0 when it is not printed).
QRgb fillOf(const ReportDocument &doc, const QString &name)
{
    // Only the first page is searched; 0 is returned for a missing box, and 0 differs from both
    // fills below because their alpha is opaque, so a missing box fails the comparison.
    for (const ReportElement &e : doc.pages.first().elements)
        if (e.kind == ReportElement::Box && e.name == name)
            return e.fill;
    return 0;
}

// Fill of a ticked box (black) and of an unticked one (white).
const QRgb kCheio = QColor(Qt::black).rgba();
const QRgb kVazio = QColor(Qt::white).rgba();

// Every row of the flags test checks all of these boxes: each one not listed as filled must be
// white.
const char *const kCaixas[] = {"QRShapeFisica", "QRShapeJuridica", "QRShapeSimples", "QRShapeIndustria",
                               "QRShapeTrimestral", "QRShapeContabil", "QRShapeFiscal", "QRShapePessoal",
                               "QRShapeAtivo", "QRShapeNota", "QRShapeBoleto"};

// Collects the text of every element with the given name, page by page in page order.
QStringList textsNamed(const ReportDocument &doc, const QString &name)
{
    QStringList out;
    for (const ReportPage &page : doc.pages)
        for (const ReportElement *e : page.named(name))
            out << e->text;
    return out;
}

} // namespace

class TestRelFichaCliente : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;

    // Client 15, category 'J'. The extra arguments are appended after CCODCATEGORIA, so each must
    // start with ", ".
    void insereCliente(const QString &extraColumns = QString(), const QString &extraValues = QString())
    {
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CCODCATEGORIA%1) VALUES (15, 'Padaria Pão Quente', 'J'%2)")
                 .arg(extraColumns, extraValues));
    }

private Q_SLOTS:
    // The office set here is what the sheet prints in its header ("Escritório Modelo" is checked
    // later).
    void initTestCase()
    {
        ensureSchema(QSqlDatabase::database());
        ReportOffice office;
        office.name = QStringLiteral("Escritório Modelo");
        office.cnpj = QStringLiteral("11.222.333/0001-81");
        ReportOffice::setCurrent(office);
    }

    void init()
    {
        exec(QStringLiteral("DELETE FROM SOCIOS"));
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void federalRegime_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1") << "1" << "ME";
        QTest::newRow("2") << "2" << "EPP";
        QTest::newRow("3") << "3" << "Lucro Presumido";
        QTest::newRow("4") << "4" << "Lucro Real-Estimativa/Anual";
        QTest::newRow("5") << "5" << "Lucro Real-Trimestral";
        QTest::newRow("6") << "6" << "Lucro Real-Suspensão";
        QTest::newRow("7") << "7" << "Lucro Real";
        // 8, 9, an empty code and unknown codes all print an empty text.
        QTest::newRow("8 (Simples Nacional) prints nothing") << "8" << "";
        QTest::newRow("9 prints nothing") << "9" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("Z") << "Z" << "";
    }
    void federalRegime()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QCOMPARE(TFormRelFichaCliente::ambitoFederal(codigo), texto);
    }

    void stateRegime_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1") << "1" << "Normal";
        QTest::newRow("2 is none") << "2" << "";
        QTest::newRow("3") << "3" << "Especial";
        QTest::newRow("4 is none") << "4" << "";
        QTest::newRow("5") << "5" << "Substituição";
        QTest::newRow("6") << "6" << "Outros";
        QTest::newRow("7") << "7" << "Microempresa";
        QTest::newRow("8") << "8" << "Órgão Público";
        QTest::newRow("9") << "9" << "EPP";
        QTest::newRow("0") << "0" << "Substituição Interna";
        QTest::newRow("X") << "X" << "Não Contribuinte";
        // The match is case-sensitive: "X" gives Não Contribuinte, "x" gives nothing, and Z is
        // empty.
        QTest::newRow("Z (Simples Nacional) prints nothing") << "Z" << "";
        QTest::newRow("lower-case x is none") << "x" << "";
    }
    void stateRegime()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QCOMPARE(TFormRelFichaCliente::ambitoEstadual(codigo), texto);
    }

    void municipalRegime_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1") << "1" << "Normal";
        QTest::newRow("2") << "2" << "Estimado";
        QTest::newRow("3") << "3" << "Não Contribuinte";
        QTest::newRow("4") << "4" << "";
        QTest::newRow("0") << "0" << "";
    }
    void municipalRegime()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QCOMPARE(TFormRelFichaCliente::ambitoMunicipal(codigo), texto);
    }

    // Every box of the sheet follows its own column only.
    void boxesFollowTheClientsFlags_data()
    {
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QStringList>("cheias");
        // With no flags only the legal-person box is filled, because insereCliente sets category
        // 'J'.
        QTest::newRow("nothing set") << "" << "" << QStringList {QStringLiteral("QRShapeJuridica")};
        QTest::newRow("person") << ", CCODCATEGORIA" << ", 'F'" << QStringList {QStringLiteral("QRShapeFisica")};
        // The Simples box follows CREC_SIM: '0001' fills it, while '0000', blanks and '' leave it
        // empty.
        QTest::newRow("Simples table 0001")
            << ", CREC_SIM" << ", '0001'" << QStringList {QStringLiteral("QRShapeJuridica"), QStringLiteral("QRShapeSimples")};
        QTest::newRow("Simples table 0000 is not optant") << ", CREC_SIM" << ", '0000'" << QStringList {QStringLiteral("QRShapeJuridica")};
        QTest::newRow("Simples table blank is not optant") << ", CREC_SIM" << ", '    '" << QStringList {QStringLiteral("QRShapeJuridica")};
        QTest::newRow("Simples table empty is not optant") << ", CREC_SIM" << ", ''" << QStringList {QStringLiteral("QRShapeJuridica")};
        QTest::newRow("every S flag")
            << ", CINDUSTRIA, CTRIMESTRAL, CCONTABIL, CFISCAL, CPESSOAL, CEMITE_NOTA, CEMITE_BOLETO"
            << ", 'S', 'S', 'S', 'S', 'S', 'S', 'S'"
            << QStringList {QStringLiteral("QRShapeJuridica"), QStringLiteral("QRShapeIndustria"),
                            QStringLiteral("QRShapeTrimestral"), QStringLiteral("QRShapeContabil"),
                            QStringLiteral("QRShapeFiscal"), QStringLiteral("QRShapePessoal"),
                            QStringLiteral("QRShapeNota"), QStringLiteral("QRShapeBoleto")};
        // 'N' values leave their boxes empty just as unset ones do; only 'S' fills them.
        QTest::newRow("N flags") << ", CINDUSTRIA, CCONTABIL, CEMITE_NOTA" << ", 'N', 'N', 'N'"
                                 << QStringList {QStringLiteral("QRShapeJuridica")};
        QTest::newRow("active client") << ", CSITUACAO" << ", 'A'"
                                       << QStringList {QStringLiteral("QRShapeJuridica"), QStringLiteral("QRShapeAtivo")};
        QTest::newRow("inactive client") << ", CSITUACAO" << ", 'I'" << QStringList {QStringLiteral("QRShapeJuridica")};
    }
    void boxesFollowTheClientsFlags()
    {
        QFETCH(QString, colunas);
        QFETCH(QString, valores);
        QFETCH(QStringList, cheias);
        // insereCliente already lists CCODCATEGORIA, so a row that sets the category inserts the
        // client by itself.
        if (colunas.contains(QLatin1String("CCODCATEGORIA")))
            exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME%1) VALUES (15, 'X'%2)").arg(colunas, valores));
        else
            insereCliente(colunas, valores);
        TFormRelFichaCliente ficha;
        ficha.abre(15);
        const ReportDocument doc = ficha.layout();
        // The sheet must fit on one page whatever flags are set.
        QCOMPARE(doc.pageCount(), 1);
        for (const char *caixa : kCaixas) {
            const QString name = QString::fromLatin1(caixa);
            QCOMPARE(fillOf(doc, name), cheias.contains(name) ? kCheio : kVazio);
        }
    }

    void sheetPrintsTheClientAndItsPartners()
    {
        // Worked values: federal '3' prints Lucro Presumido, state 'X' prints Não Contribuinte,
        // municipal '2' prints Estimado; 150000.5 prints as "150.000,50" and 12.25 as "12,25"; the
        // doubled quote is stored as one.
        insereCliente(QStringLiteral(", CCODCLIENTE, CCIDADE, CUF, CTIPO_FEDERAL, CTIPO_ESTADUAL, CTIPO_MUNICIPAL, "
                                     "NCAPITAL_SOCIAL, NQUANTIDADE_UFIR, CDIA_VENCIMENTO, COBSERVACOES, COBS_FISCAL"),
                      QStringLiteral(", '12.345.678/0001-95', 'Fortaleza', 'CE', '3', 'X', '2', 150000.5, 12.25, 10, "
                                     "'Cliente ''antigo'' 100%', 'Apuração mensal'"));
        // The third partner belongs to client 16 and must not appear on client 15's sheet.
        exec(QStringLiteral("INSERT INTO SOCIOS (CCODREDUZIDO, CCPF, CNOME, CENDERECO, CBAIRRO, CCIDADE, CUF, "
                            "NPERCENTUALCAPITAL) VALUES (15, '123.456.789-09', 'Ana Souza', 'Rua A, 10', 'Centro', "
                            "'Fortaleza', 'CE', 62.5), (15, '987.654.321-00', 'Bruno Lima', NULL, 'Aldeota', NULL, "
                            "'CE', 37.5), (16, '111', 'De outro cliente', NULL, NULL, NULL, NULL, 100)"));
        TFormRelFichaCliente ficha;
        ficha.abre(15);
        const ReportDocument doc = ficha.layout();
        QCOMPARE(doc.pageCount(), 1);
        const QStringList texts = doc.allTexts();
        for (const char *t : {"Ficha de Cliente", "Escritório Modelo", "Dados Cadastrais", "Dados Complementares",
                              "Padaria Pão Quente", "12.345.678/0001-95", "Lucro Presumido", "Não Contribuinte",
                              "Estimado", "150.000,50", "12,25", "10", "Cliente 'antigo' 100%", "Apuração mensal",
                              "Âmbito Federal", "Outras Informações", "Optante pelo Imposto Simples"})
            QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
        QCOMPARE(textsNamed(doc, QStringLiteral("SocioNome")),
                 (QStringList {QStringLiteral("Ana Souza"), QStringLiteral("Bruno Lima")}));
        QCOMPARE(textsNamed(doc, QStringLiteral("SocioPercentual")),
                 (QStringList {QStringLiteral("62,50%"), QStringLiteral("37,50%")}));
        // NULL parts print empty but keep their separating spaces: Bruno's line reads " Aldeota
        // CE".
        QCOMPARE(textsNamed(doc, QStringLiteral("SocioEndereco")),
                 (QStringList {QStringLiteral("Rua A, 10 Centro Fortaleza CE"), QStringLiteral(" Aldeota  CE")}));
        // The partners print after the client's block.
        const ReportPage &page = doc.pages.first();
        // The partners band is the last band of the page and starts below the client's last block.
        QCOMPARE(page.bands.last().type, BandType::SubDetail);
        QVERIFY(page.findText(QStringLiteral("Ana Souza"))->rect.top()
                > page.findText(QStringLiteral("Outras Informações"))->rect.bottom());

        // Writes a PDF only when QUINTOR_SHOT_DIR is set; otherwise no file is produced.
        if (!qEnvironmentVariableIsEmpty("QUINTOR_SHOT_DIR"))
            QVERIFY(ficha.ExportToPdf(QDir(qEnvironmentVariable("QUINTOR_SHOT_DIR")).filePath(QStringLiteral("ficha.pdf"))));
    }

    void partnerAddressIsNullSafe_data()
    {
        QTest::addColumn<QVariant>("endereco");
        QTest::addColumn<QVariant>("bairro");
        QTest::addColumn<QVariant>("cidade");
        QTest::addColumn<QVariant>("uf");
        QTest::addColumn<QString>("linha");
        QTest::newRow("all") << QVariant(QStringLiteral("Rua B")) << QVariant(QStringLiteral("Meireles"))
                             << QVariant(QStringLiteral("Fortaleza")) << QVariant(QStringLiteral("CE"))
                             << "Rua B Meireles Fortaleza CE";
        // Three separators remain when every part is NULL, and a lone city sits between them: "
        // Sobral ".
        QTest::newRow("none") << QVariant() << QVariant() << QVariant() << QVariant() << "   ";
        QTest::newRow("city only") << QVariant() << QVariant() << QVariant(QStringLiteral("Sobral")) << QVariant()
                                   << "  Sobral ";
    }
    void partnerAddressIsNullSafe()
    {
        QFETCH(QVariant, endereco);
        QFETCH(QVariant, bairro);
        QFETCH(QVariant, cidade);
        QFETCH(QVariant, uf);
        QFETCH(QString, linha);
        QCOMPARE(TFormRelFichaCliente::enderecoSocio(endereco, bairro, cidade, uf), linha);
    }

    void clientWithoutPartnersHasNoPartnerBlock()
    {
        insereCliente();
        TFormRelFichaCliente ficha;
        ficha.abre(15);
        const ReportDocument doc = ficha.layout();
        QCOMPARE(doc.pageCount(), 1);
        // Without partners no SubDetail band is placed, yet the client's data still prints.
        for (const ReportBandPlacement &b : doc.pages.first().bands)
            QVERIFY(b.type != BandType::SubDetail);
        QVERIFY(doc.allTexts().contains(QStringLiteral("Padaria Pão Quente")));
    }

    // The register opens the sheet in the preview; a code without a client shows nothing.
    void showPreviewsOnlyAnExistingClient()
    {
        insereCliente();
        QStringList texts;
        (*scripted)->onDialog<ReportPreview>([&](ReportPreview &preview) {
            texts = preview.document().allTexts();
            preview.accept();
        });
        TFormRelFichaCliente::mostra(15);
        QVERIFY(texts.contains(QStringLiteral("Padaria Pão Quente")));

        // Code 99 has no client: the dialog count stays 1 because no second preview opens, and the
        // layout of abre(99) is empty.
        TFormRelFichaCliente::mostra(99);
        QCOMPARE((*scripted)->dialogCount(), 1);
        TFormRelFichaCliente ficha;
        ficha.abre(99);
        QVERIFY(ficha.layout().isEmpty());
    }
};

QUINTOR_DB_TEST_MAIN(TestRelFichaCliente)
#include "tst_relfichacliente.moc"
