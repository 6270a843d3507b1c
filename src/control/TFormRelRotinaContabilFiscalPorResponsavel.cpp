#include "control/TFormRelRotinaContabilFiscalPorResponsavel.h"

namespace quintor {

// Routine list with a single group on the accounting responsible, which its header also prints.
TFormRelRotinaContabilFiscalPorResponsavel::TFormRelRotinaContabilFiscalPorResponsavel()
    : TFormRelRotinaAtendimento({{QStringLiteral("CRESPONSAVEL_CONTABIL"), QStringLiteral("CRESPONSAVEL_CONTABIL")}})
{ }

}  // namespace quintor
