#pragma once
// The billing notice of one client and reference month, previewed from the billing window:
// the office's header on every page, the client's block with the due date, one line per
// entry (code, service, catalogue value, quantity, entry value), the total, and at the foot
// of each page the acknowledgement the client signs. Letter paper, portrait.
//
// Everything is read by key when the notice is opened: the client's row, the entries with
// their services and their total.

#include "db/RefMonth.h"
#include "report/Report.h"
#include "report/ReportOffice.h"

#include <QDate>
#include <QSqlDatabase>
#include <QVariantMap>

#include <memory>

class QWidget;

namespace quintor {

class DataSet;

namespace report {
class DataSetReportSource;
}

class TQRNotCob {
public:
    explicit TQRNotCob(const QSqlDatabase &db, const report::ReportOffice &office = report::ReportOffice::current());
    ~TQRNotCob();

    // Reads the client, its entries of the month and their total (three statements).
    void abre(int cliente, const RefMonth &referencia);

    report::Report &report() { return m_report; }
    report::ReportDocument layout() const { return m_report.layout(); }
    void Preview(QWidget *parent = nullptr) const;
    bool ExportToPdf(const QString &fileName) const;

    double total() const { return m_total; }
    QVariant cliente(const QString &campo) const { return m_cliente.value(campo.toUpper()); }
    // "Pagamento sem multa até o dia " and the due date: the client's due day in the month
    // after the reference.
    QString linhaVencimento() const;

    // The texts of the foot of the page.
    static QString textoConcordancia(const QString &nomeEscritorio);
    // "<city>, dd de <month> de yyyy."
    static QString linhaData(const QString &cidade, const QDate &data);
    static QString textoAssinatura() { return QStringLiteral("Assinatura do Responsável pela Empresa"); }

    DataSet *QueryLancamentos = nullptr;

private:
    void montaCabecalho(const report::ReportOffice &office);
    void montaCliente();
    void montaLancamentos();
    void montaRodape(const report::ReportOffice &office);

    QSqlDatabase m_db;
    report::Report m_report;
    std::unique_ptr<DataSet> m_lancamentos;
    std::unique_ptr<report::DataSetReportSource> m_fonte;
    QVariantMap m_cliente;  // by upper-case column name
    RefMonth m_referencia;
    double m_total = 0.0;
    QDate m_hoje;
};

} // namespace quintor
