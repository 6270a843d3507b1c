/*
 * Runs the quote operations on one connection: it reads a quote's status, number, service and
 * currency quote, writes items and refreshes the quote total in the same transaction, and moves
 * the status forward. Each write is checked against the current status, either by exigePermitido,
 * which reads the status first, or by mudaStatus, whose WHERE holds the expected status. Either
 * way a change made meanwhile by another workstation is refused with OrcamentoRecusado rather than
 * overwritten. aprova also creates the quote's process steps inside its own transaction.
 */
#include "workflow/Orcamentos.h"

#include "db/Database.h"
#include "db/Seql.h"
#include "db/ServerClock.h"
#include "db/SqlDialect.h"
#include "db/TdmDB.h"
#include "db/Transaction.h"
#include "workflow/ProcessoOrcamento.h"

#include <QSqlQuery>

namespace quintor {

namespace {

// Returns the first column of the first row, or a null QVariant when there is no row, which
// callers read as "", 0 or 0.0.
QVariant primeiroValor(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    runStatement(q, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

// COALESCE gives a quote with no items a total of 0 instead of NULL.
const QString kSqlTotal
    = QStringLiteral("UPDATE ORCAMENTO SET NTOTALORCAMENTO = COALESCE((SELECT SUM(I.NTOTAL) FROM ORCAMENTO_ITENS I\n"
                     " WHERE I.CNUMORCAMENTO = ORCAMENTO.CNUMORCAMENTO), 0)\n"
                     "WHERE ORCAMENTO.CNUMORCAMENTO = :CNUMORCAMENTO");

// The number the quote's next item takes, computed by the statement that writes it.
const QString kProximoItem = QStringLiteral(
    "(SELECT COALESCE(MAX(X.NITEM), 0) + 1 FROM ORCAMENTO_ITENS X WHERE X.CNUMORCAMENTO = :CNUMORCAMENTO)");

}  // namespace

Orcamentos::Orcamentos(const QSqlDatabase &db) : m_db(db) { }

QString Orcamentos::status(const QString &numero) const
{
    // An unknown number gives "", which comandoPermitido refuses for every command except
    // Cancelar.
    return primeiroValor(m_db, QStringLiteral("SELECT CSTATUS FROM ORCAMENTO WHERE CNUMORCAMENTO = ?"), {numero})
        .toString()
        .trimmed();
}

void Orcamentos::exigePermitido(ComandoOrcamento comando, const QString &numero) const
{
    if (comandoPermitido(comando, status(numero)))
        return;
    // A refused status change is reported as a change made by another user, and a refused Alterar
    // or Deletar as a quote that can no longer be changed.
    const bool mudancaDeStatus = comando == ComandoOrcamento::Aprovar || comando == ComandoOrcamento::Encerrar
        || comando == ComandoOrcamento::Cancelar;
    throw OrcamentoRecusado(QString::fromUtf8(mudancaDeStatus ? kMsgAlteradoPorOutro : kMsgNaoAlteravel));
}

QString Orcamentos::novoNumero() const
{
    // The year comes from the server's clock, so all workstations share one counter per year
    // whatever their own date.
    const int ano = ServerClock::today(m_db).year();
    const int sequencia = nextSequential(m_db, NumeroOrcamento::chaveContador(ano));
    // A counter value of 0 or less is taken as a failure.
    if (sequencia <= 0)
        throw QuintorError(QStringLiteral("Não foi possível obter o número do orçamento."));
    return NumeroOrcamento::formata(sequencia, ano);
}

bool Orcamentos::clienteExiste(int codigo) const
{
    return primeiroValor(m_db, QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE CCODREDUZIDO = ?"), {codigo}).toInt()
        > 0;
}

std::optional<ServicoCatalogo> Orcamentos::servico(const QString &codigo) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    runStatement(q,
        QStringLiteral("SELECT CCODSERVICO, CSERVICO, CTIPO, NQUANTIDADE, CMOEDA, NVALOR FROM SERVICOS "
                       "WHERE CCODSERVICO = ?"),
        {codigo.trimmed()});
    if (!q.next())
        return std::nullopt;
    ServicoCatalogo s;
    // The code, type and currency are trimmed, while the description keeps its spaces.
    s.codigo = q.value(0).toString().trimmed();
    s.descricao = q.value(1).toString();
    s.tipo = q.value(2).toString().trimmed();
    s.quantidade = q.value(3).toDouble();
    s.moeda = q.value(4).toString().trimmed();
    s.valor = q.value(5).toDouble();
    return s;
}

double Orcamentos::cotacaoDaDataMaisRecente(const QString &moeda) const
{
    // The date is the latest in the whole table, not the latest for this currency, so a currency
    // with no quote on that date finds no row and the result is 0.
    return primeiroValor(m_db,
        QStringLiteral("SELECT CVALOR_COTACAO FROM COTACAO_MOEDA\n"
                       "WHERE CDATA_COTACAO = (SELECT MAX(CDATA_COTACAO) FROM COTACAO_MOEDA)\n"
                       " AND CCODMOEDA = ?"),
        {moeda})
        .toDouble();
}

double Orcamentos::precoInicial(const ServicoCatalogo &s) const
{
    // Only a service priced in a currency ("P") reads a quote; the others pass 0, which
    // precoUnitario does not use.
    const double cotacao = s.tipo == QLatin1String("P") ? cotacaoDaDataMaisRecente(s.moeda) : 0;
    return precoUnitario(s.tipo, s.valor, s.quantidade, cotacao);
}

int Orcamentos::gravaItem(const QString &numero, std::optional<int> itemAnterior, const ItemOrcamento &item)
{
    // Both statements take the item number from kProximoItem, so an edited item also gets the next
    // number and moves to the end of the quote.
    const QString escreve = itemAnterior
        ? QStringLiteral(
            "UPDATE ORCAMENTO_ITENS SET NITEM = %1, CCODSERVICO = :CCODSERVICO, NQUANTIDADE = :NQUANTIDADE,\n"
            " NPRECO = :NPRECO, NPERCDESCONTO = :NPERCDESCONTO, NTOTAL = :NTOTAL\n"
            "WHERE CNUMORCAMENTO = :CNUMORCAMENTO AND NITEM = :ITEMANTERIOR")
              .arg(kProximoItem)
        : QStringLiteral("INSERT INTO ORCAMENTO_ITENS (CNUMORCAMENTO, NITEM, CCODSERVICO, NQUANTIDADE, NPRECO,\n"
                         " NPERCDESCONTO, NTOTAL)\n"
                         "VALUES (:CNUMORCAMENTO, %1, :CCODSERVICO, :NQUANTIDADE, :NPRECO, :NPERCDESCONTO, :NTOTAL)")
              .arg(kProximoItem);
    // The total is computed once, and every attempt writes that same value.
    const double total = totalItem(item.quantidade, item.preco, item.percDesconto);
    // At most two attempts are made. A DuplicateKey on the first attempt is retried once, but only
    // when no transaction is still active on the connection after this one ends. Any other error,
    // a second failure or a failure inside a caller's transaction is rethrown.
    for (int tentativa = 1;; ++tentativa) {
        try {
            Transaction tx(m_db);
            // The status is checked inside the same transaction as the write.
            exigePermitido(ComandoOrcamento::Alterar, numero);
            SqlCommand cmd(m_db, escreve);
            cmd.setParam(QStringLiteral("CNUMORCAMENTO"), numero);
            cmd.setParam(QStringLiteral("CCODSERVICO"), item.servico.trimmed());
            cmd.setParam(QStringLiteral("NQUANTIDADE"), item.quantidade);
            cmd.setParam(QStringLiteral("NPRECO"), item.preco);
            cmd.setParam(QStringLiteral("NPERCDESCONTO"), item.percDesconto);
            cmd.setParam(QStringLiteral("NTOTAL"), total);
            if (itemAnterior)
                cmd.setParam(QStringLiteral("ITEMANTERIOR"), *itemAnterior);
            cmd.execute();
            // An update that reached no row means the item was deleted or renumbered in the
            // meantime.
            if (itemAnterior && cmd.rowsAffected() == 0)
                throw OrcamentoRecusado(QString::fromUtf8(kMsgAlteradoPorOutro));
            // The number just written is the quote's highest, read back inside the same
            // transaction.
            const int nitem = primeiroValor(
                m_db, QStringLiteral("SELECT MAX(NITEM) FROM ORCAMENTO_ITENS WHERE CNUMORCAMENTO = ?"), {numero})
                                  .toInt();
            atualizaTotal(numero);
            tx.commit();
            return nitem;
        } catch (const DbError &e) {
            // Another workstation took the same number between our MAX and our write.
            if (tentativa > 1 || e.category() != DbErrorCategory::DuplicateKey || Transaction::isActive(m_db))
                throw;
        }
    }
}

void Orcamentos::excluiItem(const QString &numero, int item)
{
    Transaction tx(m_db);
    // Deleting an item number that does not exist changes nothing and raises no error, and the
    // total is still recomputed.
    exigePermitido(ComandoOrcamento::Alterar, numero);
    SqlCommand cmd(
        m_db, QStringLiteral("DELETE FROM ORCAMENTO_ITENS WHERE CNUMORCAMENTO = :CNUMORCAMENTO AND NITEM = :NITEM"));
    cmd.setParam(QStringLiteral("CNUMORCAMENTO"), numero);
    cmd.setParam(QStringLiteral("NITEM"), item);
    cmd.execute();
    atualizaTotal(numero);
    tx.commit();
}

void Orcamentos::atualizaTotal(const QString &numero)
{
    // Opens no transaction of its own, and each caller runs it inside theirs after changing the
    // items.
    SqlCommand cmd(m_db, kSqlTotal);
    cmd.setParam(QStringLiteral("CNUMORCAMENTO"), numero);
    cmd.execute();
}

std::optional<QString> Orcamentos::servicoSemProcedimento(const QString &numero) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // The LEFT JOINs keep an item whose service has no catalogue row or no procedures, and the
    // COUNT of SP.NORDEM is then 0.
    runStatement(q,
        QStringLiteral("SELECT I.NITEM, S.CSERVICO, COUNT(SP.NORDEM)\n"
                       "FROM ORCAMENTO_ITENS I\n"
                       "LEFT JOIN SERVICOS S ON S.CCODSERVICO = I.CCODSERVICO\n"
                       "LEFT JOIN SERVICOS_PROCEDIMENTOS SP ON SP.CCODSERVICO = I.CCODSERVICO\n"
                       "WHERE I.CNUMORCAMENTO = ?\n"
                       "GROUP BY I.NITEM, S.CSERVICO\n"
                       "ORDER BY I.NITEM"),
        {numero});
    while (q.next()) {
        // The first such item in item order is reported by its service's description, which is ""
        // when the service is not in SERVICOS.
        if (q.value(2).toInt() == 0)
            return q.value(1).toString().trimmed();
    }
    // This is also the result for a quote with no items.
    return std::nullopt;
}

void Orcamentos::mudaStatus(
    const QString &numero, const QString &sets, const QVariantList &binds, const QString &condicao, const char *recusa)
{
    QSqlQuery q(m_db);
    // The condition takes no binds: the bound values are the SET ones followed by the number, in
    // that order.
    runStatement(q, QStringLiteral("UPDATE ORCAMENTO SET %1 WHERE CNUMORCAMENTO = ? AND %2").arg(sets, condicao),
        QVariantList(binds) << numero);
    // Zero rows means the number no longer exists or its status is no longer the one the condition
    // expects.
    if (q.numRowsAffected() == 0)
        throw OrcamentoRecusado(QString::fromUtf8(recusa));
}

int Orcamentos::aprova(const QString &numero)
{
    Transaction tx(m_db);
    // One server timestamp marks both the approval and the process steps.
    const QDateTime agora = ServerClock::now(m_db);
    exigePermitido(ComandoOrcamento::Aprovar, numero);
    // The status changes first: the row stays locked until the end, so a second workstation
    // approving at the same moment waits here and then finds it no longer open.
    const SqlDialect &dialect = SqlDialect::of(m_db);
    mudaStatus(numero, QStringLiteral("CSTATUS = 'P', DDATAAPROVACAO = ?"), {dialect.storageValue(agora)},
        QStringLiteral("CSTATUS = 'A'"), kMsgAlteradoPorOutro);
    // The steps are created in the same transaction, so a failure there leaves the quote open.
    const int passos = ProcessoOrcamento::cria(m_db, numero, agora);
    tx.commit();
    return passos;
}

int Orcamentos::procedimentosPendentes(const QString &numero) const
{
    // The process carries the quote's number, and steps with no finish date count as pending;
    // encerra does not check this count itself.
    return primeiroValor(m_db,
        QStringLiteral("SELECT COUNT(*) FROM PROCESSOS WHERE NNUMPROCESSO = ? AND DDATAFINALIZACAO IS NULL"), {numero})
        .toInt();
}

void Orcamentos::encerra(const QString &numero)
{
    // Runs without its own transaction or exigePermitido: the condition CSTATUS = 'P' alone
    // decides.
    const QDateTime agora = ServerClock::now(m_db);
    mudaStatus(numero, QStringLiteral("CSTATUS = 'E', DDATAENCERRAMENTO = ?"),
        {SqlDialect::of(m_db).storageValue(agora)}, QStringLiteral("CSTATUS = 'P'"), kMsgAlteradoPorOutro);
}

void Orcamentos::cancela(const QString &numero)
{
    const QDateTime agora = ServerClock::now(m_db);
    // The condition matches comandoPermitido for Cancelar (any status but 'C', NULL included), and
    // the cancel time is written to DDATAAPROVACAO.
    mudaStatus(numero, QStringLiteral("CSTATUS = 'C', DDATAAPROVACAO = ?"), {SqlDialect::of(m_db).storageValue(agora)},
        QStringLiteral("(CSTATUS IS NULL OR CSTATUS <> 'C')"), kMsgAlteradoPorOutro);
}

void Orcamentos::exclui(const QString &numero)
{
    Transaction tx(m_db);
    // Holds the quote's row (and checks it is open) until the end.
    mudaStatus(numero, QStringLiteral("CSTATUS = CSTATUS"), {}, QStringLiteral("CSTATUS = 'A'"), kMsgNaoAlteravel);
    // The items and then the header are deleted inside the one transaction, so either both go or
    // neither does.
    SqlCommand itens(m_db, QStringLiteral("DELETE FROM ORCAMENTO_ITENS WHERE CNUMORCAMENTO = :CNUMORCAMENTO"));
    itens.setParam(QStringLiteral("CNUMORCAMENTO"), numero);
    itens.execute();
    SqlCommand cabecalho(m_db, QStringLiteral("DELETE FROM ORCAMENTO WHERE CNUMORCAMENTO = :CNUMORCAMENTO"));
    cabecalho.setParam(QStringLiteral("CNUMORCAMENTO"), numero);
    cabecalho.execute();
    tx.commit();
}

}  // namespace quintor
