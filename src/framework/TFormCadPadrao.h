#pragma once
// The base of every registry screen: one table through a composable query, shown as a record
// ("Dados") and as a list ("Pesquisa"), with the column of buttons and the context menu of
// function keys for insert, edit, save, cancel, search, sort, filter, print, spreadsheet
// export and delete. It applies the user's insert/edit/delete rights, asks before losing
// unsaved changes and shows in the caption whether a record is being edited or inserted.
//
// A registry screen derives from it and adds only what is its own:
//
//   TFormCadRegioes::TFormCadRegioes(QWidget *parent)
//       : TFormCadPadrao(QStringLiteral("Cadastro de Regiões"), QString(), parent)
//   {
//       QueryMain->setSQLFields({"CCODREGIAO", "CNOME"});
//       QueryMain->setSQLTables({"REGIOES"});
//       QueryMain->setSQLOrder({"CCODREGIAO"});
//       setupField("CCODREGIAO", "Código");
//       auto *codigo = addDBEdit("Código", "CCODREGIAO", 3);
//       ...
//       oFocusControl = codigo;
//       sNomeRel = "Relação de Regiões";
//   }
//
// and, for its own rules, overrides the hooks of QueryMain's events: QueryMainNewRecord()
// (defaults of a new record), QueryMainBeforePost() (validations and numbering; throw
// SilentAbort after telling the user), QueryMainAfterPost(), QueryMainBeforeDelete(),
// QueryMainAfterDelete(), QueryMainAfterScroll(), QueryMainCalcFields() and, when it has
// buttons of its own that follow the state, QueryMainStateChange(). The form owns QueryMain's
// event callbacks: a screen never assigns them (FormShow() refuses a screen that did, since
// the assignment would silently cut the form's own handling off). Buttons of its own go in
// the button column through addButton().
//
// The query opens when the form is first shown (FormShow()). The record operations are
// public methods so that menus, tests and subclasses reach them without the buttons; their
// database errors propagate (from a button or a key they reach the program's global error
// handler).

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QFormLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace quintor {

class DataSet;
class DBEdit;
class DBGrid;
class DBNavigator;
class TCOQueryFD;

class TFormCadPadrao : public QDialog {
    Q_OBJECT
public:
    // `caption` is the form's caption as designed (sCap, and the default printed title);
    // `transacao` the transaction whose permission row gives the rights ("" for none).
    explicit TFormCadPadrao(const QString &caption, const QString &transacao = QString(),
                            QWidget *parent = nullptr);
    ~TFormCadPadrao() override;

    // --- form state ---
    TCOQueryFD *QueryMain = nullptr;
    QWidget *oFocusControl = nullptr;
    QString Transacao;
    QString sCap;
    QString sNomeRel;
    QString sSubTit;
    bool CanInsert = true;
    bool CanAltera = true;
    bool CanDelete = true;

    // --- components ---
    QTabWidget *PageControl = nullptr;
    QWidget *TabDados = nullptr;
    QWidget *TabPesquisa = nullptr;
    QWidget *PanelDados = nullptr;  // the subclass's record controls go here
    DBGrid *DBGrid1 = nullptr;
    DBNavigator *DBNavigator1 = nullptr;  // first, prior, next, last
    QWidget *PanelBotoes = nullptr;  // the button column; subclasses may add their own buttons
    QPushButton *BitBtnIncluir = nullptr;
    QPushButton *BitBtnAlterar = nullptr;
    QPushButton *BitBtnGravar = nullptr;
    QPushButton *BitBtnCancelar = nullptr;
    QPushButton *BitBtnPesquisar = nullptr;
    QPushButton *BitBtnClassificar = nullptr;
    QPushButton *BitBtnFiltrar = nullptr;
    QPushButton *BitBtnExcel = nullptr;
    QPushButton *BitBtnImprimir = nullptr;
    QPushButton *BitBtnPagina = nullptr;
    QPushButton *BitBtnDeletar = nullptr;
    QPushButton *BitBtnFechar = nullptr;
    QMenu *PopupMenu = nullptr;
    QAction *Incluir1 = nullptr, *Alterar1 = nullptr, *Gravar1 = nullptr, *Cancelar1 = nullptr;
    QAction *Pesquisar1 = nullptr, *Classificar1 = nullptr, *Imprimir1 = nullptr, *Filtrar1 = nullptr;
    QAction *ExibirTodos1 = nullptr, *ExportarExcel1 = nullptr, *Dados1 = nullptr;
    QAction *Deletar1 = nullptr, *Fechar1 = nullptr;

    // The colour of the column the list is sorted by.
    static QColor sortColumnColor();

    // --- operations (buttons, menu items and keys call these) ---
    void FormShow();      // opens QueryMain and shows the record tab
    void Incluir();
    void Alterar();
    void Gravar();        // throws the database error; the record keeps its state
    void Cancelar();
    void Deletar();       // asks first; throws the database error
    void Pesquisar();
    void Classificar();
    void Filtrar();
    void ExibirTodos();   // asks first when a record is being edited (as a tab switch does)
    void Imprimir();
    void ExportarExcel(); // not while a record is being edited
    void TrocarPagina();  // the other tab (asks when editing)
    // Whether the form may close now: when a record is being edited, asks to save it; Yes
    // saves (a failed save throws and the form stays), No drops the changes and keeps the
    // form open, Cancel keeps it open.
    bool ConfirmaFechamento();

    bool listaVisivel() const;  // the "Pesquisa" tab is the current one
    // Goes to the record tab (0) or the list tab (1); when a record is being edited asks to
    // save it first. False when the tab did not change.
    bool mudarPagina(int index);

protected:
    // --- the subclass's rules: QueryMain's events reach the screen through these ---
    virtual void QueryMainNewRecord(DataSet &ds);
    virtual void QueryMainBeforePost(DataSet &ds);
    virtual void QueryMainAfterPost(DataSet &ds);
    virtual void QueryMainBeforeDelete(DataSet &ds);
    virtual void QueryMainAfterDelete(DataSet &ds);
    virtual void QueryMainAfterScroll(DataSet &ds);
    virtual void QueryMainCalcFields(DataSet &ds);
    // Runs on every change of state, record or tab after the standard elements are set.
    virtual void QueryMainStateChange();
    // Makes the record controls editable or read-only. The data-aware controls follow the
    // query's state by themselves; of the other controls of PanelDados, those with a
    // read-only property take it, check boxes, radio buttons and combos are enabled or
    // disabled, and command buttons, labels and grids are left alone.
    virtual void setRecordControlsEditable(bool editable);

    // --- helpers for subclasses ---
    // Grid title, width and mask of a field, kept across reopenings.
    void setupField(const QString &name, const QString &label, int displayWidth = 0,
                    const QString &editMask = QString());
    // The form layout of PanelDados (created on first use) and a labelled row in it.
    QFormLayout *layoutDados();
    DBEdit *addDBEdit(const QString &label, const QString &fieldName, int maxLength = 0);
    void addRow(const QString &label, QWidget *control);
    // A button of the screen's own in the button column, below "Deletar" (and below the
    // buttons added before it), and in that place in tab order; `onClick` runs when it is
    // pressed. The screen enables it in QueryMainStateChange().
    QPushButton *addButton(const QString &objectName, const QString &text, std::function<void()> onClick);

    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Hook;
    struct HookedEvent;
    static const std::vector<HookedEvent> &hookedEvents();
    void installHooks();
    void checkHooks() const;
    void dataSetStateChanged(DataSet &ds);
    // When a record is being edited, asks whether to save it: Yes saves (a failed save shows
    // its error), No drops the changes. True when the caller may go on.
    bool salvarAntesDeSair();
    void createLayout();
    void createActions();
    void readRights();
    void updateState();
    void updatePageButtons();
    void setCurrentPage(int index);
    void onPageChanged(int index);

    QFormLayout *m_layoutDados = nullptr;
    QVBoxLayout *m_ownButtons = nullptr;  // the screen's buttons, below "Deletar"
    int m_page = 0;
    bool m_changingPage = false;
    bool m_shown = false;
};

} // namespace quintor
