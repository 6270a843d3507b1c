#pragma once
// The filing clerk's control of the journal and ledger books: filed, the two books, their
// binding and the client's signature (each sent and returned) and the registry protocol.

#include "control/TFormRelFormulario.h"

namespace quintor {

class TFormRelEnvioBalancoArquivo : public TFormRelFormulario
{
public:
    TFormRelEnvioBalancoArquivo();
};

}  // namespace quintor
