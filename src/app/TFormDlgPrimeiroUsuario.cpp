#include "app/TFormDlgPrimeiroUsuario.h"

#include "app/Permissoes.h"
#include "app/PrimeiroAcesso.h"
#include "db/TdmDB.h"
#include "framework/ComFuncoes.h"
#include "framework/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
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

    auto edit = [this](const char *name, int maxLength, bool senha) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        if (senha)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    EditMatricula = edit("EditMatricula", 6, false);
    EditNome = edit("EditNome", 35, false);
    EditSenha = edit("EditSenha", 0, true);
    EditConfirmacao = edit("EditConfirmacao", 0, true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Matrícula"), EditMatricula);
    form->addRow(QStringLiteral("Nome"), EditNome);
    form->addRow(QStringLiteral("Senha"), EditSenha);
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
    layout->addWidget(LabelExplicacao);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormDlgPrimeiroUsuario::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormDlgPrimeiroUsuario::BitBtnOKClick()
{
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
    if (EditSenha->text().trimmed().isEmpty()) {
        MsgAtencao(QStringLiteral("Senha deve ser informada."));
        EditSenha->setFocus();
        return;
    }
    if (CodificaSenha(EditSenha->text()) != CodificaSenha(EditConfirmacao->text())) {
        MsgInformacao(QStringLiteral("A senha digitada está incorreta."));
        EditSenha->setFocus();
        return;
    }
    const QString problema = problemaNaNovaSenha(EditSenha->text());
    if (!problema.isEmpty()) {
        MsgAtencao(problema);
        EditSenha->setFocus();
        return;
    }
    NovoUsuario u;
    u.matricula = matricula;
    u.nome = EditNome->text().trimmed();
    u.senha = EditSenha->text();
    u.codGrupo = QString::fromLatin1(kGrupo);
    u.gerente = true;
    criaUsuarioComTodosOsDireitos(m_dm.database(), u, QStringLiteral("Administradores"), transacoesDoMenu(m_menu));
    accept();
}

} // namespace quintor
