#pragma once
// The protocol sheet: two identical copies of one protocol on one Letter page, one above
// the other, separated by a dash-dot cutting line that starts with a pair of scissors. One
// copy goes with the documents, the other comes back signed. The copies are laid out on the
// page (not printer copies); long texts grow, and a copy that no longer fits its half of the
// page moves the next one down (to the next page when needed).

#include "report/Report.h"
#include "report/ReportOffice.h"

#include <QSqlDatabase>

#include <memory>

class QWidget;

namespace quintor {

class DataSet;

namespace report {
class DataSetReportSource;
class ReportRowsSource;
}  // namespace report

class TFormEmissaoProtocolo
{
public:
    explicit TFormEmissaoProtocolo(const QSqlDatabase &db = QSqlDatabase::database(),
        const report::ReportOffice &office = report::ReportOffice::current());
    ~TFormEmissaoProtocolo();

    // Reads the protocol `numero`; false when it does not exist.
    bool abre(const QString &numero);
    report::ReportDocument layout() const { return m_report.layout(); }
    report::Report &report() { return m_report; }
    // Reads the protocol and previews its sheet (nothing for a protocol that does not exist).
    static void mostra(const QString &numero, QWidget *parent = nullptr);

    // The scissors at the start of the cutting line (a drawing: the report fonts have no glyph).
    static QImage tesoura();

    DataSet *QueryProtocolo = nullptr;

private:
    void montaVia(report::ReportBand &band, const report::ReportOffice &office);
    void montaCorte(report::ReportBand &band);

    report::Report m_report;
    std::unique_ptr<DataSet> m_protocolo;
    std::unique_ptr<report::DataSetReportSource> m_fonte;
    std::unique_ptr<report::ReportRowsSource> m_vias;
};

}  // namespace quintor
