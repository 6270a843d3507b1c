#pragma once
// One thing printed in a band: a fixed label, a field of the current record, system data
// (date, time, page number), an expression or a sum, an image, a line or box, a rich text.
// Positions are report pixels inside the band. Setters return the item so a report reads
// as a declaration:
//
//     band.addField("NVALOR", {300, 2, 80, 13}).setMask("#,##0.00").setAlignment(Qt::AlignRight);

#include "report/ReportPageSetup.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>

namespace quintor::report {

class ReportContext;
class ReportDataSource;

enum class ItemKind { Label, Field, SystemData, Expression, Image, Shape, RichText };
enum class SystemData { Date, Time, DateTime, PageNumber, PageCount, PageNumberOfCount, RecordNumber, ReportTitle };
enum class Aggregate { None, Sum, Count, Average, Min, Max };
// Where a sum starts again: at each group header of the band's group, at each page, never.
enum class AggregateScope { Group, Page, Report };
enum class ShapeKind { Rectangle, Ellipse, HorizontalLine, VerticalLine };
// How an item follows its band when the band is laid out wider or narrower than it was
// designed (ReportBand::setDesignWidth): it keeps its left edge, its distance to the right
// edge, or both (growing with the band).
enum class ItemAnchor { Left, Right, LeftAndRight };

// What an item is about to print; a hook set with onPrint() may change it.
struct ItemOutput {
    QString text;          // texts; the HTML of a rich text
    QVariant value;        // the value behind the text (fields and expressions)
    bool visible = true;
    QFont font;
    QColor color;
    QColor fill;           // shapes and backgrounds; invalid = none
};

class ReportItem {
public:
    using ValueFunction = std::function<QVariant(const ReportContext &)>;
    using PrintHook = std::function<void(const ReportContext &, ItemOutput &)>;

    ReportItem(ItemKind kind, const QRectF &geometry);

    ReportItem &setName(const QString &name) { m_name = name; return *this; }
    ReportItem &setText(const QString &text) { m_text = text; return *this; }  // label; prefix of system data and expressions
    ReportItem &setField(const QString &field) { m_field = field; return *this; }
    ReportItem &setMask(const QString &mask) { m_mask = mask; return *this; }
    ReportItem &setFont(const QFont &font) { m_font = font; return *this; }
    ReportItem &setBold(bool bold = true) { m_font.setBold(bold); return *this; }
    ReportItem &setItalic(bool italic = true) { m_font.setItalic(italic); return *this; }
    ReportItem &setUnderline(bool underline = true) { m_font.setUnderline(underline); return *this; }
    ReportItem &setFontSize(qreal points) { m_font.setPointSizeF(points); return *this; }
    ReportItem &setAlignment(Qt::Alignment alignment) { m_alignment = alignment; return *this; }
    ReportItem &setColor(const QColor &color) { m_color = color; return *this; }
    ReportItem &setBackground(const QColor &color) { m_background = color; return *this; }
    ReportItem &setWordWrap(bool wrap = true) { m_wordWrap = wrap; return *this; }
    // The band grows so the whole text is printed (word-wrapped and rich texts).
    ReportItem &setStretch(bool stretch = true) { m_stretch = stretch; return *this; }
    // The width follows the text instead of clipping it (a zero width does the same).
    ReportItem &setAutoSize(bool autoSize = true) { m_autoSize = autoSize; return *this; }
    ReportItem &setFrame(const ReportFrame &frame) { m_frame = frame; return *this; }
    ReportItem &setSystemData(SystemData data) { m_system = data; return *this; }
    ReportItem &setValue(ValueFunction fn) { m_valueFn = std::move(fn); return *this; }
    ReportItem &setAggregate(Aggregate aggregate, AggregateScope scope) { m_aggregate = aggregate; m_scope = scope; return *this; }
    ReportItem &setImage(const QImage &image) { m_image = image; return *this; }
    ReportItem &setShape(ShapeKind shape) { m_shape = shape; return *this; }
    ReportItem &setPen(const QColor &color, qreal width = 1, Qt::PenStyle style = Qt::SolidLine)
    { m_color = color; m_penWidth = width; m_penStyle = style; return *this; }
    ReportItem &setFill(const QColor &fill) { m_background = fill; return *this; }
    ReportItem &setHtml(const QString &html) { m_text = html; return *this; }
    // The data source of a field when it is not the band's one (a look-up list).
    ReportItem &setDataSource(ReportDataSource *source) { m_source = source; return *this; }
    ReportItem &onPrint(PrintHook hook) { m_hook = std::move(hook); return *this; }
    ReportItem &setAnchor(ItemAnchor anchor) { m_anchor = anchor; return *this; }

    ItemKind kind() const { return m_kind; }
    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF &geometry) { m_geometry = geometry; }
    QString name() const { return m_name; }
    QString text() const { return m_text; }
    QString field() const { return m_field; }
    QString mask() const { return m_mask; }
    QFont font() const { return m_font; }
    Qt::Alignment alignment() const { return m_alignment; }
    QColor color() const { return m_color; }
    QColor background() const { return m_background; }
    bool wordWrap() const { return m_wordWrap; }
    bool stretch() const { return m_stretch; }
    bool autoSize() const { return m_autoSize || m_geometry.width() <= 0; }
    ReportFrame frame() const { return m_frame; }
    SystemData systemData() const { return m_system; }
    const ValueFunction &valueFunction() const { return m_valueFn; }
    Aggregate aggregate() const { return m_aggregate; }
    AggregateScope scope() const { return m_scope; }
    QImage image() const { return m_image; }
    ShapeKind shape() const { return m_shape; }
    qreal penWidth() const { return m_penWidth; }
    Qt::PenStyle penStyle() const { return m_penStyle; }
    ReportDataSource *dataSource() const { return m_source; }
    const PrintHook &printHook() const { return m_hook; }
    bool isData() const { return m_kind == ItemKind::Field || m_kind == ItemKind::Expression; }
    ItemAnchor anchor() const { return m_anchor; }

private:
    ItemKind m_kind;
    QRectF m_geometry;
    QString m_name, m_text, m_field, m_mask;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor m_color = Qt::black;
    QColor m_background;
    bool m_wordWrap = false;
    bool m_stretch = false;
    bool m_autoSize = false;
    ReportFrame m_frame;
    SystemData m_system = SystemData::Date;
    ValueFunction m_valueFn;
    Aggregate m_aggregate = Aggregate::None;
    AggregateScope m_scope = AggregateScope::Report;
    QImage m_image;
    ShapeKind m_shape = ShapeKind::Rectangle;
    qreal m_penWidth = 1;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
    ReportDataSource *m_source = nullptr;
    PrintHook m_hook;
    ItemAnchor m_anchor = ItemAnchor::Left;
};

// The default font of report items: Arial 8.
QFont defaultReportFont();
// A value as a display mask writes it: numbers through formatFloat, dates through
// formatDateTime; without a mask numbers print as the plain conversion does ("1234,5") and
// dates as "dd/mm/yyyy" (with the time when it is not midnight).
QString formatReportValue(const QVariant &value, const QString &mask);

} // namespace quintor::report
