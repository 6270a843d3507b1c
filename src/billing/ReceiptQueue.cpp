/*
 * Takes printed receipts out of the print queue by setting RECIBO_EMITIDO from 'N' to 'S'. Either
 * the given receipt numbers are marked, in batches inside one transaction, or every queued one is.
 */
#include "billing/ReceiptQueue.h"

#include "db/Database.h"
#include "db/Transaction.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace quintor {

namespace {

// Receipts marked per statement: far below the bound-parameter limits of both backends.
constexpr int kNumbersPerStatement = 500;

} // namespace

QString ReceiptQueue::sqlQueue()
{
    return QStringLiteral("SELECT NNUMEROPAGAMENTO, DDATA_PAGAMENTO, NVALOR_PAGAMENTO, CREFERENCIA_PAGAMENTO, "
                          "CCODREDUZIDO, NVALOR_PRINCIPAL, NVALOR_DESCONTO, NVALOR_ACRESCIMO, CFAVORECIDO, CDOCUMENTO, "
                          "HISTORICO_PAGAMENTO, RECIBO_EMITIDO FROM PAGAMENTOS WHERE RECIBO_EMITIDO = 'N' "
                          "ORDER BY NNUMEROPAGAMENTO");
}

int ReceiptQueue::markPrinted(const QList<double> &numbers)
{
    int marked = 0;
    Transaction tx(m_db);
    // Example: 1200 numbers run as three statements of 500, 500 and 200. An empty list runs none
    // and returns 0.
    for (qsizetype start = 0; start < numbers.size(); start += kNumbersPerStatement) {
        const QList<double> part = numbers.mid(start, kNumbersPerStatement);
        QStringList marks;
        QVariantList binds;
        for (double n : part) {
            marks << QStringLiteral("?");
            binds << n;
        }
        QSqlQuery q(m_db);
        // The RECIBO_EMITIDO = 'N' condition leaves receipts already marked untouched, so they are
        // not counted again.
        runStatement(q,
            QStringLiteral("UPDATE PAGAMENTOS SET RECIBO_EMITIDO = 'S' WHERE RECIBO_EMITIDO = 'N' "
                           "AND NNUMEROPAGAMENTO IN (%1)")
                .arg(marks.join(QStringLiteral(", "))),
            binds);
        marked += q.numRowsAffected();
    }
    tx.commit();
    return marked;
}

int ReceiptQueue::markAllPrinted()
{
    QSqlQuery q(m_db);
    runStatement(q, QStringLiteral("UPDATE PAGAMENTOS SET RECIBO_EMITIDO = 'S' WHERE RECIBO_EMITIDO = 'N'"));
    return q.numRowsAffected();
}

} // namespace quintor
