#pragma once
// "Cadastro de Grupos de Usuários": the registry of the user groups (GRPUSERS) and the
// permissions of a group.

#include "framework/TFormCadPadrao.h"

class QMenuBar;

namespace quintor {

class DBEdit;

class TFormCadGrpUsers : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadGrpUsers(const QMenuBar *menu, QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditNome = nullptr;
    QPushButton *BitBtnPermissoes = nullptr;

    void PermissoesClick();

protected:
    void QueryMainStateChange() override;

private:
    const QMenuBar *m_menu;
};

} // namespace quintor
