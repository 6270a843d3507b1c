#pragma once
// Registry of the document types (TIPO_DOCUMENTO) a procedure may need. A code left empty
// is numbered from the counter "TPDOC" when the record is saved.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class TFormCadTiposDocumento : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadTiposDocumento(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditDescricao = nullptr;

protected:
    void QueryMainBeforePost(DataSet &ds) override;
};

} // namespace quintor
