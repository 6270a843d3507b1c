#pragma once
// Registry of the currencies (MOEDAS): the real and the indexes some fees are priced in, with
// their names in words and the period of their correction. After a save or a deletion the
// shared currency list is read again, so the drop-downs of other screens show it as it is.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class DBRadioGroup;
class TdmDB;

class TFormCadMoedas : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadMoedas(TdmDB &dm, QWidget *parent = nullptr);

    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditMoeda = nullptr;
    DBRadioGroup *DBRadioGroupCorrecao = nullptr;
    DBEdit *DBEditSimbolo = nullptr;
    DBEdit *DBEditExtensoSingular = nullptr;
    DBEdit *DBEditExtensoPlural = nullptr;
    DBEdit *DBEditFracaoSingular = nullptr;
    DBEdit *DBEditFracaoPlural = nullptr;

    // The captions of the correction periods, stored as "0" to "7" in this order.
    static QStringList periodosCorrecao();

protected:
    void QueryMainNewRecord(DataSet &ds) override;
    void QueryMainBeforePost(DataSet &ds) override;
    void QueryMainAfterPost(DataSet &ds) override;
    void QueryMainAfterDelete(DataSet &ds) override;

private:
    TdmDB &m_dm;
};

} // namespace quintor
