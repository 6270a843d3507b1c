#pragma once
// The filing clerk's form for the expenses and bank statements collected: the day and
// the documents of each, and a signature.

#include "control/TFormRelFormulario.h"

namespace quintor {

class TFormRelColetaDespesasArquivo : public TFormRelFormulario
{
public:
    TFormRelColetaDespesasArquivo();
};

}  // namespace quintor
