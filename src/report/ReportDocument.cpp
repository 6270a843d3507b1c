/*
 * Helpers over the laid-out pages: band type names, text and name lookups across page elements,
 * and the document's font table. The font table keeps one entry per distinct font, so elements can
 * refer to fonts by a small index.
 */
#include "report/ReportDocument.h"

namespace quintor::report {

QString bandTypeName(BandType type)
{
    switch (type) {
    case BandType::Title: return QStringLiteral("Title");
    case BandType::PageHeader: return QStringLiteral("PageHeader");
    case BandType::ColumnHeader: return QStringLiteral("ColumnHeader");
    case BandType::GroupHeader: return QStringLiteral("GroupHeader");
    case BandType::Detail: return QStringLiteral("Detail");
    case BandType::SubDetail: return QStringLiteral("SubDetail");
    case BandType::GroupFooter: return QStringLiteral("GroupFooter");
    case BandType::Summary: return QStringLiteral("Summary");
    case BandType::Child: return QStringLiteral("Child");
    case BandType::PageFooter: return QStringLiteral("PageFooter");
    }
    // Reached only for a value outside the enumeration; it gives an empty name.
    return QString();
}

QStringList ReportPage::texts() const
{
    QStringList out;
    for (const ReportElement &e : elements)
        if (e.kind == ReportElement::Text)
            out << e.text;
    return out;
}

const ReportElement *ReportPage::findText(const QString &text) const
{
    for (const ReportElement &e : elements)
        if (e.kind == ReportElement::Text && e.text == text)
            return &e;
    return nullptr;
}

QList<const ReportElement *> ReportPage::named(const QString &name) const
{
    QList<const ReportElement *> out;
    for (const ReportElement &e : elements)
        if (e.name == name)
            out << &e;
    return out;
}

quint16 ReportDocument::fontIndex(const QFont &font)
{
    // Fonts are told apart by QFont::key(), so two equal fonts share one index.
    const QString key = font.key();
    auto it = m_fontIndex.constFind(key);
    if (it != m_fontIndex.constEnd())
        return *it;
    fonts.append(font);
    // A new font's index is its position at the end of fonts.
    const quint16 index = quint16(fonts.size() - 1);
    m_fontIndex.insert(key, index);
    return index;
}

QStringList ReportDocument::allTexts() const
{
    QStringList out;
    for (const ReportPage &p : pages)
        out += p.texts();
    return out;
}

} // namespace quintor::report
