/*
 * Reads fields of the current record for hooks and computed values, checking the band's own data
 * source before the report's.
 */
#include "report/ReportContext.h"

#include "report/ReportDataSource.h"
#include "report/ReportItem.h"

namespace quintor::report {

QVariant ReportContext::value(const QString &field) const
{
    for (ReportDataSource *src : {m_source, m_master}) {
        if (!src)
            continue;
        const int i = src->fieldIndex(field);
        // The first source that has the field decides: at its end it gives an invalid value rather
        // than falling back to the report's source.
        if (i >= 0)
            return src->eof() ? QVariant() : src->value(i);
    }
    return QVariant();
}

QString ReportContext::displayText(const QString &field) const
{
    for (ReportDataSource *src : {m_source, m_master}) {
        if (!src)
            continue;
        const int i = src->fieldIndex(field);
        if (i >= 0)
            return src->eof() ? QString() : formatReportValue(src->value(i), src->fieldInfo(i).displayFormat);
    }
    return QString();
}

} // namespace quintor::report
