#include "billing/ReconciliationYearReport.h"

#include "billing/BillingReconciliation.h"
#include "db/DataSet.h"
#include "framework/report/DataSetReportSource.h"

namespace quintor {

ReconciliationYearReport::ReconciliationYearReport(const QSqlDatabase &db, const report::ReportOffice &office)
    : TFormRelPadrao(office), m_apuracao(std::make_unique<DataSet>(db))
{
    QueryApuracao = m_apuracao.get();
    QueryApuracao->setSql(BillingReconciliation::sqlYearRows());
    QueryApuracao->setReadOnly(true);
    m_fonte = std::make_unique<report::DataSetReportSource>(QueryApuracao);
    setDataSource(m_fonte.get());
}

ReconciliationYearReport::~ReconciliationYearReport() = default;

void ReconciliationYearReport::abre(const QString &year)
{
    setSubTitulo(QStringLiteral("Ano ") + year);
    QueryApuracao->close();
    QueryApuracao->setParam(QStringLiteral("CANO"), year);
    QueryApuracao->open();
}

}  // namespace quintor
