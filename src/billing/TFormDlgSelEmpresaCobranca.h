#pragma once
// "Selecionar Cliente": asks for a client and a reference month and opens the billing window
// of that client and month. The client must be an active one; the reference a whole month
// "mm/aaaa" (01 to 12, four-digit year). The dialog stays open for the next client: when the
// billing window closes, the code is selected again.

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace quintor {

class RefMonth;
class TdmDB;

class TFormDlgSelEmpresaCobranca : public QDialog {
    Q_OBJECT
public:
    explicit TFormDlgSelEmpresaCobranca(TdmDB &dm, QWidget *parent = nullptr);
    ~TFormDlgSelEmpresaCobranca() override;

    static QString msgClienteNaoEncontrado();

    QLineEdit *EditCodigo = nullptr;
    QToolButton *SpeedButtonPesquisa = nullptr;
    QLineEdit *MaskEditReferencia = nullptr;
    QPushButton *BitBtnOK = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

    // "OK": checks the client and the reference and shows the billing window modally.
    void confirma();
    // The search button: the quick client picker; a client chosen goes into the code box.
    void pesquisaCliente();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<int> clienteAtivo() const;
    void voltaAoCodigo();

    TdmDB &m_dm;
};

} // namespace quintor
