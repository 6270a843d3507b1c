#pragma once
// Registry of the client groups (GRUPOS): an integer code typed by the user and a description.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class TFormCadGrupos : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadGrupos(QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditDescricao = nullptr;
};

} // namespace quintor
