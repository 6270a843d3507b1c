/*
 * Opens SQLite or PostgreSQL connections and runs statements on them with one way of handling
 * failures. runStatement and PreparedStatement pass the text through serverStatementText, which
 * refuses a second statement and rewrites unprefixed literals holding backslashes for PostgreSQL.
 * They then turn driver failures into DbError, giving lock timeouts, statement timeouts and lost
 * connections their own messages and reopening a lost connection with its session settings
 * reapplied. A set of connection names remembers losses already reported, so the next statement
 * reopens quietly instead of reporting the loss again. A nesting counter drives an activity hook,
 * and a mutex-guarded table counts statements per connection name.
 */
#include "db/Database.h"

#include "db/DbError.h"

#include <QSet>
#include <QStringList>

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

#ifdef QUINTOR_SQLITE_UNICODE_LIKE
#include <sqlite3.h>
#endif

namespace quintor {

namespace {

#ifdef QUINTOR_SQLITE_UNICODE_LIKE
// like(pattern, text[, escape]) comparing without regard to case over all of Unicode.
bool likeMatch(const QString &pattern, int pi, const QString &text, int ti, QChar escape)
{
    // Walks pattern and text together, comparing case-folded characters; '_' takes any one
    // character, '%' tries every possible start of the remaining text, and the escape makes the
    // next pattern character literal. Example: "a%c" against "ABxC": 'a' matches 'A', then '%'
    // tries starts 1 to 4 and "c" matches at 3, leaving both exhausted.
    while (pi < pattern.size()) {
        QChar p = pattern.at(pi);
        // An escape that is the last pattern character is not given this treatment and is read
        // like any other pattern character.
        if (p == escape && !escape.isNull() && pi + 1 < pattern.size()) {
            if (ti >= text.size() || text.at(ti).toCaseFolded() != pattern.at(pi + 1).toCaseFolded())
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (p == QLatin1Char('%')) {
            // A run of '%' counts as one; a trailing one matches whatever text remains.
            while (pi < pattern.size() && pattern.at(pi) == QLatin1Char('%'))
                ++pi;
            if (pi == pattern.size())
                return true;
            // The start goes up to text.size() inclusive so that '%' can also match an empty tail.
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
    // The pattern is used up; it matches only if the text is used up too.
    return ti == text.size();
}

void sqliteUnicodeLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // SQLite calls like() with the pattern first and the text second; either being NULL makes the
    // result NULL rather than false.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])));
    QChar escape;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString esc = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[2])));
        // An ESCAPE of other than exactly one character is reported as an SQL error instead of a
        // match result.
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
    // The driver handle is a QVariant wrapping the native pointer; its type name confirms a SQLite
    // connection before the cast.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.data());
    if (!raw)
        return;
    // Registering like for two and three arguments replaces LIKE both without and with an ESCAPE
    // clause; it is marked deterministic because the result depends only on the arguments.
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

namespace {

// The session settings applied when a PostgreSQL connection starts: they take precedence
// over the server's configuration and over ALTER DATABASE / ALTER ROLE defaults, and are in
// force before Qt's driver looks at how the server reads backslashes.
QString pgSessionOptions(const ConnectionSettings &settings)
{
    // Settings are in seconds and the server takes milliseconds; negatives clamp to 0, which
    // PostgreSQL reads as no limit. Example: lockTimeoutSeconds 5 gives lock_timeout=5000.
    QStringList options{QStringLiteral("-c standard_conforming_strings=on"),
                        QStringLiteral("-c client_min_messages=warning"),
                        QStringLiteral("-c lock_timeout=%1").arg(qMax(0, settings.lockTimeoutSeconds) * 1000),
                        QStringLiteral("-c statement_timeout=%1").arg(qMax(0, settings.statementTimeoutSeconds) * 1000)};
    // The -c flags travel in libpq's options keyword, quoted so that the spaces between them stay
    // inside one value.
    return QStringLiteral("options='%1'").arg(options.join(QLatin1Char(' ')));
}

// What every session needs after it opens (also after a lost connection is opened again).
bool configureSession(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (SqlDialect::of(db).isSQLite()) {
        installSqliteFunctions(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        return true;
    }
    // Set again here, so that the statement texts are read as written even where the start-up
    // options did not reach the server (a pooler that drops them).
    q.exec(QStringLiteral("SET standard_conforming_strings = on"));
    q.exec(QStringLiteral("SET client_min_messages = warning"));
    return true;
}

// The nesting depth of StatementActivity guards; only the outermost guard calls the hook.
int g_activityDepth = 0;
StatementActivityHook &activityHook()
{
    static StatementActivityHook hook;
    return hook;
}

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The end (index of the closing quote) of a literal opened at `open`; -1 when unterminated.
qsizetype literalEnd(const QString &sql, qsizetype open, bool backslashEscapes)
{
    // Inside a literal a doubled quote stands for one quote, and with backslashEscapes a backslash
    // skips the next character. Example: in 'it''s' the '' pair is passed over and the final quote
    // is returned.
    const QChar quote = sql.at(open);
    for (qsizetype j = open + 1; j < sql.size(); ++j) {
        const QChar c = sql.at(j);
        if (backslashEscapes && c == QLatin1Char('\\')) {
            ++j;
            continue;
        }
        if (c == quote) {
            if (j + 1 < sql.size() && sql.at(j + 1) == quote) {
                ++j;
                continue;
            }
            return j;
        }
    }
    return -1;
}

DbError severalStatements(const QString &sql)
{
    // 42601 is the SQLSTATE for a syntax error.
    return DbError(QStringLiteral("O comando foi recusado: contém mais de uma instrução SQL."), QStringLiteral("42601"),
                   DbErrorCategory::Other, sql);
}

bool isConnectionFailure(const QSqlError &error, const QSqlDatabase &db)
{
    // For SQLite a failure counts as a lost connection only when the driver has closed the handle.
    if (SqlDialect::of(db).isSQLite())
        return !db.isOpen();
    const QString code = error.nativeErrorCode().trimmed();
    // 08: connection exception; 57P01-57P03: the server shut the session down or is starting.
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
        return true;
    if (!code.isEmpty())
        return false;  // an ordinary SQL error: the session is alive
    if (error.type() == QSqlError::ConnectionError || !db.isOpen())
        return true;
    // With no code and the handle still open, a trivial query decides whether the server still
    // answers.
    QSqlQuery probe(db);
    return !probe.exec(QStringLiteral("SELECT 1"));
}

bool isLockTimeout(const QString &code, Backend backend)
{
    // 55P03 is PostgreSQL's lock_not_available.
    if (backend == Backend::PostgreSQL)
        return code == QLatin1String("55P03");
    bool numeric = false;
    const int value = code.toInt(&numeric);
    // The low byte of a SQLite code is its primary result, so extended codes match too: 517 masks
    // to 5.
    return numeric && ((value & 0xFF) == 5 || (value & 0xFF) == 6);  // SQLITE_BUSY, SQLITE_LOCKED
}

// Opens a connection that was lost (or closed) again, with its session settings.
bool reopen(QSqlDatabase &db)
{
    // Closing first makes open() start a new session even when the handle still reports being
    // open.
    db.close();
    if (!db.open())
        return false;
    return configureSession(db);
}

// Connections found lost whose operation already told the user so.
QSet<QString> &lostConnections()
{
    static QSet<QString> names;
    return names;
}

// The connection a query was made on (QSqlQuery does not say; its driver does).
QSqlDatabase databaseOf(const QSqlQuery &query)
{
    // The query's driver pointer is compared with each registered connection's; no match gives an
    // invalid database, which callers test with isValid().
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driver() == query.driver())
            return db;
    }
    return QSqlDatabase();
}

[[noreturn]] void throwStatementFailure(QSqlQuery &query, QSqlDatabase db, Backend backend, const QString &sql);

} // namespace

QString lockTimeoutMessage()
{
    return QStringLiteral("Os dados estão em uso por outro usuário e a espera terminou sem que fossem liberados. "
                          "Nada foi gravado: tente de novo em instantes.");
}

QString statementTimeoutMessage()
{
    return QStringLiteral("A operação demorou mais que o tempo limite do banco de dados e foi cancelada. "
                          "Nada foi gravado: tente de novo ou restrinja a consulta.");
}

QString connectionLostMessage()
{
    return QStringLiteral("A conexão com o banco de dados foi perdida (o servidor pode ter sido reiniciado). "
                          "A operação não foi concluída: repita-a.");
}

QSqlDatabase openDatabase(const ConnectionSettings &settings, const QString &connectionName)
{
    const QString driver = settings.backend == Backend::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    // A registered name is fetched without opening it, and an open one is closed so the new
    // settings take effect.
    QSqlDatabase db = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false)
                                                             : QSqlDatabase::addDatabase(driver, connectionName);
    if (db.isOpen())
        db.close();
    // A connection name cannot change its driver, so a name registered with the other backend is
    // removed and added again; the local handle is released first so removeDatabase finds no copy
    // of it in use.
    if (db.driverName() != driver) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        db = QSqlDatabase::addDatabase(driver, connectionName);
    }
    db.setDatabaseName(settings.database);
    if (settings.backend == Backend::SQLite) {
        // SQLite has no server timeout; the lock wait becomes the driver's busy timeout in
        // milliseconds.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, settings.lockTimeoutSeconds) * 1000));
    } else {
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setUserName(settings.userName);
        db.setPassword(settings.password);
        QString app = settings.applicationName;
        if (!settings.workstation.isEmpty())
            app += QLatin1Char('@') + settings.workstation;
        // Quotes, spaces, semicolons and backslashes are stripped because the name is embedded in
        // the quoted, ';'-separated option string, and at most 60 characters are sent. Example:
        // "My App" at workstation "PC 2" gives "MyApp@PC2".
        app.remove(QLatin1Char('\'')).remove(QLatin1Char(' ')).remove(QLatin1Char(';')).remove(QLatin1Char('\\'));
        QString options = QStringLiteral("connect_timeout=10;");
        if (!app.isEmpty())
            options += QStringLiteral("application_name='%1';").arg(app.left(60));
        db.setConnectOptions(options + pgSessionOptions(settings));
    }
    // On failure the unopened handle is returned, so its lastError() still tells why.
    if (!db.open())
        return db;
    configureSession(db);
    return db;
}

QString serverStatementText(const QString &sql, Backend backend)
{
    if (backend == Backend::SQLite)
        return sql;  // SQLite reads literals as written, and its driver runs one statement only
    QString out;
    out.reserve(sql.size() + 8);
    bool ended = false;  // a ';' was met: only blanks and comments may follow
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c.isSpace()) {
            out += c;
            continue;
        }
        // Line comments are copied through to their newline, or the end, so a ';' or quote inside
        // them is not read as code.
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            if (end < 0)
                end = n - 1;
            out += QStringView(sql).mid(i, end - i + 1);
            i = end;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 0;
            qsizetype j = i;
            for (; j < n; ++j) {
                if (sql.at(j) == QLatin1Char('/') && j + 1 < n && sql.at(j + 1) == QLatin1Char('*')) {
                    ++depth;
                    ++j;
                } else if (sql.at(j) == QLatin1Char('*') && j + 1 < n && sql.at(j + 1) == QLatin1Char('/')) {
                    ++j;
                    if (--depth == 0)
                        break;
                }
            }
            const qsizetype end = qMin(j, n - 1);
            out += QStringView(sql).mid(i, end - i + 1);
            i = end;
            continue;
        }
        // Anything besides blanks and comments after a ';' is a second statement, refused before
        // anything is sent. Example: "SELECT 1; -- done" passes, "SELECT 1; SELECT 2" throws at
        // the second S.
        if (ended)
            throw severalStatements(sql);
        if (c == QLatin1Char(';')) {
            ended = true;
            out += c;
            continue;
        }
        const QChar previous = i > 0 ? sql.at(i - 1) : QChar();
        if (c == QLatin1Char('\'')) {
            // E'...' reads backslash escapes; a prefix such as U& or X keeps its own rules.
            const bool prefixed = i > 0 && (isIdentifierChar(previous) || previous == QLatin1Char('&'));
            // An E before the quote counts only when it is not the end of a longer word.
            const bool escapeString = prefixed && (previous == QLatin1Char('E') || previous == QLatin1Char('e'))
                                      && (i < 2 || !isIdentifierChar(sql.at(i - 2)));
            const qsizetype end = literalEnd(sql, i, escapeString);
            if (end < 0) {  // unterminated: the server reports it
                out += QStringView(sql).mid(i);
                break;
            }
            const QStringView body = QStringView(sql).mid(i + 1, end - i - 1);
            // An unprefixed literal with a backslash is sent as E'...' with each backslash
            // doubled, so the server reads the same characters whatever its backslash setting.
            // Example: 'C:\tmp' becomes E'C:\\tmp'.
            if (!prefixed && body.contains(QLatin1Char('\\'))) {
                QString doubled = body.toString();
                doubled.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
                out += QLatin1String("E'") + doubled + QLatin1Char('\'');
            } else {
                out += QStringView(sql).mid(i, end - i + 1);
            }
            i = end;
            continue;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype end = literalEnd(sql, i, false);
            if (end < 0) {
                out += QStringView(sql).mid(i);
                break;
            }
            out += QStringView(sql).mid(i, end - i + 1);
            i = end;
            continue;
        }
        // A dollar-quoted body is copied untouched up to its closing tag, unclosed bodies running
        // to the end; a '$' followed by a digit, as in $1, is not a tag and is copied as it
        // stands.
        if (c == QLatin1Char('$') && !isIdentifierChar(previous)) {
            // $tag$ ... $tag$ (function bodies); $1 is a parameter.
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            if (j < n && sql.at(j) == QLatin1Char('$') && (j == i + 1 || !sql.at(i + 1).isDigit())) {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype close = sql.indexOf(tag, j + 1);
                const qsizetype end = close < 0 ? n - 1 : close + tag.size() - 1;
                out += QStringView(sql).mid(i, end - i + 1);
                i = end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void setStatementActivityHook(StatementActivityHook hook)
{
    activityHook() = std::move(hook);
}

StatementActivity::StatementActivity()
{
    // Nested guards report once: the hook hears true when the first begins and false when the last
    // ends.
    if (g_activityDepth++ == 0 && activityHook())
        activityHook()(true);
}

StatementActivity::~StatementActivity()
{
    if (--g_activityDepth == 0 && activityHook())
        activityHook()(false);
}

void runStatement(QSqlQuery &query, const QString &sql, const QVariantList &binds)
{
    StatementActivity activity;
    // The connection is looked up to count the statement and learn its backend; when none is
    // found, SQLite rules apply and the text goes unchanged.
    QSqlDatabase db = databaseOf(query);
    if (db.isValid())
        countStatement(db);
    const Backend backend = db.isValid() ? SqlDialect::of(db).backend() : Backend::SQLite;
    const QString text = serverStatementText(sql, backend);
    if (db.isValid() && !db.isOpen()) {
        // Lost by an earlier operation that said so, or never opened: opened again now and
        // the statement runs. Closed under us (the driver gave up on a dead session): opened
        // again, but this operation stops, as a transaction it belonged to is gone.
        const bool told = db.isOpenError() || lostConnections().contains(db.connectionName());
        if (!reopen(db)) {
            // A failed reopen is remembered, so the next statement counts the loss as already
            // reported and only tries to reopen.
            lostConnections().insert(db.connectionName());
            throw DbError(QStringLiteral("Não foi possível abrir a conexão com o banco de dados: %1")
                              .arg(db.lastError().text().trimmed()),
                          QStringLiteral("08001"), DbErrorCategory::Other, sql);
        }
        lostConnections().remove(db.connectionName());
        if (!told)
            throw DbError(connectionLostMessage(), QStringLiteral("08006"), DbErrorCategory::Other, sql);
    }
    bool ok;
    // Without binds the text runs directly; with binds it is prepared and the values are bound in
    // order to its positional placeholders.
    if (binds.isEmpty()) {
        ok = query.exec(text);
    } else {
        ok = query.prepare(text);
        if (ok) {
            for (const QVariant &value : binds)
                query.addBindValue(value);
            ok = query.exec();
        }
    }
    if (ok)
        return;
    throwStatementFailure(query, db, backend, sql);
}

namespace {

[[noreturn]] void throwStatementFailure(QSqlQuery &query, QSqlDatabase db, Backend backend, const QString &sql)
{
    const QSqlError error = query.lastError();
    const QString code = error.nativeErrorCode().trimmed();
    // Lock and statement timeouts are tested before connection loss so that each gets its own
    // message; 57014 is PostgreSQL's query_canceled.
    if (isLockTimeout(code, backend))
        throw DbError(lockTimeoutMessage(), code, DbErrorCategory::Other, sql);
    if (backend == Backend::PostgreSQL && code == QLatin1String("57014"))
        throw DbError(statementTimeoutMessage(), code, DbErrorCategory::Other, sql);
    if (db.isValid() && isConnectionFailure(error, db)) {
        // When the server is still away, the next operation tries again.
        if (reopen(db))
            lostConnections().remove(db.connectionName());
        else
            lostConnections().insert(db.connectionName());
        throw DbError(connectionLostMessage(), code.isEmpty() ? QStringLiteral("08006") : code,
                      DbErrorCategory::Other, sql);
    }
    throw DbError::fromSqlError(error, sql);
}

} // namespace

PreparedStatement::PreparedStatement(const QSqlDatabase &db, const QString &sql)
    : m_db(db), m_query(db), m_sql(sql), m_backend(SqlDialect::of(db).backend())
{
    // Forward-only spares the driver from keeping result rows for moving backwards.
    m_query.setForwardOnly(true);
}

void PreparedStatement::run(const QVariantList &binds)
{
    StatementActivity activity;
    countStatement(m_db);
    // The text is prepared once and reused by later runs; only the bound values change.
    if (!m_prepared) {
        if (!m_query.prepare(serverStatementText(m_sql, m_backend)))
            throwStatementFailure(m_query, m_db, m_backend, m_sql);
        m_prepared = true;
    }
    const SqlDialect &dialect = SqlDialect::forBackend(m_backend);
    // Each value passes through the backend's storageValue before being bound by position.
    for (int i = 0; i < binds.size(); ++i)
        m_query.bindValue(i, dialect.storageValue(binds.at(i)));
    if (!m_query.exec()) {
        // A failed statement may leave the connection's prepared statement unusable.
        m_prepared = false;
        throwStatementFailure(m_query, m_db, m_backend, m_sql);
    }
    // The affected row count is read before finish() ends the statement.
    m_rowsAffected = m_query.numRowsAffected();
    if (!m_query.isSelect())
        m_query.finish();  // SQLite: a statement left open keeps a commit from ending
}

void execStatement(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // runStatement throws on failure, so finish() runs only after a success, releasing the
    // statement at once.
    runStatement(q, sql);
    q.finish();
}

namespace {

struct StatementCounts {
    // Every count and every read of the hash takes this mutex.
    QMutex mutex;
    QHash<QString, quint64> byConnection;
};

StatementCounts &statementCounts()
{
    static StatementCounts counts;
    return counts;
}

} // namespace

void countStatement(const QSqlDatabase &db)
{
    StatementCounts &counts = statementCounts();
    const QMutexLocker lock(&counts.mutex);
    // A name counted for the first time starts from zero through operator[].
    ++counts.byConnection[db.connectionName()];
}

quint64 statementCount(const QString &connectionName)
{
    StatementCounts &counts = statementCounts();
    const QMutexLocker lock(&counts.mutex);
    // A name never counted reads as 0.
    return counts.byConnection.value(connectionName);
}

// Counts the statement and runs it as it stands, without runStatement's text rewriting,
// reconnection or error mapping; the caller gets the driver's result.
bool execQuery(const QSqlDatabase &db, QSqlQuery &query)
{
    countStatement(db);
    return query.exec();
}

bool execQuery(const QSqlDatabase &db, QSqlQuery &query, const QString &sql)
{
    countStatement(db);
    return query.exec(sql);
}

} // namespace quintor
