#include "control/TFormRelRotinaPessoalPorResponsavel.h"

namespace quintor {

// Routine list with a single group on the payroll responsible, printed in its header.
TFormRelRotinaPessoalPorResponsavel::TFormRelRotinaPessoalPorResponsavel()
    : TFormRelRotinaAtendimento({{QStringLiteral("CRESPONSAVEL_PESSOAL"), QStringLiteral("CRESPONSAVEL_PESSOAL")}})
{ }

}  // namespace quintor
