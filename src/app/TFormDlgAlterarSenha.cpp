/*
 * Builds the change-password dialog and, on OK, checks the entries against the user's row in
 * USUARIOS and writes the encoded new password back to that row. The one-argument constructor
 * passes the logged-in user's registration number to the two-argument one, so the row to change is
 * fixed when the dialog is built. The checks run in a set order: the new password is not blank,
 * the row exists, the typed current password matches the stored one, and confereNovaSenha accepts
 * the two new entries. A failed check returns and leaves the dialog open, except a missing row,
 * which rejects the dialog.
 */
#include "app/TFormDlgAlterarSenha.h"

#include "app/Permissoes.h"
#include "db/DataSet.h"
#include "db/TdmDB.h"
#include "framework/ComFuncoes.h"
#include "framework/DialogParts.h"
#include "framework/Mensagens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quintor {

// The registration number is copied from the login identity here, so a later change of user does
// not change which row an open dialog edits.
TFormDlgAlterarSenha::TFormDlgAlterarSenha(TdmDB &dm, QWidget *parent)
    : TFormDlgAlterarSenha(dm, dm.loginIdentity().matricula, parent)
{
}

TFormDlgAlterarSenha::TFormDlgAlterarSenha(TdmDB &dm, const QString &matricula, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_matricula(matricula)
{
    setObjectName(QStringLiteral("FormDlgAlterarSenha"));
    setWindowTitle(QStringLiteral("Alterar Senha de Acesso"));

    LabelExplicacao = new QLabel(
        QStringLiteral("Digite a sua senha atual, a nova senha em \"Nova Senha\" e repita a nova senha em "
                       "\"Confirmação\"."),
        this);
    LabelExplicacao->setObjectName(QStringLiteral("LabelExplicacao"));
    LabelExplicacao->setWordWrap(true);

    GroupBoxSenhas = new QGroupBox(QStringLiteral("Senhas"), this);
    GroupBoxSenhas->setObjectName(QStringLiteral("GroupBoxSenhas"));
    EditSenhaAtual = passwordEdit(GroupBoxSenhas, "EditSenhaAtual");
    EditNovaSenha = passwordEdit(GroupBoxSenhas, "EditNovaSenha");
    EditConfirmacao = passwordEdit(GroupBoxSenhas, "EditConfirmacao");
    auto *form = new QFormLayout(GroupBoxSenhas);
    form->addRow(QStringLiteral("Senha Atual"), EditSenhaAtual);
    form->addRow(QStringLiteral("Nova Senha"), EditNovaSenha);
    form->addRow(QStringLiteral("Confirmação"), EditConfirmacao);

    // BitBtnOK is still null before this row is built, so the connect at the end of the
    // constructor must come after this call.
    auto *buttons = okCancelRow(this, BitBtnOK, BitBtnCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelExplicacao);
    layout->addWidget(GroupBoxSenhas);
    layout->addLayout(buttons);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormDlgAlterarSenha::BitBtnOKClick);
}

// The blank check comes before the query, so an empty new password is refused without touching the
// database.
void TFormDlgAlterarSenha::BitBtnOKClick()
{
    // 1.
    if (senhaEmBranco(EditNovaSenha->text())) {
        MsgAtencao(QStringLiteral("Nova senha deve ser informada."));
        EditNovaSenha->setFocus();
        return;
    }
    // 2.
    DataSet usuario(m_dm.database());
    // Only the two needed columns are read, and the parameter binds m_matricula, so a registration
    // number with no user gives an empty result and not an error.
    usuario.setSql(QStringLiteral("SELECT CMATRICULA , CSENHAACESSO FROM USUARIOS WHERE CMATRICULA = :CMATRICULA"));
    usuario.setParam(QStringLiteral("CMATRICULA"), m_matricula);
    usuario.open();
    if (usuario.isEmpty()) {
        MsgAtencao(QStringLiteral("Matrícula do usuário inválida!"));
        // The dialog is rejected rather than left open, because typing again cannot help when the
        // user's row does not exist.
        reject();
        return;
    }
    // 3.
    if (CodificaSenha(EditSenhaAtual->text()) != usuario.fieldByName(QStringLiteral("CSENHAACESSO"))->asString()) {
        MsgAtencao(QStringLiteral("Senha atual do usuário inválida!"));
        EditSenhaAtual->setFocus();
        return;
    }
    // 4. (and a password the column cannot hold is refused, never cut)
    if (!confereNovaSenha(EditNovaSenha, EditConfirmacao))
        return;
    // 5.
    usuario.edit();
    usuario.setFieldValue(QStringLiteral("CSENHAACESSO"), CodificaSenha(EditNovaSenha->text()));
    usuario.post();
    accept();
}

} // namespace quintor
