/*
 * Implements the quote rules that need no database: the counter key and the number text, the
 * status texts, the check of each command against a status, item totals rounded through the
 * display format, unit prices and the rounding of a step's hours.
 */
#include "workflow/OrcamentoRegras.h"

#include "core/BrFormat.h"

#include <cfenv>
#include <cmath>

namespace quintor {

QString NumeroOrcamento::chaveContador(int ano)
{
    // For 2024 the key is "NORC2024".
    return QStringLiteral("NORC") + QString::number(ano);
}

QString NumeroOrcamento::formata(int sequencia, int ano)
{
    // Sequence 42 in 2024 gives "0000422024". Six is only a minimum width, so a sequence above
    // 999999 gives more than six digits.
    return QStringLiteral("%1%2").arg(sequencia, 6, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
}

QString StatusOrcamento::texto(const QString &codigo)
{
    // Codes are compared trimmed, so "A " reads as Aberto.
    const QString c = codigo.trimmed();
    if (c == QLatin1String(Aberto))
        return QStringLiteral("Aberto");
    if (c == QLatin1String(Aprovado))
        return QStringLiteral("Aprovado");
    if (c == QLatin1String(Encerrado))
        return QStringLiteral("Encerrado");
    if (c == QLatin1String(Cancelado))
        return QStringLiteral("Cancelado");
    if (c == QLatin1String(Arquivado))
        return QStringLiteral("Arquivado");
    if (c == QLatin1String(Fechado))
        return QStringLiteral("Fechado");
    return QString();
}

bool comandoPermitido(ComandoOrcamento comando, const QString &status)
{
    const QString s = status.trimmed();
    switch (comando) {
    case ComandoOrcamento::Alterar:
    case ComandoOrcamento::Deletar:
    case ComandoOrcamento::Aprovar:
        return s == QLatin1String(StatusOrcamento::Aberto);
    case ComandoOrcamento::Encerrar:
        return s == QLatin1String(StatusOrcamento::Aprovado);
    case ComandoOrcamento::Cancelar:
        // Cancelar is refused only for a quote that is already cancelled, so any other code (blank
        // or unknown included) allows it. The other commands each need one known status.
        return s != QLatin1String(StatusOrcamento::Cancelado);
    }
    return false;
}

double totalItem(double quantidade, double preco, double percDesconto)
{
    const double bruto = quantidade * preco;
    const double total = bruto - bruto * percDesconto / 100;
    // Written with the display pattern and read back: the value the screen shows.
    return parseBrFloat(formatFloat(QStringLiteral("0.00"), total));
}

double precoUnitario(const QString &tipoServico, double valor, double quantidadeCatalogo, double cotacao)
{
    if (tipoServico.trimmed() == QLatin1String("P"))
        return cotacao * valor / 100 * quantidadeCatalogo;
    return valor;
}

int horasDoProcedimento(double horas)
{
    // nearbyint rounds in the current mode, which is to nearest with ties to even unless a
    // library changed it.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double inteiro = std::nearbyint(horas);
    // The caller's rounding mode is restored, so floating-point code after this call rounds as it
    // did before.
    std::fesetround(modo);
    return int(inteiro);
}

QString msgServicoSemProcedimento(const QString &descricao)
{
    return QStringLiteral("O Serviço: ") + descricao + QLatin1Char('\n')
        + QStringLiteral("não possui procedimento cadastrado para criar o processo.");
}

QString msgProcedimentosPendentes(int quantidade)
{
    return QStringLiteral("Existe(m) ") + QString::number(quantidade) + QStringLiteral(" procedimentos pendentes.");
}

}  // namespace quintor
