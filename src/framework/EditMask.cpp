/*
 * Turns classic picture masks into Qt input masks and converts between an edit's display text and
 * the value stored. parse splits the mask string into picture, save flag and blank character.
 * layoutOf walks the picture once and produces one Slot per display position together with the
 * equivalent Qt mask. maskedValue, formatMaskText and isMaskComplete then walk those slots in step
 * with the text, so slot i matches display character i.
 */
#include "framework/EditMask.h"

#include <QLineEdit>
#include <QList>

namespace quintor {

namespace {

// One display position. An editable slot carries its Qt mask character; a literal slot carries the
// character it shows.
struct Slot {
    bool editable = false;
    bool required = false;
    QChar literal;   // for a literal position
    QChar qtChar;    // for an editable position: the (optional) Qt mask character
};

// toQtInputMask appends ';' and the blank character to qtMask.
struct Layout {
    QList<Slot> positions;
    QString qtMask; // without the blank part
};

// These characters have a meaning in a Qt input mask, so a literal equal to one of them has to be
// escaped with a backslash.
bool isQtMeta(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c);
}

Layout layoutOf(const QString &picture)
{
    Layout l;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        Slot s;
        switch (c.unicode()) {
        // '!' adds no position and contributes nothing to the Qt mask.
        case '!':
            continue;
        case '>':
        case '<': {
            // Either sign followed by the other ("<>" or "><") turns case conversion off.
            const QChar other = c == QLatin1Char('>') ? QLatin1Char('<') : QLatin1Char('>');
            if (i + 1 < picture.size() && picture.at(i + 1) == other) {
                // Qt's '!' switches case conversion off, so "<>" and "><" map to it; a lone sign
                // is copied as it is, because Qt uses the same signs.
                l.qtMask += QLatin1Char('!');
                ++i;
            } else {
                l.qtMask += c;
            }
            continue;
        }
        // The Qt character is always Qt's optional form; whether the position is required is kept
        // only in the slot, for isMaskComplete.
        case '0': s = {true, true, {}, QLatin1Char('0')}; break;
        case '9': s = {true, false, {}, QLatin1Char('0')}; break;
        case '#': s = {true, false, {}, QLatin1Char('#')}; break;
        case 'L': s = {true, true, {}, QLatin1Char('a')}; break;
        case 'l': s = {true, false, {}, QLatin1Char('a')}; break;
        case 'A': s = {true, true, {}, QLatin1Char('n')}; break;
        case 'a': s = {true, false, {}, QLatin1Char('n')}; break;
        case 'C': s = {true, true, {}, QLatin1Char('x')}; break;
        case 'c': s = {true, false, {}, QLatin1Char('x')}; break;
        // '_' is a literal space, not an editable position.
        case '_': s.literal = QLatin1Char(' '); break;
        // A trailing backslash has nothing to escape, so it stays a literal backslash (escaped
        // again in the Qt mask).
        case '\\':
            if (i + 1 < picture.size())
                ++i;
            s.literal = picture.at(i);
            break;
        default: s.literal = c; break;
        }
        if (s.editable)
            l.qtMask += s.qtChar;
        else
            l.qtMask += isQtMeta(s.literal) ? QString(QLatin1Char('\\')) + s.literal : QString(s.literal);
        l.positions << s;
    }
    return l;
}

} // namespace

EditMask EditMask::parse(const QString &mask)
{
    EditMask m;
    // The picture is everything before the last two separators; "\;" is a literal ";".
    QList<qsizetype> separators;
    // Skipping the character after a backslash keeps an escaped ';' out of the separators.
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask.at(i) == QLatin1Char('\\'))
            ++i;
        else if (mask.at(i) == QLatin1Char(';'))
            separators << i;
    }
    if (separators.isEmpty()) {
        m.picture = mask;
        return m;
    }
    // With two or more separators the picture ends at the second-last one. For "99/99;1; " the
    // separators are at 5 and 7: picture "99/99", rest "1; ", save "1", blank ' '.
    const qsizetype first = separators.size() >= 2 ? separators.at(separators.size() - 2) : separators.last();
    m.picture = mask.left(first);
    const QString rest = mask.mid(first + 1);
    const qsizetype semi = rest.indexOf(QLatin1Char(';'));
    const QString save = semi < 0 ? rest : rest.left(semi);
    // Any save text other than "0", an empty one included, keeps the literals.
    m.saveLiterals = save.trimmed() != QLatin1String("0");
    // When the blank part is missing or empty, the default '_' stays.
    if (semi >= 0 && semi + 1 < rest.size())
        m.blank = rest.at(semi + 1);
    return m;
}

QString toQtInputMask(const QString &mask)
{
    if (mask.isEmpty())
        return QString();
    const EditMask m = EditMask::parse(mask);
    // A mask made only of separators gives no Qt mask, so the edit stays unmasked.
    if (m.picture.isEmpty())
        return QString();
    return layoutOf(m.picture).qtMask + QLatin1Char(';') + m.blank;
}

void applyEditMask(QLineEdit *edit, const QString &mask)
{
    edit->setInputMask(toQtInputMask(mask));
}

QString maskedValue(const QString &mask, const QString &editText)
{
    if (mask.isEmpty())
        return editText;
    const EditMask m = EditMask::parse(mask);
    const Layout l = layoutOf(m.picture);
    QString out;
    bool typed = false;
    for (int i = 0; i < l.positions.size(); ++i) {
        const Slot &s = l.positions.at(i);
        // Positions beyond the end of the text count as blank.
        const QChar c = i < editText.size() ? editText.at(i) : m.blank;
        if (s.editable) {
            // The blank character and a space both count as an empty position.
            if (c == m.blank || c == QLatin1Char(' ')) {
                out += QLatin1Char(' ');
            } else {
                out += c;
                typed = true;
            }
        } else if (m.saveLiterals) {
            out += s.literal;
        }
    }
    // When nothing was typed the result is "" even if literals would be saved; with "99/99;1;_"
    // the text "__/__" stores "".
    if (!typed)
        return QString();
    // Only trailing empty positions are dropped, while inner ones remain as spaces; "12/_" under
    // "99/9" stores "12/".
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

QString formatMaskText(const QString &mask, const QString &value)
{
    if (mask.isEmpty())
        return value;
    const EditMask m = EditMask::parse(mask);
    const Layout l = layoutOf(m.picture);
    QString out;
    qsizetype v = 0;
    for (const Slot &s : l.positions) {
        if (s.editable) {
            // Editable positions take value characters in order and show the blank once the value
            // runs out.
            out += v < value.size() ? value.at(v++) : m.blank;
        } else {
            // A literal equal to the next value character is consumed, so both "12/34" and "1234"
            // format to "12/34" under "99/99".
            if (v < value.size() && value.at(v) == s.literal)
                ++v;
            out += s.literal;
        }
    }
    return out;
}

bool isMaskComplete(const QString &mask, const QString &editText)
{
    if (mask.isEmpty())
        return true;
    const EditMask m = EditMask::parse(mask);
    const Layout l = layoutOf(m.picture);
    for (int i = 0; i < l.positions.size(); ++i) {
        const Slot &s = l.positions.at(i);
        if (!s.required)
            continue;
        // A text shorter than the picture fails as soon as a required position lies beyond its
        // end.
        const QChar c = i < editText.size() ? editText.at(i) : m.blank;
        if (c == m.blank || c == QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace quintor
