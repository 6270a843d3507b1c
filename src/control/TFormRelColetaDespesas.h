#pragma once
// The accounting department's collection form for expense documents and bank statements:
// three collections, each with its day and signature.

#include "control/TFormRelFormulario.h"

namespace quintor {

class TFormRelColetaDespesas : public TFormRelFormulario
{
public:
    TFormRelColetaDespesas();
};

}  // namespace quintor
