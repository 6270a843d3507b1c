#pragma once
// Registry of the sub-revenues (SUB_RECEITAS): how one tax code is computed on the gross
// revenue of one revenue type (base, rate, form of calculation, and the base and rate that
// replace them above a revenue threshold).

#include "framework/TFormCadPadrao.h"

namespace quintor {

class DBLookupComboBox;
class DBRadioGroup;

class TFormCadSubReceitas : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadSubReceitas(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditDescricao = nullptr;
    DBEdit *DBEditReceita = nullptr;
    DBLookupComboBox *DBLookupReceita = nullptr;
    DBEdit *DBEditTipoReceita = nullptr;
    DBLookupComboBox *DBLookupTipoReceita = nullptr;
    DBEdit *DBEditBaseCalculo = nullptr;
    DBEdit *DBEditAliquota = nullptr;
    DBRadioGroup *DBRadioGroupFormaCalculo = nullptr;
    DBEdit *DBEditReceitaExcedente = nullptr;
    DBEdit *DBEditBaseExcedente = nullptr;
    DBEdit *DBEditAliquotaExcedente = nullptr;
    DBEdit *DBEditBaseAdicional = nullptr;
    DBEdit *DBEditAliquotaAdicional = nullptr;

    DataSet *QueryReceitas = nullptr;
    DataSet *QueryTiposReceita = nullptr;
};

} // namespace quintor
