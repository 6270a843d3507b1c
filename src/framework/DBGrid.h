#pragma once
// Read-only grid over a DataSet: titles from the display labels, a row indicator on the
// current record, resizable columns sized from the display widths. The selected row follows
// the data set's current record, and selecting a row moves the data set.

#include <QColor>
#include <QTableView>

namespace quintor {

class DataSet;
class DataSetTableModel;
class Field;
class DBGridModel;

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    void setDataSet(quintor::DataSet *ds);
    DataSet *dataSet() const;
    DataSetTableModel *tableModel() const;

    // The column of the current cell (kept while the data set is empty or closed).
    int selectedColumn() const;
    void setSelectedColumn(int column);
    Field *selectedField() const;

    // Background of every cell of a column (the sort highlight).
    void setColumnColor(int column, const QColor &color);
    void clearColumnColors();

    // Whole rows selected at a time instead of one cell.
    void setRowSelect(bool wholeRow);
    bool rowSelect() const { return m_rowSelect; }

    // Titles (the horizontal header) and the row indicator (the vertical header).
    void setTitles(bool shown);
    void setIndicator(bool shown);

    // Column widths from the fields' display widths (done at every reopening).
    void applyColumnWidths();
    // Makes the grid at least as wide as its columns (with the indicator and the vertical
    // scroll bar), so that a window laid out around it shows every column.
    void fitMinimumWidthToColumns();

Q_SIGNALS:
    // A double click on a record.
    void recordDoubleClicked();
    // A double click anywhere in the grid's cells area, on a record or below the last one
    // (the registry screens switch tabs with it).
    void gridDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void followDataSet();
    void dataReset();

    DBGridModel *m_model = nullptr;
    int m_selectedColumn = 0;
    bool m_rowSelect = false;
    bool m_syncing = false;
    bool m_modelChanging = false;
};

} // namespace quintor
