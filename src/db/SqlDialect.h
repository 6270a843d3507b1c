#pragma once
// What differs between the backends in statements composed as text. One dialect per
// connection: SqlDialect::of(db). Everything else is written once, in plain SQL that runs on
// both (SUBSTRING(x, a, b), COALESCE, CASE, UPPER, standard joins).

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace quintor {

enum class Backend { SQLite, PostgreSQL };

class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // The dialect of a connection, chosen by its driver ("QSQLITE" or "QPSQL").
    static const SqlDialect &of(const QSqlDatabase &db);
    static const SqlDialect &forBackend(Backend backend);

    virtual Backend backend() const = 0;
    bool isSQLite() const { return backend() == Backend::SQLite; }

    // The one quoting helper: a text literal that no typed value can end or extend.
    static QString quote(const QString &text);
    // A LIKE pattern that matches `text` literally (%, _ and the escape character escaped),
    // with optional wildcards around it; use with likeEscapeClause().
    static QString likeLiteral(const QString &text, bool anyPrefix, bool anySuffix);
    static QString likeEscapeClause() { return QStringLiteral(" ESCAPE '\\'"); }

    virtual QString concat(const QStringList &parts) const;
    virtual QString length(const QString &expr) const = 0;
    // `select` followed by the clause that keeps only its first n rows.
    virtual QString firstRows(const QString &select, int n) const;
    // The server's current local date and time.
    virtual QString currentDateTime() const = 0;
    virtual QString dateLiteral(const QDate &date) const = 0;
    virtual QString dateTimeLiteral(const QDateTime &dateTime) const = 0;
    // The date part (time dropped) of a date-time expression, comparable with dateLiteral().
    virtual QString datePart(const QString &expr) const = 0;
    // Case-insensitive LIKE, as the offices' server compared text: `expr LIKE pattern`.
    virtual QString likeInsensitive(const QString &expr, const QString &pattern) const = 0;
    // Case-insensitive comparison of a text expression with a text typed by the user, by one
    // of the signs = <> < <= > >=, as the offices' server compared text. The text is written
    // as a literal by quote(); equality folds case as likeInsensitive() does.
    virtual QString compareInsensitive(const QString &expr, const QString &sign, const QString &text) const;
    // Integer and floating casts of text expressions.
    virtual QString castToInteger(const QString &expr) const = 0;
    // Any expression (a number, a date) as text, so that it can stand on the left of LIKE:
    // PostgreSQL has no LIKE on integers.
    QString castToText(const QString &expr) const { return QStringLiteral("CAST(%1 AS TEXT)").arg(expr); }
    // The integer a text expression holds when it is made of 1 to 9 decimal digits (blanks
    // around allowed); NULL for any other text, never a conversion error.
    virtual QString digitsToInteger(const QString &expr) const = 0;

    // A date or date-time as it is bound for writing. SQLite keeps dates as ISO text: a day
    // without time as "yyyy-MM-dd", otherwise "yyyy-MM-dd hh:mm:ss", so that text comparison
    // with dateLiteral() follows the calendar (a day compares as its midnight).
    virtual QVariant storageValue(const QVariant &value) const = 0;
};

// Text for a date-time as the embedded backend stores it (see storageValue()).
QString isoStorageText(const QDateTime &dateTime);
// Reads a date-time stored as ISO text ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss[.zzz]",
// "yyyy-MM-ddThh:mm:ss"); invalid QDateTime when the text is not such a value.
QDateTime parseIsoStorageText(const QString &text);

} // namespace quintor
