#include "app/AppScreens.h"

#include "db/TdmDB.h"
#include "framework/ScreenRegistry.h"
#include "framework/Ui.h"

#include <QDialog>

#include <memory>

namespace quintor {

namespace {

// An opener that creates the screen, shows it modally and destroys it.
template <typename Screen, typename... Args>
ScreenRegistry::Opener modal(Args... args)
{
    return [=](QWidget *parent) {
        auto screen = std::make_unique<Screen>(args..., parent);
        ui().execDialog(*screen);
    };
}

} // namespace

void registraTelas(TdmDB &dm)
{
    ScreenRegistry &r = ScreenRegistry::instance();
    (void)dm;
    (void)r;
}

} // namespace quintor
