#pragma once
// Brazilian formatting of numbers and dates, as the office's screens and reports show them.
//
// Number masks follow the classic desktop convention:
//   "0"  digit, always written          "#"  digit, written only when significant
//   "."  decimal separator (shown ",")   ","  in the integer part: group thousands with "."
//   "text" or 'text'  literal text       any other character is a literal ("%", "R$ ", " Sal")
//   up to three sections separated by ';': positive;negative;zero. A value whose negative
//   section is missing or empty is written with the positive section and a leading "-".
//   "%" is a literal: the number is not scaled (16 is shown "16,00%").
// Rounding: the value is taken at 15 significant digits (what a double holds reliably) and
// then rounded half away from zero, so 1.005 with "0.00" gives "1,01" as a person expects.
//
// Date patterns (letters in either case):
//   d dd ddd dddd   day, two-digit day, short and full week-day name ("seg", "segunda-feira")
//   ddddd dddddd    the short and long date format (both "dd/mm/yyyy")
//   m mm mmm mmmm   month, two-digit month, short and full month name ("mar", "março");
//                   right after h/hh, m/mm are minutes
//   yy yyyy         two- and four-digit year
//   h hh n nn s ss  hours, minutes, seconds;  z zzz milliseconds
//   t tt            short ("hh:mm") and long ("hh:mm:ss") time;  c  date and time
//   am/pm a/p ampm  12-hour clock markers;  / and :  the separators
//   "text" 'text'   literal text; any other character is copied
// Example: formatDate("dd\" de \"mmmm\" de \"yyyy", d) gives "05 de março de 2024".
//
// Two-digit years typed by the user are read in a sliding century window: the year lands
// in the hundred years starting 50 years before the current year (in 2026, "76" is 1976
// and "75" is 2075), as the classic runtime did with its default window of 50.

#include "core/Clock.h"  // expandTwoDigitYear(): the one rule for two-digit years

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace quintor {

// The number as the mask writes it, with Brazilian separators.
QString formatFloat(const QString &mask, double value);

// The date and time as the pattern writes it, with Portuguese names. A null value gives "".
QString formatDateTime(const QString &pattern, const QDateTime &value);
QString formatDate(const QString &pattern, const QDate &value);
QString formatTime(const QString &pattern, const QTime &value);

// Reads a date typed as d/m/yy, dd/mm/yyyy (or d/m, taken in the current year); blanks
// around the text and around each number are ignored. *ok tells whether it is a real date.
QDate parseBrDate(const QString &text, bool *ok = nullptr);
// Reads "dd/mm/yyyy[ hh:nn[:ss]]"; a text without time gives midnight.
QDateTime parseBrDateTime(const QString &text, bool *ok = nullptr);

// Reads a number written with the Brazilian decimal comma ("-1234,5"; no thousands
// separators, as the classic conversion). Blanks around it are ignored.
double parseBrFloat(const QString &text, bool *ok = nullptr);

// Portuguese names (month 1-12, ISO day of week 1 = Monday .. 7 = Sunday), lower case.
QString longMonthName(int month);
QString shortMonthName(int month);
QString longDayName(int dayOfWeek);
QString shortDayName(int dayOfWeek);

} // namespace quintor
