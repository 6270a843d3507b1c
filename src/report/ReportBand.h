#pragma once
// A band of a report: a strip of the page printed once per page, per group, per record or
// once in the report, holding the items printed in it.

#include "report/ReportDocument.h"
#include "report/ReportItem.h"

#include <functional>
#include <memory>
#include <vector>

namespace quintor::report {

class ReportContext;
class ReportGroup;
class ReportSubDetail;

class ReportBand {
public:
    // Returns false to leave the band out this time.
    using BeforePrint = std::function<bool(const ReportContext &)>;

    ReportBand(BandType type, qreal height);
    ReportBand(const ReportBand &) = delete;
    ReportBand &operator=(const ReportBand &) = delete;

    BandType type() const { return m_type; }
    qreal height() const { return m_height; }
    ReportBand &setHeight(qreal height) { m_height = height; return *this; }
    QString name() const { return m_name; }
    ReportBand &setName(const QString &name) { m_name = name; return *this; }

    ReportItem &addItem(ItemKind kind, const QRectF &geometry);
    ReportItem &addLabel(const QString &text, const QRectF &geometry);
    ReportItem &addField(const QString &field, const QRectF &geometry);
    // A field printed word-wrapped, growing the band to its whole text.
    ReportItem &addMemo(const QString &field, const QRectF &geometry);
    // A fixed text printed word-wrapped, growing the band to its whole text.
    ReportItem &addText(const QString &text, const QRectF &geometry);
    ReportItem &addSystemData(SystemData data, const QRectF &geometry, const QString &prefix = QString());
    ReportItem &addExpression(ReportItem::ValueFunction value, const QRectF &geometry);
    // The sum of a field over the records of the scope.
    ReportItem &addSum(const QString &field, const QRectF &geometry, AggregateScope scope);
    ReportItem &addAggregate(Aggregate aggregate, ReportItem::ValueFunction value, const QRectF &geometry,
                             AggregateScope scope);
    ReportItem &addImage(const QImage &image, const QRectF &geometry);
    ReportItem &addShape(ShapeKind shape, const QRectF &geometry);
    // A horizontal line across `width` pixels at height y.
    ReportItem &addHLine(qreal x, qreal y, qreal width, qreal penWidth = 1);
    ReportItem &addRichText(const QString &html, const QRectF &geometry);

    // A band printed right below this one whenever this one prints.
    ReportBand &addChild(qreal height);

    ReportBand &setFrame(const ReportFrame &frame) { m_frame = frame; return *this; }
    ReportFrame frame() const { return m_frame; }
    ReportBand &setBackground(const QColor &color) { m_background = color; return *this; }
    QColor background() const { return m_background; }
    // Detail and group header: start a new page before the band (not when the page has
    // nothing printed in its body yet).
    ReportBand &setForceNewPage(bool force) { m_forceNewPage = force; return *this; }
    bool forceNewPage() const { return m_forceNewPage; }
    ReportBand &setEnabled(bool enabled) { m_enabled = enabled; return *this; }
    bool isEnabled() const { return m_enabled; }
    // Page header on the first page, page footer on the last page.
    ReportBand &setPrintOnFirstPage(bool print) { m_onFirstPage = print; return *this; }
    bool printOnFirstPage() const { return m_onFirstPage; }
    ReportBand &setPrintOnLastPage(bool print) { m_onLastPage = print; return *this; }
    bool printOnLastPage() const { return m_onLastPage; }
    // The width the band's items were placed for (0: not given). Laid out at another width
    // (landscape paper, other margins or page columns), items anchored right or on both sides
    // follow the band's right edge.
    ReportBand &setDesignWidth(qreal width) { m_designWidth = width; return *this; }
    qreal designWidth() const { return m_designWidth; }
    ReportBand &setBeforePrint(BeforePrint hook) { m_beforePrint = std::move(hook); return *this; }
    const BeforePrint &beforePrint() const { return m_beforePrint; }

    const std::vector<std::unique_ptr<ReportItem>> &items() const { return m_items; }
    const std::vector<std::unique_ptr<ReportBand>> &children() const { return m_children; }
    ReportItem *findItem(const QString &name) const;

    // Set by the group or sub-detail that owns the band.
    ReportGroup *group() const { return m_group; }
    ReportSubDetail *subDetail() const { return m_subDetail; }

private:
    friend class ReportGroup;
    friend class ReportSubDetail;
    BandType m_type;
    qreal m_height;
    QString m_name;
    std::vector<std::unique_ptr<ReportItem>> m_items;
    std::vector<std::unique_ptr<ReportBand>> m_children;
    ReportFrame m_frame;
    QColor m_background;
    bool m_forceNewPage = false;
    bool m_enabled = true;
    bool m_onFirstPage = true;
    bool m_onLastPage = true;
    qreal m_designWidth = 0;
    BeforePrint m_beforePrint;
    ReportGroup *m_group = nullptr;
    ReportSubDetail *m_subDetail = nullptr;
};

} // namespace quintor::report
