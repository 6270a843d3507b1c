/*
 * Permission editor for groups: the base editor works on PERMGRP rows keyed by CCODGRUPO, and
 * after each row is saved, depoisDeGravar copies its four permission values to the PermUser rows
 * of the same group and transaction.
 */
#include "app/TFormPermisGrp.h"

#include "db/DataSet.h"
#include "db/TdmDB.h"

namespace quintor {

TFormPermisGrp::TFormPermisGrp(const QString &codGrupo, const QMenuBar *menu, QWidget *parent)
    : TFormPermisUsr(QStringLiteral("Permissões do Grupo de Usuários"), QStringLiteral("PERMGRP"),
                     QStringLiteral("CCODGRUPO"), codGrupo, codGrupo, QStringLiteral("f"), menu, parent)
{
    setObjectName(QStringLiteral("FormPermisGrp"));
}

QString TFormPermisGrp::sqlAtualizaUsuarios()
{
    return QStringLiteral("update PermUser set cPodeAlterar = :cPodeAlterar, cPodeApagar = :cPodeApagar, "
                          "cPodeIncluir = :cPodeIncluir, cNivelAcesso = :cNivelAcesso WHERE ( CCODGRUPO = "
                          ":ccodgrupo ) AND ( CNOMETRANSACAO = :cnometransacao )");
}

void TFormPermisGrp::depoisDeGravar(DataSet &row)
{
    SqlCommand update(row.database(), sqlAtualizaUsuarios());
    // Each name here is both a placeholder of the statement and the column read from the saved
    // row, so this list must match the statement's placeholders one for one.
    for (const char *column : {"cPodeAlterar", "cPodeApagar", "cPodeIncluir", "cNivelAcesso", "ccodgrupo",
                               "cnometransacao"}) {
        const QString name = QString::fromLatin1(column);
        update.setParam(name, row.fieldValue(name));
    }
    // The statement only updates: a group whose users have no row for the transaction changes
    // nothing, and no user rows are added.
    update.execute();
}

} // namespace quintor
