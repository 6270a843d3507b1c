#pragma once
// "Informar Deduções": the deduction and its history (upper case, up to 20 characters) of the
// current row of DARF_EMPRESA (normal regime).

#include "taxes/TFormDlgEditaLinha.h"

namespace quintor {

class TFormDlgInformarDeducao : public TFormDlgEditaLinha {
    Q_OBJECT
public:
    TFormDlgInformarDeducao(DataSet &row, QWidget *parent = nullptr);

    // Runs the dialog over the current row of `row`: true after "OK" (the row is left in edit
    // for the caller to post), false with the row as it was.
    static bool executa(DataSet &row, QWidget *parent = nullptr);

    DBEdit *DBEditValor = nullptr;
    DBEdit *DBEditHistorico = nullptr;
};

} // namespace quintor
