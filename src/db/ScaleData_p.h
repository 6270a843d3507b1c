#pragma once
// Small helpers shared by the files of the scale generator. Not part of the public interface.

#include <QString>

#include <cmath>

namespace quintor::scale_detail {

inline QString s(const char16_t *text) { return QString::fromUtf16(text); }

inline double cents(double value) { return std::round(value * 100.0) / 100.0; }

// Plain ASCII lower case, for e-mail addresses and workstation user names.
inline QString slug(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : decomposed) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c.toLower();
    }
    return out.left(20);
}

// "MM/YYYY" and "MMYYYY" of a month.
inline QString billingReference(int month, int year)
{
    return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}
inline QString taxReference(int month, int year)
{
    return QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

} // namespace quintor::scale_detail
