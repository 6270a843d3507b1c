#pragma once
// The client register ("Cadastro de Clientes"): one row of CLIENTES per client of the office,
// with the look-ups of the Simples table, the unions and the client groups, the name box of
// the list (locate while typing, filter on Enter) and the eight buttons that open what is
// attached to the current client. Those windows act only on a saved client: on an empty list
// or while a new client is being inserted the buttons are disabled and do nothing.
//
// Rules of its own: a new client's defaults and its code from the counter "CODCLI" (the code
// is read-only); the CNPJ/CPF mask that follows the category; the checks of a changed
// CNPJ/CPF (check digits and length, no other client holding it), of the state and of the
// due day; a blank CNPJ/CPF stored as NULL; the login's registration number stamped on every
// save; the federal-tax references of the normal regime dropped after a save (and after the
// "Impostos" window) when the stored CREC_SIM opts for a Simples table; and the shared list of
// active clients marked stale after a save or a deletion.

#include "framework/TFormCadPadrao.h"

#include <QVariantMap>

class QLineEdit;
class QPushButton;

namespace quintor {

class DBComboBox;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DataSet;
class Field;
class TdmDB;

class TFormCadCli : public TFormCadPadrao {
    Q_OBJECT
public:
    explicit TFormCadCli(TdmDB &dm, QWidget *parent = nullptr);
    ~TFormCadCli() override;

    TdmDB &dm() const { return m_dm; }

    // Look-up lists.
    DataSet *QueryTabelaSimples = nullptr;
    DataSet *QuerySindicatos = nullptr;
    DataSet *QueryGrupos = nullptr;

    // Controls of the "Dados" page.
    DBRadioGroup *DBRadioGroupCategoria = nullptr;
    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditCGCCPF = nullptr;
    DBEdit *DBEditNome = nullptr;
    DBEdit *DBEditEmail = nullptr;
    DBComboBox *DBComboBoxUF = nullptr;
    DBLookupComboBox *DBLookupComboBoxSimples = nullptr;
    DBLookupComboBox *DBLookupComboBoxGrupo = nullptr;
    DBRadioGroup *DBRadioGroupIndustria = nullptr;

    // The name box of the "Pesquisa" page.
    QLineEdit *EditNome = nullptr;
    QPushButton *BitBtnFiltrarNome = nullptr;

    // The attached windows, in the button bar's order.
    QPushButton *BitBtnDadosCompl = nullptr;
    QPushButton *BitBtnServicosFixos = nullptr;
    QPushButton *BitBtnSocios = nullptr;
    QPushButton *BitBtnFicha = nullptr;
    QPushButton *BitBtnFollowUp = nullptr;
    QPushButton *BitBtnImpostos = nullptr;
    QPushButton *BitBtnOcorrencias = nullptr;
    QPushButton *BitBtnTelefones = nullptr;

    // The name box: locate as the text changes, filter on Enter or the button.
    void EditNomeChange(const QString &text);
    void FiltrarNome();

    // What the buttons do.
    void DadosCompl();
    void ServicosFixos();
    void Socios();
    void Impostos();
    void FichaCliente();
    void FollowUp();
    void Ocorrencias();
    void Telefones();

    // True when the current record is a client stored in the database (the list is not
    // empty and no new client is being inserted).
    bool temClienteGravado() const;
    // What the other screens receive: {"CCODREDUZIDO": code, "CNOME": name}.
    QVariantMap contextoCliente() const;

protected:
    void QueryMainNewRecord(DataSet &ds) override;
    void QueryMainBeforePost(DataSet &ds) override;
    void QueryMainAfterPost(DataSet &ds) override;
    void QueryMainAfterDelete(DataSet &ds) override;
    void QueryMainStateChange() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createLookups();
    void createDadosPage();
    void createNameBox();
    void createButtons();
    void aplicaMascaraCodigo();
    void campoAlterado(Field *field);
    // Checks a CNPJ/CPF that differs from the stored one; shows the message and returns
    // false when it is refused.
    bool codigoAceito(bool mostrar);
    void abreTelaDoCliente(const QString &nome);
    void marcaListaClientesDesatualizada();

    TdmDB &m_dm;
    // Set when the CNPJ/CPF written by the controls in the current round was refused (the
    // user has seen the message; the save that follows stops without repeating it).
    bool m_codigoRecusadoAgora = false;
};

} // namespace quintor
