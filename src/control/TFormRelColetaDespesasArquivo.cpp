#include "control/TFormRelColetaDespesasArquivo.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = {{{QStringLiteral("CFONE"), 90, QString()}, {QStringLiteral("CNOME_RESPONSAVEL"), 0, QString()}},
        {{QStringLiteral("CCLASSIFICACAO"), 0, QString()}}};
    l.columns
        = {{{QStringLiteral("DIA")}, {}, 50}, {{QStringLiteral("DESPESAS")}, {}, 80}, {{QStringLiteral("DIA")}, {}, 50},
            {{QStringLiteral("EXTRATO")}, {}, 80}, {{QStringLiteral("ASSINATURA")}, {}, 140}};
    l.landscape = false;
    return l;
}

}  // namespace

TFormRelColetaDespesasArquivo::TFormRelColetaDespesasArquivo() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
