#pragma once
// The lists of who looks after which client: the client lists by code or by name, and the
// departments' routine lists grouped by client group, union or responsible staff member.
// Statements and texts only, no widget. Every ordering ends with the client code and puts
// NULLs first, so that both backends print the same order (names compare by their bytes on
// both: a name starting with "Á" sorts after "Z").

#include <QList>
#include <QString>

namespace quintor {

struct ClientListCommand {
    QString menuItem;
    QString statement;
    QString title;
    QString subtitle;
};

// "Por Código" and "Por Nome Cliente" of "Relação de Clientes" (active clients only; both keep
// the subtitle "Por Código").
const QList<ClientListCommand> &clientListCommands();
const ClientListCommand *clientListCommand(const QString &menuItem);

struct RoutineListCommand {
    QString menuItem;
    QString report;  // class of the report that groups the list
    QString statement;  // every client of the department, active or not, with its group or union
    QString subtitle;
};

// The routine lists, in menu order (title "Rotina de Atendimento").
const QList<RoutineListCommand> &routineListCommands();
const RoutineListCommand *routineListCommand(const QString &menuItem);
QString routineListTitle();

}  // namespace quintor
