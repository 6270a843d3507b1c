#pragma once
// The client-code boxes of the screens that ask for one client: digits only, as many as the
// largest client code registered holds (at least six), so that no code typed or chosen in
// the client picker is ever cut.

#include <QSqlDatabase>

class QLineEdit;

namespace quintor {

// The digits of the largest client code (CLIENTES.CCODREDUZIDO), at least six.
int digitosCodigoCliente(const QSqlDatabase &db);

// Makes `edit` a client-code box for the codes of `db`.
void preparaCaixaCodigoCliente(QLineEdit *edit, const QSqlDatabase &db);

} // namespace quintor
