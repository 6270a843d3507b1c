#pragma once
// "Sócios da Empresa": the partners of the client register's current client (SOCIOS), a grid
// with an editing strip below it. A new partner row starts at once when the window opens,
// for a user who may alter the client; the client's declared number of partners bounds the
// rows. Each partner's share of the capital is shown in reais.

#include <QDialog>

namespace quintor {

class DBEdit;
class DBGrid;
class DBNavigator;
class DataSet;

class TFormSocios : public QDialog {
    Q_OBJECT
public:
    // `clientes`: the register's query standing on the client (its code, declared number of
    // partners and capital are read from it); `podeAlterar`: the user may alter the client.
    TFormSocios(DataSet *clientes, bool podeAlterar, QWidget *parent = nullptr);
    ~TFormSocios() override;

    DataSet *QuerySocios = nullptr;
    DBGrid *DBGrid1 = nullptr;
    DBNavigator *DBNavigator1 = nullptr;
    QWidget *PanelDados = nullptr;
    DBEdit *DBEditCPF = nullptr;
    DBEdit *DBEditNome = nullptr;
    DBEdit *DBEditPercentual = nullptr;
    DBEdit *DBEditValor = nullptr;

    static QString sqlSocios();
    static QString msgLimiteSocios();

    // Whether the window may close: a new row with nothing typed is dropped, a typed one is
    // saved (a save the database refuses shows its error and keeps the window open).
    bool podeFechar();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void novoSocio(DataSet &ds);
    void antesDeGravar(DataSet &ds);
    void calcula(DataSet &ds);

    DataSet *m_clientes;
    bool m_podeAlterar;
    bool m_mostrada = false;
};

} // namespace quintor
