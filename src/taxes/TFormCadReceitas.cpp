/*
 * Sets up the registry form of the tax codes over RECEITAS, keyed and ordered by CCOD_REC. The
 * constructor opens the currency and federal tax-type datasets first, because the three lookup
 * fields resolve the DARF currency, the correction currency and the tax type through them. It then
 * captions the columns and adds the edits, the three lookup combos and the quarterly checkbox in
 * the order they appear on the form. QueryMainNewRecord gives each new record a default for the
 * quarterly flag.
 */
#include "taxes/TFormCadReceitas.h"

#include "db/TCOQueryFD.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "taxes/TaxFields.h"

namespace quintor {

TFormCadReceitas::TFormCadReceitas(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Códigos de Tributação da Receita"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadReceitas"));
    QueryMoedas = openTaxLookup(TaxLookup::Moedas, this);
    QueryTipoImposto = openTaxLookup(TaxLookup::TiposFederais, this);

    QueryMain->setSQLFields({QStringLiteral("CCOD_REC"), QStringLiteral("CDES_REC"), QStringLiteral("CMOE_DAR"),
                             QStringLiteral("CMOE_COR"), QStringLiteral("CTIP_IMP"), QStringLiteral("CTRIMESTRAL")});
    QueryMain->setSQLTables({QStringLiteral("RECEITAS")});
    QueryMain->setSQLOrder({QStringLiteral("CCOD_REC")});
    QueryMain->setKeyFields({QStringLiteral("CCOD_REC")});
    // MOEDA_DARF and MOEDA_CORRECAO both read the same currencies dataset by CCODMOEDA and show
    // its CMOEDA, each for its own code column.
    QueryMain->addLookupField(QStringLiteral("MOEDA_DARF"), FieldType::String, {QStringLiteral("CMOE_DAR")}, QueryMoedas,
                              {QStringLiteral("CCODMOEDA")}, QStringLiteral("CMOEDA"));
    QueryMain->addLookupField(QStringLiteral("MOEDA_CORRECAO"), FieldType::String, {QStringLiteral("CMOE_COR")},
                              QueryMoedas, {QStringLiteral("CCODMOEDA")}, QStringLiteral("CMOEDA"));
    QueryMain->addLookupField(QStringLiteral("TIPO_IMPOSTO"), FieldType::String, {QStringLiteral("CTIP_IMP")},
                              QueryTipoImposto, {QStringLiteral("CCODIGO")}, QStringLiteral("CDESCRICAO"));
    // The list shows code, description and the two currencies.
    describeField(*QueryMain, QStringLiteral("CCOD_REC"), {QStringLiteral("Código")});
    describeField(*QueryMain, QStringLiteral("CDES_REC"), {QStringLiteral("Descrição da Receita")});
    // The raw code columns get captions but are marked false, while their lookup fields carry the
    // same captions for display.
    describeField(*QueryMain, QStringLiteral("CMOE_DAR"), {QStringLiteral("Moeda Darf"), QString(), false});
    describeField(*QueryMain, QStringLiteral("CMOE_COR"), {QStringLiteral("Moeda Correção"), QString(), false});
    describeField(*QueryMain, QStringLiteral("CTIP_IMP"), {QStringLiteral("Tipo do Imposto"), QString(), false});
    describeField(*QueryMain, QStringLiteral("CTRIMESTRAL"), {QStringLiteral("Imposto é Trimestral"), QString(), false});
    describeField(*QueryMain, QStringLiteral("MOEDA_DARF"), {QStringLiteral("Moeda Darf")});
    describeField(*QueryMain, QStringLiteral("MOEDA_CORRECAO"), {QStringLiteral("Moeda Correção")});
    describeField(*QueryMain, QStringLiteral("TIPO_IMPOSTO"), {QStringLiteral("Tipo do Imposto"), QString(), false});

    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("CCOD_REC"), 4);
    DBEditDescricao = addDBEdit(QStringLiteral("Descrição da Receita"), QStringLiteral("CDES_REC"), 30);
    // Each combo goes into PanelDados, bound to a lookup field rather than to the code column
    // behind it, and is added as the next form row, so the call order below is the order on
    // screen.
    const auto lookup = [this](const QString &objectName, const QString &label, const QString &field) {
        auto *combo = new DBLookupComboBox(PanelDados);
        combo->setObjectName(objectName);
        combo->setDataSet(QueryMain);
        combo->setDataField(field);
        addRow(label, combo);
        return combo;
    };
    DBLookupMoedaDarf = lookup(QStringLiteral("DBLookupMoedaDarf"), QStringLiteral("Moeda Darf"), QStringLiteral("MOEDA_DARF"));
    DBLookupMoedaCorrecao =
        lookup(QStringLiteral("DBLookupMoedaCorrecao"), QStringLiteral("Moeda Correção"), QStringLiteral("MOEDA_CORRECAO"));
    DBLookupTipoImposto =
        lookup(QStringLiteral("DBLookupTipoImposto"), QStringLiteral("Tipo do Imposto"), QStringLiteral("TIPO_IMPOSTO"));
    DBCheckBoxTrimestral = new DBCheckBox(QStringLiteral("Imposto é Trimestral"), PanelDados);
    DBCheckBoxTrimestral->setObjectName(QStringLiteral("DBCheckBoxTrimestral"));
    DBCheckBoxTrimestral->setDataSet(QueryMain);
    DBCheckBoxTrimestral->setDataField(QStringLiteral("CTRIMESTRAL"));
    // The checkbox gets a row with an empty label, because its own text already names it.
    addRow(QString(), DBCheckBoxTrimestral);

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Códigos de Tributação");
}

void TFormCadReceitas::QueryMainNewRecord(DataSet &ds)
{
    // New records start with "N", so a code counts as not quarterly until the box is checked.
    ds.setFieldValue(QStringLiteral("CTRIMESTRAL"), QStringLiteral("N"));
}

} // namespace quintor
