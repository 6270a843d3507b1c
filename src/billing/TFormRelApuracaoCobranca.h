#pragma once
// "Relatório de Apuração Cobrança": the reconciliation table of a year, one line per client
// (code and name), the debit and the credit of each month (a month without movement blank),
// and the final balance (credits - debits), with the sum of the balances at the end. Legal
// paper, landscape.

#include "billing/ReconciliationYearReport.h"

namespace quintor {

class TFormRelApuracaoCobranca : public ReconciliationYearReport {
public:
    explicit TFormRelApuracaoCobranca(const QSqlDatabase &db = QSqlDatabase::database(),
        const report::ReportOffice &office = report::ReportOffice::current());
    ~TFormRelApuracaoCobranca() override;
};

} // namespace quintor
