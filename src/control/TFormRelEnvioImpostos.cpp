#include "control/TFormRelEnvioImpostos.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = {{{QStringLiteral("CFONE"), 90, QString()}, {QStringLiteral("CNOME_RESPONSAVEL"), 0, QString()}},
        {{QStringLiteral("CCLASSIFICACAO"), 0, QString()}}};
    l.columns = {{{QStringLiteral("DATA DA"), QStringLiteral("ENTREGA")}, {}, 80},
        {{QStringLiteral("ASSINATURA")}, {}, 150}, {{QStringLiteral("OBSERVAÇÕES")}, {}, 150}};
    l.landscape = false;
    return l;
}

}  // namespace

TFormRelEnvioImpostos::TFormRelEnvioImpostos() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
