#pragma once
// The date and time that count for the office: the database server's, so that every
// workstation stamps and compares with the same clock whatever its own says.
//
// Tests move the clock through the seam below (a fixed moment, or an offset from the real
// time) to cross a month or a year; the seam applies to the server reading and to
// localToday(), the one "today" of rules that run without the database (two-digit years).

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>

namespace quintor {

class ServerClock {
public:
    // The server's current local date and time, read with one statement (the dialect's
    // currentDateTime()), to the second. Throws DbError when it cannot be read.
    static QDateTime now(const QSqlDatabase &db);
    static QDate today(const QSqlDatabase &db) { return now(db).date(); }

    // This machine's date and time under the same seam, for rules that cannot ask the server.
    static QDateTime localNow();
    static QDate localToday() { return localNow().date(); }

    // Test seam, for the whole process. A fixed moment wins over an offset.
    static void setFixedTime(const QDateTime &moment);
    static void setOffsetSeconds(qint64 seconds);
    static void clearTestTime();
};

// Sets a fixed moment (or an offset) for the life of the scope: the clock of a test.
class ScopedTestTime {
public:
    explicit ScopedTestTime(const QDateTime &moment) { ServerClock::setFixedTime(moment); }
    explicit ScopedTestTime(qint64 offsetSeconds) { ServerClock::setOffsetSeconds(offsetSeconds); }
    ~ScopedTestTime() { ServerClock::clearTestTime(); }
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
