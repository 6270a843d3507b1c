/*
 * Implements the base registry screen. The constructor builds the tab pair, grid, navigator,
 * button column and shortcut actions. It also routes each QueryMain event callback through a Hook
 * to an overridable method. Every change of state, row or row count ends in updateState(), which
 * rederives captions, enabled buttons and menu items from the query's state and the user's rights.
 * Tab changes, whether from buttons, keys or clicked tabs, all pass through mudarPagina(), and
 * closing passes through ConfirmaFechamento(), so an edited record is always asked about before it
 * is left. FormShow() runs once, on first show: it checks that no screen replaced the hooks and
 * then opens the query.
 */
#include "framework/TFormCadPadrao.h"

#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "db/Field.h"
#include "db/TCOQueryFD.h"
#include "framework/AcceleratorKeys.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBNavigator.h"
#include "framework/ExportaGrade.h"
#include "framework/FieldDataLink.h"
#include "framework/Mensagens.h"
#include "framework/PermissionSource.h"
#include "framework/TFormDlgFiltro.h"
#include "framework/TFormDlgPesq.h"
#include "framework/TFormDlgRel.h"
#include "framework/Ui.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace quintor {

namespace {

// These are the tab indices in the order createLayout adds the tabs. m_page, setCurrentPage and
// mudarPagina compare against these values.
enum Page { PageDados = 0, PagePesquisa = 1 };

// Incluir and Alterar: when `permitido`, the record tab, `operacao` on the main query, then
// the focus on the form's first control.
void editaNaPaginaDados(TFormCadPadrao &form, bool permitido, void (DataSet::*operacao)())
{
    // The right is checked again here because menus, tests and subclasses call Incluir/Alterar
    // directly, not only through buttons that updateState already disabled. Without the right the
    // call does nothing and shows no message.
    if (!permitido)
        return;
    // Leaving the list may ask to save a record being edited. If the user answers Cancel, or the
    // save fails, no insert or edit starts.
    if (!form.mudarPagina(PageDados))
        return;
    (form.QueryMain->*operacao)();
    // oFocusControl may be null when the screen set none. A disabled or hidden widget is skipped
    // because it cannot take the focus.
    if (form.oFocusControl && form.oFocusControl->isEnabled() && form.oFocusControl->isVisible())
        form.oFocusControl->setFocus();
}

} // namespace

// Classificar paints the sorted column with this colour. clearColumnColors removes it before each
// new sort, and again when the sort fails.
QColor TFormCadPadrao::sortColumnColor()
{
    return QColor(128, 255, 255);
}

// The order matters. QueryMain must exist before installHooks wires its events and before
// createLayout binds the grid and navigator to it. Transacao is set before readRights looks it up.
// The final updateState sets every button from the still-closed query.
TFormCadPadrao::TFormCadPadrao(const QString &caption, const QString &transacao, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCadPadrao"));
    QueryMain = new TCOQueryFD(this);
    QueryMain->setObjectName(QStringLiteral("QueryMain"));
    installHooks();
    AcceleratorKeys::install();

    createLayout();
    createActions();

    setWindowTitle(caption);
    sCap = caption;
    sNomeRel = caption;
    sSubTit = QStringLiteral(" ");
    Transacao = transacao;
    readRights();

    // These signals refresh the buttons on moves and on row-count changes, which the state hook
    // alone would miss. For example, Deletar's enablement depends on recordCount().
    connect(QueryMain, &DataSet::currentChanged, this, [this] { updateState(); });
    connect(QueryMain, &DataSet::dataReset, this, [this] { updateState(); });
    connect(QueryMain, &DataSet::rowInserted, this, [this] { updateState(); });
    connect(QueryMain, &DataSet::rowRemoved, this, [this] { updateState(); });
    // Before the first show the current tab is index 0, the record tab, so Pesquisar, Classificar
    // and Filtrar start disabled.
    updatePageButtons();
    updateState();
}

// The callback the form gives each event of QueryMain: a hook of the form. Its own type lets
// checkHooks() tell it from a callback a screen assigned over it.
struct TFormCadPadrao::Hook {
    TFormCadPadrao *form;
    // The member pointer targets a virtual method, so the call reaches the subclass's override
    // even though the Hook is built in the base constructor.
    void (TFormCadPadrao::*hook)(DataSet &);
    void operator()(DataSet &ds) const { (form->*hook)(ds); }
};

// One row per hooked event: the name used in checkHooks' error message, the DataSet member holding
// the callback, and the form method that callback calls.
struct TFormCadPadrao::HookedEvent {
    const char *name;
    DataSet::Event DataSet::*event;
    void (TFormCadPadrao::*hook)(DataSet &);
};

const std::vector<TFormCadPadrao::HookedEvent> &TFormCadPadrao::hookedEvents()
{
    // This is a function-local static built on the first call. The same eight entries drive
    // installHooks, checkHooks and the destructor, so an event added here is installed, verified
    // and cleared together.
    static const std::vector<HookedEvent> events = {
        {"onNewRecord", &DataSet::onNewRecord, &TFormCadPadrao::QueryMainNewRecord},
        {"beforePost", &DataSet::beforePost, &TFormCadPadrao::QueryMainBeforePost},
        {"afterPost", &DataSet::afterPost, &TFormCadPadrao::QueryMainAfterPost},
        {"beforeDelete", &DataSet::beforeDelete, &TFormCadPadrao::QueryMainBeforeDelete},
        {"afterDelete", &DataSet::afterDelete, &TFormCadPadrao::QueryMainAfterDelete},
        {"afterScroll", &DataSet::afterScroll, &TFormCadPadrao::QueryMainAfterScroll},
        {"onCalcFields", &DataSet::onCalcFields, &TFormCadPadrao::QueryMainCalcFields},
        {"onStateChange", &DataSet::onStateChange, &TFormCadPadrao::dataSetStateChanged},
    };
    return events;
}

void TFormCadPadrao::installHooks()
{
    // Each event callback of QueryMain is overwritten with a Hook bound to this form. A callback a
    // screen assigns later replaces it, which checkHooks detects.
    for (const HookedEvent &e : hookedEvents())
        QueryMain->*e.event = Hook{this, e.hook};
}

void TFormCadPadrao::checkHooks() const
{
    for (const HookedEvent &e : hookedEvents()) {
        // target<Hook>() returns null when the stored callable is anything other than a Hook, such
        // as a lambda a screen assigned, and also when the callback is empty. The throw comes from
        // FormShow, before the query opens.
        if (!(QueryMain->*e.event).target<Hook>())
            throw QuintorError(QStringLiteral("A tela %1 substituiu o evento %2 de QueryMain; "
                                              "ela deve usar o gancho correspondente do formulário.")
                                   .arg(objectName(), QLatin1String(e.name)));
    }
}

void TFormCadPadrao::dataSetStateChanged(DataSet &)
{
    // This is reached through the onStateChange hook. It refreshes the caption and buttons on each
    // Browse/Edit/Insert transition.
    updateState();
}

TFormCadPadrao::~TFormCadPadrao()
{
    // The controls are destroyed after this body; they must not follow a dying query, nor
    // its events reach the hooks of a screen that is gone.
    QueryMain->disconnect(this);
    // Emptying the callbacks means a post or delete during teardown calls no method of a partly
    // destroyed form.
    for (const HookedEvent &e : hookedEvents())
        QueryMain->*e.event = nullptr;
}

// The left column holds the tabs over the navigator; the right column holds the buttons. The tab
// pages are created without a parent and reparented by addTab.
void TFormCadPadrao::createLayout()
{
    auto *main = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabDados = new QWidget;
    TabDados->setObjectName(QStringLiteral("TabDados"));
    auto *dadosLayout = new QVBoxLayout(TabDados);
    PanelDados = new QWidget(TabDados);
    PanelDados->setObjectName(QStringLiteral("PanelDados"));
    dadosLayout->addWidget(PanelDados);
    dadosLayout->addStretch(1);
    TabPesquisa = new QWidget;
    TabPesquisa->setObjectName(QStringLiteral("TabPesquisa"));
    auto *pesquisaLayout = new QVBoxLayout(TabPesquisa);
    DBGrid1 = new DBGrid(TabPesquisa);
    DBGrid1->setObjectName(QStringLiteral("DBGrid"));
    DBGrid1->setDataSet(QueryMain);
    pesquisaLayout->addWidget(DBGrid1);
    PageControl->addTab(TabDados, QStringLiteral("Dados"));
    PageControl->addTab(TabPesquisa, QStringLiteral("Pesquisa"));
    connect(PageControl, &QTabWidget::currentChanged, this, &TFormCadPadrao::onPageChanged);
    // Double-clicking a grid row goes to the record tab through the same path as the button, which
    // asks only when a record is being edited.
    connect(DBGrid1, &DBGrid::gridDoubleClicked, this, &TFormCadPadrao::TrocarPagina);
    left->addWidget(PageControl, 1);

    DBNavigator1 = new DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator"));
    // Only the navigation buttons are shown. Insert, edit, post and delete come from the button
    // column, where rights and confirmations apply.
    DBNavigator1->setVisibleButtons(DBNavigator::navigationButtons());
    DBNavigator1->setDataSet(QueryMain);
    auto *nav = new QHBoxLayout;
    nav->addWidget(DBNavigator1);
    nav->addStretch(1);
    left->addLayout(nav);
    main->addLayout(left, 1);

    PanelBotoes = new QWidget(this);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    auto *buttons = new QVBoxLayout(PanelBotoes);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Buttons are never default or auto-default, so Enter is left to keyPressEvent, which moves
    // the focus instead of pressing a button.
    auto button = [this, buttons](const char *name, const QString &text, void (TFormCadPadrao::*slot)()) {
        auto *b = new QPushButton(text, PanelBotoes);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    BitBtnIncluir = button("BitBtnIncluir", QStringLiteral("F3 &Incluir"), &TFormCadPadrao::Incluir);
    BitBtnAlterar = button("BitBtnAlterar", QStringLiteral("F4 &Alterar"), &TFormCadPadrao::Alterar);
    BitBtnGravar = button("BitBtnGravar", QStringLiteral("F5 &Gravar"), &TFormCadPadrao::Gravar);
    BitBtnCancelar = button("BitBtnCancelar", QStringLiteral("F6 &Cancelar"), &TFormCadPadrao::Cancelar);
    BitBtnPesquisar = button("BitBtnPesquisar", QStringLiteral("F7 &Pesquisar"), &TFormCadPadrao::Pesquisar);
    BitBtnClassificar = button("BitBtnClassificar", QStringLiteral("F8 Class&i&ficar"), &TFormCadPadrao::Classificar);
    BitBtnFiltrar = button("BitBtnFiltrar", QStringLiteral("F9 &Filtrar"), &TFormCadPadrao::Filtrar);
    BitBtnExcel = button("BitBtnExcel", QStringLiteral("&Excel"), &TFormCadPadrao::ExportarExcel);
    BitBtnImprimir = button("BitBtnImprimir", QStringLiteral("Im&primir"), &TFormCadPadrao::Imprimir);
    BitBtnPagina = button("BitBtnPagina", QStringLiteral("P&esquisa"), &TFormCadPadrao::TrocarPagina);
    BitBtnDeletar = button("BitBtnDeletar", QStringLiteral("Deletar"), &TFormCadPadrao::Deletar);
    // This nested layout sits between Deletar and the stretch. Buttons added by addButton
    // therefore stay in the upper group, while Fechar stays at the bottom.
    m_ownButtons = new QVBoxLayout;
    m_ownButtons->setContentsMargins(0, 0, 0, 0);
    buttons->addLayout(m_ownButtons);
    buttons->addStretch(1);
    BitBtnFechar = new QPushButton(QStringLiteral("&Fechar"), PanelBotoes);
    BitBtnFechar->setObjectName(QStringLiteral("BitBtnFechar"));
    BitBtnFechar->setAutoDefault(false);
    // Fechar goes through close(), and so through closeEvent and ConfirmaFechamento, rather than
    // rejecting directly.
    connect(BitBtnFechar, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(BitBtnFechar);
    main->addWidget(PanelBotoes);

    resize(760, 480);
}

void TFormCadPadrao::createActions()
{
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // The slot is generic because the targets differ in class: Fechar1 uses QWidget::close, the
    // others use form methods. Actions created with an empty key sequence get no shortcut.
    auto action = [this](const char *name, const QString &text, const QKeySequence &key, auto slot) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        // With a window context, a shortcut works from any widget inside this form's window, not
        // only the one with focus.
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);  // the shortcut works anywhere in the form
        PopupMenu->addAction(a);
        return a;
    };
    Incluir1 = action("Incluir1", QStringLiteral("Incluir"), QKeySequence(Qt::Key_F3), &TFormCadPadrao::Incluir);
    Alterar1 = action("Alterar1", QStringLiteral("Alterar"), QKeySequence(Qt::Key_F4), &TFormCadPadrao::Alterar);
    Gravar1 = action("Gravar1", QStringLiteral("Gravar"), QKeySequence(Qt::Key_F5), &TFormCadPadrao::Gravar);
    Cancelar1 = action("Cancelar1", QStringLiteral("Cancelar"), QKeySequence(Qt::Key_F6), &TFormCadPadrao::Cancelar);
    PopupMenu->addSeparator();
    Pesquisar1 = action("Pesquisar1", QStringLiteral("Pesquisar"), QKeySequence(Qt::Key_F7), &TFormCadPadrao::Pesquisar);
    Classificar1 = action("Classificar1", QStringLiteral("Classificar"), QKeySequence(Qt::Key_F8),
                          &TFormCadPadrao::Classificar);
    Imprimir1 = action("Imprimir1", QStringLiteral("Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P),
                       &TFormCadPadrao::Imprimir);
    Filtrar1 = action("Filtrar1", QStringLiteral("Filtrar"), QKeySequence(Qt::Key_F9), &TFormCadPadrao::Filtrar);
    ExibirTodos1 = action("ExibirTodos1", QStringLiteral("Exibir Todos"), QKeySequence(Qt::CTRL | Qt::Key_F9),
                          &TFormCadPadrao::ExibirTodos);
    ExportarExcel1 = action("ExportarparaExcel1", QStringLiteral("Exportar para Excel"), QKeySequence(),
                            &TFormCadPadrao::ExportarExcel);
    PopupMenu->addSeparator();
    Dados1 = action("Dados1", QStringLiteral("&Dados"), QKeySequence(Qt::ALT | Qt::Key_PageUp),
                    &TFormCadPadrao::TrocarPagina);
    PopupMenu->addSeparator();
    Deletar1 = action("Deletar1", QStringLiteral("Deletar"), QKeySequence(), &TFormCadPadrao::Deletar);
    PopupMenu->addSeparator();
    Fechar1 = action("Fechar1", QStringLiteral("Fec&har"), QKeySequence(Qt::ALT | Qt::Key_F4), &QWidget::close);
}

void TFormCadPadrao::readRights()
{
    PermissionRow row;
    const PermissionSource *source = permissionSource();
    // When there is no permission source, or no row for Transacao (as with the default empty
    // transaction), all three rights are granted.
    if (source && source->findPermission(Transacao, &row)) {
        CanAltera = permissionAllows(row.CPODEALTERAR);
        CanDelete = permissionAllows(row.CPODEAPAGAR);
        CanInsert = permissionAllows(row.CPODEINCLUIR);
    } else {
        CanInsert = CanAltera = CanDelete = true;
    }
}

// --- state ---

void TFormCadPadrao::updateState()
{
    const DataSet::State state = QueryMain->state();
    // Edit and Insert both count as editing. Only they enable Gravar/Cancelar and make the record
    // controls editable.
    const bool editing = state == DataSet::Edit || state == DataSet::Insert;
    QString caption = sCap;
    // For example, with sCap "Cadastro de Regiões" in Insert state the caption becomes "Cadastro
    // de Regiões (Incluindo)". In Browse it is sCap alone.
    if (state == DataSet::Edit)
        caption += QStringLiteral(" (") + QStringLiteral("Alterando") + QStringLiteral(")");
    else if (state == DataSet::Insert)
        caption += QStringLiteral(" (") + QStringLiteral("Incluindo") + QStringLiteral(")");
    setWindowTitle(caption);

    BitBtnGravar->setEnabled(editing);
    BitBtnCancelar->setEnabled(editing);
    BitBtnIncluir->setEnabled(CanInsert);
    BitBtnAlterar->setEnabled(CanAltera);
    // Deleting needs an open query with at least one row. Deletar repeats the same three
    // conditions.
    BitBtnDeletar->setEnabled(CanDelete && QueryMain->isActive() && QueryMain->recordCount() > 0);
    // Printing and the export read the list, which a record being edited is not yet part of.
    BitBtnImprimir->setEnabled(!editing);
    BitBtnExcel->setEnabled(!editing);
    DBNavigator1->setEnabled(!editing);
    // The menu items do what the buttons do, and never more than the buttons allow.
    Incluir1->setEnabled(BitBtnIncluir->isEnabled());
    Alterar1->setEnabled(BitBtnAlterar->isEnabled());
    Gravar1->setEnabled(editing);
    Cancelar1->setEnabled(editing);
    Deletar1->setEnabled(BitBtnDeletar->isEnabled());
    Imprimir1->setEnabled(!editing);
    ExportarExcel1->setEnabled(!editing);
    // The controls are set before the subclass hook runs, so QueryMainStateChange sees the
    // finished standard state and may override it.
    setRecordControlsEditable(editing);
    QueryMainStateChange();
}

void TFormCadPadrao::setRecordControlsEditable(bool editable)
{
    // findChildren is recursive, so controls nested in a screen's own panels inside PanelDados are
    // reached too.
    const QList<QWidget *> controls = PanelDados->findChildren<QWidget *>();
    for (QWidget *w : controls) {
        if (qobject_cast<QLabel *>(w) || qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)
            || qobject_cast<QAbstractItemView *>(w))
            continue;
        // A control bound to a field follows the data set's state by itself (and keeps
        // looking enabled while it refuses changes).
        if (w->findChild<FieldDataLink *>(QString(), Qt::FindDirectChildrenOnly))
            continue;
        // The check looks for a readOnly property in the meta-object rather than a type list. Any
        // widget that declares one, such as a line edit or spin box, is switched that way.
        if (w->metaObject()->indexOfProperty("readOnly") >= 0)
            w->setProperty("readOnly", !editable);
        else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QComboBox *>(w))
            w->setEnabled(editable);
    }
}

void TFormCadPadrao::updatePageButtons()
{
    // Search, sort and filter act on the list, so their buttons are enabled only while it is
    // shown.
    const bool lista = PageControl->currentIndex() == PagePesquisa;
    BitBtnPesquisar->setEnabled(lista);
    BitBtnClassificar->setEnabled(lista);
    BitBtnFiltrar->setEnabled(lista);
}

bool TFormCadPadrao::listaVisivel() const
{
    return PageControl->currentIndex() == PagePesquisa;
}

void TFormCadPadrao::setCurrentPage(int index)
{
    if (index != PageControl->currentIndex()) {
        // m_changingPage makes onPageChanged ignore the currentChanged signal this call emits, so
        // the change is not mistaken for a user click.
        m_changingPage = true;
        PageControl->setCurrentIndex(index);
        m_changingPage = false;
        // The tab-switch button names the other tab; it reads "P&esquisa" until the first
        // change.
        BitBtnPagina->setText(index == PagePesquisa ? QStringLiteral("&Dados") : QStringLiteral("&Pesquisa"));
    }
    // m_page records the tab the form has settled on. onPageChanged uses it to undo a clicked tab
    // until the switch is approved.
    m_page = index;
    updatePageButtons();
    QueryMainStateChange();
}

void TFormCadPadrao::onPageChanged(int index)
{
    if (m_changingPage)
        return;
    // The user clicked a tab: go back and take the same way as the buttons, which asks
    // about a record being edited.
    const int wanted = index;
    // Worked case: the user is editing on tab 0 and clicks "Pesquisa". currentChanged(1) arrives,
    // the tab goes back to 0, and mudarPagina(1) asks. On Cancel the tab remains 0.
    m_changingPage = true;
    PageControl->setCurrentIndex(m_page);
    m_changingPage = false;
    mudarPagina(wanted);
}

bool TFormCadPadrao::salvarAntesDeSair()
{
    if (!QueryMain->isEditing())
        return true;
    // Unlike ConfirmaFechamento, errors are caught here. A SilentAbort, which the screen throws
    // after telling the user itself, fails quietly. Any other error is shown. In both cases the
    // record stays in Edit/Insert and the caller stops.
    switch (MsgConfirmaCancela(QStringLiteral("Salvar as alterações do ") + sCap + QStringLiteral("?"))) {
    case QMessageBox::Yes:
        try {
            Gravar();
        } catch (const SilentAbort &) {
            return false;
        } catch (const std::exception &e) {
            ui().message(MessageKind::Critical, QStringLiteral("Erro"), errorMessage(e), QMessageBox::Ok,
                         QMessageBox::Ok);
            return false;
        }
        return true;
    case QMessageBox::No:
        Cancelar();
        return true;
    default:
        return false;
    }
}

bool TFormCadPadrao::mudarPagina(int index)
{
    // Going to the current tab succeeds without asking, even while a record is being edited.
    if (index == PageControl->currentIndex())
        return true;
    if (!salvarAntesDeSair())
        return false;
    setCurrentPage(index);
    // The grid takes the focus on the list so that arrow keys move through the rows at once.
    if (index == PagePesquisa)
        DBGrid1->setFocus();
    return true;
}

void TFormCadPadrao::TrocarPagina()
{
    mudarPagina(listaVisivel() ? PageDados : PagePesquisa);
}

// --- showing and closing ---

void TFormCadPadrao::FormShow()
{
    // A screen that replaced a hooked event fails here, before its query opens or any data is
    // shown.
    checkHooks();
    // The query is opened only when it is not already active, so a screen that opened it itself
    // keeps its rows.
    if (!QueryMain->isActive())
        QueryMain->open();
    setCurrentPage(PageDados);
}

void TFormCadPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs only on the first show. Hiding and showing the form again neither reopens the
    // query nor resets the tab.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

bool TFormCadPadrao::ConfirmaFechamento()
{
    // Nothing to ask when no record is being edited, so the form may close.
    if (!QueryMain->isEditing())
        return true;
    switch (MsgConfirmaCancela(QStringLiteral("Salvar as alterações do ") + sCap + QStringLiteral("?"))) {
    case QMessageBox::Yes:
        Gravar();  // a failure propagates and the form stays open
        return true;
    case QMessageBox::No:
        // The changes are dropped but false is returned, so this close is refused. The next
        // attempt finds nothing being edited and closes.
        Cancelar();
        return false;
    default:
        return false;
    }
}

void TFormCadPadrao::closeEvent(QCloseEvent *event)
{
    // The event is ignored first so the window stays open when ConfirmaFechamento refuses or
    // throws. QDialog::closeEvent then decides only after approval.
    event->ignore();
    if (!ConfirmaFechamento())
        return;
    QDialog::closeEvent(event);  // rejects, which finds nothing more to ask
}

void TFormCadPadrao::reject()
{
    // reject() is also reached through QDialog::closeEvent, after closeEvent has already asked. By
    // then nothing is being edited, so it does not ask twice.
    if (!ConfirmaFechamento())
        return;
    QDialog::reject();
}

void TFormCadPadrao::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        // Enter moves on, as Tab does (a text area keeps its own Enter).
        QWidget *focus = QApplication::focusWidget();
        // Multi-line editors keep Enter for new lines. Every other widget passes the focus on, as
        // Tab does.
        if (!qobject_cast<QPlainTextEdit *>(focus) && !qobject_cast<QTextEdit *>(focus)) {
            focusNextChild();
            event->accept();
            return;
        }
    }
    // Escape is consumed so QDialog does not reach reject() from it.
    if (key == Qt::Key_Escape) {
        // A registry screen closes by its own button, its menu item or the window's box.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The same menu, with the same actions and enabled states as updateState sets, opens wherever a
// right-click is not consumed by a child.
void TFormCadPadrao::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu->popup(event->globalPos());
    event->accept();
}

// --- record operations ---

void TFormCadPadrao::Incluir() { editaNaPaginaDados(*this, CanInsert, &DataSet::insert); }

void TFormCadPadrao::Alterar() { editaNaPaginaDados(*this, CanAltera, &DataSet::edit); }

void TFormCadPadrao::Gravar()
{
    // post() runs the beforePost hook, QueryMainBeforePost. A throw there leaves the record in
    // Edit/Insert, so the user can correct it.
    QueryMain->post();
}

void TFormCadPadrao::Cancelar()
{
    QueryMain->cancel();
}

void TFormCadPadrao::Deletar()
{
    // These guards mirror Deletar's enablement in updateState. They hold when the method is called
    // directly.
    if (!CanDelete || !QueryMain->isActive() || QueryMain->recordCount() == 0)
        return;
    // The second button is the default, so pressing Enter on the question does not delete.
    if (!MsgConfirma(QStringLiteral("O registro selecionado será deletado."), MsgDefButton2))
        return;
    QueryMain->deleteRecord();
}

// --- list operations ---

void TFormCadPadrao::Pesquisar()
{
    if (!mudarPagina(PagePesquisa))
        return;
    // Without a selected grid column there is no field to search on, and the call ends silently.
    const Field *field = DBGrid1->selectedField();
    if (!field)
        return;
    // The field name is passed upper-cased to the dialog instance shared by all screens.
    TFormDlgPesq::shared().Pesquisar(QueryMain, field->fieldName().toUpper());
}

void TFormCadPadrao::Classificar()
{
    if (!mudarPagina(PagePesquisa))
        return;
    // The column is saved before colours are cleared and the query reopens. It is restored
    // afterwards so the same column stays selected whether the sort worked or not.
    const int column = DBGrid1->selectedColumn();
    DBGrid1->clearColumnColors();
    const Field *field = DBGrid1->selectedField();
    bool ok = false;
    if (field) {
        // replaceListAndReopen puts the previous ordering back when the new one fails.
        ok = QueryMain->replaceListAndReopen(TCOQueryFD::List::Order, {field->fieldName().toUpper()});
    }
    DBGrid1->setSelectedColumn(column);
    if (ok) {
        DBGrid1->setColumnColor(column, sortColumnColor());
    } else {
        DBGrid1->clearColumnColors();
        MsgInformacao(QStringLiteral("Não foi possível efetuar a classificação solicitada."));
    }
}

void TFormCadPadrao::Filtrar()
{
    if (!mudarPagina(PagePesquisa))
        return;
    TFormDlgFiltro::shared().Filtrar(QueryMain);
}

void TFormCadPadrao::ExibirTodos()
{
    // Reopening drops a record being edited: the same question as before leaving it.
    if (!salvarAntesDeSair())
        return;
    // The guard object suspends the bound controls across close and open, and resumes them when it
    // leaves scope, including on a throw.
    DataSet::ControlsDisabled suspended(QueryMain);
    QueryMain->close();
    // Clearing the WHERE list drops any filter applied through Filtrar before the query reopens.
    QueryMain->setSQLWhere({});
    QueryMain->open();
}

void TFormCadPadrao::Imprimir()
{
    if (QueryMain->isEditing())
        return;
    // The print dialog lives on the stack for this call only. sNomeRel and sSubTit default to the
    // caption and a single space.
    TFormDlgRel dlg(this);
    dlg.Imprimir(QueryMain, sNomeRel, sSubTit);
}

void TFormCadPadrao::ExportarExcel()
{
    if (QueryMain->isEditing())
        return;
    // Like Imprimir, the export reads the grid's rows, so it is refused while a record is being
    // edited.
    ExportaGrade(DBGrid1, true);
}

// --- subclass hooks and helpers ---

void TFormCadPadrao::QueryMainNewRecord(DataSet &) {}
// The hooks do nothing by default. A screen overrides only the events it needs.
void TFormCadPadrao::QueryMainBeforePost(DataSet &) {}
void TFormCadPadrao::QueryMainAfterPost(DataSet &) {}
void TFormCadPadrao::QueryMainBeforeDelete(DataSet &) {}
void TFormCadPadrao::QueryMainAfterDelete(DataSet &) {}
void TFormCadPadrao::QueryMainAfterScroll(DataSet &) {}
void TFormCadPadrao::QueryMainCalcFields(DataSet &) {}
// This is called at the end of updateState and of setCurrentPage, so a screen's own buttons follow
// both state and tab changes.
void TFormCadPadrao::QueryMainStateChange() {}

void TFormCadPadrao::setupField(const QString &name, const QString &label, int displayWidth,
                                const QString &editMask)
{
    // The lambda is stored on the query and applied to the field each time it is created, so the
    // settings survive reopenings. A width of 0 or an empty mask keeps the field's own value.
    QueryMain->setFieldSetup(name, [label, displayWidth, editMask](Field &f) {
        f.displayLabel = label;
        if (displayWidth > 0)
            f.displayWidth = displayWidth;
        if (!editMask.isEmpty())
            f.editMask = editMask;
    });
}

QFormLayout *TFormCadPadrao::layoutDados()
{
    // The form layout is installed on PanelDados on first use. Later calls reuse it, so rows
    // accumulate in call order.
    if (!m_layoutDados)
        m_layoutDados = new QFormLayout(PanelDados);
    return m_layoutDados;
}

void TFormCadPadrao::addRow(const QString &label, QWidget *control)
{
    auto *l = new QLabel(label, PanelDados);
    // The buddy lets an "&" mnemonic in the label move the focus to the control.
    l->setBuddy(control);
    layoutDados()->addRow(l, control);
    // A control added while browsing becomes read-only at once, instead of waiting for the next
    // state change.
    setRecordControlsEditable(QueryMain->isEditing());
}

QPushButton *TFormCadPadrao::addButton(const QString &objectName, const QString &text, std::function<void()> onClick)
{
    auto *b = new QPushButton(text, PanelBotoes);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    b->setDefault(false);
    if (onClick)
        connect(b, &QPushButton::clicked, this, std::move(onClick));
    // In tab order after the last button above it, before "&Fechar".
    QWidget *above = m_ownButtons->count() > 0 ? m_ownButtons->itemAt(m_ownButtons->count() - 1)->widget()
                                               : static_cast<QWidget *>(BitBtnDeletar);
    m_ownButtons->addWidget(b);
    // Both links are set so that the chain runs previous → new button → Fechar.
    setTabOrder(above, b);
    setTabOrder(b, BitBtnFechar);
    return b;
}

DBEdit *TFormCadPadrao::addDBEdit(const QString &label, const QString &fieldName, int maxLength)
{
    auto *edit = new DBEdit(PanelDados);
    // The object name is derived from the field, for example "DBEditCCODREGIAO".
    edit->setObjectName(QStringLiteral("DBEdit") + fieldName);
    edit->setDataSet(QueryMain);
    edit->setDataField(fieldName);
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
        // As wide as the value it holds (and never narrower than a short code needs).
        const int chars = qMax(maxLength, 4) + 2;
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * chars);
    }
    addRow(label, edit);
    return edit;
}

} // namespace quintor
