// Brazilian number and date formats, reading typed dates, classic edit masks.

#include "core/BrFormat.h"
#include "framework/EditMask.h"

#include <QLineEdit>
#include <QTest>

using namespace quintor;

// Qt Test harness for the Brazilian formatting and parsing helpers. Each _data slot declares
// columns and adds rows, and the matching plain slot fetches one row and compares, so QtTest runs
// that slot once per row.
class TstBrFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatFloat_data();
    void formatFloat();
    void formatDateTime_data();
    void formatDateTime();
    void monthNames();
    void nullDatesAreEmpty();
    void twoDigitYearWindow_data();
    void twoDigitYearWindow();
    void parseBrDate_data();
    void parseBrDate();
    void parseBrDateTime_data();
    void parseBrDateTime();
    void parseBrFloat_data();
    void parseBrFloat();
    void qtInputMask_data();
    void qtInputMask();
    void maskedValue_data();
    void maskedValue();
    void formatMaskText_data();
    void formatMaskText();
    void maskComplete_data();
    void maskComplete();
    void typingIntoMaskedEdit_data();
    void typingIntoMaskedEdit();
};

// The masks follow a spreadsheet-like grammar: '#' is an optional digit, '0' a forced digit, ','
// turns on grouping and '.' marks the decimals. The output uses '.' for thousands and ',' for
// decimals, so 1234567.891 under "#,##0.00" becomes "1.234.567,89". Up to three ';' sections give
// the positive, negative and zero layouts.
void TstBrFormat::formatFloat_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("amount") << "#,##0.00" << 1234567.891 << "1.234.567,89";
    QTest::newRow("amount zero") << "#,##0.00" << 0.0 << "0,00";
    QTest::newRow("amount below thousand") << "#,##0.00" << 999.5 << "999,50";
    QTest::newRow("amount negative") << "#,##0.00" << -1234.5 << "-1.234,50";
    QTest::newRow("amount billions") << "#,##0.00" << 123456789012.34 << "123.456.789.012,34";
    QTest::newRow("half a centavo rounds up") << "#,##0.00" << 0.005 << "0,01";
    // These rows expect rounding half away from zero on the number as written. The double nearest
    // 1.005 lies just below it, so rounding the binary value alone would give "1,00" instead of
    // the expected "1,01".
    QTest::newRow("1.005 rounds as written") << "#,##0.00" << 1.005 << "1,01";
    QTest::newRow("2.675 rounds as written") << "#,##0.00" << 2.675 << "2,68";
    // 999.995 rounds to 1000.00, so the carry has to reach the integer part before the '.'
    // thousands separator is inserted.
    QTest::newRow("rounding carries") << "#,##0.00" << 999.995 << "1.000,00";
    QTest::newRow("negative half rounds away") << "#,##0.00" << -0.125 << "-0,13";
    // A negative that rounds to 0,00 loses its sign. Row 69 expects the same: it takes the
    // positive section, not the parenthesised one.
    QTest::newRow("negative that rounds to zero is unsigned") << "#,##0.00" << -0.001 << "0,00";
    // A mask of forced zeros pads on the left but never truncates, so 12345 under "0000" stays
    // "12345".
    QTest::newRow("0000") << "0000" << 7.0 << "0007";
    QTest::newRow("0000 longer") << "0000" << 12345.0 << "12345";
    QTest::newRow("000") << "000" << 5.0 << "005";
    QTest::newRow("000 above 999") << "000" << 1000.0 << "1000";
    QTest::newRow("00") << "00" << 3.0 << "03";
    QTest::newRow("percent is literal") << "#,##0.00%" << 16.0 << "16,00%";
    QTest::newRow("currency prefix") << "R$ #,##0.00" << 1500.0 << "R$ 1.500,00";
    // With a currency prefix the minus sign goes before the prefix, not between the prefix and the
    // digits.
    QTest::newRow("currency prefix negative") << "R$ #,##0.00" << -2.0 << "-R$ 2,00";
    QTest::newRow("parentheses positive") << "#,0.00;(#,0.00)" << 1234.5 << "1.234,50";
    QTest::newRow("parentheses negative") << "#,0.00;(#,0.00)" << -1234.5 << "(1.234,50)";
    QTest::newRow("parentheses zero") << "#,0.00;(#,0.00)" << 0.0 << "0,00";
    QTest::newRow("parentheses tiny negative") << "#,0.00;(#,0.00)" << -0.001 << "0,00";
    QTest::newRow("percent Sal") << "#,##0.00% Sal" << 45.5 << "45,50% Sal";
    QTest::newRow("R$ suffix") << "#,##0.00 R$" << 10.0 << "10,00 R$";
    QTest::newRow("0.00 without grouping") << "0.00" << 1234.5 << "1234,50";
    QTest::newRow("#0.00") << "#0.00" << 0.5 << "0,50";
    QTest::newRow("four decimals") << "#,####0.0000" << 5.12345 << "5,1235";
    // "0;-0" rounds to no decimals, so 5.6 gives "6". The negative section supplies its own minus,
    // so -5 gives "-5" and not "--5".
    QTest::newRow("integer kinds positive") << "0;-0" << 5.6 << "6";
    QTest::newRow("integer kinds negative") << "0;-0" << -5.0 << "-5";
    QTest::newRow("zero section") << "#,##0.00;-#,##0.00;Zero" << 0.0 << "Zero";
    // An empty negative section falls back to the first section with a leading minus. The third
    // section is a quoted literal used only for zero.
    QTest::newRow("empty negative section") << "#,##0.00;;\"nada\"" << -3.0 << "-3,00";
    QTest::newRow("quoted zero section") << "#,##0.00;;\"nada\"" << 0.0 << "nada";
    // With only '#' before the point, 0.5 prints as ",5" with no leading zero. Optional '#'
    // decimals drop trailing zeros, so 2.10 gives "2,1".
    QTest::newRow("optional decimals") << "#.##" << 0.5 << ",5";
    QTest::newRow("optional decimals trimmed") << "0.##" << 2.10 << "2,1";
    QTest::newRow("quoted prefix") << "\"Total: \"#,##0" << 1234.0 << "Total: 1.234";
    // The ';' inside quotes is text, not a section separator, so this mask has a single section.
    QTest::newRow("semicolon inside quotes") << "\"a;b \"0" << 1.0 << "a;b 1";
    // 1e15 is an exact integer in a double, so all sixteen digits print with no rounding noise.
    QTest::newRow("large") << "#,##0" << 1e15 << "1.000.000.000.000.000";
    // An empty mask means general format: the shortest form of the number, with a decimal comma.
    QTest::newRow("general format") << "" << 1.5 << "1,5";
}

void TstBrFormat::formatFloat()
{
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(quintor::formatFloat(mask, value), expected);
}

// Most rows format the same instant, Tuesday 2024-03-05 14:07:09.045. Pattern letters are
// case-insensitive, and both 'nn' and an 'm' right after an hour token mean minutes.
void TstBrFormat::formatDateTime_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    QTest::newRow("dd/mm/yyyy") << "dd/mm/yyyy" << t << "05/03/2024";
    QTest::newRow("status bar at start") << "dd/mm/yy hh:nn" << t << "05/03/24 14:07";
    QTest::newRow("status bar") << "dd/mm/yy hh:nn:ss" << t << "05/03/24 14:07:09";
    QTest::newRow("mm/yyyy") << "mm/yyyy" << t << "03/2024";
    QTest::newRow("mmmm") << "mmmm" << t << QString::fromUtf8("março");
    // Double-quoted runs are literal text, so " de " and "." pass through while d, mmmm and yyyy
    // are replaced.
    QTest::newRow("date line") << "dd\" de \"mmmm\" de \"yyyy\".\"" << t
                               << QString::fromUtf8("05 de março de 2024.");
    QTest::newRow("receipt date line") << "\"Fortaleza-CE, \"d\" de \"mmmm\" de \"yyyy" << t
                                       << QString::fromUtf8("Fortaleza-CE, 5 de março de 2024");
    QTest::newRow("m after h is minutes") << "hh:mm" << t << "14:07";
    QTest::newRow("hh:nn") << "hh:nn" << t << "14:07";
    QTest::newRow("short numbers") << "d/m/yy" << t << "5/3/24";
    QTest::newRow("week day") << "dddd" << t << QString::fromUtf8("terça-feira");
    QTest::newRow("short names") << "ddd mmm" << t << "ter mar";
    // "ddddd" expands to the full short date. "c" gives the date plus the long time, and row 118
    // shows it omits the time at exactly midnight.
    QTest::newRow("short date format") << "ddddd" << t << "05/03/2024";
    QTest::newRow("c") << "c" << t << "05/03/2024 14:07:09";
    QTest::newRow("c at midnight") << "c" << QDateTime(QDate(2024, 3, 5), QTime(0, 0)) << "05/03/2024";
    QTest::newRow("t and tt") << "t|tt" << t << "14:07|14:07:09";
    // "am/pm" switches to a 12-hour clock, so 14 h prints as "2" followed by a lower-case "pm".
    QTest::newRow("12-hour clock") << "h:nn am/pm" << t << "2:07 pm";
    QTest::newRow("upper case letters") << "DD/MM/YYYY" << t << "05/03/2024";
    QTest::newRow("single-quoted literal") << "'hoje' dd" << t << "hoje 05";
    // "zzz" prints milliseconds padded to three digits, so 45 ms becomes "045".
    QTest::newRow("milliseconds") << "ss.zzz" << t << "09.045";
    QTest::newRow("iso") << "yyyy-mm-dd" << t << "2024-03-05";
    QTest::newRow("saturday") << "dddd" << QDateTime(QDate(2024, 3, 9), QTime(0, 0))
                              << QString::fromUtf8("sábado");
}

void TstBrFormat::formatDateTime()
{
    QFETCH(QString, pattern);
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);
    QCOMPARE(quintor::formatDateTime(pattern, value), expected);
    // Rows whose time is exactly midnight are also run through formatDate, which takes only a
    // QDate. Its result must match formatDateTime for the same pattern.
    if (value.time() == QTime(0, 0))
        QCOMPARE(formatDate(pattern, value.date()), expected);
}

void TstBrFormat::monthNames()
{
    const QStringList expected = QString::fromUtf8("janeiro fevereiro março abril maio junho julho "
                                                   "agosto setembro outubro novembro dezembro")
                                     .split(QLatin1Char(' '));
    // For each of the twelve months, the long name, the "mmmm" output and the short name are
    // checked against one list. The short name is the first three letters, so month 3 gives
    // "março" and "mar".
    for (int m = 1; m <= 12; ++m) {
        QCOMPARE(longMonthName(m), expected.at(m - 1));
        QCOMPARE(formatDate(QStringLiteral("mmmm"), QDate(2023, m, 1)), expected.at(m - 1));
        QCOMPARE(shortMonthName(m), expected.at(m - 1).left(3));
    }
    // Months outside 1..12 yield an empty string instead of failing.
    QCOMPARE(longMonthName(0), QString());
    QCOMPARE(longMonthName(13), QString());
}

void TstBrFormat::nullDatesAreEmpty()
{
    // A null QDateTime, QDate or QTime formats to an empty string whatever the pattern. The last
    // check shows a valid time is still zero-padded: 9:05 becomes "09:05".
    QCOMPARE(quintor::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime()), QString());
    QCOMPARE(formatDate(QStringLiteral("dd/mm/yyyy"), QDate()), QString());
    QCOMPARE(formatTime(QStringLiteral("hh:nn"), QTime()), QString());
    QCOMPARE(formatTime(QStringLiteral("hh:nn"), QTime(9, 5)), QStringLiteral("09:05"));
}

void TstBrFormat::twoDigitYearWindow_data()
{
    QTest::addColumn<int>("yy");
    QTest::addColumn<int>("currentYear");
    QTest::addColumn<int>("year");
    // The expected years describe a 100-year window from currentYear-50 to currentYear+49. In 2026
    // the window is 1976..2075, so 76 maps to 1976 and 75 to 2075. In 2099 it is 2049..2148, so 48
    // maps to 2148.
    QTest::newRow("76 in 2026") << 76 << 2026 << 1976;
    QTest::newRow("75 in 2026") << 75 << 2026 << 2075;
    QTest::newRow("00 in 2026") << 0 << 2026 << 2000;
    QTest::newRow("99 in 2026") << 99 << 2026 << 1999;
    QTest::newRow("20 in 2026") << 20 << 2026 << 2020;
    QTest::newRow("50 in 2000") << 50 << 2000 << 1950;
    QTest::newRow("49 in 2000") << 49 << 2000 << 2049;
    QTest::newRow("49 in 2099") << 49 << 2099 << 2049;
    QTest::newRow("48 in 2099") << 48 << 2099 << 2148;
}

void TstBrFormat::twoDigitYearWindow()
{
    QFETCH(int, yy);
    QFETCH(int, currentYear);
    QFETCH(int, year);
    QCOMPARE(expandTwoDigitYear(yy, currentYear), year);
}

void TstBrFormat::parseBrDate_data()
{
    // The current year is read while the rows are built. Rows with a two-digit or missing year
    // therefore follow the clock, and their expected dates go through expandTwoDigitYear instead
    // of fixed years.
    const int thisYear = QDate::currentDate().year();
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected"); // null: not a date
    QTest::newRow("dd/mm/yyyy") << "05/03/2024" << QDate(2024, 3, 5);
    QTest::newRow("d/m/yyyy") << "5/3/2024" << QDate(2024, 3, 5);
    QTest::newRow("blanks around") << "  05/03/2024 " << QDate(2024, 3, 5);
    // Blanks inside fields are tolerated, as a blank-padded masked edit leaves them. Text with no
    // year ("05/03") takes the current year.
    QTest::newRow("blanks inside a masked edit") << " 5/ 3/2024" << QDate(2024, 3, 5);
    QTest::newRow("dd/mm/yy") << "05/03/20" << QDate(expandTwoDigitYear(20, thisYear), 3, 5);
    QTest::newRow("dd/mm/yy old") << "05/03/80" << QDate(expandTwoDigitYear(80, thisYear), 3, 5);
    QTest::newRow("dd/mm in the current year") << "05/03" << QDate(thisYear, 3, 5);
    QTest::newRow("leap day") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("no leap day") << "29/02/2023" << QDate();
    QTest::newRow("31 February") << "31/02/2020" << QDate();
    QTest::newRow("month 13") << "05/13/2024" << QDate();
    QTest::newRow("day 0") << "00/01/2024" << QDate();
    // An untouched date mask of blanks and slashes is not a date. Only '/' separates fields, at
    // most three parts are accepted, and year 0 is refused.
    QTest::newRow("empty mask") << "  /  /    " << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("dashes") << "05-03-2024" << QDate();
    QTest::newRow("letters") << "05/mar/2024" << QDate();
    QTest::newRow("four parts") << "05/03/2024/1" << QDate();
    QTest::newRow("year zero") << "05/03/0000" << QDate();
}

void TstBrFormat::parseBrDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // ok starts as the opposite of the expected outcome. The comparison therefore passes only if
    // parseBrDate writes ok itself, on success and on failure alike.
    bool ok = !expected.isValid();
    const QDate got = quintor::parseBrDate(text, &ok);
    QCOMPARE(ok, expected.isValid());
    QCOMPARE(got, expected);
}

void TstBrFormat::parseBrDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    // A date alone parses to midnight. A time, when present, follows one blank as hh:nn or
    // hh:nn:ss. An invalid part in either half makes the whole result a null QDateTime.
    QTest::newRow("date only") << "05/03/2024" << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("hh:nn") << "05/03/2024 14:07" << QDateTime(QDate(2024, 3, 5), QTime(14, 7));
    QTest::newRow("hh:nn:ss") << "05/03/2024 14:07:09" << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    QTest::newRow("bad hour") << "05/03/2024 25:00" << QDateTime();
    QTest::newRow("bad date") << "31/04/2024 10:00" << QDateTime();
}

void TstBrFormat::parseBrDateTime()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    bool ok = false;
    QCOMPARE(quintor::parseBrDateTime(text, &ok), expected);
    QCOMPARE(ok, expected.isValid());
}

void TstBrFormat::parseBrFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal comma") << "1234,5" << true << 1234.5;
    QTest::newRow("negative") << "-0,25" << true << -0.25;
    QTest::newRow("integer") << " 42 " << true << 42.0;
    // Only a decimal comma is accepted. A '.' thousands separator, a second comma, letters or
    // empty text all fail with ok false and a value of 0.0. Surrounding blanks are trimmed, as "
    // 42 " shows.
    QTest::newRow("thousands separator refused") << "1.234,5" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TstBrFormat::parseBrFloat()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // As in parseBrDate, got starts opposite to the expected flag, so the function has to set it.
    bool got = !ok;
    QCOMPARE(quintor::parseBrFloat(text, &got), value);
    QCOMPARE(got, ok);
}

// A classic mask has up to three ';' parts: the pattern, a flag for keeping literals in the stored
// value, and the blank character. In the Qt form every '9' and '0' becomes Qt's optional digit '0'
// and '!' is dropped. A missing or empty blank part becomes '_'. The maskComplete rows check
// required positions separately.
void TstBrFormat::qtInputMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("qt");
    QTest::newRow("cpf") << "999.999.999-99;1; " << "000.000.000-00; ";
    QTest::newRow("cnpj") << "99.999.999/9999-99;1; " << "00.000.000/0000-00; ";
    QTest::newRow("short date") << "!99/99/00;1; " << "00/00/00; ";
    QTest::newRow("date") << "!99/99/0000;1; " << "00/00/0000; ";
    QTest::newRow("tax month, no blank part") << "99/9999" << "00/0000;_";
    QTest::newRow("phone") << "(999) 999-9999;0; " << "(000) 000-0000; ";
    QTest::newRow("empty blank part") << "(999) 999-9999;0;" << "(000) 000-0000;_";
    QTest::newRow("protocol") << "99999/9999;0;" << "00000/0000;_";
    QTest::newRow("cep") << "99.999-999;1;" << "00.000-000;_";
    // '>' uppercases as in Qt. "<>" turns case conversion off, which Qt writes as '!'. Both 'L'
    // and 'l' map to Qt's optional letter 'a'.
    QTest::newRow("letters upper") << ">LL" << ">aa;_";
    QTest::newRow("case off") << ">L<>l" << ">a!a;_";
    // 'A' and 'a' map to Qt's optional alphanumeric 'n', 'C' and 'c' to Qt's optional
    // any-character 'x', and '#' is kept.
    QTest::newRow("alphanumeric and any") << "AaCc#" << "nnxx#;_";
    QTest::newRow("escaped literal") << "\\A99" << "\\A00;_";
    // 'N' is a literal in the classic mask but a Qt metacharacter, so it gets a backslash. A '_'
    // in the pattern becomes a literal blank.
    QTest::newRow("Qt meta character as literal") << "N 99" << "\\N 00;_";
    QTest::newRow("underscore is a blank") << "99_99" << "00 00;_";
    QTest::newRow("no mask") << "" << "";
}

void TstBrFormat::qtInputMask()
{
    QFETCH(QString, mask);
    QFETCH(QString, qt);
    QCOMPARE(toQtInputMask(mask), qt);
}

void TstBrFormat::maskedValue_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<QString>("stored");
    // With flag "1" the stored value is the edit text with its literals. With "0" only the typed
    // characters remain, so "(011) 555-1234" stores "0115551234". A mask with no flag part keeps
    // literals.
    QTest::newRow("cpf with literals") << "999.999.999-99;1; " << "123.456.789-09" << "123.456.789-09";
    QTest::newRow("cpf digits only") << "999.999.999-99;0; " << "123.456.789-09" << "12345678909";
    QTest::newRow("cnpj with literals") << "99.999.999/9999-99;1; " << "12.345.678/0001-95"
                                        << "12.345.678/0001-95";
    QTest::newRow("phone digits only") << "(999) 999-9999;0; " << "(011) 555-1234" << "0115551234";
    QTest::newRow("date") << "!99/99/0000;1; " << "05/03/2024" << "05/03/2024";
    // Text with nothing typed stores as an empty string, whichever blank character is in use.
    QTest::newRow("nothing typed") << "!99/99/0000;1; " << "  /  /    " << "";
    QTest::newRow("nothing typed, underscore blanks") << "99999/9999;0;" << "_____/____" << "";
    QTest::newRow("protocol digits only") << "99999/9999;0;" << "00012/2024" << "000122024";
    QTest::newRow("month literal kept by default") << "99/9999" << "03/2024" << "03/2024";
    QTest::newRow("month without literal") << "99/9999;0; " << "03/2024" << "032024";
    // A half-typed value that keeps literals keeps every position up to the last non-blank and
    // drops trailing blanks: "123.45 .   -  " stores as "123.45 .   -".
    QTest::newRow("half typed keeps positions") << "999.999.999-99;1; " << "123.45 .   -  " << "123.45 .   -";
    QTest::newRow("half typed digits only") << "(999) 999-9999;0; " << "(011) 55 -    " << "01155";
    QTest::newRow("no mask") << "" << "free text" << "free text";
}

void TstBrFormat::maskedValue()
{
    QFETCH(QString, mask);
    QFETCH(QString, editText);
    QFETCH(QString, stored);
    QCOMPARE(quintor::maskedValue(mask, editText), stored);
}

void TstBrFormat::formatMaskText_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // formatMaskText reverses maskedValue. It lays the stored characters into the pattern's input
    // positions and fills the rest with the blank character, so "03" under "99/9999;0; " becomes
    // "03/" followed by four blanks. A value stored with literals is copied as is.
    QTest::newRow("cpf") << "999.999.999-99;0; " << "12345678909" << "123.456.789-09";
    QTest::newRow("cnpj") << "99.999.999/9999-99;0; " << "12345678000195" << "12.345.678/0001-95";
    QTest::newRow("phone") << "(999) 999-9999;0; " << "0115551234" << "(011) 555-1234";
    QTest::newRow("stored with literals") << "!99/99/0000;1; " << "05/03/2024" << "05/03/2024";
    QTest::newRow("month") << "99/9999;0; " << "032024" << "03/2024";
    QTest::newRow("short value") << "99/9999;0; " << "03" << "03/    ";
    QTest::newRow("short value, underscore") << "99/9999;0;" << "03" << "03/____";
}

void TstBrFormat::formatMaskText()
{
    QFETCH(QString, mask);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(quintor::formatMaskText(mask, value), text);
}

void TstBrFormat::maskComplete_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("editText");
    QTest::addColumn<bool>("complete");
    QTest::newRow("date complete") << "!99/99/0000;1; " << "05/03/2024" << true;
    // The rows treat '0' positions as required and '9' positions as optional. A date missing two
    // year digits is incomplete, while a CPF with only three digits typed counts as complete. An
    // 'L' position left at the '_' blank is incomplete.
    QTest::newRow("year required") << "!99/99/0000;1; " << "05/03/20  " << false;
    QTest::newRow("9 positions optional") << "999.999.999-99;1; " << "123.   .   -  " << true;
    QTest::newRow("required letter") << "LL;1;_" << "A_" << false;
}

void TstBrFormat::maskComplete()
{
    QFETCH(QString, mask);
    QFETCH(QString, editText);
    QFETCH(bool, complete);
    QCOMPARE(isMaskComplete(mask, editText), complete);
}

void TstBrFormat::typingIntoMaskedEdit_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("cpf") << "999.999.999-99;1; " << "12345678909" << "123.456.789-09" << "123.456.789-09";
    // The 'a' is refused by the digit position, and the remaining eleven digits still fill the
    // CPF.
    QTest::newRow("cpf letters refused") << "999.999.999-99;1; " << "12a345678909" << "123.456.789-09"
                                         << "123.456.789-09";
    QTest::newRow("cnpj") << "99.999.999/9999-99;1; " << "12345678000195" << "12.345.678/0001-95"
                          << "12.345.678/0001-95";
    QTest::newRow("cpf digits only") << "999.999.999-99;0; " << "12345678909" << "123.456.789-09"
                                     << "12345678909";
    QTest::newRow("phone") << "(999) 999-9999;0; " << "0115551234" << "(011) 555-1234" << "0115551234";
    QTest::newRow("date") << "!99/99/0000;1; " << "05032024" << "05/03/2024" << "05/03/2024";
    QTest::newRow("short date") << "!99/99/00;1; " << "050324" << "05/03/24" << "05/03/24";
    QTest::newRow("tax month") << "99/9999" << "032024" << "03/2024" << "03/2024";
    // '>' uppercases typed letters, so typing "sp" both shows and stores "SP".
    QTest::newRow("upper case") << ">LL;1; " << "sp" << "SP" << "SP";
}

void TstBrFormat::typingIntoMaskedEdit()
{
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QLineEdit edit;
    // applyEditMask installs the Qt form of the mask on the edit. The cursor is then moved to 0 so
    // typing starts at the first input position, not wherever setting the mask left it.
    applyEditMask(&edit, mask);
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, keys);
    QCOMPARE(edit.displayText(), shown);
    QCOMPARE(quintor::maskedValue(mask, edit.displayText()), stored);
    // And back: the stored value shows the same text.
    edit.clear();
    edit.setText(quintor::formatMaskText(mask, stored));
    QCOMPARE(edit.displayText(), shown);
}

// QTEST_MAIN supplies main() along with the application object the QLineEdit rows need. The moc
// include compiles the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TstBrFormat)
#include "tst_brformat.moc"
