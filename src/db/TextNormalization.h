#pragma once
// One form for text that reaches the data: Unicode NFC, so that a letter typed as base plus
// combining accent ("E" + U+0301) and its precomposed twin ("É") are the same text when
// stored, searched or located.

#include <QString>

namespace quintor {

// `text` in NFC. Text without a character from U+0300 on (the combining marks start there)
// is already in that form and is returned as it is, without a copy.
inline QString toNfc(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0300)
            return text.normalized(QString::NormalizationForm_C);
    return text;
}

} // namespace quintor
