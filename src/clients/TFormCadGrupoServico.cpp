/*
 * Registry of service groups on the standard register form: GRUPO_SERVICO with NCODGRUPO as key
 * and a description. A blank code is numbered from a counter when the record is saved.
 */
#include "clients/TFormCadGrupoServico.h"

#include "clients/CodigoRegistro.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"

namespace quintor {

TFormCadGrupoServico::TFormCadGrupoServico(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Grupo de Serviços"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadGrupoServico"));
    QueryMain->setSQLFields({QStringLiteral("NCODGRUPO"), QStringLiteral("CDESCRICAO")});
    QueryMain->setSQLTables({QStringLiteral("GRUPO_SERVICO")});
    QueryMain->setKeyFields({QStringLiteral("NCODGRUPO")});
    setupField(QStringLiteral("NCODGRUPO"), QStringLiteral("Código"));
    setupField(QStringLiteral("CDESCRICAO"), QStringLiteral("Descrição do Motivo"), 30);

    // Only digits go into the code, in an edit nine characters wide.
    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("NCODGRUPO"), 9);
    aceitaSoDigitos(DBEditCodigo);
    DBEditDescricao = addDBEdit(QStringLiteral("Descrição do Motivo"), QStringLiteral("CDESCRICAO"), 30);

    // The focus opens on the description, because the code may stay blank.
    oFocusControl = DBEditDescricao;
    sNomeRel = QStringLiteral("Relação Grupos de Serviços");
}

void TFormCadGrupoServico::QueryMainBeforePost(DataSet &ds)
{
    // The base checks run before the code is numbered, so a rejected record does not consume a
    // number.
    TFormCadPadrao::QueryMainBeforePost(ds);
    // Unlike the collaborators form, this passes an extra 1 to numeraSeVazio.
    numeraSeVazio(ds, QStringLiteral("NCODGRUPO"), QStringLiteral("GRUSERV"), 1);
}

} // namespace quintor
