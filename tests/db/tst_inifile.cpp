// The program's INI file as offices write it, and what the settings make of it.
#include "TestIni.h"

#include "db/AppSettings.h"
#include "db/IniFile.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace quintor;
using test::cp1252;

// Checks how IniFile turns raw bytes into sections and keys, and how the settings code turns those
// values into program settings. Byte buffers go through IniFile::parse, and files on disk go
// through IniFile::load and readAppSettings. The tests then check lookups, per-key defaults, the
// problems list and the ConnectionSettings that connectionSettingsFor derives. Further slots cover
// the size limit, choosing the INI path from the command line, splitting a server address into
// host and port, and capping machine and user names. Most slots are data-driven: each _data slot
// adds rows and its partner fetches one row per run.
class TestIniFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs raw file bytes with one lookup. The expected text "<default>" is also the
    // fallback passed to value(), so a row expecting it asserts that the key is absent, not merely
    // empty.
    void readsValues_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");  // "<default>" when the key must be absent

        // One CRLF buffer serves two rows: it checks that no carriage return is left on the value
        // and that a backslash is not read as an escape.
        const QByteArray crlf = "[Parametros]\r\nDataBase=Quintor2\r\nDSNSistema=SRV01\\sqlexpress\r\n";
        QTest::newRow("CRLF value") << crlf << "Parametros" << "DataBase" << "Quintor2";
        QTest::newRow("backslash kept") << crlf << "Parametros" << "DSNSistema" << "SRV01\\sqlexpress";
        // Backslash-s and backslash-t are escapes in some INI dialects; here both backslashes must
        // be kept literally.
        QTest::newRow("backslash before s and t") << QByteArray("[P]\nDSN=HOST\\sqlexpress\\test\n")
                                                  << "P" << "DSN" << "HOST\\sqlexpress\\test";
        QTest::newRow("LF only") << QByteArray("[Parametros]\nCliente=ACME\n") << "Parametros" << "Cliente" << "ACME";
        QTest::newRow("blank CRLF lines")
            << QByteArray("[Parametros]\r\nCliente=ACME\r\n\r\n") << "Parametros" << "Cliente" << "ACME";
        QTest::newRow("Windows-1252 accents")
            << (cp1252(QStringLiteral("[Escritorio]\r\nNome=JOSÉ CONCEIÇÃO\r\n")))
            << "Escritorio" << "Nome" << QStringLiteral("JOSÉ CONCEIÇÃO");
        // The lone high bytes are not valid UTF-8, so this row only passes if the Windows-1252
        // reading is used, giving the euro sign and curly quotes.
        QTest::newRow("Windows-1252 euro and quotes")
            << QByteArray("[P]\r\nX=\x80 \x93ok\x94\r\n") << "P" << "X" << QStringLiteral("€ “ok”");
        QTest::newRow("UTF-8 without BOM")
            << QStringLiteral("[Escritorio]\nBairro=São João\n").toUtf8() << "Escritorio" << "Bairro"
            << QStringLiteral("São João");
        // The three BOM bytes come before the first header; unless they are dropped, the section
        // name would not match.
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF[Parametros]\r\nCliente=A\xC3\xA7o\r\n") << "Parametros" << "Cliente"
            << QStringLiteral("Aço");
        QTest::newRow("key in other case") << QByteArray("[Parametros]\nDATABASE=X\n") << "Parametros" << "database" << "X";
        QTest::newRow("section in other case") << QByteArray("[PARAMETROS]\nDataBase=X\n") << "parametros" << "DataBase" << "X";
        // Blanks are trimmed around the section, key and value, but the blank inside "X Y" is
        // kept.
        QTest::newRow("blanks around key, value and section")
            << QByteArray("  [ Parametros ]  \n  DataBase   =   X Y  \n") << "Parametros" << "DataBase" << "X Y";
        // A semicolon starts a comment only at the start of a line, so a value such as "a;b;c"
        // survives whole.
        QTest::newRow("semicolon inside value") << QByteArray("[P]\nSenha=a;b;c\n") << "P" << "Senha" << "a;b;c";
        QTest::newRow("commas inside value") << QByteArray("[P]\nDSN=host,1433\n") << "P" << "DSN" << "host,1433";
        // Only the first equals sign splits key from value: "Senha=a=b==c" gives "a=b==c".
        QTest::newRow("equals sign inside value") << QByteArray("[P]\nSenha=a=b==c\n") << "P" << "Senha" << "a=b==c";
        QTest::newRow("quotes removed") << QByteArray("[P]\nK=\"  spaced  \"\n") << "P" << "K" << "  spaced  ";
        // Quotes are stripped only as a matching pair, with the blanks inside them kept; a lone
        // opening quote stays in the value.
        QTest::newRow("unmatched quote kept") << QByteArray("[P]\nK=\"abc\n") << "P" << "K" << "\"abc";
        // An empty value still counts as present, so value() returns "" rather than the fallback
        // and contains() is true.
        QTest::newRow("empty value is empty") << QByteArray("[P]\nK=\n") << "P" << "K" << "";
        QTest::newRow("comment lines skipped")
            << QByteArray("[P]\n;K=1\n# K=2\nK=3\n") << "P" << "K" << "3";
        // Keys match ignoring case, so "k=2" repeats "K"; the first one read is kept.
        QTest::newRow("first occurrence wins") << QByteArray("[P]\nK=1\nk=2\n") << "P" << "K" << "1";
        // "[p]" reopens "[P]" ignoring case, so C joins the same section as A.
        QTest::newRow("repeated section merges") << QByteArray("[P]\nA=1\n[Q]\nB=2\n[p]\nC=3\n") << "P" << "C" << "3";
        QTest::newRow("key of another section") << QByteArray("[P]\nA=1\n[Q]\nB=2\n") << "P" << "B" << "<default>";
        // A key above every header belongs to no section and is dropped.
        QTest::newRow("key before any section ignored") << QByteArray("A=1\n[P]\n") << "P" << "A" << "<default>";
        QTest::newRow("line without equals ignored") << QByteArray("[P]\nnonsense\nA=1\n") << "P" << "nonsense" << "<default>";
        QTest::newRow("missing section") << QByteArray("[P]\nA=1\n") << "Parametros" << "A" << "<default>";
        QTest::newRow("empty file") << QByteArray() << "P" << "A" << "<default>";
    }
    void readsValues()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const IniFile ini = IniFile::parse(content);
        const QString fallback = QStringLiteral("<default>");
        QCOMPARE(ini.value(section, key, fallback), expected);
        // contains() must agree with value(): it is true exactly when the lookup did not fall
        // back.
        QCOMPARE(ini.contains(section, key), expected != fallback);
    }

    // Reading a name that does not exist in an empty temporary folder must give iniFound false and
    // the built-in defaults, and those settings must still be usable.
    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        // The second argument is the program folder, passed with its trailing slash.
        const AppSettings s = readAppSettings(dir.filePath(QStringLiteral("QUINTOR.INI")), dir.path() + QLatin1Char('/'));
        QVERIFY(!s.iniFound);
        QCOMPARE(s.dataBase, QStringLiteral("Quintor"));
        QCOMPARE(s.dsnSistema, QStringLiteral("SRVQUINTOR\\sqlexpress"));
        QCOMPARE(s.cliente, QStringLiteral("LUMIVALE"));
        QCOMPARE(s.smtpPass, QStringLiteral("t4rm8v2x"));
        QCOMPARE(s.smtpPorta, QStringLiteral("587"));
        QVERIFY(!s.smtpHost.isEmpty() && !s.smtpUser.isEmpty() && !s.emailAtendimento.isEmpty());
        QCOMPARE(s.backend, Backend::SQLite);
        QCOMPARE(s.userName, QStringLiteral("quintor"));
        QCOMPARE(s.password, QStringLiteral("gurdo"));
        QVERIFY(s.usable());
        // The office identity has its thirteen values.
        QCOMPARE(s.office.cpf.size(), 11);
        QVERIFY(s.office.cnpj.isEmpty() && s.office.phone.isEmpty() && s.office.fax.isEmpty());
        // The municipality code is checked only by its digit count.
        QCOMPARE(QString::number(s.office.municipalityCode).size(), 7);
    }

    // Reads a file that is not named QUINTOR.INI, with a lowercase section and keys in mixed case,
    // through readAppSettings end to end.
    void fileOnDiskWithEveryKey()
    {
        QTemporaryDir dir;
        // The comment line already holds a non-ASCII letter, so the whole file is Windows-1252
        // bytes from its first line.
        const QString path = test::writeFile(dir.filePath(QStringLiteral("outro.ini")), cp1252(QStringLiteral(
            "; escrito à mão\r\n"
            "[parametros]\r\n"
            "database=Escritorio\r\n"
            "DSNSistema=SRV02\\SQLEXPRESS\r\n"
            "Cliente=ACME;FILIAL\r\n"
            "gsSMTPHost=smtp.exemplo.com.br\r\n"
            "gsSMTPUser=envio@exemplo.com.br\r\n"
            "gsSMTPPass=p=q;r,s\r\n"
            "gsEMailatendimento=atendimento@exemplo.com.br\r\n"
            "gsSMTPPorta=465\r\n"
            "BACKEND=PostgreSQL\r\n"
            "Usuario=joão\r\n"
            "Senha=\r\n"
            "[ESCRITORIO]\r\n"
            "Nome=CONCEIÇÃO ARAÚJO\r\n"
            "CodMunicipio=3550308\r\n")));
        const AppSettings s = readAppSettings(path, dir.path() + QLatin1Char('/'));
        QVERIFY(s.iniFound);
        // iniPath records the path that was actually read.
        QCOMPARE(s.iniPath, path);
        QCOMPARE(s.dataBase, QStringLiteral("Escritorio"));
        QCOMPARE(s.dsnSistema, QStringLiteral("SRV02\\SQLEXPRESS"));
        QCOMPARE(s.cliente, QStringLiteral("ACME;FILIAL"));
        QCOMPARE(s.smtpHost, QStringLiteral("smtp.exemplo.com.br"));
        QCOMPARE(s.smtpUser, QStringLiteral("envio@exemplo.com.br"));
        // The password holds '=', ';' and ',', and it comes through whole because only the first
        // equals sign splits the line.
        QCOMPARE(s.smtpPass, QStringLiteral("p=q;r,s"));
        QCOMPARE(s.emailAtendimento, QStringLiteral("atendimento@exemplo.com.br"));
        QCOMPARE(s.smtpPorta, QStringLiteral("465"));
        QCOMPARE(s.backend, Backend::PostgreSQL);
        QCOMPARE(s.userName, QStringLiteral("joão"));
        QCOMPARE(s.password, QString());  // given empty: not the default
        QCOMPARE(s.office.name, QStringLiteral("CONCEIÇÃO ARAÚJO"));
        QCOMPARE(s.office.municipalityCode, 3550308);
        // A key missing from the file falls back field by field; the expected street is whatever
        // an empty IniFile gives, not a literal.
        QCOMPARE(s.office.street, OfficeIdentity::fromIni(IniFile()).street);  // not given: default
    }

    // An unrecognised Backend must mark the settings unusable. A missing key keeps the default,
    // and " sqlite " matches ignoring case and surrounding blanks.
    void unknownBackendMakesTheSettingsUnusable_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("usable");
        QTest::newRow("typo") << QByteArray("[Parametros]\nBackend=PostgreSLQ\n") << false;
        QTest::newRow("other product") << QByteArray("[Parametros]\nBackend=Oracle\n") << false;
        QTest::newRow("absent") << QByteArray("[Parametros]\nDataBase=X\n") << true;
        QTest::newRow("any case") << QByteArray("[Parametros]\nBackend= sqlite \n") << true;
    }
    void unknownBackendMakesTheSettingsUnusable()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, usable);
        // fromIni works on an already parsed file and a program folder, without touching the disk.
        const AppSettings s = AppSettings::fromIni(IniFile::parse(content), QStringLiteral("/p/"));
        QCOMPARE(s.usable(), usable);
        if (!usable) {
            // Exactly one problem is recorded; its text quotes the bad value and contains
            // "desconhecido".
            QCOMPARE(s.problems.size(), 1);
            QVERIFY(s.problems.first().contains(IniFile::parse(content).value(QStringLiteral("Parametros"), QStringLiteral("Backend"))));
            QVERIFY(s.problems.first().contains(QStringLiteral("desconhecido")));
        }
    }

    // Lock and statement timeouts default to 15 and 300 seconds. Zero is accepted, while text and
    // negative numbers fall back to the defaults.
    void timeoutsFromTheIni_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("lock");
        QTest::addColumn<int>("statement");
        QTest::newRow("defaults") << QByteArray("[Parametros]\n") << 15 << 300;
        QTest::newRow("given") << QByteArray("[Parametros]\nLockTimeout=5\nStatementTimeout=0\n") << 5 << 0;
        QTest::newRow("not numbers") << QByteArray("[Parametros]\nLockTimeout=cinco\nStatementTimeout=-1\n") << 15 << 300;
    }
    void timeoutsFromTheIni()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, lock);
        QFETCH(int, statement);
        const AppSettings s = AppSettings::fromIni(IniFile::parse(content), QStringLiteral("/p/"));
        QCOMPARE(s.lockTimeoutSeconds, lock);
        QCOMPARE(s.statementTimeoutSeconds, statement);
        // connectionSettingsFor must carry both timeouts over unchanged.
        const ConnectionSettings c = connectionSettingsFor(s, QStringLiteral("PC"));
        QCOMPARE(c.lockTimeoutSeconds, lock);
        QCOMPARE(c.statementTimeoutSeconds, statement);
    }

    // Probes the byte limit exactly at kMaxBytes, one byte past it, and far beyond it.
    void oversizedFileIsNotRead_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("at the limit") << IniFile::kMaxBytes << true;
        QTest::newRow("one byte over") << IniFile::kMaxBytes + 1 << false;
        QTest::newRow("200 MB") << qint64(200) * 1024 * 1024 << false;
    }
    void oversizedFileIsNotRead()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("QUINTOR.INI"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Parametros]\r\nBackend=PostgreSQL\r\n");
            // The Backend line stays at the start of the file, so a file that is read yields
            // PostgreSQL whatever size the padding gives it.
            QVERIFY(f.resize(size));  // the rest: a sparse run of zero bytes
        }
        const IniFile ini = IniFile::load(path);
        QCOMPARE(ini.tooLarge(), !read);
        // A refused file yields no values at all, so the lookup returns an empty string.
        QCOMPARE(ini.value(QStringLiteral("Parametros"), QStringLiteral("Backend")),
                 read ? QStringLiteral("PostgreSQL") : QString());
        // readAppSettings turns the refusal into a problem whose text names the 1 MB limit, which
        // makes the settings unusable.
        const AppSettings s = readAppSettings(path, dir.path() + QLatin1Char('/'));
        QCOMPARE(s.usable(), read);
        if (!read)
            QVERIFY(s.problems.first().contains(QStringLiteral("mais de 1 MB")));
    }

    void endlessDeviceIsNotRead()
    {
        // A device without end: read by a bounded amount, never by the size it claims.
        if (!QFile::exists(QStringLiteral("/dev/zero")))
            QSKIP("no /dev/zero on this system");
        // /dev/zero never ends, so load must stop after a bounded read and report tooLarge.
        const IniFile ini = IniFile::load(QStringLiteral("/dev/zero"));
        QVERIFY(ini.tooLarge());
        QVERIFY(!readAppSettings(QStringLiteral("/dev/zero"), QStringLiteral("/p/")).usable());
    }

    // With no option the path is the program folder plus QUINTOR.INI. Both "--ini path" and
    // "--ini=path" are read. A trailing "--ini" with no value falls back, and the first argument
    // is always the program name, so a leading "--ini" is not taken as an option.
    void iniPathFromCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList {QStringLiteral("quintor")} << QStringLiteral("/prog/QUINTOR.INI");
        QTest::newRow("--ini file") << QStringList {QStringLiteral("quintor"), QStringLiteral("--ini"),
            QStringLiteral("/tmp/demo.ini")}
                                    << QStringLiteral("/tmp/demo.ini");
        // An unrelated option before it is skipped, and the path is kept verbatim, backslashes
        // included.
        QTest::newRow("--ini=file") << QStringList {QStringLiteral("quintor"), QStringLiteral("-x"),
            QStringLiteral("--ini=C:\\q\\a.ini")}
                                    << QStringLiteral("C:\\q\\a.ini");
        QTest::newRow("--ini without file")
            << QStringList {QStringLiteral("quintor"), QStringLiteral("--ini")} << QStringLiteral("/prog/QUINTOR.INI");
        QTest::newRow("program name is not an option")
            << QStringList {QStringLiteral("--ini")} << QStringLiteral("/prog/QUINTOR.INI");
    }
    void iniPathFromCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(iniPathFromArguments(arguments, QStringLiteral("/prog/")), expected);
    }

    // Host and port are separated by ':' or ','. A backslash instance part is dropped, and port
    // 5432 is used when the port is missing, not a number, or out of range. A bracketed IPv6
    // address loses its brackets, and the colons of a bare one are not read as a port.
    void serverAddress_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host") << "dbserver" << "dbserver" << 5432;
        QTest::newRow("host:port") << "dbserver:5433" << "dbserver" << 5433;
        QTest::newRow("host,port") << "10.0.0.5,6000" << "10.0.0.5" << 6000;
        QTest::newRow("host\\instance") << "SRV01\\sqlexpress" << "SRV01" << 5432;
        QTest::newRow("host\\instance,port") << "SRV01\\sqlexpress,1500" << "SRV01" << 1500;
        QTest::newRow("blanks") << "  SRV01 , 7000 " << "SRV01" << 7000;
        QTest::newRow("bad port") << "SRV01:abc" << "SRV01" << 5432;
        // 70000 is above 65535, the largest TCP port, so the default port applies.
        QTest::newRow("port out of range") << "SRV01:70000" << "SRV01" << 5432;
        QTest::newRow("bracketed ipv6 with port") << "[::1]:5544" << "::1" << 5544;
        QTest::newRow("bare ipv6") << "fe80::1" << "fe80::1" << 5432;
        QTest::newRow("empty") << "" << "" << 5432;
    }
    void serverAddress()
    {
        QFETCH(QString, dsn);
        QFETCH(QString, host);
        QFETCH(int, port);
        QString h;
        // p starts at -1, so every row proves that the function writes a port, even for an empty
        // DSN.
        int p = -1;
        splitServerAddress(dsn, &h, &p);
        QCOMPARE(h, host);
        QCOMPARE(p, port);
    }

    // For SQLite the database name becomes a file under the program folder. ".db" is added only
    // when the name has no suffix, and an absolute path is kept as given.
    void connectionSettingsOfEmbeddedDatabase_data()
    {
        QTest::addColumn<QString>("dataBase");
        QTest::addColumn<QString>("file");
        QTest::newRow("default name gets .db") << "Quintor" << "/prog/Quintor.db";
        QTest::newRow("name with suffix") << "escritorio.sqlite" << "/prog/escritorio.sqlite";
        QTest::newRow("relative folder") << "dados/Quintor.db" << "/prog/dados/Quintor.db";
        QTest::newRow("absolute path") << "/var/lib/quintor/q.db" << "/var/lib/quintor/q.db";
    }
    void connectionSettingsOfEmbeddedDatabase()
    {
        QFETCH(QString, dataBase);
        QFETCH(QString, file);
        // A default-constructed AppSettings, with only the folder and name set, keeps the SQLite
        // backend.
        AppSettings s;
        s.programFolder = QStringLiteral("/prog/");
        s.dataBase = dataBase;
        const ConnectionSettings c = connectionSettingsFor(s, QStringLiteral("ESTACAO07"));
        QCOMPARE(c.backend, Backend::SQLite);
        QCOMPARE(c.database, file);
        // The application name is fixed, not read from the settings, while the workstation is
        // passed straight through.
        QCOMPARE(c.applicationName, QStringLiteral("KARVO"));
        QCOMPARE(c.workstation, QStringLiteral("ESTACAO07"));
    }

    // The port comes from after the comma in DSNSistema, and the instance is removed from the
    // host. Database, user and password keep their defaults unless the file gives them.
    void connectionSettingsOfServer()
    {
        const AppSettings defaults = AppSettings::fromIni(
            IniFile::parse("[Parametros]\r\nBackend=postgresql\r\nDSNSistema=SRV01\\sqlexpress,5444\r\n"), QStringLiteral("/prog/"));
        const ConnectionSettings c = connectionSettingsFor(defaults, QStringLiteral("ESTACAO07"));
        QCOMPARE(c.backend, Backend::PostgreSQL);
        QCOMPARE(c.host, QStringLiteral("SRV01"));
        QCOMPARE(c.port, 5444);
        QCOMPARE(c.database, QStringLiteral("Quintor"));
        QCOMPARE(c.userName, QStringLiteral("quintor"));
        QCOMPARE(c.password, QStringLiteral("gurdo"));
        QCOMPARE(c.applicationName, QStringLiteral("KARVO"));
        QCOMPARE(c.workstation, QStringLiteral("ESTACAO07"));

        const AppSettings own = AppSettings::fromIni(
            IniFile::parse("[Parametros]\nBackend=PostgreSQL\nDataBase=esc\nUsuario=adm\nSenha=s;3=x\n"), QStringLiteral("/prog/"));
        // An empty workstation name is accepted.
        const ConnectionSettings o = connectionSettingsFor(own, QString());
        QCOMPARE(o.host, QStringLiteral("SRVQUINTOR"));  // default DSNSistema without its instance
        QCOMPARE(o.database, QStringLiteral("esc"));
        QCOMPARE(o.userName, QStringLiteral("adm"));
        // A password holding ';' and '=' reaches the connection untouched.
        QCOMPARE(o.password, QStringLiteral("s;3=x"));
    }

    void machineAndUserNames()
    {
        // The machine name is the host name cut to at most 128 characters.
        QVERIFY(machineName().size() <= 128);
        QCOMPARE(machineName(), QSysInfo::machineHostName().left(128));
        // A 200-character USERNAME checks the 128-character cap and that USERNAME is preferred
        // while it is set.
        qputenv("USERNAME", QByteArray(200, 'u'));
        QCOMPARE(osUserName(), QString(128, QLatin1Char('u')));
        qunsetenv("USERNAME");
        // Once USERNAME is unset, osUserName falls back to USER.
        qputenv("USER", "maria");
        QCOMPARE(osUserName(), QStringLiteral("maria"));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
