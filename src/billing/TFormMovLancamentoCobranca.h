#pragma once
// The billing window of one client and reference month ("Cobrança de <client> Rerefência:
// <month>"): the month's entries in a read-only grid over an editing strip, the total, and
// the transport of fixed services ("Fixos": this client, or every active client) with a
// progress bar and "Cancelar", which gives the whole run up. "Visualizar" previews the
// client's billing notice.
//
// A new entry takes its number from the counter "CONCOB" at once (a cancelled one leaves a
// gap), today's date and quantity 1. Entering edit sets the value to 0, so the entry is
// valued again on saving unless a value is typed; an entry whose service is not in the
// catalogue is refused, and one that cannot be valued (no quote) is given up.

#include "db/RefMonth.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QAction;

namespace quintor {

class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBNavigator;
class DataSet;
class Field;
class TdmDB;

class TFormMovLancamentoCobranca : public QDialog {
    Q_OBJECT
public:
    TFormMovLancamentoCobranca(TdmDB &dm, int cCodReduzido, const RefMonth &cReferencia, QWidget *parent = nullptr);
    ~TFormMovLancamentoCobranca() override;

    static QString msgConfirmaExclusao();     // "O registro selecionado será deletado."
    static QString msgSemFixos();             // "O Cliente não possui lançamentos fixos!"
    static QString legenda(const QString &nomeCliente, const RefMonth &referencia);

    int cliente() const { return m_cliente; }
    const RefMonth &referencia() const { return m_referencia; }
    double total() const { return m_total; }

    DataSet *QueryLancamentos = nullptr;
    DBGrid *DBGrid1 = nullptr;
    DBLookupComboBox *DBLookupComboBoxServico = nullptr;
    DBEdit *DBEditCodigo = nullptr;
    DBEdit *DBEditData = nullptr;
    DBEdit *DBEditQuantidade = nullptr;
    DBEdit *DBEditValorOriginal = nullptr;
    DBEdit *DBEditValor = nullptr;
    DBEdit *DBEditHistorico = nullptr;
    DBNavigator *DBNavigator1 = nullptr;
    QToolButton *BitBtnFixos = nullptr;
    QAction *SomenteClienteAtual = nullptr;
    QAction *TodosClientesAtivos = nullptr;
    QPushButton *BitBtnVisualizar = nullptr;
    QPushButton *BitBtnFechar = nullptr;
    QLabel *LabelTotal = nullptr;
    QLabel *LabelValorTotal = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BitBtnCancelarTransporte = nullptr;

    // Reads the month's entries and their total again (staying on the entry `controle`).
    void abreLancamentos(int controle = 0);
    // "Fixos": the transport of this client, or of every active client.
    void transportaCliente();
    void transportaTodos();
    // "Visualizar": the billing notice of this client and month (a pending entry is saved first).
    void visualiza();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void novoLancamento(DataSet &ds);
    void verificaServico(Field *field);
    void antesDeGravar(DataSet &ds);
    void antesDeApagar(DataSet &ds);
    void transporta(bool todos);
    bool progresso(int feitos, int total);

    TdmDB &m_dm;
    int m_cliente;
    RefMonth m_referencia;
    double m_total = 0.0;
    bool m_transportando = false;
    bool m_cancelar = false;
};

} // namespace quintor
