/*
 * Dialog that asks for the first administrator's registration number, name and password typed
 * twice, checks them in that order, and passes them to criaUsuarioComTodosOsDireitos. That call
 * also gets the group kGrupo, the group name "Administradores" and the transactions read from the
 * main menu. The menu must be built before OK is pressed, since its items make up the transaction
 * list. The constructor also sets a minimum width from the bold title's width plus kFolgaTitulo.
 */
#include "app/TFormDlgPrimeiroUsuario.h"

#include "app/Permissoes.h"
#include "app/PrimeiroAcesso.h"
#include "db/TdmDB.h"
#include "framework/ComFuncoes.h"
#include "framework/DialogParts.h"
#include "framework/Mensagens.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quintor {

TFormDlgPrimeiroUsuario::TFormDlgPrimeiroUsuario(TdmDB &dm, QMenuBar *menu, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_menu(menu)
{
    setObjectName(QStringLiteral("FormDlgPrimeiroUsuario"));
    setWindowTitle(QStringLiteral("Primeiro Acesso ao Sistema"));
    LabelExplicacao = new QLabel(
        QStringLiteral("Nenhum usuário está cadastrado nesta base de dados. Informe o administrador do sistema: "
                       "ele terá acesso a todas as opções e poderá cadastrar os demais usuários."),
        this);
    LabelExplicacao->setObjectName(QStringLiteral("LabelExplicacao"));
    LabelExplicacao->setWordWrap(true);

    // Plain line edits with a length limit; the limits of 6 and 35 characters mean longer input
    // cannot be typed at all.
    auto edit = [this](const char *name, int maxLength) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        return e;
    };
    EditMatricula = edit("EditMatricula", 6);
    EditNome = edit("EditNome", 35);
    EditSenha = passwordEdit(this, "EditSenha");
    EditConfirmacao = passwordEdit(this, "EditConfirmacao");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Matrícula"), EditMatricula);
    form->addRow(QStringLiteral("Nome"), EditNome);
    form->addRow(QStringLiteral("Senha"), EditSenha);
    form->addRow(QStringLiteral("Confirmação"), EditConfirmacao);

    auto *buttons = okCancelRow(this, BitBtnOK, BitBtnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelExplicacao);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormDlgPrimeiroUsuario::BitBtnOKClick);

    // Wide enough for the title bar to show the whole title beside its icon and buttons.
    QFont titulo = font();
    titulo.setBold(true);
    // Example: if the bold title measures 230 pixels, the minimum width is 230 + 160 = 390 pixels.
    setMinimumWidth(QFontMetrics(titulo).horizontalAdvance(windowTitle()) + kFolgaTitulo);
}

void TFormDlgPrimeiroUsuario::BitBtnOKClick()
{
    // The registration number is trimmed before the empty check and is stored trimmed, so an entry
    // of blanks only counts as empty.
    const QString matricula = EditMatricula->text().trimmed();
    if (matricula.isEmpty()) {
        MsgAtencao(QStringLiteral("Matrícula do usuário deve ser informada."));
        EditMatricula->setFocus();
        return;
    }
    if (EditNome->text().trimmed().isEmpty()) {
        MsgAtencao(QStringLiteral("Nome do usuário deve ser informado."));
        EditNome->setFocus();
        return;
    }
    // The password is not trimmed: it is checked with senhaEmBranco and stored exactly as typed.
    if (senhaEmBranco(EditSenha->text())) {
        MsgAtencao(QStringLiteral("Senha deve ser informada."));
        EditSenha->setFocus();
        return;
    }
    if (!confereNovaSenha(EditSenha, EditConfirmacao))
        return;
    NovoUsuario u;
    u.matricula = matricula;
    u.nome = EditNome->text().trimmed();
    u.senha = EditSenha->text();
    u.codGrupo = QString::fromLatin1(kGrupo);
    // The first user is marked as manager, and every transaction read from the menu is passed, so
    // the new rights cover every menu item.
    u.gerente = true;
    criaUsuarioComTodosOsDireitos(m_dm.database(), u, QStringLiteral("Administradores"), transacoesDoMenu(m_menu));
    accept();
}

} // namespace quintor
