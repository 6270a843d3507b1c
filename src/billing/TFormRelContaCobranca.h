#pragma once
// "Demonstrativo de Serviços Realizados": the current account of a year (CurrentAccount), one
// page per client: the client's identification, one line per reference month with what was
// billed, paid and is open, the client's totals, the office's request to settle the debt with
// the contact person to call, the date line and the client's signature rule.

#include "billing/CurrentAccount.h"
#include "framework/TFormRelPadrao.h"

#include <QDate>

#include <memory>

namespace quintor {

namespace report {
class ReportTableSource;
}

class TFormRelContaCobranca : public TFormRelPadrao {
public:
    explicit TFormRelContaCobranca(const report::ReportOffice &office = report::ReportOffice::current());
    ~TFormRelContaCobranca() override;

    // "Fortaleza-CE,5 de março de 2024.": the city, a comma without a blank, the day without a
    // leading zero, the month's name and a full stop.
    static QString linhaData(const QString &city, const QDate &date);
    // The line naming whom the client calls about the statement.
    static QString linhaContato(const report::ReportOffice &office);

    // The statement of `year` over these lines (one page per client).
    void carrega(const QString &year, const QList<CurrentAccountLine> &lines);

private:
    void montaCliente();
    void montaTotais(const report::ReportOffice &office);

    std::unique_ptr<report::ReportTableSource> m_linhas;
};

} // namespace quintor
