#pragma once
// The login dialog ("Senha de Acesso"): identifies the user by registration number and
// password, refuses blocked users and expired passwords, asks for the new password when one
// is due, and then enables the main-menu items from the user's permission rows.
//
// The credentials are checked on a query of the dialog's own: the data module's user and
// permission queries, and the login identity, change only when the login succeeds, so a
// cancelled "Mudar de Usuário" leaves the previous login entirely in force. A user whose
// stored password is empty must choose one before getting in. When the permission rows
// cannot be read, every menu item is disabled and the registry screens get no rights.

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;

namespace quintor {

class TdmDB;

class TFormSenhaAcesso : public QDialog {
    Q_OBJECT
public:
    TFormSenhaAcesso(TdmDB &dm, QMenuBar *menu, QWidget *parent = nullptr);

    QLabel *LabelTitulo = nullptr;
    QLineEdit *EditMatricula = nullptr;
    QLineEdit *EditSenha = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnCancelar = nullptr;
    QLabel *LabelVerificando = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    // "OK": the checks in order; ends the dialog with OK when the user is accepted.
    void BitBtnOKClick();

private:
    TdmDB &m_dm;
    QMenuBar *m_menu;
};

} // namespace quintor
