#include "control/TFormRelColetaDespesas.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = {{{QStringLiteral("CFONE"), 90, QString()}, {QStringLiteral("CNOME_RESPONSAVEL"), 0, QString()}},
        {{QStringLiteral("CCLASSIFICACAO"), 0, QString()}}};
    l.columns = {{{QStringLiteral("1a COLETA DOCS")}, {QStringLiteral("DIA"), QStringLiteral("ASSINATURA")}, 130},
        {{QStringLiteral("2a COLETA DOCS")}, {QStringLiteral("DIA"), QStringLiteral("ASSINATURA")}, 130},
        {{QStringLiteral("3a COLETA DOCS")}, {QStringLiteral("DIA"), QStringLiteral("ASSINATURA")}, 130}};
    l.landscape = false;
    return l;
}

}  // namespace

TFormRelColetaDespesas::TFormRelColetaDespesas() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
