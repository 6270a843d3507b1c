#pragma once
// The base of the small dialogs with which the tax screens change a few fields of the current
// row of their own query (a computed DARF): the dialog owns no data. Shown, it puts that row
// in edit and focuses its first field; Enter moves to the next control, as Tab does, and never
// closes it; "OK" closes it with the row still in edit (the caller checks and posts it);
// "Cancelar", Escape or the close box bring back every field as it was before the dialog
// opened (and end the edit when the dialog began it).
//
//   if (TFormDlgAlterarDataPagto::executa(*QueryDarf, this))
//       QueryDarf->post();   // after the screen's own checks

#include "db/DataSet.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class QFormLayout;
class QPushButton;

namespace quintor {

class DBEdit;

class TFormDlgEditaLinha : public QDialog {
    Q_OBJECT
public:
    DataSet *dataSet() const { return m_row; }
    QList<DBEdit *> campos() const { return m_edits; }

    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

    void accept() override;  // writes what is typed; a value that does not convert keeps it open
    void reject() override;  // restores the row

protected:
    TFormDlgEditaLinha(const QString &caption, DataSet &row, QWidget *parent);
    // A labelled edit of the row's field `fieldName`, in order; `displayFormat` (when not
    // empty) is how the field shows its value.
    DBEdit *addCampo(const QString &label, const QString &fieldName, const QString &editMask = QString(),
                     const QString &displayFormat = QString());
    // Runs the dialog through the UI seam: true after "OK".
    static bool executaDialogo(TFormDlgEditaLinha &dialog);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void restore();

    QPointer<DataSet> m_row;
    QFormLayout *m_form;
    QList<DBEdit *> m_edits;
    QHash<QString, QVariant> m_before;  // the fields' values when the dialog opened
    bool m_beganEdit = false;
    bool m_open = false;
};

} // namespace quintor
