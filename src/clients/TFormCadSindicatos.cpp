/*
 * Sets up the union registry on the standard registry form. The query reads CODIGO, NOME_SINDICATO
 * and TELEFONE from SINDICATOS, and each field gets a grid label and width. One bound edit is
 * added per field, and each edit's maximum length matches that field's width.
 */
#include "clients/TFormCadSindicatos.h"

#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"

namespace quintor {

TFormCadSindicatos::TFormCadSindicatos(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Sindicatos"), QStringLiteral("Clientes1"), parent)
{
    setObjectName(QStringLiteral("FormCadSindicatos"));
    QueryMain->setSQLFields({QStringLiteral("CODIGO"), QStringLiteral("NOME_SINDICATO"), QStringLiteral("TELEFONE")});
    QueryMain->setSQLTables({QStringLiteral("SINDICATOS")});
    // CODIGO is the key and holds only what the user types; nothing here completes or numbers it,
    // unlike the region and procedure registries.
    QueryMain->setKeyFields({QStringLiteral("CODIGO")});
    setupField(QStringLiteral("CODIGO"), QStringLiteral("Código"), 3);
    setupField(QStringLiteral("NOME_SINDICATO"), QStringLiteral("Nome do Sindicato"), 40);
    setupField(QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), 10);

    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("CODIGO"), 3);
    DBEditNome = addDBEdit(QStringLiteral("Nome do Sindicato"), QStringLiteral("NOME_SINDICATO"), 40);
    DBEditTelefone = addDBEdit(QStringLiteral("Telefone"), QStringLiteral("TELEFONE"), 10);

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Sindicatos");
}

} // namespace quintor
