/*
 * Edits one occurrence record through bound controls. The caller supplies both that record and the
 * list of occurrence types. The dialog inserts and posts nothing itself. Enter moves field by
 * field, writing an edited text into the record first. OK writes any pending text, checks that a
 * type was chosen, and only then closes as accepted, so the caller sees an accepted dialog only
 * with a type filled in.
 */
#include "clients/TFormDlgIncluirOcorrencia.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "db/Field.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Mensagens.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quintor {

// Both data sets come from the caller. The occurrence pointer is kept and used again in accept, so
// it must outlive the dialog.
TFormDlgIncluirOcorrencia::TFormDlgIncluirOcorrencia(DataSet *ocorrencia, DataSet *tipos, QWidget *parent)
    : QDialog(parent), m_ocorrencia(ocorrencia)
{
    setObjectName(QStringLiteral("FormDlgIncluirOcorrencia"));
    setWindowTitle(QStringLiteral("Incluir Ocorrência para o Cliente"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    DBLookupComboBoxTipo = new DBLookupComboBox(this);
    DBLookupComboBoxTipo->setObjectName(QStringLiteral("DBLookupComboBoxTipo"));
    DBLookupComboBoxTipo->setDataSet(ocorrencia);
    // Stores the ID_OCORRENCIA of the chosen row of tipos while showing its DESCRICAO_OCORRENCIA.
    DBLookupComboBoxTipo->setDataField(QStringLiteral("ID_OCORRENCIA"));
    DBLookupComboBoxTipo->setListSource(tipos);
    DBLookupComboBoxTipo->setKeyField(QStringLiteral("ID_OCORRENCIA"));
    DBLookupComboBoxTipo->setListField(QStringLiteral("DESCRICAO_OCORRENCIA"));
    form->addRow(QStringLiteral("Tipo Ocorrência"), DBLookupComboBoxTipo);

    DBEditValidade = new DBEdit(this);
    DBEditValidade->setObjectName(QStringLiteral("DBEditValidade"));
    DBEditValidade->setDataSet(ocorrencia);
    DBEditValidade->setDataField(QStringLiteral("VALIDADE_OCORRENCIA"));
    form->addRow(QStringLiteral("Validade"), DBEditValidade);

    DBEditHistorico = new DBEdit(this);
    DBEditHistorico->setObjectName(QStringLiteral("DBEditHistorico"));
    DBEditHistorico->setDataSet(ocorrencia);
    DBEditHistorico->setDataField(QStringLiteral("HISTORICO_OCORRENCIA"));
    DBEditHistorico->setMaxLength(40);
    form->addRow(QStringLiteral("Histórico"), DBEditHistorico);

    auto *buttons = new QDialogButtonBox(this);
    BitBtnOK = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    // Neither button is auto-default, so Enter goes through the event filter instead of closing
    // the dialog.
    BitBtnOK->setAutoDefault(false);
    BitBtnCancelar = buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    BitBtnCancelar->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Enter in a field moves to the next one, as the office types.
    for (QWidget *w : {static_cast<QWidget *>(DBLookupComboBoxTipo), static_cast<QWidget *>(DBEditValidade),
                       static_cast<QWidget *>(DBEditHistorico)})
        w->installEventFilter(this);
    // The type is the first thing asked for.
    DBLookupComboBoxTipo->setFocus();
}

bool TFormDlgIncluirOcorrencia::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only a DBEdit with changed text writes to the record. The combo, and an edit left
            // untouched, just move the focus on.
            if (auto *edit = qobject_cast<DBEdit *>(watched); edit && edit->isTextModified()) {
                try {
                    edit->updateRecord();
                } catch (const QuintorError &e) {
                    MsgAtencao(errorMessage(e));
                    return true;
                }
            }
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormDlgIncluirOcorrencia::accept()
{
    try {
        // Writes what the bound controls still hold into the record, including a date typed
        // without pressing Enter.
        m_ocorrencia->updateRecord();  // a date that does not convert throws here
    } catch (const QuintorError &e) {
        MsgAtencao(errorMessage(e));
        DBEditValidade->setFocus();
        return;
    }
    // Example: a date and a history typed but no type chosen leaves ID_OCORRENCIA null, and the
    // dialog stays open on the combo.
    if (m_ocorrencia->fieldByName(QStringLiteral("ID_OCORRENCIA"))->isNull()) {
        MsgAtencao(QStringLiteral("Informe o tipo da ocorrência."));
        DBLookupComboBoxTipo->setFocus();
        return;
    }
    // Reached only with convertible values and a type chosen.
    QDialog::accept();
}

} // namespace quintor
