#pragma once
// "Alterar Senha de Acesso": a user changes his own password: the logged-in user (menu
// "Alterar Senha"), or the user being let in by the login when a change is due.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quintor {

class TdmDB;

class TFormDlgAlterarSenha : public QDialog {
    Q_OBJECT
public:
    explicit TFormDlgAlterarSenha(TdmDB &dm, QWidget *parent = nullptr);
    // The password of `matricula` (the login, before the user is recorded as logged in).
    TFormDlgAlterarSenha(TdmDB &dm, const QString &matricula, QWidget *parent = nullptr);

    QLabel *LabelExplicacao = nullptr;
    QGroupBox *GroupBoxSenhas = nullptr;
    QLineEdit *EditSenhaAtual = nullptr;
    QLineEdit *EditNovaSenha = nullptr;
    QLineEdit *EditConfirmacao = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

    void BitBtnOKClick();

private:
    TdmDB &m_dm;
    QString m_matricula;
};

} // namespace quintor
