#pragma once
// The elaboration checklist with the fiscal responsible: code, company and responsible on
// the first line, registration and regime type under the name, beside three empty boxes
// "Dt.Transm.", "No. Recibo" and "Conclusão", and a rule under each block.

#include "control/RelatorioControle.h"

namespace quintor {

class TFormRelControleElaboracaoDacon : public RelatorioControle {
public:
    explicit TFormRelControleElaboracaoDacon(const QSqlDatabase &db = QSqlDatabase::database(),
                                             const report::ReportOffice &office = report::ReportOffice::current());
};

} // namespace quintor
