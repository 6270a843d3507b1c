#pragma once
// Registry of the procedure types (TIPO_PROCEDIMENTO): description, time in hours and the
// public office where it is done. A code left empty is numbered from the counter "TPPROC"
// when the record is saved. "Documentos" says which document types a saved procedure needs.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class TFormCadTipoProcedimentos : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadTipoProcedimentos(QWidget *parent = nullptr);

    // Opens the document types of the current procedure; a procedure not saved yet (none,
    // being inserted, code 0) gets the message that it must be included first.
    void Documentos();

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditDescricao = nullptr;
    DBEdit *DBEditTempoHoras = nullptr;
    DBEdit *DBEditReparticao = nullptr;
    QPushButton *BitBtnDocumentos = nullptr;

protected:
    void QueryMainBeforePost(DataSet &ds) override;
};

} // namespace quintor
