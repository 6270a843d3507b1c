#pragma once
// Multi-line text bound to a field: shows the current record's text and writes what the
// user typed when the user leaves it or the record is posted. Read-only unless the data set
// is editing.

#include <QPlainTextEdit>

namespace quintor {

class DataSet;
class Field;
class FieldDataLink;

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const;
    void setDataField(const QString &name);
    QString dataField() const;
    Field *field() const;

    bool isTextModified() const { return m_pending; }
    void updateRecord();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refresh();
    void stateChanged();

    FieldDataLink *m_link;
    bool m_updating = false;
    bool m_pending = false;
};

} // namespace quintor
