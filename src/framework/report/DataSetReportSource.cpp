/*
 * Adapts a DataSet to the report engine's row cursor, passing field metadata, values and
 * navigation straight to the data set. The data set has no position after its last record, so the
 * adapter keeps its own past-the-end flag. first() clears the flag unless the set is empty, and
 * next() sets it instead of moving off the last record. position() and setPosition() map that
 * state to recordCount().
 */
#include "framework/report/DataSetReportSource.h"

#include "db/DataSet.h"

namespace quintor::report {

void DataSetReportSource::open()
{
    if (!m_ds->isActive())
        m_ds->open();
}

void DataSetReportSource::first()
{
    m_ds->first();
    m_past = m_ds->isEmpty();
}

void DataSetReportSource::next()
{
    if (m_past)
        return;
    // On the last record (recNo 4 of 5), the cursor stays put and only the flag moves, so value()
    // still reads that record.
    if (m_ds->recNo() >= m_ds->recordCount() - 1)
        m_past = true;
    else
        m_ds->next();
}

bool DataSetReportSource::eof() const
{
    return m_past || m_ds->isEmpty();
}

int DataSetReportSource::recordCount() const
{
    return m_ds->recordCount();
}

int DataSetReportSource::fieldCount() const
{
    return m_ds->fieldCount();
}

ReportFieldInfo DataSetReportSource::fieldInfo(int index) const
{
    const Field *f = m_ds->field(index);
    ReportFieldInfo info;
    info.name = f->fieldName();
    info.displayLabel = f->displayLabel;
    // A field without a display width of its own is shown as wide as its size.
    info.displayWidth = f->displayWidth > 0 ? f->displayWidth : f->size;
    info.displayFormat = f->displayFormat;
    info.visible = f->visible;
    info.size = f->size;
    info.tag = f->tag;
    info.alignment = f->alignment;
    switch (f->type()) {
    case FieldType::String: info.type = ReportFieldType::String; break;
    case FieldType::Integer: info.type = ReportFieldType::Integer; break;
    case FieldType::Float: info.type = ReportFieldType::Float; break;
    case FieldType::DateTime: info.type = ReportFieldType::DateTime; break;
    case FieldType::Boolean: info.type = ReportFieldType::Boolean; break;
    case FieldType::Memo: info.type = ReportFieldType::Memo; break;
    }
    return info;
}

int DataSetReportSource::fieldIndex(const QString &name) const
{
    const Field *f = m_ds->findField(name);
    return f ? f->index() : -1;
}

QVariant DataSetReportSource::value(int index) const
{
    return m_ds->field(index)->value();
}

int DataSetReportSource::position() const
{
    // Past the end reads as recordCount(), for example 5 for five records; a negative recNo reads
    // as 0.
    return m_past ? m_ds->recordCount() : qMax(0, m_ds->recNo());
}

void DataSetReportSource::setPosition(int position)
{
    if (m_ds->isEmpty()) {
        m_past = true;
        return;
    }
    // Any position from recordCount() upward restores the past-the-end state while the data set
    // sits on its last record, so a saved position() past the end comes back as it was.
    m_past = position >= m_ds->recordCount();
    m_ds->setRecNo(qBound(0, position, m_ds->recordCount() - 1));
}

void DataSetReportSource::disableControls()
{
    m_ds->disableControls();
}

void DataSetReportSource::enableControls()
{
    m_ds->enableControls();
}

} // namespace quintor::report
