/*
 * Lists the clients with an open amount in one reference month. One statement sums entries and
 * payments per client, each filtered by the reference, and list() keeps the rows whose open
 * amount, worked out by CurrentAccount::openAmount, is not zero. Only clients with entries in the
 * month appear, since payments and clients are left-joined to the entries.
 */
#include "billing/MonthDebtors.h"

#include "billing/CurrentAccount.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace quintor {

QString MonthDebtors::statement()
{
    return QStringLiteral(
        "SELECT D.CCODREDUZIDO, C.CNOME, C.CFONE, D.NDEBITO, P.NCREDITO "
        "FROM (SELECT CCODREDUZIDO, SUM(NVALOR) AS NDEBITO FROM LANCAMENTOS_COBRANCA WHERE CREFERENCIA = ? "
        "GROUP BY CCODREDUZIDO) D "
        "LEFT JOIN (SELECT CCODREDUZIDO, SUM(NVALOR) AS NCREDITO FROM COBRANCA_PAGAMENTOS WHERE CREFERENCIA = ? "
        "GROUP BY CCODREDUZIDO) P ON P.CCODREDUZIDO = D.CCODREDUZIDO "
        "LEFT JOIN CLIENTES C ON C.CCODREDUZIDO = D.CCODREDUZIDO "
        "ORDER BY D.CCODREDUZIDO");
}

QList<MonthDebtor> MonthDebtors::list(const QString &reference)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    runStatement(q, statement(), {reference, reference});
    QList<MonthDebtor> out;
    while (q.next()) {
        MonthDebtor d;
        d.billed = q.value(3).toDouble();
        // A client with no payment for the month gets NULL from the left join, read as 0 paid.
        d.paid = q.value(4).toDouble();
        d.open = CurrentAccount::openAmount(d.billed, d.paid);
        // Settled clients are skipped before their name and phone are read.
        if (d.open == 0.0)
            continue;
        d.client = q.value(0).toInt();
        d.name = q.value(1).toString();
        d.phone = q.value(2).toString();
        out << d;
    }
    return out;
}

} // namespace quintor
