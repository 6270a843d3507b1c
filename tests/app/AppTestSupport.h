#pragma once
// What the shell's tests share: the data module on this test's database (from an INI file
// written as an office writes it), the main window, users and permission rows written
// directly, and a login driven through the real dialog.

#include "TestDb.h"

#include "app/TFormMdi.h"
#include "app/TFormSenhaAcesso.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlDialect.h"
#include "db/TdmDB.h"
#include "framework/ComFuncoes.h"
#include "framework/DataSetPermissionSource.h"
#include "framework/FieldFormatting.h"
#include "framework/PermissionSource.h"
#include "framework/ScriptedUi.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace quintor::test {

inline QString writeAppIni(const QTemporaryDir &dir)
{
    const ConnectionSettings s = testConnectionSettings();
    QString text = QStringLiteral("[Parametros]\r\n");
    if (s.backend == Backend::PostgreSQL)
        text += QStringLiteral("Backend=PostgreSQL\r\nDSNSistema=%1:%2\r\nDataBase=%3\r\nUsuario=%4\r\nSenha=%5\r\n")
                    .arg(s.host)
                    .arg(s.port)
                    .arg(s.database, s.userName, s.password);
    else
        text += QStringLiteral("DataBase=%1\r\n").arg(s.database);
    const QString path = dir.filePath(QStringLiteral("QUINTOR.INI"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toLatin1());
    return path;
}

// The data module (tables created) and the main window, with the permission source the
// registry screens read installed over the module's query of the user's rows.
class AppFixture {
public:
    AppFixture()
    {
        ensureFieldFormatting();
        TdmDB::Options o;
        o.iniPath = writeAppIni(m_dir);
        o.programFolder = m_dir.path();
        o.reportError = [](const QString &text) { qWarning("data module: %s", qPrintable(text)); };
        dm = std::make_unique<TdmDB>(o);
        m_source = std::make_unique<DataSetPermissionSource>(&dm->QueryPermisUser());
        setPermissionSource(m_source.get());
        // Until a test logs in, the rights are those of a user without rows (rows that could
        // not be read would grant nothing).
        dm->QueryPermisUser().setParam(QStringLiteral("CMATRICULA"), QString());
        dm->QueryPermisUser().open();
        mdi = std::make_unique<TFormMdi>(*dm);
    }
    ~AppFixture()
    {
        mdi.reset();
        setPermissionSource(nullptr);
    }

    QSqlDatabase db() const { return dm->database(); }
    void exec(const QString &sql) { execStatement(db(), sql); }

    void clearUsers()
    {
        for (const char *t : {"PERMUSER", "PERMGRP", "USUARIOS", "GRPUSERS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    struct User {
        QString matricula;
        QString senha;
        QString grupo = QStringLiteral("G1");
        QString bloqueada = QStringLiteral("N");
        QString alterarSenha = QStringLiteral("N");
        QDate expira{};  // invalid: never
    };

    void addUser(const User &u)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO USUARIOS (CMATRICULA, CNOME, CCODGRUPO, CSENHAACESSO, DDATAEXPIRACAO, "
                                 "CFLAGBLOQUEADA, CFLAGALTERARSENHA, CSITUACAO, CUSUARIO_GERENTE) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 'A', 'N')"));
        q.addBindValue(u.matricula);
        q.addBindValue(QStringLiteral("USUÁRIO ") + u.matricula);
        q.addBindValue(u.grupo);
        q.addBindValue(CodificaSenha(u.senha));
        q.addBindValue(u.expira.isValid() ? SqlDialect::of(db()).storageValue(QVariant(u.expira.startOfDay()))
                                          : QVariant());
        q.addBindValue(u.bloqueada);
        q.addBindValue(u.alterarSenha);
        if (!q.exec())
            throw DbError::fromSqlError(q.lastError(), q.lastQuery());
    }

    void addPermUser(const QString &matricula, const QString &transacao, const QString &nivel,
                     const QString &grupo = QString(), const QString &direitos = QStringLiteral("TTT"))
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO PERMUSER (CMATRICULA, CNOMETRANSACAO, CCODGRUPO, CPODEINCLUIR, "
                                 "CPODEALTERAR, CPODEAPAGAR, CNIVELACESSO) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(matricula);
        q.addBindValue(transacao);
        q.addBindValue(grupo.isEmpty() ? QVariant() : QVariant(grupo));
        q.addBindValue(direitos.mid(0, 1));
        q.addBindValue(direitos.mid(1, 1));
        q.addBindValue(direitos.mid(2, 1));
        q.addBindValue(nivel);
        if (!q.exec())
            throw DbError::fromSqlError(q.lastError(), q.lastQuery());
    }

    // Drives "Mudar de Usuário": types the credentials and presses OK; when the dialog is
    // still open afterwards (refused), presses Cancelar. True when the login succeeded.
    bool login(ScriptedUi &ui, const QString &matricula, const QString &senha)
    {
        queueLogin(ui, matricula, senha);
        return mdi->MudardeUsuario();
    }
    // The same handler, queued for a login that something else opens.
    void queueLogin(ScriptedUi &ui, const QString &matricula, const QString &senha)
    {
        ui.onDialog<TFormSenhaAcesso>([this, matricula, senha](TFormSenhaAcesso &d) {
            d.EditMatricula->setText(matricula);
            d.EditSenha->setText(senha);
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
            m_lastLoginStayedOpen = d.isVisible();
            if (d.isVisible())
                QTest::mouseClick(d.BitBtnCancelar, Qt::LeftButton);
        });
    }
    bool lastLoginStayedOpen() const { return m_lastLoginStayedOpen; }

    std::unique_ptr<TdmDB> dm;
    std::unique_ptr<TFormMdi> mdi;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DataSetPermissionSource> m_source;
    bool m_lastLoginStayedOpen = false;
};

} // namespace quintor::test
