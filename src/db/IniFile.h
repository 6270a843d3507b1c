#pragma once
// The program's INI file as offices write it by hand on Windows: CRLF or LF line ends,
// Windows-1252 text (UTF-8 when the file says so with a byte-order mark or is valid UTF-8),
// backslashes kept as typed, `;` and commas inside values kept, keys and section names
// compared without regard to case. QSettings reads none of this right.
//
// Rules: a line "[name]" opens a section; "key=value" splits at the first '='; key and value
// are trimmed, and a value wrapped in a pair of matching quotes loses them; lines that start
// with ';' or '#' are comments; lines before the first section and lines without '=' are
// ignored. The first occurrence of a key in a section wins. A key present with an empty
// value reads as empty, not as the default.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace quintor {

class IniFile {
public:
    IniFile() = default;

    // The largest file read: a settings file is a few hundred bytes; a bigger one is not
    // the program's INI (or is a device such as /dev/zero) and is not read at all.
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    // Reads `path`; a missing or unreadable file gives an empty IniFile (exists() false).
    // A file of more than kMaxBytes gives an empty IniFile with tooLarge() set: at most
    // kMaxBytes + 1 bytes are read, whatever size the file claims.
    static IniFile load(const QString &path);
    static IniFile parse(const QByteArray &bytes);

    // Text of a file's bytes: UTF-8 with a byte-order mark or when valid UTF-8, else
    // Windows-1252 (decoded here, so that no codec of the platform is needed).
    static QString decode(const QByteArray &bytes);

    bool exists() const { return m_exists; }
    bool tooLarge() const { return m_tooLarge; }
    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // Section names as written (first spelling), in file order.
    QStringList sections() const { return m_sectionNames; }

private:
    static QString fold(const QString &name) { return name.trimmed().toCaseFolded(); }

    bool m_exists = false;
    bool m_tooLarge = false;
    QHash<QString, QHash<QString, QString>> m_values;  // folded section -> folded key -> value
    QStringList m_sectionNames;
};

} // namespace quintor
