/*
 * Declares the invoice separation form: the shared phone, contact and classification lines, beside
 * three COLETA NFS columns. Each column is split into a 36-wide day box and a 74-wide signature
 * box.
 */
#include "control/TFormSeparacaoNFArquivo.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = TFormRelFormulario::foneResponsavelClassificacao();
    l.columns = TFormRelFormulario::tresColetas(
        {QStringLiteral("COLETA NFS"), QStringLiteral("COLETA NFS"), QStringLiteral("COLETA NFS")});
    l.landscape = false;
    return l;
}

}  // namespace

TFormSeparacaoNFArquivo::TFormSeparacaoNFArquivo() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
