/*
 * Holds a report data source in memory: a list of declared fields, a lower-case name index, and
 * rows of values. value() reads a cell of the current row by field index.
 */
#include "report/ReportTableSource.h"

namespace quintor::report {

int ReportTableSource::addField(const ReportFieldInfo &info)
{
    m_fields.append(info);
    const int index = int(m_fields.size()) - 1;
    // Lookup by name ignores case. A second field with the same lower-case name takes the name
    // over, but both fields stay in the list.
    m_byName.insert(info.name.toLower(), index);
    return index;
}

int ReportTableSource::addField(const QString &name, ReportFieldType type, const QString &displayLabel,
                                int displayWidth)
{
    ReportFieldInfo info;
    info.name = name;
    info.type = type;
    info.displayLabel = displayLabel;
    info.displayWidth = displayWidth;
    return addField(info);
}

void ReportTableSource::addRow(const QVariantList &values)
{
    QVariantList row = values;
    // Short rows are padded with null values up to the number of fields declared so far. Rows that
    // are longer are kept whole.
    while (row.size() < m_fields.size())
        row.append(QVariant());
    m_rows.append(row);
}

int ReportTableSource::fieldIndex(const QString &name) const
{
    return m_byName.value(name.toLower(), -1);
}

QVariant ReportTableSource::value(int index) const
{
    // At eof, or with a negative index, this gives a null value. An index beyond the row also
    // gives null.
    if (m_current < 0 || m_current >= m_rows.size() || index < 0)
        return QVariant();
    const QVariantList &row = m_rows.at(m_current);
    return index < row.size() ? row.at(index) : QVariant();
}

} // namespace quintor::report
