#pragma once
// Group of radio buttons bound to a field: each item has a caption and the value it stands
// for (the caption itself when no values are given). The item whose value equals the
// current record's value is selected; choosing an item writes its value. Read-only unless
// the data set is editing.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace quintor {

class DataSet;
class Field;
class FieldDataLink;
class ReadOnlyFilter;

class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget *parent = nullptr);
    explicit DBRadioGroup(const QString &caption, QWidget *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const;
    void setDataField(const QString &name);
    QString dataField() const;
    Field *field() const;

    void setItems(const QStringList &captions);
    QStringList items() const { return m_items; }
    void setValues(const QStringList &values);
    QStringList values() const { return m_values; }
    void setColumns(int columns);
    int columns() const { return m_columns; }

    // The selected item (-1 when the value is none of the items).
    int itemIndex() const;
    // Selects an item as the user would: writes its value when the data set is editing.
    void setItemIndex(int index);
    QRadioButton *button(int index) const;

    bool isReadOnly() const;

private:
    void rebuild();
    void refresh();
    void stateChanged();
    void chosen(int index);
    QString valueOf(int index) const;

    FieldDataLink *m_link;
    ReadOnlyFilter *m_readOnly;
    QButtonGroup *m_group;
    QGridLayout *m_layout;
    QStringList m_items;
    QStringList m_values;
    int m_columns = 1;
    bool m_updating = false;
};

} // namespace quintor
