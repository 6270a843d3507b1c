/*
 * Sets up the registry form of the sub-revenues over SUB_RECEITAS, keyed and ordered by CCOD_SUB.
 * Each record links a tax code (CCOD_REC) to a revenue type (CTIP_REC) and holds the base, rate
 * and calculation form applied to that revenue. It also holds the threshold with the base and rate
 * used above it, and an additional base and rate. The constructor opens the tax-code and
 * revenue-type datasets first, because the two description lookups resolve through them. It then
 * captions every column and lays out the edits, the lookup combos and the calculation-form radio
 * group in the order they are created.
 */
#include "taxes/TFormCadSubReceitas.h"

#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBRadioGroup.h"
#include "taxes/TaxFields.h"

#include <QFormLayout>

namespace quintor {

TFormCadSubReceitas::TFormCadSubReceitas(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Sub-Receitas"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadSubReceitas"));
    QueryReceitas = openTaxLookup(TaxLookup::Receitas, this);
    QueryTiposReceita = openTaxLookup(TaxLookup::TiposReceita, this);

    QueryMain->setSQLFields({QStringLiteral("CCOD_SUB"), QStringLiteral("CDES_SUB"), QStringLiteral("CCOD_REC"),
                             QStringLiteral("CTIP_REC"), QStringLiteral("NBAS_CAL"), QStringLiteral("NALI_SUB"),
                             QStringLiteral("CDIV_MUL"), QStringLiteral("NREC_EXC"), QStringLiteral("NBAS_EXC"),
                             QStringLiteral("NALI_EXC"), QStringLiteral("NBAS_ADI"), QStringLiteral("NALI_ADI")});
    QueryMain->setSQLTables({QStringLiteral("SUB_RECEITAS")});
    QueryMain->setSQLOrder({QStringLiteral("CCOD_SUB")});
    QueryMain->setKeyFields({QStringLiteral("CCOD_SUB")});
    // CCOD_REC is matched against the tax codes' own CCOD_REC to show their CDES_REC; CTIP_REC is
    // matched against CCOD_TIP of the revenue types to show CDES_TIP.
    QueryMain->addLookupField(QStringLiteral("DESCRICAO_RECEITA"), FieldType::String, {QStringLiteral("CCOD_REC")},
                              QueryReceitas, {QStringLiteral("CCOD_REC")}, QStringLiteral("CDES_REC"));
    QueryMain->addLookupField(QStringLiteral("DESCRICAO_TIPO"), FieldType::String, {QStringLiteral("CTIP_REC")},
                              QueryTiposReceita, {QStringLiteral("CCOD_TIP")}, QStringLiteral("CDES_TIP"));

    // Base, rate, excess and additional fields use the percentage format; only the threshold
    // NREC_EXC is an amount.
    const QString percent = QString::fromUtf16(kFormatoPercentual);
    const QString amount = QString::fromUtf16(kFormatoValor);
    describeField(*QueryMain, QStringLiteral("CCOD_SUB"), {QStringLiteral("Código")});
    describeField(*QueryMain, QStringLiteral("CDES_SUB"), {QStringLiteral("Descrição Sub-Receita")});
    describeField(*QueryMain, QStringLiteral("CCOD_REC"), {QStringLiteral("Cód Receita")});
    describeField(*QueryMain, QStringLiteral("CTIP_REC"), {QStringLiteral("Tipo Receita")});
    describeField(*QueryMain, QStringLiteral("NBAS_CAL"), {QStringLiteral("Base de Cálculo"), percent});
    describeField(*QueryMain, QStringLiteral("NALI_SUB"), {QStringLiteral("Alíquota"), percent});
    describeField(*QueryMain, QStringLiteral("CDIV_MUL"), {QStringLiteral("Forma de Cálculo")});
    describeField(*QueryMain, QStringLiteral("NREC_EXC"), {QStringLiteral("Receita Excedente"), amount});
    describeField(*QueryMain, QStringLiteral("NBAS_EXC"), {QStringLiteral("Base Calculo"), percent});
    describeField(*QueryMain, QStringLiteral("NALI_EXC"), {QStringLiteral("Alíquota"), percent});
    describeField(*QueryMain, QStringLiteral("NBAS_ADI"), {QStringLiteral("Base de Adicional"), percent});
    describeField(*QueryMain, QStringLiteral("NALI_ADI"), {QStringLiteral("Alíquota"), percent});
    describeField(*QueryMain, QStringLiteral("DESCRICAO_RECEITA"), {QStringLiteral("Descrição da Receita"), QString(), false});
    describeField(*QueryMain, QStringLiteral("DESCRICAO_TIPO"), {QStringLiteral("Descrição do Tipo de Receita"), QString(), false});

    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("CCOD_SUB"), 2);
    DBEditDescricao = addDBEdit(QStringLiteral("Descrição Sub-Receita"), QStringLiteral("CDES_SUB"), 30);
    // Each code edit is followed by a combo bound to the lookup field of that same code, so the
    // form shows the typed tax code or revenue type together with its description.
    DBEditReceita = addDBEdit(QStringLiteral("Cód Receita"), QStringLiteral("CCOD_REC"), 4);
    DBLookupReceita = new DBLookupComboBox(PanelDados);
    DBLookupReceita->setObjectName(QStringLiteral("DBLookupReceita"));
    DBLookupReceita->setDataSet(QueryMain);
    DBLookupReceita->setDataField(QStringLiteral("DESCRICAO_RECEITA"));
    addRow(QStringLiteral("Descrição da Receita"), DBLookupReceita);
    DBEditTipoReceita = addDBEdit(QStringLiteral("Tipo Receita"), QStringLiteral("CTIP_REC"), 2);
    DBLookupTipoReceita = new DBLookupComboBox(PanelDados);
    DBLookupTipoReceita->setObjectName(QStringLiteral("DBLookupTipoReceita"));
    DBLookupTipoReceita->setDataSet(QueryMain);
    DBLookupTipoReceita->setDataField(QStringLiteral("DESCRICAO_TIPO"));
    addRow(QStringLiteral("Descrição do Tipo de Receita"), DBLookupTipoReceita);
    DBEditBaseCalculo = addDBEdit(QStringLiteral("Base de Cálculo"), QStringLiteral("NBAS_CAL"), 12);
    DBEditAliquota = addDBEdit(QStringLiteral("Alíquota"), QStringLiteral("NALI_SUB"), 12);

    // The radio group stores "1" to "4" in CDIV_MUL, in the order of its items: "Receita x Base :
    // Alíquota" stores "1" (base divided by the rate), "Receita x Base x Alíquota" stores "2",
    // "Receita : Alíquota" stores "3" and "Receita x Alíquota" stores "4". These are the four
    // forms darf::SubReceita::forma reads, so changing the value list changes how every tax is
    // computed.
    DBRadioGroupFormaCalculo = new DBRadioGroup(QStringLiteral("Forma de Cálculo"), PanelDados);
    DBRadioGroupFormaCalculo->setObjectName(QStringLiteral("DBRadioGroupFormaCalculo"));
    DBRadioGroupFormaCalculo->setColumns(2);
    DBRadioGroupFormaCalculo->setItems({QStringLiteral("Receita x Base : Alíquota"), QStringLiteral("Receita x Base x Alíquota"),
                                        QStringLiteral("Receita : Alíquota"), QStringLiteral("Receita x Alíquota")});
    DBRadioGroupFormaCalculo->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    DBRadioGroupFormaCalculo->setDataSet(QueryMain);
    DBRadioGroupFormaCalculo->setDataField(QStringLiteral("CDIV_MUL"));
    layoutDados()->addRow(DBRadioGroupFormaCalculo);

    // NREC_EXC is compared with the revenue accumulated in the calendar year; the excess base and
    // rate apply in the month it is first passed, as calculaImpostoMes does.
    DBEditReceitaExcedente = addDBEdit(QStringLiteral("Receita Excedente"), QStringLiteral("NREC_EXC"), 16);
    DBEditBaseExcedente = addDBEdit(QStringLiteral("Base Calculo"), QStringLiteral("NBAS_EXC"), 12);
    DBEditAliquotaExcedente = addDBEdit(QStringLiteral("Alíquota"), QStringLiteral("NALI_EXC"), 12);
    DBEditBaseAdicional = addDBEdit(QStringLiteral("Base de Adicional"), QStringLiteral("NBAS_ADI"), 12);
    DBEditAliquotaAdicional = addDBEdit(QStringLiteral("Alíquota"), QStringLiteral("NALI_ADI"), 12);

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Sub-Receitas");
}

} // namespace quintor
