#pragma once
// "Permissões do Grupo de Usuários": the permission editor on the rows of a group. After every
// save of a group row, the user rows of that group and item take the group's values.

#include "app/TFormPermisUsr.h"

namespace quintor {

class TFormPermisGrp : public TFormPermisUsr {
    Q_OBJECT
public:
    TFormPermisGrp(const QString &codGrupo, const QMenuBar *menu, QWidget *parent = nullptr);

    // The statement that copies a group row to the user rows of the group.
    static QString sqlAtualizaUsuarios();

protected:
    void depoisDeGravar(DataSet &row) override;
};

} // namespace quintor
