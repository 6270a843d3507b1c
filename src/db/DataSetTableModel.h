#pragma once
// Feeds a grid from a DataSet: one row per record, one column per visible field.

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

namespace quintor {

class DataSet;
class Field;

class DataSetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetTableModel(DataSet *dataSet, QObject *parent = nullptr);

    DataSet *dataSet() const { return m_dataSet; }
    Field *fieldAt(int column) const;  // the field shown in a column
    int columnOf(const QString &fieldName) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The fields named here come first, in this order (look-up fields among the data fields
    // they describe); the other visible fields follow in the data set's order.
    void setColumnOrder(const QStringList &fieldNames);

    // Per-column background (the sort highlight of the registry screens).
    void setColumnColor(int column, const QVariant &color);
    void clearColumnColors();

private:
    void rebuildColumns();
    DataSet *m_dataSet;
    QList<int> m_columns;  // field index per column
    QStringList m_order;
    QHash<int, QVariant> m_colors;
};

} // namespace quintor
