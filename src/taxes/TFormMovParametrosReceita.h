#pragma once
// "Parâmetros de Tributos da Receita Federal - Darf Normal": one federal tax code and
// reference at a time. The header takes the code (Enter selects it: its clients fill the
// list, ticked, and the DARF grid and the last dates of that reference and code are loaded),
// the reference and the due, assessment and correction dates; "Gerar Impostos" computes the
// ticked clients, "Imprimir Darfs" prints the ready DARFs on the pre-printed form, and the
// grid's commands change one DARF row. The rules live in DarfNormal and DarfPrinter.

#include "taxes/DarfNormal.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QGroupBox;

namespace quintor {

class DataSet;
class DBGrid;

class TFormMovParametrosReceita : public QDialog {
    Q_OBJECT
public:
    explicit TFormMovParametrosReceita(QWidget *parent = nullptr);
    ~TFormMovParametrosReceita() override;

    QGroupBox *PanelTopo = nullptr;
    QLineEdit *EditCodigo = nullptr;
    QLineEdit *EditDescricao = nullptr;
    QLineEdit *MaskEditReferencia = nullptr;
    QLineEdit *MaskEditVencimento = nullptr;
    QLineEdit *MaskEditApuracao = nullptr;
    QLineEdit *MaskEditCorrecao = nullptr;
    QListWidget *CheckListBoxEmpresas = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    DataSet *QueryDarf = nullptr;
    DBGrid *DBGridDarf = nullptr;

    QAction *ActionDesmarcarTodos = nullptr;
    QAction *ActionMarcarTodos = nullptr;
    QAction *ActionRelacaoEmpresas = nullptr;
    QAction *ActionReImprimir = nullptr;
    QAction *ActionAlterarPagto = nullptr;
    QAction *ActionCancelarCalculo = nullptr;
    QAction *ActionMarcarImpresso = nullptr;
    QAction *ActionRelacaoImpostos = nullptr;

    QPushButton *BitBtnGerar = nullptr;
    QPushButton *BitBtnDeducao = nullptr;
    QPushButton *BitBtnAlterarPagto = nullptr;
    QPushButton *BitBtnConfigurar = nullptr;
    QPushButton *BitBtnImprimir = nullptr;
    QPushButton *BitBtnCancelarCalculo = nullptr;
    QPushButton *BitBtnFechar = nullptr;

    // The commands, as the buttons, menus and keys run them.
    void selecionaCodigo();
    void geraImpostos();
    void imprimeDarfs();
    void alteraPagamento();
    void informaDeducao();
    void cancelaCalculo();
    void marcaImpresso();
    void reImprimeAPartirDoCursor();
    void marcaTodos(bool marcado);
    void configuraImpressora();
    void relacaoEmpresas();
    void relacaoImpostos();

    DarfNormal &calculo() { return m_calculo; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void carregaGrade(const QString &referencia, const QString &codigo);
    void recarregaGrade();
    void paraEm(QLineEdit *box, const QString &mensagem);
    QLineEdit *caixaDe(DarfNormal::Campo campo) const;
    std::optional<DarfKey> linhaAtual() const;
    void calculaPosicao(DataSet &ds);

    DarfNormal m_calculo;
    QString m_referenciaGrade;  // the reference and code the grid shows
    QString m_codigoGrade;
};

} // namespace quintor
