#pragma once
// Registry of the office's collaborators (COLABORADORES). A code left empty is numbered
// from the counter "CCODCOL" when the record is saved.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class TFormCadColaboradores : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadColaboradores(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditNome = nullptr;
    DBEdit *DBEditEmail = nullptr;

protected:
    void QueryMainBeforePost(DataSet &ds) override;
};

} // namespace quintor
