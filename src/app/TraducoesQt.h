#pragma once
// Qt's own texts (the buttons of the message boxes, the file and print dialogs) in Brazilian
// Portuguese, from Qt's translation qtbase_pt_BR.qm: first from the folder "translations"
// beside the program (where the Windows installation carries it), else from Qt's own
// translations folder (on Debian, package qt6-translations-l10n).

class QTranslator;

namespace quintor {

// Installs the translation on the application; returns it (owned by the application), or
// nullptr when no file was found (Qt's texts then stay in English).
QTranslator *instalaTraducoesQt();

} // namespace quintor
