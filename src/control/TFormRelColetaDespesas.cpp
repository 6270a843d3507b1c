/*
 * Builds the portrait collection form for expense documents. It uses the shared phone, responsible
 * and classification lines and three collection columns that differ only in their titles.
 */
#include "control/TFormRelColetaDespesas.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = TFormRelFormulario::foneResponsavelClassificacao();
    l.columns = TFormRelFormulario::tresColetas(
        {QStringLiteral("1a COLETA DOCS"), QStringLiteral("2a COLETA DOCS"), QStringLiteral("3a COLETA DOCS")});
    l.landscape = false;
    return l;
}

}  // namespace

TFormRelColetaDespesas::TFormRelColetaDespesas() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
