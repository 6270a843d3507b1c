#pragma once
// The office's identification printed on reports and documents (company name, address,
// CNPJ, phones, fax, e-mail, city of the date lines, logo, line of business, initials,
// contact person and extension) and the sender's name of its e-mail: installation data read
// from the section [Empresa] of the INI file, with the demo office as default.

#include "report/ReportOffice.h"

#include <QString>

namespace quintor {

class IniFile;

report::ReportOffice officeDocumentIdentity(const IniFile &ini, const QString &programFolder);

} // namespace quintor
