#pragma once
// Registry of the tax codes (RECEITAS): the four-digit code printed on the DARF, the
// currencies of the DARF and of its correction, the federal tax type and whether the tax is
// quarterly.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class DBCheckBox;
class DBLookupComboBox;

class TFormCadReceitas : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadReceitas(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditDescricao = nullptr;
    DBLookupComboBox *DBLookupMoedaDarf = nullptr;
    DBLookupComboBox *DBLookupMoedaCorrecao = nullptr;
    DBLookupComboBox *DBLookupTipoImposto = nullptr;
    DBCheckBox *DBCheckBoxTrimestral = nullptr;

    DataSet *QueryMoedas = nullptr;
    DataSet *QueryTipoImposto = nullptr;  // federal tax types only, by description

protected:
    void QueryMainNewRecord(DataSet &ds) override;  // monthly
};

} // namespace quintor
