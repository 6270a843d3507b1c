#pragma once
// What the quote window asks of the database, without widgets: the stored status, numbers,
// the catalogue's prices, item writes with their renumbering and the quote's total, and the
// status changes (approve, close, cancel, delete). Every command that changes a quote or its
// items reads the status from the database first, and every multi-row write runs in one
// transaction.

#include "db/DbError.h"
#include "workflow/OrcamentoRegras.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace quintor {

// A command the quote's stored status does not allow; what() is the message for the user.
class OrcamentoRecusado : public QuintorError
{
public:
    using QuintorError::QuintorError;
};

// A service of the catalogue as a quote item takes it.
struct ServicoCatalogo {
    QString codigo;
    QString descricao;
    QString tipo;
    QString moeda;
    double quantidade = 0;
    double valor = 0;
};

// An item as the user typed it.
struct ItemOrcamento {
    QString servico;
    double quantidade = 0;
    double preco = 0;
    double percDesconto = 0;
};

class Orcamentos
{
public:
    explicit Orcamentos(const QSqlDatabase &db);

    // The stored status ("" when the quote does not exist).
    QString status(const QString &numero) const;
    // Throws OrcamentoRecusado unless the stored status allows `comando`: "Orçamento não pode
    // ser mais alterado..." for changes and deletion, a note that someone else changed it for
    // approve, close and cancel.
    void exigePermitido(ComandoOrcamento comando, const QString &numero) const;

    // The number of a new quote: the next of the series of the server clock's year. Throws
    // (the counter's message) when no number can be handed out.
    QString novoNumero() const;

    bool clienteExiste(int codigo) const;
    std::optional<ServicoCatalogo> servico(const QString &codigo) const;
    // The quote of `moeda` on the latest date any currency was quoted; 0 when that currency
    // has no quote on that date.
    double cotacaoDaDataMaisRecente(const QString &moeda) const;
    // The unit price an item of `servico` starts with.
    double precoInicial(const ServicoCatalogo &servico) const;

    // Writes an item (a new one, or `itemAnterior` changed): it is numbered the quote's greatest
    // item plus one, its total computed, and the quote's total recomputed, in one transaction
    // that first checks the quote is open. Two workstations numbering at once: the loser tries
    // once more. Returns the item's number.
    int gravaItem(const QString &numero, std::optional<int> itemAnterior, const ItemOrcamento &item);
    void excluiItem(const QString &numero, int item);
    // The quote's total as the sum of its items (0 without items).
    void atualizaTotal(const QString &numero);

    // Approval. The first item (in order) whose service has no procedure: its description.
    std::optional<QString> servicoSemProcedimento(const QString &numero) const;
    // Sets the quote approved (only if it is still open) and creates its process, in one
    // transaction. Returns the process steps created. Throws OrcamentoRecusado when the quote
    // is no longer open (another workstation approved it first): nothing is written.
    int aprova(const QString &numero);

    // Closing: the steps of the process not yet finished; then the change itself (only from
    // approved).
    int procedimentosPendentes(const QString &numero) const;
    void encerra(const QString &numero);
    // Cancelling (from any status but cancelled): writes the moment into the approval date and
    // leaves the process as it is.
    void cancela(const QString &numero);
    // Deletes an open quote with its items, in one transaction.
    void exclui(const QString &numero);

private:
    // Runs the conditional status change; throws OrcamentoRecusado when no row changed.
    void mudaStatus(const QString &numero, const QString &sets, const QVariantList &binds, const QString &condicao,
        const char *recusa);

    QSqlDatabase m_db;
};

}  // namespace quintor
