#pragma once
// The receipt control list: the clients the refined search lists, three lines each (code
// and company; phone and contact; delivery and personnel responsible) beside two empty boxes
// "DATA DO RECEBIMENTO" and "RECEBEDOR", ordered by code, under a title and subtitle the
// user types.

#include "framework/TFormRelPadrao.h"

#include <QList>
#include <QSqlDatabase>

#include <memory>

namespace quintor {

class DataSet;

namespace report {
class DataSetReportSource;
}

class TFormRelControleRecebimento : public TFormRelPadrao {
public:
    explicit TFormRelControleRecebimento(const QSqlDatabase &db = QSqlDatabase::database(),
                              const report::ReportOffice &office = report::ReportOffice::current());
    ~TFormRelControleRecebimento() override;

    // Reads the clients of the codes (none: no rows).
    void abre(const QList<int> &codigos, const QString &titulo, const QString &subtitulo);

    DataSet *QueryControle = nullptr;

private:
    std::unique_ptr<DataSet> m_query;
    std::unique_ptr<report::DataSetReportSource> m_fonte;
};

} // namespace quintor
