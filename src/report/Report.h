#pragma once
// A banded report, declared once and laid out into pages:
//
//     Report r;
//     r.pageSetup().paper = QPageSize::Letter;
//     r.setDataSource(&rows);
//     r.band(BandType::PageHeader).setHeight(40).addSystemData(SystemData::PageNumber, {600, 2, 100, 13}, "Página: ");
//     ReportGroup &g = r.addGroup("CCODREDUZIDO");
//     g.header().setHeight(16).addField("CNOME", {2, 2, 300, 13}).setBold();
//     r.band(BandType::Detail).setHeight(14).addField("NVALOR", {400, 1, 80, 13}).setMask("#,##0.00");
//     g.footer().setHeight(16).addSum("NVALOR", {400, 1, 80, 13}, AggregateScope::Group);
//     ReportDocument pages = r.layout();
//
// On each page: page header, the title (first page only), the column header (at the top of
// each page column), the body bands, and the page footer at the bottom. Body bands flow
// down the page columns. Group headers print when their expression changes, footers after
// the group's last record; the summary after the last record.

#include "report/ReportBand.h"
#include "report/ReportContext.h"
#include "report/ReportDocument.h"
#include "report/ReportGroup.h"
#include "report/ReportPageSetup.h"
#include "report/ReportSubDetail.h"

#include <QDateTime>
#include <map>

namespace quintor::report {

class ReportDataSource;

class Report {
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    ReportPageSetup &pageSetup() { return m_pageSetup; }
    const ReportPageSetup &pageSetup() const { return m_pageSetup; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    ReportDataSource *dataSource() const { return m_source; }
    void setDataSource(ReportDataSource *source) { m_source = source; }
    // With no record: no page at all (false) or the pages of the fixed bands (true, the default).
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool print) { m_printIfEmpty = print; }

    // The band of a kind printed once per page/report/record (Title, PageHeader,
    // ColumnHeader, Detail, Summary, PageFooter), created on first use.
    ReportBand &band(BandType type);
    ReportBand *bandOrNull(BandType type) const;

    // Groups, outermost first.
    ReportGroup &addGroup(const QString &field);
    ReportGroup &addGroup(ReportItem::ValueFunction expression);
    const std::vector<std::unique_ptr<ReportGroup>> &groups() const { return m_groups; }

    ReportSubDetail &addSubDetail(ReportDataSource *source);
    const std::vector<std::unique_ptr<ReportSubDetail>> &subDetails() const { return m_subDetails; }

    // The date and time printed by system data (now, when not set).
    void setPrintDateTime(const QDateTime &when) { m_printDateTime = when; }
    QDateTime printDateTime() const { return m_printDateTime; }

    // Lays the report out over its data source (from the first record; the source is left
    // where it was). Errors of the source propagate.
    ReportDocument layout() const;

private:
    ReportPageSetup m_pageSetup;
    QString m_title;
    ReportDataSource *m_source = nullptr;
    bool m_printIfEmpty = true;
    std::map<BandType, std::unique_ptr<ReportBand>> m_bands;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    std::vector<std::unique_ptr<ReportSubDetail>> m_subDetails;
    QDateTime m_printDateTime;
};

} // namespace quintor::report
