#pragma once
// A grid of edits over fields of one record: rows ("bands") under a row label, columns under a
// title, each cell a DBEdit bound to its own field of the data set's current record. Used where
// one record holds a whole table as numbered columns (NDE_001, NATE_001, ... NAL_023I), so the
// cells follow the record, its state and the fields' display formats as any edit does, with no
// table model in between. Tab moves along a band, then to the next band.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace quintor {

class DataSet;
class DBEdit;

class DBBandGrid : public QWidget {
    Q_OBJECT
public:
    explicit DBBandGrid(QWidget *parent = nullptr);

    // The data set every cell is bound to (those added before and after).
    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }

    // The column titles, shown above the cells; set them before adding bands.
    void setColumnTitles(const QStringList &titles);
    QStringList columnTitles() const { return m_titles; }

    // A band under `label`: one cell per column, bound to the fields named in column order.
    void addBand(const QString &label, const QStringList &fieldNames);

    int bandCount() const { return int(m_cells.size()); }
    int columnCount() const { return int(m_titles.size()); }
    DBEdit *cell(int band, int column) const;
    QLabel *bandLabel(int band) const;
    QLabel *columnTitle(int column) const;

private:
    DataSet *m_dataSet = nullptr;
    QGridLayout *m_layout;
    QStringList m_titles;
    QList<QLabel *> m_titleLabels;
    QList<QLabel *> m_bandLabels;
    QList<QList<DBEdit *>> m_cells;
};

} // namespace quintor
