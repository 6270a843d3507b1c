#pragma once
// The base of the routine lists ("Rotina de Atendimento", landscape): "EMP" and "NOME" per
// client under one or two group headers (outermost first). A header prints when its value
// changes (an outer change prints the inner header again) and never starts a new page.

#include "control/TFormRelControle.h"

#include <QList>

namespace quintor {

class TFormRelRotinaAtendimento : public TFormRelControle
{
public:
    struct Grupo {
        QString field;  // the value that starts a new group
        QString printed;  // what the header prints
    };

protected:
    explicit TFormRelRotinaAtendimento(const QList<Grupo> &grupos);
};

}  // namespace quintor
