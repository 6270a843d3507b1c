#pragma once
// The menu side of the permission model: enabling the main-menu items from the logged-in
// user's rows, the transaction names of the menu, and the password rules shared by the
// dialogs that set a password.

#include <QString>
#include <QStringList>

#include <functional>

class QMenuBar;
class QSqlDatabase;

class QLineEdit;

namespace quintor {

class PermissionSource;

// Walks the menu bar as the login does: every item, separators included, steps `passo`
// once; every item that is not a separator is enabled and then, when the user has a row for
// it, stays enabled only when the row's access level reads as the integer 0. A disabled item
// hides its whole sub-menu. Returns the number of items visited.
int habilitaMenu(QMenuBar *menu, const PermissionSource &permissoes, const std::function<void()> &passo = {});

// Disables every item of the menu (the user's rights could not be read).
void desabilitaMenu(QMenuBar *menu);

// The number of items of the menu at all levels, separators included.
int contaItensMenu(const QMenuBar *menu);

// The names of the menu items that are not separators, depth first.
QStringList transacoesDoMenu(const QMenuBar *menu);

// The width of the stored password column: a password never stores more characters.
inline constexpr int kTamanhoSenha = 10;

// True when nothing of the password is left once the characters of code 32 or less (blanks
// and control characters) are dropped from both ends, as the stored form drops them.
bool senhaEmBranco(const QString &senha);

// Why a new password cannot be stored (the text shown to the user), or an empty text when it
// can: at most 10 characters once its blanks at both ends are dropped, and only characters
// whose stored form is itself a character (letters, digits and signs of the keyboard).
QString problemaNaNovaSenha(const QString &senha);

// The checks every dialog that sets a password makes before storing it: the password is not
// empty ("Nova senha deve ser informada."), the confirmation gives the same stored form ("A
// senha digitada está incorreta.") and the password is storable. On failure shows the
// message, focuses `senha` and returns false.
bool confereNovaSenha(QLineEdit *senha, QLineEdit *confirmacao);

} // namespace quintor
