#pragma once
// Base of the search windows that pick a record from a list ("Pesquisar Cliente"): a grid
// over its own composable query with buttons to search (F7), filter (F9), sort ascending or
// descending by the selected column (F8), print and export, and OK/Cancelar.

#include <QDialog>

#include <functional>

class QAction;
class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace quintor {

class DBGrid;
class TCOQueryFD;

class TFormDlgPesqPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFormDlgPesqPadrao(QWidget *parent = nullptr);
    ~TFormDlgPesqPadrao() override;

    // Writes the query's statement from its lists (the query composes it again whenever it
    // opens) and returns it.
    QString MontaQuery();
    // Opens the query (composing it first when MontaQueryAutomatica); done when shown.
    void abreQuery();

    void Pesquisar();       // F7
    void Filtrar();         // F9
    void Classificar();     // F8: flips the direction, then sorts
    void Imprimir();
    void ExportarExcel();

    // A button of the window's own in the bottom row, before "OK" (after the buttons added
    // before it); `onClick` runs when it is pressed.
    QPushButton *addButton(const QString &objectName, const QString &text, std::function<void()> onClick);

    TCOQueryFD *QueryPesq = nullptr;
    DBGrid *DBGrid1 = nullptr;
    bool MontaQueryAutomatica = true;
    QAction *optCrescente = nullptr;
    QAction *optDecrescente = nullptr;
    QToolButton *BtnClassificar = nullptr;
    QPushButton *BtnPesquisar = nullptr;
    QPushButton *BtnFiltrar = nullptr;
    QPushButton *BtnImprimir = nullptr;
    QPushButton *BtnExcel = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancelar = nullptr;
    QAction *Pesquisar1 = nullptr;  // pop-up item, F7

protected:
    void showEvent(QShowEvent *event) override;

private:
    QHBoxLayout *m_buttonBar = nullptr;
};

} // namespace quintor
