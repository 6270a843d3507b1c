/*
 * Prints the queued receipts. A read-only DataSet it owns runs the queue's SQL, and a report
 * source wraps that DataSet. The layout gives one 440-high detail band to each receipt row. abre
 * reruns the query. valores, numeros and numerosNegativos read columns from the open result.
 * msgNegativos turns the numbers of receipts with negative amounts into a message. Preview shows
 * the built layout.
 */
#include "billing/TFormRelReciboPagamento.h"

#include "billing/ReceiptPrintText.h"
#include "billing/ReceiptQueue.h"
#include "billing/ReceiptRules.h"
#include "core/BrFormat.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "framework/report/DataSetReportSource.h"
#include "report/ReportContext.h"

#include <QStringList>

namespace quintor {

using namespace report;

namespace {

constexpr qreal kAltura = 440;  // two receipts to a page

QFont fonte(const char *familia, qreal pontos, bool negrito = false)
{
    QFont f(QString::fromLatin1(familia));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

double valor(const ReportContext &ctx, const char *campo)
{
    return ctx.value(QLatin1String(campo)).toDouble();
}

} // namespace

TFormRelReciboPagamento::TFormRelReciboPagamento(const QSqlDatabase &db, const ReportOffice &office)
    : m_recibos(std::make_unique<DataSet>(db))
{
    // QueryRecibos points at the owned DataSet. The report source is built over that pointer only
    // after the SQL is set.
    QueryRecibos = m_recibos.get();
    QueryRecibos->setSql(ReceiptQueue::sqlQueue());
    QueryRecibos->setReadOnly(true);
    m_fonte = std::make_unique<DataSetReportSource>(QueryRecibos);

    ReportPageSetup &ps = m_report.pageSetup();
    ps.paper = QPageSize::Letter;
    ps.orientation = QPageLayout::Portrait;
    ps.setMargins(48);
    m_report.setTitle(QStringLiteral("Recibos"));
    m_report.setPrintIfEmpty(false);
    m_report.setDataSource(m_fonte.get());
    montaRecibo(office);
}

TFormRelReciboPagamento::~TFormRelReciboPagamento() = default;

void TFormRelReciboPagamento::abre()
{
    // Closing before opening makes the query run again, so the result reflects the current queue.
    QueryRecibos->close();
    QueryRecibos->open();
}

QList<double> TFormRelReciboPagamento::valores(const QString &campo) const
{
    QList<double> out;
    // Before abre has opened the query, every column read returns an empty list.
    if (!QueryRecibos->isActive())
        return out;
    // The column index is looked up once, and each row's value is then read at that index.
    const int i = QueryRecibos->fieldByName(campo)->index();
    for (int row = 0; row < QueryRecibos->recordCount(); ++row)
        out << QueryRecibos->valueAt(row, i).toDouble();
    return out;
}

QList<double> TFormRelReciboPagamento::numeros() const
{
    return valores(QStringLiteral("NNUMEROPAGAMENTO"));
}

// Both lists come from the same rows, so index i pairs a number with its amount. For numbers [12,
// 13] and amounts [50, -5] the result is [13].
QList<double> TFormRelReciboPagamento::numerosNegativos() const
{
    const QList<double> numero = numeros();
    const QList<double> valor = valores(QStringLiteral("NVALOR_PAGAMENTO"));
    QList<double> out;
    for (qsizetype i = 0; i < numero.size(); ++i)
        if (ReceiptAmount::isNegative(valor.at(i)))
            out << numero.at(i);
    return out;
}

QString TFormRelReciboPagamento::msgNegativos(const QList<double> &numeros)
{
    QStringList lista;
    for (double n : numeros)
        lista << formatFloat(QStringLiteral("000000"), n);
    return QStringLiteral("Os recibos da fila não foram impressos: o valor destes recibos é negativo: %1.")
        .arg(lista.join(QStringLiteral(", ")));
}

PreviewResult TFormRelReciboPagamento::Preview(QWidget *parent) const
{
    return ReportPreview::preview(m_report.layout(), parent);
}

void TFormRelReciboPagamento::montaRecibo(const ReportOffice &office)
{
    // Items on the right side are placed relative to the content width.
    const qreal largura = m_report.pageSetup().contentRect().width();
    ReportBand &b = m_report.band(BandType::Detail);
    b.setName(QStringLiteral("DetailBand")).setHeight(kAltura);
    const QFont normal = fonte("Arial", 9);
    const QFont negrito = fonte("Arial", 9, true);

    // Heading: the logo, the office's name and the number with the amount.
    if (!office.logo.isNull())
        b.addImage(office.logo, {0, 0, 90, 50}).setName(QStringLiteral("QRImageLogo"));
    b.addLabel(office.name, {100, 4, 380, 18})
        .setFont(fonte("Arial", 11, true))
        .setName(QStringLiteral("QRLabelEmpresa"));
    b.addLabel(QStringLiteral("Recibo:"), {100, 26, 50, 14}).setFont(normal);
    b.addField(QStringLiteral("NNUMEROPAGAMENTO"), {150, 26, 80, 14})
        .setMask(QStringLiteral("000000"))
        .setFont(negrito)
        .setName(QStringLiteral("QRDBTextRecibo"));
    // The right-aligned title ends at largura - 100, and the number fills the last 95 points.
    b.addLabel(QStringLiteral("RECIBO Nº"), {largura - 230, 0, 130, 22})
        .setFont(fonte("Arial", 14, true))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    b.addField(QStringLiteral("NNUMEROPAGAMENTO"), {largura - 95, 0, 95, 22})
        .setMask(QStringLiteral("000000"))
        .setFont(fonte("Arial", 14, true))
        .setName(QStringLiteral("QRDBTextNumero"));
    // The frame is 200 by 26, and the amount inside it is inset 5 points on each side.
    b.addShape(ShapeKind::Rectangle, {largura - 200, 28, 200, 26});
    b.addField(QStringLiteral("NVALOR_PAGAMENTO"), {largura - 195, 32, 190, 20})
        .setMask(QStringLiteral("R$ #,##0.00"))
        .setFont(fonte("Arial", 13, true))
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setName(QStringLiteral("QRDBTextValor"));

    // The amount in words, two fixed-pitch lines filled with asterisks.
    const QFont fixa = fonte("Courier New", 10);
    // Both lines call ReceiptWordLines::of on the same amount and take its first and second parts.
    b.addExpression([](const ReportContext &ctx) { return ReceiptWordLines::of(valor(ctx, "NVALOR_PAGAMENTO")).first; },
         {0, 72, largura, 16})
        .setFont(fixa)
        .setName(QStringLiteral("QRLabelExtenso1"));
    b.addExpression(
         [](const ReportContext &ctx) { return ReceiptWordLines::of(valor(ctx, "NVALOR_PAGAMENTO")).second; },
         {0, 92, largura, 16})
        .setFont(fixa)
        .setName(QStringLiteral("QRLabelExtenso2"));

    b.addLabel(QStringLiteral("Favorecido:"), {0, 130, 80, 14}).setFont(negrito);
    b.addField(QStringLiteral("CFAVORECIDO"), {85, 130, 400, 14})
        .setFont(normal)
        .setName(QStringLiteral("QRDBTextFavorecido"));
    b.addLabel(QStringLiteral("Referente a:"), {0, 148, 80, 14}).setFont(negrito);
    b.addField(QStringLiteral("CREFERENCIA_PAGAMENTO"), {85, 148, largura - 85, 14})
        .setFont(normal)
        .setName(QStringLiteral("QRDBTextReferencia"));

    b.addLabel(QStringLiteral("Confirmo(amos) o recebimento da importância e referência supra citada, assinando este"),
         {0, 176, largura, 14})
        .setFont(normal)
        .setName(QStringLiteral("QRLabelConfirmo1"));
    b.addLabel(QStringLiteral("documento."), {0, 192, largura, 14})
        .setFont(normal)
        .setName(QStringLiteral("QRLabelConfirmo2"));

    const QString cidade = office.city;
    b.addExpression(
         [cidade](const ReportContext &ctx) {
             // Unlike the date line of the statement report, this date is the receipt's own
             // payment date, not the print time.
             return receiptDateLine(cidade, ctx.value(QStringLiteral("DDATA_PAGAMENTO")).toDateTime().date());
         },
         {0, 222, largura, 14})
        .setFont(normal)
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setName(QStringLiteral("QRLabelData"));

    // The signature of the financial sector and the office's identification.
    const qreal assinatura = 250;
    // The rule is 310 wide at y 280, with the office name and "Setor Financeiro" centred beneath
    // it.
    b.addHLine(0, 280, assinatura + 60);
    b.addLabel(office.name, {0, 284, assinatura + 60, 14})
        .setFont(negrito)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
        .setName(QStringLiteral("QRLabelEmpresaAssinatura"));
    b.addLabel(QStringLiteral("Setor Financeiro"), {0, 300, assinatura + 60, 14})
        .setFont(normal)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
        .setName(QStringLiteral("QRLabelSetor"));
    const QFont pequena = fonte("Arial", 7);
    const QString identificacao[]
        = {office.address, office.postalLine, QStringLiteral("CNPJ: ") + office.cnpj, office.phones};
    // The four lines fall at y 326, 338, 350 and 362, each 12 high.
    qreal y = 326;
    for (const QString &linha : identificacao) {
        b.addLabel(linha, {0, y, 380, 12}).setFont(pequena);
        y += 12;
    }

    // The components of the amount.
    const qreal x = largura - 230;
    // The components box is 230 wide at the right margin and spans 270 to 336.
    b.addShape(ShapeKind::Rectangle, {x, 270, 230, 66}).setName(QStringLiteral("QRShapeComponentes"));
    const struct {
        const char *rotulo;
        const char *campo;
    } componentes[] = {{"Valor Principal:", "NVALOR_PRINCIPAL"}, {"Descontos:", "NVALOR_DESCONTO"},
        {"Acréscimos:", "NVALOR_ACRESCIMO"}};
    y = 276;
    for (const auto &c : componentes) {
        b.addLabel(QString::fromUtf8(c.rotulo), {x + 8, y, 100, 14}).setFont(normal);
        b.addField(QLatin1String(c.campo), {x + 110, y, 110, 14})
            .setMask(QStringLiteral("#,##0.00"))
            .setFont(normal)
            .setAlignment(Qt::AlignRight | Qt::AlignTop)
            .setName(QLatin1String(c.campo));
        // The three rows fall at y 276, 295 and 314. The last ends at 328, inside the box.
        y += 19;
    }

    // Where one receipt ends and the next begins.
    b.addHLine(0, kAltura - 20, largura).setPen(Qt::gray, 1, Qt::DashLine);
}

} // namespace quintor
