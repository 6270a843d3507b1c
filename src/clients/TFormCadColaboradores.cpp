/*
 * Registry of collaborators built on the standard register form. The constructor points the form's
 * query at COLABORADORES with CCODCOLABORADOR as key, sets column captions and widths, and adds
 * one edit per column. Before each save, the base checks run first, and then a blank code is
 * numbered.
 */
#include "clients/TFormCadColaboradores.h"

#include "clients/CodigoRegistro.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"

namespace quintor {

TFormCadColaboradores::TFormCadColaboradores(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Colaboradores"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadColaboradores"));
    // The key field is what identifies the row when the form updates or deletes it.
    QueryMain->setSQLFields(
        {QStringLiteral("CCODCOLABORADOR"), QStringLiteral("CNOMECOLABORADOR"), QStringLiteral("CEMAILCOLABORADOR")});
    QueryMain->setSQLTables({QStringLiteral("COLABORADORES")});
    QueryMain->setKeyFields({QStringLiteral("CCODCOLABORADOR")});
    setupField(QStringLiteral("CCODCOLABORADOR"), QStringLiteral("Código"));
    setupField(QStringLiteral("CNOMECOLABORADOR"), QStringLiteral("Nome do Colaborador"), 30);
    setupField(QStringLiteral("CEMAILCOLABORADOR"), QStringLiteral("e-Mail para contato"), 50);

    // The code edit accepts only digits; 9 is the edit's width, matching the code's length.
    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("CCODCOLABORADOR"), 9);
    aceitaSoDigitos(DBEditCodigo);
    DBEditNome = addDBEdit(QStringLiteral("Nome do Colaborador"), QStringLiteral("CNOMECOLABORADOR"), 30);
    DBEditEmail = addDBEdit(QStringLiteral("e-Mail para contato"), QStringLiteral("CEMAILCOLABORADOR"), 50);

    // The name, not the code, takes the focus, since the code may be left blank and numbered on
    // save.
    oFocusControl = DBEditNome;
    sNomeRel = QStringLiteral("Relação de Colaboradores");
}

void TFormCadColaboradores::QueryMainBeforePost(DataSet &ds)
{
    // The base checks run first, so numbering happens only for a record that passes them.
    TFormCadPadrao::QueryMainBeforePost(ds);
    numeraSeVazio(ds, QStringLiteral("CCODCOLABORADOR"), QStringLiteral("CCODCOL"));
}

} // namespace quintor
