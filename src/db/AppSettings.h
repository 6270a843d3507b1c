#pragma once
// The settings of one installation: read once at start from "QUINTOR.INI" beside the program
// (or the file named by --ini), held for the life of the process.
//
// Section "Parametros" holds the office's eight keys (DataBase, DSNSistema, Cliente,
// gsSMTPHost, gsSMTPUser, gsSMTPPass, gsEMailatendimento, gsSMTPPorta) and our own keys that
// choose the database: Backend ("SQLite", the default, or "PostgreSQL"), Usuario and Senha
// (the server's user and password, "quintor"/"gurdo" when absent). Section "Escritorio"
// holds the office identity (the responsible accountant). README.md, "Configuration",
// documents every key.

#include "db/Database.h"

#include <QString>
#include <QStringList>

namespace quintor {

class IniFile;

// The responsible accountant of the office, in the order the tax files write it.
struct OfficeIdentity {
    QString name;
    QString cpf;            // 11 digits
    QString crc;            // registration with the accounting council
    QString cnpj;           // empty: the accountant signs as a person
    QString cep;            // digits
    QString street;
    QString number;
    QString complement;
    QString district;
    QString phone;          // empty
    QString fax;            // empty
    QString email;
    int municipalityCode = 0;  // 7-digit IBGE code of the city

    static OfficeIdentity fromIni(const IniFile &ini);
};

struct AppSettings {
    QString programFolder;  // with its trailing '/'
    QString iniPath;
    bool iniFound = false;

    // Section "Parametros": the office's keys, with their defaults.
    QString dataBase = QStringLiteral("Quintor");
    QString dsnSistema = QStringLiteral("SRVQUINTOR\\sqlexpress");
    QString cliente = QStringLiteral("LUMIVALE");
    QString smtpHost = QStringLiteral("smtp.karvo.com.br");
    QString smtpUser = QStringLiteral("envio@karvo.com.br");
    QString smtpPass = QStringLiteral("t4rm8v2x");
    QString emailAtendimento = QStringLiteral("suporte@karvo.com.br");
    QString smtpPorta = QStringLiteral("587");

    // Our keys in "Parametros": which database and who connects.
    Backend backend = Backend::SQLite;
    QString userName = QStringLiteral("quintor");
    QString password = QStringLiteral("gurdo");

    OfficeIdentity office;

    // Bounded waits (our keys in "Parametros", in seconds): LockTimeout for a lock held by
    // another session, StatementTimeout for one statement on the server (0: no limit).
    int lockTimeoutSeconds = 15;
    int statementTimeoutSeconds = 300;

    // Our key PastaSPED in "Parametros": the folder of the SPED Fiscal files (relative to the
    // program folder when relative; empty: a "QUINTOR" folder in the user's documents).
    QString spedFolder;

    // What makes these settings unusable (an unknown backend name, a file too large to be
    // the INI): the program shows it and stops, rather than open some other database.
    QStringList problems;
    bool usable() const { return problems.isEmpty(); }

    static AppSettings fromIni(const IniFile &ini, const QString &programFolder);
};

// The INI file of this run: the file named by "--ini <file>" (or "--ini=<file>") among the
// program's arguments, else "QUINTOR.INI" in the program folder.
QString iniPathFromArguments(const QStringList &arguments, const QString &programFolder);

// The folder of the running program, with a trailing '/'.
QString programFolder();

// Reads the settings from `iniPath`: a missing file or key gives the default, silently.
AppSettings readAppSettings(const QString &iniPath, const QString &programFolder);

// Host and port of a server written as "host", "host:port", "host,port", "host\instance"
// (the instance is a SQL Server notion and is dropped), "host\instance,port" or
// "[ipv6]:port". The port stays `defaultPort` when none is written or it is not a number.
void splitServerAddress(const QString &dsn, QString *host, int *port, int defaultPort = 5432);

// The connection the settings describe. SQLite: DataBase names the file, relative to the
// program folder, with ".db" added when it has no suffix. PostgreSQL: DSNSistema gives host
// and port, DataBase the database, Usuario/Senha the credentials. The application name is
// "KARVO" and the workstation the machine's name.
ConnectionSettings connectionSettingsFor(const AppSettings &settings, const QString &workstation);

// The machine's network name, at most 128 characters.
QString machineName();
// The name of the user logged on to the operating system (USERNAME, else USER), at most
// 128 characters; not the application's user.
QString osUserName();

} // namespace quintor
