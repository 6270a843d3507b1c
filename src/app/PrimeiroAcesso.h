#pragma once
// The users of a new database: whether any exists, and the writing of users and groups with
// their permission rows (the first administrator, the demo office).

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace quintor {

// True when USUARIOS holds at least one row. Throws DbError.
bool existeUsuario(const QSqlDatabase &db);

struct NovoUsuario {
    QString matricula;   // CMATRICULA, at most 6 characters
    QString nome;
    QString senha;       // as typed; stored through CodificaSenha
    QString codGrupo;    // CCODGRUPO
    bool gerente = false;
    bool alterarSenha = false;
};

// The four values of a permission row for one transaction.
struct DireitosTransacao {
    QString transacao;
    QString nivelAcesso = QStringLiteral("0");  // "0" allowed, "1" not
    QString podeIncluir = QStringLiteral("T");
    QString podeAlterar = QStringLiteral("T");
    QString podeApagar = QStringLiteral("T");
};

// Every transaction allowed with every record right.
QList<DireitosTransacao> todosOsDireitos(const QStringList &transacoes);

// The group row and its PERMGRP rows. Throws DbError.
void escreveGrupo(const QSqlDatabase &db, const QString &codGrupo, const QString &nome,
                  const QList<DireitosTransacao> &direitos);
// The user row and its PERMUSER rows, which carry the user's group code so that the group's
// later changes reach them. Throws DbError.
void escreveUsuario(const QSqlDatabase &db, const NovoUsuario &usuario, const QList<DireitosTransacao> &direitos);

// The first administrator: the group (when it does not exist yet, with `nomeGrupo`) and the
// user, both with every right on every transaction, in one transaction; throws DbError and
// then writes nothing.
void criaUsuarioComTodosOsDireitos(const QSqlDatabase &db, const NovoUsuario &usuario, const QString &nomeGrupo,
                                   const QStringList &transacoes);

} // namespace quintor
