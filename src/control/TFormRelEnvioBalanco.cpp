/*
 * Declares the balance-sheet delivery form. One line under the name holds CRESPONSAVEL_CONTABIL,
 * 110 wide, with CCODCLIENTE on the rest. Two portrait columns of 190, ENVIO and DEVOLUÇÃO, are
 * each split evenly into a date box and a signature box.
 */
#include "control/TFormRelEnvioBalanco.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines
        = {{{QStringLiteral("CRESPONSAVEL_CONTABIL"), 110, QString()}, {QStringLiteral("CCODCLIENTE"), 0, QString()}}};
    l.columns = {{{QStringLiteral("ENVIO")}, {QStringLiteral("DATA ENVIO"), QStringLiteral("ASS.RECEBEDOR")}, 190},
        {{QStringLiteral("DEVOLUÇÃO")}, {QStringLiteral("DATA DEV."), QStringLiteral("ASS.RECEBEDOR")}, 190}};
    l.landscape = false;
    return l;
}

}  // namespace

TFormRelEnvioBalanco::TFormRelEnvioBalanco() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
