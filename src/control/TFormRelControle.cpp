/*
 * Base of the control reports. The constructor turns the page to landscape only when asked.
 * setRows takes the rows and points the report's data source at them. mostra sets the title and
 * subtitle, then opens the preview. coluna puts a bold header label and a detail field, each 13
 * high, at the same x and width.
 */
#include "control/TFormRelControle.h"

namespace quintor {

TFormRelControle::TFormRelControle(bool landscape)
{
    if (landscape)
        report().pageSetup().orientation = QPageLayout::Landscape;
}

TFormRelControle::~TFormRelControle() = default;

void TFormRelControle::setRows(std::unique_ptr<report::ReportTableSource> rows)
{
    m_rows = std::move(rows);
    // m_rows owns the rows and the report gets only their pointer, which stays valid until the
    // next setRows.
    setDataSource(m_rows.get());
}

void TFormRelControle::mostra(const QString &titulo, const QString &subtitulo, QWidget *parent)
{
    setTitulo(titulo);
    setSubTitulo(subtitulo);
    Preview(parent);
}

qreal TFormRelControle::contentWidth() const
{
    return report().pageSetup().contentRect().width();
}

report::ReportItem &TFormRelControle::coluna(
    const QString &title, const QString &field, qreal x, qreal width, const QString &mask)
{
    // With a mask, such as a number format, the header and the field both align right so the title
    // sits over the figures; without one, both align left.
    const Qt::Alignment align = (mask.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
    ColumnHeaderBand->addLabel(title, {x, 0, width, 13}).setBold().setAlignment(align);
    return DetailBand->addField(field, {x, 0, width, 13}).setMask(mask).setAlignment(align).setName(field);
}

}  // namespace quintor
