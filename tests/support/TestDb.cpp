/*
 * Creates a fresh database for each TestDatabase object and shares its connection settings through
 * file-level state. QUINTOR_TEST_BACKEND selects the backend. SQLite uses a file in a process-wide
 * temporary directory, deleted with its WAL and shared-memory files before each open. PostgreSQL
 * creates a uniquely named database through a separate admin connection to the server's postgres
 * database, with host, port, user and password taken from QUINTOR_PG_* variables. Dropping first
 * closes every other connection. The remaining helpers open more connections with the same
 * settings and run single-value queries that throw DbError on failure.
 */
#include "TestDb.h"

#include "db/DbError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace quintor::test {

namespace {

// Holds the settings of the current test database. They stay set across recreate, so the
// PostgreSQL database name is reused.
ConnectionSettings g_settings;
std::unique_ptr<QTemporaryDir> g_tempDir;

// An unset or empty variable yields the fallback.
QString env(const char *name, const QString &fallback)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

ConnectionSettings serverSettings(const QString &database)
{
    ConnectionSettings s;
    s.backend = Backend::PostgreSQL;
    s.host = env("QUINTOR_PG_HOST", QStringLiteral("127.0.0.1"));
    // A port that is not a number becomes 0 through toInt.
    s.port = env("QUINTOR_PG_PORT", QStringLiteral("5432")).toInt();
    s.userName = env("QUINTOR_PG_USER", QStringLiteral("postgres"));
    s.password = env("QUINTOR_PG_PASSWORD", QString());
    s.database = database;
    s.applicationName = QStringLiteral("quintor-tests");
    return s;
}

const QString kAdminConnection = QStringLiteral("quintor_test_admin");

// Any failure ends the whole process with exit code 2, since no test can run without the server.
// The admin connection stays registered under kAdminConnection between calls.
void adminExec(const QString &sql)
{
    QSqlDatabase admin = openDatabase(serverSettings(QStringLiteral("postgres")), kAdminConnection);
    if (!admin.isOpen()) {
        std::fprintf(stderr, "cannot reach the PostgreSQL test server: %s\n",
                     qPrintable(admin.lastError().text()));
        std::exit(2);
    }
    QSqlQuery q(admin);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(2);
    }
    q.finish();
    admin.close();
}

void createAndOpen()
{
    if (backendUnderTest() == Backend::SQLite) {
        if (!g_tempDir)
            g_tempDir = std::make_unique<QTemporaryDir>();
        const QString file = g_tempDir->filePath(QStringLiteral("quintor-test.db"));
        // The journal files are removed along with the database file, so nothing from an earlier
        // database under this name carries over.
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        g_settings = ConnectionSettings{};
        g_settings.backend = Backend::SQLite;
        g_settings.database = file;
    } else {
        if (g_settings.database.isEmpty() || g_settings.backend != Backend::PostgreSQL) {
            // The name combines the process id, the last eight digits of the millisecond clock and
            // a random number below one million, for example qt_4121_51234567_98765. Runs sharing
            // one server therefore get different databases.
            const QString name = QStringLiteral("qt_%1_%2_%3")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QDateTime::currentMSecsSinceEpoch() % 100000000)
                                     .arg(QRandomGenerator::global()->bounded(1000000));
            g_settings = serverSettings(name);
        }
        // Using template0 lets the new database take UTF8 whatever the encoding of template1.
        adminExec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(g_settings.database));
    }
    QSqlDatabase db = openDatabase(g_settings);
    if (!db.isOpen()) {
        std::fprintf(stderr, "cannot open the test database: %s\n", qPrintable(db.lastError().text()));
        std::exit(2);
    }
}

void closeAll()
{
    // Closes every connection except the admin one, without removing it. database(name, false)
    // does not reopen a closed connection.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name == kAdminConnection)
            continue;
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
}

void dropDatabase()
{
    closeAll();
    // Only PostgreSQL needs an explicit drop; WITH (FORCE) also ends sessions still connected. The
    // SQLite file is deleted by createAndOpen or with the directory.
    if (g_settings.backend == Backend::PostgreSQL && !g_settings.database.isEmpty())
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(g_settings.database));
}

} // namespace

Backend backendUnderTest()
{
    // The value is lower-cased, so "Postgres" also works. Any other value, or an unset variable,
    // selects SQLite.
    return qgetenv("QUINTOR_TEST_BACKEND").toLower() == "postgres" ? Backend::PostgreSQL : Backend::SQLite;
}

QString backendName()
{
    return backendUnderTest() == Backend::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres");
}

ConnectionSettings testConnectionSettings() { return g_settings; }

QSqlDatabase openExtraConnection(const QString &connectionName)
{
    return openDatabase(g_settings, connectionName);
}

QSqlDatabase openImpatientConnection(const QString &connectionName)
{
    ConnectionSettings s = g_settings;
    // Same settings as the test database, but with the lock timeout set to one second.
    s.lockTimeoutSeconds = 1;
    return openDatabase(s, connectionName);
}

void closeExtraConnection(const QString &connectionName)
{
    {
        // The inner scope destroys this handle before removeDatabase, which warns while a
        // QSqlDatabase for the name is still alive.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

void terminateSession(const QSqlDatabase &db)
{
    // The pid comes from the given connection. The terminate call and the polling run through
    // scalar without db, so on a connection other than the one being ended.
    const int pid = scalar(QStringLiteral("SELECT pg_backend_pid()"), db).toInt();
    if (!scalar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)).toBool())
        qWarning("the session %d was not terminated", pid);
    // The server ends the session a moment later.
    for (int i = 0; i < 100 && scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).toInt() > 0; ++i)
        QTest::qWait(20);
}

TestDatabase::TestDatabase() { createAndOpen(); }

TestDatabase::~TestDatabase()
{
    dropDatabase();
    // Resetting the directory also deletes the SQLite file.
    g_tempDir.reset();
}

void TestDatabase::recreate()
{
    dropDatabase();
    createAndOpen();
}

QVariant scalar(const QString &sql, const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError::fromSqlError(q.lastError(), sql);
    // With no row the result is an invalid QVariant, which toInt turns into 0.
    return q.next() ? q.value(0) : QVariant();
}

int rowCount(const QString &table, const QString &where, const QSqlDatabase &db)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    // The condition is appended as given; for example, rowCount("USUARIOS", "CSITUACAO = 'A'")
    // runs SELECT COUNT(*) FROM USUARIOS WHERE CSITUACAO = 'A'.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return scalar(sql, db).toInt();
}

} // namespace quintor::test
