/*
 * Implements Field, a typed view of one column of its owning DataSet. Reads come from the owner's
 * active row buffer, or from its lookup for lookup fields. Writes pass through convert() and then
 * the owner's setValueOf(), so a value that does not fit the type throws ConversionError before
 * the row changes. Display text and typed dates can be replaced program-wide by installing a
 * formatter or a date parser; otherwise the built-in comma decimals and day/month/year dates
 * apply.
 */
#include "db/Field.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ServerClock.h"
#include "db/SqlDialect.h"
#include "db/TextNormalization.h"

#include <QLocale>

namespace quintor {

namespace {

// Function-local statics hold the installed hooks and are created on first use; an empty function
// means the built-in behaviour.
Field::DisplayFormatter &displayFormatter()
{
    static Field::DisplayFormatter formatter;
    return formatter;
}

QString defaultDisplayText(const Field &field, const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (field.type()) {
    case FieldType::Float: {
        // Up to 15 significant digits, with a comma as the decimal separator: 1234.5 shows as
        // "1234,5".
        QString text = QString::number(value.toDouble(), 'g', 15);
        return text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight is taken as a plain date and shows without the time.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

Field::DateParser &dateParser()
{
    static Field::DateParser parser;
    return parser;
}

QDateTime parseTypedDate(const QString &text)
{
    // An installed parser is used when it reports success with a valid result. Otherwise the text
    // is tried only as storage text, without the built-in formats.
    if (dateParser()) {
        bool ok = false;
        const QDateTime dt = dateParser()(text, &ok);
        if (ok && dt.isValid())
            return dt;
        return parseIsoStorageText(text);
    }
    const QString t = text.trimmed();
    static const char *const formats[] = {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy",
                                          "d/M/yyyy", "dd/MM/yy", "d/M/yy"};
    // Formats are tried in order, longer ones first, so a time part is read before a shorter
    // date-only pattern gets the text.
    for (const char *format : formats) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid()) {
            // Only the two-digit-year formats are re-dated; "dd/MM/yyyy" also contains "/yy",
            // hence the second test. For "05/03/24" the year's last two digits, 24, go to
            // expandTwoDigitYear().
            if (QByteArray(format).contains("/yy") && !QByteArray(format).contains("yyyy"))
                dt.setDate(QDate(expandTwoDigitYear(dt.date().year() % 100), dt.date().month(), dt.date().day()));
            return dt;
        }
    }
    return parseIsoStorageText(t);
}

} // namespace

Field::Field(DataSet *owner, const QString &name, FieldType type, FieldKind kind, int width)
    : size(width), displayLabel(name), m_owner(owner), m_name(name), m_type(type), m_kind(kind)
{
    // String fields are at least one character wide even when declared with width 0; every other
    // type gets 10.
    displayWidth = type == FieldType::String ? qMax(width, 1) : 10;
}

void Field::setDisplayFormatter(DisplayFormatter formatter) { displayFormatter() = std::move(formatter); }

void Field::setDateParser(DateParser parser) { dateParser() = std::move(parser); }

QVariant Field::value() const
{
    const QVariant *values = m_owner->activeValues();
    if (!values)
        return QVariant();
    if (m_kind == FieldKind::Lookup)
        return m_owner->lookupValue(*this, values);
    return values[m_index];
}

void Field::setValue(const QVariant &value) { m_owner->setValueOf(*this, convert(value)); }

bool Field::isNull() const { return value().isNull(); }

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    if (m_type == FieldType::DateTime || m_type == FieldType::Float)
        return defaultDisplayText(*this, v);
    return v.toString();
}

int Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (m_type == FieldType::Float)
        return int(v.toDouble());
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        throw ConversionError::invalidInteger(v.toString());
    return n;
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw ConversionError::invalidFloat(v.toString());
    return d;
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    return v.isNull() ? QDateTime() : v.toDateTime();
}

void Field::setAsString(const QString &text) { setValue(text); }

QVariant Field::oldValue() const
{
    const auto &orig = m_owner->m_originalValues;
    // During Edit, the value from before the edit comes from the owner's saved copy when the index
    // falls inside it. A row being inserted has no old value, and in any other state the current
    // value stands.
    if (m_owner->state() == DataSet::Edit && size_t(m_index) < orig.size())
        return orig[size_t(m_index)];
    return m_owner->state() == DataSet::Insert ? QVariant() : value();
}

QString Field::displayText() const { return displayText(value()); }

QString Field::displayText(const QVariant &value) const
{
    if (displayFormatter())
        return displayFormatter()(*this, value);
    return defaultDisplayText(*this, value);
}

QVariant Field::convert(const QVariant &value) const
{
    if (value.isNull())
        return QVariant();
    const int id = value.metaType().id();
    const bool isText = id == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    // Blank text written to a non-text field becomes null instead of failing conversion: "  "
    // written to an Integer field stores null.
    if (isText && m_type != FieldType::String && m_type != FieldType::Memo && text.trimmed().isEmpty())
        return QVariant();
    switch (m_type) {
    case FieldType::String:
    case FieldType::Memo:
        if (id == QMetaType::QDateTime || id == QMetaType::QDate)
            return defaultDisplayText(*this, value);
        return toNfc(value.toString());  // one form for what is typed, stored and searched
    case FieldType::Integer: {
        bool ok = false;
        if (isText) {
            // Surrounding spaces are ignored, but anything else that is not an integer throws with
            // the text as typed: " 42 " gives 42, while "4,2" throws.
            const int n = text.trimmed().toInt(&ok);
            if (!ok)
                throw ConversionError::invalidInteger(text);
            return n;
        }
        if (id == QMetaType::Double || id == QMetaType::Float) {
            const double d = value.toDouble();
            // The cast truncates toward zero: 3.7 stores 3.
            return int(d);
        }
        const qlonglong n = value.toLongLong(&ok);
        if (!ok)
            throw ConversionError::invalidInteger(value.toString());
        return int(n);
    }
    case FieldType::Float: {
        bool ok = false;
        if (isText) {
            QString t = text.trimmed();
            // Brazilian formatting is tried first, so "1.234,5" reads as 1234.5. Text that it
            // rejects gets a second try with the C locale before the error is thrown.
            double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
            if (!ok)
                d = QLocale::c().toDouble(t, &ok);
            if (!ok)
                throw ConversionError::invalidFloat(text);
            return d;
        }
        const double d = value.toDouble(&ok);
        if (!ok)
            throw ConversionError::invalidFloat(value.toString());
        return d;
    }
    case FieldType::DateTime: {
        if (id == QMetaType::QDateTime)
            return value;
        if (id == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        if (isText) {
            const QDateTime dt = parseTypedDate(text);
            if (!dt.isValid())
                throw ConversionError::invalidDate(text);
            return dt;
        }
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            throw ConversionError::invalidDate(value.toString());
        return dt;
    }
    case FieldType::Boolean:
        // Text counts as true when it starts with T or S in either case, or is exactly "1": "Sim"
        // and "true" are true, while "0" and "N" are false.
        if (isText)
            return text.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) || text == QLatin1String("1")
                   || text.startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
        return value.toBool();
    }
    return value;
}

} // namespace quintor
