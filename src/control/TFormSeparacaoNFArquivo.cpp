#include "control/TFormSeparacaoNFArquivo.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = {{{QStringLiteral("CFONE"), 90, QString()}, {QStringLiteral("CNOME_RESPONSAVEL"), 0, QString()}},
        {{QStringLiteral("CCLASSIFICACAO"), 0, QString()}}};
    l.columns = {{{QStringLiteral("COLETA NFS")}, {QStringLiteral("DIA"), QStringLiteral("ASSINATURA")}, 130},
        {{QStringLiteral("COLETA NFS")}, {QStringLiteral("DIA"), QStringLiteral("ASSINATURA")}, 130},
        {{QStringLiteral("COLETA NFS")}, {QStringLiteral("DIA"), QStringLiteral("ASSINATURA")}, 130}};
    l.landscape = false;
    return l;
}

}  // namespace

TFormSeparacaoNFArquivo::TFormSeparacaoNFArquivo() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
