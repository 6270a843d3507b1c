/*
 * Validation and storage rules of the client register, as free functions: the CNPJ/CPF mask for
 * each category, the digit, length and check-digit test, the search for another client holding the
 * same code, the state and due-day checks, and the Simples test on CREC_SIM. The database
 * functions run through runStatement on the connection they receive; apagaReceitasSeOptante reads
 * the stored CREC_SIM before it deletes anything.
 */
#include "clients/TFormCadCliRegras.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "framework/ComFuncoes.h"

#include <QSqlQuery>

namespace quintor::cliente {

// "F" always gets the CPF mask; any other category gets the CNPJ mask when editing or when it is
// "J", and otherwise an empty string, which means no mask.
QString mascaraCodigo(const QString &categoria, bool editando)
{
    if (categoria == QLatin1String("F"))
        return QString::fromLatin1(kMascaraCPF);
    if (editando || categoria == QLatin1String("J"))
        return QString::fromLatin1(kMascaraCNPJ);
    return QString();
}

const QStringList &unidadesFederacao()
{
    static const QStringList ufs = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO")};
    return ufs;
}

bool ufValida(const QString &uf)
{
    return unidadesFederacao().contains(uf);
}

QString msgCpfIncorreto() { return QStringLiteral("Número do CPF está incorreto."); }
QString msgCnpjIncorreto() { return QStringLiteral("Número do CGC está incorreto."); }
QString msgClienteJaCadastrado() { return QStringLiteral("Cliente já cadastrado!"); }
QString msgUfInvalida() { return QStringLiteral("Unidade da Federação inválida."); }
QString msgDiaVencimento() { return QStringLiteral("O dia de vencimento deve estar entre 1 e 31."); }

// Returns an empty string when the code is accepted, so a blank code passes. Any category other
// than "F" is checked as a CNPJ. For example, "F" with 10 digits fails the length test, and a
// stray letter fails the digit test before any check digit is computed.
QString erroDigitosCodigo(const QString &codigo, const QString &categoria)
{
    const QString digitos = RetiraMascara(codigo);
    if (digitos.isEmpty())
        return QString();
    bool soDigitos = true;
    for (const QChar c : digitos)
        soDigitos = soDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (categoria == QLatin1String("F")) {
        if (!soDigitos || digitos.size() != 11 || !ValidaCPF(digitos))
            return msgCpfIncorreto();
        return QString();
    }
    if (!soDigitos || digitos.size() != 14 || !ValidaCNPJ(digitos))
        return msgCnpjIncorreto();
    return QString();
}

// The CCODREDUZIDO condition leaves out the client's own row, so re-saving an unchanged code finds
// nothing. Returns the holder's name, or the code if that name is empty, or an empty string when
// no other client has the code.
QString clienteComCodigo(const QSqlDatabase &db, const QString &codigo, int proprioCodigo)
{
    QSqlQuery q(db);
    runStatement(q,
                 QStringLiteral("SELECT CCODCLIENTE, CNOME FROM CLIENTES WHERE CCODCLIENTE = ? AND CCODREDUZIDO <> ?"),
                 {codigo, proprioCodigo});
    if (!q.next())
        return QString();
    const QString nome = q.value(1).toString();
    return nome.isEmpty() ? codigo : nome;
}

// A null day passes. For example, 0, 32 or a non-numeric value fail.
bool diaVencimentoValido(const QVariant &dia)
{
    if (dia.isNull())
        return true;
    bool ok = false;
    const int d = dia.toInt(&ok);
    return ok && d >= 1 && d <= 31;
}

// Null, blank and "0000" count as not opting; any other value opts.
bool optanteSimples(const QVariant &crecSim)
{
    if (crecSim.isNull())
        return false;
    const QString codigo = crecSim.toString().trimmed();
    return !codigo.isEmpty() && codigo != QLatin1String("0000");
}

bool optanteSimplesGravado(const QSqlDatabase &db, int codigoCliente)
{
    QSqlQuery q(db);
    runStatement(q, QStringLiteral("SELECT CREC_SIM FROM CLIENTES WHERE CCODREDUZIDO = ?"), {codigoCliente});
    return q.next() && optanteSimples(q.value(0));
}

// Returns false without deleting when there is no row for the client or it does not opt. Otherwise
// it returns true after running the delete, even if no rows matched.
bool apagaReceitasSeOptante(const QSqlDatabase &db, int codigoCliente)
{
    if (!optanteSimplesGravado(db, codigoCliente))
        return false;
    QSqlQuery del(db);
    runStatement(del, QStringLiteral("DELETE FROM RECEITAS_EMPRESA WHERE CCOD_EMP = ?"), {codigoCliente});
    return true;
}

} // namespace quintor::cliente
