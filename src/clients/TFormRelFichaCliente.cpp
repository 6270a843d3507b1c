/*
 * Builds the printable sheet of one client with its partners below it. Two read-only queries are
 * linked as master and detail, and each fills calculated fields per record. The constructor lays
 * out the detail band through the small `Ficha` helper. `Ficha` places captioned framed values and
 * check boxes whose fill is decided as each record prints. A sub-detail band then lists the
 * partners from a second report source. Callers run `abre` to read a client before the report is
 * printed; `mostra` does both steps and previews.
 */
#include "clients/TFormRelFichaCliente.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "framework/WaitCursor.h"
#include "framework/report/DataSetReportSource.h"
#include "report/ReportContext.h"

namespace quintor {

using namespace report;

namespace {

// The single `:CCODREDUZIDO` parameter is bound by `abre`; the row also supplies the tax codes
// that `onCalcFields` turns into texts.
QString sqlCliente()
{
    return QStringLiteral(
        "SELECT CCODREDUZIDO, CCODCLIENTE, CCODCATEGORIA, CNOME, CCGF, CINSCRICAO_MUNICIPAL, CENDERECO,\n"
        " CCOMPLEMENTO, CNUMERO, CBAIRRO, CCEP, CCIDADE, CUF, CCODREGIAO, CDDD, CFONE, CCELULAR, CFAX,\n"
        " CCONTATO, NDESCONTO, NCREDITO, NLIMITE, CATIVIDADE_ECONOMICA, CCOD_ATIVIDADE_ECONOMICA,\n"
        " CCONTABIL, COBS_CONTABIL, CFISCAL, COBS_FISCAL, CPESSOAL, COBS_PESSOAL, NCAPITAL_SOCIAL,\n"
        " NQUANTIDADE_UFIR, NQUANTIDADE_SOCIOS, CTIPO_FEDERAL, CTIPO_ESTADUAL, CTIPO_MUNICIPAL,\n"
        " COBSERVACOES, CUSUARIO, CNOME_RESPONSAVEL, CCPF_RESPONSAVEL, CDIA_VENCIMENTO, CEMITE_NOTA,\n"
        " CEMITE_BOLETO, CSITUACAO, CRESPONSAVEL_CONTABIL, CRESPONSAVEL_FISCAL, CRESPONSAVEL_PESSOAL,\n"
        " CRESPONSAVEL_ENTREGA, CREC_SIM, CINDUSTRIA, CTRIMESTRAL\n"
        "FROM CLIENTES WHERE CCODREDUZIDO = :CCODREDUZIDO");
}

QString sqlSocios()
{
    return QStringLiteral(
        "SELECT CCODREDUZIDO, CCPF, CNOME, CENDERECO, CBAIRRO, CCIDADE, CUF, NPERCENTUALCAPITAL, CTEMGERENCIA\n"
        "FROM SOCIOS WHERE CCODREDUZIDO = :CCODREDUZIDO");
}

// A NULL or missing value becomes an empty string here, so comparisons such as `== "S"` are simply
// false for it.
QString texto(const ReportContext &ctx, const char *field)
{
    return ctx.value(QLatin1String(field)).toString().trimmed();
}

// Places of the sheet, in report pixels: a caption above a framed value.
constexpr qreal kLegenda = 12;   // caption height
// A `campo` occupies kLegenda + kValor = 28 px in height, so the rows of fields placed 32 px apart
// leave a 4 px gap.
constexpr qreal kValor = 16;     // framed value height
constexpr qreal kCaixa = 10;     // side of a check box

// Only holds a reference to the band, so it must not outlive it. Every item it adds goes straight
// into that band.
class Ficha {
public:
    explicit Ficha(ReportBand &band) : m_band(band) {}

    // The section heading is placed at the left margin and named, so it can be looked up by that
    // name in the band.
    void titulo(const QString &text, qreal y, const QString &name)
    {
        m_band.addLabel(text, {0, y, 300, 18}).setFontSize(11).setBold().setName(name);
    }

    // "Caption" over a rectangle holding the field's value.
    void campo(const QString &caption, const QString &field, qreal x, qreal y, qreal w, const QString &mask = QString())
    {
        // Worked example: `campo("Código", "CCODREDUZIDO", 210, 22, 70)` gives the caption
        // {210,22,70,12} and the frame {210,34,70,16}. The field then goes at {213,36,64,13},
        // inset 3 px at the sides and 2 px from the top.
        m_band.addLabel(caption, {x, y, w, kLegenda}).setFontSize(7);
        m_band.addShape(ShapeKind::Rectangle, {x, y + kLegenda, w, kValor});
        ReportItem &valor = m_band.addField(field, {x + 3, y + kLegenda + 2, w - 6, kValor - 3}).setMask(mask).setName(field);
        // Only masked fields are right-aligned; in this file those are the numeric ones.
        if (!mask.isEmpty())
            valor.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }

    // A square filled black when `holds` says so (white otherwise), its caption at the right.
    void caixa(const QString &caption, const QString &name, qreal x, qreal y, std::function<bool(const ReportContext &)> holds)
    {
        // The fill is chosen in `onPrint` rather than at layout time, so each printed record
        // decides its own box. The box is shifted 2 px down to sit level with the 13 px caption.
        m_band.addShape(ShapeKind::Rectangle, {x, y + 2, kCaixa, kCaixa})
            .setName(name)
            .onPrint([holds](const ReportContext &ctx, ItemOutput &out) {
                out.fill = holds(ctx) ? QColor(Qt::black) : QColor(Qt::white);
            });
        // The caption starts 4 px right of the box and is 220 px wide, so boxes placed closer than
        // that may overlap their neighbour's caption.
        m_band.addLabel(caption, {x + kCaixa + 4, y, 220, 13});
    }

    // The box is filled only when the trimmed value is exactly "S"; "s", "N", blank or NULL leave
    // it white. `field` is captured as a raw pointer, so it must point to storage that lives as
    // long as the report, as the literals and static table passed here do.
    void caixaSim(const QString &caption, const QString &name, qreal x, qreal y, const char *field)
    {
        caixa(caption, name, x, y, [field](const ReportContext &ctx) { return texto(ctx, field) == QLatin1String("S"); });
    }

private:
    ReportBand &m_band;
};

} // namespace

// The datasets are owned by the unique_ptrs; `QueryCliente` and `QuerySocios` are non-owning views
// of them.
TFormRelFichaCliente::TFormRelFichaCliente(const QSqlDatabase &db, const ReportOffice &office)
    : TFormRelPadrao(office),
      m_cliente(std::make_unique<DataSet>(db)),
      m_socios(std::make_unique<DataSet>(db))
{
    QueryCliente = m_cliente.get();
    QuerySocios = m_socios.get();
    QueryCliente->setSql(sqlCliente());
    QueryCliente->setReadOnly(true);
    // These three fields receive the texts of the tax regimes, up to 30 characters each.
    QueryCliente->addCalculatedField(QStringLiteral("cfederal"), FieldType::String, 30);
    QueryCliente->addCalculatedField(QStringLiteral("cestadual"), FieldType::String, 30);
    QueryCliente->addCalculatedField(QStringLiteral("cmunicipal"), FieldType::String, 30);
    // This runs per client record. An unknown or blank code yields an empty string, so that field
    // prints empty.
    QueryCliente->onCalcFields = [](DataSet &ds) {
        ds.setFieldValue(QStringLiteral("cfederal"), ambitoFederal(ds.fieldByName(QStringLiteral("CTIPO_FEDERAL"))->asString()));
        ds.setFieldValue(QStringLiteral("cestadual"), ambitoEstadual(ds.fieldByName(QStringLiteral("CTIPO_ESTADUAL"))->asString()));
        ds.setFieldValue(QStringLiteral("cmunicipal"), ambitoMunicipal(ds.fieldByName(QStringLiteral("CTIPO_MUNICIPAL"))->asString()));
    };

    // The partners follow the client's code.
    QuerySocios->setSql(sqlSocios());
    QuerySocios->setReadOnly(true);
    // This ties the partners to the client query; `abre` still binds the same code to the
    // partners' own parameter.
    QuerySocios->setMasterSource(QueryCliente);
    QuerySocios->addCalculatedField(QStringLiteral("cluendereco"), FieldType::String, 60);
    QuerySocios->onCalcFields = [](DataSet &ds) {
        ds.setFieldValue(QStringLiteral("cluendereco"),
                         enderecoSocio(ds.fieldValue(QStringLiteral("CENDERECO")), ds.fieldValue(QStringLiteral("CBAIRRO")),
                                       ds.fieldValue(QStringLiteral("CCIDADE")), ds.fieldValue(QStringLiteral("CUF"))));
    };

    // The client source drives the detail band. The partners source must exist before
    // `montaSocios`, which hands it to the sub-detail.
    m_fonteCliente = std::make_unique<DataSetReportSource>(QueryCliente);
    m_fonteSocios = std::make_unique<DataSetReportSource>(QuerySocios);
    setDataSource(m_fonteCliente.get());
    setTitulo(QStringLiteral("Ficha de Cliente"));
    // A sheet, not a list: no column titles.
    ColumnHeaderBand->setEnabled(false);
    // Both layouts are built once, here; `abre` only changes the data, not the bands.
    montaFicha();
    montaSocios();
}

TFormRelFichaCliente::~TFormRelFichaCliente() = default;

// Each query is closed before its parameter changes, so reopening fetches the new client even if
// it was already open. Both queries receive the same code.
void TFormRelFichaCliente::abre(int codigo)
{
    QueryCliente->close();
    QueryCliente->setParam(QStringLiteral("CCODREDUZIDO"), codigo);
    QueryCliente->open();
    QuerySocios->close();
    QuerySocios->setParam(QStringLiteral("CCODREDUZIDO"), codigo);
    QuerySocios->open();
}

// The wait cursor covers only construction and reading, so it is restored before the preview
// appears. The sheet object is destroyed when `mostra` returns.
void TFormRelFichaCliente::mostra(int codigo, QWidget *parent)
{
    std::unique_ptr<TFormRelFichaCliente> ficha;
    {
        WaitCursor busy;
        ficha = std::make_unique<TFormRelFichaCliente>();
        ficha->abre(codigo);
    }
    // A code with no client row previews nothing and shows no message.
    if (!ficha->QueryCliente->isEmpty())
        ficha->Preview(parent);
}

// The code is trimmed before the lookup, so " 3 " gives "Lucro Presumido". A key not in the table
// gives an empty QString, and the table is built once on first call.
QString TFormRelFichaCliente::ambitoFederal(const QString &codigo)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("1"), QStringLiteral("ME")},
        {QStringLiteral("2"), QStringLiteral("EPP")},
        {QStringLiteral("3"), QStringLiteral("Lucro Presumido")},
        {QStringLiteral("4"), QStringLiteral("Lucro Real-Estimativa/Anual")},
        {QStringLiteral("5"), QStringLiteral("Lucro Real-Trimestral")},
        {QStringLiteral("6"), QStringLiteral("Lucro Real-Suspensão")},
        {QStringLiteral("7"), QStringLiteral("Lucro Real")},
    };
    return nomes.value(codigo.trimmed());
}

// The keys are compared exactly, so "x" (lowercase) prints nothing while "X" matches. There is no
// entry for "2" or "4".
QString TFormRelFichaCliente::ambitoEstadual(const QString &codigo)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("1"), QStringLiteral("Normal")},
        {QStringLiteral("3"), QStringLiteral("Especial")},
        {QStringLiteral("5"), QStringLiteral("Substituição")},
        {QStringLiteral("6"), QStringLiteral("Outros")},
        {QStringLiteral("7"), QStringLiteral("Microempresa")},
        {QStringLiteral("8"), QStringLiteral("Órgão Público")},
        {QStringLiteral("9"), QStringLiteral("EPP")},
        {QStringLiteral("0"), QStringLiteral("Substituição Interna")},
        {QStringLiteral("X"), QStringLiteral("Não Contribuinte")},
    };
    return nomes.value(codigo.trimmed());
}

QString TFormRelFichaCliente::ambitoMunicipal(const QString &codigo)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("1"), QStringLiteral("Normal")},
        {QStringLiteral("2"), QStringLiteral("Estimado")},
        {QStringLiteral("3"), QStringLiteral("Não Contribuinte")},
    };
    return nomes.value(codigo.trimmed());
}

// NULL parts become empty strings but their separating blanks stay. For example "RUA A", NULL,
// "X", "CE" gives "RUA A  X CE", with two blanks in the middle.
QString TFormRelFichaCliente::enderecoSocio(const QVariant &endereco, const QVariant &bairro, const QVariant &cidade,
                                            const QVariant &uf)
{
    return endereco.toString() + QLatin1Char(' ') + bairro.toString() + QLatin1Char(' ') + cidade.toString()
        + QLatin1Char(' ') + uf.toString();
}

// Worked cases: " 0000 " trims to "0000", so it returns false; "0101" returns true; NULL or "   "
// trims to empty, so it returns false.
bool TFormRelFichaCliente::optanteSimples(const QVariant &crecSim)
{
    const QString tabela = crecSim.toString().trimmed();
    return !tabela.isEmpty() && tabela != QLatin1String("0000");
}

// `y` is a running cursor: each row of fields advances it by 32 px, and the section and check-box
// rows use other steps. The band height is recomputed from the final `y`.
void TFormRelFichaCliente::montaFicha()
{
    ReportBand &band = *DetailBand;
    // This is a provisional height; the last line of the method replaces it.
    band.setHeight(470);
    Ficha f(band);

    f.titulo(QStringLiteral("Dados Cadastrais"), 0, QStringLiteral("QRLabelDadosCadastrais"));
    qreal y = 22;
    band.addLabel(QStringLiteral("Categoria"), {0, y, 200, kLegenda}).setFontSize(7);
    // When the category is neither "F" nor "J", both boxes print white.
    f.caixa(QStringLiteral("Pessoa Física"), QStringLiteral("QRShapeFisica"), 0, y + kLegenda + 2,
            [](const ReportContext &ctx) { return texto(ctx, "CCODCATEGORIA") == QLatin1String("F"); });
    f.caixa(QStringLiteral("Pessoa Jurídica"), QStringLiteral("QRShapeJuridica"), 100, y + kLegenda + 2,
            [](const ReportContext &ctx) { return texto(ctx, "CCODCATEGORIA") == QLatin1String("J"); });
    f.campo(QStringLiteral("Código"), QStringLiteral("CCODREDUZIDO"), 210, y, 70);
    f.campo(QStringLiteral("CNPJ/CPF"), QStringLiteral("CCODCLIENTE"), 290, y, 140);
    f.campo(QStringLiteral("Inscrição Estadual"), QStringLiteral("CCGF"), 440, y, 140);
    f.campo(QStringLiteral("Insc.Municipal"), QStringLiteral("CINSCRICAO_MUNICIPAL"), 590, y, 130);

    y += 32;
    f.campo(QStringLiteral("Nome do Cliente"), QStringLiteral("CNOME"), 0, y, 360);
    f.campo(QStringLiteral("Endereço"), QStringLiteral("CENDERECO"), 370, y, 350);
    y += 32;
    f.campo(QStringLiteral("Número"), QStringLiteral("CNUMERO"), 0, y, 70);
    f.campo(QStringLiteral("Complemento"), QStringLiteral("CCOMPLEMENTO"), 80, y, 200);
    f.campo(QStringLiteral("Bairro"), QStringLiteral("CBAIRRO"), 290, y, 180);
    f.campo(QStringLiteral("CEP"), QStringLiteral("CCEP"), 480, y, 80);
    f.campo(QStringLiteral("Cidade"), QStringLiteral("CCIDADE"), 570, y, 110);
    f.campo(QStringLiteral("UF"), QStringLiteral("CUF"), 690, y, 30);

    y += 32;
    f.campo(QStringLiteral("DDD"), QStringLiteral("CDDD"), 0, y, 40);
    f.campo(QStringLiteral("Fone"), QStringLiteral("CFONE"), 50, y, 120);
    f.campo(QStringLiteral("Celular"), QStringLiteral("CCELULAR"), 180, y, 120);
    f.campo(QStringLiteral("Fax"), QStringLiteral("CFAX"), 310, y, 120);
    f.campo(QStringLiteral("Contato"), QStringLiteral("CCONTATO"), 440, y, 280);

    y += 32;
    f.campo(QStringLiteral("Nome do Responsável"), QStringLiteral("CNOME_RESPONSAVEL"), 0, y, 400);
    f.campo(QStringLiteral("CPF do Responsável"), QStringLiteral("CCPF_RESPONSAVEL"), 410, y, 150);
    y += 32;
    f.campo(QStringLiteral("Resp.Depto.Contábil"), QStringLiteral("CRESPONSAVEL_CONTABIL"), 0, y, 170);
    f.campo(QStringLiteral("Resp.Depto.Fiscal"), QStringLiteral("CRESPONSAVEL_FISCAL"), 180, y, 170);
    f.campo(QStringLiteral("Resp.Depto.Pessoal"), QStringLiteral("CRESPONSAVEL_PESSOAL"), 360, y, 170);
    f.campo(QStringLiteral("Resp.pela Entrega"), QStringLiteral("CRESPONSAVEL_ENTREGA"), 540, y, 180);

    y += 34;
    f.caixa(QStringLiteral("Optante pelo Imposto Simples"), QStringLiteral("QRShapeSimples"), 0, y,
            [](const ReportContext &ctx) { return optanteSimples(ctx.value(QStringLiteral("CREC_SIM"))); });
    f.caixaSim(QStringLiteral("É Indústria"), QStringLiteral("QRShapeIndustria"), 240, y, "CINDUSTRIA");
    f.caixaSim(QStringLiteral("Optante pelo imposto trimestral"), QStringLiteral("QRShapeTrimestral"), 400, y,
               "CTRIMESTRAL");

    y += 22;
    f.titulo(QStringLiteral("Dados Complementares"), y, QStringLiteral("QRLabelDadosComplementares"));
    y += 22;
    f.campo(QStringLiteral("Atividade Econômica"), QStringLiteral("CATIVIDADE_ECONOMICA"), 0, y, 330);
    f.campo(QStringLiteral("Cód.Ativ.Econômica"), QStringLiteral("CCOD_ATIVIDADE_ECONOMICA"), 340, y, 130);
    f.campo(QStringLiteral("Capital Social"), QStringLiteral("NCAPITAL_SOCIAL"), 480, y, 130, QStringLiteral("#,##0.00"));
    f.campo(QStringLiteral("Qtd. Sócios"), QStringLiteral("NQUANTIDADE_SOCIOS"), 620, y, 100);

    y += 34;
    band.addLabel(QStringLiteral("Sistemas"), {0, y, 200, kLegenda}).setFontSize(7);
    struct Sistema {
        const char *caption, *name, *flag, *note;
    };
    static const Sistema sistemas[] = {
        {"Sistema Contábil", "QRShapeContabil", "CCONTABIL", "COBS_CONTABIL"},
        {"Sistema Fiscal", "QRShapeFiscal", "CFISCAL", "COBS_FISCAL"},
        {"Sistema Pessoal", "QRShapePessoal", "CPESSOAL", "COBS_PESSOAL"},
    };
    for (const Sistema &s : sistemas) {
        y += 16;
        f.caixaSim(QString::fromUtf8(s.caption), QString::fromLatin1(s.name), 0, y, s.flag);
        band.addShape(ShapeKind::Rectangle, {150, y, 570, 15});
        band.addField(QString::fromLatin1(s.note), {153, y + 1, 564, 13}).setName(QString::fromLatin1(s.note));
    }

    y += 24;
    // These fields are the calculated ones filled by `onCalcFields`, not table columns.
    f.campo(QStringLiteral("Âmbito Federal"), QStringLiteral("cfederal"), 0, y, 230);
    f.campo(QStringLiteral("Âmbito Estadual"), QStringLiteral("cestadual"), 240, y, 230);
    f.campo(QStringLiteral("Âmbito Municipal"), QStringLiteral("cmunicipal"), 480, y, 240);

    y += 34;
    f.caixa(QStringLiteral("Cliente Ativo"), QStringLiteral("QRShapeAtivo"), 0, y,
            [](const ReportContext &ctx) { return texto(ctx, "CSITUACAO") == QLatin1String("A"); });
    f.caixaSim(QStringLiteral("Emite nota de serviço"), QStringLiteral("QRShapeNota"), 180, y, "CEMITE_NOTA");
    f.caixaSim(QStringLiteral("Emite boleto bancário"), QStringLiteral("QRShapeBoleto"), 380, y, "CEMITE_BOLETO");

    y += 22;
    f.campo(QStringLiteral("Qtd. Ufir"), QStringLiteral("NQUANTIDADE_UFIR"), 0, y, 110, QStringLiteral("#,##0.00"));
    f.campo(QStringLiteral("Dia Vencimento"), QStringLiteral("CDIA_VENCIMENTO"), 120, y, 100);
    f.campo(QStringLiteral("Outras Informações"), QStringLiteral("COBSERVACOES"), 230, y, 490);
    // Traced through the steps above, `y` ends at 422, so the band height becomes 422 + 12 + 16 +
    // 10 = 460.
    band.setHeight(y + kLegenda + kValor + 10);
}

// The sub-detail repeats this 34 px band once per partner. CPF, name and percentage print on the
// first line at y = 2, the address on the second at y = 17, and a thin rule at y = 33 separates
// partners.
void TFormRelFichaCliente::montaSocios()
{
    ReportSubDetail &socios = report().addSubDetail(m_fonteSocios.get());
    ReportBand &band = socios.band();
    band.setName(QStringLiteral("SubDetailSocios")).setHeight(34);
    band.addField(QStringLiteral("CCPF"), {0, 2, 120, 13}).setName(QStringLiteral("SocioCPF"));
    band.addField(QStringLiteral("CNOME"), {130, 2, 450, 13}).setName(QStringLiteral("SocioNome"));
    // The value is formatted with a percent mask and right-aligned in its 130 px column.
    band.addField(QStringLiteral("NPERCENTUALCAPITAL"), {590, 2, 130, 13})
        .setMask(QStringLiteral("#,##0.00%"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setName(QStringLiteral("SocioPercentual"));
    band.addField(QStringLiteral("cluendereco"), {0, 17, 720, 13}).setName(QStringLiteral("SocioEndereco"));
    band.addHLine(0, 33, 720, 0.5);
}

} // namespace quintor
