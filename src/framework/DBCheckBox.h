#pragma once
// Check box bound to a flag field: ticked when the value is the "checked" value ("S" by
// default), unticked otherwise; a click writes the checked or the unchecked value ("N").
// Each value may list alternatives separated by ";" ("S;s"): any of them is recognised and
// the first is written. A boolean field is read and written as true/false. Read-only unless
// the data set is editing.

#include <QCheckBox>

namespace quintor {

class DataSet;
class Field;
class FieldDataLink;
class ReadOnlyFilter;

class DBCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString ValueChecked READ valueChecked WRITE setValueChecked)
    Q_PROPERTY(QString ValueUnchecked READ valueUnchecked WRITE setValueUnchecked)
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    explicit DBCheckBox(const QString &text, QWidget *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const;
    void setDataField(const QString &name);
    QString dataField() const;
    Field *field() const;

    QString valueChecked() const { return m_checked; }
    void setValueChecked(const QString &value);
    QString valueUnchecked() const { return m_unchecked; }
    void setValueUnchecked(const QString &value);
    void setValues(const QString &checked, const QString &unchecked);

    bool isReadOnly() const;

protected:
    void nextCheckState() override;

private:
    void refresh();
    void stateChanged();
    static bool matches(const QString &values, const QString &value);

    FieldDataLink *m_link;
    ReadOnlyFilter *m_readOnly;
    QString m_checked = QStringLiteral("S");
    QString m_unchecked = QStringLiteral("N");
};

} // namespace quintor
