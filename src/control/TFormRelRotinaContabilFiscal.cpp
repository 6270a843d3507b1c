#include "control/TFormRelRotinaContabilFiscal.h"

namespace quintor {

// Routine list grouped by client group, printing DES_GRU, then by the accounting responsible.
TFormRelRotinaContabilFiscal::TFormRelRotinaContabilFiscal()
    : TFormRelRotinaAtendimento({{QStringLiteral("GRUPO"), QStringLiteral("DES_GRU")},
        {QStringLiteral("CRESPONSAVEL_CONTABIL"), QStringLiteral("CRESPONSAVEL_CONTABIL")}})
{ }

}  // namespace quintor
