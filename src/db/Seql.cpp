#include "db/Seql.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace quintor {

namespace {

// A refusal of the database, with the sentence that says no number was handed out. Waits
// that ran out and a lost connection reach the caller with the message every statement gives
// for them (runStatement), unchanged.
DbError counterError(const QString &key, const DbError &error)
{
    const QString detail = error.text().trimmed();
    if (detail == lockTimeoutMessage() || detail == statementTimeoutMessage() || detail == connectionLostMessage()
        || error.nativeCode() == QLatin1String("08001"))
        return error;
    QString text = QStringLiteral("Não foi possível obter um novo número do contador \"%1\"; nada foi gravado com ele.")
                       .arg(key);
    if (!detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    return DbError(text, error.nativeCode(), error.category(), error.statement());
}

DbError counterError(const QString &key, const QSqlError &error, const QString &sql)
{
    return counterError(key, DbError::fromSqlError(error, sql));
}

DbError counterError(const QString &key, const QString &reason, const QString &sql)
{
    return DbError(QStringLiteral("Não foi possível obter um novo número do contador \"%1\": %2.").arg(key, reason),
                   QString(), DbErrorCategory::Other, sql);
}

// Table and column names come from the program, never from what a user typed; still, only
// plain names reach the statement.
void checkName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw QuintorError(QStringLiteral("Nome de tabela ou coluna inválido para o contador: \"%1\".").arg(name));
}

} // namespace

SequenceCounter::SequenceCounter(const QSqlDatabase &db) : m_db(db) {}

QString SequenceCounter::statement()
{
    // The column is qualified on the right: PostgreSQL calls the bare name ambiguous there.
    return QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES (?, 1) "
                          "ON CONFLICT (CTIPO) DO UPDATE SET ISEQL = COALESCE(SEQUENCIAIS.ISEQL, 0) + 1 "
                          "RETURNING ISEQL");
}

QString SequenceCounter::reserveStatement()
{
    return QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES (?, ?) "
                          "ON CONFLICT (CTIPO) DO UPDATE SET ISEQL = COALESCE(SEQUENCIAIS.ISEQL, 0) + ? "
                          "RETURNING ISEQL");
}

QString SequenceCounter::nextUnusedStatement(const SqlDialect &dialect, const QString &table, const QString &column)
{
    checkName(table);
    checkName(column);
    // The number a row holds: the column itself when it is a number, else its digits.
    const TableDef *def = findTable(table);
    const ColumnDef *col = def ? def->column(column) : nullptr;
    auto held = [&](const QString &alias) {
        const QString qualified = alias + QLatin1Char('.') + column;
        return col && (col->type == ColumnType::Integer || col->type == ColumnType::Number) ? qualified : dialect.digitsToInteger(qualified);
    };
    // The first number after `last` that no row holds: last + 1 when it is free; otherwise
    // the smallest held number above `last` whose successor is free, plus one.
    auto firstFreeAfter = [&](const QString &last) {
        return QStringLiteral("(CASE WHEN NOT EXISTS (SELECT 1 FROM %1 Q_U WHERE %2 = %3 + 1) THEN %3 + 1 "
                              "ELSE (SELECT MIN(%4 + 1) FROM %1 Q_T WHERE %4 > %3 "
                              "AND NOT EXISTS (SELECT 1 FROM %1 Q_U WHERE %2 = %4 + 1)) END)")
            .arg(table, held(QStringLiteral("Q_U")), last, held(QStringLiteral("Q_T")));
    };
    return QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES (?, %1) "
                          "ON CONFLICT (CTIPO) DO UPDATE SET ISEQL = %2 RETURNING ISEQL")
        .arg(firstFreeAfter(QStringLiteral("0")), firstFreeAfter(QStringLiteral("COALESCE(SEQUENCIAIS.ISEQL, 0)")));
}

int SequenceCounter::run(const QString &key, const QString &sql, const QVariantList &binds)
{
    if (!m_db.isOpen())
        throw counterError(key, QStringLiteral("a conexão com o banco de dados está fechada"), sql);
    QSqlQuery q(m_db);
    try {
        runStatement(q, sql, binds);
    } catch (const DbError &e) {
        throw counterError(key, e);
    }
    const bool hasRow = q.next();
    const double value = hasRow ? q.value(0).toDouble() : 0.0;
    // SQLite commits an autocommit statement with RETURNING when it is stepped to its end:
    // step there, so that a failed commit is seen, then release the statement.
    const bool extraRow = hasRow && q.next();
    const QSqlError atEnd = q.lastError();
    q.finish();
    if (atEnd.type() != QSqlError::NoError)
        throw counterError(key, atEnd, sql);
    if (!hasRow || extraRow)
        throw counterError(key, QStringLiteral("o banco de dados não devolveu um número"), sql);
    if (!std::isfinite(value) || value < 1)
        throw counterError(key, QStringLiteral("o número guardado (%1) não é válido").arg(value), sql);
    if (value > 2147483647.0)
        throw counterError(key, QStringLiteral("o contador passou do maior número possível"), sql);
    return static_cast<int>(std::llround(value));
}

int SequenceCounter::next(const QString &key)
{
    return run(key, statement(), {key});
}

int SequenceCounter::reserve(const QString &key, int count)
{
    const QString sql = reserveStatement();
    if (count < 1)
        throw counterError(key, QStringLiteral("a quantidade de números pedida (%1) não é válida").arg(count), sql);
    const int last = run(key, sql, {key, count, count});
    return last - count + 1;
}

int SequenceCounter::nextUnused(const QString &key, const QString &table, const QString &column)
{
    return run(key, nextUnusedStatement(SqlDialect::of(m_db), table, column), {key});
}

int nextSequential(const QSqlDatabase &db, const QString &key)
{
    SequenceCounter counter(db);
    return counter.next(key);
}

} // namespace quintor
