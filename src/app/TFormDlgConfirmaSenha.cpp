/*
 * Dialog that asks for a new password typed twice and accepts only when confereNovaSenha passes;
 * the caller then reads the password through novaSenha, which returns the text exactly as typed,
 * not encoded.
 */
#include "app/TFormDlgConfirmaSenha.h"

#include "app/Permissoes.h"
#include "framework/ComFuncoes.h"
#include "framework/DialogParts.h"
#include "framework/Mensagens.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quintor {

TFormDlgConfirmaSenha::TFormDlgConfirmaSenha(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgConfirmaSenha"));
    setWindowTitle(QStringLiteral("Senha de Acesso"));
    EditNovaSenha = passwordEdit(this, "EditNovaSenha");
    EditConfirmacao = passwordEdit(this, "EditConfirmacao");
    // The form layout is built without a parent; adding it to the vertical layout below gives it
    // one.
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nova Senha"), EditNovaSenha);
    form->addRow(QStringLiteral("Confirmação"), EditConfirmacao);

    auto *buttons = okCancelRow(this, BitBtnOK, BitBtnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormDlgConfirmaSenha::BitBtnOKClick);
}

QString TFormDlgConfirmaSenha::novaSenha() const
{
    return EditNovaSenha->text();
}

// On a failed check the dialog stays open, so the user can correct either field and press OK
// again.
void TFormDlgConfirmaSenha::BitBtnOKClick()
{
    if (!confereNovaSenha(EditNovaSenha, EditConfirmacao))
        return;
    accept();
}

} // namespace quintor
