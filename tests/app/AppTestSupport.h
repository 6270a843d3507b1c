#pragma once
// What the shell's tests share: the screen fixture (data module, permission source, users
// and permission rows) with the main window over it, and a login driven through the real
// dialog.

#include "ScreenFixture.h"
#include "TestIni.h"
#include "UiTestHelpers.h"

#include "app/TFormMdi.h"
#include "app/TFormSenhaAcesso.h"
#include "framework/ScriptedUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace quintor::test {

// The screen fixture and the main window over its data module.
class AppFixture : public ScreenFixture {
public:
    AppFixture() { mdi = std::make_unique<TFormMdi>(*dm); }
    ~AppFixture() override { mdi.reset(); }

    // Drives "Mudar de Usuário": types the credentials and presses OK; when the dialog is
    // still open afterwards (refused), presses Cancelar. True when the login succeeded.
    bool login(ScriptedUi &ui, const QString &matricula, const QString &senha)
    {
        queueLogin(ui, matricula, senha);
        return mdi->MudardeUsuario();
    }
    // The same handler, queued for a login that something else opens.
    void queueLogin(ScriptedUi &ui, const QString &matricula, const QString &senha)
    {
        ui.onDialog<TFormSenhaAcesso>([this, matricula, senha](TFormSenhaAcesso &d) {
            d.EditMatricula->setText(matricula);
            d.EditSenha->setText(senha);
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
            m_lastLoginStayedOpen = d.isVisible();
            if (d.isVisible())
                QTest::mouseClick(d.BitBtnCancelar, Qt::LeftButton);
        });
    }
    bool lastLoginStayedOpen() const { return m_lastLoginStayedOpen; }

    std::unique_ptr<TFormMdi> mdi;

private:
    bool m_lastLoginStayedOpen = false;
};

} // namespace quintor::test
