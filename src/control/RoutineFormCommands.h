#pragma once
// The menu commands that print the office's routine forms (collection, delivery and filing
// forms, and the departments' follow-up sheets): for each, the report that lays it out, the
// clients it lists, its title and subtitle. Every form lists the active clients of one
// department in code order, one block per client; the follow-up sheets also carry the titles
// of their seven hand-filled columns. No widget here: the screens print what this says.

#include <QList>
#include <QString>
#include <QStringList>

namespace quintor {

struct RoutineFormCommand {
    QString menuItem;  // transaction name of the menu item
    QString report;  // class of the report that lays the form out
    QString conditions;  // the statement's WHERE clause
    QStringList extraColumns;  // client columns read besides the common ones
    QString title;
    QString subtitle;
    // Follow-up sheets: line 1 and line 2 of each hand-filled column's title.
    QList<QStringList> columnTitles;

    // The statement of the form's clients, in code order.
    QString statement() const;
};

// Every such command, in menu order.
const QList<RoutineFormCommand> &routineFormCommands();
// The command of a menu item, or nullptr.
const RoutineFormCommand *routineFormCommand(const QString &menuItem);

}  // namespace quintor
