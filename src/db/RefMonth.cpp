/*
 * Implements the reference month as a year and month pair that is either fully valid or all zero.
 * The constructor rejects anything outside months 1 to 12 and years 1900 to 9999, and every method
 * that builds a date or text checks isValid() first. parse() reads what the user typed and reports
 * a Portuguese message instead of throwing; fromText() turns that message into a ConversionError.
 * The arithmetic works on a single month count, year × 12 + month. sortableSql() gives the same
 * calendar order inside a statement by rebuilding the stored text with the year first.
 */
#include "db/RefMonth.h"

#include "db/DbError.h"

namespace quintor {

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

bool allDigits(QStringView text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

} // namespace

RefMonth::RefMonth(int year, int month)
{
    // Both fields stay zero on bad input, and isValid() reads that as invalid: RefMonth(2024, 13)
    // and RefMonth(1899, 1) are both invalid.
    if (month >= 1 && month <= 12 && year >= kFirstYear && year <= kLastYear) {
        m_year = year;
        m_month = month;
    }
}

RefMonth RefMonth::ofDate(const QDate &date)
{
    return date.isValid() ? RefMonth(date.year(), date.month()) : RefMonth();
}

std::optional<RefMonth> RefMonth::parse(const QString &text, QString *error)
{
    auto fail = [error](const QString &message) -> std::optional<RefMonth> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    const QString t = text.trimmed();
    // An empty masked box shows its slash alone.
    if (t.isEmpty() || t == QLatin1String("/"))
        return fail(QStringLiteral("Informe a referência: mês e ano no formato mm/aaaa."));
    QStringView monthText, yearText;
    // Only two shapes pass: seven characters with '/' at index 2, and six characters. "03/2024"
    // and "032024" both split into "03" and "2024". "3/2024" has six characters, but its month
    // part "3/" then fails the digit test.
    if (t.size() == 7 && t.at(2) == QLatin1Char('/')) {
        monthText = QStringView(t).left(2);
        yearText = QStringView(t).mid(3);
    } else if (t.size() == 6) {
        monthText = QStringView(t).left(2);
        yearText = QStringView(t).mid(2);
    } else {
        return fail(QStringLiteral("Referência inválida: \"%1\". Digite o mês com dois dígitos e o ano com quatro, "
                                   "no formato mm/aaaa.")
                        .arg(t));
    }
    if (!allDigits(monthText) || !allDigits(yearText))
        return fail(QStringLiteral("Referência inválida: \"%1\". Digite o mês com dois dígitos e o ano com quatro, "
                                   "no formato mm/aaaa.")
                        .arg(t));
    const int month = monthText.toInt();
    const int year = yearText.toInt();
    if (month < 1 || month > 12)
        return fail(QStringLiteral("Referência inválida: \"%1\". O mês deve estar entre 01 e 12.").arg(t));
    // No upper check is needed: four digits cannot exceed 9999, which is the constructor's upper
    // bound.
    if (year < kFirstYear)
        return fail(QStringLiteral("Referência inválida: \"%1\". O ano deve ter quatro dígitos, de %2 em diante.")
                        .arg(t)
                        .arg(kFirstYear));
    // The error text is cleared on success so that a message from an earlier failed call does not
    // linger.
    if (error)
        error->clear();
    return RefMonth(year, month);
}

RefMonth RefMonth::fromText(const QString &text)
{
    QString error;
    const std::optional<RefMonth> month = parse(text, &error);
    if (!month)
        throw ConversionError(error);
    return *month;
}

QString RefMonth::toString(Format format) const
{
    if (!isValid())
        return QString();
    const QString mm = QStringLiteral("%1").arg(m_month, 2, 10, QLatin1Char('0'));
    const QString yyyy = QStringLiteral("%1").arg(m_year, 4, 10, QLatin1Char('0'));
    return format == Format::Slashed ? mm + QLatin1Char('/') + yyyy : mm + yyyy;
}

RefMonth RefMonth::addMonths(int months) const
{
    if (!isValid())
        return RefMonth();
    // The month is turned into a single count and split back. For 03/2024, addMonths(-3) gives
    // 2024×12 + 2 − 3 = 24287, which splits into 24287 / 12 = 2023 and 24287 % 12 + 1 = 12, that
    // is 12/2023.
    const int index = m_year * 12 + (m_month - 1) + months;
    return RefMonth(index / 12, index % 12 + 1);
}

int RefMonth::monthsTo(const RefMonth &other) const
{
    // The same count as addMonths, taken as a difference: from 11/2024 to 02/2025 gives (2025×12 +
    // 2) − (2024×12 + 11) = 3.
    return (other.m_year * 12 + other.m_month) - (m_year * 12 + m_month);
}

QDate RefMonth::firstDay() const
{
    return isValid() ? QDate(m_year, m_month, 1) : QDate();
}

QDate RefMonth::lastDay() const
{
    const QDate first = firstDay();
    return first.isValid() ? QDate(m_year, m_month, first.daysInMonth()) : QDate();
}

QDate RefMonth::day(int day) const
{
    if (!isValid())
        return QDate();
    // The day is clamped into 1 to the month's length: day(31) of 02/2024 gives the 29th, and
    // day(0) gives the 1st.
    return QDate(m_year, m_month, qBound(1, day, firstDay().daysInMonth()));
}

QString RefMonth::dueDateText(int dayOfMonth) const
{
    return day(dayOfMonth).toString(QStringLiteral("dd/MM/yyyy"));
}

// Rebuilds the year followed by the month from fixed character positions. A slashed "03/2024"
// reads positions 4 to 7 ("2024") and then 1 to 2 ("03"), giving "202403". A compact "032024"
// reads from position 3 instead.
QString RefMonth::sortableSql(const QString &column, Format format)
{
    // SUBSTRING(x, a, b) and || read the same on both backends.
    return format == Format::Slashed
               ? QStringLiteral("(SUBSTRING(%1, 4, 4) || SUBSTRING(%1, 1, 2))").arg(column)
               : QStringLiteral("(SUBSTRING(%1, 3, 4) || SUBSTRING(%1, 1, 2))").arg(column);
}

} // namespace quintor
