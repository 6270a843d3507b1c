/*
 * Implements the row-editing dialog base. addCampo adds bound edits in tab order, showEvent puts
 * the row in edit and snapshots those fields, accept writes the typed text and reject puts the
 * snapshot back. m_open marks one opening, from the first show to the close, so the snapshot is
 * taken once and restore acts only inside it.
 */
#include "taxes/TFormDlgEditaLinha.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/ErrorMessages.h"
#include "framework/DBEdit.h"
#include "framework/DialogParts.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace quintor {

// m_row is a QPointer, so if the data set is deleted while the dialog exists, showEvent and
// restore do nothing.
TFormDlgEditaLinha::TFormDlgEditaLinha(const QString &caption, DataSet &row, QWidget *parent)
    : QDialog(parent), m_row(&row), m_form(new QFormLayout)
{
    setWindowTitle(caption);
    // A close box and nothing else in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    QHBoxLayout *buttons = okCancelRow(this, BitBtnOK, BitBtnCancelar, QStringLiteral("OK"), QStringLiteral("Cancelar"));
    // Enter belongs to the fields (it moves on): no button takes it.
    for (QPushButton *b : {BitBtnOK, BitBtnCancelar}) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormDlgEditaLinha::accept);
    layout->addLayout(buttons);
}

DBEdit *TFormDlgEditaLinha::addCampo(const QString &label, const QString &fieldName, const QString &editMask,
                                     const QString &displayFormat)
{
    if (!displayFormat.isEmpty()) {
        m_row->setFieldSetup(fieldName, [displayFormat](Field &f) { f.displayFormat = displayFormat; });
    }
    auto *edit = new DBEdit(this);
    edit->setObjectName(QStringLiteral("DBEdit") + fieldName);
    if (!editMask.isEmpty())
        edit->setEditMask(editMask);
    edit->setDataSet(m_row);
    edit->setDataField(fieldName);
    m_form->addRow(label, edit);
    // Each new edit is linked after the previous one and before OK and Cancelar. With three
    // fields, Tab runs first, second, third, OK, Cancelar.
    if (!m_edits.isEmpty())
        setTabOrder(m_edits.last(), edit);
    setTabOrder(edit, BitBtnOK);
    setTabOrder(BitBtnOK, BitBtnCancelar);
    m_edits << edit;
    return edit;
}

bool TFormDlgEditaLinha::executaDialogo(TFormDlgEditaLinha &dialog)
{
    return ui().execDialog(dialog) == QDialog::Accepted;
}

void TFormDlgEditaLinha::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A later show within the same opening, such as after a restore from minimized, neither
    // recenters the dialog nor retakes the snapshot.
    if (m_open || !m_row)
        return;
    m_open = true;
    if (const QScreen *screen = (parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()))
        move(screen->availableGeometry().center() - rect().center());
    // restore cancels only an edit this dialog began; an edit the caller already had stays open.
    m_beganEdit = !m_row->isEditing();
    if (m_beganEdit)
        m_row->edit();
    m_before.clear();
    for (DBEdit *edit : std::as_const(m_edits))
        m_before.insert(edit->dataField(), m_row->fieldValue(edit->dataField()));
    if (!m_edits.isEmpty())
        m_edits.first()->setFocus();
}

void TFormDlgEditaLinha::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *edit = qobject_cast<DBEdit *>(focusWidget())) {
            try {
                // Enter first writes the focused edit into the row. If the value does not convert,
                // its message shows and the focus stays on that edit.
                edit->updateRecord();
            } catch (const QuintorError &e) {
                MsgAtencao(errorMessage(e));
                event->accept();
                return;
            }
        }
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormDlgEditaLinha::accept()
{
    for (DBEdit *edit : std::as_const(m_edits)) {
        try {
            // Edits are written in the order they were added. The first one that fails shows its
            // message and takes the focus.
            edit->updateRecord();
        } catch (const QuintorError &e) {
            MsgAtencao(errorMessage(e));
            edit->setFocus();
            return;
        }
    }
    // Closing ends the opening, so the next show takes a fresh snapshot.
    m_open = false;
    QDialog::accept();
}

void TFormDlgEditaLinha::reject()
{
    restore();
    m_open = false;
    QDialog::reject();
}

void TFormDlgEditaLinha::restore()
{
    if (!m_open || !m_row)
        return;
    // The edits drop their typed text first. An edit the dialog began is then cancelled whole. An
    // edit the caller already had gets the snapshot values back instead, so the caller's own
    // earlier changes survive.
    for (DBEdit *edit : std::as_const(m_edits))
        edit->reset();
    if (m_beganEdit) {
        m_row->cancel();
        return;
    }
    for (auto it = m_before.cbegin(); it != m_before.cend(); ++it)
        m_row->setFieldValue(it.key(), it.value());
}

} // namespace quintor
