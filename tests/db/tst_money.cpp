// Rounding and comparing money: halves away from zero on the decimal value a person typed
// or computed, whatever its binary form.
#include "core/Money.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace quintor;

// Tests the money helpers: roundHalfAway, the cents conversions toCents and fromCents, and the
// comparisons moneyEqual, compareCents and isZeroMoney. Rounding rows are chosen where the stored
// double lies just below a decimal half. For example, 2.675 is held as 2.67499..., so plain
// floor(x * 100 + 0.5) would give 2.67, yet 2.68 is expected. Each rounded result must equal the
// double literal of the decimal answer exactly, must not be negative zero, and must stay the same
// when rounded again.
class TestMoney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundHalfAway_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        QTest::newRow("2.675 (held as 2.67499...)") << 2.675 << 2 << 2.68;
        QTest::newRow("-2.675") << -2.675 << 2 << -2.68;
        QTest::newRow("1.005 (held as 1.00499...)") << 1.005 << 2 << 1.01;
        QTest::newRow("-1.005") << -1.005 << 2 << -1.01;
        QTest::newRow("0.285") << 0.285 << 2 << 0.29;
        QTest::newRow("1.015") << 1.015 << 2 << 1.02;
        QTest::newRow("below half") << 2.674 << 2 << 2.67;
        // -0.004 rounds to zero, and the signbit check below requires that zero to be positive.
        QTest::newRow("-0.004 gives 0") << -0.004 << 2 << 0.0;
        QTest::newRow("-0.005") << -0.005 << 2 << -0.01;
        QTest::newRow("computed 0.1 + 0.2") << (0.1 + 0.2) << 2 << 0.3;
        // In decimal, 178.33 × 1.5 / 100 is 2.67495, below the half, so the result is 2.67.
        QTest::newRow("computed 1.5 % of 178.33") << (178.33 * 1.5 / 100) << 2 << 2.67;
        // In decimal, 10.7 × 0.25 is exactly 2.675, so it rounds up to 2.68 whatever the binary
        // product is.
        QTest::newRow("computed 10.7 x 0.25") << (10.7 * 0.25) << 2 << 2.68;
        // 3 × 0.335 is 1.005 in decimal, so the expected result is 1.01.
        QTest::newRow("computed 3 x 0.335") << (3 * 0.335) << 2 << 1.01;
        // Rounding up carries through both nines: 9.995 becomes 10.00.
        QTest::newRow("carry through nines") << 9.995 << 2 << 10.0;
        QTest::newRow("large amount") << 1234567.895 << 2 << 1234567.9;
        QTest::newRow("no decimals") << 2.5 << 0 << 3.0;
        QTest::newRow("no decimals negative") << -2.5 << 0 << -3.0;
        QTest::newRow("four decimals") << 1.00005 << 4 << 1.0001;
        QTest::newRow("zero") << 0.0 << 2 << 0.0;
        QTest::newRow("tiny") << 1e-20 << 2 << 0.0;
    }
    void roundHalfAway()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        const double got = quintor::roundHalfAway(value, decimals);
        QCOMPARE(got, expected);  // exactly the double of the decimal result
        // The sign bit may be set only when a negative result is expected, which rules out "-0".
        QVERIFY(!std::signbit(got) || expected < 0);  // no "-0"
        QCOMPARE(quintor::roundHalfAway(got, decimals), got);  // rounding a rounded value keeps it
    }

    void notNumbersStayAsTheyAre()
    {
        // NaN and infinity come back unchanged; the one-argument call uses roundHalfAway's default
        // number of decimals.
        QVERIFY(std::isnan(quintor::roundHalfAway(std::numeric_limits<double>::quiet_NaN())));
        QCOMPARE(quintor::roundHalfAway(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
    }

    // toCents rounds half away from zero to whole cents, so 12.345 gives 1235 and -12.345 gives
    // -1235. fromCents must convert back without losing a cent.
    void cents_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("12.345") << 12.345 << qint64(1235);
        QTest::newRow("-12.345") << -12.345 << qint64(-1235);
        QTest::newRow("0.1 + 0.2") << (0.1 + 0.2) << qint64(30);
        QTest::newRow("1.005") << 1.005 << qint64(101);
        QTest::newRow("ten million") << 10000000.0 << qint64(1000000000);
    }
    void cents()
    {
        QFETCH(double, amount);
        QFETCH(qint64, cents);
        QCOMPARE(toCents(amount), cents);
        QCOMPARE(toCents(fromCents(cents)), cents);
    }

    // Equal when the difference is below half a cent; ordered by whole cents.
    void comparisons_data()
    {
        // centsOrder compares the amounts after each is rounded to cents. So 0.004 (0 cents) sorts
        // below 0.006 (1 cent) even though moneyEqual calls them equal.
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<int>("centsOrder");
        QTest::newRow("sum in another order") << (0.1 + 0.2) << 0.3 << true << 0;
        QTest::newRow("a tenth of a cent apart") << 10.001 << 10.0 << true << 0;
        QTest::newRow("a cent apart") << 10.01 << 10.0 << false << 1;
        // The gap of 0.006 is over half a cent, so the amounts differ and 10.006 rounds to 1001
        // cents.
        QTest::newRow("over half a cent apart") << 10.006 << 10.0 << false << 1;
        QTest::newRow("below half a cent, other cents") << 0.004 << 0.006 << true << -1;
        QTest::newRow("negative") << -5.0 << -4.99 << false << -1;
    }
    void comparisons()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, equal);
        QFETCH(int, centsOrder);
        // Each check runs in both directions to prove symmetry, and isZeroMoney of the difference
        // must agree with moneyEqual.
        QCOMPARE(moneyEqual(a, b), equal);
        QCOMPARE(moneyEqual(b, a), equal);
        QCOMPARE(compareCents(a, b), centsOrder);
        QCOMPARE(compareCents(b, a), -centsOrder);
        QCOMPARE(isZeroMoney(a - b), equal);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
