#pragma once
// The rows of a look-up list as a drop-down offers them: first an empty entry (choosing it
// clears the field), then one entry per record of the list data set, in its order, showing
// the list field's text and holding the key. The texts are read from the data set when the
// view asks for them, and a hash from key to entry, built at the first look-up after the
// list changed, finds the entry of a key without walking the list: a drop-down over a long
// client list fills at once and follows the records of its data set at the same speed
// whatever the list's length.

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>

namespace quintor {

class DataSet;

class LookupListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LookupListModel(QObject *parent = nullptr);

    // The list, the field that holds the key and the field shown. The model follows the
    // list: it is read again whenever the list reopens or one of its rows changes.
    void setList(DataSet *list, const QString &keyField, const QString &listField);
    DataSet *list() const;

    // The entry of `key` (the empty entry 0 for a null key), -1 when the list has no such key.
    // Keys compare as trimmed text, so a fixed-width code matches its padded copy.
    int rowOfKey(const QVariant &key) const;
    QVariant keyAt(int row) const;  // null for the empty entry

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    static QString keyText(const QVariant &value);

private:
    void reset();
    void resolveFields();
    void buildIndex() const;

    QPointer<DataSet> m_list;
    QString m_keyFieldName;
    QString m_listFieldName;
    int m_keyColumn = -1;   // field indexes in the list, -1 while it is closed or lacks them
    int m_listColumn = -1;
    int m_rows = 0;
    mutable QHash<QString, int> m_index;  // key text -> first entry holding it
    mutable bool m_indexed = false;
};

} // namespace quintor
