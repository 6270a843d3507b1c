#pragma once
// Opening a connection to the office's database on either backend.

#include "db/SqlDialect.h"

#include <QSqlDatabase>
#include <QString>

namespace quintor {

struct ConnectionSettings {
    Backend backend = Backend::SQLite;
    QString database;         // SQLite: the file; PostgreSQL: the database name
    QString host;             // PostgreSQL only
    int port = 5432;          // PostgreSQL only
    QString userName;
    QString password;
    QString applicationName;  // shown by the server among its sessions
    QString workstation;      // the machine's network name, where the backend takes it
};

// Opens (or reopens) the connection named `connectionName` with `settings`. On failure the
// returned database is closed and lastError() holds the driver's text. On SQLite the
// connection waits for locks held by other programs, and LIKE folds case over all of
// Unicode as the offices' server did; on PostgreSQL notices are silenced.
QSqlDatabase openDatabase(const ConnectionSettings &settings,
                          const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));

// Runs a statement that returns no rows; throws DbError on failure.
void execStatement(const QSqlDatabase &db, const QString &sql);

} // namespace quintor
