/*
 * Turns the configuration INI into the program's settings. readAppSettings() loads the file, and
 * AppSettings::fromIni() fills the [Parametros] values plus the office identity from [Escritorio].
 * connectionSettingsFor() then derives the database connection from those settings. Problems found
 * while reading are collected as user-facing messages in `problems` instead of stopping. The INI
 * path comes from the command line or the program folder, and small helpers split a server address
 * and read the machine and user names.
 */
#include "db/AppSettings.h"

#include "db/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace quintor {

namespace {

const QString kParametros = QStringLiteral("Parametros");
const QString kEscritorio = QStringLiteral("Escritorio");

} // namespace

OfficeIdentity OfficeIdentity::fromIni(const IniFile &ini)
{
    // Each identity field passes its own default as the fallback to ini.value().
    auto get = [&](const char *key, const QString &fallback) {
        return ini.value(kEscritorio, QLatin1String(key), fallback);
    };
    OfficeIdentity o;
    o.name = get("Nome", QStringLiteral("RENATA MOURA SALES"));
    o.cpf = get("CPF", QStringLiteral("28473155602"));
    o.crc = get("CRC", QStringLiteral("CE-012345/O-6"));
    o.cnpj = get("CNPJ", QString());
    o.cep = get("CEP", QStringLiteral("60150160"));
    o.street = get("Endereco", QStringLiteral("AV. SANTOS DUMONT"));
    o.number = get("Numero", QStringLiteral("1510"));
    o.complement = get("Complemento", QStringLiteral("SALA 804"));
    o.district = get("Bairro", QStringLiteral("ALDEOTA"));
    o.phone = get("Fone", QString());
    o.fax = get("Fax", QString());
    o.email = get("Email", QStringLiteral("contabil@lumivale.com.br"));
    bool ok = false;
    // A missing or non-numeric code leaves ok false, so the default municipality code is used.
    const int code = get("CodMunicipio", QString()).toInt(&ok);
    o.municipalityCode = ok ? code : 2304400;  // Fortaleza
    return o;
}

AppSettings AppSettings::fromIni(const IniFile &ini, const QString &programFolder)
{
    AppSettings s;
    s.programFolder = programFolder;
    s.iniFound = ini.exists();
    // The field's prior value is the fallback, so an absent key keeps whatever the field held
    // before.
    auto read = [&](const char *key, QString *target) {
        *target = ini.value(kParametros, QLatin1String(key), *target);
    };
    read("DataBase", &s.dataBase);
    read("DSNSistema", &s.dsnSistema);
    read("Cliente", &s.cliente);
    read("gsSMTPHost", &s.smtpHost);
    read("gsSMTPUser", &s.smtpUser);
    read("gsSMTPPass", &s.smtpPass);
    read("gsEMailatendimento", &s.emailAtendimento);
    read("gsSMTPPorta", &s.smtpPorta);
    read("Usuario", &s.userName);
    read("Senha", &s.password);
    read("PastaSPED", &s.spedFolder);

    // The value is trimmed and lower-cased, and an empty value selects SQLite. An unknown value
    // leaves s.backend untouched and records a problem, and the message quotes the raw, untrimmed
    // text.
    const QString backend = ini.value(kParametros, QStringLiteral("Backend")).trimmed().toLower();
    if (backend == QLatin1String("postgresql") || backend == QLatin1String("postgres")) {
        s.backend = Backend::PostgreSQL;
    } else if (backend.isEmpty() || backend == QLatin1String("sqlite")) {
        s.backend = Backend::SQLite;
    } else {
        s.problems << QStringLiteral("O valor Backend=%1 da seção [Parametros] do arquivo de configuração é "
                                     "desconhecido: escreva SQLite ou PostgreSQL. O programa não abrirá nenhuma "
                                     "base de dados enquanto o valor não for corrigido.")
                          .arg(ini.value(kParametros, QStringLiteral("Backend")));
    }
    // A timeout is accepted only as an integer from 0 to 86400 (one day). Anything else keeps the
    // field's prior value.
    auto seconds = [&](const char *key, int *target) {
        bool ok = false;
        const int value = ini.value(kParametros, QLatin1String(key)).trimmed().toInt(&ok);
        if (ok && value >= 0 && value <= 86400)
            *target = value;
    };
    seconds("LockTimeout", &s.lockTimeoutSeconds);
    seconds("StatementTimeout", &s.statementTimeoutSeconds);
    s.office = OfficeIdentity::fromIni(ini);
    return s;
}

QString iniPathFromArguments(const QStringList &arguments, const QString &programFolder)
{
    // The scan starts at index 1, so the first argument is never read as a flag. Both "--ini path"
    // and "--ini=path" work, the first match wins, and a final "--ini" with no value is ignored.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--ini") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (arg.startsWith(QLatin1String("--ini=")))
            return arg.mid(6);
    }
    // This relies on programFolder ending with '/', as programFolder() makes it.
    return programFolder + QStringLiteral("QUINTOR.INI");
}

QString programFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    // The trailing slash lets callers append a file name directly.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

AppSettings readAppSettings(const QString &iniPath, const QString &programFolder)
{
    const IniFile ini = IniFile::load(iniPath);
    AppSettings s = AppSettings::fromIni(ini, programFolder);
    s.iniPath = iniPath;
    // The settings are still returned. The size problem only joins the list for the caller to
    // show.
    if (ini.tooLarge())
        s.problems << QStringLiteral("O arquivo de configuração %1 tem mais de 1 MB e não foi lido: não parece ser o "
                                     "QUINTOR.INI do programa. Verifique o arquivo indicado.")
                          .arg(QDir::toNativeSeparators(iniPath));
    return s;
}

// Some examples: "db01,5433" gives db01 and 5433; "[::1]:5432" gives ::1 and 5432. "fe80::1" has
// several colons, so it is all host with the default port. "SRV\X,1433" splits at the comma first,
// then cuts at the backslash to SRV. A port outside 1 to 65535, or one that is not a number, falls
// back to defaultPort.
void splitServerAddress(const QString &dsn, QString *host, int *port, int defaultPort)
{
    QString text = dsn.trimmed();
    QString portText;
    if (text.startsWith(QLatin1Char('['))) {  // [ipv6] or [ipv6]:port
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            const QString rest = text.mid(close + 1);
            if (rest.startsWith(QLatin1Char(':')) || rest.startsWith(QLatin1Char(',')))
                portText = rest.mid(1);
            text = text.mid(1, close - 1);
        }
    } else {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            portText = text.mid(comma + 1);
            text = text.left(comma);
        } else if (text.count(QLatin1Char(':')) == 1) {  // more than one ':' is a bare IPv6 address
            const qsizetype colon = text.indexOf(QLatin1Char(':'));
            portText = text.mid(colon + 1);
            text = text.left(colon);
        }
        // Everything from a backslash on is dropped from the host.
        const qsizetype backslash = text.indexOf(QLatin1Char('\\'));
        if (backslash >= 0)
            text = text.left(backslash);
    }
    *host = text.trimmed();
    bool ok = false;
    const int p = portText.trimmed().toInt(&ok);
    *port = (ok && p > 0 && p < 65536) ? p : defaultPort;
}

ConnectionSettings connectionSettingsFor(const AppSettings &settings, const QString &workstation)
{
    ConnectionSettings c;
    c.backend = settings.backend;
    c.userName = settings.userName;
    c.password = settings.password;
    c.applicationName = QStringLiteral("KARVO");
    c.workstation = workstation;
    c.lockTimeoutSeconds = settings.lockTimeoutSeconds;
    c.statementTimeoutSeconds = settings.statementTimeoutSeconds;
    if (settings.backend == Backend::SQLite) {
        // A relative name resolves against the program folder, not the working directory, and a
        // name without a suffix gets ".db": "dados" becomes the program folder's dados.db.
        QString file = QDir::fromNativeSeparators(settings.dataBase.trimmed());
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".db");
        c.database = QDir::cleanPath(QDir(settings.programFolder).absoluteFilePath(file));
    } else {
        // Only the server backend uses DSNSistema, and the port falls back to the default declared
        // for splitServerAddress().
        splitServerAddress(settings.dsnSistema, &c.host, &c.port);
        c.database = settings.dataBase;
    }
    return c;
}

QString machineName()
{
    // The machine name and the user name are both capped at 128 characters.
    return QSysInfo::machineHostName().left(128);
}

QString osUserName()
{
    // USERNAME is tried first, then USER, which covers both Windows and Unix-style environments.
    QString name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    return name.left(128);
}

} // namespace quintor
