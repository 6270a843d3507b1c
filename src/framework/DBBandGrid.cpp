/*
 * A grid that lays out titles in row 0 from column 1, band labels in column 0, and each cell at
 * band+1 and column+1. m_cells keeps the edits band by band, both for lookup by position and for
 * rebinding when the data set changes.
 */
#include "framework/DBBandGrid.h"

#include "framework/DBEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace quintor {

DBBandGrid::DBBandGrid(QWidget *parent) : QWidget(parent), m_layout(new QGridLayout(this))
{
    m_layout->setHorizontalSpacing(4);
    m_layout->setVerticalSpacing(2);
    m_layout->setContentsMargins(4, 4, 4, 4);
}

void DBBandGrid::setDataSet(DataSet *dataSet)
{
    m_dataSet = dataSet;
    // Existing cells are rebound here; cells added later take m_dataSet in addBand.
    for (const QList<DBEdit *> &band : std::as_const(m_cells))
        for (DBEdit *edit : band)
            edit->setDataSet(dataSet);
}

void DBBandGrid::setColumnTitles(const QStringList &titles)
{
    // Old title labels are deleted, so a second call replaces the titles rather than stacking
    // them.
    qDeleteAll(m_titleLabels);
    m_titleLabels.clear();
    m_titles = titles;
    for (int c = 0; c < titles.size(); ++c) {
        auto *title = new QLabel(titles.at(c), this);
        title->setAlignment(Qt::AlignCenter);
        m_layout->addWidget(title, 0, c + 1);
        m_titleLabels << title;
    }
}

void DBBandGrid::addBand(const QString &label, const QStringList &fieldNames)
{
    // Row 0 holds the titles, so band n goes in row n+1.
    const int row = int(m_cells.size()) + 1;
    auto *rowLabel = new QLabel(label, this);
    m_layout->addWidget(rowLabel, row, 0);
    m_bandLabels << rowLabel;
    QList<DBEdit *> band;
    for (int c = 0; c < fieldNames.size(); ++c) {
        auto *edit = new DBEdit(this);
        edit->setObjectName(QStringLiteral("DBEdit") + fieldNames.at(c));
        edit->setDataSet(m_dataSet);
        edit->setDataField(fieldNames.at(c));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The first cell is the label's buddy, so the label's mnemonic focuses that cell.
        if (band.isEmpty())
            rowLabel->setBuddy(edit);
        m_layout->addWidget(edit, row, c + 1);
        // Along the band, then on to the first cell of the next one.
        QWidget *previous = band.isEmpty() ? (m_cells.isEmpty() ? nullptr : m_cells.last().last()) : band.last();
        if (previous)
            setTabOrder(previous, edit);
        band << edit;
    }
    m_cells << band;
    // Room left over goes below the last band, not between the titles and the bands.
    m_layout->setRowStretch(row, 0);
    m_layout->setRowStretch(row + 1, 1);
}

DBEdit *DBBandGrid::cell(int band, int column) const
{
    // Bands may have different lengths, since each gets its own field list, so the column is
    // checked against this band.
    if (band < 0 || band >= m_cells.size() || column < 0 || column >= m_cells.at(band).size())
        return nullptr;
    return m_cells.at(band).at(column);
}

QLabel *DBBandGrid::bandLabel(int band) const
{
    return band >= 0 && band < m_bandLabels.size() ? m_bandLabels.at(band) : nullptr;
}

QLabel *DBBandGrid::columnTitle(int column) const
{
    return column >= 0 && column < m_titleLabels.size() ? m_titleLabels.at(column) : nullptr;
}

} // namespace quintor
