/*
 * Maps its own positions onto listed rows of another source, moving that source along with them.
 */
#include "report/ReportRowsSource.h"

namespace quintor::report {

ReportRowsSource::ReportRowsSource(ReportDataSource *source, QList<int> rows) : m_source(source), m_rows(std::move(rows))
{
}

void ReportRowsSource::setPosition(int position)
{
    // The position is clamped to 0..size; size means the end, where the underlying source is left
    // unmoved.
    m_current = qBound(qsizetype(0), qsizetype(position), m_rows.size());
    if (m_current < m_rows.size())
        m_source->setPosition(m_rows.at(m_current));
}

} // namespace quintor::report
