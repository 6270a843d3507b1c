/*
 * Reads the program's hand-written INI files. load() caps how many bytes it reads and hands them
 * to parse(). parse() turns the bytes into text through decode() and walks the lines. It fills a
 * map from case-folded section names to maps from case-folded keys to values, and keeps each
 * section's first spelling in file order. decode() uses UTF-8 when a byte-order mark is present or
 * the bytes decode without error; otherwise it maps each byte through its own Windows-1252 table.
 * contains() and value() fold their arguments the same way before the lookup, so "[Banco]" and
 * "banco" find the same section.
 */
#include "db/IniFile.h"

#include <QFile>
#include <QStringDecoder>

namespace quintor {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes map to
// the C1 controls of the same value, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Builds the text one QChar per byte, so the result has exactly as many characters as the input
// has bytes. Only bytes 0x80 to 0x9F go through the table; every other byte keeps its own value as
// the code point.
QString decodeCp1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Strips only one pair of matching quotes. A value wrapped in double quotes gives the text between
// them. A quote character alone, or a value opened with one kind of quote and closed with the
// other, is returned as it stands.
QString unquote(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString IniFile::decode(const QByteArray &bytes)
{
    // The three marker bytes are dropped before decoding, so the first section name does not start
    // with a stray character.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Pure ASCII reads the same in every candidate encoding, so the cheap Latin-1 path is taken
    // before UTF-8 is tried.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // The whole file is decoded in one call. Any error sends the whole file to Windows-1252, where
    // every byte has a meaning, rather than keeping replacement characters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCp1252(bytes);
}

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return IniFile();
    // Reading one byte past the limit is what tells an oversized file from one of exactly
    // kMaxBytes, and it caps memory for sources that never end. A file of 1048576 bytes is parsed;
    // one of 1048577 is refused.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes) {
        IniFile refused;
        refused.m_exists = true;
        refused.m_tooLarge = true;
        return refused;
    }
    IniFile ini = parse(bytes);
    ini.m_exists = true;
    return ini;
}

IniFile IniFile::parse(const QByteArray &bytes)
{
    IniFile ini;
    ini.m_exists = true;
    const QString text = decode(bytes);
    QHash<QString, QString> *current = nullptr;
    for (QStringView rawLine : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = rawLine.trimmed();  // also drops the CR of CRLF
        if (line.isEmpty() || line.front() == QLatin1Char(';') || line.front() == QLatin1Char('#'))
            continue;
        if (line.front() == QLatin1Char('[')) {
            // A header without ']' is skipped, and the current section stays the one opened before
            // it.
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 0)
                continue;
            const QString name = line.mid(1, close - 1).trimmed().toString();
            const QString key = fold(name);
            // A section that appears again reuses its map, so the keys of both parts merge and the
            // section's first spelling stays in the name list.
            if (!ini.m_values.contains(key))
                ini.m_sectionNames.append(name);
            current = &ini.m_values[key];
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq is 0 when the line starts with '=' and so has no key, and -1 when the line has no '='
        // at all; both cases are ignored.
        if (eq <= 0)
            continue;
        const QString key = fold(line.left(eq).toString());
        // A repeated key keeps its first value: the later line is dropped here instead of
        // overwriting it.
        if (key.isEmpty() || current->contains(key))
            continue;
        current->insert(key, unquote(line.mid(eq + 1).trimmed().toString()));
    }
    return ini;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const auto s = m_values.constFind(fold(section));
    return s != m_values.constEnd() && s->contains(fold(key));
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto s = m_values.constFind(fold(section));
    if (s == m_values.constEnd())
        return defaultValue;
    const auto v = s->constFind(fold(key));
    return v == s->constEnd() ? defaultValue : *v;
}

} // namespace quintor
