#pragma once
// "Clientes em Débito": the clients whose billing of one month is open (MonthDebtors), with
// code, name, phone, billed, paid and open amounts, and the totals of the three amounts.

#include "billing/MonthDebtors.h"
#include "framework/TFormRelPadrao.h"

#include <memory>

namespace quintor {

namespace report {
class ReportTableSource;
}

class TFormRelClientesDebito : public TFormRelPadrao {
public:
    explicit TFormRelClientesDebito(const report::ReportOffice &office = report::ReportOffice::current());
    ~TFormRelClientesDebito() override;

    // The list of the month typed as `boxText` ("032024", the subtitle's text).
    void carrega(const QString &boxText, const QList<MonthDebtor> &debtors);

private:
    std::unique_ptr<report::ReportTableSource> m_linhas;
};

} // namespace quintor
