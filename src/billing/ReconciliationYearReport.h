#pragma once
// What the two yearly reports of the reconciliation share: the standard report over the
// rows of the table for one year (BillingReconciliation::sqlYearRows) with "Ano " + the year
// as subtitle.

#include "framework/TFormRelPadrao.h"

#include <QSqlDatabase>

#include <memory>

namespace quintor {

class DataSet;

namespace report {
class DataSetReportSource;
}

class ReconciliationYearReport : public TFormRelPadrao
{
public:
    ~ReconciliationYearReport() override;

    // Reads the rows of `year` (the table must hold that year) and sets the subtitle.
    void abre(const QString &year);

    DataSet *QueryApuracao = nullptr;

protected:
    ReconciliationYearReport(const QSqlDatabase &db, const report::ReportOffice &office);

private:
    std::unique_ptr<DataSet> m_apuracao;
    std::unique_ptr<report::DataSetReportSource> m_fonte;
};

}  // namespace quintor
