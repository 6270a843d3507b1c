// Reference months ("MM/AAAA" and "MMAAAA"): reading, calendar order, due dates.
#include "db/DbError.h"
#include "db/RefMonth.h"

#include <QTest>

using namespace quintor;

// Tests RefMonth. parse reads "MM/AAAA" or "MMAAAA" text into a year and month, or reports an
// error message, and fromText throws a ConversionError carrying that same message. Valid months
// are formatted both ways, ordered by calendar, moved by whole months, and used to build due dates
// that are clamped to the month's length. sortableSql builds an SQL expression whose text order
// follows the calendar.
class TestRefMonth : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");   // 0: refused
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("message");  // a part of the refusal
        QTest::newRow("slashed") << "03/2024" << 2024 << 3 << "";
        QTest::newRow("compact") << "032024" << 2024 << 3 << "";
        QTest::newRow("december") << "12/1999" << 1999 << 12 << "";
        QTest::newRow("blanks around") << " 01/2025 " << 2025 << 1 << "";
        QTest::newRow("empty") << "" << 0 << 0 << "Informe a referência";
        // A mask holding only blanks and the slash counts as empty and gets the same message as
        // "".
        QTest::newRow("empty mask") << "  /    " << 0 << 0 << "Informe a referência";
        QTest::newRow("month 00") << "00/2024" << 0 << 0 << "entre 01 e 12";
        QTest::newRow("month 13") << "13/2024" << 0 << 0 << "entre 01 e 12";
        QTest::newRow("compact month 13") << "132024" << 0 << 0 << "entre 01 e 12";
        QTest::newRow("one-digit month") << "3/2024" << 0 << 0 << "mm/aaaa";
        QTest::newRow("two-digit year") << "03/24" << 0 << 0 << "mm/aaaa";
        QTest::newRow("five-digit year") << "03/20245" << 0 << 0 << "mm/aaaa";
        QTest::newRow("blank inside the mask") << "0 /2024" << 0 << 0 << "mm/aaaa";
        // Four digit characters are not enough: "0024" is refused with the four-digit message.
        QTest::newRow("year 0024") << "03/0024" << 0 << 0 << "quatro dígitos";
        QTest::newRow("letters") << "ab/cdef" << 0 << 0 << "mm/aaaa";
        QTest::newRow("other separator") << "03-2024" << 0 << 0 << "mm/aaaa";
        QTest::newRow("sign") << "-3/2024" << 0 << 0 << "mm/aaaa";
        // A full date is refused, because the mask allows only month and year.
        QTest::newRow("day given") << "01/03/2024" << 0 << 0 << "mm/aaaa";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, message);
        // The error starts as "stale" to prove that parse overwrites it: with the message on
        // refusal, and emptied on success.
        QString error = QStringLiteral("stale");
        const std::optional<RefMonth> got = RefMonth::parse(text, &error);
        if (year == 0) {
            QVERIFY(!got);
            QVERIFY2(error.contains(message), qPrintable(error));
            // fromText is the throwing counterpart of parse, and its exception text must equal
            // parse's message.
            try {
                RefMonth::fromText(text);
                QFAIL("accepted");
            } catch (const ConversionError &e) {
                QCOMPARE(e.text(), error);
            }
        } else {
            QVERIFY2(got.has_value(), qPrintable(error));
            QVERIFY(error.isEmpty());
            QCOMPARE(got->year(), year);
            QCOMPARE(got->month(), month);
            QCOMPARE(RefMonth::fromText(text), *got);
        }
    }

    void texts()
    {
        const RefMonth m(2024, 3);
        QCOMPARE(m.slashed(), QStringLiteral("03/2024"));
        QCOMPARE(m.compact(), QStringLiteral("032024"));
        QCOMPARE(m.toString(RefMonth::Format::Slashed), QStringLiteral("03/2024"));
        QCOMPARE(RefMonth::fromText(m.compact()), m);
        // ofDate keeps only the year and month of any day.
        QCOMPARE(RefMonth::ofDate(QDate(2025, 11, 30)), RefMonth(2025, 11));
        // A default RefMonth is invalid, as are months 0 and 13, and an invalid month formats to a
        // null string.
        QVERIFY(!RefMonth().isValid());
        QVERIFY(!RefMonth(2024, 13).isValid());
        QVERIFY(!RefMonth(2024, 0).isValid());
        QCOMPARE(RefMonth().slashed(), QString());
    }

    // Calendar order, where the texts compared as text do not follow it.
    void calendarOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");   // -1 a earlier, 0 same, 1 a later
        QTest::addColumn<int>("monthsFromAToB");
        // As text, "12" sorts after "01", but December 2024 comes one month before January 2025.
        QTest::newRow("december before january") << "122024" << "012025" << -1 << 1;
        QTest::newRow("same month of another year") << "03/2025" << "03/2024" << 1 << -12;
        QTest::newRow("equal in either form") << "07/2024" << "072024" << 0 << 0;
        // Months from 02/2023 to 11/2024: 12 × (2024 - 2023) + (11 - 2) = 21.
        QTest::newRow("text order would say later") << "02/2023" << "11/2024" << -1 << 21;
    }
    void calendarOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QFETCH(int, monthsFromAToB);
        const RefMonth ma = RefMonth::fromText(a);
        const RefMonth mb = RefMonth::fromText(b);
        QCOMPARE(ma < mb, order < 0);
        QCOMPARE(ma == mb, order == 0);
        QCOMPARE(ma > mb, order > 0);
        QCOMPARE(ma.monthsTo(mb), monthsFromAToB);
        QCOMPARE(mb.monthsTo(ma), -monthsFromAToB);
        // addMonths undoes monthsTo, so the count can be used to move between the two months.
        QCOMPARE(ma.addMonths(monthsFromAToB), mb);
    }

    void nextAndPrevious_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("previous");
        QTest::newRow("middle") << "06/2024" << "07/2024" << "05/2024";
        QTest::newRow("december") << "12/2024" << "01/2025" << "11/2024";
        QTest::newRow("january") << "01/2025" << "02/2025" << "12/2024";
    }
    void nextAndPrevious()
    {
        QFETCH(QString, month);
        QFETCH(QString, next);
        QFETCH(QString, previous);
        const RefMonth m = RefMonth::fromText(month);
        QCOMPARE(m.next().slashed(), next);
        QCOMPARE(m.previous().slashed(), previous);
        // Adding 25 months crosses two year boundaries, and subtracting them must land back on the
        // same month.
        QCOMPARE(m.addMonths(25).addMonths(-25), m);
    }

    // The due date of a due day in a month, never a day the month lacks.
    void dueDateText_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "03/2024" << 5 << "05/03/2024";
        QTest::newRow("31 in February, leap year") << "02/2024" << 31 << "29/02/2024";
        QTest::newRow("31 in February") << "02/2025" << 31 << "28/02/2025";
        QTest::newRow("31 in April") << "04/2025" << 31 << "30/04/2025";
        QTest::newRow("31 in December") << "12/2024" << 31 << "31/12/2024";
        // Day 0 is raised to the first day of the month.
        QTest::newRow("day 0 is the first") << "05/2024" << 0 << "01/05/2024";
        // -1 is a row marker that the test turns into due day 5 of the month after the reference.
        QTest::newRow("billing: due in the month after December") << "12/2024" << -1 << "05/01/2025";
    }
    void dueDateText()
    {
        QFETCH(QString, month);
        QFETCH(int, day);
        QFETCH(QString, expected);
        const RefMonth m = RefMonth::fromText(month);
        if (day < 0)  // the billing rule: the client's due day 5 of the month after the reference
            QCOMPARE(m.next().dueDateText(5), expected);
        else
            QCOMPARE(m.dueDateText(day), expected);
        // firstDay is day 1, and the day after lastDay is the first of the next month.
        QCOMPARE(m.firstDay().day(), 1);
        QCOMPARE(m.lastDay().addDays(1).day(), 1);
    }

    // The expression puts the year before the month, so text order equals calendar order.
    // SUBSTRING positions count from 1: the year starts at 4 in the slashed form and at 3 in the
    // compact form.
    void sortableSql()
    {
        QCOMPARE(RefMonth::sortableSql(QStringLiteral("CREFERENCIA"), RefMonth::Format::Slashed),
                 QStringLiteral("(SUBSTRING(CREFERENCIA, 4, 4) || SUBSTRING(CREFERENCIA, 1, 2))"));
        QCOMPARE(RefMonth::sortableSql(QStringLiteral("CMES_REF"), RefMonth::Format::Compact),
                 QStringLiteral("(SUBSTRING(CMES_REF, 3, 4) || SUBSTRING(CMES_REF, 1, 2))"));
    }
};

QTEST_GUILESS_MAIN(TestRefMonth)
#include "tst_refmonth.moc"
