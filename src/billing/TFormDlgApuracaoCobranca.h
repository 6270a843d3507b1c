#pragma once
// "Apuração da Cobrança": the reconciliation of billing and payments. "Mês/Ano Ref." takes a
// month and a year (six digits); the year is what "Calcular" computes the table for
// (BillingReconciliation) and what the yearly reports, which refuse a table computed for
// another year, and "Conta Corrente" show; "Em Aberto No Mês" lists the clients whose billing
// of the month is open. "Cliente" limits "Conta Corrente" to one client (empty: all).

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace quintor {

class TFormDlgApuracaoCobranca : public QDialog {
    Q_OBJECT
public:
    explicit TFormDlgApuracaoCobranca(QWidget *parent = nullptr);
    ~TFormDlgApuracaoCobranca() override;

    // The drop-down's statement: every client as code, a blank and name, by code.
    static QString sqlClientes();
    static QString msgAnoInvalido();
    static QString msgMesInvalido();

    // The box's text: the six digits typed, month then year.
    QString textoMesAno() const;
    // The code of the client chosen in the drop-down; nothing for all clients.
    std::optional<int> clienteEscolhido() const;

    // The buttons.
    void Calcular();
    void EmitirApuracao();
    void EmitirSaldos();
    void ContaCorrente();
    void EmAbertoNoMes();

    QLineEdit *MaskEditMesAno = nullptr;
    QComboBox *ComboBoxCliente = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *BitBtnCalcular = nullptr;
    QPushButton *BitBtnEmitir = nullptr;
    QPushButton *BitBtnSaldos = nullptr;
    QPushButton *BitBtnContaCorrente = nullptr;
    QPushButton *BitBtnEmAberto = nullptr;
    QPushButton *BitBtnFechar = nullptr;

private:
    void preencheClientes();
    // The box's year, or nothing after telling the user it is not a year.
    std::optional<QString> anoInformado();
    // The year, when the table holds it; nothing after telling the user why not.
    std::optional<QString> anoCalculado();
};

} // namespace quintor
