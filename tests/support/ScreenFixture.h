#pragma once
// What a screen test needs besides its own rows: the data module on this test's database
// (opened from an INI file written as an office writes it, tables created, shared lists
// open), the permission source the registry screens read installed over the module's query
// of the logged-in user's rows, users and permission rows written directly, and a login
// identity set the way a successful login leaves it, without the main window or the dialog.
//
// Create one per test function (or per test case) after TestDatabase; it restores the
// permission source when destroyed.

#include "TestDb.h"

#include "db/TdmDB.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace quintor {
class DataSetPermissionSource;
}

namespace quintor::test {

class ScreenFixture {
public:
    ScreenFixture();
    virtual ~ScreenFixture();
    ScreenFixture(const ScreenFixture &) = delete;
    ScreenFixture &operator=(const ScreenFixture &) = delete;

    QSqlDatabase db() const { return dm->database(); }
    void exec(const QString &sql);

    // Removes every user, group and permission row.
    void clearUsers();

    struct User {
        QString matricula;
        QString senha;
        QString grupo = QStringLiteral("G1");
        QString bloqueada = QStringLiteral("N");
        QString alterarSenha = QStringLiteral("N");
        QDate expira{};  // invalid: never
    };
    void addUser(const User &user);

    // A PERMUSER row: `nivel` is CNIVELACESSO ("1" the item allowed, "0" not), `direitos` the
    // three flags insert/alter/delete ("TTT", "TFF"...). Without a group, CCODGRUPO is NULL.
    void addPermUser(const QString &matricula, const QString &transacao, const QString &nivel,
                     const QString &grupo = QString(), const QString &direitos = QStringLiteral("TTT"));

    // Leaves the data module as a successful login of `matricula` does: the identity set and
    // that user's permission rows and user row read again. Rows written afterwards need
    // another call.
    void loginAs(const QString &matricula, const QString &codGrupo = QStringLiteral("G1"));

    std::unique_ptr<TdmDB> dm;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DataSetPermissionSource> m_source;
};

} // namespace quintor::test
