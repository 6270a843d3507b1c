#pragma once
// The rules of quotes that need no database: numbers, status texts, which command each
// status allows, item totals, unit prices and the hours of a process step.

#include <QString>

namespace quintor {

// Quote numbers: six digits of the year's series followed by the year ("0000422024"). Each
// year has its own counter, "NORC" followed by the year.
struct NumeroOrcamento {
    static QString chaveContador(int ano);
    static QString formata(int sequencia, int ano);
};

// Status codes (CSTATUS).
namespace StatusOrcamento {
inline constexpr char Aberto[] = "A";
inline constexpr char Aprovado[] = "P";
inline constexpr char Encerrado[] = "E";
inline constexpr char Cancelado[] = "C";
inline constexpr char Arquivado[] = "Q";
inline constexpr char Fechado[] = "F";
// The text both the quote window and the search dialog show for a code ("" for an unknown one).
QString texto(const QString &codigo);
}  // namespace StatusOrcamento

// What a user asks of a quote; each is allowed in some statuses only.
enum class ComandoOrcamento {
    Alterar,  // the header, and every change of its items
    Deletar,
    Aprovar,
    Encerrar,
    Cancelar,
};
bool comandoPermitido(ComandoOrcamento comando, const QString &status);

// An item's total: quantity x price less the discount per cent, rounded to two decimals the
// way the total is shown ("0.00", halves away from zero).
double totalItem(double quantidade, double preco, double percDesconto);

// A service's unit price on a quote: its value, or for a service priced in a currency
// ("P"), the currency's quote x value / 100 x the service's catalogue quantity.
double precoUnitario(const QString &tipoServico, double valor, double quantidadeCatalogo, double cotacao);

// The whole hours a process step is given: the procedure's hours rounded to the nearest
// whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
int horasDoProcedimento(double horas);

// Texts of the quote window.
inline constexpr char kMsgNaoAlteravel[] = "Orçamento não pode ser mais alterado. Necessário reabrir.";
inline constexpr char kMsgServicoNaoCadastrado[] = "Serviço não cadastrado!";
inline constexpr char kMsgConfirmaAprovacao[]
    = "Confirma Aprovação do Orçamento e criação do processo para acompanhamento?";
inline constexpr char kMsgConfirmaEncerramento[] = "Confirma Encerramento do Processo?";
inline constexpr char kMsgConfirmaCancelamento[]
    = "Confirma o Cancelamento do Orçamento? Todo o processo será cancelado.";
inline constexpr char kMsgDeletaOrcamento[] = "O registro selecionado será deletado.";
inline constexpr char kMsgDeletaItem[] = "O item selecionado será deletado.";
inline constexpr char kMsgAlteradoPorOutro[]
    = "O orçamento foi alterado por outro usuário enquanto era exibido. Ele foi lido novamente.";
inline constexpr char kMsgClienteObrigatorio[] = "Informe o código de um cliente cadastrado.";
inline constexpr char kMsgColaboradorObrigatorio[] = "Informe o colaborador responsável.";
inline constexpr char kMsgDescontoInvalido[] = "O desconto deve estar entre 0 e 100%.";
inline constexpr char kMsgValorNegativo[] = "A quantidade e o preço unitário não podem ser negativos.";
// "O Serviço: <description>" and the line that says it has no procedures.
QString msgServicoSemProcedimento(const QString &descricao);
// "Existe(m) <n> procedimentos pendentes."
QString msgProcedimentosPendentes(int quantidade);

}  // namespace quintor
