/*
 * Builds INI files for tests: text is encoded to Windows-1252 one UTF-16 unit at a time, the bytes
 * replace any existing file, and the [Parametros] section is filled from the connection settings
 * of this process's test database. Because of that, TestDatabase must exist before
 * testDatabaseParametros or writeTestDatabaseIni runs.
 */
#include "TestIni.h"

#include "TestDb.h"

#include <QFile>
#include <QTemporaryDir>

namespace quintor::test {

QByteArray cp1252(const QString &text)
{
    // The characters Windows-1252 places at 0x80-0x9F (0x81, 0x8D, 0x8F, 0x90 and 0x9D unused).
    static const char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        char byte = '?';
        // Code points below 0x80 and from 0xA0 to 0xFF are the same byte in Windows-1252, so they
        // are copied as is. Anything outside these ranges and the table below stays '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = char(u);
        } else {
            for (int i = 0; i < 32; ++i) {
                // Slot i of the table encodes as byte 0x80 + i; zero slots are unassigned bytes
                // and never match.
                if (high[i] != 0 && high[i] == u) {
                    byte = char(0x80 + i);
                    break;
                }
            }
        }
        out.append(byte);
    }
    return out;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    // f is closed when it is destroyed at return.
    return path;
}

QString writeIni(const QTemporaryDir &dir, const QString &text)
{
    return writeFile(dir.filePath(QStringLiteral("QUINTOR.INI")), cp1252(text));
}

QString testDatabaseParametros()
{
    const ConnectionSettings s = testConnectionSettings();
    QString text = QStringLiteral("[Parametros]\r\n");
    // For PostgreSQL the host and port go into DSNSistema as host:port; SQLite needs only the
    // database file in DataBase.
    if (s.backend == Backend::PostgreSQL)
        text += QStringLiteral("Backend=PostgreSQL\r\nDSNSistema=%1:%2\r\nDataBase=%3\r\nUsuario=%4\r\nSenha=%5\r\n")
                    .arg(s.host)
                    .arg(s.port)
                    .arg(s.database, s.userName, s.password);
    else
        text += QStringLiteral("DataBase=%1\r\n").arg(s.database);
    return text;
}

QString writeTestDatabaseIni(const QTemporaryDir &dir, const QString &extraLines)
{
    return writeIni(dir, testDatabaseParametros() + extraLines);
}

} // namespace quintor::test
