#pragma once
// The accounting department's routine list by client group, then responsible person.

#include "control/TFormRelRotinaAtendimento.h"

namespace quintor {

class TFormRelRotinaContabilFiscal : public TFormRelRotinaAtendimento
{
public:
    TFormRelRotinaContabilFiscal();
};

}  // namespace quintor
