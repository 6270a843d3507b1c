#pragma once
// The data module: created first at start-up and alive until the program ends. It reads the
// installation's INI file, opens the one connection every screen shares, opens the shared
// look-up lists, holds the office and login identities and hands out the named counters.
//
// Creation runs, in order:
//   a. the program folder and the INI path ("QUINTOR.INI" there, or the file of --ini);
//   b. the settings of section "Parametros" (defaults for a missing file or key);
//   c. the connection settings: the backend's server (DSNSistema) and database (DataBase),
//      user and password, application name "KARVO" and the machine's name read now;
//   d. the type mapping: every decimal column is read as a double and every date or time as
//      a date-time; the DataSet applies it to every field from the schema catalogue;
//   e. opening the connection (and creating missing tables), then QueryMoedas,
//      QueryClientes, QueryServicos and QueryCotacoes in that order;
//   f. the office identity.
// When the connection (or step e) fails, the driver's text goes to the error reporter of the
// options and stays in connectionError(); the lists and the office identity are skipped and
// start-up goes on. Every later database operation then fails on its own.

#include "db/AppSettings.h"
#include "db/DataSet.h"
#include "db/Seql.h"

#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace quintor {

// Who logged in: kept from a successful login until the next one.
struct LoginIdentity {
    QString matricula;  // CMATRICULA, as typed at login (up to 6 characters)
    QString codGrupo;   // CCODGRUPO of that user
    bool isSet() const { return !matricula.isEmpty(); }
};

// A statement that returns no rows, with named parameters (":NAME").
class SqlCommand {
public:
    SqlCommand(const QSqlDatabase &db, const QString &sql) : m_db(db), m_sql(sql) {}
    QString sql() const { return m_sql; }
    void setParam(const QString &name, const QVariant &value);
    void execute();  // throws DbError
    int rowsAffected() const { return m_rowsAffected; }

private:
    QSqlDatabase m_db;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_params;
    int m_rowsAffected = 0;
};

class TdmDB : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString iniPath;        // empty: "QUINTOR.INI" in the program folder
        QString programFolder;  // empty: the folder of the running program
        QString connectionName = QLatin1String(QSqlDatabase::defaultConnection);
        bool createMissingTables = true;
        // Called with the driver's text when the connection cannot be opened, and with each
        // schema warning (the program shows it in a warning box).
        std::function<void(const QString &)> reportError;
    };
    // The options of this run from the command line ("--ini <file>").
    static Options optionsFromArguments(const QStringList &arguments);

    explicit TdmDB(const Options &options, QObject *parent = nullptr);
    ~TdmDB() override;

    // Settings (read-only for the life of the process).
    const AppSettings &settings() const { return m_settings; }
    QString programFolder() const { return m_settings.programFolder; }
    QString iniPath() const { return m_settings.iniPath; }
    ConnectionSettings connectionSettings() const { return m_connection; }

    // The connection.
    QSqlDatabase database() const;
    bool isConnected() const;
    QString connectionError() const { return m_connectionError; }
    // What the schema check found at start-up and reported without stopping (rows that break
    // a unique index, for instance).
    QStringList schemaWarnings() const { return m_schemaWarnings; }

    // Shared queries, in the order they are created.
    DataSet &QueryUsers() { return *m_queryUsers; }
    DataSet &QueryPermisUser() { return *m_queryPermisUser; }
    SqlCommand &QueryUpdFlagSenha() { return *m_queryUpdFlagSenha; }
    DataSet &QuerySequenciais() { return *m_querySequenciais; }
    DataSet &QueryMoedas() { return sharedList(SharedList::Moedas); }
    DataSet &QueryClientes() { return sharedList(SharedList::Clientes); }
    DataSet &QueryServicos() { return sharedList(SharedList::Servicos); }
    DataSet &QueryCotacoes() { return *m_queryCotacoes; }

    // The shared look-up lists: currencies, active clients and services. A list marked stale
    // is read again here, on its next use.
    enum class SharedList { Moedas, Clientes, Servicos };
    DataSet &sharedList(SharedList list);
    static QString sharedListKey(SharedList list);  // CCODMOEDA, CCODREDUZIDO, CCODSERVICO
    // Reads a list again from the database (after a screen changed its table): it stays on
    // the same row where that row still exists, and the drop-downs and look-up fields over it
    // follow (it tells them it was reset). A list that could not be opened at start opens.
    void refresh(SharedList list);
    void refreshSharedLists();
    // Marks a list as out of date after a screen changed its table (a client saved or
    // deactivated): reading a long list again after every save would cost seconds, so it is
    // read again only when it is next used.
    void markStale(SharedList list);
    bool isStale(SharedList list) const;
    // A value of the row whose key is `key`, read without moving the list's current row
    // (which screens may be positioned on); null when the list has no such row.
    QVariant lookup(SharedList list, const QVariant &key, const QString &field);

    // The next number of the counter `sTipo`. Throws DbError (a Portuguese message) when no
    // number can be handed out: a record is never saved with code 0.
    int Seql(const QString &sTipo);
    // The counter itself, for reserve() and nextUnused() (see Seql.h).
    SequenceCounter &counter();

    // Identities.
    const OfficeIdentity &officeIdentity() const { return m_office; }
    const LoginIdentity &loginIdentity() const { return m_login; }
    void setLoginIdentity(const LoginIdentity &identity) { m_login = identity; }
    QString workstation() const { return m_workstation; }  // the machine's name at start
    static QString machineName() { return quintor::machineName(); }
    static QString osUserName() { return quintor::osUserName(); }

    // The statements of the shared queries, as the screens expect them.
    static QString sqlUsers();
    static QString sqlPermisUser();
    static QString sqlUpdFlagSenha();
    static QString sqlSequenciais();
    static QString sqlMoedas();
    static QString sqlClientes();
    static QString sqlServicos();
    static QString sqlCotacoes();

private:
    void createQueries();
    DataSet &listOf(SharedList list) const;
    bool connect();
    void fail(const QString &text);

    Options m_options;
    AppSettings m_settings;
    ConnectionSettings m_connection;
    QString m_workstation;
    QString m_connectionError;
    QStringList m_schemaWarnings;
    OfficeIdentity m_office;
    LoginIdentity m_login;

    std::unique_ptr<DataSet> m_queryUsers;
    std::unique_ptr<DataSet> m_queryPermisUser;
    std::unique_ptr<SqlCommand> m_queryUpdFlagSenha;
    std::unique_ptr<DataSet> m_querySequenciais;
    std::unique_ptr<DataSet> m_queryMoedas;
    std::unique_ptr<DataSet> m_queryClientes;
    std::unique_ptr<DataSet> m_queryServicos;
    std::unique_ptr<DataSet> m_queryCotacoes;
    std::unique_ptr<SequenceCounter> m_counter;
    QSet<SharedList> m_stale;
};

} // namespace quintor
