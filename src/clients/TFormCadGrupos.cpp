#include "clients/TFormCadGrupos.h"

#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"

#include <QRegularExpressionValidator>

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

    // The code is an integer: the edit takes digits only (up to nine, always a valid code),
    // and is as wide as they need.
    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("COD_GRU"), 9);
    DBEditCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")),
                                                               DBEditCodigo));
    DBEditDescricao = addDBEdit(QStringLiteral("Descrição do Grupo"), QStringLiteral("DES_GRU"), 30);

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Grupos");
}

} // namespace quintor
