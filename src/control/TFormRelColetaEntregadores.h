#pragma once
// The couriers' timetable "Cronograma de Coleta de Documentos" (landscape): five columns,
// Monday to Friday, each line showing under every weekday the code and name of that day's
// next client. The subtitle is the delivery person.

#include "control/TFormRelControle.h"

namespace quintor {

class TFormRelColetaEntregadores : public TFormRelControle
{
public:
    TFormRelColetaEntregadores();

    static QString titulo() { return QStringLiteral("Cronograma de Coleta de Documentos"); }
};

}  // namespace quintor
