#pragma once
// The elaboration checklist with the city: a block per client (code and company in bold;
// under the name the registration, the regime type and the city) beside three empty boxes
// "Elaboração", "Emissão" and "Controle Entrega", and a rule under each block.

#include "control/RelatorioControle.h"

namespace quintor {

class TFormRelControleElaboracao : public RelatorioControle {
public:
    explicit TFormRelControleElaboracao(const QSqlDatabase &db = QSqlDatabase::database(),
                                        const report::ReportOffice &office = report::ReportOffice::current());
};

} // namespace quintor
