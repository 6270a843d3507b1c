#pragma once
// The tax department's routine list by responsible person.

#include "control/TFormRelRotinaAtendimento.h"

namespace quintor {

class TFormRelRotinaFiscalPorResponsavel : public TFormRelRotinaAtendimento
{
public:
    TFormRelRotinaFiscalPorResponsavel();
};

}  // namespace quintor
