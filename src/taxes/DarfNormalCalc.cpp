/*
 * Computes a client's monthly tax and base from its sub-revenues and that month's revenue, with
 * the excess in the month the yearly threshold is passed. geraCliente turns that tax and the
 * amount carried over into the normal and excess DARFs to write, and the amount to carry.
 * valoresDarf separately converts a DARF value through the two quotes and adds the fine and
 * interest.
 */
#include "taxes/DarfNormalCalc.h"

#include "core/Money.h"

#include <cmath>

namespace quintor::darf {

namespace {

bool positivo(double amount)
{
    // An amount counts only when it is finite and toCents gives more than zero.
    return std::isfinite(amount) && toCents(amount) > 0;
}

double finito(double amount)
{
    return std::isfinite(amount) ? amount : 0.0;
}

// The tax of `receita` at base `b` and rate `a` (percentages) by calculation form, and the
// part of the revenue added to the taxed base. Nothing for an unknown form or a dividing
// rate of zero.
struct Parcela {
    double imposto = 0;
    double base = 0;
};

std::optional<Parcela> parcela(const QString &forma, double receita, double b, double a)
{
    const QString f = forma.trimmed();
    // Form 1 example: revenue 1000, base 32, rate 15 gives tax 1000 × 0.32 / 0.15 ≈ 2133.33 and
    // base 320. Form 2 with the same numbers gives tax 48.
    if (f == QLatin1String("1")) {
        if (a == 0)
            return std::nullopt;
        return Parcela{receita * (b / 100) / (a / 100), receita * b / 100};
    }
    if (f == QLatin1String("2"))
        return Parcela{receita * (b / 100) * (a / 100), receita * b / 100};
    if (f == QLatin1String("3")) {
        if (a == 0)
            return std::nullopt;
        return Parcela{receita / (a / 100), 0};
    }
    if (f == QLatin1String("4"))
        return Parcela{receita * (a / 100), 0};
    // An unknown form gives zero tax and zero base. It is counted, not skipped.
    return Parcela{};
}

} // namespace

ImpostoMes calculaImpostoMes(const QList<SubReceita> &subReceitas, const QHash<QString, double> &receitaMes,
                             double receitaAcumulada)
{
    double receitaDoMes = 0;
    for (const double v : receitaMes)
        receitaDoMes += finito(v);
    // The accumulated revenue before this month, taken by removing this month's revenue of every
    // type.
    const double acumuladaAntes = receitaAcumulada - receitaDoMes;

    ImpostoMes total;
    for (const SubReceita &s : subReceitas) {
        const auto found = receitaMes.constFind(s.tipoReceita);
        // A type with no revenue this month, or less than one cent of it, adds nothing.
        if (found == receitaMes.cend() || !positivo(*found))
            continue;
        const double receita = *found;
        // Excess rates apply once the accumulated revenue passes a positive threshold. For
        // example, a threshold of 100000 with 120000 accumulated uses the excess base and rate.
        const bool emExcesso = positivo(s.limiteExcesso) && compareCents(s.limiteExcesso, receitaAcumulada) < 0;
        const std::optional<Parcela> mes = emExcesso ? parcela(s.forma, receita, s.baseExcesso, s.aliquotaExcesso)
                                                     : parcela(s.forma, receita, s.base, s.aliquota);
        if (!mes)
            continue;
        // The earlier revenue of the year is taxed again at the excess only in the month in
        // which the accumulated revenue passes the threshold.
        std::optional<Parcela> excesso;
        // Continuing the example: with 90000 accumulated before the month, this is the crossing
        // month and an excess is computed. With 110000 before, it is not.
        if (emExcesso && compareCents(acumuladaAntes, s.limiteExcesso) <= 0) {
            excesso = parcela(s.forma, receitaAcumulada - receita, s.base, s.aliquota);
            if (!excesso)
                continue;
            // The base of the excess is the month's revenue at the ordinary base (forms 1 and 2).
            excesso->base = parcela(s.forma, receita, s.base, s.aliquota).value_or(Parcela{}).base;
        }
        // One non-finite piece drops the whole sub-revenue, so neither its monthly part nor its
        // excess enters the totals.
        if (!std::isfinite(mes->imposto) || !std::isfinite(mes->base)
            || (excesso && (!std::isfinite(excesso->imposto) || !std::isfinite(excesso->base))))
            continue;
        total.imposto += mes->imposto;
        total.base += mes->base;
        if (excesso) {
            total.excesso += excesso->imposto;
            total.baseExcesso += excesso->base;
        }
    }
    return total;
}

bool venceNoMes(bool clienteTrimestral, bool codigoTrimestral, const RefMonth &referencia)
{
    if (!clienteTrimestral || !codigoTrimestral)
        return true;
    // For two quarterly flags, month 6 is due and month 5 is not.
    return referencia.month() % 3 == 0;
}

GeracaoCliente geraCliente(const ImpostoMes &imposto, double pendente, bool clienteTrimestral, bool codigoTrimestral,
                           const RefMonth &referencia)
{
    GeracaoCliente g;
    const bool vence = venceNoMes(clienteTrimestral, codigoTrimestral, referencia);
    const bool ambosTrimestrais = clienteTrimestral && codigoTrimestral;
    const double t = finito(imposto.imposto);
    const double p = finito(pendente);

    if (!positivo(t)) {
        // A quarter without tax in its last month still pays what its earlier months carried.
        if (!(ambosTrimestrais && vence && compareCents(p, kMinimoDarf) >= 0))
            return g;
        g.normal = GeracaoCliente::Darf{p, finito(imposto.base), QString(), QString::fromUtf16(kHistTrimestral)};
    } else {
        GeracaoCliente::Darf n{p + t, finito(imposto.base), QString(), QString()};
        if (!vence)
            n.historico = QString::fromUtf16(kHistAcumTrimestral);
        // In a due month whose tax plus pending reaches kMinimoDarf, the DARF pays both. Otherwise
        // the row holds only this month's tax, at position "A", and that tax is returned as
        // acumulado to be carried.
        if (vence && compareCents(p + t, kMinimoDarf) >= 0) {
            if (ambosTrimestrais)
                n.historico = QString::fromUtf16(kHistTrimestral);
        } else {
            n.valor = t;
            n.posicao = QStringLiteral("A");
            g.acumulado = t;
        }
        g.normal = n;
    }
    if (positivo(imposto.excesso))
        g.excedente = GeracaoCliente::Darf{imposto.excesso, finito(imposto.baseExcesso), QString(),
                                           QString::fromUtf16(kHistExcedente)};
    // The log value is the tax plus the pending amount, or the pending amount alone when there is
    // no tax.
    g.valorLog = positivo(t) ? p + t : p;
    return g;
}

ValoresDarf valoresDarf(double valor, double deducao, double cotacaoCorrecao, double cotacaoPagamento,
                        double percMulta, double percJuros)
{
    ValoresDarf v;
    // Example: value 100 at correction quote 2 is 50.00. Less a deduction of 10 that is 40, and
    // times payment quote 2.5 the principal is 100.00. A 2% fine then adds 2.00.
    const double emMoeda = roundHalfAway(finito(valor) / cotacaoCorrecao, 2) - finito(deducao);
    v.principal = finito(roundHalfAway(cotacaoPagamento * emMoeda, 2));
    v.multa = percMulta > 0 ? finito(percMulta * v.principal / 100) : 0.0;
    v.juros = percJuros > 0 ? finito(percJuros * v.principal / 100) : 0.0;
    return v;
}

} // namespace quintor::darf
