/*
 * Registry of occurrence types on the standard register form: OCORRENCIAS with a numbered code, a
 * description and a priority from 1 to 4. A new record starts at priority "2". The code is filled
 * from a counter just before saving, so the user never types it.
 */
#include "clients/TFormCadOcorrencias.h"

#include "clients/CodigoRegistro.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBRadioGroup.h"

namespace quintor {

TFormCadOcorrencias::TFormCadOcorrencias(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Ocorrências"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadOcorrencias"));
    QueryMain->setSQLFields(
        {QStringLiteral("ID_OCORRENCIA"), QStringLiteral("DESCRICAO_OCORRENCIA"), QStringLiteral("PRIORIDADE")});
    QueryMain->setSQLTables({QStringLiteral("OCORRENCIAS")});
    QueryMain->setKeyFields({QStringLiteral("ID_OCORRENCIA")});
    setupField(QStringLiteral("ID_OCORRENCIA"), QStringLiteral("Código"));
    setupField(QStringLiteral("DESCRICAO_OCORRENCIA"), QStringLiteral("Descrição da Ocorrência"), 40);
    setupField(QStringLiteral("PRIORIDADE"), QStringLiteral("Prioridade"), 1);

    // The code comes from the counter only: shown, never typed.
    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("ID_OCORRENCIA"), 9);
    // Disabled so it cannot take focus or typing.
    DBEditCodigo->setEnabled(false);
    // A disabled edit is greyed by default. The silver base and black text keep the number
    // readable while showing that it cannot be edited.
    QPalette silver = DBEditCodigo->palette();
    silver.setColor(QPalette::Base, QColor(0xc0, 0xc0, 0xc0));
    silver.setColor(QPalette::Disabled, QPalette::Base, QColor(0xc0, 0xc0, 0xc0));
    silver.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::black));
    DBEditCodigo->setPalette(silver);
    DBEditDescricao = addDBEdit(QStringLiteral("Descrição da Ocorrência"), QStringLiteral("DESCRICAO_OCORRENCIA"), 40);

    // The radio group goes on the data panel like the edits, with no caption column of its own.
    DBRadioGroupPrioridade = new DBRadioGroup(QStringLiteral("Prioridade"), PanelDados);
    DBRadioGroupPrioridade->setObjectName(QStringLiteral("DBRadioGroupPrioridade"));
    DBRadioGroupPrioridade->setItems({QStringLiteral("Máxima"), QStringLiteral("Média"), QStringLiteral("Baixa"),
                                      QStringLiteral("Sem Prioridade")});
    // Items map to codes by position: "Máxima" is stored as "1" and "Sem Prioridade" as "4".
    DBRadioGroupPrioridade->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    DBRadioGroupPrioridade->setColumns(2);
    DBRadioGroupPrioridade->setDataSet(QueryMain);
    DBRadioGroupPrioridade->setDataField(QStringLiteral("PRIORIDADE"));
    addRow(QString(), DBRadioGroupPrioridade);

    oFocusControl = DBEditDescricao;
    sNomeRel = QStringLiteral("Relação de Ocorrências");
}

// The base sets up the new record first; the default priority is applied afterwards so it is not
// overwritten.
void TFormCadOcorrencias::QueryMainNewRecord(DataSet &ds)
{
    TFormCadPadrao::QueryMainNewRecord(ds);
    // A new type starts at "Média".
    ds.setFieldValue(QStringLiteral("PRIORIDADE"), QStringLiteral("2"));
}

void TFormCadOcorrencias::QueryMainBeforePost(DataSet &ds)
{
    // Base checks come first, then the empty code is taken from the counter.
    TFormCadPadrao::QueryMainBeforePost(ds);
    numeraSeVazio(ds, QStringLiteral("ID_OCORRENCIA"), QStringLiteral("ID_OCOR"));
}

} // namespace quintor
