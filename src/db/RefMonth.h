#pragma once
// Reference months: the month a billing entry, a payment or a tax belongs to.
//
// Two texts are stored: the billing reference "MM/AAAA" (seven characters, CREFERENCIA) and
// the tax reference "MMAAAA" (six characters, CMES_REF). Compared as text neither follows the
// calendar ("012025" < "122024"), so comparisons go through this class, or, inside a
// statement, through sortableSql().

#include <QDate>
#include <QString>

#include <compare>
#include <optional>

namespace quintor {

class RefMonth {
public:
    enum class Format {
        Slashed,  // "MM/AAAA"
        Compact   // "MMAAAA"
    };

    RefMonth() = default;  // invalid
    RefMonth(int year, int month);  // invalid unless month is 1-12 and year 1900-9999
    static RefMonth ofDate(const QDate &date);

    // Reads "mm/aaaa" or "mmaaaa" (blanks around the text are ignored): two digits of month
    // 01 to 12 and four digits of year. Anything else gives nothing, and *error (when given)
    // the Portuguese message to show.
    static std::optional<RefMonth> parse(const QString &text, QString *error = nullptr);
    // The same, throwing a ConversionError with that message.
    static RefMonth fromText(const QString &text);

    bool isValid() const { return m_month != 0; }
    int year() const { return m_year; }
    int month() const { return m_month; }

    QString toString(Format format) const;
    QString slashed() const { return toString(Format::Slashed); }   // "03/2024"
    QString compact() const { return toString(Format::Compact); }   // "032024"

    // Calendar order: year first.
    auto operator<=>(const RefMonth &) const = default;
    RefMonth addMonths(int months) const;
    RefMonth next() const { return addMonths(1); }
    RefMonth previous() const { return addMonths(-1); }
    // Months from this one to `other` (negative when `other` is earlier).
    int monthsTo(const RefMonth &other) const;

    QDate firstDay() const;
    QDate lastDay() const;
    // Day `day` of this month, clamped to its last day (31 in February gives the 28th or 29th).
    QDate day(int day) const;
    // That day as "dd/mm/aaaa": the due-date text of a due day in this month.
    QString dueDateText(int day) const;

    // A statement expression that orders a stored reference column in calendar order: the
    // text "AAAAMM" of `column`, which holds references in `format`.
    static QString sortableSql(const QString &column, Format format);

private:
    int m_year = 0;
    int m_month = 0;  // declared after the year: the defaulted <=> compares year first
};

} // namespace quintor
