/*
 * Portrait invoice collection form. Instead of the shared lines it defines its own two, phone with
 * responsible and then classification, followed by three collection columns titled for invoices.
 */
#include "control/TFormRelColetaNotas.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    // The first line holds phone and responsible side by side; the second holds only the
    // classification.
    l.lines = {{{QStringLiteral("CFONE"), 80, QStringLiteral("FONE")},
                   {QStringLiteral("CNOME_RESPONSAVEL"), 0, QStringLiteral("RESPONSÁVEL")}},
        {{QStringLiteral("CCLASSIFICACAO"), 0, QStringLiteral("CLASSIFICAÇÃO")}}};
    l.columns = TFormRelFormulario::tresColetas(
        {QStringLiteral("1a COLETA NFs"), QStringLiteral("2a COLETA NFs"), QStringLiteral("3a COLETA NFs")});
    l.landscape = false;
    return l;
}

}  // namespace

TFormRelColetaNotas::TFormRelColetaNotas() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
