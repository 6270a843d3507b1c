#pragma once
// "Cotações das Moedas": the dated quotes of one currency (COTACAO_MOEDA), the value of one
// unit in reais on each date. The currency is chosen in the drop-down at the top; its quotes
// are listed by date under an editing strip. A currency has one quote a day (the database
// refuses a second) and a quote must be above zero.

#include <QDialog>

class QComboBox;
class QSqlDatabase;

namespace quintor {

class DBEdit;
class DBGrid;
class DBNavigator;
class DataSet;
class TdmDB;

class TFormMovCotacoesMoedas : public QDialog {
    Q_OBJECT
public:
    explicit TFormMovCotacoesMoedas(TdmDB &dm, QWidget *parent = nullptr);
    ~TFormMovCotacoesMoedas() override;

    QComboBox *ComboBoxMoedas = nullptr;
    DataSet *QueryCotacoesMoeda = nullptr;
    DBGrid *DBGrid1 = nullptr;
    DBEdit *DBEditData = nullptr;
    DBEdit *DBEditValor = nullptr;
    DBNavigator *DBNavigator1 = nullptr;

    static QString sqlCotacoes();
    static QString msgCotacaoInvalida();
    static QString msgEscolhaMoeda();

    // The code of the currency chosen in the drop-down ("" when none).
    QString moedaEscolhida() const;
    // Chooses the currency `codigo` and lists its quotes (a pending row is saved first).
    void escolheMoeda(const QString &codigo);
    // Fills the drop-down from the shared currency list, read again now.
    void atualizaMoedas();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void listaCotacoes();
    void novaCotacao(DataSet &ds);
    void antesDeGravar(DataSet &ds);
    bool podeSair();

    TdmDB &m_dm;
};

} // namespace quintor
