#pragma once
// Opening a connection to the office's database on either backend, and running statements
// on it. Every statement the data layer runs goes through runStatement(): it refuses a text
// that holds more than one statement, keeps literals meaning what they were written to mean
// whatever the server's settings, tells the application when statements begin and end (the
// program shows a wait cursor), and turns timeouts and a lost connection into clear messages
// (a lost connection is opened again for the next operation).

#include "db/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>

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
    // Bounded waits: for a lock held by another session (PostgreSQL lock_timeout, SQLite's
    // busy timeout) and for any one statement (PostgreSQL statement_timeout; 0: no limit).
    int lockTimeoutSeconds = 15;
    int statementTimeoutSeconds = 300;
};

// Opens (or reopens) the connection named `connectionName` with `settings`. On failure the
// returned database is closed and lastError() holds the driver's text. On SQLite the
// connection waits for locks held by other programs up to the lock timeout, and LIKE folds
// case over all of Unicode as the offices' server did; on PostgreSQL the session starts with
// standard_conforming_strings on (a backslash is an ordinary character in '...'), the two
// timeouts set and notices silenced, whatever the server's or the database's defaults say.
QSqlDatabase openDatabase(const ConnectionSettings &settings,
                          const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));

// Runs `sql` on `query` (prepared, with `binds` for its '?' marks, when there are any).
// Throws DbError: more than one statement in `sql` is refused before anything runs; a lock
// or statement timeout and a lost connection carry their own Portuguese messages.
void runStatement(QSqlQuery &query, const QString &sql, const QVariantList &binds = {});

// A statement prepared once and run many times with new values for its '?' marks (the
// writes of a job that repeats per client or per row): the server parses it once. Failures
// throw DbError with the same texts as runStatement(); values are bound as the backend
// stores them (dates as ISO text on SQLite).
class PreparedStatement {
public:
    PreparedStatement(const QSqlDatabase &db, const QString &sql);
    void run(const QVariantList &binds);  // throws DbError
    int rowsAffected() const { return m_rowsAffected; }  // by the last run()
    QSqlQuery &query() { return m_query; }  // the rows of a SELECT

private:
    QSqlDatabase m_db;
    QSqlQuery m_query;
    QString m_sql;
    Backend m_backend;
    bool m_prepared = false;
    int m_rowsAffected = 0;
};

// Runs a statement that returns no rows; throws DbError on failure.
void execStatement(const QSqlDatabase &db, const QString &sql);

// The text sent to a server of `backend` for `sql`, which is written as standard SQL (a
// quote inside a literal doubled, a backslash an ordinary character). On PostgreSQL a literal
// holding a backslash goes as E'...' with the backslash doubled, which means the same whether
// standard_conforming_strings is on or off. Throws DbError when `sql` holds more than one
// statement (a ';' outside literals, quoted names and comments, other than a final one).
QString serverStatementText(const QString &sql, Backend backend);

// Statement activity, for the wait cursor: `hook(true)` when the first of nested statements
// begins, `hook(false)` when the last one ends. The application installs it; db/ has no
// widgets. A scope marks a longer piece of work (opening a data set and reading its rows).
using StatementActivityHook = std::function<void(bool running)>;
void setStatementActivityHook(StatementActivityHook hook);

class StatementActivity {
public:
    StatementActivity();
    ~StatementActivity();
    StatementActivity(const StatementActivity &) = delete;
    StatementActivity &operator=(const StatementActivity &) = delete;
};

// Texts of the bounded waits and of a lost connection.
QString lockTimeoutMessage();
QString statementTimeoutMessage();
QString connectionLostMessage();

// The one place the data layer runs a statement: `query` (made on `db`) runs its prepared
// statement, or `sql` when given, and the statement counts on the connection. False on
// failure, with the error in query.lastError().
bool execQuery(const QSqlDatabase &db, QSqlQuery &query);
bool execQuery(const QSqlDatabase &db, QSqlQuery &query, const QString &sql);
// Counts a statement that the data layer runs by other means (the driver's commit).
void countStatement(const QSqlDatabase &db);

// Statements run through execQuery() on the connection named `connectionName` since the
// program started (per connection name, whatever the database behind it).
quint64 statementCount(const QString &connectionName);
inline quint64 statementCount(const QSqlDatabase &db) { return statementCount(db.connectionName()); }

// How many statements a piece of work ran on one connection: counts from its creation, so
// that tests and benchmarks can assert that a job runs a fixed number of statements, not
// one per row.
class StatementCounter {
public:
    explicit StatementCounter(const QSqlDatabase &db)
        : m_connectionName(db.connectionName()), m_start(statementCount(m_connectionName)) {}
    quint64 count() const { return statementCount(m_connectionName) - m_start; }
    void reset() { m_start = statementCount(m_connectionName); }

private:
    QString m_connectionName;
    quint64 m_start;
};

} // namespace quintor
