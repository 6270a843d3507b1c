/*
 * Reads the current account of one year: one statement merges billing entries as debits and
 * payments as credits per client and reference, and lines turns each result row into a
 * CurrentAccountLine with its open amount.
 */
#include "billing/CurrentAccount.h"

#include "core/Money.h"
#include "db/Database.h"

#include <QSqlQuery>
#include <QVariantList>

namespace quintor {

double CurrentAccount::openAmount(double billed, double paid)
{
    const double open = billed - paid;
    // A difference that isZeroMoney treats as zero comes back as exactly 0.0.
    return isZeroMoney(open) ? 0.0 : open;
}

QString CurrentAccount::statement(bool oneClient)
{
    // %1 goes into both halves of the union, so the one-client statement has four placeholders.
    const QString cliente = oneClient ? QStringLiteral(" AND CCODREDUZIDO = ?") : QString();
    // UNION ALL keeps the rows of both tables, GROUP BY adds them per client and reference, and
    // the inner join drops codes not in CLIENTES; rows are ordered by year, then by month of the
    // reference.
    return QStringLiteral(
        "SELECT M.CCODREDUZIDO, M.CREFERENCIA, M.NDEBITO, M.NCREDITO, C.CNOME, C.CENDERECO, C.CNUMERO, "
        "C.CBAIRRO, C.CCIDADE, C.CUF, C.CCEP, C.CFONE, C.CCODCLIENTE "
        "FROM (SELECT CCODREDUZIDO, CREFERENCIA, SUM(NDEB) AS NDEBITO, SUM(NCRE) AS NCREDITO FROM ("
        "SELECT CCODREDUZIDO, CREFERENCIA, NVALOR AS NDEB, 0 AS NCRE FROM LANCAMENTOS_COBRANCA "
        "WHERE SUBSTRING(CREFERENCIA, 4, 4) = ?%1 "
        "UNION ALL SELECT CCODREDUZIDO, CREFERENCIA, 0, NVALOR FROM COBRANCA_PAGAMENTOS "
        "WHERE SUBSTRING(CREFERENCIA, 4, 4) = ?%1) X GROUP BY CCODREDUZIDO, CREFERENCIA) M "
        "JOIN CLIENTES C ON C.CCODREDUZIDO = M.CCODREDUZIDO "
        "ORDER BY M.CCODREDUZIDO, SUBSTRING(M.CREFERENCIA, 4, 4), SUBSTRING(M.CREFERENCIA, 1, 2)")
        .arg(cliente);
}

QList<CurrentAccountLine> CurrentAccount::lines(const QString &year, std::optional<int> client)
{
    // Binds follow placeholder order: the year and client of the billing half, then the year and
    // client of the payment half.
    const QVariantList binds = client ? QVariantList {year, *client, year, *client} : QVariantList {year, year};
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    runStatement(q, statement(client.has_value()), binds);
    QList<CurrentAccountLine> out;
    while (q.next()) {
        CurrentAccountLine l;
        l.client = q.value(0).toInt();
        l.reference = q.value(1).toString();
        l.billed = q.value(2).toDouble();
        l.paid = q.value(3).toDouble();
        l.open = openAmount(l.billed, l.paid);
        l.name = q.value(4).toString();
        l.address = q.value(5).toString();
        l.number = q.value(6).toString();
        l.district = q.value(7).toString();
        l.city = q.value(8).toString();
        l.state = q.value(9).toString();
        l.postalCode = q.value(10).toString();
        l.phone = q.value(11).toString();
        l.document = q.value(12).toString();
        out << l;
    }
    return out;
}

} // namespace quintor
