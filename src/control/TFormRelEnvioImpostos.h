#pragma once
// The delivery of tax guides, invoices and tax books: the delivery date, the signature
// and remarks.

#include "control/TFormRelFormulario.h"

namespace quintor {

class TFormRelEnvioImpostos : public TFormRelFormulario
{
public:
    TFormRelEnvioImpostos();
};

}  // namespace quintor
