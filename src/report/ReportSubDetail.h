#pragma once
// A sub-detail: for every record of the report, the records of a second data source (the
// partners of a client, the items of a quote), each printed in the sub-detail band, with an
// optional header and footer around them.

#include "report/ReportBand.h"

namespace quintor::report {

class ReportDataSource;

class ReportSubDetail {
public:
    explicit ReportSubDetail(ReportDataSource *source);

    ReportDataSource *dataSource() const { return m_source; }
    ReportBand &band() { return *m_band; }
    const ReportBand &band() const { return *m_band; }
    ReportBand &header();
    ReportBand &footer();
    ReportBand *headerOrNull() const { return m_header.get(); }
    ReportBand *footerOrNull() const { return m_footer.get(); }

    // Run before the records are read for a master record (to follow the master, when the
    // source does not do it by itself).
    std::function<void(const ReportContext &)> beforeOpen;

private:
    ReportDataSource *m_source;
    std::unique_ptr<ReportBand> m_band, m_header, m_footer;
};

} // namespace quintor::report
