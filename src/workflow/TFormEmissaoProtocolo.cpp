/*
 * Builds a Letter-page report with one detail band per protocol copy and a child band holding the
 * cutting line, then feeds it one protocol row twice. The constructor lays out the bands once, and
 * `abre` must run before `layout` so the report has its rows. `mostra` chains these steps for a
 * single number and hands the result to the preview.
 */
#include "workflow/TFormEmissaoProtocolo.h"

#include "db/DataSet.h"
#include "framework/WaitCursor.h"
#include "framework/report/DataSetReportSource.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportContext.h"
#include "report/ReportRowsSource.h"
#include "workflow/FonteRelatorio.h"
#include "workflow/ProtocoloRegras.h"

#include <QPainter>
#include <QPainterPath>

namespace quintor {

using namespace report;

namespace {

// Letter paper inside half-inch margins is 960 pixels tall: each copy takes a little less
// than half of it, the cutting line the rest, so the second copy starts below the middle.
constexpr qreal kAlturaVia = 455;
// With both copies on one page, 455 + 40 + 455 = 950 pixels, which stays under the 960 available
// because the cutting band is printed after the first copy only.
constexpr qreal kAlturaCorte = 40;
// The margins are 48 pixels, so half an inch is 48 pixels and an inch is 96. The 8.5-inch Letter
// width is 816 pixels, and 816 − 2 × 48 = 720 pixels across the page.
constexpr qreal kLargura = 720;

}  // namespace

// `m_protocolo` owns the query and `QueryProtocolo` only points at it. `m_fonte` wraps that query,
// but the report gets no data source until `abre` runs.
TFormEmissaoProtocolo::TFormEmissaoProtocolo(const QSqlDatabase &db, const ReportOffice &office)
    : m_protocolo(std::make_unique<DataSet>(db))
{
    QueryProtocolo = m_protocolo.get();
    QueryProtocolo->setSql(sqlEmissaoProtocolo());
    QueryProtocolo->setReadOnly(true);
    m_fonte = std::make_unique<DataSetReportSource>(QueryProtocolo);

    ReportPageSetup &ps = m_report.pageSetup();
    ps.paper = QPageSize::Letter;
    ps.orientation = QPageLayout::Portrait;
    ps.setMargins(48);
    m_report.setTitle(QStringLiteral("Protocolo"));
    m_report.setPrintIfEmpty(false);

    ReportBand &via = m_report.band(BandType::Detail);
    via.setName(QStringLiteral("QRBandVia")).setHeight(kAlturaVia);
    // The cutting band is a child of the detail band, so it follows every copy; its before-print
    // hook decides whether it appears.
    montaVia(via, office);
    montaCorte(via.addChild(kAlturaCorte).setName(QStringLiteral("QRBandCorte")));
}

TFormEmissaoProtocolo::~TFormEmissaoProtocolo() = default;

// Coordinates are page pixels inside the 720-wide area. The logo goes in only when the office has
// one, and the office name is placed to its right either way.
void TFormEmissaoProtocolo::montaVia(ReportBand &b, const ReportOffice &office)
{
    if (!office.logo.isNull())
        b.addImage(office.logo, {0, 0, 120, 48}).setName(QStringLiteral("QRImageLogo"));
    b.addLabel(office.name, {130, 4, 330, 16}).setFont(fonteDocumento(10, true));
    b.addLabel(QStringLiteral("Protocolo Nº"), {460, 4, 100, 18}).setFont(fonteDocumento(11, true));
    b.addField(QStringLiteral("NUMERO"), {566, 4, 154, 18})
        .setFont(fonteDocumento(11, true))
        .setName(QStringLiteral("QRDBTextNumero"));
    b.addLabel(QStringLiteral("Data:"), {460, 26, 100, 16}).setFont(fonteDocumento(10));
    b.addField(QStringLiteral("DATA"), {566, 26, 154, 16})
        .setMask(QStringLiteral("dd/mm/yyyy"))
        .setFont(fonteDocumento(10))
        .setName(QStringLiteral("QRDBTextData"));

    b.addLabel(QStringLiteral("Rementente:"), {0, 60, 90, 16}).setFont(fonteDocumento(10, true));
    b.addField(QStringLiteral("ORIGEM"), {92, 60, 628, 16}).setFont(fonteDocumento(10));
    b.addLabel(QStringLiteral("Destinatário:"), {0, 80, 90, 16}).setFont(fonteDocumento(10, true));
    b.addField(QStringLiteral("DESTINO"), {92, 80, 628, 16}).setFont(fonteDocumento(10));

    b.addLabel(QStringLiteral("Assunto:"), {0, 106, 200, 16}).setFont(fonteDocumento(10, true)).setUnderline();
    b.addMemo(QStringLiteral("ASSUNTO"), {0, 124, kLargura, 15})
        .setFont(fonteDocumento(10))
        .setName(QStringLiteral("QRDBRichAssunto"));

    b.addLabel(QStringLiteral("Procedimentos:"), {0, 146, 200, 16}).setFont(fonteDocumento(10, true)).setUnderline();
    qreal y = 164;
    // The four procedure memos sit 17 pixels apart, at y = 164, 181, 198 and 215. The last one
    // ends at 230, above the "Pendências" label at 240.
    for (const char *campo : {"PROCEDIMENTOS", "PROCEDIMENTOS1", "PROCEDIMENTOS2", "PROCEDIMENTOS3"}) {
        b.addMemo(QLatin1String(campo), {0, y, kLargura, 15}).setFont(fonteDocumento(10)).setName(QLatin1String(campo));
        y += 17;
    }

    b.addLabel(QStringLiteral("Pendências:"), {0, 240, 200, 16}).setFont(fonteDocumento(10, true)).setUnderline();
    b.addMemo(QStringLiteral("PENDENCIAS"), {0, 258, kLargura, 15})
        .setFont(fonteDocumento(10))
        .setName(QStringLiteral("PENDENCIAS"));
    b.addMemo(QStringLiteral("PENDENCIAS1"), {0, 275, kLargura, 15})
        .setFont(fonteDocumento(10))
        .setName(QStringLiteral("PENDENCIAS1"));

    b.addLabel(QStringLiteral("Entregador: ___________________ Data: ____/____/____"), {0, 330, 460, 16})
        .setFont(fonteDocumento(10));
    b.addHLine(420, 400, 300);
    b.addLabel(QStringLiteral("Assinatura do Recebedor"), {420, 404, 300, 16})
        .setFont(fonteDocumento(10))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void TFormEmissaoProtocolo::montaCorte(ReportBand &b)
{
    // After the first copy only.
    b.setBeforePrint([](const ReportContext &ctx) { return ctx.recordNumber() == 1; });
    b.addImage(tesoura(), {0, 10, 30, 20}).setName(QStringLiteral("QRImageTesoura"));
    b.addShape(ShapeKind::HorizontalLine, {34, 10, kLargura - 34, 20})
        .setPen(Qt::black, 1, Qt::DashDotLine)
        .setName(QStringLiteral("QRShapeCorte"));
}

// The drawing is 60×40, and montaCorte places it in a 30×20 box, so it is shown at half size.
QImage TFormEmissaoProtocolo::tesoura()
{
    QImage img(60, 40, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    // Two rings (the handles) and two blades crossing towards the line.
    p.drawEllipse(QRectF(3, 3, 14, 12));
    p.drawEllipse(QRectF(3, 25, 14, 12));
    p.drawLine(QPointF(16, 13), QPointF(58, 27));
    p.drawLine(QPointF(16, 27), QPointF(58, 13));
    p.end();
    return img;
}

bool TFormEmissaoProtocolo::abre(const QString &numero)
{
    // The query is closed before the parameter changes so that reopening reads the new number.
    QueryProtocolo->close();
    QueryProtocolo->setParam(QStringLiteral("NUMERO"), numero);
    QueryProtocolo->open();
    // The same row twice: the two copies.
    QList<int> vias;
    if (!QueryProtocolo->isEmpty())
        vias = {0, 0};
    // A new rows source is built on each call. With no row the list stays empty, so the report
    // gets no records at all.
    m_vias = std::make_unique<ReportRowsSource>(m_fonte.get(), vias);
    m_report.setDataSource(m_vias.get());
    return !QueryProtocolo->isEmpty();
}

// Building, reading and laying out all happen inside the busy-cursor scope, so the cursor is
// restored before the preview opens. A missing protocol just returns and shows nothing.
void TFormEmissaoProtocolo::mostra(const QString &numero, QWidget *parent)
{
    std::unique_ptr<TFormEmissaoProtocolo> folha;
    ReportDocument doc;
    {
        WaitCursor busy;
        folha = std::make_unique<TFormEmissaoProtocolo>();
        if (!folha->abre(numero))
            return;
        doc = folha->layout();
    }
    ReportPreview::preview(doc, parent);
}

}  // namespace quintor
