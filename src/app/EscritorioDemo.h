#pragma once
// The demo office (command-line option --create-demo): a small office of about 40 clients
// from the scale-data generator, with two users of the program (a manager with every right
// and a clerk with fewer), their groups and permission rows.

#include "db/AppSettings.h"

#include <QString>
#include <QStringList>

namespace quintor {

struct UsuarioDemo {
    QString matricula;
    QString senha;
    QString descricao;
};

// The logins of the demo office (README.md lists them).
QList<UsuarioDemo> usuariosDemo();

// The transactions the clerk may not use.
QStringList transacoesNegadasAoAuxiliar();

// Creates the demo office in the database the settings name. Only a database that holds
// nothing (a new file, an empty server database) or a demo office that this function made
// (it marks the database first) is touched; any other is refused with a message and left
// as it was. A former demo loses only the office's own tables (never CASCADE, in one
// transaction: when something else depends on them nothing is dropped). Throws
// QuintorError/DbError; the caller shows the message.
void criaEscritorioDemo(const AppSettings &settings);

// True when `db` holds the mark of a demo office made by criaEscritorioDemo().
bool ehBaseDemo(const QSqlDatabase &db);

// Fills an existing, empty schema on `db` (tests use it directly).
void preencheEscritorioDemo(const QSqlDatabase &db);

} // namespace quintor
