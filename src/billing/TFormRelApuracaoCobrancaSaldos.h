#pragma once
// "Apuração da Cobrança (Saldos)": the reconciliation table of a year as balances, one line
// per client: the credit minus the debit of each month (a month without movement counts as
// 0) and the final balance. Landscape.

#include "billing/ReconciliationYearReport.h"

namespace quintor {

class TFormRelApuracaoCobrancaSaldos : public ReconciliationYearReport {
public:
    explicit TFormRelApuracaoCobrancaSaldos(const QSqlDatabase &db = QSqlDatabase::database(),
        const report::ReportOffice &office = report::ReportOffice::current());
    ~TFormRelApuracaoCobrancaSaldos() override;
};

} // namespace quintor
