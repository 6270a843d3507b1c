/*
 * Sets up the procedure-type registry on the standard registry form and adds two behaviours to it.
 * Before a save, an empty code is filled from the counter TPPROC through numeraSeVazio. The
 * Documentos button opens the document-type selection for the procedure's stored code. Because the
 * code edit takes digits only and the focus starts on the description, a new record normally goes
 * in with its code left empty.
 */
#include "clients/TFormCadTipoProcedimentos.h"

#include "clients/CodigoRegistro.h"
#include "clients/TFormDlgSelTiposDocumento.h"
#include "db/Field.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"

#include <QRegularExpressionValidator>

namespace quintor {

TFormCadTipoProcedimentos::TFormCadTipoProcedimentos(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Tipos de Procedimentos"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadTipoProcedimentos"));
    QueryMain->setSQLFields({QStringLiteral("NCODPROCEDIMENTO"), QStringLiteral("CDESCRICAO"),
                             QStringLiteral("NTEMPOHORAS"), QStringLiteral("CREPARTICAO")});
    QueryMain->setSQLTables({QStringLiteral("TIPO_PROCEDIMENTO")});
    QueryMain->setKeyFields({QStringLiteral("NCODPROCEDIMENTO")});
    // The numeric fields get no width here, unlike the text fields.
    setupField(QStringLiteral("NCODPROCEDIMENTO"), QStringLiteral("Código"));
    setupField(QStringLiteral("CDESCRICAO"), QStringLiteral("Descrição do Procedimento"), 40);
    setupField(QStringLiteral("NTEMPOHORAS"), QStringLiteral("Tempo/Horas"));
    setupField(QStringLiteral("CREPARTICAO"), QStringLiteral("Repartição"), 30);

    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("NCODPROCEDIMENTO"), 9);
    aceitaSoDigitos(DBEditCodigo);
    DBEditDescricao = addDBEdit(QStringLiteral("Descrição do Procedimento"), QStringLiteral("CDESCRICAO"), 40);
    // Hours with a decimal comma ("1,5"); the field reads the comma.
    DBEditTempoHoras = addDBEdit(QStringLiteral("Tempo/Horas"), QStringLiteral("NTEMPOHORAS"), 12);
    // Up to 8 integer digits and 2 decimals after a comma: "12,5", "-3" and "1," are accepted,
    // while "1,555" and "1.5" are refused as typed.
    DBEditTempoHoras->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?\\d{0,8}(,\\d{0,2})?")), DBEditTempoHoras));
    DBEditReparticao = addDBEdit(QStringLiteral("Repartição"), QStringLiteral("CREPARTICAO"), 30);

    BitBtnDocumentos = addButton(QStringLiteral("BitBtnDocumentos"), QStringLiteral("Documentos"), [this] { Documentos(); });

    oFocusControl = DBEditDescricao;
    sNomeRel = QStringLiteral("Relação de Tipos de Procedimentos");
}

void TFormCadTipoProcedimentos::QueryMainBeforePost(DataSet &ds)
{
    // The base checks run first; the counter is consulted only after them.
    TFormCadPadrao::QueryMainBeforePost(ds);
    numeraSeVazio(ds, QStringLiteral("NCODPROCEDIMENTO"), QStringLiteral("TPPROC"));
}

void TFormCadTipoProcedimentos::Documentos()
{
    int codigo = 0;
    // An inserted record has no stored code yet, so it falls through with codigo 0, as does a
    // closed or empty query.
    if (QueryMain->isActive() && !QueryMain->isEmpty() && QueryMain->state() != DataSet::Insert) {
        // While the record is being altered, the links belong to the code as it is stored.
        const Field *campo = QueryMain->fieldByName(QStringLiteral("NCODPROCEDIMENTO"));
        // Example: stored code 12 being edited to 15 opens the dialog for 12, the code the
        // existing links point to.
        codigo = (QueryMain->state() == DataSet::Edit ? campo->oldValue() : campo->value()).toInt();
    }
    // A null or non-numeric value also converts to 0 through toInt and is refused here.
    if (codigo == 0) {
        MsgInformacao(QStringLiteral("Primeiro faça a inclusão do procedimento"));
        return;
    }
    // The selection dialog runs modally through ui() and is destroyed when this method returns.
    TFormDlgSelTiposDocumento dialog(codigo, this);
    ui().execDialog(dialog);
}

} // namespace quintor
