/*
 * Sets up the document-type registry on the standard registry form, with a digits-only code and a
 * description of up to 30 characters. Saving fills an empty code from the counter TPDOC, and the
 * focus starts on the description.
 */
#include "clients/TFormCadTiposDocumento.h"

#include "clients/CodigoRegistro.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"

namespace quintor {

TFormCadTiposDocumento::TFormCadTiposDocumento(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Tipos de Documento"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadTiposDocumento"));
    QueryMain->setSQLFields({QStringLiteral("NCODDOC"), QStringLiteral("CDESCRICAODOC")});
    QueryMain->setSQLTables({QStringLiteral("TIPO_DOCUMENTO")});
    QueryMain->setKeyFields({QStringLiteral("NCODDOC")});
    setupField(QStringLiteral("NCODDOC"), QStringLiteral("Código"));
    setupField(QStringLiteral("CDESCRICAODOC"), QStringLiteral("Descrição do Tipo de Documento"), 30);

    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("NCODDOC"), 9);
    aceitaSoDigitos(DBEditCodigo);
    DBEditDescricao =
        addDBEdit(QStringLiteral("Descrição do Tipo de Documento"), QStringLiteral("CDESCRICAODOC"), 30);

    oFocusControl = DBEditDescricao;
    sNomeRel = QStringLiteral("Relação de Tipos de Documento");
}

void TFormCadTiposDocumento::QueryMainBeforePost(DataSet &ds)
{
    TFormCadPadrao::QueryMainBeforePost(ds);
    // Runs after the base checks. Only a code left empty is numbered, so a code the user typed is
    // kept.
    numeraSeVazio(ds, QStringLiteral("NCODDOC"), QStringLiteral("TPDOC"));
}

} // namespace quintor
