#pragma once
// The date and time that count for the office: the database server's, so that every
// workstation stamps and compares with the same clock whatever its own says.
//
// Tests move the clock through the seam below (a fixed moment, or an offset from the real
// time) to cross a month or a year; the seam applies to the server reading and to
// localToday(), the one "today" of rules that run without the database (two-digit years).

#include "core/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>

namespace quintor {

// The local clock's seam (localNow(), setFixedTime(), ...) is inherited: one seam for both.
class ServerClock : public LocalClock {
public:
    // The server's current local date and time, read with one statement (the dialect's
    // currentDateTime()), to the second. Throws DbError when it cannot be read.
    static QDateTime now(const QSqlDatabase &db);
    static QDate today(const QSqlDatabase &db) { return now(db).date(); }
};

} // namespace quintor
