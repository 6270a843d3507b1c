/*
 * Builds a printable quote from one read-only DataSet, which yields one row per quote item and
 * feeds the report through a DataSetReportSource. The constructor sets the page and lays out the
 * page header, the title, a group on NGRUPO with its detail and sub-total footer, and the summary,
 * each built once by its own monta method. abre binds the quote number and opens the query. It
 * also runs a second query whose document descriptions it joins into Documentos. The summary reads
 * Documentos through a lambda only when that item is evaluated, so abre must run before layout.
 * mostra chains these steps and passes the laid-out document to the preview.
 */
#include "workflow/TFormRelOrcamento.h"

#include "core/BrFormat.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "framework/WaitCursor.h"
#include "framework/report/DataSetReportSource.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportContext.h"
#include "workflow/FonteRelatorio.h"

#include <QSqlQuery>

namespace quintor {

using namespace report;

namespace {

// Full printable width. Full-width items span it, and the value column (x 600, width 120) ends
// exactly at 720.
constexpr qreal kLargura = 720;

// One row per item (the quote's own columns repeated); a quote without items still gives one
// row, whose item columns are NULL. Services print before taxes.
QString sqlOrcamento()
{
    // Both INNER JOINs drop a quote whose client or collaborator row is missing, so such a quote
    // gives no rows and abre returns false. In the CASE, a NULL classification (no item, or no
    // matching service) goes to group 0 along with the services.
    return QStringLiteral(
        "SELECT O.CNUMORCAMENTO, O.DDATAORCAMENTO, O.CCODREDUZIDO, O.CFORMAPAGAMENTO, O.CCODCOLABORADOR,\n"
        " O.NTOTALORCAMENTO, O.COBSERVACOES, C.CNOME, D.CNOMECOLABORADOR, C.CCODCLIENTE, O.CPRAZOENTREGA,\n"
        " O.CDOCUMENTOS, I.NITEM, I.NTOTAL, S.CSERVICO, S.CCLASSIFICACAO,\n"
        " CASE WHEN S.CCLASSIFICACAO = 'T' THEN 1 ELSE 0 END AS NGRUPO\n"
        "FROM ORCAMENTO O\n"
        "INNER JOIN CLIENTES C ON C.CCODREDUZIDO = O.CCODREDUZIDO\n"
        "INNER JOIN COLABORADORES D ON D.CCODCOLABORADOR = O.CCODCOLABORADOR\n"
        "LEFT JOIN ORCAMENTO_ITENS I ON I.CNUMORCAMENTO = O.CNUMORCAMENTO\n"
        "LEFT JOIN SERVICOS S ON S.CCODSERVICO = I.CCODSERVICO\n"
        "WHERE O.CNUMORCAMENTO = :CNUMORCAMENTO\n"
        "ORDER BY NGRUPO, I.NITEM");
}

// Walks item → service procedures → required document types. Results come in item order, then
// procedure order. A document needed by several items or procedures comes back once per path, and
// no duplicates are removed here.
QString sqlDocumentos()
{
    return QStringLiteral("SELECT T.CDESCRICAODOC\n"
                          "FROM ORCAMENTO_ITENS I\n"
                          "INNER JOIN SERVICOS_PROCEDIMENTOS SP ON SP.CCODSERVICO = I.CCODSERVICO\n"
                          "INNER JOIN PROCEDIMENTO_DOCUMENTOS PD ON PD.NCODPROCEDIMENTO = SP.NCODPROCEDIMENTO\n"
                          "INNER JOIN TIPO_DOCUMENTO T ON T.NCODDOC = PD.NCODTIPODOCUMENTO\n"
                          "WHERE I.CNUMORCAMENTO = ?\n"
                          "ORDER BY I.NITEM, SP.NORDEM, T.CDESCRICAODOC");
}

// Used as the before-print test of the group header, detail and group footer. On the single row of
// an item-less quote, the LEFT JOIN leaves NITEM NULL, so those three bands stay hidden and only
// the fixed bands print.
bool temItem(const ReportContext &ctx)
{
    return !ctx.value(QStringLiteral("NITEM")).isNull();
}

}  // namespace

TFormRelOrcamento::TFormRelOrcamento(const QSqlDatabase &db, const ReportOffice &office)
    : m_db(db), m_orcamento(std::make_unique<DataSet>(db))
{
    // Non-owning public alias. m_orcamento owns the DataSet, and m_fonte wraps the same pointer,
    // so the alias is valid only while this object lives.
    QueryOrcamento = m_orcamento.get();
    QueryOrcamento->setSql(sqlOrcamento());
    QueryOrcamento->setReadOnly(true);
    m_fonte = std::make_unique<DataSetReportSource>(QueryOrcamento);
    m_report.setDataSource(m_fonte.get());
    m_report.setTitle(QStringLiteral("Orçamento"));
    // With no rows (unknown quote number), the report produces nothing instead of an empty form.
    m_report.setPrintIfEmpty(false);
    ReportPageSetup &ps = m_report.pageSetup();
    ps.paper = QPageSize::Letter;
    ps.orientation = QPageLayout::Portrait;
    ps.setMargins(48);

    // Each monta call adds its items to the bands once. Positions inside the bands are absolute,
    // so the calls do not depend on one another's sizes.
    montaCabecalho(office);
    montaTitulo();
    montaItens();
    montaResumo(office);
}

TFormRelOrcamento::~TFormRelOrcamento() = default;

// With a logo, the text block starts at x 130, leaving 720 − 130 = 590 for each line. Without a
// logo it starts at 0 and spans the full 720.
void TFormRelOrcamento::montaCabecalho(const ReportOffice &office)
{
    ReportBand &b = m_report.band(BandType::PageHeader).setName(QStringLiteral("PageHeaderBand")).setHeight(70);
    qreal x = 0;
    if (!office.logo.isNull()) {
        b.addImage(office.logo, {0, 0, 120, 60}).setName(QStringLiteral("QRImageLogo"));
        x = 130;
    }
    b.addLabel(office.name, {x, 0, kLargura - x, 16}).setFont(fonteDocumento(11, true));
    QString endereco = office.address;
    // The phones are appended only when present, so an office without phones gets the bare address
    // and no trailing " - Fone: ".
    if (!office.phones.isEmpty())
        endereco += QStringLiteral(" - Fone: ") + office.phones;
    b.addLabel(endereco, {x, 18, kLargura - x, 14}).setFont(fonteDocumento(9));
    b.addLabel(office.postalLine, {x, 32, kLargura - x, 14}).setFont(fonteDocumento(9));
    b.addLabel(QStringLiteral("CNPJ: ") + office.cnpj, {x, 46, kLargura - x, 14}).setFont(fonteDocumento(9));
    // The rule sits at y 66, just above the band's 70-unit bottom, and separates the letterhead
    // from the body on every page.
    b.addHLine(0, 66, kLargura);
}

void TFormRelOrcamento::montaTitulo()
{
    // The fields here read the quote's own columns. Those columns repeat on every row, so
    // whichever row is current when the title prints gives the same values.
    ReportBand &b = m_report.band(BandType::Title).setName(QStringLiteral("TitleBand")).setHeight(150);
    b.addLabel(QStringLiteral("De:"), {0, 6, 60, 16}).setFont(fonteDocumento(10, true));
    b.addField(QStringLiteral("CNOMECOLABORADOR"), {62, 6, 400, 16}).setFont(fonteDocumento(10));
    b.addLabel(QStringLiteral("Para:"), {0, 24, 60, 16}).setFont(fonteDocumento(10, true));
    b.addField(QStringLiteral("CNOME"), {62, 24, 400, 16})
        .setFont(fonteDocumento(10))
        .setName(QStringLiteral("QRDBTextCliente"));
    b.addField(QStringLiteral("CDOCUMENTOS"), {62, 40, 400, 16}).setFont(fonteDocumento(10));
    b.addLabel(QStringLiteral("CPF/CNPJ:"), {460, 24, 80, 16}).setFont(fonteDocumento(10, true));
    b.addField(QStringLiteral("CCODCLIENTE"), {546, 24, 174, 16}).setFont(fonteDocumento(10));
    b.addLabel(QStringLiteral(
                   "Conforme serviço solicitado segue orçamento e relação de documentos necessários para executarmos"),
         {0, 68, kLargura, 16})
        .setFont(fonteDocumento(10));
    b.addLabel(QStringLiteral("executá-los."), {0, 84, kLargura, 16}).setFont(fonteDocumento(10));
    b.addLabel(QStringLiteral("1.ORÇAMENTO"), {0, 110, 300, 16}).setFont(fonteDocumento(10, true));
    b.addLabel(QStringLiteral("Descrição"), {20, 132, 400, 16}).setFont(fonteDocumento(10, true));
    // The right-aligned header spans x 600 to 720, the same column as NTOTAL in the detail and the
    // sums, so the figures line up under it.
    b.addLabel(QStringLiteral("Valor (R$)"), {600, 132, 120, 16})
        .setFont(fonteDocumento(10, true))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void TFormRelOrcamento::montaItens()
{
    // The SQL orders rows by NGRUPO, so all services (0) form the first group and all taxes (1)
    // the second. Each group gets its own caption, items and sub-total.
    ReportGroup &g = m_report.addGroup(QStringLiteral("NGRUPO"));
    g.header().setName(QStringLiteral("GroupHeaderBand")).setHeight(18).setBeforePrint(temItem);
    // The caption comes from the row's CCLASSIFICACAO through grupo, not from NGRUPO. For example,
    // "T " gives "Taxas", and any other value gives "Serviços".
    g.header()
        .addExpression(
            [](const ReportContext &ctx) { return grupo(ctx.value(QStringLiteral("CCLASSIFICACAO")).toString()); },
            {0, 2, 300, 16})
        .setFont(fonteDocumento(10, true))
        .setName(QStringLiteral("QRGrupo"));
    ReportBand &d
        = m_report.band(BandType::Detail).setName(QStringLiteral("DetailBand")).setHeight(16).setBeforePrint(temItem);
    d.addField(QStringLiteral("CSERVICO"), {20, 1, 500, 14})
        .setFont(fonteDocumento(10))
        .setName(QStringLiteral("CSERVICO"));
    // The mask gives thousands grouping and two decimals, matching the sub-total and total.
    d.addField(QStringLiteral("NTOTAL"), {600, 1, 120, 14})
        .setFont(fonteDocumento(10))
        .setMask(QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setName(QStringLiteral("NTOTAL"));
    ReportBand &f = g.footer().setName(QStringLiteral("GroupFooterBand")).setHeight(20).setBeforePrint(temItem);
    f.addLabel(QStringLiteral("sub-total >"), {440, 2, 150, 14})
        .setFont(fonteDocumento(10, true))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Group scope restarts the sum for each NGRUPO group. The summary total below uses Report
    // scope, which runs over every row.
    f.addSum(QStringLiteral("NTOTAL"), {600, 2, 120, 14}, AggregateScope::Group)
        .setFont(fonteDocumento(10, true))
        .setMask(QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setName(QStringLiteral("QRSubTotal"));
}

void TFormRelOrcamento::montaResumo(const ReportOffice &office)
{
    // The summary is one fixed 560-unit band. Every section below is placed at an absolute y, so
    // moving one block means shifting the ones after it by hand.
    ReportBand &b = m_report.band(BandType::Summary).setName(QStringLiteral("SummaryBand")).setHeight(560);
    b.addLabel(QStringLiteral("VALOR TOTAL A PAGAR DOS SERVIÇOS + TAXAS >>>"), {200, 6, 390, 16})
        .setFont(fonteDocumento(10, true))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    b.addSum(QStringLiteral("NTOTAL"), {600, 6, 120, 16}, AggregateScope::Report)
        .setFont(fonteDocumento(10, true))
        .setMask(QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setName(QStringLiteral("QRTotal"));

    // Bold full-width section heading at the given y.
    auto secao = [&b](const QString &titulo, qreal y) {
        b.addLabel(titulo, {0, y, kLargura, 16}).setFont(fonteDocumento(10, true));
    };
    // Creates a wrapped, stretching text item whose expression yields an empty QVariant. The
    // caller replaces it with the real value through setValue.
    auto texto = [&b](qreal y) -> ReportItem & {
        return b.addExpression([](const ReportContext &) { return QVariant(); }, {10, y, kLargura - 10, 15})
            .setFont(fonteDocumento(10))
            .setWordWrap()
            .setStretch();
    };
    secao(QStringLiteral("2. DOCUMENTOS NECESSÁRIOS"), 36);
    // The lambda captures this and reads Documentos at evaluation time, so the text is whatever
    // the last abre stored.
    texto(54)
        .setValue([this](const ReportContext &) { return QVariant(Documentos); })
        .setName(QStringLiteral("QRDocumentos"));
    secao(QStringLiteral("3. PRAZO DE EXECUÇÃO (APÓS AUTORIZAÇÃO)"), 82);
    b.addField(QStringLiteral("CPRAZOENTREGA"), {10, 100, kLargura - 10, 15}).setFont(fonteDocumento(10));
    secao(QStringLiteral("4. FORMA DE PAGAMENTO"), 124);
    b.addField(QStringLiteral("CFORMAPAGAMENTO"), {10, 142, kLargura - 10, 15}).setFont(fonteDocumento(10));
    secao(QStringLiteral("5. OBSERVAÇÕES IMPORTANTES"), 166);
    // A memo rather than a field, so multi-line observations print whole.
    b.addMemo(QStringLiteral("COBSERVACOES"), {10, 184, kLargura - 10, 15}).setFont(fonteDocumento(10));
    secao(QStringLiteral("6. ACORDO ENTRE AS PARTES"), 208);
    b.addText(QStringLiteral(
                  "No caso de desistência por parte do contratante em qualquer tempo de execução do(s) servico(s), "
                  "não haverá devolução de valores pagos."),
         {10, 226, kLargura - 10, 15})
        .setFont(fonteDocumento(10));
    secao(QStringLiteral("7. VISTO CONTRATANTE"), 266);
    // Two empty boxes for the client to tick by hand; nothing in the data fills them.
    b.addShape(ShapeKind::Rectangle, {10, 290, 12, 12}).setName(QStringLiteral("QRCaixaAceito"));
    b.addLabel(QStringLiteral("Aceito e autorizo execução do(s) serviço(s)"), {30, 288, 500, 16})
        .setFont(fonteDocumento(10));
    b.addShape(ShapeKind::Rectangle, {10, 312, 12, 12}).setName(QStringLiteral("QRCaixaNaoAceito"));
    b.addLabel(QStringLiteral("Não aceito e não autorizo a execução do(s) serviços"), {30, 310, 500, 16})
        .setFont(fonteDocumento(10));
    b.addLabel(
         QStringLiteral("Assinatura Contratante: ____________________________________________"), {0, 370, kLargura, 16})
        .setFont(fonteDocumento(10));
    b.addLabel(
         QStringLiteral("Assinatura  Contratado: ____________________________________________"), {0, 410, kLargura, 16})
        .setFont(fonteDocumento(10));
    // The city is copied into the lambda when the layout is built. The date comes from the current
    // row, and a NULL or invalid DDATAORCAMENTO prints an empty line through linhaData.
    b.addExpression(
         [cidade = office.city](const ReportContext &ctx) {
             return QVariant(linhaData(cidade, ctx.value(QStringLiteral("DDATAORCAMENTO")).toDateTime().date()));
         },
         {0, 460, kLargura, 16})
        .setFont(fonteDocumento(10))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setName(QStringLiteral("QRLinhaData"));
}

bool TFormRelOrcamento::abre(const QString &numero)
{
    // The query is closed before the parameter changes, so that open runs with the new number.
    // abre can therefore be called again on the same object for another quote.
    QueryOrcamento->close();
    QueryOrcamento->setParam(QStringLiteral("CNUMORCAMENTO"), numero);
    QueryOrcamento->open();
    QStringList descricoes;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // runStatement binds numero to the positional '?' of sqlDocumentos.
    runStatement(q, sqlDocumentos(), {numero});
    while (q.next())
        descricoes << q.value(0).toString().trimmed();
    // Documentos is set even when the quote does not exist; in that case it is usually empty.
    Documentos = documentosNecessarios(descricoes);
    // True only when the main query produced at least one row. An item-less quote still counts,
    // because of its single NULL-item row.
    return !QueryOrcamento->isEmpty();
}

void TFormRelOrcamento::mostra(const QString &numero, const QSqlDatabase &db, QWidget *parent)
{
    ReportDocument doc;
    {
        WaitCursor busy;
        // Uses the default office, ReportOffice::current(), for the letterhead and the city on the
        // date line.
        TFormRelOrcamento rel(db);
        rel.abre(numero);
        // The document is copied out of the block, so the report object and the wait cursor end
        // before the preview opens. The preview therefore runs with the normal cursor.
        doc = rel.layout();
    }
    ReportPreview::preview(doc, parent);
}

// Every description gets one leading blank. For example, {"Contrato social", "RG"} gives "
// Contrato social RG". An empty list gives an empty string.
QString TFormRelOrcamento::documentosNecessarios(const QStringList &descricoes)
{
    QString texto;
    for (const QString &d : descricoes)
        texto += QLatin1Char(' ') + d;
    // The result is cut at 200 characters, counting the leading blank. The cut may fall in the
    // middle of a word.
    return texto.left(200);
}

QString TFormRelOrcamento::linhaData(const QString &cidade, const QDate &data)
{
    // An invalid date (for instance from a NULL column) gives an empty line instead of a partial
    // one.
    if (!data.isValid())
        return QString();
    // QString::number prints the day without padding, so day 5 gives "5". The month name comes
    // from longMonthName.
    return cidade + QStringLiteral(", ") + QString::number(data.day()) + QStringLiteral(" de ")
        + longMonthName(data.month()) + QStringLiteral(" de ") + QString::number(data.year()) + QLatin1Char('.');
}

QString TFormRelOrcamento::grupo(const QString &classificacao)
{
    // The comparison trims padding but is case-sensitive. "T" and "T  " map to "Taxas", while "t"
    // maps to "Serviços".
    return classificacao.trimmed() == QLatin1String("T") ? QStringLiteral("Taxas") : QStringLiteral("Serviços");
}

}  // namespace quintor
