/*
 * Builds the sub-detail's bands, each pointing back to this sub-detail through m_subDetail. The
 * detail band exists from construction; the header and footer are made only when first asked for.
 */
#include "report/ReportSubDetail.h"

namespace quintor::report {

ReportSubDetail::ReportSubDetail(ReportDataSource *source)
    : m_source(source), m_band(std::make_unique<ReportBand>(BandType::SubDetail, 0))
{
    m_band->m_subDetail = this;
}

ReportBand &ReportSubDetail::header()
{
    // The band is created only once, so later calls return the same band.
    if (!m_header) {
        m_header = std::make_unique<ReportBand>(BandType::GroupHeader, 0);
        m_header->m_subDetail = this;
    }
    return *m_header;
}

ReportBand &ReportSubDetail::footer()
{
    if (!m_footer) {
        m_footer = std::make_unique<ReportBand>(BandType::GroupFooter, 0);
        m_footer->m_subDetail = this;
    }
    return *m_footer;
}

} // namespace quintor::report
