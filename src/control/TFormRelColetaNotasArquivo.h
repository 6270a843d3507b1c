#pragma once
// The filing clerk's separation of purchase, sales and service invoices: three collection
// columns split by kind of document.

#include "control/TFormRelFormulario.h"

namespace quintor {

class TFormRelColetaNotasArquivo : public TFormRelFormulario
{
public:
    TFormRelColetaNotasArquivo();
};

}  // namespace quintor
