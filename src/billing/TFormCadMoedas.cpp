/*
 * Registry screen for the MOEDAS table, built on the standard registry form. One table of columns
 * drives the selected fields, the field captions and the edits, so each column's name, caption and
 * width are stated once. The correction period is edited by a radio group storing the index of
 * each caption. New records default to the first period. The code is trimmed before saving. After
 * a save or a deletion, the shared currency list in TdmDB is refreshed.
 */
#include "billing/TFormCadMoedas.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "db/TCOQueryFD.h"
#include "db/TdmDB.h"
#include "framework/DBEdit.h"
#include "framework/DBRadioGroup.h"

#include <QFormLayout>

namespace quintor {

QStringList TFormCadMoedas::periodosCorrecao()
{
    return {QStringLiteral("Fixa"),      QStringLiteral("Diária"),     QStringLiteral("Semanal"),
            QStringLiteral("Mensal"),    QStringLiteral("Bimestral"),  QStringLiteral("Trimestral"),
            QStringLiteral("Semestral"), QStringLiteral("Anual")};
}

TFormCadMoedas::TFormCadMoedas(TdmDB &dm, QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Moedas"), QString(), parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FormCadMoedas"));
    struct Coluna {
        const char *campo;
        const char *rotulo;
        int tamanho;
    };
    // Each entry is the field, its caption and the edit's width. Entry 2 is shown by the radio
    // group, not an edit, so the indexes below skip it.
    const Coluna colunas[] = {{"CCODMOEDA", "Código", 1},
                              {"CMOEDA", "Descrição da Moeda", 15},
                              {"CTIPO_CORRECAO", "Correção", 1},
                              {"CSIMBOLO", "Símbolo", 5},
                              {"CEXTENSO_SINGULAR", "Moeda Singular", 15},
                              {"CEXTENSO_PLURAL", "Moeda Plural", 15},
                              {"CFRACAO_SINGULAR", "Fração Singular", 15},
                              {"CFRACAO_PLURAL", "Fração Plural", 15}};
    QStringList campos;
    for (const Coluna &c : colunas)
        campos << QLatin1String(c.campo);
    QueryMain->setSQLFields(campos);
    QueryMain->setSQLTables({QStringLiteral("MOEDAS")});
    QueryMain->setSQLOrder({QStringLiteral("CCODMOEDA")});
    QueryMain->setKeyFields({QStringLiteral("CCODMOEDA")});
    for (const Coluna &c : colunas)
        setupField(QLatin1String(c.campo), QString::fromUtf8(c.rotulo));

    // Captures the table by reference, so it is used only while the constructor runs.
    const auto edit = [this, &colunas](int i) {
        return addDBEdit(QString::fromUtf8(colunas[i].rotulo), QLatin1String(colunas[i].campo), colunas[i].tamanho);
    };
    DBEditCodigo = edit(0);
    DBEditMoeda = edit(1);
    DBRadioGroupCorrecao = new DBRadioGroup(QStringLiteral("Correção"), PanelDados);
    DBRadioGroupCorrecao->setObjectName(QStringLiteral("DBRadioGroupCorrecao"));
    DBRadioGroupCorrecao->setItems(periodosCorrecao());
    QStringList valores;
    // The stored values are the positions of the captions: "0" is Fixa and "7" is Anual.
    // Reordering the captions changes what stored records mean.
    for (int i = 0; i < periodosCorrecao().size(); ++i)
        valores << QString::number(i);
    DBRadioGroupCorrecao->setValues(valores);
    DBRadioGroupCorrecao->setColumns(3);
    DBRadioGroupCorrecao->setDataSet(QueryMain);
    DBRadioGroupCorrecao->setDataField(QStringLiteral("CTIPO_CORRECAO"));
    // Rows appear in the order they are added, so the radio group sits between the description and
    // the symbol.
    layoutDados()->addRow(DBRadioGroupCorrecao);
    DBEditSimbolo = edit(3);
    DBEditExtensoSingular = edit(4);
    DBEditExtensoPlural = edit(5);
    DBEditFracaoSingular = edit(6);
    DBEditFracaoPlural = edit(7);

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Moedas");
}

void TFormCadMoedas::QueryMainNewRecord(DataSet &ds)
{
    TFormCadPadrao::QueryMainNewRecord(ds);
    // A new currency starts as "0", the first period (Fixa).
    ds.setFieldValue(QStringLiteral("CTIPO_CORRECAO"), QStringLiteral("0"));
}

void TFormCadMoedas::QueryMainBeforePost(DataSet &ds)
{
    TFormCadPadrao::QueryMainBeforePost(ds);
    // A blank typed as the code would be a key no one can see.
    Field *codigo = ds.fieldByName(QStringLiteral("CCODMOEDA"));
    const QString limpo = codigo->asString().trimmed();
    codigo->setValue(limpo.isEmpty() ? QVariant() : QVariant(limpo));
}

void TFormCadMoedas::QueryMainAfterPost(DataSet &ds)
{
    TFormCadPadrao::QueryMainAfterPost(ds);
    // The refresh runs after the base class has finished the post, so the list is read with the
    // saved row.
    m_dm.refresh(TdmDB::SharedList::Moedas);
}

void TFormCadMoedas::QueryMainAfterDelete(DataSet &ds)
{
    TFormCadPadrao::QueryMainAfterDelete(ds);
    m_dm.refresh(TdmDB::SharedList::Moedas);
}

} // namespace quintor
