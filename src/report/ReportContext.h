#pragma once
// What a band hook, an item hook or a computed value sees while a report is laid out: the
// current record, the page number, the record number and the printing date and time.

#include "report/ReportDocument.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace quintor::report {

class Report;
class ReportDataSource;

class ReportContext {
public:
    // The value of `field` in the current record of the band's data source, or of the
    // report's data source when the band's own does not have it. Invalid when no source has it.
    QVariant value(const QString &field) const;
    // The value as the data source's display format writes it.
    QString displayText(const QString &field) const;

    int pageNumber() const { return m_page; }
    int recordNumber() const { return m_record; }          // 1-based record of the report's source
    int subRecordNumber() const { return m_subRecord; }    // 1-based record of the sub-detail
    BandType band() const { return m_band; }
    QDateTime printDateTime() const { return m_now; }
    const Report &report() const { return *m_report; }
    ReportDataSource *dataSource() const { return m_master; }
    ReportDataSource *bandSource() const { return m_source ? m_source : m_master; }

private:
    friend class ReportLayouter;
    const Report *m_report = nullptr;
    ReportDataSource *m_master = nullptr;
    ReportDataSource *m_source = nullptr;
    int m_page = 0;
    int m_record = 0;
    int m_subRecord = 0;
    BandType m_band = BandType::Detail;
    QDateTime m_now;
};

} // namespace quintor::report
