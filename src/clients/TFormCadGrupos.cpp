#include "clients/TFormCadGrupos.h"

#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"

namespace quintor {

TFormCadGrupos::TFormCadGrupos(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Grupos"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadGrupos"));
    QueryMain->setSQLFields({QStringLiteral("COD_GRU"), QStringLiteral("DES_GRU")});
    QueryMain->setSQLTables({QStringLiteral("GRUPOS")});
    QueryMain->setKeyFields({QStringLiteral("COD_GRU")});
    setupField(QStringLiteral("COD_GRU"), QStringLiteral("Código"));
    setupField(QStringLiteral("DES_GRU"), QStringLiteral("Descrição"), 30);

    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("COD_GRU"));
    DBEditDescricao = addDBEdit(QStringLiteral("Descrição do Grupo"), QStringLiteral("DES_GRU"), 30);

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Grupos");
}

} // namespace quintor
