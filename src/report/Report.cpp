/*
 * Holds a banded report's declaration and hands it to ReportLayouter, which produces the pages.
 * Bands printed once per page, report or record sit in a map keyed by type and are made on first
 * use. Groups and sub-details are owned here, kept in the order added, and returned by reference
 * for the caller to fill.
 */
#include "report/Report.h"

#include "report/ReportLayouter.h"

namespace quintor::report {

Report::Report()
{
    // The paper defaults to A4.
    m_pageSetup.paper = QPageSize::A4;
}

Report::~Report() = default;

ReportBand &Report::band(BandType type)
{
    // Group header and footer, sub-detail and child bands do not belong in this map.
    Q_ASSERT(type != BandType::GroupHeader && type != BandType::GroupFooter && type != BandType::SubDetail
             && type != BandType::Child);
    auto &slot = m_bands[type];
    if (!slot)
        slot = std::make_unique<ReportBand>(type, 0);
    return *slot;
}

ReportBand *Report::bandOrNull(BandType type) const
{
    auto it = m_bands.find(type);
    return it == m_bands.end() ? nullptr : it->second.get();
}

ReportGroup &Report::addGroup(const QString &field)
{
    m_groups.push_back(std::make_unique<ReportGroup>(field));
    return *m_groups.back();
}

ReportGroup &Report::addGroup(ReportItem::ValueFunction expression)
{
    m_groups.push_back(std::make_unique<ReportGroup>(std::move(expression)));
    return *m_groups.back();
}

ReportSubDetail &Report::addSubDetail(ReportDataSource *source)
{
    m_subDetails.push_back(std::make_unique<ReportSubDetail>(source));
    return *m_subDetails.back();
}

ReportDocument Report::layout() const
{
    ReportLayouter layouter(*this);
    return layouter.run();
}

} // namespace quintor::report
