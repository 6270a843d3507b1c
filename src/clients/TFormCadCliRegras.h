#pragma once
// The client register's rules that do not need a screen: the mask of the CNPJ/CPF edit, the
// checks of a typed CNPJ/CPF (check digits, length, another client holding it), the states,
// the due day and what "opts for a Simples table" means. The register and its windows apply
// them; tests reach them directly.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace quintor::cliente {

inline constexpr const char *kMascaraCPF = "999.999.999-99;1; ";
inline constexpr const char *kMascaraCNPJ = "99.999.999/9999-99;1; ";
inline constexpr const char *kMascaraData = "!99/99/00;1; ";

// The mask of the client code while a record is edited: "F" a person's CPF, anything else a
// company's CNPJ. While browsing, a category other than "F" or "J" shows the code as stored.
QString mascaraCodigo(const QString &categoria, bool editando);

// The 27 states, in the order of the UF list.
const QStringList &unidadesFederacao();
bool ufValida(const QString &uf);

// What is wrong with a typed CNPJ/CPF ("" when nothing): a person ("F") needs the 11 digits
// of a CPF with its check digits, anyone else the 14 digits of a CNPJ; a code without digits
// is no code (stored as NULL). Punctuation ".", "-", "/" and blanks are ignored.
QString erroDigitosCodigo(const QString &codigo, const QString &categoria);

// The name of another client (not `proprioCodigo`, the client being edited; 0 for a new
// one) that already holds `codigo`; empty when none. One bound query.
QString clienteComCodigo(const QSqlDatabase &db, const QString &codigo, int proprioCodigo);

// Texts of the checks.
QString msgCpfIncorreto();
QString msgCnpjIncorreto();
QString msgClienteJaCadastrado();
QString msgUfInvalida();
QString msgDiaVencimento();

// The due day takes 1 to 31 (NULL: no day).
bool diaVencimentoValido(const QVariant &dia);

// A client opts for a Simples table when CREC_SIM names one: NULL, blank and "0000" all mean
// the normal regime.
bool optanteSimples(const QVariant &crecSim);

// Whether the client's stored CREC_SIM (not an edit still open) opts for a Simples table.
bool optanteSimplesGravado(const QSqlDatabase &db, int codigoCliente);

// Deletes the client's references to federal taxes of the normal regime (RECEITAS_EMPRESA)
// when its stored CREC_SIM opts for a Simples table; returns whether it did.
bool apagaReceitasSeOptante(const QSqlDatabase &db, int codigoCliente);

} // namespace quintor::cliente
