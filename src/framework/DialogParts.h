#pragma once
// The pieces the small modal dialogs build alike: their OK / Cancelar buttons, their
// password edits, and the one instance a dialog shared by the whole program keeps.

#include <QCoreApplication>
#include <QObject>
#include <QString>

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quintor {

class DataSet;
class DBNavigator;

// The row at the foot of a dialog: a stretch, then `ok` (object name "BitBtnOK", the default
// button) and `cancel` (object name "BitBtnCancelar", which rejects `dialog`), both children
// of `dialog`. What OK does is left to the dialog. Returns the row, not yet in any layout.
QHBoxLayout *okCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel,
                         const QString &okText = QStringLiteral("&OK"),
                         const QString &cancelText = QStringLiteral("&Cancelar"));

// The row at the foot of a detail window: a navigator over `rows` (object name "DBNavigator")
// showing `buttons`, a stretch, and "&Fechar" (object name "BitBtnFechar", never the default
// button, rejects `dialog` as Esc does). `navigator` and, when asked, `close` receive the two
// buttons. Returns the row, not yet in any layout.
QHBoxLayout *navigatorCloseRow(QDialog *dialog, DataSet *rows, int buttons, DBNavigator *&navigator,
                               QPushButton **close = nullptr);

// Portuguese tool tips on the navigator buttons that browse and edit a detail window's rows.
void setRowEditingHints(DBNavigator *navigator);

// A button box with "OK" (the default button, accepts `dialog`) and "Cancelar" (rejects it).
// Returns the box, not yet in any layout.
QDialogButtonBox *okCancelButtonBox(QDialog *dialog);

// An edit that shows bullets for what is typed, named `objectName`.
QLineEdit *passwordEdit(QWidget *parent, const char *objectName);

// The one instance of `Dialog` the whole program shares: made at the first call, deleted
// when the application quits.
template <class Dialog>
Dialog &sharedDialog()
{
    static Dialog *dialog = nullptr;
    if (!dialog) {
        dialog = new Dialog;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete dialog;
            dialog = nullptr;
        });
    }
    return *dialog;
}

} // namespace quintor
