#pragma once
// Registry of the tax types (TIPO_IMPOSTO): code, description and scope (federal, state or
// municipal). Only the federal ones can be chosen by the tax codes and the Simples tables.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class DBRadioGroup;

class TFormCadTipoImposto : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadTipoImposto(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditDescricao = nullptr;
    DBRadioGroup *DBRadioGroupAmbito = nullptr;
};

} // namespace quintor
