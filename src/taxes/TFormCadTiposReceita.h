#pragma once
// Registry of the revenue types (TIPOS_RECEITA) that gross revenue entries carry; the
// classification (goods, services, financial, fuel) groups the revenue of the Simples.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class DBRadioGroup;

class TFormCadTiposReceita : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadTiposReceita(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditDescricao = nullptr;
    DBRadioGroup *DBRadioGroupClassificacao = nullptr;

protected:
    void QueryMainNewRecord(DataSet &ds) override;  // "Mercadorias"
};

} // namespace quintor
