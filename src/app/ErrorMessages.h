#pragma once
// The texts of the global error handler: database errors by category, with the backend's
// own error code where the message shows a code, and the date/time conversion errors.

#include <QString>

#include <exception>

namespace quintor {

class DbError;

inline constexpr char kMsgRegistroDuplicado[] = "Registro Duplicado!";
inline constexpr char kMsgRegistroReferenciado[] =
    "Registro não pode ser deletado ou alterado porque existem outros itens que dependem dele!";
inline constexpr char kMsgValorInvalido[] = "Valor inválido para este campo!";
inline constexpr char kMsgOperacaoNaoAplicada[] = "Operação não pode ser aplicada!";
inline constexpr char kMsgCodigoErro[] = "Código do Erro: ";
inline constexpr char kMsgDataInvalida[] = "Data inválida! Digite uma data no formato dd/mm/aaaa";
inline constexpr char kMsgHoraInvalida[] = "Hora inválida! Digite uma hora no formato  hh:mm";

// True when the backend's code says the operation cannot be carried out in the current
// state of the database (read-only file or transaction, a lock that is not granted, a
// transaction that must be retried) rather than a problem of the values written.
bool isOperationRefused(const QString &nativeCode);

// The message the handler shows for a database error.
QString dbErrorMessage(const DbError &error);

// The message the handler shows for any error that reached it.
QString errorMessage(const std::exception &error);

} // namespace quintor
