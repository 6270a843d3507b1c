/*
 * Formats and parses numbers and dates with a comma for decimals and a dot for thousands.
 * formatFloat splits a mask into positive, negative and zero sections and parses the chosen
 * section into a NumberPattern. It then rounds the value to that section's decimals and lays out
 * the digits. formatDateTime, formatDate and formatTime walk a pattern of letter runs through
 * formatParts, using Portuguese day and month names. parseBrDate, parseBrDateTime and parseBrFloat
 * read the same conventions back and report success through an optional ok flag.
 */
#include "core/BrFormat.h"

#include "core/Money.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace quintor {

namespace {

// Every formatted number uses these separators rather than the system locale.
const QChar kDecimal = QLatin1Char(',');
const QChar kThousands = QLatin1Char('.');

// Splits a number mask at the ';' that are not inside quotes.
QStringList splitSections(const QString &mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    // A ';' inside single or double quotes stays part of its section. A mask without ';' gives one
    // section, and a trailing ';' gives an empty last one.
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The text after the last ';' is always kept, even when it is empty.
    sections << current;
    return sections;
}

// One mask section as read by parsePattern: '0' places force a digit and '#' places are optional.
struct NumberPattern {
    QString prefix;   // literals before the first digit placeholder
    QString suffix;   // literals after it
    int minInt = 0;   // "0" in the integer part
    bool group = false;
    int minFrac = 0;  // position of the last "0" after the decimal point
    int maxFrac = 0;  // number of placeholders after the decimal point
    bool hasDigits = false;
};

// Example: R$ #,##0.00 gives prefix 'R$ ', minInt 1, grouping on, maxFrac 2 and minFrac 2; #.0#
// gives minInt 0, minFrac 1 and maxFrac 2.
NumberPattern parsePattern(const QString &section)
{
    NumberPattern p;
    bool inFraction = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = section.indexOf(c, i + 1);
            const QString literal = end < 0 ? section.mid(i + 1) : section.mid(i + 1, end - i - 1);
            (p.hasDigits ? p.suffix : p.prefix) += literal;
            // An unclosed quote takes the rest of the section, and the loop ends.
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            p.hasDigits = true;
            if (inFraction) {
                ++p.maxFrac;
                if (c == QLatin1Char('0'))
                    p.minFrac = p.maxFrac;
            } else if (c == QLatin1Char('0')) {
                ++p.minInt;
            }
        } else if (c == QLatin1Char('.')) {
            if (!inFraction) {
                inFraction = true;
                // The decimal point counts as a digit mark, so text after it becomes suffix even
                // when no placeholder comes before it.
                p.hasDigits = true;
            }
        } else if (c == QLatin1Char(',')) {
            // A ',' anywhere in the integer part turns grouping on; in the fraction it is dropped.
            if (!inFraction)
                p.group = true;
        } else {
            (p.hasDigits ? p.suffix : p.prefix) += c;
        }
    }
    return p;
}

// The absolute value in decimal digits, rounded half away from zero (the one money rule).
void decimalDigits(double a, int decimals, QString &intPart, QString &fracPart)
{
    roundedDecimalDigits(a, decimals, &intPart, &fracPart);
}

// True when every digit is '0', and also when both strings are empty.
bool isZeroDigits(const QString &ip, const QString &fp)
{
    for (const QChar c : ip + fp)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

QString applyPattern(const NumberPattern &p, const QString &ipIn, const QString &fpIn)
{
    // A section with no placeholders prints its literal text instead of the number.
    if (!p.hasDigits)
        return p.prefix + p.suffix;
    QString ip = ipIn;
    // A bare zero integer part is dropped so '#' masks print nothing there; for example, #.##
    // prints 0.5 as ,5. minInt then restores the zeros that '0' places demand.
    if (ip == QLatin1String("0"))
        ip.clear();
    while (ip.size() < p.minInt)
        ip.prepend(QLatin1Char('0'));
    // Dots go before each group of three digits from the right, so 1234567 becomes 1.234.567.
    if (p.group && ip.size() > 3) {
        QString grouped;
        const int n = ip.size();
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += kThousands;
            grouped += ip.at(i);
        }
        ip = grouped;
    }
    QString fp = fpIn;
    // Trailing zeros beyond the last forced '0' are removed: with 0.0#, the digits 1 and 50 give
    // 1,5.
    while (fp.size() > p.minFrac && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    QString out = p.prefix + ip;
    // No decimal comma is printed once the fraction is empty.
    if (!fp.isEmpty())
        out += kDecimal + fp;
    return out + p.suffix;
}

QString generalFormat(double value)
{
    // Gives up to 15 significant digits, with Qt choosing fixed or exponent form; only the point
    // is swapped, so 1234.5 prints as 1234,5 with no grouping.
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), kDecimal);
    return s;
}

} // namespace

QString formatFloat(const QString &mask, double value)
{
    // NaN and the infinities bypass the mask.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (mask.isEmpty())
        return generalFormat(value);

    const QStringList sections = splitSections(mask);
    const bool negative = value < 0;
    // An empty negative section counts as absent, so the first section is used with a '-' in
    // front.
    const bool hasNegativeSection = sections.size() > 1 && !sections.at(1).isEmpty();
    const bool hasZeroSection = sections.size() > 2 && !sections.at(2).isEmpty();

    // A negative value with a negative section uses that section unsigned; any sign or brackets
    // come from its literals.
    NumberPattern p = parsePattern(negative && hasNegativeSection ? sections.at(1) : sections.at(0));
    QString ip, fp;
    // The digits are rounded to the section's decimal places before the zero test, so the test
    // sees the value that would print.
    decimalDigits(value, p.maxFrac, ip, fp);
    if (isZeroDigits(ip, fp)) {
        // Zero after rounding: never signed; the zero section when there is one.
        if (hasZeroSection) {
            p = parsePattern(sections.at(2));
            decimalDigits(0, p.maxFrac, ip, fp);
        } else if (negative && hasNegativeSection) {
            p = parsePattern(sections.at(0));
            decimalDigits(0, p.maxFrac, ip, fp);
        }
        return applyPattern(p, ip, fp);
    }
    QString out = applyPattern(p, ip, fp);
    // The sign is added here only when the mask gives no negative section; a rounded zero returns
    // before reaching this point.
    if (negative && !hasNegativeSection)
        out.prepend(QLatin1Char('-'));
    return out;
}

// ---------------------------------------------------------------------------------------
// Dates

QString longMonthName(int month)
{
    // Indexed by month - 1; a month outside 1 to 12 gives an empty string, as in the other three
    // name lookups.
    static const char *const names[] = {"janeiro", "fevereiro", "março", "abril", "maio",
                                        "junho", "julho", "agosto", "setembro", "outubro",
                                        "novembro", "dezembro"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString shortMonthName(int month)
{
    static const char *const names[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString longDayName(int dayOfWeek)
{
    // Day numbers follow QDate::dayOfWeek, from Monday 1 to Sunday 7.
    static const char *const names[] = {"segunda-feira", "terça-feira", "quarta-feira",
                                        "quinta-feira", "sexta-feira", "sábado", "domingo"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(names[dayOfWeek - 1]) : QString();
}

QString shortDayName(int dayOfWeek)
{
    static const char *const names[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(names[dayOfWeek - 1]) : QString();
}

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

bool startsWithCi(const QString &s, int pos, const QString &word)
{
    // Case-insensitive match of word at pos; a match cut off by the end of s fails, since mid then
    // returns fewer characters.
    return s.mid(pos, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// An am/pm marker anywhere outside quotes switches every hour in the pattern to the 12-hour clock.
bool patternHasAmPm(const QString &pattern)
{
    // Quoted text does not count.
    QChar quote;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (startsWithCi(pattern, i, QStringLiteral("am/pm"))
                   || startsWithCi(pattern, i, QStringLiteral("a/p"))
                   || startsWithCi(pattern, i, QStringLiteral("ampm"))) {
            return true;
        }
    }
    return false;
}

// Walks the pattern one run of a letter at a time. depth stops the built-in patterns (c, t, and
// five or more d) from expanding inside themselves.
QString formatParts(const QString &pattern, const QDate &date, const QTime &timeIn, int depth = 0)
{
    // An invalid time is treated as midnight, so time letters still print zeros.
    const QTime time = timeIn.isValid() ? timeIn : QTime(0, 0);
    const bool twelveHour = patternHasAmPm(pattern);
    QString out;
    bool lastWasHour = false;
    const int n = pattern.size();
    for (int i = 0; i < n;) {
        const QChar c = pattern.at(i);
        const QChar lc = c.toLower();
        // Gives the length of the run of the same letter, in either case, starting at i.
        auto runLength = [&](QChar letter) {
            int j = i;
            while (j < n && pattern.at(j).toLower() == letter)
                ++j;
            return j - i;
        };
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = pattern.indexOf(c, i + 1);
            // Quoted text is copied without its quotes; an unclosed quote copies the rest of the
            // pattern.
            out += end < 0 ? pattern.mid(i + 1) : pattern.mid(i + 1, end - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (lc == QLatin1Char('a')) {
            const bool pm = time.hour() >= 12;
            if (startsWithCi(pattern, i, QStringLiteral("am/pm"))) {
                const QString word = pm ? QStringLiteral("pm") : QStringLiteral("am");
                // The case follows the first letter: AM/PM prints PM and am/pm prints pm; ampm
                // below always prints upper case.
                out += pattern.at(i).isUpper() ? word.toUpper() : word;
                i += 5;
            } else if (startsWithCi(pattern, i, QStringLiteral("a/p"))) {
                const QString word = pm ? QStringLiteral("p") : QStringLiteral("a");
                out += pattern.at(i).isUpper() ? word.toUpper() : word;
                i += 3;
            } else if (startsWithCi(pattern, i, QStringLiteral("ampm"))) {
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
                i += 4;
            } else {
                // An 'a' that starts no marker is copied as is.
                out += c;
                ++i;
            }
            continue;
        }
        bool hourToken = false;
        if (lc == QLatin1Char('d')) {
            const int len = runLength(lc);
            switch (len) {
            case 1: out += QString::number(date.day()); break;
            case 2: out += twoDigits(date.day()); break;
            case 3: out += shortDayName(date.dayOfWeek()); break;
            case 4: out += longDayName(date.dayOfWeek()); break;
            // Five or more d print the short date dd/mm/yyyy; inside a nested expansion they print
            // nothing.
            default:
                if (depth == 0)
                    out += formatParts(QStringLiteral("dd/mm/yyyy"), date, time, depth + 1);
                break;
            }
            i += len;
        } else if (lc == QLatin1Char('m')) {
            const int len = runLength(lc);
            // m or mm right after an hour, or after a space or ':' that followed one, means
            // minutes: hh:mm prints 09:05, not the month.
            if (lastWasHour && len <= 2) {
                out += len == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            } else if (len == 1) {
                out += QString::number(date.month());
            } else if (len == 2) {
                out += twoDigits(date.month());
            } else if (len == 3) {
                out += shortMonthName(date.month());
            } else {
                out += longMonthName(date.month());
            }
            i += len;
        } else if (lc == QLatin1Char('y')) {
            const int len = runLength(lc);
            // One or two y print the last two digits, and three or more print the year padded to
            // four: year 987 gives 87 or 0987.
            out += len <= 2 ? twoDigits(date.year() % 100)
                            : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += len;
        } else if (lc == QLatin1Char('h')) {
            const int len = runLength(lc);
            int h = time.hour();
            if (twelveHour) {
                // The 12-hour clock maps 0 to 12 and 13 to 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += len == 1 ? QString::number(h) : twoDigits(h);
            i += len;
            hourToken = true;
        } else if (lc == QLatin1Char('n')) {
            const int len = runLength(lc);
            out += len == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            i += len;
        } else if (lc == QLatin1Char('s')) {
            const int len = runLength(lc);
            out += len == 1 ? QString::number(time.second()) : twoDigits(time.second());
            i += len;
        } else if (lc == QLatin1Char('z')) {
            const int len = runLength(lc);
            // Fewer than three z print the milliseconds unpadded, and three or more pad them to
            // three: 7 ms gives 7 or 007.
            out += len < 3 ? QString::number(time.msec())
                           : QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
            i += len;
        } else if (lc == QLatin1Char('t')) {
            const int len = runLength(lc);
            // t prints hh:nn, and tt or longer prints hh:nn:ss; inside a nested expansion they
            // print nothing.
            if (depth == 0)
                out += formatParts(len == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"),
                                   date, time, depth + 1);
            i += len;
        } else if (lc == QLatin1Char('c') && depth == 0) {
            out += formatParts(QStringLiteral("dd/mm/yyyy"), date, time, depth + 1);
            // The time is added only when it is not exactly midnight, so c in formatDate output
            // never shows a time.
            if (time != QTime(0, 0))
                out += QLatin1Char(' ') + formatParts(QStringLiteral("hh:nn:ss"), date, time, depth + 1);
            ++i;
        } else {
            out += c; // "/" and ":" are already the Brazilian separators
            ++i;
            // A space or ':' passes the hour flag on, so minutes after hh: or hh still read as
            // minutes; any other character clears it.
            if (c == QLatin1Char(' ') || c == QLatin1Char(':'))
                hourToken = lastWasHour; // "hh:mm" keeps minutes after the separator
        }
        lastWasHour = hourToken;
    }
    return out;
}

} // namespace

QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    // An invalid value gives an empty string rather than a formatted default.
    if (!value.isValid())
        return QString();
    return formatParts(pattern, value.date(), value.time());
}

QString formatDate(const QString &pattern, const QDate &value)
{
    if (!value.isValid())
        return QString();
    // Time letters print midnight values, and c prints the date alone.
    return formatParts(pattern, value, QTime(0, 0));
}

QString formatTime(const QString &pattern, const QTime &value)
{
    if (!value.isValid())
        return QString();
    // Any date letters print the fixed date passed here, not the current date.
    return formatParts(pattern, QDate(1899, 12, 30), value);
}

namespace {

// Reads an unsigned number of digits, with blanks around; false when there is none.
bool readNumber(const QString &part, int *value, int *digitCount)
{
    // Blanks around the digits are allowed, but a sign, an inner blank or any other non-digit
    // fails. At most 9 digits are read, so toInt cannot overflow.
    const QString t = part.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    *value = t.toInt();
    *digitCount = t.size();
    return true;
}

} // namespace

QDate parseBrDate(const QString &text, bool *ok)
{
    // Accepts d/m or d/m/y. Any failure returns a null QDate with ok false, since ok is set to
    // true only at the end.
    if (ok)
        *ok = false;
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() < 2 || parts.size() > 3)
        return QDate();
    // With no year part, the current local year is used, so 5/3 is 5 March of this year.
    int day = 0, month = 0, year = LocalClock::localToday().year(), digits = 0;
    if (!readNumber(parts.at(0), &day, &digits) || !readNumber(parts.at(1), &month, &digits))
        return QDate();
    if (parts.size() == 3) {
        if (!readNumber(parts.at(2), &year, &digits))
            return QDate();
        // digits now holds the year's own digit count: up to two digits go through
        // expandTwoDigitYear, so 07 is expanded but 007 means year 7.
        if (digits <= 2)
            year = expandTwoDigitYear(year);
    }
    if (year < 1 || year > 9999)
        return QDate();
    const QDate date(year, month, day);
    // QDate rejects impossible days such as 31/2.
    if (!date.isValid())
        return QDate();
    if (ok)
        *ok = true;
    return date;
}

QDateTime parseBrDateTime(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    const QString t = text.trimmed();
    // Only the first space splits the date from the time; blanks around each time number are
    // allowed, but a blank inside one fails.
    const int space = t.indexOf(QLatin1Char(' '));
    bool dateOk = false;
    const QDate date = parseBrDate(space < 0 ? t : t.left(space), &dateOk);
    if (!dateOk)
        return QDateTime();
    QTime time(0, 0);
    if (space >= 0) {
        const QStringList parts = t.mid(space + 1).trimmed().split(QLatin1Char(':'));
        // Accepts h:m or h:m:s; the seconds default to 0, and the time must be valid, so 24:00
        // fails.
        if (parts.size() < 2 || parts.size() > 3)
            return QDateTime();
        int values[3] = {0, 0, 0};
        int digits = 0;
        for (int i = 0; i < parts.size(); ++i)
            if (!readNumber(parts.at(i), &values[i], &digits))
                return QDateTime();
        time = QTime(values[0], values[1], values[2]);
        if (!time.isValid())
            return QDateTime();
    }
    if (ok)
        *ok = true;
    return QDateTime(date, time);
}

double parseBrFloat(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    const QString t = text.trimmed();
    // Any '.' fails, so thousands separators are not accepted: 1234,5 reads as 1234.5 but 1.234,5
    // is rejected.
    if (t.isEmpty() || t.contains(QLatin1Char('.')))
        return 0;
    QString c = t;
    c.replace(kDecimal, QLatin1Char('.'));
    bool converted = false;
    // The C locale parses the converted text the same way whatever the system locale is.
    const double v = QLocale::c().toDouble(c, &converted);
    // Overflowing or non-finite results fail; any failure returns 0 with ok false.
    if (!converted || !std::isfinite(v))
        return 0;
    if (ok)
        *ok = true;
    return v;
}

} // namespace quintor
