#pragma once
// The payroll department's routine list by union, then responsible person.

#include "control/TFormRelRotinaAtendimento.h"

namespace quintor {

class TFormRelRotinaPessoal : public TFormRelRotinaAtendimento
{
public:
    TFormRelRotinaPessoal();
};

}  // namespace quintor
