#pragma once
// "Controle de DIRF ": the DIRF checklist of the active clients, all of them or restricted by
// a selection of client codes. Enter in "Código" (or a client chosen with the search button)
// adds the code to the selection, shown read-only; "Limpar" empties it; "Exceto" lists every
// active client but those. A preview keeps the selection.

#include "control/ControleElaboracao.h"
#include "framework/TFormDlgFiltroRelPadrao.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quintor {

class RelatorioControle;

class TFormDlgFiltroRelDIRF : public TFormDlgFiltroRelPadrao {
    Q_OBJECT
public:
    explicit TFormDlgFiltroRelDIRF(QWidget *parent = nullptr);
    ~TFormDlgFiltroRelDIRF() override;

    QLineEdit *EditCodigo = nullptr;
    QPushButton *BtnPesquisa = nullptr;
    QPlainTextEdit *MemoSelecao = nullptr;
    QPushButton *BtnLimpar = nullptr;
    QCheckBox *CheckBoxExceto = nullptr;

    const ListaDIRF &selecao() const { return m_selecao; }

    // Enter in "Código": the code joins the selection and stays selected for the next one.
    void AdicionaCodigo();
    void Pesquisa();
    void Limpar();
    std::unique_ptr<RelatorioControle> relatorio() const;
    void Visualizar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ListaDIRF m_selecao;
};

} // namespace quintor
