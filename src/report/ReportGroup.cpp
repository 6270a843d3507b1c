/*
 * Creates a group's bands: the header at construction with height 0, and the footer on the first
 * call to footer(). Each band points back to the group through the friend access on ReportBand.
 */
#include "report/ReportGroup.h"

namespace quintor::report {

ReportGroup::ReportGroup(const QString &field)
    : m_field(field), m_header(std::make_unique<ReportBand>(BandType::GroupHeader, 0))
{
    m_header->m_group = this;
}

ReportGroup::ReportGroup(ReportItem::ValueFunction expression)
    : m_expression(std::move(expression)), m_header(std::make_unique<ReportBand>(BandType::GroupHeader, 0))
{
    m_header->m_group = this;
}

ReportBand &ReportGroup::footer()
{
    if (!m_footer) {
        m_footer = std::make_unique<ReportBand>(BandType::GroupFooter, 0);
        m_footer->m_group = this;
    }
    return *m_footer;
}

} // namespace quintor::report
