#pragma once
// The quote as the client receives it (Letter, portrait): the office's letterhead, who sends
// it and to whom, the items grouped "Serviços" then "Taxas" with a sub-total each, the
// total, the documents the client must bring, the terms, the agreement with its tick boxes,
// the signatures and the date line.

#include "report/Report.h"
#include "report/ReportOffice.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>

class QWidget;

namespace quintor {

class DataSet;

namespace report {
class DataSetReportSource;
}

class TFormRelOrcamento
{
public:
    explicit TFormRelOrcamento(const QSqlDatabase &db = QSqlDatabase::database(),
        const report::ReportOffice &office = report::ReportOffice::current());
    ~TFormRelOrcamento();

    // Reads the quote and its required documents; false when there is no such quote (or it has
    // no client or collaborator).
    bool abre(const QString &numero);
    report::ReportDocument layout() const { return m_report.layout(); }
    report::Report &report() { return m_report; }
    static void mostra(const QString &numero, const QSqlDatabase &db, QWidget *parent = nullptr);

    // Each description preceded by a blank, joined, cut at 200 characters.
    static QString documentosNecessarios(const QStringList &descricoes);
    // "<city-UF>, <day> de <month> de <year>." (the day without a leading zero).
    static QString linhaData(const QString &cidade, const QDate &data);
    // The group caption of a service classification: "Taxas" for "T", else "Serviços".
    static QString grupo(const QString &classificacao);

    DataSet *QueryOrcamento = nullptr;
    QString Documentos;

private:
    void montaCabecalho(const report::ReportOffice &office);
    void montaTitulo();
    void montaItens();
    void montaResumo(const report::ReportOffice &office);

    QSqlDatabase m_db;
    report::Report m_report;
    std::unique_ptr<DataSet> m_orcamento;
    std::unique_ptr<report::DataSetReportSource> m_fonte;
};

}  // namespace quintor
