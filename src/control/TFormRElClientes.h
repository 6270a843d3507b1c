#pragma once
// The list of the active clients ("Relatório de Clientes"), one line each: code, name,
// address, city, state, phone, CNPJ or CPF (under the old title "CGC") and state registration.

#include "control/TFormRelControle.h"

namespace quintor {

class TFormRElClientes : public TFormRelControle
{
public:
    TFormRElClientes();
};

}  // namespace quintor
