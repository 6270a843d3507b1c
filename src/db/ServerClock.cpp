/*
 * Reads the server's current date and time with one SELECT of the dialect's currentDateTime()
 * expression. It accepts either a native date-time or ISO text read by parseIsoStorageText(), and
 * passes the result through the inherited test seam. When hasFixedTime() is set, no query runs.
 */
#include "db/ServerClock.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace quintor {

QDateTime ServerClock::now(const QSqlDatabase &db)
{
    if (hasFixedTime())
        return applyTestTime(QDateTime());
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
    // Milliseconds are cut off so the moment is whole seconds on both backends.
    moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return applyTestTime(moment);
}

} // namespace quintor
