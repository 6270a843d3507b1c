/*
 * Reads billing entries, the service catalogue and currency quotes, and values an entry with one
 * rule. valoraGravacao reads the service by code and, only when the rule needs it, the latest
 * quote of the service's currency, then hands both to valora, which decides the value or the
 * failure. Services and quotes can be read one by one or all at once into hashes keyed by their
 * trimmed code. Valoracao::mensagem turns a failure into the warning text kept here.
 */
#include "billing/LancamentosCobranca.h"

#include "db/Database.h"
#include "db/RefMonth.h"

#include <QSqlQuery>
#include <QVariant>

namespace quintor {

namespace {

QString sqlServicos()
{
    return QStringLiteral("SELECT CCODSERVICO, CSERVICO, CTIPO, NQUANTIDADE, CMOEDA, NVALOR FROM SERVICOS");
}

// Codes, type and currency are trimmed so they match keys typed with or without trailing blanks;
// porVolume compares the type to "V" exactly.
ServicoCobrado servicoDe(const QSqlQuery &q)
{
    ServicoCobrado s;
    s.codigo = q.value(0).toString().trimmed();
    s.descricao = q.value(1).toString();
    s.tipo = q.value(2).toString().trimmed();
    s.quantidade = q.value(3).toDouble();
    s.moeda = q.value(4).toString().trimmed();
    s.valor = q.value(5).toDouble();
    return s;
}

// The quote of the latest date of each currency; `umaMoeda` adds the condition of one.
QString sqlUltimasCotacoes(bool umaMoeda)
{
    return QStringLiteral("SELECT Q.CCODMOEDA, Q.CVALOR_COTACAO FROM COTACAO_MOEDA Q "
                          "WHERE Q.CDATA_COTACAO = (SELECT MAX(M.CDATA_COTACAO) FROM COTACAO_MOEDA M "
                          "WHERE M.CCODMOEDA = Q.CCODMOEDA)%1 ORDER BY Q.CCODMOEDA")
        .arg(umaMoeda ? QStringLiteral(" AND Q.CCODMOEDA = ?") : QString());
}

// With `moeda` set, the statement binds that one code; with nullptr, it reads every currency.
// Either way the result is keyed by trimmed code.
QHash<QString, double> leCotacoes(const QSqlDatabase &db, const QString *moeda)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    runStatement(q, sqlUltimasCotacoes(moeda != nullptr), moeda ? QVariantList{*moeda} : QVariantList{});
    QHash<QString, double> out;
    while (q.next()) {
        const QString codigo = q.value(0).toString().trimmed();
        if (!out.contains(codigo))  // two quotes on the latest day (an older database): the first
            out.insert(codigo, q.value(1).toDouble());
    }
    return out;
}

} // namespace

QString Valoracao::mensagem() const
{
    switch (falha) {
    case ServicoNaoCadastrado:
        return LancamentosCobranca::msgServicoNaoCadastrado();
    case SemCotacao:
        return LancamentosCobranca::msgSemCotacao();
    case Nenhuma:
        break;
    }
    return QString();
}

QString LancamentosCobranca::msgServicoNaoCadastrado()
{
    return QStringLiteral("Serviço Não Cadastrado no Sistema!");
}

QString LancamentosCobranca::msgSemCotacao()
{
    return QStringLiteral("Não existe cotação para calcular o serviço!");
}

// The checks run in order: no service, a value already given, a volume service, a missing quote.
// So a typed value stands even for a percentage service without a quote. Example: a volume service
// worth 12.5 with quantity 3 gives 37.5. A percentage service worth 2 with a quote of 5 and
// quantity 10 gives 5 × 2 × 10 / 100 = 1.
Valoracao LancamentosCobranca::valora(const ServicoCobrado *servico, double quantidade, double valorInformado,
                                      std::optional<double> cotacao)
{
    Valoracao v;
    if (!servico) {
        v.falha = Valoracao::ServicoNaoCadastrado;
        return v;
    }
    if (valorInformado != 0.0) {
        v.valor = valorInformado;
        return v;
    }
    if (servico->porVolume()) {
        v.valor = quantidade * servico->valor;
        return v;
    }
    if (!cotacao) {
        v.falha = Valoracao::SemCotacao;
        return v;
    }
    // No rounding here: the product is kept as it comes out.
    v.valor = *cotacao * servico->valor * quantidade / 100.0;
    return v;
}

QString LancamentosCobranca::sqlLancamentos()
{
    return QStringLiteral("SELECT NCONTROLE , CCODREDUZIDO , CCODSERVICO , CREFERENCIA , DDATA , NQUANTIDADE , NVALOR , "
                          "CHISTORICO FROM LANCAMENTOS_COBRANCA LANCAMENTOS_COBRANCA "
                          "WHERE ( ( CCODREDUZIDO = :CCODREDUZIDO ) AND ( CREFERENCIA = :CREFERENCIA ) )");
}

QString LancamentosCobranca::sqlTotal()
{
    return QStringLiteral("SELECT SUM(NVALOR) as TOTAL FROM LANCAMENTOS_COBRANCA "
                          "WHERE ( ( CCODREDUZIDO = :CCODREDUZIDO ) AND ( CREFERENCIA = :CREFERENCIA ) )");
}

QString LancamentosCobranca::sqlLancamentosComServico()
{
    return QStringLiteral(
        "SELECT L.NCONTROLE, L.CCODREDUZIDO, L.CCODSERVICO, L.CREFERENCIA, L.DDATA, L.NQUANTIDADE, L.NVALOR, "
        "L.CHISTORICO, S.CSERVICO, S.CTIPO, S.NVALOR AS NVALORORIGINAL, S.NQUANTIDADE AS NQUANTIDADEORIGINAL "
        "FROM LANCAMENTOS_COBRANCA L LEFT JOIN SERVICOS S ON S.CCODSERVICO = L.CCODSERVICO "
        "WHERE L.CCODREDUZIDO = :CCODREDUZIDO AND L.CREFERENCIA = :CREFERENCIA ORDER BY L.NCONTROLE");
}

double LancamentosCobranca::total(const QSqlDatabase &db, int cliente, const RefMonth &referencia)
{
    QSqlQuery q(db);
    runStatement(q,
                 QStringLiteral("SELECT SUM(NVALOR) FROM LANCAMENTOS_COBRANCA WHERE CCODREDUZIDO = ? AND CREFERENCIA = ?"),
                 {cliente, referencia.slashed()});
    return q.next() ? q.value(0).toDouble() : 0.0;
}

std::optional<ServicoCobrado> LancamentosCobranca::servico(const QSqlDatabase &db, const QString &codigo)
{
    const QString chave = codigo.trimmed();
    // An empty or blank code is answered without running the statement.
    if (chave.isEmpty())
        return std::nullopt;
    QSqlQuery q(db);
    runStatement(q, sqlServicos() + QStringLiteral(" WHERE CCODSERVICO = ?"), {chave});
    if (!q.next())
        return std::nullopt;
    return servicoDe(q);
}

QHash<QString, ServicoCobrado> LancamentosCobranca::servicos(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    runStatement(q, sqlServicos());
    QHash<QString, ServicoCobrado> out;
    while (q.next()) {
        ServicoCobrado s = servicoDe(q);
        // A code read twice keeps the later row, since insert replaces.
        out.insert(s.codigo, s);
    }
    return out;
}

QHash<QString, double> LancamentosCobranca::ultimasCotacoes(const QSqlDatabase &db)
{
    return leCotacoes(db, nullptr);
}

std::optional<double> LancamentosCobranca::ultimaCotacao(const QSqlDatabase &db, const QString &moeda)
{
    const QString chave = moeda.trimmed();
    // Reads only the asked currency, then looks it up by the same trimmed key, so a code with
    // blanks around it still finds its quote.
    const QHash<QString, double> cotacoes = leCotacoes(db, &chave);
    const auto it = cotacoes.constFind(chave);
    if (it == cotacoes.constEnd())
        return std::nullopt;
    return *it;
}

Valoracao LancamentosCobranca::valoraGravacao(const QSqlDatabase &db, const QString &codigoServico, double quantidade,
                                              double valorInformado)
{
    const std::optional<ServicoCobrado> s = servico(db, codigoServico);
    std::optional<double> cotacao;
    // The quote is read only for a percentage service without a typed value. Otherwise valora
    // would not use it, and one statement is saved.
    if (s && valorInformado == 0.0 && !s->porVolume())
        cotacao = ultimaCotacao(db, s->moeda);
    return valora(s ? &*s : nullptr, quantidade, valorInformado, cotacao);
}

} // namespace quintor
