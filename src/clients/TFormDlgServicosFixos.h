#pragma once
// "Serviços Fixos": the services billed to a client every month (SERVICOS_FIXOS), read by the
// monthly billing. A grid of the client's services over an editing strip (code, quantity,
// description from the shared service list, value). A row needs a service code that exists:
// a row without one is never saved, and an unknown code is refused.

#include <QDialog>

namespace quintor {

class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
class DataSet;
class TdmDB;

class TFormDlgServicosFixos : public QDialog {
    Q_OBJECT
public:
    // The window's caption becomes the client's name when it is shown; `podeAlterar` enables
    // the navigator and the editing strip.
    TFormDlgServicosFixos(TdmDB &dm, int codigoCliente, const QString &nomeCliente, bool podeAlterar,
                          QWidget *parent = nullptr);
    ~TFormDlgServicosFixos() override;

    DataSet *QueryServicosFixos = nullptr;
    DBGrid *DBGrid1 = nullptr;
    DBNavigator *DBNavigator1 = nullptr;
    QWidget *PanelDados = nullptr;
    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditQuantidade = nullptr;
    DBLookupComboBox *DBLookupComboBoxDescricao = nullptr;
    DBEdit *DBEditValor = nullptr;

    static QString sqlServicosFixos();
    static QString msgServicoNaoCadastrado();
    static QString msgInformeServico();

    // Enter in the value edit: the current row is saved and a new one appended (a row
    // without a service code is dropped instead of saved).
    void novaLinha();
    // Whether the window may close: a row without a service code or with nothing typed is
    // dropped; another is saved, and a save that fails keeps the window open.
    bool podeFechar();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool semServico() const;
    void antesDeGravar(DataSet &ds);

    TdmDB &m_dm;
    int m_codigoCliente;
    QString m_nomeCliente;
};

} // namespace quintor
