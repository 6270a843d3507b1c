#pragma once
// The tax department's collection form for purchase, sales and service invoices: three
// collections, each with its day and signature.

#include "control/TFormRelFormulario.h"

namespace quintor {

class TFormRelColetaNotas : public TFormRelFormulario
{
public:
    TFormRelColetaNotas();
};

}  // namespace quintor
