/*
 * Implements the SQLite and PostgreSQL dialects as two private classes, each held as one static
 * instance and picked by driver name. Backend-neutral helpers for quoting, LIKE escaping,
 * concatenation and row limits live here too, along with the ISO date-time text writer and reader.
 * Statement builders call of(db) and compose text through the returned dialect. quote() is the
 * single path by which literal text enters a statement, and likeLiteral() ends in it. On SQLite,
 * storageValue() writes dates through isoStorageText() and parseIsoStorageText() reads them back,
 * so the formats of the two must stay matched.
 */
#include "db/SqlDialect.h"

#include "db/TextNormalization.h"

#include <QSqlDriver>

namespace quintor {

namespace {

QString isoDate(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

class SQLiteDialect final : public SqlDialect {
public:
    Backend backend() const override { return Backend::SQLite; }
    QString length(const QString &expr) const override { return QStringLiteral("LENGTH(%1)").arg(expr); }
    QString currentDateTime() const override { return QStringLiteral("DATETIME('now', 'localtime')"); }
    QString dateLiteral(const QDate &date) const override { return quote(isoDate(date)); }
    QString dateTimeLiteral(const QDateTime &dt) const override { return quote(isoStorageText(dt)); }
    QString datePart(const QString &expr) const override { return QStringLiteral("DATE(%1)").arg(expr); }
    // The connection replaces SQLite's like() with one that folds case over all of Unicode.
    QString likeInsensitive(const QString &expr, const QString &pattern) const override
    {
        return QStringLiteral("%1 LIKE %2").arg(expr, pattern);
    }
    // SQLite's UPPER() folds ASCII letters only; equality goes through the LIKE above, which
    // folds every letter (ordering keeps UPPER()).
    QString compareInsensitive(const QString &expr, const QString &sign, const QString &text) const override
    {
        const bool equal = sign == QLatin1String("=");
        // Ordering signs fall back to the base UPPER() comparison.
        if (!equal && sign != QLatin1String("<>"))
            return SqlDialect::compareInsensitive(expr, sign, text);
        // "=" with "50%" gives name LIKE '50\%' ESCAPE '\', so wildcards typed by the user match
        // literally, and "<>" gives NOT LIKE.
        return QStringLiteral("%1 %2LIKE %3%4")
            .arg(expr, equal ? QString() : QStringLiteral("NOT "), likeLiteral(text, false, false), likeEscapeClause());
    }
    QString castToInteger(const QString &expr) const override { return QStringLiteral("CAST(%1 AS INTEGER)").arg(expr); }
    QString digitsToInteger(const QString &expr) const override
    {
        // A CASE without ELSE yields NULL, so " 007 " gives 7 while "", "7a" and ten-digit text
        // give NULL. The nine-digit limit keeps the value inside a 32-bit integer.
        return QStringLiteral("(CASE WHEN TRIM(%1) <> '' AND LENGTH(TRIM(%1)) <= 9 AND TRIM(%1) NOT GLOB '*[^0-9]*' "
                              "THEN CAST(TRIM(%1) AS INTEGER) END)")
            .arg(expr);
    }
    QVariant storageValue(const QVariant &value) const override
    {
        if (value.isNull())
            return value;
        switch (value.metaType().id()) {
        case QMetaType::QDate:
            return isoDate(value.toDate());
        case QMetaType::QDateTime:
            return isoStorageText(value.toDateTime());
        case QMetaType::QTime:
            // A bare time is kept on the day 1899-12-30. A midnight time is therefore written as
            // just "1899-12-30", since isoStorageText drops a zero time.
            return isoStorageText(QDateTime(QDate(1899, 12, 30), value.toTime()));
        default:
            return value;
        }
    }
};

class PostgreSQLDialect final : public SqlDialect {
public:
    Backend backend() const override { return Backend::PostgreSQL; }
    QString length(const QString &expr) const override { return QStringLiteral("LENGTH(%1)").arg(expr); }
    // Precision 0 returns whole seconds.
    QString currentDateTime() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }
    QString dateLiteral(const QDate &date) const override
    {
        // Dates are written as timestamps so they compare directly with timestamp columns.
        // datePart() below casts back to TIMESTAMP for the same reason.
        return QStringLiteral("TIMESTAMP %1").arg(quote(isoDate(date)));
    }
    QString dateTimeLiteral(const QDateTime &dt) const override
    {
        return QStringLiteral("TIMESTAMP %1").arg(quote(isoStorageText(dt)));
    }
    QString datePart(const QString &expr) const override
    {
        return QStringLiteral("CAST(CAST(%1 AS DATE) AS TIMESTAMP)").arg(expr);
    }
    QString likeInsensitive(const QString &expr, const QString &pattern) const override
    {
        return QStringLiteral("%1 ILIKE %2").arg(expr, pattern);
    }
    QString castToInteger(const QString &expr) const override { return QStringLiteral("CAST(%1 AS INTEGER)").arg(expr); }
    // The cast to TEXT lets the test apply to numeric columns as well. One to nine digits keeps
    // the cast inside INTEGER.
    QString digitsToInteger(const QString &expr) const override
    {
        // No backslash in the pattern: it must read the same whatever standard_conforming_strings says.
        return QStringLiteral("(CASE WHEN TRIM(CAST(%1 AS TEXT)) ~ '^[0-9]{1,9}$' "
                              "THEN CAST(TRIM(CAST(%1 AS TEXT)) AS INTEGER) END)")
            .arg(expr);
    }
    QVariant storageValue(const QVariant &value) const override
    {
        // PostgreSQL binds dates and date-times natively; only a QTime is widened to a date-time.
        if (!value.isNull() && value.metaType().id() == QMetaType::QTime)
            return QDateTime(QDate(1899, 12, 30), value.toTime());
        return value;
    }
};

} // namespace

const SqlDialect &SqlDialect::forBackend(Backend backend)
{
    // Function-local statics are built once; the returned references stay valid for the whole
    // program.
    static const SQLiteDialect sqlite;
    static const PostgreSQLDialect postgres;
    return backend == Backend::SQLite ? static_cast<const SqlDialect &>(sqlite)
                                      : static_cast<const SqlDialect &>(postgres);
}

const SqlDialect &SqlDialect::of(const QSqlDatabase &db)
{
    // Any driver whose name does not start with QPSQL is treated as SQLite.
    return forBackend(db.driverName().startsWith(QLatin1String("QPSQL")) ? Backend::PostgreSQL
                                                                         : Backend::SQLite);
}

QString SqlDialect::quote(const QString &text)
{
    // Typed text reaches the database in one Unicode form (see TextNormalization.h).
    QString escaped = toNfc(text);
    // Doubling each quote keeps it inside the literal: O'Neil becomes 'O''Neil'.
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    // A NUL would end the literal early in some drivers; it has no place in the office's data.
    escaped.remove(QChar(0));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString SqlDialect::likeLiteral(const QString &text, bool anyPrefix, bool anySuffix)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (QChar ch : text) {
        // Escaping the escape character too keeps a typed backslash literal: "a_b\c" becomes
        // a\_b\\c.
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    // Wildcards are added after escaping, so only these stay active.
    if (anyPrefix)
        escaped.prepend(QLatin1Char('%'));
    if (anySuffix)
        escaped += QLatin1Char('%');
    return quote(escaped);
}

QString SqlDialect::compareInsensitive(const QString &expr, const QString &sign, const QString &text) const
{
    return QStringLiteral("UPPER(%1)%2UPPER(%3)").arg(expr, sign, quote(text));
}

QString SqlDialect::concat(const QStringList &parts) const
{
    return QLatin1Char('(') + parts.join(QLatin1String(" || ")) + QLatin1Char(')');
}

QString SqlDialect::firstRows(const QString &select, int n) const
{
    // LIMIT is accepted by both backends, so neither dialect overrides this.
    return select + QStringLiteral(" LIMIT %1").arg(n);
}

QString isoStorageText(const QDateTime &dateTime)
{
    const QTime t = dateTime.time();
    // A midnight value is written as the date alone, so a plain day and its midnight store the
    // same text and compare equal.
    if (t == QTime(0, 0))
        return dateTime.date().toString(QStringLiteral("yyyy-MM-dd"));
    // Milliseconds appear only when non-zero, so whole-second stamps keep the shorter form.
    if (t.msec() != 0)
        return dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    return dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

namespace {

// The value of `count` decimal digits at `p`, or -1 when one of them is not a digit.
int digitsAt(QStringView text, qsizetype at, int count)
{
    // Running past the end counts as a non-digit, so short text never reads out of bounds.
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        // At most four digits are read, so the value cannot overflow.
        value = value * 10 + int(c - u'0');
    }
    return value;
}

// "hh:mm:ss.zzz", "hh:mm:ss" or "hh:mm" at the start of the text (the longest that fits);
// invalid when none does.
QTime parseIsoTime(QStringView rest)
{
    const int hour = digitsAt(rest, 0, 2);
    const int minute = digitsAt(rest, 3, 2);
    if (hour < 0 || minute < 0 || rest.size() < 5 || rest[2] != u':')
        return {};
    // Seconds are read only when a colon follows the minutes; otherwise the time falls back to
    // "hh:mm".
    const int second = rest.size() >= 8 && rest[5] == u':' ? digitsAt(rest, 6, 2) : -1;
    // Milliseconds are taken only when the text is exactly "hh:mm:ss.zzz". "10:30:15.5" has 10
    // characters, so it yields 10:30:15 and the fraction is ignored.
    if (second >= 0 && rest.size() == 12 && rest[8] == u'.') {
        const int msec = digitsAt(rest, 9, 3);
        if (msec >= 0 && QTime::isValid(hour, minute, second, msec))
            return QTime(hour, minute, second, msec);
    }
    if (second >= 0 && QTime::isValid(hour, minute, second))
        return QTime(hour, minute, second);
    // Invalid seconds such as "61" still leave the hour and minute.
    return QTime::isValid(hour, minute, 0) ? QTime(hour, minute) : QTime();
}

} // namespace

// Read digit by digit: lists of thousands of rows convert every stored date through here,
// and the general format parser costs several times the rest of reading the row.
QDateTime parseIsoStorageText(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    // Both dashes are checked first, so text that only starts with digits is rejected cheaply.
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return {};
    const int year = digitsAt(t, 0, 4);
    const int month = digitsAt(t, 5, 2);
    const int day = digitsAt(t, 8, 2);
    if (year < 0 || month < 0 || day < 0 || !QDate::isValid(year, month, day))
        return {};
    const QDate date(year, month, day);
    // A date with no time part reads as that day's midnight, matching what isoStorageText writes.
    if (t.size() == 10)
        return QDateTime(date, QTime(0, 0));
    // The character at index 10 is not checked, so either a space or a "T" may separate date and
    // time.
    const QTime time = parseIsoTime(t.mid(11));
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace quintor
