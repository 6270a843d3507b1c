#pragma once
// Registry of the occurrence types (OCORRENCIAS): a description and a priority. The code is
// never typed: a new type takes the next number of the counter "ID_OCOR" when it is saved.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class DBRadioGroup;

class TFormCadOcorrencias : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadOcorrencias(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditDescricao = nullptr;
    DBRadioGroup *DBRadioGroupPrioridade = nullptr;

protected:
    void QueryMainNewRecord(DataSet &ds) override;
    void QueryMainBeforePost(DataSet &ds) override;
};

} // namespace quintor
