#pragma once
// The command of a menu item in one of the control reports' command lists.

#include <QList>
#include <QString>

namespace quintor {

template <typename Command> const Command *findByMenuItem(const QList<Command> &commands, const QString &menuItem)
{
    for (const Command &c : commands)
        if (c.menuItem == menuItem)
            return &c;
    return nullptr;
}

}  // namespace quintor
