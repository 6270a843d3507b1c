#pragma once
// "Pagamentos de Clientes": the payments received from clients (COBRANCA_PAGAMENTOS), each
// against the billing of one reference month. A payment names a registered client and a month
// "MM/AAAA" of 01 to 12; it is numbered at save from the counter "CONPAGCOB" (numbers typed by
// hand are skipped) unless it has a number. "Selecionar" lists the payments of one client
// chosen in the client picker; cancelling the picker lists them all again.

#include "framework/TFormCadPadrao.h"

namespace quintor {

class DBLookupComboBox;

class TFormMovCobrancaPagamentos : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormMovCobrancaPagamentos(QWidget *parent = nullptr);
    ~TFormMovCobrancaPagamentos() override;

    static QString transacao() { return QStringLiteral("PagamentosdosClientes1"); }
    static QString sqlClientes();
    // The condition that lists the payments of client `codigo`.
    static QString condicaoCliente(int codigo);

    // The button: drops a payment being typed, asks for a client and lists its payments (all
    // of them when the picker is cancelled).
    void Selecionar();

    DataSet *QueryClientes = nullptr;  // every client, active or not, by name
    DBEdit *DBEditControle = nullptr;
    DBEdit *DBEditCodigo = nullptr;
    DBLookupComboBox *DBLookupCliente = nullptr;
    DBEdit *DBEditData = nullptr;
    DBEdit *DBEditReferencia = nullptr;
    DBEdit *DBEditHistorico = nullptr;
    DBEdit *DBEditValor = nullptr;
    QPushButton *BitBtnSelecionar = nullptr;

protected:
    void QueryMainBeforePost(DataSet &ds) override;
    void QueryMainStateChange() override;
};

} // namespace quintor
