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

// Creates the demo office in the database the settings name, replacing whatever it holds:
// the SQLite file is recreated, on a server every table of the office is dropped and created
// again. Throws QuintorError/DbError; the caller shows the message.
void criaEscritorioDemo(const AppSettings &settings);

// Fills an existing, empty schema on `db` (tests use it directly).
void preencheEscritorioDemo(const QSqlDatabase &db);

} // namespace quintor
