#include "app/TFormDlgConfirmaSenha.h"

#include "app/Permissoes.h"
#include "framework/ComFuncoes.h"
#include "framework/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quintor {

TFormDlgConfirmaSenha::TFormDlgConfirmaSenha(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgConfirmaSenha"));
    setWindowTitle(QStringLiteral("Senha de Acesso"));
    EditNovaSenha = new QLineEdit(this);
    EditNovaSenha->setObjectName(QStringLiteral("EditNovaSenha"));
    EditNovaSenha->setEchoMode(QLineEdit::Password);
    EditConfirmacao = new QLineEdit(this);
    EditConfirmacao->setObjectName(QStringLiteral("EditConfirmacao"));
    EditConfirmacao->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nova Senha"), EditNovaSenha);
    form->addRow(QStringLiteral("Confirmação"), EditConfirmacao);

    BitBtnOK = new QPushButton(QStringLiteral("&OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);
    BitBtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormDlgConfirmaSenha::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFormDlgConfirmaSenha::novaSenha() const
{
    return EditNovaSenha->text();
}

void TFormDlgConfirmaSenha::BitBtnOKClick()
{
    if (CodificaSenha(EditNovaSenha->text()) != CodificaSenha(EditConfirmacao->text())) {
        MsgInformacao(QStringLiteral("A senha digitada está incorreta."));
        EditNovaSenha->setFocus();
        return;
    }
    const QString problema = problemaNaNovaSenha(EditNovaSenha->text());
    if (!problema.isEmpty()) {
        MsgAtencao(problema);
        EditNovaSenha->setFocus();
        return;
    }
    accept();
}

} // namespace quintor
