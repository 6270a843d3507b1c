#pragma once
// The standard report: a banded report on Letter paper with 0.5-inch margins, a page header
// with the office's identification, "Quintor XE", date, time and page number, the title
// and subtitle centred; a column header band (silver, a line along its bottom) and a
// detail band. Prints nothing when its data is empty. The print-options dialog fills it
// at run time; reports of the system build on it and keep its page header.

#include "report/Report.h"
#include "report/ReportOffice.h"

#include <QString>

class QPrinter;
class QWidget;

namespace quintor {

class TFormRelPadrao {
public:
    explicit TFormRelPadrao(const report::ReportOffice &office = report::ReportOffice::current());
    virtual ~TFormRelPadrao();

    report::Report &report() { return m_report; }
    const report::Report &report() const { return m_report; }

    void setTitulo(const QString &title);
    void setSubTitulo(const QString &subtitle);
    void setDataSource(report::ReportDataSource *source) { m_report.setDataSource(source); }

    // The report's pages.
    report::ReportDocument layout() const { return m_report.layout(); }
    // Shows the preview modally (through the UI seam).
    void Preview(QWidget *parent = nullptr) const;
    // Prints on `printer` (the program's current printer when null). False on failure.
    bool Print(QPrinter *printer = nullptr) const;
    bool ExportToPdf(const QString &fileName) const;

    // The bands and labels of the page header.
    report::ReportBand *PageHeaderBand = nullptr;
    report::ReportBand *ColumnHeaderBand = nullptr;
    report::ReportBand *DetailBand = nullptr;
    report::ReportItem *QRLabelTit = nullptr;
    report::ReportItem *QRLabelSubTit = nullptr;

    // The header band's background (labels of the column header take it).
    static QColor headerColor() { return QColor(0xc0, 0xc0, 0xc0); }

private:
    report::Report m_report;
};

} // namespace quintor
