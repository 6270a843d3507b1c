#pragma once
// The process of an approved quote: one row of PROCESSOS per procedure of each item's
// service, in item and procedure order, started now and due after the procedure type's
// hours (rounded halves to even; a procedure whose type is missing takes 0 hours).

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace quintor {

struct ProcessoOrcamento {
    // Writes the process of quote `numero` inside the caller's transaction; returns the rows
    // written.
    static int cria(const QSqlDatabase &db, const QString &numero, const QDateTime &inicio);
};

}  // namespace quintor
