#pragma once
// The departments' monthly follow-up sheet: one block per client (code and company name) and
// seven boxed columns whose two-line titles the command gives; under every title the header
// prints "DATA VENC" and a blank date to be filled by hand.

#include "control/TFormRelFormulario.h"

namespace quintor {

class TFormRelAcompanhamento : public TFormRelFormulario
{
public:
    // `titulos`: line 1 and line 2 of each column's title.
    explicit TFormRelAcompanhamento(const QList<QStringList> &titulos);
};

}  // namespace quintor
