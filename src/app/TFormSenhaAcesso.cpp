#include "app/TFormSenhaAcesso.h"

#include "app/Permissoes.h"
#include "app/TFormDlgAlterarSenha.h"
#include "db/DataSet.h"
#include "db/TdmDB.h"
#include "framework/ComFuncoes.h"
#include "framework/DataSetPermissionSource.h"
#include "framework/DialogParts.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quintor {

TFormSenhaAcesso::TFormSenhaAcesso(TdmDB &dm, QMenuBar *menu, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_menu(menu)
{
    setObjectName(QStringLiteral("FormSenhaAcesso"));
    setWindowTitle(QStringLiteral("Senha de Acesso"));

    LabelTitulo = new QLabel(QStringLiteral("Acesso ao Sistema"), this);
    LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    QFont f = LabelTitulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    LabelTitulo->setFont(f);

    EditMatricula = new QLineEdit(this);
    EditMatricula->setObjectName(QStringLiteral("EditMatricula"));
    EditMatricula->setMaxLength(6);
    EditSenha = passwordEdit(this, "EditSenha");
    // The password shows as asterisks, whatever the style's own sign.
    EditSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Matrícula do Usuário"), EditMatricula);
    form->addRow(QStringLiteral("Senha de Acesso"), EditSenha);

    auto *buttons = okCancelRow(this, BitBtnOK, BitBtnCancelar, QStringLiteral("OK"), QStringLiteral("Cancelar"));

    LabelVerificando = new QLabel(QStringLiteral("Verificando Níveis de Acesso"), this);
    LabelVerificando->setObjectName(QStringLiteral("LabelVerificando"));
    LabelVerificando->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelTitulo);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(LabelVerificando);
    layout->addWidget(ProgressBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormSenhaAcesso::BitBtnOKClick);
}

void TFormSenhaAcesso::BitBtnOKClick()
{
    const QString matricula = EditMatricula->text();
    QString codGrupo;
    {
        WaitCursor wait;
        // 1. The user's row.
        DataSet usuario(m_dm.database());
        usuario.setSql(TdmDB::sqlUsers());
        usuario.setParam(QStringLiteral("CMATRICULA"), matricula);
        usuario.open();
        // 2.
        if (usuario.isEmpty()) {
            MsgAtencao(QStringLiteral("Matrícula do usuário inválida!"));
            return;
        }
        // 3. Compared as stored: every character counts, blanks at both ends do not.
        const QString senhaGravada = usuario.fieldByName(QStringLiteral("CSENHAACESSO"))->asString();
        if (CodificaSenha(EditSenha->text()) != senhaGravada) {
            MsgAtencao(QStringLiteral("Senha do usuário inválida!"));
            return;
        }
        // 4.
        if (usuario.fieldByName(QStringLiteral("CFLAGBLOQUEADA"))->asString() == QLatin1String("S")) {
            MsgAtencao(QStringLiteral("Acesso não permitido!"));
            return;
        }
        // 5. The expiry day itself is still accepted.
        const Field *expira = usuario.fieldByName(QStringLiteral("DDATAEXPIRACAO"));
        if (!expira->isNull() && QDate::currentDate() > expira->asDateTime().date()) {
            MsgAtencao(QStringLiteral("Senha do usuário expirou."));
            return;
        }
        codGrupo = usuario.fieldByName(QStringLiteral("CCODGRUPO"))->asString();
        // 7. A password change that is due; cancelled, it is asked again at the next login. A
        // user without a password (a row written without one) cannot get in with an empty
        // password: he must choose one now, and cancelling ends this login.
        const bool semSenha = senhaGravada.isEmpty();
        if (semSenha || usuario.fieldByName(QStringLiteral("CFLAGALTERARSENHA"))->asString() == QLatin1String("S")) {
            QApplication::restoreOverrideCursor();
            TFormDlgAlterarSenha alterar(m_dm, matricula, this);
            const bool alterou = ui().execDialog(alterar) == QDialog::Accepted;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (alterou) {
                SqlCommand &upd = m_dm.QueryUpdFlagSenha();
                upd.setParam(QStringLiteral("CMATRICULA"), matricula);
                upd.execute();
            } else if (semSenha) {
                MsgAtencao(QStringLiteral("O usuário deve cadastrar uma senha para acessar o sistema."));
                return;
            }
        }
    }
    // 8. The progress area and the user's permission rows. Rows that cannot be read leave
    // every item of the menu disabled (and the registry screens without rights): access fails
    // closed, never open; the error then reaches the global handler.
    LabelVerificando->show();
    ProgressBar1->show();
    WaitCursor wait;
    DataSet &permissoes = m_dm.QueryPermisUser();
    try {
        permissoes.close();
        permissoes.setParam(QStringLiteral("CMATRICULA"), matricula);
        permissoes.open();
    } catch (...) {
        desabilitaMenu(m_menu);
        throw;
    }
    // 6. The login identity, and the data module's query on the user's row.
    m_dm.setLoginIdentity({matricula, codGrupo});
    DataSet &queryUsers = m_dm.QueryUsers();
    queryUsers.close();
    queryUsers.setParam(QStringLiteral("CMATRICULA"), matricula);
    queryUsers.open();
    // 9. The menu walk, one step per item.
    ProgressBar1->setRange(0, contaItensMenu(m_menu));
    ProgressBar1->setValue(0);
    const DataSetPermissionSource fonte(&permissoes);
    habilitaMenu(m_menu, fonte, [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); });
    // 10.
    accept();
}

} // namespace quintor
