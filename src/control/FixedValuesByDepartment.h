#pragma once
// The data of "Por Responsáveis": every active client with its four responsible people and
// the fixed monthly value each department bills it, computed per run by one statement (no
// shared working table: two workstations never mix their figures, and a failure prints
// nothing). The value of a fixed service is its catalogue price (SERVICOS.NVALOR; the
// quantity and value kept per client are not used); a percentage service ("P") is worth that
// many hundredths of its currency's latest quote, and nothing when the currency has no quote.
// Department "C" goes to NVALOR_CONTABIL, "F" to NVALOR_FISCAL, "P" to NVALOR_PESSOAL, "A" to
// NVALOR_ABERTURA; any other adds nothing. A client without fixed services has the four
// values NULL (printed empty) and NTOTAL 0.

#include "report/ReportTableSource.h"

#include <QSqlDatabase>

#include <memory>

namespace quintor {

class FixedValuesByDepartment
{
public:
    static QString statement();
    // The rows, in client code order, with NTOTAL (the sum of the four values) appended.
    static std::unique_ptr<report::ReportTableSource> read(const QSqlDatabase &db);
};

}  // namespace quintor
