#pragma once
// The payroll department's routine list by responsible person.

#include "control/TFormRelRotinaAtendimento.h"

namespace quintor {

class TFormRelRotinaPessoalPorResponsavel : public TFormRelRotinaAtendimento
{
public:
    TFormRelRotinaPessoalPorResponsavel();
};

}  // namespace quintor
