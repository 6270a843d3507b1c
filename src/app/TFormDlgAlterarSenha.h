#pragma once
// "Alterar Senha de Acesso": the logged-in user changes his own password (menu "Alterar
// Senha", and the login when a change is due).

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
};

} // namespace quintor
