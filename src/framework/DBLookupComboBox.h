#pragma once
// Drop-down of the rows of a list data set, bound to a key field: shows the list field of
// the row whose key equals the current record's key, and writes the chosen row's key; its
// first, empty entry clears the field (NULL). Bound to a look-up field, it takes the key, the
// list and the shown field from the field's look-up definition. Read-only unless the data
// set is editing. The entries come from a LookupListModel over the list (no copy of its
// rows, a hash from key to entry), so a list of a hundred thousand clients opens and follows
// the records as fast as a short one.

#include <QComboBox>
#include <QPointer>

#include "db/DataSet.h"

namespace quintor {

class Field;
class FieldDataLink;
class LookupListModel;
class ReadOnlyFilter;

class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const;
    // The key field of the data set (or a look-up field of it).
    void setDataField(const QString &name);
    QString dataField() const;
    Field *field() const;

    // The list: its data set, the field shown and the field that holds the key.
    void setListSource(DataSet *list);
    DataSet *listSource() const;
    void setListField(const QString &name);
    QString listField() const;
    void setKeyField(const QString &name);
    QString keyField() const;

    // The key of the row shown (null when none or the empty entry).
    QVariant keyValue() const;
    bool isReadOnly() const;

private:
    void refresh();
    void stateChanged();
    void fillList();
    void chosen(int index);
    Field *keyTarget() const;  // the field written: the data field or the look-up field's key
    DataSet *effectiveList() const;
    QString effectiveListField() const;
    QString effectiveKeyField() const;
    void watchList(DataSet *list);

    FieldDataLink *m_link;
    ReadOnlyFilter *m_readOnly;
    LookupListModel *m_model;
    QPointer<DataSet> m_list;
    QPointer<DataSet> m_watchedList;
    QString m_listField;
    QString m_keyField;
    bool m_updating = false;
};

} // namespace quintor
