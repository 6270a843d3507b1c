#include "control/TFormRelRotinaFiscalPorResponsavel.h"

namespace quintor {

// Routine list with a single group on the fiscal responsible, printed in its header.
TFormRelRotinaFiscalPorResponsavel::TFormRelRotinaFiscalPorResponsavel()
    : TFormRelRotinaAtendimento({{QStringLiteral("CRESPONSAVEL_FISCAL"), QStringLiteral("CRESPONSAVEL_FISCAL")}})
{ }

}  // namespace quintor
