/*
 * Sets up the registry form of the Simples rate tables over TABELA_SIMPLES, keyed and ordered by
 * CIMP_SIM. The constructor lists the five header columns and then the four columns of each of the
 * kFaixas bands, which camposDaFaixa names. It gives every column a caption and a display format,
 * adds the header edits and the tax-type lookup, and puts the bands in two tabbed grids. Both
 * grids and every edit are bound to QueryMain, so they all show and edit the same current record.
 */
#include "taxes/TFormCadImpostoSimples.h"

#include "db/TCOQueryFD.h"
#include "framework/DBBandGrid.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "taxes/TaxFields.h"

#include <QFormLayout>
#include <QTabWidget>

namespace quintor {

namespace {

// Bands 1 to 4 are the micro enterprise's, the others the small enterprise's.
QString rotuloDaFaixa(int faixa)
{
    return faixa <= 4 ? QStringLiteral("ME") : QStringLiteral("EPP");
}

} // namespace

QStringList TFormCadImpostoSimples::camposDaFaixa(int faixa)
{
    // The band number is zero-padded to three digits; band 7 gives NDE_007, NATE_007, NAL_007 and
    // NAL_007I, in the order of the grid's column titles.
    const QString n = QStringLiteral("%1").arg(faixa, 3, 10, QLatin1Char('0'));
    return {QStringLiteral("NDE_") + n, QStringLiteral("NATE_") + n, QStringLiteral("NAL_") + n,
            QStringLiteral("NAL_") + n + QLatin1Char('I')};
}

TFormCadImpostoSimples::TFormCadImpostoSimples(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Tabela do Imposto Simples"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadImpostoSimples"));
    // The tax-type dataset is opened before the lookup field below refers to it.
    QueryTipoImposto = openTaxLookup(TaxLookup::TiposFederais, this);

    QStringList campos{QStringLiteral("CIMP_SIM"), QStringLiteral("CDES_SIM"), QStringLiteral("CTIP_IMP"),
                       QStringLiteral("NPERC_ACRES"), QStringLiteral("NPERC_AMAIS")};
    // Five header fields plus 4 × 23 band fields make 97 columns selected for each record.
    for (int faixa = 1; faixa <= kFaixas; ++faixa)
        campos << camposDaFaixa(faixa);
    QueryMain->setSQLFields(campos);
    QueryMain->setSQLTables({QStringLiteral("TABELA_SIMPLES")});
    QueryMain->setSQLOrder({QStringLiteral("CIMP_SIM")});
    QueryMain->setKeyFields({QStringLiteral("CIMP_SIM")});
    // TIPO_IMPOSTO is a display field: CTIP_IMP is matched against CCODIGO of the tax types, and
    // the field shows that type's CDESCRICAO.
    QueryMain->addLookupField(QStringLiteral("TIPO_IMPOSTO"), FieldType::String, {QStringLiteral("CTIP_IMP")},
                              QueryTipoImposto, {QStringLiteral("CCODIGO")}, QStringLiteral("CDESCRICAO"));

    // The list shows the code and the description only.
    const QString percent = QString::fromUtf16(kFormatoPercentual);
    const QString amount = QString::fromUtf16(kFormatoValor);
    describeField(*QueryMain, QStringLiteral("CIMP_SIM"), {QStringLiteral("Código da Receita")});
    describeField(*QueryMain, QStringLiteral("CDES_SIM"), {QStringLiteral("Descrição")});
    describeField(*QueryMain, QStringLiteral("CTIP_IMP"), {QStringLiteral("Tipo de Imposto"), QString(), false});
    describeField(*QueryMain, QStringLiteral("TIPO_IMPOSTO"), {QStringLiteral("Tipo de Imposto"), QString(), false});
    describeField(*QueryMain, QStringLiteral("NPERC_ACRES"), {QStringLiteral("Acréscimo"), percent, false});
    describeField(*QueryMain, QStringLiteral("NPERC_AMAIS"),
                  {QStringLiteral("Quando Receita Merc. Igual ou Sup a"), percent, false});
    const QStringList titulos{QStringLiteral("Valores de"), QStringLiteral("Até"), QStringLiteral("Alíq.Com."),
                              QStringLiteral("Alíq.Ind.")};
    // Each band column is captioned with its title and band number, and the first two (from, up
    // to) use the amount format while the two rates use the percentage one; band 5's third column
    // becomes "Alíq.Com. 5" as a percentage.
    for (int faixa = 1; faixa <= kFaixas; ++faixa) {
        const QStringList f = camposDaFaixa(faixa);
        for (int c = 0; c < f.size(); ++c)
            describeField(*QueryMain, f.at(c),
                          {QStringLiteral("%1 %2").arg(titulos.at(c)).arg(faixa), c < 2 ? amount : percent, false});
    }

    DBEditCodigo = addDBEdit(QStringLiteral("Código da Receita:"), QStringLiteral("CIMP_SIM"), 4);
    DBEditDescricao = addDBEdit(QStringLiteral("Descrição:"), QStringLiteral("CDES_SIM"), 30);
    DBLookupTipoImposto = new DBLookupComboBox(PanelDados);
    DBLookupTipoImposto->setObjectName(QStringLiteral("DBLookupTipoImposto"));
    DBLookupTipoImposto->setDataSet(QueryMain);
    DBLookupTipoImposto->setDataField(QStringLiteral("TIPO_IMPOSTO"));
    addRow(QStringLiteral("Tipo  de Imposto:"), DBLookupTipoImposto);
    DBEditAcrescimo = addDBEdit(QStringLiteral("Acréscimo:"), QStringLiteral("NPERC_ACRES"), 12);
    DBEditPercAMais = addDBEdit(QStringLiteral("Quando Receita Merc. Igual ou Sup a :"), QStringLiteral("NPERC_AMAIS"), 12);

    PageFaixas = new QTabWidget(PanelDados);
    PageFaixas->setObjectName(QStringLiteral("PageFaixas"));
    // Each grid lays out bands primeira to ultima as rows labelled ME or EPP, with one column per
    // field of camposDaFaixa, and becomes a new tab of PageFaixas.
    const auto grade = [&](const QString &objectName, const QString &aba, int primeira, int ultima) {
        auto *grid = new DBBandGrid(PageFaixas);
        grid->setObjectName(objectName);
        grid->setDataSet(QueryMain);
        grid->setColumnTitles(titulos);
        for (int faixa = primeira; faixa <= ultima; ++faixa)
            grid->addBand(rotuloDaFaixa(faixa), camposDaFaixa(faixa));
        PageFaixas->addTab(grid, aba);
        return grid;
    };
    GridFaixas1a12 = grade(QStringLiteral("GridFaixas1a12"), QStringLiteral("Faixa 1 a 12"), 1, 12);
    // The second tab's last band follows kFaixas.
    GridFaixas13a23 = grade(QStringLiteral("GridFaixas13a23"), QStringLiteral("Faixa de 13 a 23"), 13, kFaixas);
    layoutDados()->addRow(PageFaixas);

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação da Tabela do Imposto Simples");
}

} // namespace quintor
