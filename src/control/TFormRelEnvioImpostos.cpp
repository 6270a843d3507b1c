/*
 * Declares the tax delivery form on portrait paper: the shared phone, contact and classification
 * lines, beside single boxes of 80, 150 and 150 for the delivery date, the signature and remarks.
 */
#include "control/TFormRelEnvioImpostos.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = TFormRelFormulario::foneResponsavelClassificacao();
    l.columns = {{{QStringLiteral("DATA DA"), QStringLiteral("ENTREGA")}, {}, 80},
        {{QStringLiteral("ASSINATURA")}, {}, 150}, {{QStringLiteral("OBSERVAÇÕES")}, {}, 150}};
    l.landscape = false;
    return l;
}

}  // namespace

TFormRelEnvioImpostos::TFormRelEnvioImpostos() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
