/*
 * Sets up the gross-revenue entry form on top of the standard register form: the main query's
 * columns, two read-only look-ups that give each row the client's name and the revenue type's
 * description, the grid's column order and the edit rows. Before a row is posted,
 * QueryMainBeforePost checks in turn the client, the reference and the revenue type. The reference
 * is turned from the digits the edit wrote back into a month by referenciaGravada, and its
 * normalized text is written back. A refusal warns, moves the focus to the edit at fault and stops
 * the post.
 */
#include "taxes/TFormMovReceitasBrutas.h"

#include "db/DbError.h"
#include "db/RefMonth.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Mensagens.h"
#include "db/DataSetTableModel.h"
#include "taxes/TaxFields.h"

namespace quintor {

namespace {

// One constant names the reference column in the field list, the lookup set-up, the edit and the
// check before posting, so these four always name the same column.
const QString kReferencia = QStringLiteral("CMES_REF");

} // namespace

TFormMovReceitasBrutas::TFormMovReceitasBrutas(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Lançamento de Receitas Brutas"), QString(), parent)
{
    setObjectName(QStringLiteral("FormMovReceitasBrutas"));
    // Both look-ups are opened before the main query is set up because the two lookup fields below
    // read from them.
    QueryClientes = openTaxLookup(TaxLookup::Clientes, this);
    QueryTiposReceita = openTaxLookup(TaxLookup::TiposReceita, this);

    QueryMain->setSQLFields({QStringLiteral("CCOD_EMP"), kReferencia, QStringLiteral("CTIP_REC"), QStringLiteral("NVAL_REC")});
    QueryMain->setSQLTables({QStringLiteral("RECEITAS_BRUTAS")});
    // Each row's CCOD_EMP is matched to CCODREDUZIDO in the client list, and that client's CNOME
    // is shown as NOME_CLIENTE.
    QueryMain->addLookupField(QStringLiteral("NOME_CLIENTE"), FieldType::String, {QStringLiteral("CCOD_EMP")},
                              QueryClientes, {QStringLiteral("CCODREDUZIDO")}, QStringLiteral("CNOME"));
    QueryMain->addLookupField(QStringLiteral("DESCRICAO_TIPO"), FieldType::String, {QStringLiteral("CTIP_REC")},
                              QueryTiposReceita, {QStringLiteral("CCOD_TIP")}, QStringLiteral("CDES_TIP"));
    describeField(*QueryMain, QStringLiteral("CCOD_EMP"), {QStringLiteral("Cód Cliente")});
    describeField(*QueryMain, QStringLiteral("NOME_CLIENTE"), {QStringLiteral("Nome do Cliente"), QString(), true, 30});
    describeField(*QueryMain, kReferencia, {QStringLiteral("Referência")});
    describeField(*QueryMain, QStringLiteral("CTIP_REC"), {QStringLiteral("Tipo Receita")});
    describeField(*QueryMain, QStringLiteral("DESCRICAO_TIPO"), {QStringLiteral("Descrição do Tipo de Receita"), QString(), true, 24});
    describeField(*QueryMain, QStringLiteral("NVAL_REC"), {QStringLiteral("Valor da Receita"), QString::fromUtf16(kFormatoValor)});
    // The grid shows the columns in this order, with each look-up text next to the code it comes
    // from.
    DBGrid1->tableModel()->setColumnOrder({QStringLiteral("CCOD_EMP"), QStringLiteral("NOME_CLIENTE"), kReferencia,
                                           QStringLiteral("CTIP_REC"), QStringLiteral("DESCRICAO_TIPO"),
                                           QStringLiteral("NVAL_REC")});

    DBEditCliente = addDBEdit(QStringLiteral("Cliente"), QStringLiteral("CCOD_EMP"), 9);
    DBLookupCliente = new DBLookupComboBox(PanelDados);
    DBLookupCliente->setObjectName(QStringLiteral("DBLookupCliente"));
    DBLookupCliente->setDataSet(QueryMain);
    DBLookupCliente->setDataField(QStringLiteral("NOME_CLIENTE"));
    addRow(QStringLiteral("Nome do Cliente"), DBLookupCliente);
    DBEditReferencia = addDBEdit(QStringLiteral("Referência"), kReferencia, 7);
    // Only the digits are kept: 03/2024 is stored 032024.
    DBEditReferencia->setEditMask(QStringLiteral("99/9999;0;_"));
    DBEditTipoReceita = addDBEdit(QStringLiteral("Tipo Receita"), QStringLiteral("CTIP_REC"), 2);
    DBLookupTipoReceita = new DBLookupComboBox(PanelDados);
    DBLookupTipoReceita->setObjectName(QStringLiteral("DBLookupTipoReceita"));
    DBLookupTipoReceita->setDataSet(QueryMain);
    DBLookupTipoReceita->setDataField(QStringLiteral("DESCRICAO_TIPO"));
    addRow(QString(), DBLookupTipoReceita);
    DBEditValor = addDBEdit(QStringLiteral("Valor da Receita"), QStringLiteral("NVAL_REC"), 18);

    oFocusControl = DBEditCliente;
    sNomeRel = QStringLiteral("Relação das Receitas Brutas");
}

std::optional<QString> TFormMovReceitasBrutas::referenciaGravada(const QString &typed, QString *error)
{
    // What the edit wrote holds the digits in their places (a blank for each one not typed);
    // the slash goes back so that the warning shows the reference as it was typed.
    const QString text = typed.size() > 2 ? typed.left(2) + QLatin1Char('/') + typed.mid(2) : typed;
    // For example, the edit's "032024" becomes "03/2024" before parsing, while a text of two
    // characters or fewer is parsed as it stands.
    const std::optional<RefMonth> month = RefMonth::parse(text, error);
    if (!month)
        return std::nullopt;
    return month->compact();
}

void TFormMovReceitasBrutas::QueryMainBeforePost(DataSet &ds)
{
    // The base class's checks run before these.
    TFormCadPadrao::QueryMainBeforePost(ds);
    // Each refusal shows the warning, focuses the edit at fault when there is one and throws
    // SilentAbort, so no check after it runs and the row is not posted.
    const auto refuse = [this](const QString &warning, QWidget *control) {
        MsgAtencao(warning);
        if (control)
            control->setFocus();
        throw SilentAbort();
    };
    // The checks follow the order of the edits (client, reference, type), so the focus goes to the
    // first field at fault.
    if (ds.fieldByName(QStringLiteral("CCOD_EMP"))->isNull())
        refuse(QStringLiteral("Informe o cliente."), DBEditCliente);
    QString error;
    const std::optional<QString> referencia = referenciaGravada(ds.fieldByName(kReferencia)->asString(), &error);
    if (!referencia)
        refuse(error, DBEditReferencia);
    // The field is written only when the normalized text differs from what is stored, and an equal
    // value leaves the field untouched.
    if (*referencia != ds.fieldByName(kReferencia)->asString())
        ds.setFieldValue(kReferencia, *referencia);
    // A type made only of blanks counts as missing.
    if (ds.fieldByName(QStringLiteral("CTIP_REC"))->asString().trimmed().isEmpty())
        refuse(QStringLiteral("Informe o tipo de receita."), DBEditTipoReceita);
}

} // namespace quintor
