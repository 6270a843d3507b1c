#include "app/AppScreens.h"

#include "framework/WaitCursor.h"

#include "app/TFormCadGrpUsers.h"
#include "app/TFormCadUsers.h"
#include "clients/TFormCadGrupos.h"
#include "clients/TFormCadRegioes.h"
#include "clients/TFormDlgPesqClientes.h"
#include "db/TdmDB.h"
#include "framework/ScreenRegistry.h"
#include "framework/Ui.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <memory>

namespace quintor {

namespace {

// The main menu of the window that opens a screen (the permission editors show its tree).
const QMenuBar *menuOf(QWidget *parent)
{
    auto *window = qobject_cast<QMainWindow *>(parent ? parent->window() : nullptr);
    return window ? window->menuBar() : nullptr;
}

// Creates the screen with the busy pointer, shows it modally and destroys it.
template <typename Screen, typename Make>
void modal(Make make)
{
    std::unique_ptr<Screen> screen;
    {
        WaitCursor busy;
        screen = make();
    }
    ui().execDialog(*screen);
}

template <typename Screen>
ScreenRegistry::Opener simples()
{
    return [](QWidget *parent) { modal<Screen>([parent] { return std::make_unique<Screen>(parent); }); };
}

template <typename Screen>
ScreenRegistry::Opener comMenu()
{
    return [](QWidget *parent) {
        modal<Screen>([parent] { return std::make_unique<Screen>(menuOf(parent), parent); });
    };
}

} // namespace

void registraTelas(TdmDB &dm)
{
    (void)dm;
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add(QStringLiteral("Cadastrodeusurios1"), comMenu<TFormCadUsers>());
    r.add(QStringLiteral("CadastrodeGruposdeUsurios1"), comMenu<TFormCadGrpUsers>());
    r.add(QStringLiteral("Grupos1"), simples<TFormCadGrupos>());
    r.add(QStringLiteral("Regies1"), simples<TFormCadRegioes>());
    r.add(QStringLiteral("Clientes2"), simples<TFormDlgPesqClientes>());
}

} // namespace quintor
