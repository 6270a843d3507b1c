/*
 * Presents a DataSet's records as a flat Qt table. Each row is a record read through valueAt, so
 * the data set's current record does not move. Each column holds a field index, built from an
 * optional name order followed by the remaining visible fields. The model follows the data set
 * through its signals: a reset rebuilds the columns inside a model reset, and single-row
 * insertions, removals and changes are passed on as they arrive. Background colours are kept per
 * column position, apart from the fields.
 */
#include "db/DataSetTableModel.h"

#include "db/DataSet.h"

namespace quintor {

DataSetTableModel::DataSetTableModel(DataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    rebuildColumns();
    // A reset can bring different fields or visibility, so the column list is rebuilt between
    // begin and end of the model reset, while views are not reading indexes.
    connect(dataSet, &DataSet::dataReset, this, [this] {
        beginResetModel();
        rebuildColumns();
        endResetModel();
    });
    connect(dataSet, &DataSet::rowInserted, this, [this](int row) {
        // Begin and end run back to back because the row count is read live from the data set, not
        // held in the model.
        beginInsertRows({}, row, row);
        endInsertRows();
    });
    connect(dataSet, &DataSet::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        endRemoveRows();
    });
    connect(dataSet, &DataSet::rowChanged, this, [this](int row) {
        // A negative row, or a model with no visible columns, has no valid index range to report.
        if (row >= 0 && !m_columns.isEmpty())
            Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
}

void DataSetTableModel::rebuildColumns()
{
    // Named fields come first in the given order, skipping unknown or hidden names. Example: order
    // ["B"] with visible fields A, B, C gives columns B, A, C.
    m_columns.clear();
    for (const QString &name : std::as_const(m_order))
        if (Field *f = m_dataSet->findField(name); f && f->visible)
            m_columns << f->index();
    // The contains check keeps a field already placed by the order from appearing twice.
    for (Field *f : m_dataSet->fields())
        if (f->visible && !m_columns.contains(f->index()))
            m_columns << f->index();
}

void DataSetTableModel::setColumnOrder(const QStringList &fieldNames)
{
    beginResetModel();
    m_order = fieldNames;
    rebuildColumns();
    endResetModel();
}

Field *DataSetTableModel::fieldAt(int column) const
{
    // An out-of-range column gives nullptr, which headerData turns into an empty header.
    if (column < 0 || column >= m_columns.size())
        return nullptr;
    return m_dataSet->field(m_columns.at(column));
}

int DataSetTableModel::columnOf(const QString &fieldName) const
{
    // Names match without regard to case; -1 means the field is hidden or absent.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_dataSet->field(m_columns.at(c))->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : m_dataSet->recordCount();
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    Field *f = m_dataSet->field(m_columns.at(index.column()));
    switch (role) {
    case Qt::DisplayRole:
        // Display text is the field's own formatting of the raw value; EditRole below hands
        // editors the raw value itself.
        return f->displayText(m_dataSet->valueAt(index.row(), f->index()));
    case Qt::EditRole:
        return m_dataSet->valueAt(index.row(), f->index());
    case Qt::TextAlignmentRole:
        // A field's own alignment wins; otherwise numbers align right and other values left, both
        // centred vertically.
        if (f->alignment)
            return f->alignment;
        return int((f->isNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // A column with no colour yields an invalid QVariant, which views take as the default
        // background.
        return m_colors.value(index.column());
    case Qt::ForegroundRole:
        return f->textColor;
    default:
        return {};
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display text is given: rows carry no header.
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return {};
    Field *f = fieldAt(section);
    return f ? QVariant(f->displayLabel) : QVariant();
}

void DataSetTableModel::setColumnColor(int column, const QVariant &color)
{
    m_colors.insert(column, color);
    // dataChanged is emitted only when rows exist, since an empty model has no valid index to
    // name.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::BackgroundRole});
}

void DataSetTableModel::clearColumnColors()
{
    m_colors.clear();
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

} // namespace quintor
