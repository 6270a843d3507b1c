#pragma once
// The arithmetic of the normal-regime DARF, without the database: a client's tax of one month
// for one tax code from its sub-revenues, what the generation writes for it (a ready or an
// accumulated DARF, the excess DARF, the carried-over amount, the log) and the amounts printed
// on the form. Amounts are compared in whole cents (half away from zero) wherever a rule
// compares them, and nothing else is rounded until the form is printed.

#include "db/RefMonth.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace quintor::darf {

// The DARF minimum: smaller amounts are carried over to a later month.
inline constexpr double kMinimoDarf = 10.0;

inline constexpr char16_t kHistAcumTrimestral[] = u"ACUM.TRIMESTRAL";
inline constexpr char16_t kHistTrimestral[] = u"TRIMESTRAL";
inline constexpr char16_t kHistExcedente[] = u"EXCEDENTE";

// A SUB_RECEITAS row as the computation uses it.
struct SubReceita {
    QString codigo;          // CCOD_SUB
    QString tipoReceita;     // CTIP_REC
    double base = 0;         // NBAS_CAL, percentage of the revenue taxed
    double aliquota = 0;     // NALI_SUB
    QString forma;           // CDIV_MUL: "1" base ÷ rate, "2" base × rate, "3" ÷ rate, "4" × rate
    double limiteExcesso = 0;    // NREC_EXC: accumulated revenue above which the excess rates apply
    double baseExcesso = 0;      // NBAS_EXC
    double aliquotaExcesso = 0;  // NALI_EXC
};

// A client's tax of the month for one code.
struct ImpostoMes {
    double imposto = 0;      // T
    double base = 0;         // TB, the taxed base
    double excesso = 0;      // X, the tax of the excess
    double baseExcesso = 0;  // XB
};

// The month's tax of a client: `receitaMes` is its revenue of the month by revenue type (the
// first row of each type), `receitaAcumulada` its revenue of the reference's calendar year up
// to and including the month. The excess tax is due only in the month in which the
// accumulated revenue first passes a sub-revenue's threshold; a sub-revenue whose dividing
// rate is zero contributes nothing, and no amount that is not a finite number comes out.
ImpostoMes calculaImpostoMes(const QList<SubReceita> &subReceitas, const QHash<QString, double> &receitaMes,
                             double receitaAcumulada);

// Whether the tax of `referencia` is due in its own month: not for a quarterly client with a
// quarterly code outside the quarter-end months (03, 06, 09, 12).
bool venceNoMes(bool clienteTrimestral, bool codigoTrimestral, const RefMonth &referencia);

// What the generation writes for one client.
struct GeracaoCliente {
    struct Darf {
        double valor = 0;      // NVAL_IMP
        double base = 0;       // NBAS_CAL
        QString posicao;       // CPOS_IMP: "" ready, "A" accumulated
        QString historico;     // CHIS_DED
    };
    std::optional<Darf> normal;          // CTIP_IMP "N"
    std::optional<Darf> excedente;       // CTIP_IMP "E", always ready
    std::optional<double> acumulado;     // a new pending IMPOSTO_ACUMULADO amount
    std::optional<double> valorLog;      // IMPOSTOS_CALCULADOS.NVAL_IMP (nothing: no log)
};

// `pendente` is the sum of the client's carried-over amounts still pending for the code.
GeracaoCliente geraCliente(const ImpostoMes &imposto, double pendente, bool clienteTrimestral, bool codigoTrimestral,
                           const RefMonth &referencia);

// The amounts printed on one DARF.
struct ValoresDarf {
    double principal = 0;
    double multa = 0;
    double juros = 0;
    double total() const { return principal + multa + juros; }
};

// `valor` (NVAL_IMP) is converted into the correction currency at `cotacaoCorrecao`, rounded,
// the deduction (in that currency) taken off, and converted back at `cotacaoPagamento`;
// fine and interest are percentages of the principal, not rounded.
ValoresDarf valoresDarf(double valor, double deducao, double cotacaoCorrecao, double cotacaoPagamento,
                        double percMulta, double percJuros);

} // namespace quintor::darf
