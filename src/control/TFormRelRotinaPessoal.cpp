#include "control/TFormRelRotinaPessoal.h"

namespace quintor {

// Routine list grouped by union code, printing the union name, then by the payroll responsible.
TFormRelRotinaPessoal::TFormRelRotinaPessoal()
    : TFormRelRotinaAtendimento({{QStringLiteral("CODIGO_SINDICATO"), QStringLiteral("NOME_SINDICATO")},
        {QStringLiteral("CRESPONSAVEL_PESSOAL"), QStringLiteral("CRESPONSAVEL_PESSOAL")}})
{ }

}  // namespace quintor
