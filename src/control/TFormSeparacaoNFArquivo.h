#pragma once
// The filing clerk's separation of purchase and sales invoices (fortnightly or monthly
// clients): three collections, each with its day and signature.

#include "control/TFormRelFormulario.h"

namespace quintor {

class TFormSeparacaoNFArquivo : public TFormRelFormulario
{
public:
    TFormSeparacaoNFArquivo();
};

}  // namespace quintor
