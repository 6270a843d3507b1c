/*
 * Passes the real clock through one process-wide test-time record and expands two-digit years
 * against the current year of that clock. localNow() hands its result to applyTestTime().
 * setOffsetSeconds() also clears any fixed moment, and clearTestTime() resets both the moment and
 * the offset.
 */
#include "core/Clock.h"

#include <QTime>

namespace quintor {

namespace {

struct TestTime {
    QDateTime fixed;
    qint64 offsetSeconds = 0;
};

TestTime &testTime()
{
    static TestTime t;
    return t;
}

} // namespace

QDateTime LocalClock::applyTestTime(const QDateTime &real)
{
    const TestTime &t = testTime();
    if (t.fixed.isValid())
        return t.fixed;
    return t.offsetSeconds == 0 ? real : real.addSecs(t.offsetSeconds);
}

bool LocalClock::hasFixedTime() { return testTime().fixed.isValid(); }

QDateTime LocalClock::localNow()
{
    const QDateTime real = QDateTime::currentDateTime();
    // Rebuilds the time from hour, minute and second, so the milliseconds are dropped before the
    // seam applies.
    return applyTestTime(QDateTime(real.date(), QTime(real.time().hour(), real.time().minute(), real.time().second())));
}

void LocalClock::setFixedTime(const QDateTime &moment) { testTime().fixed = moment; }

void LocalClock::setOffsetSeconds(qint64 seconds)
{
    testTime().fixed = QDateTime();
    testTime().offsetSeconds = seconds;
}

void LocalClock::clearTestTime() { testTime() = TestTime(); }

int expandTwoDigitYear(int twoDigitYear, int currentYear)
{
    const int first = currentYear - 50;
    // The expression finds the century of `first`, and the double modulo keeps it right for a
    // negative `first`. In 2026, first = 1976 and its century is 1900. Then 76 gives 1976, and 75
    // gives 1975, which is below first, so it becomes 2075.
    int year = first - ((first % 100) + 100) % 100 + twoDigitYear % 100;
    if (year < first)
        year += 100;
    return year;
}

int expandTwoDigitYear(int twoDigitYear) { return expandTwoDigitYear(twoDigitYear, LocalClock::localToday().year()); }

} // namespace quintor
