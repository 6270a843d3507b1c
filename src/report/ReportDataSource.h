#pragma once
// What the report engine reads its rows from. The engine walks the rows with
// first()/next() and reads values by field index; a data set, a grid model or a
// list built in memory can stand behind it.

#include <QString>
#include <QVariant>

namespace quintor::report {

enum class ReportFieldType { String, Integer, Float, DateTime, Boolean, Memo };

struct ReportFieldInfo {
    QString name;
    QString displayLabel;   // column titles; the name when empty
    int displayWidth = 0;   // in characters
    QString displayFormat;  // "#,##0.00", "dd/mm/yyyy"
    bool visible = true;
    ReportFieldType type = ReportFieldType::String;
    int size = 0;
    int tag = 0;
    int alignment = 0;      // Qt::Alignment; 0 = by type (numbers right, the rest left)

    QString label() const { return displayLabel.isEmpty() ? name : displayLabel; }
    bool isNumeric() const { return type == ReportFieldType::Integer || type == ReportFieldType::Float; }
};

class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    // Opens the source when it needs it (may throw the backend's error).
    virtual void open() {}

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual int recordCount() const = 0;

    virtual int fieldCount() const = 0;
    virtual ReportFieldInfo fieldInfo(int index) const = 0;
    // Case-insensitive; -1 when there is no such field.
    virtual int fieldIndex(const QString &name) const = 0;
    // Value of the current record.
    virtual QVariant value(int index) const = 0;

    // The current record as a 0-based row (recordCount() once past the last record);
    // the engine goes back to a row to print a group footer with its group's last record,
    // and puts the source back where it found it.
    virtual int position() const = 0;
    virtual void setPosition(int position) = 0;
    // Bound controls held still while a report reads the rows.
    virtual void disableControls() {}
    virtual void enableControls() {}

    // Holds the source's controls still while it lives and, however the run ends, puts the
    // source back at the row it was on (nothing for a null source):
    //     ReportDataSource::KeptInPlace kept(source);
    class KeptInPlace {
    public:
        explicit KeptInPlace(ReportDataSource *source) : m_source(source), m_position(source ? source->position() : 0)
        {
            if (m_source)
                m_source->disableControls();
        }
        ~KeptInPlace()
        {
            if (m_source) {
                m_source->setPosition(m_position);
                m_source->enableControls();
            }
        }
        KeptInPlace(const KeptInPlace &) = delete;
        KeptInPlace &operator=(const KeptInPlace &) = delete;

    private:
        ReportDataSource *m_source;
        int m_position;
    };
};

} // namespace quintor::report
