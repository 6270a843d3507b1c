/*
 * Landscape filing form with three "COLETA NFS" columns, each split into sub-headings by kind of
 * document.
 */
#include "control/TFormRelColetaNotasArquivo.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = TFormRelFormulario::foneResponsavelClassificacao();
    // The second list in each column holds its sub-headings. The third column has four of them and
    // is twice as wide, at 240.
    l.columns = {{{QStringLiteral("COLETA NFS")}, {QStringLiteral("DIA"), QStringLiteral("NF ENT ")}, 120},
        {{QStringLiteral("COLETA NFS")}, {QStringLiteral("CF"), QStringLiteral("SERVIÇO")}, 120},
        {{QStringLiteral("COLETA NFS")},
            {QStringLiteral("NFVC"), QStringLiteral("NF1"), QStringLiteral("MESES ANT"), QStringLiteral("ASS")}, 240}};
    l.landscape = true;
    return l;
}

}  // namespace

TFormRelColetaNotasArquivo::TFormRelColetaNotasArquivo() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
