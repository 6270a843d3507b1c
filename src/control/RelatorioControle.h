#pragma once
// What the elaboration checklists share: the standard report over one query of clients with
// the short regime descriptions computed for every row, the command's lines appended to the
// statement, its registration and type columns bound into the detail, its title and
// subtitle. The two layouts place the bands.

#include "control/ControleElaboracao.h"
#include "framework/TFormRelPadrao.h"

#include <QSqlDatabase>

#include <memory>

class QWidget;

namespace quintor {

class DataSet;

namespace report {
class DataSetReportSource;
}

class RelatorioControle : public TFormRelPadrao {
public:
    ~RelatorioControle() override;

    // Opens the command's clients and sets the columns and labels it names.
    void abre(const ComandoControle &comando);

    DataSet *QueryControle = nullptr;
    report::ReportItem *QRDBTextTipo = nullptr;
    report::ReportItem *QRDBTextRegistro = nullptr;

protected:
    RelatorioControle(LayoutControle layout, const QSqlDatabase &db, const report::ReportOffice &office);
    // An empty box the staff fill by hand.
    static void caixa(report::ReportBand &band, qreal x, qreal y, qreal largura, qreal altura);
    // A column title of the header band, boxed or not.
    static void tituloColuna(report::ReportBand &band, const QString &texto, qreal x, qreal largura, bool emCaixa);

private:
    LayoutControle m_layout;
    std::unique_ptr<DataSet> m_query;
    std::unique_ptr<report::DataSetReportSource> m_fonte;
};

// The report of a command's layout, opened.
std::unique_ptr<RelatorioControle> criaRelatorioElaboracao(
    const ComandoControle &comando, const QSqlDatabase &db = QSqlDatabase::database(),
    const report::ReportOffice &office = report::ReportOffice::current());

// Opens the command's report and previews it (a report without clients says so).
void mostraRelatorioElaboracao(const ComandoControle &comando, QWidget *parent);

} // namespace quintor
