/*
 * Installs, once per process, the display formatter and date parser that Field uses: values are
 * shown through formatFloat and formatDateTime, and typed dates are read by parseBrDateTime.
 */
#include "framework/FieldFormatting.h"

#include "db/Field.h"
#include "core/BrFormat.h"

namespace quintor {

namespace {

// Null shows as empty text; with no display format a Float keeps up to 14 decimals, an Integer
// keeps its plain text, and a Boolean becomes True or False.
QString brazilianDisplayText(const Field &field, const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (field.type()) {
    case FieldType::Float:
        return formatFloat(field.displayFormat.isEmpty() ? QStringLiteral("0.##############") : field.displayFormat,
                           value.toDouble());
    case FieldType::Integer:
        return field.displayFormat.isEmpty() ? value.toString() : formatFloat(field.displayFormat, value.toDouble());
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        if (!field.displayFormat.isEmpty())
            return formatDateTime(field.displayFormat, dt);
        // A value at exactly midnight shows as a date alone; any other time adds hours, minutes
        // and seconds.
        return dt.time() == QTime(0, 0) ? formatDateTime(QStringLiteral("dd/mm/yyyy"), dt)
                                        : formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt);
    }
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

} // namespace

void ensureFieldFormatting()
{
    static const bool installed = [] {
        Field::setDisplayFormatter(brazilianDisplayText);
        Field::setDateParser([](const QString &text, bool *ok) { return parseBrDateTime(text, ok); });
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace quintor
