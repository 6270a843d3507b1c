#pragma once
// The pieces the small modal dialogs build alike: their OK / Cancelar buttons and their
// password edits.

#include <QString>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quintor {

// The row at the foot of a dialog: a stretch, then `ok` (object name "BitBtnOK", the default
// button) and `cancel` (object name "BitBtnCancelar", which rejects `dialog`), both children
// of `dialog`. What OK does is left to the dialog. Returns the row, not yet in any layout.
QHBoxLayout *okCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel,
                         const QString &okText = QStringLiteral("&OK"),
                         const QString &cancelText = QStringLiteral("&Cancelar"));

// An edit that shows bullets for what is typed, named `objectName`.
QLineEdit *passwordEdit(QWidget *parent, const char *objectName);

} // namespace quintor
