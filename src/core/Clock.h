#pragma once
// This machine's date and time as the rules see it, with the seam tests use to move it (a
// fixed moment, or an offset from the real time) to cross a month or a year. The database
// server's clock (db/ServerClock.h) goes through the same seam.

#include <QDate>
#include <QDateTime>

namespace quintor {

class LocalClock {
public:
    // This machine's date and time to the second, under the seam: the one "today" of rules that
    // run without the database (two-digit years).
    static QDateTime localNow();
    static QDate localToday() { return localNow().date(); }

    // Test seam, for the whole process. A fixed moment wins over an offset.
    static void setFixedTime(const QDateTime &moment);
    static void setOffsetSeconds(qint64 seconds);
    static void clearTestTime();

    // `real` as the seam makes it: the fixed moment, or `real` moved by the offset.
    static QDateTime applyTestTime(const QDateTime &real);
    static bool hasFixedTime();
};

// Sets a fixed moment (or an offset) for the life of the scope: the clock of a test.
class ScopedTestTime {
public:
    explicit ScopedTestTime(const QDateTime &moment) { LocalClock::setFixedTime(moment); }
    explicit ScopedTestTime(qint64 offsetSeconds) { LocalClock::setOffsetSeconds(offsetSeconds); }
    ~ScopedTestTime() { LocalClock::clearTestTime(); }
    ScopedTestTime(const ScopedTestTime &) = delete;
    ScopedTestTime &operator=(const ScopedTestTime &) = delete;
};

// The year a two-digit year stands for: the one of the hundred years from `currentYear` - 50
// to `currentYear` + 49 that ends in those digits (in 2026: 76 is 1976, 75 is 2075). Every
// date typed or read with two year digits follows this one rule.
int expandTwoDigitYear(int twoDigitYear, int currentYear);
// The same, for the current year of localToday().
int expandTwoDigitYear(int twoDigitYear);

} // namespace quintor
