#pragma once
// The first start on an empty database (no user at all): asks for the office's first
// administrator (registration number, name, password typed twice) and gives that user, and
// the group "ADM", every right on every menu item. The program holds no password of its own.

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace quintor {

class TdmDB;

class TFormDlgPrimeiroUsuario : public QDialog {
    Q_OBJECT
public:
    static constexpr char kGrupo[] = "ADM";
    // Room the title bar takes beside the title: the window's icon and its three buttons.
    static constexpr int kFolgaTitulo = 160;

    TFormDlgPrimeiroUsuario(TdmDB &dm, QMenuBar *menu, QWidget *parent = nullptr);

    QLabel *LabelExplicacao = nullptr;
    QLineEdit *EditMatricula = nullptr;
    QLineEdit *EditNome = nullptr;
    QLineEdit *EditSenha = nullptr;
    QLineEdit *EditConfirmacao = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

    void BitBtnOKClick();

private:
    TdmDB &m_dm;
    QMenuBar *m_menu;
};

} // namespace quintor
