/*
 * Declares the payroll delivery form. Two lines sit under the name: the phone, 90 wide, then the
 * contact; then CRESPONSAVEL_ENTREGA, 110 wide, then CRESPONSAVEL_PESSOAL. Beside them are single
 * boxes for the receipt date (120) and the receiver (200).
 */
#include "control/TFormRelEnvioFolha.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = {{{QStringLiteral("CFONE"), 90, QString()}, {QStringLiteral("CNOME_RESPONSAVEL"), 0, QString()}},
        {{QStringLiteral("CRESPONSAVEL_ENTREGA"), 110, QString()},
            {QStringLiteral("CRESPONSAVEL_PESSOAL"), 0, QString()}}};
    l.columns = {{{QStringLiteral("DATA DO RECEBIMENTO")}, {}, 120}, {{QStringLiteral("RECEBEDOR")}, {}, 200}};
    l.landscape = false;
    return l;
}

}  // namespace

TFormRelEnvioFolha::TFormRelEnvioFolha() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
