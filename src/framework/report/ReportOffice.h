#pragma once
// The office's identification printed on reports and documents (installation data): set
// once at start-up by the data module, read by the report headers.

#include <QImage>
#include <QString>

namespace quintor::report {

struct ReportOffice {
    QString name;          // company name
    QString address;       // street address line (with district and phones where the office writes them)
    QString cnpj;
    QString postalLine;    // postal code, city and state
    QString phones;
    QString email;
    QString city;          // city and state abbreviation of the date lines
    QImage logo;

    static const ReportOffice &current();
    static void setCurrent(const ReportOffice &office);
};

} // namespace quintor::report
