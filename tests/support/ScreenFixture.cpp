/*
 * Builds the data module each screen test runs against and connects the permission registry to it.
 * The constructor writes a test INI into a private temporary directory, creates TdmDB from it and
 * installs a DataSetPermissionSource over the module's QueryPermisUser data set; the destructor
 * uninstalls that source. Users and permission rows are inserted with prepared statements that
 * throw DbError on failure. loginAs reopens the permission and user data sets with the new
 * CMATRICULA, so rows inserted after a login are seen only after calling it again.
 */
#include "ScreenFixture.h"

#include "TestIni.h"

#include "db/DbError.h"
#include "db/SqlDialect.h"
#include "framework/ComFuncoes.h"
#include "framework/DataSetPermissionSource.h"
#include "framework/FieldFormatting.h"
#include "framework/PermissionSource.h"

#include <QSqlError>
#include <QSqlQuery>

namespace quintor::test {

namespace {

// Runs a prepared statement and turns a failure into a DbError carrying the driver's error and the
// query text, so a failing fixture insert stops the test.
void run(QSqlQuery &q)
{
    if (!q.exec())
        throw DbError::fromSqlError(q.lastError(), q.lastQuery());
}

} // namespace

ScreenFixture::ScreenFixture()
{
    ensureFieldFormatting();
    TdmDB::Options o;
    o.iniPath = writeTestDatabaseIni(m_dir);
    o.programFolder = m_dir.path();
    // Errors of the data module are only logged as warnings here.
    o.reportError = [](const QString &text) { qWarning("data module: %s", qPrintable(text)); };
    dm = std::make_unique<TdmDB>(o);
    // The source keeps a pointer to the module's data set. m_source is declared after dm, so it is
    // destroyed first.
    m_source = std::make_unique<DataSetPermissionSource>(&dm->QueryPermisUser());
    setPermissionSource(m_source.get());
    // Until a test logs in, the rights are those of a user without rows (rows that could not
    // be read would grant nothing).
    dm->QueryPermisUser().setParam(QStringLiteral("CMATRICULA"), QString());
    // Opened with an empty CMATRICULA, so permission checks made before loginAs see no rows.
    dm->QueryPermisUser().open();
}

ScreenFixture::~ScreenFixture()
{
    // Clears the installed source before the members are destroyed, so the registry does not keep
    // a pointer to the freed m_source.
    setPermissionSource(nullptr);
}

void ScreenFixture::exec(const QString &sql)
{
    execStatement(db(), sql);
}

void ScreenFixture::clearUsers()
{
    // Permission rows are deleted before the user and group tables.
    for (const char *table : {"PERMUSER", "PERMGRP", "USUARIOS", "GRPUSERS"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

void ScreenFixture::addUser(const User &u)
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO USUARIOS (CMATRICULA, CNOME, CCODGRUPO, CSENHAACESSO, DDATAEXPIRACAO, "
                             "CFLAGBLOQUEADA, CFLAGALTERARSENHA, CSITUACAO, CUSUARIO_GERENTE) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, 'A', 'N')"));
    q.addBindValue(u.matricula);
    // The name is built from the registration number; for example, matricula "42" becomes "USUÁRIO
    // 42".
    q.addBindValue(QStringLiteral("USUÁRIO ") + u.matricula);
    q.addBindValue(u.grupo);
    q.addBindValue(CodificaSenha(u.senha));
    // An invalid date binds NULL, meaning the user never expires. A valid date becomes midnight of
    // that day, converted to the stored form by the connection's SQL dialect.
    q.addBindValue(u.expira.isValid() ? SqlDialect::of(db()).storageValue(QVariant(u.expira.startOfDay()))
                                      : QVariant());
    q.addBindValue(u.bloqueada);
    q.addBindValue(u.alterarSenha);
    run(q);
}

void ScreenFixture::addPermUser(const QString &matricula, const QString &transacao, const QString &nivel,
                                const QString &grupo, const QString &direitos)
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("INSERT INTO PERMUSER (CMATRICULA, CNOMETRANSACAO, CCODGRUPO, CPODEINCLUIR, "
                             "CPODEALTERAR, CPODEAPAGAR, CNIVELACESSO) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(matricula);
    q.addBindValue(transacao);
    // An empty group binds NULL instead of an empty string.
    q.addBindValue(grupo.isEmpty() ? QVariant() : QVariant(grupo));
    // Each character of direitos fills one flag column in order; for example, "TFF" gives
    // CPODEINCLUIR "T", CPODEALTERAR "F" and CPODEAPAGAR "F".
    q.addBindValue(direitos.mid(0, 1));
    q.addBindValue(direitos.mid(1, 1));
    q.addBindValue(direitos.mid(2, 1));
    q.addBindValue(nivel);
    run(q);
}

void ScreenFixture::loginAs(const QString &matricula, const QString &codGrupo)
{
    DataSet &permissoes = dm->QueryPermisUser();
    // The data set is closed before the parameter changes, so the next open runs the query again
    // for the new user.
    permissoes.close();
    permissoes.setParam(QStringLiteral("CMATRICULA"), matricula);
    permissoes.open();
    dm->setLoginIdentity({matricula, codGrupo});
    DataSet &usuario = dm->QueryUsers();
    usuario.close();
    usuario.setParam(QStringLiteral("CMATRICULA"), matricula);
    usuario.open();
}

} // namespace quintor::test
