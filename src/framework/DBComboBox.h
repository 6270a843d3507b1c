#pragma once
// Combo with fixed items bound to a field: shows the current record's value among its items
// and writes the chosen item's text. Editable combos also take typed text, written when the
// user leaves the combo or the record is posted. Read-only unless the data set is editing.

#include <QComboBox>

namespace quintor {

class DataSet;
class Field;
class FieldDataLink;
class ReadOnlyFilter;

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const;
    void setDataField(const QString &name);
    QString dataField() const;
    Field *field() const;

    void setItems(const QStringList &items);
    QStringList items() const;
    // Drop-down list only (the default) or an edit with a drop-down.
    void setEditable(bool editable);

    bool isReadOnly() const;
    // Writes typed text that is still pending.
    void updateRecord();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refresh();
    void stateChanged();
    void chosen(int index);

    FieldDataLink *m_link;
    ReadOnlyFilter *m_readOnly;
    bool m_updating = false;
    bool m_pending = false;
};

} // namespace quintor
