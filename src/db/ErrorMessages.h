#pragma once
// The one routine that turns an error into the text the user reads: the global error
// handler and every screen that shows an error it caught itself (the registry form saving on
// a change of tab) use it, so the same error always reads the same. Database errors show the
// backend's text and a line by category, with the backend's own code where the message shows
// a code; conversion errors of dates and times show their fixed sentences.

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

// The message shown for a database error.
QString dbErrorMessage(const DbError &error);

// The message shown for any error.
QString errorMessage(const std::exception &error);

} // namespace quintor
