#pragma once
// The screens of the program, registered by transaction name in the screen registry at
// start-up (framework/ScreenRegistry.h). A menu item whose screen is not registered tells
// the user that the screen is not available yet.

namespace quintor {

class TdmDB;

void registraTelas(TdmDB &dm);

} // namespace quintor
