/*
 * Checks the two fields a client payment needs: reference normalises a typed month reference, and
 * clientExists looks the code up in CLIENTES.
 */
#include "billing/ClientPaymentRules.h"

#include "db/Database.h"
#include "db/RefMonth.h"

#include <QSqlQuery>

namespace quintor {

QString ClientPaymentRules::msgCliente()
{
    return QStringLiteral("Informe o código de um cliente cadastrado.");
}

QString ClientPaymentRules::msgReferencia()
{
    return QStringLiteral("Informe o mês de referência como MM/AAAA, com o mês de 01 a 12.");
}

std::optional<QString> ClientPaymentRules::reference(const QString &typed)
{
    const QString text = typed.trimmed();
    // Only "MM/AAAA" as the box writes it; the compact form is a tax reference, not this one.
    if (text.size() != 7 || text.at(2) != QLatin1Char('/'))
        return std::nullopt;
    const std::optional<RefMonth> month = RefMonth::parse(text);
    if (!month)
        return std::nullopt;
    // The reference is returned in the slashed form RefMonth gives it.
    return month->slashed();
}

bool ClientPaymentRules::clientExists(const QSqlDatabase &db, const QVariant &code)
{
    bool ok = false;
    const int value = code.toInt(&ok);
    // A null or non-integer code is refused without a query.
    if (code.isNull() || !ok)
        return false;
    QSqlQuery q(db);
    runStatement(q, QStringLiteral("SELECT 1 FROM CLIENTES WHERE CCODREDUZIDO = ?"), {value});
    // Any returned row means the client exists.
    return q.next();
}

} // namespace quintor
