#pragma once
// Edit bound to a field of a DataSet: shows the current record's value (formatted while
// browsing, as typed while editing), takes the field's edit mask and width, and writes what
// the user typed to the field when the user leaves it, presses Enter, or the record is
// posted. It is read-only unless the data set is editing or inserting.

#include <QLineEdit>

namespace quintor {

class DataSet;
class Field;
class FieldDataLink;

class DBEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(CharCase CharCase READ charCase WRITE setCharCase)
    Q_PROPERTY(QString EditMask READ editMask WRITE setEditMask)
public:
    enum CharCase { Normal, UpperCase, LowerCase };
    Q_ENUM(CharCase)

    explicit DBEdit(QWidget *parent = nullptr);

    void setDataSet(DataSet *dataSet);
    DataSet *dataSet() const;
    void setDataField(const QString &name);
    QString dataField() const;
    Field *field() const;

    // Letters typed or pasted are converted to this case.
    CharCase charCase() const { return m_charCase; }
    void setCharCase(CharCase charCase);

    // A mask of the edit itself; empty (the default) uses the field's edit mask.
    QString editMask() const { return m_editMask; }
    void setEditMask(const QString &mask);
    QString effectiveEditMask() const;

    // True while the text holds something typed and not yet written to the field.
    bool isTextModified() const { return m_pending; }

    // Writes the typed text to the field (leaving the edit does it). A value that does not
    // convert throws ConversionError and the typed text stays.
    void updateRecord();
    // Shows the field's value again, dropping what was typed.
    void reset();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refresh();
    void stateChanged();
    void applyFieldSettings();
    QString convertCase(const QString &text) const;
    QString valueText() const;

    FieldDataLink *m_link;
    CharCase m_charCase = Normal;
    QString m_editMask;
    bool m_pending = false;
    bool m_updating = false;  // the edit itself writes the text or the value
};

} // namespace quintor
