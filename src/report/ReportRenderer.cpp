/*
 * Paints a laid-out ReportDocument, whose positions are in report pixels, on a painter scaled by
 * the device's resolution over 96. paintPage and renderPage paint one page. writePdf and print
 * open their own painter, size the document's fonts once for that device and paint page after
 * page, starting a new device page between them. The inner paint walks a page's elements in order
 * and remembers the font and text pen it last set, so a run of texts skips repeated state changes.
 */
#include "report/ReportRenderer.h"

#include "report/ReportMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>

namespace quintor::report {

namespace {

// Fonts sized so that, drawn on `device` under a world scale of `scale`, they come out at
// their point size on paper.
QList<QFont> deviceFonts(const ReportDocument &doc, const QPaintDevice *device)
{
    // The painter's scale of dpi/96 would enlarge fonts already drawn at the device's dpi, so
    // point sizes are multiplied by 96/dpi: at 1200 dpi a 10 pt font becomes 0.8 pt, and the 12.5×
    // scale brings it back to 10 pt on paper. Fonts set by pixel size report a point size of -1
    // and are left as they are.
    const qreal dpi = device->logicalDpiY();
    QList<QFont> fonts;
    fonts.reserve(doc.fonts.size());
    for (QFont f : doc.fonts) {
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * kPixelsPerInch / dpi);
        fonts.append(f);
    }
    return fonts;
}

QPen linePen(const ReportElement &e)
{
    QPen pen(QColor::fromRgba(e.color));
    pen.setWidthF(e.penWidth);
    pen.setStyle(e.penStyle);
    // Flat caps end a line exactly at its end points instead of extending it by half the pen
    // width.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void paint(QPainter &painter, const ReportDocument &doc, int pageIndex, qreal scale, const QList<QFont> &fonts)
{
    const ReportPage &page = doc.pages.at(pageIndex);
    painter.save();
    painter.scale(scale, scale);
    // currentFont and penSet track what was set for text; elements that set their own pen clear
    // penSet, so the next text sets its colour again.
    int currentFont = -1;
    QRgb currentColor = 0;
    bool penSet = false;
    for (const ReportElement &e : page.elements) {
        switch (e.kind) {
        case ReportElement::Text:
            // Empty texts leave the painter state untouched.
            if (e.text.isEmpty())
                break;
            if (currentFont != e.font) {
                painter.setFont(fonts.at(e.font));
                currentFont = e.font;
            }
            if (!penSet || currentColor != e.color) {
                painter.setPen(QColor::fromRgba(e.color));
                currentColor = e.color;
                penSet = true;
            }
            // drawText with a point puts the text's baseline at e.origin.
            painter.drawText(e.origin, e.text);
            break;
        case ReportElement::Line:
            painter.setPen(linePen(e));
            penSet = false;
            // A line runs from the rect's top-left corner to its bottom-right corner.
            painter.drawLine(e.rect.topLeft(), e.rect.bottomRight());
            break;
        case ReportElement::Box:
        case ReportElement::Ellipse: {
            painter.setPen(e.penWidth > 0 ? linePen(e) : QPen(Qt::NoPen));
            penSet = false;
            // A fill colour with zero alpha means no fill.
            painter.setBrush(qAlpha(e.fill) ? QBrush(QColor::fromRgba(e.fill)) : QBrush(Qt::NoBrush));
            if (e.kind == ReportElement::Box)
                painter.drawRect(e.rect);
            else
                painter.drawEllipse(e.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case ReportElement::Image:
            // Images are indices into the document's shared image list; an out-of-range index
            // draws nothing.
            if (e.index >= 0 && e.index < doc.images.size())
                painter.drawImage(e.rect, doc.images.at(e.index));
            break;
        case ReportElement::RichText: {
            QTextDocument text;
            // The rich text is laid out on the same reference device the layout measured on, with
            // no margin and the element's width.
            text.documentLayout()->setPaintDevice(referenceDevice());
            text.setDocumentMargin(0);
            text.setDefaultFont(doc.fonts.at(e.font));
            text.setHtml(e.text);
            text.setTextWidth(e.rect.width());
            painter.save();
            // Translating up by offset and drawing from y = offset shows the slice of the text
            // from offset to offset + height inside e.rect.
            painter.translate(e.rect.topLeft() - QPointF(0, e.offset));
            text.drawContents(&painter, QRectF(0, e.offset, e.rect.width(), e.rect.height()));
            painter.restore();
            currentFont = -1;
            penSet = false;
            break;
        }
        }
    }
    painter.restore();
}

} // namespace

void ReportRenderer::paintPage(QPainter &painter, const ReportDocument &doc, int pageIndex, qreal scale)
{
    // Out-of-range page indices paint nothing.
    if (pageIndex < 0 || pageIndex >= doc.pages.size())
        return;
    // Fonts are rebuilt on every call for the painter's current device.
    paint(painter, doc, pageIndex, scale, deviceFonts(doc, painter.device()));
}

bool ReportRenderer::writePdf(const ReportDocument &doc, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setCreator(QStringLiteral("Quintor"));
    writer.setTitle(doc.title);
    // The page layout has zero margins, so report coordinates map onto the whole sheet.
    writer.setPageLayout(doc.pageSetup.pageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QList<QFont> fonts = deviceFonts(doc, &writer);
    // For example, at 1200 dpi the scale is 12.5 device pixels to the report pixel.
    const qreal scale = writer.logicalDpiX() / kPixelsPerInch;
    for (int i = 0; i < doc.pages.size(); ++i) {
        // The writer already has its first page, so newPage is called only between pages.
        if (i > 0)
            writer.newPage();
        paint(painter, doc, i, scale, fonts);
    }
    // end() finishes the file, and its result tells whether writing succeeded.
    return painter.end();
}

bool ReportRenderer::print(const ReportDocument &doc, QPrinter &printer)
{
    // Full-page mode puts the painter's origin at the paper's corner, which matches the
    // zero-margin layout.
    printer.setFullPage(true);
    printer.setPageLayout(doc.pageSetup.pageLayout());
    if (printer.docName().isEmpty())
        printer.setDocName(doc.title);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QList<QFont> fonts = deviceFonts(doc, &printer);
    const qreal scale = printer.logicalDpiX() / kPixelsPerInch;
    // fromPage and toPage are 1-based and 0 when no range is chosen. For example, a range of 2 to
    // 9 on a 5-page document gives from 2 and to 5, which paints indices 1 to 4.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? qMin(printer.toPage(), int(doc.pages.size())) : int(doc.pages.size());
    bool first = true;
    // Copies are painted by hand only when the printer cannot make several copies itself;
    // otherwise one pass is painted and the printer's copy count applies.
    for (int copy = 0; copy < qMax(1, printer.copyCount() > 1 && !printer.supportsMultipleCopies() ? printer.copyCount() : 1); ++copy)
        for (int i = from - 1; i < to; ++i) {
            // A new sheet is started before every page except the very first, across copies too.
            if (!first)
                printer.newPage();
            first = false;
            paint(painter, doc, i, scale, fonts);
        }
    return painter.end();
}

QImage ReportRenderer::renderPage(const ReportDocument &doc, int pageIndex, qreal dpi)
{
    // The paper size is scaled from report pixels to image pixels; at 192 dpi the image is twice
    // its size at 96 dpi.
    const QSizeF paper = doc.paperSize() * (dpi / kPixelsPerInch);
    QImage img(paper.toSize(), QImage::Format_RGB32);
    // The image records its dpi, so deviceFonts sizes the fonts for it through its logical dpi.
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // RGB32 has no alpha, so the page is filled white before painting.
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, doc, pageIndex, dpi / kPixelsPerInch);
    return img;
}

} // namespace quintor::report
