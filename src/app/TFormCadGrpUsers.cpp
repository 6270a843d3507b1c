/*
 * Registry screen for GRPUSERS, keyed and ordered by the group code, with edits for code and name.
 * It adds a Permissões button that opens the group's permission dialog on the current row. The
 * menu bar given to the constructor is passed to that dialog.
 */
#include "app/TFormCadGrpUsers.h"

#include "app/TFormPermisGrp.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/Ui.h"

#include <QPushButton>

namespace quintor {

TFormCadGrpUsers::TFormCadGrpUsers(const QMenuBar *menu, QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Grupos de Usuários"), QString(), parent), m_menu(menu)
{
    setObjectName(QStringLiteral("FormCadGrpUsers"));
    QueryMain->setSQLFields({QStringLiteral("CCODGRUPO"), QStringLiteral("CNOME")});
    QueryMain->setSQLTables({QStringLiteral("GRPUSERS")});
    QueryMain->setSQLOrder({QStringLiteral("CCODGRUPO")});
    QueryMain->setKeyFields({QStringLiteral("CCODGRUPO")});
    setupField(QStringLiteral("CCODGRUPO"), QStringLiteral("Código"));
    setupField(QStringLiteral("CNOME"), QStringLiteral("Nome"), 30);
    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("CCODGRUPO"), 5);
    DBEditNome = addDBEdit(QStringLiteral("Nome"), QStringLiteral("CNOME"), 30);

    BitBtnPermissoes = addButton(QStringLiteral("BitBtnPermissoes"), QStringLiteral("Permissões"),
                                 [this] { PermissoesClick(); });

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Grupos de Usuários");
}

void TFormCadGrpUsers::QueryMainStateChange()
{
    // The button works only while browsing a non-empty list, so the dialog always gets the code of
    // a saved group rather than a row being edited.
    BitBtnPermissoes->setEnabled(QueryMain->state() == DataSet::Browse && QueryMain->recordCount() > 0);
}

void TFormCadGrpUsers::PermissoesClick()
{
    // The dialog is modal and built on the stack, so it is gone when execDialog returns.
    TFormPermisGrp permissoes(QueryMain->fieldByName(QStringLiteral("CCODGRUPO"))->asString(), m_menu, this);
    ui().execDialog(permissoes);
}

} // namespace quintor
