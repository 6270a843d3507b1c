/*
 * Keeps a read-only table view and a DataSet on the same record in both directions. DBGridModel,
 * owned by the grid and rebuilt whenever the data set is replaced, serves the rows and draws a
 * marker in the vertical header beside the current record. The data set's moves reach
 * followDataSet, which moves the view's current cell; the view's moves reach currentChanged, which
 * moves the data set. m_syncing stops either direction from echoing back, and m_modelChanging
 * stops the view's own cell moves during resets, insertions and removals from moving the data set.
 */
#include "framework/DBGrid.h"

#include "db/DataSet.h"
#include "framework/FieldFormatting.h"
#include "db/DataSetTableModel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

namespace quintor {

// The grid's model: the data set's rows plus the row indicator in the vertical header.
class DBGridModel : public DataSetTableModel {
public:
    // After a reset the remembered marked row is forgotten, so the next markCurrent repaints only
    // the new current row.
    explicit DBGridModel(DataSet *dataSet, QObject *parent) : DataSetTableModel(dataSet, parent)
    {
        connect(dataSet, &DataSet::currentChanged, this, &DBGridModel::markCurrent);
        connect(dataSet, &DataSet::stateChanged, this, &DBGridModel::markCurrent);
        connect(dataSet, &DataSet::dataReset, this, [this] { m_marked = -1; });
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the current row gets a marker: "*" while inserting, "I" while editing, the arrow
        // otherwise; every other row's header is blank.
        if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
            DataSet *ds = dataSet();
            if (!ds->isActive() || section != ds->recNo())
                return QString();
            switch (ds->state()) {
            case DataSet::Insert: return QStringLiteral("*");
            case DataSet::Edit: return QStringLiteral("I");
            default: return QStringLiteral("\u25B6");  // ▶
            }
        }
        if (orientation == Qt::Vertical && role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return DataSetTableModel::headerData(section, orientation, role);
    }

private:
    // Repaints the header of the previously marked row and of the new current row, each only if it
    // is within the row count. Moving from record 3 to record 5 repaints sections 3 and 5, then
    // remembers 5.
    void markCurrent()
    {
        const int now = dataSet()->recNo();
        const int rows = rowCount();
        if (m_marked >= 0 && m_marked < rows)
            Q_EMIT headerDataChanged(Qt::Vertical, m_marked, m_marked);
        if (now >= 0 && now < rows)
            Q_EMIT headerDataChanged(Qt::Vertical, now, now);
        m_marked = now;
    }
    int m_marked = -1;
};

// The vertical header is a fixed column two "M"s wide that holds only the marker, with rows a
// little taller than a line; header clicks are off so they cannot move the current cell.
DBGrid::DBGrid(QWidget *parent) : QTableView(parent)
{
    ensureFieldFormatting();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 4);
    verticalHeader()->setSectionsClickable(false);
    setAlternatingRowColors(false);
    setWordWrap(false);
}

DBGrid::~DBGrid() = default;

// Passing the same data set again does nothing. The old model is detached and deleted before the
// new one is built; the disconnect also drops the guard and destroyed handlers. A null data set
// leaves the grid without a model.
void DBGrid::setDataSet(DataSet *ds)
{
    if (m_model && m_model->dataSet() == ds)
        return;
    if (m_model) {
        disconnect(m_model->dataSet(), nullptr, this, nullptr);
        setModel(nullptr);
        delete m_model;
        m_model = nullptr;
    }
    if (!ds)
        return;
    // The view moves its current cell by itself while rows come and go; those moves must
    // not move the data set (during a cancelled insert it is still inserting). Connected
    // before the model so that the guard is up when the model changes.
    auto guard = [this] { m_modelChanging = true; };
    connect(ds, &DataSet::dataReset, this, guard);
    connect(ds, &DataSet::rowInserted, this, guard);
    connect(ds, &DataSet::rowRemoved, this, guard);
    m_model = new DBGridModel(ds, this);
    setModel(m_model);
    // After the model's own handler (connected first), so that the rows are there.
    connect(ds, &DataSet::dataReset, this, &DBGrid::dataReset);
    connect(ds, &DataSet::currentChanged, this, &DBGrid::followDataSet);
    connect(ds, &DataSet::rowInserted, this, &DBGrid::followDataSet);
    connect(ds, &DataSet::rowRemoved, this, &DBGrid::followDataSet);
    // Once the data set is gone the model is deleted with it, and dataSet() returns null.
    connect(ds, &QObject::destroyed, this, [this] {
        setModel(nullptr);
        delete m_model;
        m_model = nullptr;
    });
    // Sizes the columns and places the current cell for the data set as it already stands.
    dataReset();
}

DataSet *DBGrid::dataSet() const { return m_model ? m_model->dataSet() : nullptr; }

DataSetTableModel *DBGrid::tableModel() const { return m_model; }

int DBGrid::selectedColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : m_selectedColumn;
}

void DBGrid::setSelectedColumn(int column)
{
    // A negative column becomes 0; one past the last column is clamped by followDataSet.
    m_selectedColumn = qMax(0, column);
    followDataSet();
}

Field *DBGrid::selectedField() const { return m_model ? m_model->fieldAt(selectedColumn()) : nullptr; }

void DBGrid::setColumnColor(int column, const QColor &color)
{
    if (m_model)
        m_model->setColumnColor(column, color);
}

void DBGrid::clearColumnColors()
{
    if (m_model)
        m_model->clearColumnColors();
}

void DBGrid::setRowSelect(bool wholeRow)
{
    m_rowSelect = wholeRow;
    setSelectionBehavior(wholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DBGrid::setTitles(bool shown) { horizontalHeader()->setVisible(shown); }

void DBGrid::setIndicator(bool shown) { verticalHeader()->setVisible(shown); }

void DBGrid::applyColumnWidths()
{
    if (!m_model)
        return;
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        Field *f = m_model->fieldAt(c);
        if (!f)
            continue;
        // Width is the display width in characters (10 when unset) times a digit's width, or the
        // title's width if wider, plus 8. With display width 5, a 7-pixel digit and a 50-pixel
        // title: max(35, 50) + 8 = 58.
        const int chars = f->displayWidth > 0 ? f->displayWidth : 10;
        const int title = fontMetrics().horizontalAdvance(f->displayLabel);
        setColumnWidth(c, qMax(chars * digit, title) + 8);
    }
}

void DBGrid::fitMinimumWidthToColumns()
{
    applyColumnWidths();
    // The indicator's width counts only while it is shown.
    const int indicator = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width();
    setMinimumWidth(indicator + horizontalHeader()->length() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());
}

void DBGrid::dataReset()
{
    applyColumnWidths();
    followDataSet();
}

// Puts the grid's current cell on the data set's current record.
void DBGrid::followDataSet()
{
    // Clearing here ends the guard raised before a row change, since this handler runs after the
    // model has taken the change.
    m_modelChanging = false;
    if (!m_model || m_syncing)
        return;
    // While set, the view's moves are not sent back to the data set; the rollback clears it on
    // every return.
    QScopedValueRollback<bool> guard(m_syncing, true);
    DataSet *ds = m_model->dataSet();
    const int row = ds->isActive() ? ds->recNo() : -1;
    // No row to show (closed, empty, position outside the model's rows, or no columns): the
    // current cell is cleared but m_selectedColumn is kept.
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0) {
        if (selectionModel())
            selectionModel()->clearCurrentIndex();
        return;
    }
    const int column = qBound(0, m_selectedColumn, m_model->columnCount() - 1);
    const QModelIndex index = m_model->index(row, column);
    // When the cell is already current, setCurrentIndex would not reselect it, so a lost selection
    // is restored directly, as a whole row when row select is on.
    if (currentIndex() != index)
        setCurrentIndex(index);
    else if (selectionModel() && !selectionModel()->isSelected(index))
        selectionModel()->select(index, m_rowSelect ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                    : QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The column is remembered even for moves the grid makes itself, so later follows keep it.
    if (current.isValid())
        m_selectedColumn = current.column();
    // Moves made by followDataSet, by the model while rows change, to an invalid index or onto the
    // record already current are not passed to the data set.
    if (m_syncing || m_modelChanging || !m_model || !current.isValid())
        return;
    DataSet *ds = m_model->dataSet();
    if (!ds->isActive() || current.row() == ds->recNo())
        return;
    QScopedValueRollback<bool> guard(m_syncing, true);
    try {
        ds->setRecNo(current.row());
    } catch (...) {
        // The record could not be left (a post that failed): the grid stays on it.
        m_syncing = false;
        // The guard is dropped before the queued followDataSet so that, once the current event is
        // done, it puts the view back on the record the data set still holds; the exception then
        // goes on to the caller.
        QMetaObject::invokeMethod(this, &DBGrid::followDataSet, Qt::QueuedConnection);
        throw;
    }
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // recordDoubleClicked only over a cell; gridDoubleClicked on every double click.
    if (indexAt(event->position().toPoint()).isValid())
        Q_EMIT recordDoubleClicked();
    Q_EMIT gridDoubleClicked();
}

} // namespace quintor
