/*
 * Sets up the revenue type registry on the standard registry base. The main query reads
 * TIPOS_RECEITA, ordered and keyed by CCOD_TIP. Two edits and a radio group are bound to its three
 * fields, and a new record starts with classification "M".
 */
#include "taxes/TFormCadTiposReceita.h"

#include "db/TCOQueryFD.h"
#include <QFormLayout>
#include "framework/DBEdit.h"
#include "framework/DBRadioGroup.h"
#include "taxes/TaxFields.h"

namespace quintor {

TFormCadTiposReceita::TFormCadTiposReceita(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Tipos de Receita"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadTiposReceita"));
    QueryMain->setSQLFields({QStringLiteral("CCOD_TIP"), QStringLiteral("CDES_TIP"), QStringLiteral("CTIPO")});
    QueryMain->setSQLTables({QStringLiteral("TIPOS_RECEITA")});
    QueryMain->setSQLOrder({QStringLiteral("CCOD_TIP")});
    QueryMain->setKeyFields({QStringLiteral("CCOD_TIP")});
    describeField(*QueryMain, QStringLiteral("CCOD_TIP"), {QStringLiteral("Código")});
    describeField(*QueryMain, QStringLiteral("CDES_TIP"), {QStringLiteral("Descrição")});
    describeField(*QueryMain, QStringLiteral("CTIPO"), {QStringLiteral("Classificação")});

    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("CCOD_TIP"), 2);
    DBEditDescricao = addDBEdit(QStringLiteral("Descrição"), QStringLiteral("CDES_TIP"), 30);
    DBRadioGroupClassificacao = new DBRadioGroup(QStringLiteral("Classificação"), PanelDados);
    DBRadioGroupClassificacao->setObjectName(QStringLiteral("DBRadioGroupClassificacao"));
    DBRadioGroupClassificacao->setColumns(3);
    // Items and values pair by position, so choosing "Serviços" stores "S" in CTIPO. Both lists
    // must keep the same order and count.
    DBRadioGroupClassificacao->setItems(
        {QStringLiteral("Mercadorias"), QStringLiteral("Serviços"), QStringLiteral("Financeira"), QStringLiteral("Combustível")});
    DBRadioGroupClassificacao->setValues({QStringLiteral("M"), QStringLiteral("S"), QStringLiteral("F"), QStringLiteral("C")});
    DBRadioGroupClassificacao->setDataSet(QueryMain);
    DBRadioGroupClassificacao->setDataField(QStringLiteral("CTIPO"));
    // The radio group takes a row of its own below the two edits.
    layoutDados()->addRow(DBRadioGroupClassificacao);

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Tipos de Receita");
}

void TFormCadTiposReceita::QueryMainNewRecord(DataSet &ds)
{
    // Every new type starts with the first classification, "M" (Mercadorias), so CTIPO is never
    // blank on a new record and the radio group shows a choice.
    ds.setFieldValue(QStringLiteral("CTIPO"), QStringLiteral("M"));
}

} // namespace quintor
