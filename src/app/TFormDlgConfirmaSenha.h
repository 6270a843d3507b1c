#pragma once
// "Senha de Acesso" of the user registry: the new password of a user, typed twice.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quintor {

class TFormDlgConfirmaSenha : public QDialog {
    Q_OBJECT
public:
    explicit TFormDlgConfirmaSenha(QWidget *parent = nullptr);

    QLineEdit *EditNovaSenha = nullptr;
    QLineEdit *EditConfirmacao = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

    void BitBtnOKClick();
    QString novaSenha() const;  // as typed
};

} // namespace quintor
