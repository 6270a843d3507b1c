#pragma once
// What the two yearly reports of the reconciliation share: the standard report over the
// rows of the table for one year (BillingReconciliation::sqlYearRows) with "Ano " + the year
// as subtitle.

#include "framework/TFormRelPadrao.h"

#include <QFont>
#include <QSqlDatabase>

#include <memory>

namespace quintor {

class DataSet;

namespace report {
class DataSetReportSource;
}

class ReconciliationYearReport : public TFormRelPadrao {
public:
    ~ReconciliationYearReport() override;

    // Reads the rows of `year` (the table must hold that year) and sets the subtitle.
    void abre(const QString &year);

    DataSet *QueryApuracao = nullptr;

protected:
    ReconciliationYearReport(const QSqlDatabase &db, const report::ReportOffice &office);

    // The lines' font (Arial of `points`) and the titles' (the same, bold); the columns of the
    // client's code and name with their titles at `titleY` of the column header. Returns where
    // the next column starts.
    qreal colunasCliente(qreal points, qreal titleY);
    // An amount column of `width` at `x`: its title at `titleY` and the field with `mask`.
    void colunaValor(const QString &title, const QString &field, qreal x, qreal width, qreal titleY,
                     const QString &mask);

    QFont m_fonteLinhas;
    QFont m_fonteTitulos;

private:
    std::unique_ptr<DataSet> m_apuracao;
    std::unique_ptr<report::DataSetReportSource> m_fonte;
};

} // namespace quintor
