#pragma once
// The database a test runs against. The backend comes from QUINTOR_TEST_BACKEND ("sqlite",
// the default, or "postgres"); the PostgreSQL server from QUINTOR_PG_HOST/QUINTOR_PG_PORT/
// QUINTOR_PG_USER (scripts/test.sh starts one). Every test process gets a database of its own,
// created empty at start and dropped at exit, so tests may run in parallel.

#include "db/Database.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTest>

namespace quintor::test {

Backend backendUnderTest();
QString backendName();

// Settings of the fresh database of this process (valid after TestDatabase is created).
ConnectionSettings testConnectionSettings();

// Opens another connection to the same database (a second workstation).
QSqlDatabase openExtraConnection(const QString &connectionName);
// The same, with waits for locks held by other sessions that end after one second.
QSqlDatabase openImpatientConnection(const QString &connectionName);
// Closes and forgets a connection opened by the two above.
void closeExtraConnection(const QString &connectionName);

// PostgreSQL only: the server ends the session of `db` (as when the network drops it) and
// this returns once it is gone; the connection object still believes it is open.
void terminateSession(const QSqlDatabase &db);

// Creates the database of this process and opens it as the default connection; drops it
// when destroyed.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // Drops and recreates the database, leaving the default connection open on it empty.
    static void recreate();
};

// Rows of a single-column or single-value query, for assertions.
QVariant scalar(const QString &sql, const QSqlDatabase &db = QSqlDatabase::database());
int rowCount(const QString &table, const QString &where = QString(),
             const QSqlDatabase &db = QSqlDatabase::database());

} // namespace quintor::test

// main() of a test that uses the database: run once per backend by CTest.
#define QUINTOR_DB_TEST_MAIN(TestObject)                                   \
    int main(int argc, char *argv[])                                       \
    {                                                                      \
        QApplication app(argc, argv);                                      \
        quintor::test::TestDatabase database;                              \
        TestObject tc;                                                     \
        return QTest::qExec(&tc, argc, argv);                              \
    }

// The same with the program's own application object (a QApplication subclass such as the
// one whose notify() hands escaped exceptions to the global error handler).
#define QUINTOR_DB_TEST_MAIN_WITH_APP(AppClass, TestObject)                \
    int main(int argc, char *argv[])                                       \
    {                                                                      \
        AppClass app(argc, argv);                                          \
        quintor::test::TestDatabase database;                              \
        TestObject tc;                                                     \
        return QTest::qExec(&tc, argc, argv);                              \
    }
