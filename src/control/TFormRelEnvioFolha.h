#pragma once
// The delivery of the payroll: who receives it and when, under the client's delivery and
// payroll staff.

#include "control/TFormRelFormulario.h"

namespace quintor {

class TFormRelEnvioFolha : public TFormRelFormulario
{
public:
    TFormRelEnvioFolha();
};

}  // namespace quintor
