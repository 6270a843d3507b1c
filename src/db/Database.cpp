#include "db/Database.h"

#include "db/DbError.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#ifdef QUINTOR_SQLITE_UNICODE_LIKE
#include <sqlite3.h>
#endif

namespace quintor {

namespace {

#ifdef QUINTOR_SQLITE_UNICODE_LIKE
// like(pattern, text[, escape]) comparing without regard to case over all of Unicode.
bool likeMatch(const QString &pattern, int pi, const QString &text, int ti, QChar escape)
{
    while (pi < pattern.size()) {
        QChar p = pattern.at(pi);
        if (p == escape && !escape.isNull() && pi + 1 < pattern.size()) {
            if (ti >= text.size() || text.at(ti).toCaseFolded() != pattern.at(pi + 1).toCaseFolded())
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (p == QLatin1Char('%')) {
            while (pi < pattern.size() && pattern.at(pi) == QLatin1Char('%'))
                ++pi;
            if (pi == pattern.size())
                return true;
            for (int start = ti; start <= text.size(); ++start)
                if (likeMatch(pattern, pi, text, start, escape))
                    return true;
            return false;
        }
        if (ti >= text.size())
            return false;
        if (p != QLatin1Char('_') && p.toCaseFolded() != text.at(ti).toCaseFolded())
            return false;
        ++pi;
        ++ti;
    }
    return ti == text.size();
}

void sqliteUnicodeLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])));
    QChar escape;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString esc = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[2])));
        if (esc.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = esc.at(0);
    }
    sqlite3_result_int(context, likeMatch(pattern, 0, text, 0, escape) ? 1 : 0);
}

void installSqliteFunctions(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.data());
    if (!raw)
        return;
    sqlite3_create_function_v2(raw, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteUnicodeLike,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(raw, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteUnicodeLike,
                               nullptr, nullptr, nullptr);
}

#else
// Without the shared library (see CMakeLists.txt) SQLite's own LIKE folds ASCII letters only.
void installSqliteFunctions(QSqlDatabase &) {}
#endif

} // namespace

QSqlDatabase openDatabase(const ConnectionSettings &settings, const QString &connectionName)
{
    const QString driver = settings.backend == Backend::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    QSqlDatabase db = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false)
                                                             : QSqlDatabase::addDatabase(driver, connectionName);
    if (db.isOpen())
        db.close();
    if (db.driverName() != driver) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        db = QSqlDatabase::addDatabase(driver, connectionName);
    }
    db.setDatabaseName(settings.database);
    if (settings.backend == Backend::SQLite) {
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setUserName(settings.userName);
        db.setPassword(settings.password);
        QString app = settings.applicationName;
        if (!settings.workstation.isEmpty())
            app += QLatin1Char('@') + settings.workstation;
        app.remove(QLatin1Char('\'')).remove(QLatin1Char(' ')).remove(QLatin1Char(';'));
        db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=%1").arg(app.left(60)));
    }
    if (!db.open())
        return db;
    QSqlQuery q(db);
    if (settings.backend == Backend::SQLite) {
        installSqliteFunctions(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } else {
        q.exec(QStringLiteral("SET client_min_messages=warning"));
    }
    return db;
}

void execStatement(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError::fromSqlError(q.lastError(), sql);
}

} // namespace quintor
