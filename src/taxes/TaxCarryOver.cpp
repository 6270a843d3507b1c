/*
 * Keeps the carried-over tax amounts in IMPOSTO_ACUMULADO. pendingByClient sums the open amounts
 * of a code by client, and addPending inserts a new one. consume stamps the earlier open amounts
 * with the reference that paid them, and undo reverses one month's computation. settleGuide ties a
 * guide's printing to that consumption by running the row claim, the print job and the consume
 * callback in one transaction.
 */
#include "taxes/TaxCarryOver.h"

#include "db/Transaction.h"

#include <QSqlQuery>

namespace quintor {

namespace {

// CMES_REF is kept month-first, so sortableSql rewrites the column into a sortable form and the
// reference is written year-first: March 2024 gives '202403', and a text comparison then follows
// the calendar.
QString earlierThan(const RefMonth &reference)
{
    return QStringLiteral("%1 < %2")
        .arg(RefMonth::sortableSql(QStringLiteral("CMES_REF"), RefMonth::Format::Compact),
             SqlDialect::quote(QStringLiteral("%1%2").arg(reference.year(), 4, 10, QLatin1Char('0'))
                                   .arg(reference.month(), 2, 10, QLatin1Char('0'))));
}

} // namespace

TaxCarryOver::TaxCarryOver(const QSqlDatabase &db) : m_db(db) {}

QHash<int, double> TaxCarryOver::pendingByClient(const QString &code, const RefMonth &before) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    runStatement(q,
                 QStringLiteral("SELECT CCOD_EMP, SUM(NVAL_IMP) FROM IMPOSTO_ACUMULADO WHERE CREC_EMP = ? AND NPOS_ACU IS "
                                "NULL AND %1 GROUP BY CCOD_EMP")
                     .arg(earlierThan(before)),
                 {code});
    // A client with nothing pending gets no entry, so value() on that client gives 0.
    QHash<int, double> out;
    while (q.next())
        out.insert(q.value(0).toInt(), q.value(1).toDouble());
    return out;
}

void TaxCarryOver::addPending(int client, const RefMonth &reference, const QString &code, double amount)
{
    // The insert is prepared on the first call only and then reused for every later row.
    if (!m_insert)
        m_insert = std::make_unique<PreparedStatement>(
            m_db, QStringLiteral("INSERT INTO IMPOSTO_ACUMULADO (CCOD_EMP, CMES_REF, CREC_EMP, NVAL_IMP, NPOS_ACU) "
                                 "VALUES (?, ?, ?, ?, NULL)"));
    m_insert->run({client, reference.compact(), code, amount});
}

void TaxCarryOver::consume(int client, const QString &code, const RefMonth &paidBy)
{
    QSqlQuery q(m_db);
    // Opens no transaction of its own. When run from settleGuide's consume callback, it commits or
    // rolls back together with the guide's claim.
    runStatement(q,
                 QStringLiteral("UPDATE IMPOSTO_ACUMULADO SET NPOS_ACU = ? WHERE CCOD_EMP = ? AND CREC_EMP = ? AND "
                                "NPOS_ACU IS NULL AND %1")
                     .arg(earlierThan(paidBy)),
                 {paidBy.compact(), client, code});
}

void TaxCarryOver::undo(int client, const QString &code, const RefMonth &reference)
{
    // Both statements share one transaction, so a month's own amount is never removed without also
    // reopening what its guide had consumed.
    Transaction tx(m_db);
    QSqlQuery q(m_db);
    runStatement(q, QStringLiteral("DELETE FROM IMPOSTO_ACUMULADO WHERE CCOD_EMP = ? AND CMES_REF = ? AND CREC_EMP = ?"),
                 {client, reference.compact(), code});
    runStatement(q, QStringLiteral("UPDATE IMPOSTO_ACUMULADO SET NPOS_ACU = NULL WHERE CCOD_EMP = ? AND CREC_EMP = ? "
                                   "AND NPOS_ACU = ?"),
                 {client, code, reference.compact()});
    tx.commit();
}

SettleResult settleGuide(const QSqlDatabase &db, const GuideRow &row, const std::function<bool()> &printJob,
                         const std::function<void()> &consume)
{
    QStringList where;
    // The key values are bound in the order of keyColumns, so the two lists must match one for
    // one.
    for (const QString &c : row.keyColumns)
        where << c + QStringLiteral(" = ?");
    Transaction tx(db);
    QSqlQuery claim(db);
    runStatement(claim,
                 QStringLiteral("UPDATE %1 SET CPOS_IMP = 'N' WHERE %2 AND (CPOS_IMP IS NULL OR TRIM(CPOS_IMP) = '')")
                     .arg(row.table, where.join(QStringLiteral(" AND "))),
                 row.keyValues);
    // Zero rows means another workstation already claimed or printed the guide. Any count other
    // than one, which includes a key that matches several rows, is rolled back.
    if (claim.numRowsAffected() != 1) {
        tx.rollback();
        return SettleResult::NotReady;
    }
    if (printJob && !printJob()) {
        tx.rollback();
        return SettleResult::JobFailed;
    }
    if (consume)
        consume();
    tx.commit();
    return SettleResult::Settled;
}

} // namespace quintor
