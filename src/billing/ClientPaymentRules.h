#pragma once
// What a client payment (COBRANCA_PAGAMENTOS) needs before it is written: the code of a
// registered client (active or not) and a reference month "MM/AAAA" with a month from 01 to
// 12. The reconciliation matches payments to billing by client and month, so a payment
// without either would never be counted anywhere.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace quintor {

class ClientPaymentRules {
public:
    static QString msgCliente();
    static QString msgReferencia();

    // The reference as stored ("03/2024") for the text typed in the box; nothing when it is
    // not a month 01-12 of a four-digit year.
    static std::optional<QString> reference(const QString &typed);
    // Whether `code` is the code of a client of CLIENTES (one statement).
    static bool clientExists(const QSqlDatabase &db, const QVariant &code);
};

} // namespace quintor
