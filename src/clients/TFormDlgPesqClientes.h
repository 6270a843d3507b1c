#pragma once
// "Pesquisar Cliente": the quick client picker. The list starts empty; Enter in one of the
// five boxes (code, CNPJ/CPF, name, phone, contact) lists the clients whose column contains
// the typed text, ordered by code. OK or a double click on a client confirms it; callers take
// its code (CCODREDUZIDO) through escolheCliente().

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace quintor {

class DBGrid;
class TCOQueryFD;

class TFormDlgPesqClientes : public QDialog {
    Q_OBJECT
public:
    explicit TFormDlgPesqClientes(QWidget *parent = nullptr);
    ~TFormDlgPesqClientes() override;

    // Shows the picker modally and returns the code of the client chosen; nothing when the
    // user cancels or confirms without a client in the list.
    static std::optional<int> escolheCliente(QWidget *parent = nullptr);

    // The code of the client under the cursor; nothing when the list is empty or closed.
    std::optional<int> clienteAtual() const;

    // Enter in a box: its text (not blank) replaces the list's condition and the list reopens.
    void pesquisa(QLineEdit *box);

    TCOQueryFD *QueryPesq = nullptr;
    DBGrid *DBGrid1 = nullptr;
    QLineEdit *Edit5 = nullptr;  // tag 0: code
    QLineEdit *Edit1 = nullptr;  // tag 1: CNPJ/CPF
    QLineEdit *Edit2 = nullptr;  // tag 2: name
    QLineEdit *Edit3 = nullptr;  // tag 3: phone
    QLineEdit *Edit4 = nullptr;  // tag 4: contact
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancelar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirma();  // OK and double click: a confirmation without a client is a cancel
};

} // namespace quintor
