#pragma once
// Registry of the unions (SINDICATOS) the clients belong to: a code of up to three
// characters typed by the user (letters allowed), the name and a phone number. Its rights
// are those of the client registry.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class TFormCadSindicatos : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadSindicatos(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditNome = nullptr;
    DBEdit *DBEditTelefone = nullptr;
};

} // namespace quintor
