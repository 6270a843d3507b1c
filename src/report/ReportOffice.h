#pragma once
// The office's identification printed on reports and documents and used as the sender of
// its e-mail (installation data): set once at start-up, read by the reports and screens.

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
    QString fax;
    QString lineOfBusiness;    // printed under the name on letters
    QString initials;          // the office's initials on tax forms and bank slips ("R&M")
    QString contactPerson;     // who answers clients' questions about their accounts
    QString contactExtension;  // that person's phone extension
    QString mailDisplayName;   // the sender's name (and organisation) of the office's e-mail

    static const ReportOffice &current();
    static void setCurrent(const ReportOffice &office);
};

} // namespace quintor::report
