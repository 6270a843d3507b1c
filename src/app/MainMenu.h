#pragma once
// The tree of the main menu as data: every item with its component name (the transaction
// name of the permission model), caption, hint and what it does. The main window builds its
// menu bar from it; the permission editors and the login walk the menu bar that results.

#include <QList>
#include <QString>

class QAction;
class QMenuBar;

namespace quintor {

enum class MenuItemKind {
    Submenu,    // holds the items of the next level that follow it
    Screen,     // opens the screen registered under the item's name
    Command,    // a command of the main window itself (exit, change user, window commands)
    Nothing,    // an item without an action
    Separator
};

struct MenuItemDef {
    int level = 0;           // 0 for the items of the menu bar
    QString name;            // component name = transaction name
    QString caption;         // with "&" before the accelerator letter; "-" for a separator
    MenuItemKind kind = MenuItemKind::Nothing;
    QString hint;
    bool checkable = false;  // shown with a check mark (initially ticked)
    QString shortcut;        // portable key sequence text, e.g. "Alt+F4"
};

// The main menu, depth first, in menu order.
const QList<MenuItemDef> &mainMenuDefinition();

// Every action of the menu bar at all levels, depth first, separators included.
QList<QAction *> allMenuActions(const QMenuBar *menuBar);
// The sub-items of an item (empty for a leaf or a separator).
QList<QAction *> subItems(const QAction *item);
// The action whose component name is `name` (case-sensitive), or nullptr.
QAction *findMenuAction(const QMenuBar *menuBar, const QString &name);

// True for a separator: a separator action, or an item whose caption is "-" or empty.
bool isSeparatorItem(const QAction *item);

} // namespace quintor
