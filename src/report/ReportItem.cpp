/*
 * Gives report items their default font and turns record values into printed text.
 * formatReportValue picks the conversion by the value's type. Numbers go through the mask or the
 * plain conversion, and dates and times through the core formatting helpers with default masks.
 * Booleans print as True or False, and everything else through QVariant's own text.
 */
#include "report/ReportItem.h"

#include "core/BrFormat.h"

#include <QLocale>

namespace quintor::report {

ReportItem::ReportItem(ItemKind kind, const QRectF &geometry)
    : m_kind(kind), m_geometry(geometry), m_font(defaultReportFont())
{
}

QFont defaultReportFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8);
    return f;
}

namespace {

QString plainNumber(double v)
{
    // The classic float-to-text conversion: up to 15 significant digits, no grouping.
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e')) || s.contains(QLatin1Char('E')))
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    // 1234.5 gives "1234,5"; 15 significant digits are enough to print 0.1 + 0.2 as "0,3".
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString formatReportValue(const QVariant &value, const QString &mask)
{
    // Invalid and null values print as an empty text, whatever their type.
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        // A non-empty mask formats every numeric type as a double.
        if (!mask.isEmpty())
            return formatFloat(mask, value.toDouble());
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return plainNumber(value.toDouble());
        // Integers without a mask print as QVariant writes them, with no grouping.
        return value.toString();
    case QMetaType::QDate:
        return formatDate(mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : mask, value.toDate());
    case QMetaType::QTime:
        return formatTime(mask.isEmpty() ? QStringLiteral("hh:nn:ss") : mask, value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!mask.isEmpty())
            return formatDateTime(mask, dt);
        // A date-time at exactly midnight prints as a date only; any other time adds hh:nn:ss.
        return formatDateTime(dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                       : QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                              dt);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace quintor::report
