/*
 * Builds a band's contents. Each add method creates a heap item owned by the band and presets the
 * fields its kind needs through the item's chained setters. It then returns the item so the caller
 * can keep configuring it. Child bands are owned the same way and copy the band's group and
 * sub-detail pointers when created. findItem searches the items by name.
 */
#include "report/ReportBand.h"

namespace quintor::report {

ReportBand::ReportBand(BandType type, qreal height) : m_type(type), m_height(height) {}

ReportItem &ReportBand::addItem(ItemKind kind, const QRectF &geometry)
{
    // Items live behind unique_ptr, so the reference returned stays valid when later additions
    // make the vector reallocate.
    m_items.push_back(std::make_unique<ReportItem>(kind, geometry));
    return *m_items.back();
}

ReportItem &ReportBand::addLabel(const QString &text, const QRectF &geometry)
{
    return addItem(ItemKind::Label, geometry).setText(text);
}

ReportItem &ReportBand::addField(const QString &field, const QRectF &geometry)
{
    return addItem(ItemKind::Field, geometry).setField(field);
}

ReportItem &ReportBand::addMemo(const QString &field, const QRectF &geometry)
{
    // A memo is a Field item with word wrap and stretch turned on; it differs from addField only
    // in those two flags.
    return addItem(ItemKind::Field, geometry).setField(field).setWordWrap(true).setStretch(true);
}

ReportItem &ReportBand::addText(const QString &text, const QRectF &geometry)
{
    return addItem(ItemKind::Label, geometry).setText(text).setWordWrap(true).setStretch(true);
}

ReportItem &ReportBand::addSystemData(SystemData data, const QRectF &geometry, const QString &prefix)
{
    // The prefix goes into the item's text, where system data keeps the words printed before its
    // value.
    return addItem(ItemKind::SystemData, geometry).setSystemData(data).setText(prefix);
}

ReportItem &ReportBand::addExpression(ReportItem::ValueFunction value, const QRectF &geometry)
{
    return addItem(ItemKind::Expression, geometry).setValue(std::move(value));
}

ReportItem &ReportBand::addSum(const QString &field, const QRectF &geometry, AggregateScope scope)
{
    // A sum is an Expression item with a field but no value function; the aggregate and scope
    // decide what it adds up and when it starts again.
    return addItem(ItemKind::Expression, geometry).setField(field).setAggregate(Aggregate::Sum, scope);
}

ReportItem &ReportBand::addAggregate(Aggregate aggregate, ReportItem::ValueFunction value,
                                     const QRectF &geometry, AggregateScope scope)
{
    return addItem(ItemKind::Expression, geometry).setValue(std::move(value)).setAggregate(aggregate, scope);
}

ReportItem &ReportBand::addImage(const QImage &image, const QRectF &geometry)
{
    return addItem(ItemKind::Image, geometry).setImage(image);
}

ReportItem &ReportBand::addShape(ShapeKind shape, const QRectF &geometry)
{
    return addItem(ItemKind::Shape, geometry).setShape(shape);
}

ReportItem &ReportBand::addHLine(qreal x, qreal y, qreal width, qreal penWidth)
{
    // The line's box has zero height, so it runs from (x, y) to (x + width, y); e.g. addHLine(10,
    // 5, 200) spans x 10 to 210 at y 5 with a black 1-pixel pen.
    return addShape(ShapeKind::HorizontalLine, QRectF(x, y, width, 0)).setPen(Qt::black, penWidth);
}

ReportItem &ReportBand::addRichText(const QString &html, const QRectF &geometry)
{
    return addItem(ItemKind::RichText, geometry).setHtml(html);
}

ReportBand &ReportBand::addChild(qreal height)
{
    m_children.push_back(std::make_unique<ReportBand>(BandType::Child, height));
    ReportBand &child = *m_children.back();
    // The group and sub-detail pointers are copied at this call; later changes to this band's
    // pointers do not reach the child.
    child.m_group = m_group;
    child.m_subDetail = m_subDetail;
    return child;
}

ReportItem *ReportBand::findItem(const QString &name) const
{
    for (const auto &item : m_items)
        if (item->name() == name)
            return item.get();
    return nullptr;
}

} // namespace quintor::report
