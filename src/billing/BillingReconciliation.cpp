/*
 * Builds and runs the SQL of the yearly billing reconciliation. monthlySums turns one table into
 * per-client sums for each month of a year. fillStatement joins the debit and credit sums onto
 * every client in one INSERT ... SELECT, and compute empties COBRANCA_APURACAO and runs that
 * insert under a JobLock committed at the end. computedYear tells whether the stored rows share
 * one year, msgOutroAno words the refusal, and sqlYearRows reads the rows back with monthly and
 * final balances.
 */
#include "billing/BillingReconciliation.h"

#include "core/BrFormat.h"
#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Transaction.h"

#include <QSqlQuery>

namespace quintor {

namespace {

// The conditional sums of one table's amounts per month of `year`, grouped by client.
QString monthlySums(const QString &table, const QString &prefix, const QString &year)
{
    QStringList sums;
    const QStringList suffixes = BillingReconciliation::monthSuffixes();
    // Month index m becomes '01' to '12' zero-padded: for m = 2 and prefix NDEB_, the column is
    // SUM(CASE ... = '03' THEN NVALOR END) AS NDEB_MAR, and with no ELSE a month without rows sums
    // to NULL.
    for (int m = 0; m < suffixes.size(); ++m)
        sums << QStringLiteral("SUM(CASE WHEN SUBSTRING(CREFERENCIA, 1, 2) = '%1' THEN NVALOR END) AS %2%3")
                    .arg(m + 1, 2, 10, QLatin1Char('0'))
                    .arg(prefix, suffixes.at(m));
    // The year is matched as the text at characters 4-7, quoted by the dialect, so "2024" matches
    // "03/2024".
    return QStringLiteral(
        "SELECT CCODREDUZIDO, %1 FROM %2 WHERE SUBSTRING(CREFERENCIA, 4, 4) = %3 GROUP BY CCODREDUZIDO")
        .arg(sums.join(QStringLiteral(", ")), table, SqlDialect::quote(year));
}

QString zeroWhenEmpty(const QString &column)
{
    return QStringLiteral("COALESCE(A.%1, 0)").arg(column);
}

} // namespace

QStringList BillingReconciliation::monthSuffixes()
{
    return {QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
        QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
        QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};
}

QStringList BillingReconciliation::monthNames()
{
    QStringList names;
    for (int m = 1; m <= 12; ++m) {
        QString name = longMonthName(m);
        // Only the first character of each name is uppercased.
        name[0] = name.at(0).toUpper();
        names << name;
    }
    return names;
}

bool BillingReconciliation::isValidYear(const QString &year)
{
    if (year.size() != 4)
        return false;
    // isDigit also accepts non-ASCII digits; the code point test keeps only 0-9, so toInt reads
    // exactly what was checked.
    for (const QChar c : year)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    // Four digits cap the year at 9999; "0999" passes the digit test and fails here.
    return year.toInt() >= 1900;
}

QString BillingReconciliation::fillStatement(const QString &year)
{
    QStringList columns {QStringLiteral("CCODREDUZIDO"), QStringLiteral("CANO")};
    QStringList values {QStringLiteral("C.CCODREDUZIDO"), SqlDialect::quote(year)};
    for (const char *prefix : {"NDEB_", "NCRE_"}) {
        // Debit columns come from the billing sums (alias D), credit columns from the payment sums
        // (alias P).
        const QString alias
            = QLatin1String(prefix) == QLatin1String("NDEB_") ? QStringLiteral("D") : QStringLiteral("P");
        for (const QString &suffix : monthSuffixes()) {
            columns << QLatin1String(prefix) + suffix;
            values << alias + QLatin1Char('.') + QLatin1String(prefix) + suffix;
        }
    }
    // Both joins are LEFT from CLIENTES, so a client with no entries still gets a row with empty
    // months, and entries under codes absent from CLIENTES are left out.
    return QStringLiteral("INSERT INTO COBRANCA_APURACAO (%1) SELECT %2 FROM CLIENTES C "
                          "LEFT JOIN (%3) D ON D.CCODREDUZIDO = C.CCODREDUZIDO "
                          "LEFT JOIN (%4) P ON P.CCODREDUZIDO = C.CCODREDUZIDO")
        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
            monthlySums(QStringLiteral("LANCAMENTOS_COBRANCA"), QStringLiteral("NDEB_"), year),
            monthlySums(QStringLiteral("COBRANCA_PAGAMENTOS"), QStringLiteral("NCRE_"), year));
}

int BillingReconciliation::compute(const QString &year)
{
    JobLock job(m_db, lockName());
    QSqlQuery q(m_db);
    // Rows of any year are deleted before the fill, both inside the same job.
    runStatement(q, QStringLiteral("DELETE FROM COBRANCA_APURACAO"));
    runStatement(q, fillStatement(year));
    // The insert's affected row count is the number of clients written, read before the commit.
    const int clients = q.numRowsAffected();
    job.commit();
    return clients;
}

QString BillingReconciliation::computedYear()
{
    QSqlQuery q(m_db);
    runStatement(q, QStringLiteral("SELECT COUNT(*), COUNT(CANO), MIN(CANO), MAX(CANO) FROM COBRANCA_APURACAO"));
    if (!q.next())
        return QString();
    const int rows = q.value(0).toInt();
    const int withYear = q.value(1).toInt();
    const QString low = q.value(2).toString();
    // A year is returned only when there are rows, each has CANO (COUNT(CANO) equals COUNT(*)),
    // and MIN equals MAX; rows of 2023 and 2024 together give empty.
    if (rows == 0 || withYear != rows || low != q.value(3).toString())
        return QString();
    return low;
}

QString BillingReconciliation::msgOutroAno(const QString &year, const QString &computedYear)
{
    if (computedYear.isEmpty())
        return QStringLiteral("A apuração da cobrança não está calculada para o ano %1. Use \"Calcular\" antes de "
                              "emitir.")
            .arg(year);
    return QStringLiteral("A apuração da cobrança está calculada para o ano %1, não para %2. Use \"Calcular\" para o "
                          "ano %2 antes de emitir.")
        .arg(computedYear, year);
}

QString BillingReconciliation::sqlYearRows()
{
    QStringList columns {QStringLiteral("A.CCODREDUZIDO"), QStringLiteral("C.CNOME")};
    QStringList credits, debits;
    for (const QString &suffix : monthSuffixes()) {
        const QString debit = QStringLiteral("NDEB_") + suffix;
        const QString credit = QStringLiteral("NCRE_") + suffix;
        columns << QStringLiteral("A.") + debit << QStringLiteral("A.") + credit;
        // COALESCE counts an empty month as 0: with NCRE_JAN NULL and NDEB_JAN 100, NSAL_JAN is
        // -100.
        columns << QStringLiteral("%1 - %2 AS NSAL_%3").arg(zeroWhenEmpty(credit), zeroWhenEmpty(debit), suffix);
        credits << zeroWhenEmpty(credit);
        debits << zeroWhenEmpty(debit);
    }
    // The final balance adds every month's credits and debits, each under COALESCE, and subtracts
    // the totals.
    columns << QStringLiteral("(%1) - (%2) AS NSALDO_FINAL")
                   .arg(credits.join(QStringLiteral(" + ")), debits.join(QStringLiteral(" + ")));
    return QStringLiteral("SELECT %1 FROM COBRANCA_APURACAO A LEFT JOIN CLIENTES C ON C.CCODREDUZIDO = A.CCODREDUZIDO "
                          "WHERE A.CANO = :CANO ORDER BY A.CCODREDUZIDO")
        .arg(columns.join(QStringLiteral(", ")));
}

} // namespace quintor
