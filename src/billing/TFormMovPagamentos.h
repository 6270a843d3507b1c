#pragma once
// "Lançamento de Recibos": the receipts the office issues (PAGAMENTOS). A new receipt is dated
// today and waits in the print queue; it is numbered at save from the counter "NUMPAGTO"
// (numbers typed by hand are skipped) unless it has a number. The client's code fills the
// payee and the identification from the active clients. The amount follows its components
// (ReceiptAmount) and is never negative. "Recibo" previews the queue and, once it was printed
// or saved, offers to take those receipts out of the queue; "Retirar Fila" takes every queued
// receipt out.

#include "billing/ReceiptRules.h"
#include "framework/TFormCadPadrao.h"

namespace quintor {

class DBCheckBox;
class DBLookupComboBox;
class Field;
class TdmDB;

class TFormMovPagamentos : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormMovPagamentos(TdmDB &dm, QWidget *parent = nullptr);
    ~TFormMovPagamentos() override;

    static QString msgRetirarImpressos();
    static QString msgRetirarFila();

    // The buttons.
    void Recibo();
    void RetirarFila();

    DBEdit *DBEditMovimento = nullptr;
    DBEdit *DBEditData = nullptr;
    DBEdit *DBEditCliente = nullptr;
    DBLookupComboBox *DBLookupCliente = nullptr;
    DBEdit *DBEditPrincipal = nullptr;
    DBEdit *DBEditDesconto = nullptr;
    DBEdit *DBEditAcrescimo = nullptr;
    DBEdit *DBEditValorRecibo = nullptr;
    DBEdit *DBEditReferencia = nullptr;
    DBEdit *DBEditFavorecido = nullptr;
    DBEdit *DBEditIdentificacao = nullptr;
    DBCheckBox *DBCheckBoxEmitido = nullptr;
    QPushButton *BitBtnRecibo = nullptr;
    QPushButton *BitBtnRetirarFila = nullptr;

protected:
    void QueryMainNewRecord(DataSet &ds) override;
    void QueryMainBeforePost(DataSet &ds) override;
    void QueryMainStateChange() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReceiptComponents componentes() const;
    void campoAlterado(Field *field);
    void atualizaValor();
    void copiaCliente();

    TdmDB &m_dm;
    ReceiptAmount m_valor;
    int m_estado = 0;  // QueryMain's state when last seen
    bool m_gravandoValor = false;
};

} // namespace quintor
