/*
 * Writes the first users and groups of a new database with plain SQL. Each statement goes through
 * run, which prepares, binds by position and executes, and throws DbError on any failure.
 * criaUsuarioComTodosOsDireitos opens a Transaction, checks whether the group exists, writes the
 * group when it is missing, then writes the user and commits. A throw at any step therefore skips
 * the commit.
 */
#include "app/PrimeiroAcesso.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "framework/ComFuncoes.h"

#include <QSqlError>
#include <QSqlQuery>

namespace quintor {

namespace {

// The binds fill the "?" markers in order from index 0. The query is returned live, so the caller
// can step through a SELECT's rows.
QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbError::fromSqlError(q.lastError(), sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (!execQuery(db, q))
        throw DbError::fromSqlError(q.lastError(), sql);
    return q;
}

QString flag(bool value)
{
    return value ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

bool existeUsuario(const QSqlDatabase &db)
{
    QSqlQuery q = run(db, QStringLiteral("SELECT COUNT(*) FROM USUARIOS"));
    // COUNT(*) always yields one row, and an empty table reads 0 and gives false. A missing row
    // also gives false.
    return q.next() && q.value(0).toInt() > 0;
}

QList<DireitosTransacao> todosOsDireitos(const QStringList &transacoes)
{
    QList<DireitosTransacao> direitos;
    for (const QString &t : transacoes) {
        DireitosTransacao d;
        d.transacao = t;
        direitos << d;
    }
    return direitos;
}

void escreveGrupo(const QSqlDatabase &db, const QString &codGrupo, const QString &nome,
                  const QList<DireitosTransacao> &direitos)
{
    // The group is written unblocked, with one PERMGRP row per transaction. A group code that
    // already exists makes the insert fail and throw.
    run(db, QStringLiteral("INSERT INTO GRPUSERS (CCODGRUPO, CNOME, CFLAGBLOQUEADO) VALUES (?, ?, 'N')"),
        {codGrupo, nome});
    for (const DireitosTransacao &d : direitos)
        run(db,
            QStringLiteral("INSERT INTO PERMGRP (CCODGRUPO, CNOMETRANSACAO, CPODEALTERAR, CPODEAPAGAR, CPODEINCLUIR, "
                           "CNIVELACESSO) VALUES (?, ?, ?, ?, ?, ?)"),
            {codGrupo, d.transacao, d.podeAlterar, d.podeApagar, d.podeIncluir, d.nivelAcesso});
}

void escreveUsuario(const QSqlDatabase &db, const NovoUsuario &u, const QList<DireitosTransacao> &direitos)
{
    // The user is written active ('A') and not blocked, and the password is stored only in its
    // CodificaSenha form.
    run(db,
        QStringLiteral("INSERT INTO USUARIOS (CMATRICULA, CNOME, CCODGRUPO, CSENHAACESSO, CFLAGBLOQUEADA, "
                       "CFLAGALTERARSENHA, CSITUACAO, CUSUARIO_GERENTE) VALUES (?, ?, ?, ?, 'N', ?, 'A', ?)"),
        {u.matricula, u.nome, u.codGrupo, CodificaSenha(u.senha), flag(u.alterarSenha), flag(u.gerente)});
    for (const DireitosTransacao &d : direitos)
        run(db,
            QStringLiteral("INSERT INTO PERMUSER (CMATRICULA, CNOMETRANSACAO, CCODGRUPO, CPODEALTERAR, CPODEAPAGAR, "
                           "CPODEINCLUIR, CNIVELACESSO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {u.matricula, d.transacao, u.codGrupo, d.podeAlterar, d.podeApagar, d.podeIncluir, d.nivelAcesso});
}

void criaUsuarioComTodosOsDireitos(const QSqlDatabase &db, const NovoUsuario &u, const QString &nomeGrupo,
                                   const QStringList &transacoes)
{
    Transaction transaction(db);
    const QList<DireitosTransacao> direitos = todosOsDireitos(transacoes);
    // An existing group is kept as it is, and only the user and their PERMUSER rows are added to
    // it.
    QSqlQuery grupo = run(db, QStringLiteral("SELECT COUNT(*) FROM GRPUSERS WHERE CCODGRUPO = ?"), {u.codGrupo});
    const bool grupoExiste = grupo.next() && grupo.value(0).toInt() > 0;
    // Finishing the SELECT releases its result before the inserts run on the same connection.
    grupo.finish();
    if (!grupoExiste)
        escreveGrupo(db, u.codGrupo, nomeGrupo, direitos);
    escreveUsuario(db, u, direitos);
    // Reached only when every insert succeeded. Any throw above leaves this line unrun.
    transaction.commit();
}

} // namespace quintor
