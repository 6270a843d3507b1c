#pragma once
// "Procedimentos a serem realizados para o Serviço": the ordered procedures of one service
// (SERVICOS_PROCEDIMENTOS). A new row takes the next order after the service's highest (so
// deleting the last row frees its number, deleting another leaves a gap); a row needs a
// procedure type that exists; the list is read again after each write so it shows the
// stored order. Enter in "Observações" saves the row and starts the next one.

#include <QDialog>

class QPushButton;
class QSqlDatabase;

namespace quintor {

class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
class DataSet;

class TFormDlgProcedimentoServico : public QDialog {
    Q_OBJECT
public:
    TFormDlgProcedimentoServico(const QSqlDatabase &db, const QString &codigoServico, QWidget *parent = nullptr);
    ~TFormDlgProcedimentoServico() override;

    DataSet *QueryProcedimentos = nullptr;
    DataSet *QueryTipoProcedimento = nullptr;
    DBGrid *DBGrid1 = nullptr;
    DBNavigator *DBNavigator1 = nullptr;
    DBEdit *DBEditOrdem = nullptr;
    DBEdit *DBEditProcedimento = nullptr;
    DBLookupComboBox *DBLookupComboBoxProcedimento = nullptr;
    DBEdit *DBEditObservacoes = nullptr;
    QPushButton *BitBtnFechar = nullptr;

    static QString sqlProcedimentos();
    static QString sqlTiposProcedimento();
    static QString msgInformeProcedimento();
    static QString msgProcedimentoNaoCadastrado();
    // The order a new procedure of `codigoServico` gets: the highest stored plus one.
    static int proximaOrdem(const QSqlDatabase &db, const QString &codigoServico);

    // Enter in "Observações": the pending row is saved and a new one appended.
    void novaLinha();
    // Whether the window may close: an untouched new row is dropped, a changed one saved (a
    // failed save keeps the window open).
    bool podeFechar();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void antesDeGravar(DataSet &ds);
    void depoisDeGravar(DataSet &ds);

    QString m_codigoServico;
};

} // namespace quintor
