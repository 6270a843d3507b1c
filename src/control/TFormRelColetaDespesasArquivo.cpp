/*
 * Portrait filing form built from the shared client lines and five single-title columns. A day
 * column comes before each of the expenses and statement columns, and a 140-wide signature column
 * comes last.
 */
#include "control/TFormRelColetaDespesasArquivo.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = TFormRelFormulario::foneResponsavelClassificacao();
    l.columns
        = {{{QStringLiteral("DIA")}, {}, 50}, {{QStringLiteral("DESPESAS")}, {}, 80}, {{QStringLiteral("DIA")}, {}, 50},
            {{QStringLiteral("EXTRATO")}, {}, 80}, {{QStringLiteral("ASSINATURA")}, {}, 140}};
    l.landscape = false;
    return l;
}

}  // namespace

TFormRelColetaDespesasArquivo::TFormRelColetaDespesasArquivo() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
