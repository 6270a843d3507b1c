#pragma once
// Entry of the gross revenue (RECEITAS_BRUTAS): one row per client, reference month and
// revenue type, the only input of the tax computations. The reference is typed "mm/aaaa" and
// kept "MMAAAA"; a row repeating a client, month and type is refused by the table's key.

#include "framework/TFormCadPadrao.h"

#include <optional>

namespace quintor {

class DBLookupComboBox;

class TFormMovReceitasBrutas : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormMovReceitasBrutas(QWidget *parent = nullptr);

    // The reference as kept from what the edit wrote (the typed digits without the slash), or
    // nothing when it is not a whole month "mm/aaaa" of 01 to 12; *error gets the warning.
    static std::optional<QString> referenciaGravada(const QString &typed, QString *error = nullptr);

    DBEdit *DBEditCliente = nullptr;
    DBLookupComboBox *DBLookupCliente = nullptr;
    DBEdit *DBEditReferencia = nullptr;
    DBEdit *DBEditTipoReceita = nullptr;
    DBLookupComboBox *DBLookupTipoReceita = nullptr;
    DBEdit *DBEditValor = nullptr;

    DataSet *QueryClientes = nullptr;      // every client, by name
    DataSet *QueryTiposReceita = nullptr;  // by description

protected:
    void QueryMainBeforePost(DataSet &ds) override;
};

} // namespace quintor
