#pragma once
// The print queue of receipts: the receipts (PAGAMENTOS) whose RECIBO_EMITIDO is 'N' wait to
// be printed. Printing them takes out of the queue exactly the receipts that were printed, never
// one that another workstation queued meanwhile; "Retirar Fila" takes out every queued one.

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace quintor {

class ReceiptQueue {
public:
    explicit ReceiptQueue(const QSqlDatabase &db) : m_db(db) { }

    // The queued receipts with every column the printed receipt shows, by number.
    static QString sqlQueue();

    // Marks the receipts numbered `numbers` as printed (those still queued), in one
    // transaction; returns how many were marked.
    int markPrinted(const QList<double> &numbers);
    // Marks every queued receipt as printed; returns how many.
    int markAllPrinted();

private:
    QSqlDatabase m_db;
};

} // namespace quintor
