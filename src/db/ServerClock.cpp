#include "db/ServerClock.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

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

QDateTime applySeam(const QDateTime &real)
{
    const TestTime &t = testTime();
    if (t.fixed.isValid())
        return t.fixed;
    return t.offsetSeconds == 0 ? real : real.addSecs(t.offsetSeconds);
}

} // namespace

QDateTime ServerClock::now(const QSqlDatabase &db)
{
    if (testTime().fixed.isValid())
        return testTime().fixed;
    const QString sql = QStringLiteral("SELECT ") + SqlDialect::of(db).currentDateTime();
    QSqlQuery q(db);
    if (!execQuery(db, q, sql))
        throw DbError::fromSqlError(q.lastError(), sql);
    if (!q.next())
        throw DbError(QStringLiteral("O servidor não informou a data e a hora atuais."), QString(),
                      DbErrorCategory::Other, sql);
    const QVariant v = q.value(0);
    QDateTime moment = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime() : parseIsoStorageText(v.toString());
    if (!moment.isValid())
        throw DbError(QStringLiteral("O servidor informou uma data e hora que não se pode ler: %1").arg(v.toString()),
                      QString(), DbErrorCategory::Other, sql);
    moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return applySeam(moment);
}

QDateTime ServerClock::localNow()
{
    const QDateTime real = QDateTime::currentDateTime();
    return applySeam(QDateTime(real.date(), QTime(real.time().hour(), real.time().minute(), real.time().second())));
}

void ServerClock::setFixedTime(const QDateTime &moment) { testTime().fixed = moment; }

void ServerClock::setOffsetSeconds(qint64 seconds)
{
    testTime().fixed = QDateTime();
    testTime().offsetSeconds = seconds;
}

void ServerClock::clearTestTime() { testTime() = TestTime(); }

int expandTwoDigitYear(int twoDigitYear, int currentYear)
{
    const int first = currentYear - 50;
    int year = first - ((first % 100) + 100) % 100 + twoDigitYear % 100;
    if (year < first)
        year += 100;
    return year;
}

int expandTwoDigitYear(int twoDigitYear) { return expandTwoDigitYear(twoDigitYear, ServerClock::localToday().year()); }

} // namespace quintor
