#pragma once
// The receipts of the print queue (PAGAMENTOS with RECIBO_EMITIDO 'N'), one after the other on
// letter paper: number and amount, the amount in words filled with asterisks over two lines,
// payee and reference, the confirmation, the date line, the signature of the office's
// financial sector with its identification, and a box with the amount's components. Nothing
// is printed when the queue is empty.

#include "framework/report/ReportPreview.h"
#include "report/Report.h"
#include "report/ReportOffice.h"

#include <QList>
#include <QSqlDatabase>

#include <memory>

class QWidget;

namespace quintor {

class DataSet;

namespace report {
class DataSetReportSource;
}

class TFormRelReciboPagamento {
public:
    explicit TFormRelReciboPagamento(const QSqlDatabase &db = QSqlDatabase::database(),
        const report::ReportOffice &office = report::ReportOffice::current());
    ~TFormRelReciboPagamento();

    // Reads the queue (one statement).
    void abre();
    // The numbers of the receipts read, in the order printed.
    QList<double> numeros() const;
    // Numbers of the receipts read whose amount is negative: such a queue is not printed.
    QList<double> numerosNegativos() const;
    static QString msgNegativos(const QList<double> &numeros);

    report::Report &report() { return m_report; }
    report::ReportDocument layout() const { return m_report.layout(); }
    // Shows the preview and tells what the user did there (printed, saved).
    report::PreviewResult Preview(QWidget *parent = nullptr) const;

    DataSet *QueryRecibos = nullptr;

private:
    void montaRecibo(const report::ReportOffice &office);
    QList<double> valores(const QString &campo) const;

    report::Report m_report;
    std::unique_ptr<DataSet> m_recibos;
    std::unique_ptr<report::DataSetReportSource> m_fonte;
};

} // namespace quintor
