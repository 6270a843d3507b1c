#pragma once
// "Data do Pagamento": the payment date, interest and fine of the current row of DARF_EMPRESA (normal regime).

#include "taxes/TFormDlgEditaLinha.h"

namespace quintor {

class TFormDlgAlterarDataPagto : public TFormDlgEditaLinha {
    Q_OBJECT
public:
    TFormDlgAlterarDataPagto(DataSet &row, QWidget *parent = nullptr);

    // Runs the dialog over the current row of `row`: true after "OK" (the row is left in edit
    // for the caller to post), false with the row as it was.
    static bool executa(DataSet &row, QWidget *parent = nullptr);

    DBEdit *DBEditPagamento = nullptr;
    DBEdit *DBEditJuros = nullptr;
    DBEdit *DBEditMulta = nullptr;
};

} // namespace quintor
