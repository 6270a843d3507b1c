#pragma once
// "Relação de Protocolos": the protocols of a range of numbers of one year, one boxed line
// each (number, date, company, procedures, who received, date received). With the
// procedures detailed, the first procedures block is printed whole instead of one line.

#include "framework/TFormRelPadrao.h"
#include "workflow/ProtocoloRegras.h"

#include <QSqlDatabase>

#include <memory>

namespace quintor {

class DataSet;

namespace report {
class DataSetReportSource;
}

class TFormRelRelacaoProtocolos : public TFormRelPadrao
{
public:
    TFormRelRelacaoProtocolos(bool detalharProcedimentos, const QSqlDatabase &db = QSqlDatabase::database(),
        const report::ReportOffice &office = report::ReportOffice::current());
    ~TFormRelRelacaoProtocolos() override;

    // Reads the protocols of the range; the subtitle names the two boxes as typed.
    void abre(const FaixaRelacaoProtocolos &faixa, const QString &subtitulo);

    DataSet *QueryRelacao = nullptr;

private:
    std::unique_ptr<DataSet> m_relacao;
    std::unique_ptr<report::DataSetReportSource> m_fonte;
};

}  // namespace quintor
