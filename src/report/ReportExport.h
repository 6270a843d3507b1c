#pragma once
// The data of a laid-out report (one row per detail band) written as a spreadsheet or an
// HTML table, offered by the preview next to PDF.

#include "report/ReportDocument.h"

namespace quintor::report {

class ReportExport {
public:
    // A real .xlsx file: a header row with the column titles, then the rows; texts that
    // read as Brazilian numbers ("1.234,50") are written as numbers.
    static bool writeXlsx(const ReportDocument &doc, const QString &fileName);
    // An HTML page with the title and one table.
    static bool writeHtml(const ReportDocument &doc, const QString &fileName);
    // The HTML text itself.
    static QString html(const ReportDocument &doc);
};

} // namespace quintor::report
