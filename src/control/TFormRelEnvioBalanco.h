#pragma once
// The delivery of balance sheets: the date sent and the receiver's signature, then the
// date and signature of the return.

#include "control/TFormRelFormulario.h"

namespace quintor {

class TFormRelEnvioBalanco : public TFormRelFormulario
{
public:
    TFormRelEnvioBalanco();
};

}  // namespace quintor
