/*
 * Sets up the registry form of the tax types over TIPO_IMPOSTO, keyed and ordered by CCODIGO. Each
 * type has a code, a description and a scope, and a radio group stores the scope in CAMBITO.
 */
#include "taxes/TFormCadTipoImposto.h"

#include "db/TCOQueryFD.h"
#include <QFormLayout>
#include "framework/DBEdit.h"
#include "framework/DBRadioGroup.h"
#include "taxes/TaxFields.h"

namespace quintor {

TFormCadTipoImposto::TFormCadTipoImposto(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Tipo de Imposto"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadTipoImposto"));
    QueryMain->setSQLFields({QStringLiteral("CCODIGO"), QStringLiteral("CDESCRICAO"), QStringLiteral("CAMBITO")});
    QueryMain->setSQLTables({QStringLiteral("TIPO_IMPOSTO")});
    QueryMain->setSQLOrder({QStringLiteral("CCODIGO")});
    QueryMain->setKeyFields({QStringLiteral("CCODIGO")});
    describeField(*QueryMain, QStringLiteral("CCODIGO"), {QStringLiteral("Código")});
    describeField(*QueryMain, QStringLiteral("CDESCRICAO"), {QStringLiteral("Descrição")});
    describeField(*QueryMain, QStringLiteral("CAMBITO"), {QStringLiteral("Âmbito")});

    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("CCODIGO"), 4);
    DBEditDescricao = addDBEdit(QStringLiteral("Descrição"), QStringLiteral("CDESCRICAO"), 30);
    // The scope is stored as a single letter, paired with the items in order: Federal "F",
    // Estadual "E", Municipal "M".
    DBRadioGroupAmbito = new DBRadioGroup(QStringLiteral("Âmbito do Imposto"), PanelDados);
    DBRadioGroupAmbito->setObjectName(QStringLiteral("DBRadioGroupAmbito"));
    DBRadioGroupAmbito->setItems({QStringLiteral("Federal"), QStringLiteral("Estadual"), QStringLiteral("Municipal")});
    DBRadioGroupAmbito->setValues({QStringLiteral("F"), QStringLiteral("E"), QStringLiteral("M")});
    DBRadioGroupAmbito->setDataSet(QueryMain);
    DBRadioGroupAmbito->setDataField(QStringLiteral("CAMBITO"));
    layoutDados()->addRow(DBRadioGroupAmbito);

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Tipos de Imposto");
}

} // namespace quintor
