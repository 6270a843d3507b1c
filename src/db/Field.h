#pragma once
// A field of a DataSet: the metadata screens and reports read, and the value of the
// data set's current record.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace quintor {

class DataSet;

enum class FieldType { String, Integer, Float, DateTime, Boolean, Memo };
enum class FieldKind { Data, Calculated, Lookup };

class Field {
public:
    Field(DataSet *owner, const QString &name, FieldType type, FieldKind kind, int size);

    DataSet *dataSet() const { return m_owner; }
    QString fieldName() const { return m_name; }
    FieldType type() const { return m_type; }
    FieldKind kind() const { return m_kind; }
    bool isNumeric() const { return m_type == FieldType::Integer || m_type == FieldType::Float; }
    int index() const { return m_index; }

    // Metadata.
    int size = 0;                 // width of a text field
    QString displayLabel;         // grid titles, report headers; the field name by default
    int displayWidth = 0;         // in characters
    QString displayFormat;        // e.g. "#,##0.00", "dd/mm/yyyy"
    QString editMask;             // e.g. "99.999.999/9999-99;1; "
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    int tag = 0;
    int alignment = 0;            // Qt::Alignment; 0 = by type (numbers right, text left)
    QVariant textColor;           // a QColor for the grids' text; none = the grid's own

    // Look-up definition (kind Lookup): the value is lookupResultField of the row of
    // lookupDataSet whose lookupKeyFields equal this data set's keyFields.
    QStringList keyFields;
    DataSet *lookupDataSet = nullptr;
    QStringList lookupKeyFields;
    QString lookupResultField;

    // Value of the current record.
    QVariant value() const;
    void setValue(const QVariant &value);  // converts to the field's type; ConversionError if it cannot
    void clear() { setValue(QVariant()); }
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    void setAsString(const QString &text);  // parses numbers with decimal comma and dd/mm/yyyy dates
    QVariant oldValue() const;              // the value before the current edit

    // The value as shown in grids and reports (display format applied).
    QString displayText() const;
    QString displayText(const QVariant &value) const;

    // Converts a value to the field's type; throws ConversionError when it cannot.
    QVariant convert(const QVariant &value) const;

    // Formats values with a display format; installed by the framework (Brazilian formats).
    using DisplayFormatter = std::function<QString(const Field &, const QVariant &)>;
    static void setDisplayFormatter(DisplayFormatter formatter);
    // Reads dates typed by the user (dd/mm/yy, dd/mm/yyyy); installed by the framework so
    // that two-digit years follow the same century window everywhere.
    using DateParser = std::function<QDateTime(const QString &, bool *)>;
    static void setDateParser(DateParser parser);

private:
    friend class DataSet;
    DataSet *m_owner;
    QString m_name;
    FieldType m_type;
    FieldKind m_kind;
    int m_index = -1;
};

} // namespace quintor
