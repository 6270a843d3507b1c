#pragma once
// The tie between a data-aware control and one field of a DataSet. The control names the
// field; the link finds it again whenever the data set reopens, tells the control when to
// show the current record again and when it may be edited, and asks it to write pending
// text before the record is posted.

#include "db/DataSet.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

#include <functional>

namespace quintor {

class Field;

class FieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit FieldDataLink(QObject *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const { return m_dataSet; }
    void setFieldName(const QString &name);
    QString fieldName() const { return m_fieldName; }

    // The bound field, or nullptr when the data set is closed or has no such field.
    Field *field() const { return m_field; }
    bool active() const;
    bool editing() const;
    // True when the user may change the value now: the data set is editing or inserting
    // and the field is a writable data field (a look-up field is written through its key).
    bool canModify() const;

    // What the control does. refresh: show the current record's value (or clear itself);
    // stateChanged: update read-only state; updateRecord: write pending text.
    std::function<void()> onRefresh;
    std::function<void()> onStateChanged;
    std::function<void()> onUpdateRecord;

    // Re-reads everything (what the link does on dataReset).
    void reset();

private:
    void resolve();
    void fieldChanged(Field *field);
    void call(const std::function<void()> &f) const { if (f) f(); }

    QPointer<DataSet> m_dataSet;
    QString m_fieldName;
    Field *m_field = nullptr;
};

// Writes `value` into `field` with the control's `updating` flag raised, so the refresh the
// write sets off leaves the control alone; the flag is down again afterwards, also when the
// write throws (the error goes on to the caller).
void writeField(Field *field, const QVariant &value, bool &updating);

// Makes a control that has no read-only mode of its own (combo, check box, radio button)
// refuse the mouse, the keys that change it and the wheel, while keeping it looking enabled
// and letting Tab move the focus on.
class ReadOnlyFilter : public QObject {
    Q_OBJECT
public:
    explicit ReadOnlyFilter(QObject *parent = nullptr) : QObject(parent) {}
    void watch(QWidget *widget);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_readOnly = true;
};

} // namespace quintor
