#pragma once
// INI files as offices write them (CRLF lines, Windows-1252 text), and the [Parametros]
// section that points the program at the database of this test process.

#include <QByteArray>
#include <QString>

class QTemporaryDir;

namespace quintor::test {

// `text` in Windows-1252 (Latin-1 plus the printable characters of 0x80-0x9F such as the
// euro sign and the curly quotes); a character without a code becomes '?'.
QByteArray cp1252(const QString &text);

// Writes `bytes` to `path` (replacing the file); returns `path`.
QString writeFile(const QString &path, const QByteArray &bytes);

// Writes `text` in Windows-1252 to "QUINTOR.INI" in `dir`; returns the file's path.
QString writeIni(const QTemporaryDir &dir, const QString &text);

// The [Parametros] lines (CRLF) that open the database of this test process (valid once
// TestDatabase exists).
QString testDatabaseParametros();

// "QUINTOR.INI" in `dir` for the database of this test process, followed by `extraLines`
// (CRLF-terminated lines of [Parametros] or of sections after it).
QString writeTestDatabaseIni(const QTemporaryDir &dir, const QString &extraLines = QString());

} // namespace quintor::test
