/*
 * Builds the data layer's exceptions. QuintorError keeps the user-facing text both as a QString
 * and, through std::runtime_error, as UTF-8 for what(). DbError::fromSqlError picks a text from a
 * QSqlError and classifies it with categorize(). When that text is a reference-trigger refusal, it
 * is replaced by the Portuguese line from referencedRowText(). ConversionError's factories quote
 * the offending value and record its kind.
 */
#include "db/DbError.h"

#include "db/Schema.h"

#include <QRegularExpression>
#include <QSqlError>

namespace quintor {

QuintorError::QuintorError(const QString &text)
    : std::runtime_error(text.toStdString()), m_text(text)
{
}

DbError::DbError(const QString &text, const QString &nativeCode, DbErrorCategory category,
                 const QString &statement)
    : QuintorError(text), m_nativeCode(nativeCode), m_category(category), m_statement(statement)
{
}

// Checks run in order: exact native codes first, then the trigger marker in the text, then the two
// generic codes whose category depends on the word UNIQUE in the text. For example "22P02" matches
// the "22" prefix and becomes InvalidValue, while "19" with a text mentioning unique becomes
// DuplicateKey and without it stays Other.
DbErrorCategory DbError::categorize(const QString &nativeCode, const QString &text)
{
    // SQLite extended codes: 1555 primary key, 2067 unique, 1299 not null, 787 foreign key,
    // 275 check. PostgreSQL SQLSTATE: 23505 unique, 23503 foreign key, 23502 not null,
    // 22xxx data exceptions, 23514 check.
    const QString code = nativeCode.trimmed();
    if (code == QLatin1String("1555") || code == QLatin1String("2067") || code == QLatin1String("23505"))
        return DbErrorCategory::DuplicateKey;
    if (code == QLatin1String("787") || code == QLatin1String("1811") || code == QLatin1String("23503"))
        return DbErrorCategory::ReferencedRow;
    if (code == QLatin1String("1299") || code == QLatin1String("275") || code == QLatin1String("23502")
        || code == QLatin1String("23514") || code.startsWith(QLatin1String("22")))
        return DbErrorCategory::InvalidValue;
    // The delete triggers that protect referenced rows raise with a fixed text: on SQLite a
    // RAISE(ABORT) arrives with the plain constraint code, so the text decides.
    if (text.contains(QLatin1String("QUINTOR_REFERENCED_ROW")))
        return DbErrorCategory::ReferencedRow;
    if (code == QLatin1String("19") || code == QLatin1String("2323"))
        return text.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive) ? DbErrorCategory::DuplicateKey
                                                                            : DbErrorCategory::Other;
    return DbErrorCategory::Other;
}

DbError DbError::fromSqlError(const QSqlError &error, const QString &statement)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    // The server's own text is preferred. When there is none, the error's combined text is used,
    // and the driver's text alone takes its place only when the combined text does not already
    // contain it.
    if (!error.driverText().isEmpty() && !text.contains(error.driverText()) && error.databaseText().isEmpty())
        text = error.driverText();
    const QString code = error.nativeErrorCode();
    // The category is decided from the raw text, before any Portuguese replacement, so the trigger
    // marker is still there to be seen.
    const DbErrorCategory category = categorize(code, text);
    const QString referenced = referencedRowText(text);
    return DbError(referenced.isEmpty() ? text.trimmed() : referenced, code, category, statement);
}

QString DbError::referencedRowText(const QString &text)
{
    // The triggers raise "<marker>: row of <table> is named by <table> (<columns>)".
    static const QRegularExpression refusal(QStringLiteral("%1: row of (\\w+) is named by (\\w+) \\(([^)]*)\\)")
                                                .arg(QLatin1String(kReferencedRowMarker)));
    // The pattern is compiled once. For "<marker>: row of REGIOES is named by CLIENTES
    // (CCODREGIAO)" the three captures are REGIOES, CLIENTES and CCODREGIAO; text without that
    // shape returns empty, and fromSqlError then keeps the original text.
    const QRegularExpressionMatch m = refusal.match(text);
    if (!m.hasMatch())
        return QString();
    return QStringLiteral("Este registro de %1 é referenciado em %2 (%3).").arg(m.captured(1), m.captured(2), m.captured(3));
}

ConversionError::ConversionError(const QString &text, Kind kind)
    : QuintorError(text), m_kind(kind)
{
}

ConversionError ConversionError::invalidDate(const QString &value)
{
    return ConversionError(QStringLiteral("'%1' não é uma data válida.").arg(value), Kind::Date);
}

ConversionError ConversionError::invalidTime(const QString &value)
{
    return ConversionError(QStringLiteral("'%1' não é uma hora válida.").arg(value), Kind::Time);
}

ConversionError ConversionError::invalidInteger(const QString &value)
{
    return ConversionError(QStringLiteral("'%1' não é um número inteiro válido.").arg(value), Kind::Integer);
}

ConversionError ConversionError::invalidFloat(const QString &value)
{
    return ConversionError(QStringLiteral("'%1' não é um número válido.").arg(value), Kind::Float);
}

} // namespace quintor
