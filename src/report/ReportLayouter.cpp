#include "report/ReportLayouter.h"

#include "report/ReportDataSource.h"
#include "report/ReportMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>
#include <QtDebug>

namespace quintor::report {

namespace {

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString singleLine(QString text)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    return text;
}

// The start of `text` that fits `width` (a text wider than its item is cut, not squeezed).
QString clippedToWidth(const QFontMetricsF &fm, const QString &text, qreal width)
{
    int lo = 0, hi = int(text.size());
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid)) <= width + 0.5)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

} // namespace

QVariant ReportLayouter::Accumulator::result() const
{
    switch (item->aggregate()) {
    case Aggregate::Sum: return sum;
    case Aggregate::Count: return count;
    case Aggregate::Average: return count ? sum / count : 0.0;
    case Aggregate::Min: return count ? QVariant(min) : QVariant();
    case Aggregate::Max: return count ? QVariant(max) : QVariant();
    case Aggregate::None: break;
    }
    return QVariant();
}

ReportLayouter::ReportLayouter(const Report &report) : m_report(report) {}

bool ReportLayouter::isBody(BandType t) const
{
    return t != BandType::PageHeader && t != BandType::PageFooter && t != BandType::Title
        && t != BandType::ColumnHeader;
}

void ReportLayouter::collect(const ReportBand *band, const ReportGroup *group, const ReportSubDetail *sub)
{
    if (!band)
        return;
    bool hasAggregates = false;
    for (const auto &item : band->items()) {
        ItemCache &c = m_cache[item.get()];
        c.font = m_doc.fontIndex(item->font());
        c.pageCount = item->kind() == ItemKind::SystemData
            && (item->systemData() == SystemData::PageCount || item->systemData() == SystemData::PageNumberOfCount);
        if (item->aggregate() != Aggregate::None) {
            hasAggregates = true;
            Accumulator a;
            a.item = item.get();
            a.group = group;
            a.over = sub;
            m_accs.push_back(a);
        }
    }
    m_bandHasAggregates[band] = hasAggregates;
    for (const auto &child : band->children())
        collect(child.get(), group, sub);
}

ReportLayouter::ItemCache &ReportLayouter::cache(const ReportItem *item)
{
    return m_cache[item];
}

const QFontMetricsF &ReportLayouter::metrics(quint16 font)
{
    auto it = m_metrics.find(font);
    if (it == m_metrics.end())
        it = m_metrics.emplace(font, reportFontMetrics(m_doc.fonts.at(font))).first;
    return it->second;
}

QVariant ReportLayouter::fieldValue(const ReportItem &item, const QString &field)
{
    ItemCache &c = cache(&item);
    ReportDataSource *src = item.dataSource() ? item.dataSource() : m_ctx.bandSource();
    if (!src)
        return QVariant();
    if (c.source != src) {
        c.source = src;
        c.owner = src;
        c.fieldIndex = src->fieldIndex(field);
        if (c.fieldIndex < 0 && !item.dataSource() && m_ctx.dataSource() && src != m_ctx.dataSource()) {
            // A field of the report's own source printed in a sub-detail band.
            c.owner = m_ctx.dataSource();
            c.fieldIndex = c.owner->fieldIndex(field);
        }
        if (c.fieldIndex >= 0)
            c.displayFormat = c.owner->fieldInfo(c.fieldIndex).displayFormat;
        else
            qWarning("report: no field %s", qPrintable(field));
    }
    if (c.fieldIndex < 0 || c.owner->eof())
        return QVariant();
    return c.owner->value(c.fieldIndex);
}

QString ReportLayouter::systemText(SystemData data) const
{
    const QDateTime now = m_ctx.printDateTime();
    switch (data) {
    case SystemData::Date: return formatReportValue(now.date(), QString());
    case SystemData::Time: return now.time().toString(QStringLiteral("HH:mm:ss"));
    case SystemData::DateTime: return formatReportValue(now.date(), QString()) + QLatin1Char(' ')
            + now.time().toString(QStringLiteral("HH:mm:ss"));
    case SystemData::PageNumber: return QString::number(m_ctx.pageNumber());
    case SystemData::PageCount: return QString::number(m_doc.pageCount());
    case SystemData::PageNumberOfCount:
        return QStringLiteral("%1 de %2").arg(m_ctx.pageNumber()).arg(m_doc.pageCount());
    case SystemData::RecordNumber: return QString::number(m_ctx.recordNumber());
    case SystemData::ReportTitle: return m_report.title();
    }
    return QString();
}

ItemOutput ReportLayouter::evaluate(const ReportItem &item)
{
    ItemOutput out;
    out.font = item.font();
    out.color = item.color();
    out.fill = item.background();
    switch (item.kind()) {
    case ItemKind::Label:
        out.text = item.text();
        break;
    case ItemKind::Field: {
        out.value = fieldValue(item, item.field());
        const QString &mask = item.mask().isEmpty() ? cache(&item).displayFormat : item.mask();
        out.text = item.text() + formatReportValue(out.value, mask);
        break;
    }
    case ItemKind::SystemData:
        out.text = item.text() + systemText(item.systemData());
        break;
    case ItemKind::Expression: {
        ItemCache &c = cache(&item);
        if (item.aggregate() != Aggregate::None)
            out.value = c.acc ? c.acc->result() : QVariant();
        else if (item.valueFunction())
            out.value = item.valueFunction()(m_ctx);
        else
            out.value = fieldValue(item, item.field());
        out.text = item.text() + formatReportValue(out.value, item.mask());
        break;
    }
    case ItemKind::RichText:
        out.text = item.field().isEmpty() ? item.text() : fieldValue(item, item.field()).toString();
        break;
    case ItemKind::Image:
    case ItemKind::Shape:
        break;
    }
    if (item.printHook())
        item.printHook()(m_ctx, out);
    return out;
}

qreal ReportLayouter::prepare(const ReportBand &band, qreal width, std::vector<Prepared> &out)
{
    out.clear();
    out.reserve(band.items().size());
    const qreal widthChange = band.designWidth() > 0 ? width - band.designWidth() : 0;
    bool grew = false;
    for (const auto &itemPtr : band.items()) {
        const ReportItem &item = *itemPtr;
        const QRectF geometry = anchoredGeometry(item, widthChange);
        Prepared p{&item, evaluate(item), geometry.height(), {}, false, geometry, 0};
        const bool textual = item.kind() != ItemKind::Image && item.kind() != ItemKind::Shape
            && item.kind() != ItemKind::RichText;
        if (p.out.visible && textual && item.wordWrap())
            wrapText(p);
        else if (p.out.visible && item.kind() == ItemKind::RichText && item.stretch())
            p.height = qMax(p.height, richTextHeight(p));
        grew = grew || p.height > geometry.height();
        out.push_back(std::move(p));
    }
    return grew ? stretchedHeight(band, out) : band.height();
}

// A band laid out wider than it was designed for (landscape paper, fewer page columns): items
// anchored right move with the right edge, items anchored on both sides widen.
QRectF ReportLayouter::anchoredGeometry(const ReportItem &item, qreal widthChange)
{
    QRectF geometry = item.geometry();
    if (widthChange != 0 && item.anchor() == ItemAnchor::Right)
        geometry.translate(widthChange, 0);
    else if (widthChange != 0 && item.anchor() == ItemAnchor::LeftAndRight)
        geometry.setWidth(qMax<qreal>(0, geometry.width() + widthChange));
    return geometry;
}

// Breaks the item's text into the lines that fit its width (its own line breaks kept); a
// stretching item grows to hold them all.
void ReportLayouter::wrapText(Prepared &p)
{
    p.wrapped = true;
    QString text = p.out.text;
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.remove(QLatin1Char('\r'));
    QTextLayout layout(text, p.out.font, referenceDevice());
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    qreal used = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(p.geometry.width());
        QString piece = text.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar::LineSeparator))
            piece.chop(1);
        p.lines.append({piece, used});
        used += line.height();
    }
    layout.endLayout();
    if (p.item->stretch() && used > p.height)
        p.height = used;
}

// The height a rich text needs at the item's width.
qreal ReportLayouter::richTextHeight(const Prepared &p)
{
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(referenceDevice());
    doc.setDocumentMargin(0);
    doc.setDefaultFont(p.out.font);
    doc.setHtml(p.out.text);
    doc.setTextWidth(p.geometry.width());
    return doc.size().height();
}

// The height of a band some of whose items grew: the items below them move down, and the
// band holds every item with the room it had below it.
qreal ReportLayouter::stretchedHeight(const ReportBand &band, std::vector<Prepared> &items)
{
    shiftBelowStretched(items);
    qreal height = band.height();
    for (const Prepared &p : items) {
        if (p.height <= p.geometry.height() && p.shift <= 0)
            continue;
        // The band keeps the room it had below the item, and at least holds the text.
        const qreal below = qMax<qreal>(0, band.height() - p.geometry.bottom());
        height = qMax(height, p.geometry.top() + p.shift + p.height + below);
    }
    return height;
}

// An item whose top lies below the bottom of a stretched item moves down by as much as that
// item grew (and as much as that item itself was moved), so a grown text never covers the
// items under it.
void ReportLayouter::shiftBelowStretched(std::vector<Prepared> &items)
{
    std::vector<Prepared *> byTop;
    byTop.reserve(items.size());
    for (Prepared &p : items)
        byTop.push_back(&p);
    std::stable_sort(byTop.begin(), byTop.end(),
                     [](const Prepared *a, const Prepared *b) { return a->geometry.top() < b->geometry.top(); });
    for (size_t i = 0; i < byTop.size(); ++i) {
        Prepared &p = *byTop[i];
        for (size_t j = 0; j < i; ++j) {
            const Prepared &above = *byTop[j];
            if (!above.out.visible || above.geometry.bottom() > p.geometry.top() + 0.01)
                continue;
            const qreal growth = qMax<qreal>(0, above.height - above.geometry.height());
            p.shift = qMax(p.shift, above.shift + growth);
        }
    }
}

void ReportLayouter::placeText(ReportElement &e, const QRectF &rect, const QString &text, quint16 font,
                               Qt::Alignment align, bool autoSize, qreal top)
{
    const QFontMetricsF &fm = metrics(font);
    QString shown = text;
    qreal w = fm.horizontalAdvance(shown);
    QRectF r = rect;
    if (autoSize) {
        if (align & Qt::AlignRight)
            r.setLeft(r.right() - w);
        else if (align & Qt::AlignHCenter)
            r = QRectF(r.center().x() - w / 2, r.top(), w, r.height());
        else
            r.setWidth(w);
    } else if (w > r.width() + 0.5) {
        shown = clippedToWidth(fm, shown, r.width());
        w = fm.horizontalAdvance(shown);
    }
    qreal x = r.left();
    if (align & Qt::AlignRight)
        x = r.right() - w;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - w) / 2;
    qreal baseline = top + fm.ascent();
    if (align & Qt::AlignVCenter)
        baseline = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    else if (align & Qt::AlignBottom)
        baseline = r.bottom() - fm.descent();
    e.kind = ReportElement::Text;
    e.font = font;
    e.rect = r;
    e.origin = QPointF(x, baseline);
    e.text = shown;
}

void ReportLayouter::emitText(const Prepared &p, const QRectF &rect, const QString &text, quint16 font, qreal top)
{
    ReportElement e;
    e.band = m_currentBand;
    e.name = p.item->name();
    e.color = p.out.color.rgba();
    placeText(e, rect, text, font, p.item->alignment(), p.item->autoSize() && !p.wrapped, top);
    if (p.wrapped)
        e.rect = QRectF(rect.left(), top, rect.width(), metrics(font).height());
    m_doc.pages.last().elements.append(std::move(e));
}

void ReportLayouter::emitLine(const QPointF &a, const QPointF &b, qreal width, const QColor &color,
                              Qt::PenStyle style, const QString &name)
{
    ReportElement e;
    e.kind = ReportElement::Line;
    e.band = m_currentBand;
    e.rect = QRectF(a, b);
    e.penWidth = width;
    e.color = color.rgba();
    e.penStyle = style;
    e.name = name;
    m_doc.pages.last().elements.append(std::move(e));
}

void ReportLayouter::emitFrame(const QRectF &r, const ReportFrame &f)
{
    if (!f.any())
        return;
    if (f.top)
        emitLine(r.topLeft(), r.topRight(), f.width, f.color, Qt::SolidLine);
    if (f.bottom)
        emitLine(r.bottomLeft(), r.bottomRight(), f.width, f.color, Qt::SolidLine);
    if (f.left)
        emitLine(r.topLeft(), r.bottomLeft(), f.width, f.color, Qt::SolidLine);
    if (f.right)
        emitLine(r.topRight(), r.bottomRight(), f.width, f.color, Qt::SolidLine);
}

void ReportLayouter::emitPrepared(const Prepared &p, const QPointF &origin)
{
    const ReportItem &item = *p.item;
    if (!p.out.visible)
        return;
    QRectF rect = p.geometry.translated(origin + QPointF(0, p.shift));
    rect.setHeight(p.height);
    const quint16 font = item.printHook() ? m_doc.fontIndex(p.out.font) : cache(&item).font;
    if (item.kind() != ItemKind::Shape)
        emitFill(rect, p.out.fill);
    switch (item.kind()) {
    case ItemKind::Label:
    case ItemKind::Field:
    case ItemKind::SystemData:
    case ItemKind::Expression:
        emitTexts(p, rect, font);
        break;
    case ItemKind::Shape:
        emitShape(p, rect);
        break;
    case ItemKind::Image: {
        ReportElement e = bandElement(ReportElement::Image, rect, item.name());
        e.index = imageIndex(item.image());
        m_doc.pages.last().elements.append(std::move(e));
        break;
    }
    case ItemKind::RichText: {
        ReportElement e = bandElement(ReportElement::RichText, rect, item.name());
        e.font = font;
        e.text = p.out.text;
        m_doc.pages.last().elements.append(std::move(e));
        break;
    }
    }
    emitFrame(rect, item.frame());
}

// The lines of a wrapped text (cut at the item's height unless it stretches), or the text on
// one line; a page count is filled in once the pages are known.
void ReportLayouter::emitTexts(const Prepared &p, const QRectF &rect, quint16 font)
{
    const ReportItem &item = *p.item;
    if (p.wrapped) {
        const qreal lh = metrics(font).height();
        for (const Line &l : p.lines) {
            if (!item.stretch() && l.top + lh > rect.height() + 0.5)
                break;  // the rest is cut off by the item's height
            emitText(p, rect, l.text, font, rect.top() + l.top);
        }
        return;
    }
    emitText(p, rect, singleLine(p.out.text), font, rect.top());
    if (cache(&item).pageCount)
        m_pendingCounts.append({int(m_doc.pages.size()) - 1, int(m_doc.pages.last().elements.size()) - 1, &item, rect, font});
}

void ReportLayouter::emitShape(const Prepared &p, const QRectF &rect)
{
    const ReportItem &item = *p.item;
    const QColor color = p.out.color;
    switch (item.shape()) {
    case ShapeKind::HorizontalLine: {
        const qreal y = rect.top() + rect.height() / 2;
        emitLine({rect.left(), y}, {rect.right(), y}, item.penWidth(), color, item.penStyle(), item.name());
        break;
    }
    case ShapeKind::VerticalLine: {
        const qreal x = rect.left() + rect.width() / 2;
        emitLine({x, rect.top()}, {x, rect.bottom()}, item.penWidth(), color, item.penStyle(), item.name());
        break;
    }
    case ShapeKind::Rectangle:
    case ShapeKind::Ellipse: {
        ReportElement e = bandElement(item.shape() == ShapeKind::Rectangle ? ReportElement::Box : ReportElement::Ellipse,
                                      rect, item.name());
        e.color = color.rgba();
        e.penWidth = item.penWidth();
        e.penStyle = item.penStyle();
        e.fill = p.out.fill.isValid() ? p.out.fill.rgba() : 0;
        m_doc.pages.last().elements.append(std::move(e));
        break;
    }
    }
}

// A filled box under an item or a band; nothing for an invalid or transparent colour.
void ReportLayouter::emitFill(const QRectF &rect, const QColor &color)
{
    if (!color.isValid() || color.alpha() == 0)
        return;
    ReportElement e = bandElement(ReportElement::Box, rect, QString());
    e.fill = color.rgba();
    m_doc.pages.last().elements.append(std::move(e));
}

// The document's index of `image`, each image stored once however often it prints.
int ReportLayouter::imageIndex(const QImage &image)
{
    for (int i = 0; i < m_doc.images.size(); ++i)
        if (m_doc.images.at(i).cacheKey() == image.cacheKey())
            return i;
    m_doc.images.append(image);
    return int(m_doc.images.size()) - 1;
}

ReportElement ReportLayouter::bandElement(ReportElement::Kind kind, const QRectF &rect, const QString &name) const
{
    ReportElement e;
    e.kind = kind;
    e.band = m_currentBand;
    e.rect = rect;
    e.name = name;
    return e;
}

void ReportLayouter::accumulate(const ReportSubDetail *over)
{
    for (Accumulator &a : m_accs) {
        if (a.over != over)
            continue;
        QVariant v;
        if (a.item->valueFunction())
            v = a.item->valueFunction()(m_ctx);
        else if (!a.item->field().isEmpty())
            v = fieldValue(*a.item, a.item->field());
        if (a.item->aggregate() == Aggregate::Count) {
            if (a.item->field().isEmpty() && !a.item->valueFunction())
                ++a.count;
            else if (v.isValid() && !v.isNull())
                ++a.count;
            continue;
        }
        if (!v.isValid() || v.isNull())
            continue;
        bool ok = true;
        const double d = isNumber(v) ? v.toDouble() : v.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            continue;
        if (a.count == 0) {
            a.min = a.max = d;
        } else {
            a.min = qMin(a.min, d);
            a.max = qMax(a.max, d);
        }
        a.sum += d;
        ++a.count;
    }
}

void ReportLayouter::resetGroup(const ReportGroup *group)
{
    for (Accumulator &a : m_accs)
        if (a.item->scope() == AggregateScope::Group && a.group == group && a.over == nullptr)
            a.reset();
}

bool ReportLayouter::printBand(const ReportBand *band, bool columnBand, bool checkFit)
{
    if (!band || !band->isEnabled())
        return false;
    const BandType savedBand = m_currentBand;
    ReportDataSource *savedSource = m_ctx.m_source;
    m_ctx.m_band = band->type();
    if (band->subDetail())
        m_ctx.m_source = band->subDetail()->dataSource();
    const bool printed = !band->beforePrint() || band->beforePrint()(m_ctx);
    if (printed)  // a child band counts as the band it belongs to
        layBand(*band, band->type() == BandType::Child ? savedBand : band->type(), columnBand, checkFit);
    m_currentBand = savedBand;
    m_ctx.m_band = savedBand;
    m_ctx.m_source = savedSource;
    return printed;
}

// Lays the band out at m_y (on the next page column or page when it does not fit), then its
// children. `type` says where it prints: the body, a page header...
void ReportLayouter::layBand(const ReportBand &band, BandType type, bool columnBand, bool checkFit)
{
    m_currentBand = band.type();
    std::vector<Prepared> prepared;
    const qreal width = bandWidth(columnBand);
    qreal h = prepare(band, width, prepared);
    const bool body = isBody(type);
    if (checkFit && body && m_y + h > m_bodyBottom + 0.01 && !m_columnEmpty) {
        moveToNextColumnOrPage(band, columnBand);
        h = prepare(band, width, prepared);  // page number and page sums have moved on
    }
    if (band.type() == BandType::Detail || band.type() == BandType::SubDetail) {
        accumulate(band.subDetail());
        if (m_bandHasAggregates[&band])
            h = prepare(band, width, prepared);
    }
    // A body band taller than the room left on an empty page is spread over pages.
    const bool split = checkFit && body && m_y + h > m_bodyBottom + 0.01;
    const int firstElement = int(m_doc.pages.last().elements.size());
    const int firstPending = int(m_pendingCounts.size());
    emitBand(band, QRectF(bandLeft(columnBand), m_y, width, h), prepared);
    if (band.type() == BandType::Detail)
        appendDataRow(prepared);
    if (split)
        spreadOverPages(&band, columnBand, firstElement, firstPending, h);
    else
        m_y += h;
    if (body) {
        m_columnEmpty = false;
        m_pageBodyEmpty = false;
    }
    for (const auto &child : band.children())
        printBand(child.get(), columnBand, checkFit);
}

void ReportLayouter::emitBand(const ReportBand &band, const QRectF &rect, const std::vector<Prepared> &prepared)
{
    m_doc.pages.last().bands.append({band.type(), band.name(), rect});
    emitFill(rect, band.background());
    for (const Prepared &p : prepared)
        emitPrepared(p, rect.topLeft());
    emitFrame(rect, band.frame());
}

// The detail's data items as printed, one row of the spreadsheet and HTML exports (the first
// row also names the columns).
void ReportLayouter::appendDataRow(const std::vector<Prepared> &prepared)
{
    QStringList row;
    const bool header = m_doc.dataColumns.isEmpty() && m_doc.dataRows.isEmpty();
    for (const Prepared &p : prepared) {
        if (!p.item->isData())
            continue;
        row << (p.wrapped ? p.out.text : singleLine(p.out.text));
        if (header)
            m_doc.dataColumns << columnCaption(*p.item);
    }
    m_doc.dataRows.append(row);
}

// Goes on in the page's next column, else on a new page, and takes up `band` again there
// (the new page's header and footer were printed meanwhile).
void ReportLayouter::moveToNextColumnOrPage(const ReportBand &band, bool columnBand)
{
    if (columnBand && m_col + 1 < qMax(1, m_report.pageSetup().columns))
        nextColumn();
    else
        newPage();
    m_currentBand = band.type();
    m_ctx.m_band = band.type();
}

qreal ReportLayouter::bandWidth(bool columnBand) const
{
    return columnBand ? m_report.pageSetup().columnWidth() : m_content.width();
}

qreal ReportLayouter::bandLeft(bool columnBand) const
{
    const ReportPageSetup &ps = m_report.pageSetup();
    return columnBand ? m_content.left() + m_col * (ps.columnWidth() + ps.columnSpace) : m_content.left();
}

namespace {

// Top and bottom of an element on the page (a line's rect runs from one end to the other).
qreal elementTop(const ReportElement &e) { return qMin(e.rect.top(), e.rect.bottom()); }
qreal elementBottom(const ReportElement &e) { return qMax(e.rect.top(), e.rect.bottom()); }

// Boxes, vertical lines and rich texts can be cut at any height; a line of text, an image or
// an ellipse goes whole to one page.
bool canBeCut(const ReportElement &e)
{
    return e.kind == ReportElement::Box || e.kind == ReportElement::RichText
        || (e.kind == ReportElement::Line && e.rect.left() == e.rect.right());
}

// The part of `e` between the heights `from` and `to`.
ReportElement cutElement(const ReportElement &e, qreal from, qreal to)
{
    ReportElement piece = e;
    const qreal top = qMax(from, elementTop(e));
    const qreal bottom = qMin(to, elementBottom(e));
    if (e.kind == ReportElement::RichText)
        piece.offset = e.offset + (top - e.rect.top());
    if (e.kind == ReportElement::Line)
        piece.rect = QRectF(QPointF(e.rect.left(), top), QPointF(e.rect.right(), bottom));
    else
        piece.rect = QRectF(e.rect.left(), top, e.rect.width(), bottom - top);
    return piece;
}

void moveElement(ReportElement &e, const QPointF &by)
{
    e.rect.translate(by);
    e.origin += by;
}

} // namespace

// A band being dealt out over pages: where it was first emitted, and its elements still to
// place (of an element cut at a page's end, the part still to come).
struct ReportLayouter::SplitBand {
    const ReportBand *band;
    bool columnBand;
    qreal top;
    qreal left;
    qreal height;
    QList<ReportElement> rest;
    QList<bool> placed;
    QHash<int, int> pendingOf;  // index in `rest` -> index in m_pendingCounts
};

// The band was emitted whole from m_y on the current page, running past the page's body.
// Its elements are dealt out over as many pages (or page columns) as it needs: each page
// takes what lies above its cut, a cut never passes through a line of text (the text moves
// to the next page), and boxes, frames and rich texts are cut and continued.
void ReportLayouter::spreadOverPages(const ReportBand *band, bool columnBand, int firstElement, int firstPending,
                                     qreal height)
{
    QList<ReportElement> &elements = m_doc.pages.last().elements;
    SplitBand split{band, columnBand, m_y, bandLeft(columnBand), height, elements.mid(firstElement), {}, {}};
    elements.resize(firstElement);
    m_doc.pages.last().bands.removeLast();
    split.placed = QList<bool>(split.rest.size(), false);
    // Page counts waiting for the total refer to elements by position: follow them.
    for (int i = firstPending; i < m_pendingCounts.size(); ++i)
        if (m_pendingCounts.at(i).element >= firstElement)
            split.pendingOf.insert(m_pendingCounts.at(i).element - firstElement, i);

    qreal done = 0;  // height of the band already printed
    while (true) {
        const qreal room = m_bodyBottom - m_y;
        qreal cut = done + room;
        if (cut >= height - 0.01 || room < 1)  // the rest fits, or no page has room for any of it
            cut = height;
        else
            cut = cutAboveWholeElements(split, done, cut);
        placeAboveCut(split, done, cut);
        m_y += cut - done;
        done = cut;
        if (done >= height - 0.01)
            break;
        m_columnEmpty = false;
        m_pageBodyEmpty = false;
        moveToNextColumnOrPage(*band, columnBand);
    }
}

// `cut` (from the band's top) lowered above every element not yet placed that it would pass
// through and that cannot be cut.
qreal ReportLayouter::cutAboveWholeElements(const SplitBand &split, qreal done, qreal cut)
{
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < split.rest.size(); ++i) {
            const ReportElement &e = split.rest.at(i);
            if (split.placed.at(i) || canBeCut(e))
                continue;
            const qreal t = elementTop(e) - split.top, b = elementBottom(e) - split.top;
            if (t < cut - 0.01 && b > cut + 0.01 && t > done + 0.01) {
                cut = t;
                moved = true;
            }
        }
    }
    return cut;
}

// Puts on the current page (or page column) the band's part between the heights `done` and
// `cut`: whole elements above the cut, and the upper part of the elements the cut divides.
void ReportLayouter::placeAboveCut(SplitBand &split, qreal done, qreal cut)
{
    const QPointF by(bandLeft(split.columnBand) - split.left, m_y - (split.top + done));
    QList<ReportElement> &page = m_doc.pages.last().elements;
    for (int i = 0; i < split.rest.size(); ++i) {
        if (split.placed.at(i))
            continue;
        const ReportElement &e = split.rest.at(i);
        const qreal t = elementTop(e) - split.top, b = elementBottom(e) - split.top;
        if (t >= cut - 0.01 && !(cut >= split.height && t <= split.height + 0.01))
            continue;  // on a later page
        ReportElement piece = e;
        if (b > cut + 0.01 && canBeCut(e)) {
            piece = cutElement(e, split.top + qMax(done, t), split.top + cut);
            split.rest[i] = cutElement(e, split.top + cut, split.top + b);  // the rest continues
        } else {
            split.placed[i] = true;  // whole (a text taller than a page goes where it starts)
        }
        moveElement(piece, by);
        if (split.placed.at(i) && split.pendingOf.contains(i)) {
            PendingCount &pc = m_pendingCounts[split.pendingOf.value(i)];
            pc.page = int(m_doc.pages.size()) - 1;
            pc.element = int(page.size());
            pc.rect.translate(by);
        }
        page.append(std::move(piece));
    }
    m_doc.pages.last().bands.append({split.band->type(), split.band->name(),
                                     QRectF(bandLeft(split.columnBand), m_y, bandWidth(split.columnBand), cut - done)});
}

QString ReportLayouter::columnCaption(const ReportItem &item) const
{
    // The title a reader knows the column by: the field's display label, else the label of
    // the column header printed above the item; the item's internal name only as a last resort.
    if (!item.field().isEmpty()) {
        ReportDataSource *src = item.dataSource() ? item.dataSource() : m_ctx.bandSource();
        const int i = src ? src->fieldIndex(item.field()) : -1;
        if (i >= 0)
            return src->fieldInfo(i).label();
    }
    if (const ReportBand *header = m_report.bandOrNull(BandType::ColumnHeader)) {
        // Over the item's columns; of a header wrapped onto several lines, the line the
        // item is on.
        const ReportItem *best = nullptr;
        qreal bestOverlap = 0, bestDistance = 0;
        for (const auto &label : header->items()) {
            if (label->kind() != ItemKind::Label || label->text().trimmed().isEmpty())
                continue;
            const QRectF g = label->geometry();
            const qreal overlap = qMin(g.right(), item.geometry().right()) - qMax(g.left(), item.geometry().left());
            const qreal distance = qAbs(g.top() - item.geometry().top());
            if (overlap <= 0)
                continue;
            if (!best || distance < bestDistance - 0.5 || (distance < bestDistance + 0.5 && overlap > bestOverlap)) {
                best = label.get();
                bestOverlap = overlap;
                bestDistance = distance;
            }
        }
        if (best)
            return best->text();
    }
    return item.name().isEmpty() ? item.field() : item.name();
}

void ReportLayouter::startPage()
{
    m_doc.pages.append(ReportPage());
    m_ctx.m_page = int(m_doc.pages.size());
    m_y = m_content.top();
    m_col = 0;
    for (Accumulator &a : m_accs)
        if (a.item->scope() == AggregateScope::Page)
            a.reset();
    const ReportBand *footer = m_report.bandOrNull(BandType::PageFooter);
    m_bodyBottom = m_content.bottom() - (footer && footer->isEnabled() ? footer->height() : 0);
    m_columnEmpty = true;
    m_pageBodyEmpty = true;
    const ReportBand *header = m_report.bandOrNull(BandType::PageHeader);
    if (header && (m_ctx.m_page > 1 || header->printOnFirstPage()))
        printBand(header, false, false);
    if (m_ctx.m_page == 1)
        printBand(m_report.bandOrNull(BandType::Title), false, false);
    m_colTop = m_y;
    printBand(m_report.bandOrNull(BandType::ColumnHeader), true, false);
}

void ReportLayouter::nextColumn()
{
    ++m_col;
    m_y = m_colTop;
    m_columnEmpty = true;
    printBand(m_report.bandOrNull(BandType::ColumnHeader), true, false);
}

void ReportLayouter::finishPage(bool last)
{
    const ReportBand *footer = m_report.bandOrNull(BandType::PageFooter);
    if (footer && footer->isEnabled() && (!last || footer->printOnLastPage())) {
        m_y = m_content.bottom() - footer->height();
        printBand(footer, false, false);
    }
    const ReportFrame &frame = m_report.pageSetup().frame;
    const BandType saved = m_currentBand;
    m_currentBand = BandType::PageFooter;
    // The frame runs in the margin, a little outside the content, so the texts at the edges
    // of the content keep clear of its lines however thick.
    const qreal gap = frame.width / 2 + 2;
    emitFrame(m_content.adjusted(-gap, -gap, gap, gap), frame);
    m_currentBand = saved;
}

void ReportLayouter::newPage()
{
    finishPage(false);
    startPage();
}

void ReportLayouter::printGroupFooters(int from, int position)
{
    ReportDataSource *src = m_report.dataSource();
    const auto &groups = m_report.groups();
    const int current = src->position();
    src->setPosition(position);
    const int savedRecord = m_ctx.m_record;
    m_ctx.m_record = position + 1;
    for (int g = int(groups.size()) - 1; g >= from; --g)
        printBand(groups[size_t(g)]->footerOrNull(), true);
    m_ctx.m_record = savedRecord;
    src->setPosition(current);
}

void ReportLayouter::printRecord()
{
    const ReportBand *detail = m_report.bandOrNull(BandType::Detail);
    if (detail && detail->forceNewPage() && !m_pageBodyEmpty)
        newPage();
    printBand(detail, true);
    for (const auto &sub : m_report.subDetails()) {
        ReportDataSource *src = sub->dataSource();
        if (!src)
            continue;
        for (Accumulator &a : m_accs)
            if (a.over == sub.get() && a.item->scope() != AggregateScope::Report)
                a.reset();
        if (sub->beforeOpen)
            sub->beforeOpen(m_ctx);
        src->first();
        if (src->eof())
            continue;
        printBand(sub->headerOrNull(), true);
        m_ctx.m_subRecord = 0;
        while (!src->eof()) {
            ++m_ctx.m_subRecord;
            printBand(&sub->band(), true);
            src->next();
        }
        ReportDataSource *saved = m_ctx.m_source;
        m_ctx.m_source = src;
        printBand(sub->footerOrNull(), true);
        m_ctx.m_source = saved;
    }
}

ReportDocument ReportLayouter::run()
{
    m_doc.title = m_report.title();
    m_doc.pageSetup = m_report.pageSetup();
    m_doc.fontIndex(defaultReportFont());
    m_content = m_report.pageSetup().contentRect();
    m_ctx.m_report = &m_report;
    m_ctx.m_now = m_report.printDateTime().isValid() ? m_report.printDateTime() : QDateTime::currentDateTime();
    m_ctx.m_master = m_report.dataSource();
    collectAll();

    ReportDataSource *src = m_report.dataSource();
    if (src)
        src->open();
    const ReportDataSource::KeptInPlace kept(src);
    if (src)
        src->first();
    const bool empty = src && src->eof();
    if (empty && !m_report.printIfEmpty())
        return std::move(m_doc);

    startPage();
    if (src) {
        printRecords(*src);
    } else {
        m_ctx.m_record = 1;
        printRecord();
    }
    printBand(m_report.bandOrNull(BandType::Summary), false);
    finishPage(true);
    placePageCounts();
    return std::move(m_doc);
}

// The fonts, page-count items and aggregates of every band of the report.
void ReportLayouter::collectAll()
{
    for (BandType t : {BandType::Title, BandType::PageHeader, BandType::ColumnHeader, BandType::Detail,
                       BandType::Summary, BandType::PageFooter})
        collect(m_report.bandOrNull(t), nullptr, nullptr);
    const auto &groups = m_report.groups();
    for (const auto &g : groups) {
        collect(&g->header(), g.get(), nullptr);
        collect(g->footerOrNull(), g.get(), nullptr);
    }
    for (const auto &s : m_report.subDetails()) {
        collect(s->headerOrNull(), nullptr, s.get());
        collect(&s->band(), nullptr, s.get());
        collect(s->footerOrNull(), nullptr, s.get());
    }
    // A group sum outside a group's bands restarts with the innermost group.
    for (Accumulator &a : m_accs)
        if (!a.group && a.item->scope() == AggregateScope::Group && !groups.empty())
            a.group = groups.back().get();
    for (Accumulator &a : m_accs)
        m_cache[a.item].acc = &a;
}

// Every record of the report's source, with the footers of the groups that end before it and
// the headers of those that start with it; then the last groups' footers.
void ReportLayouter::printRecords(ReportDataSource &src)
{
    const size_t n = m_report.groups().size();
    QVariantList previous;
    int lastPosition = -1;
    while (!src.eof()) {
        m_ctx.m_record = src.position() + 1;
        const QVariantList keys = groupKeys();
        size_t level = 0;
        if (lastPosition >= 0) {
            level = firstChangedGroup(previous, keys);
            if (level < n)
                printGroupFooters(int(level), lastPosition);
        }
        printGroupHeaders(level);
        printRecord();
        previous = keys;
        lastPosition = src.position();
        src.next();
    }
    if (lastPosition >= 0 && n > 0)
        printGroupFooters(0, lastPosition);
    if (lastPosition >= 0)
        src.setPosition(lastPosition);  // the summary sees the last record
}

// The value of each group's expression for the current record, outermost group first.
QVariantList ReportLayouter::groupKeys() const
{
    QVariantList keys;
    keys.reserve(qsizetype(m_report.groups().size()));
    for (const auto &g : m_report.groups())
        keys << (g->expression() ? g->expression()(m_ctx) : m_ctx.value(g->field()));
    return keys;
}

// The outermost group whose key changed (the number of groups when none did).
size_t ReportLayouter::firstChangedGroup(const QVariantList &previous, const QVariantList &keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (keys.at(i) != previous.at(i))
            return size_t(i);
    return size_t(keys.size());
}

void ReportLayouter::printGroupHeaders(size_t from)
{
    const auto &groups = m_report.groups();
    for (size_t g = from; g < groups.size(); ++g) {
        const ReportGroup *group = groups[g].get();
        resetGroup(group);
        if (group->header().forceNewPage() && !m_pageBodyEmpty)
            newPage();
        printBand(&group->header(), true);
    }
}

// Page counts are known only once every page is laid out.
void ReportLayouter::placePageCounts()
{
    for (const PendingCount &pc : m_pendingCounts) {
        ReportElement &e = m_doc.pages[pc.page].elements[pc.element];
        m_ctx.m_page = pc.page + 1;
        placeText(e, pc.rect, pc.item->text() + systemText(pc.item->systemData()), pc.font, pc.item->alignment(),
                  pc.item->autoSize(), pc.rect.top());
    }
}

} // namespace quintor::report
