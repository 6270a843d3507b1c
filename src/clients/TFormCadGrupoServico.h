#pragma once
// Registry of the service groups (GRUPO_SERVICO). A code left empty is numbered, when the
// record is saved, from the counter "GRUSERV" plus one.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class TFormCadGrupoServico : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadGrupoServico(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditDescricao = nullptr;

protected:
    void QueryMainBeforePost(DataSet &ds) override;
};

} // namespace quintor
