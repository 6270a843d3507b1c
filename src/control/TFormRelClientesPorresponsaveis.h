#pragma once
// "Relação de Clientes" by responsible people (landscape): per active client its four
// responsible people and the fixed monthly value of each department with their total, and
// the sums of the five value columns at the end.

#include "control/TFormRelControle.h"

namespace quintor {

class TFormRelClientesPorresponsaveis : public TFormRelControle
{
public:
    TFormRelClientesPorresponsaveis();

    static QString valueMask() { return QStringLiteral("#,##0.00"); }
    static QString sumMask() { return QStringLiteral("0.00"); }
};

}  // namespace quintor
