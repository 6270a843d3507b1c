#pragma once
// The accounting department's routine list by responsible person.

#include "control/TFormRelRotinaAtendimento.h"

namespace quintor {

class TFormRelRotinaContabilFiscalPorResponsavel : public TFormRelRotinaAtendimento
{
public:
    TFormRelRotinaContabilFiscalPorResponsavel();
};

}  // namespace quintor
