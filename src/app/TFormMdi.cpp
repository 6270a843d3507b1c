/*
 * Builds the main window: a menu built from mainMenuDefinition whose item names are transaction
 * names, a vertical tool bar, three status-bar panels, a clock timer and an Alt+F4 action. Screen
 * items call abrirTela and command items call onMenuCommand, both keyed by the item's name. The
 * first WindowActivate schedules onFirstActivation, which runs acessoInicial (first administrator
 * on an empty database, then the login) and closes the window without the exit question when that
 * fails. The window also installs the global error handler and an application-wide event filter
 * for hints, and the destructor removes both.
 */
#include "app/TFormMdi.h"

#include "db/ErrorMessages.h"
#include "app/MainMenu.h"
#include "app/PrimeiroAcesso.h"
#include "app/QuintorApplication.h"
#include "app/TFormDlgAlterarSenha.h"
#include "app/TFormDlgPrimeiroUsuario.h"
#include "app/TFormSenhaAcesso.h"
#include "db/TdmDB.h"
#include "framework/Mensagens.h"
#include "framework/ScreenRegistry.h"
#include "framework/Ui.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <map>

namespace quintor {

TFormMdi::TFormMdi(TdmDB &dm, QWidget *parent)
    : QMainWindow(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FormMdi"));
    setWindowTitle(QStringLiteral("Quintor - Controle de Cobrança e Rotinas Contabeis - XE"));
    resize(1024, 700);

    // Every screen opens modally, so the frame never holds a child window; it stays as the
    // background the "Janelas" commands act on.
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setBackground(QColor(0x3a, 0x6e, 0xa5));
    setCentralWidget(MdiArea);

    createMenu();
    createToolBar();
    createStatusBar();
    // The menu bar and the tool bar have no context menu: Qt's own would offer to hide the
    // tool bar, under a blank caption.
    setContextMenuPolicy(Qt::NoContextMenu);

    // Alt+F4 closes the window (with the exit question) also where the window system does
    // not send the close itself.
    AcaoAltF4 = new QAction(this);
    AcaoAltF4->setObjectName(QStringLiteral("AcaoAltF4"));
    AcaoAltF4->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    addAction(AcaoAltF4);
    connect(AcaoAltF4, &QAction::triggered, this, &QWidget::close);

    // The timer's lambda writes Panel1, so createStatusBar must run before it; showEvent sets the
    // first text, and each tick, every 60000 ms, replaces it with the format that has seconds.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kIntervaloRelogio);
    connect(Timer1, &QTimer::timeout, this,
            [this] { Panel1->setText(textoRelogio(QDateTime::currentDateTime())); });
    Timer1->start();

    // The global error handler and the hint handler: the hint of whatever the mouse is over,
    // in this window or in any screen opened from it, goes to panel 2.
    QuintorApplication::setErrorHandler([this](const std::exception &error) { AppException(error); });
    // The filter is installed on qApp, so Enter events of every widget in the program pass through
    // eventFilter, including those in modal screens.
    qApp->installEventFilter(this);
}

QString TFormMdi::hintOf(const QWidget *widget)
{
    // A control without a hint of its own shows the hint of the nearest container that has one.
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
        if (!w->toolTip().isEmpty())
            return w->toolTip();
    }
    return QString();
}

bool TFormMdi::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // Menu items and tool-bar buttons (the event then reaches this window as well).
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        break;
    // An empty hint still goes to ShowHint, so moving onto a widget that has no hint anywhere up
    // its chain clears panel 2 to two blanks.
    case QEvent::Enter:
        if (watched->isWidgetType())
            ShowHint(hintOf(static_cast<QWidget *>(watched)));
        break;
    default:
        break;
    }
    // The filter only reads events; each one is passed on to the base filter.
    return QMainWindow::eventFilter(watched, event);
}

TFormMdi::~TFormMdi()
{
    qApp->removeEventFilter(this);
    // An empty handler drops the lambda that captured this, so an error raised after destruction
    // is not routed to this window.
    QuintorApplication::setErrorHandler({});
}

QString TFormMdi::textoRelogioInicial(const QDateTime &now)
{
    return now.toString(QStringLiteral("dd/MM/yy hh:mm")) + QStringLiteral(" hs");
}

QString TFormMdi::textoRelogio(const QDateTime &now)
{
    return now.toString(QStringLiteral("dd/MM/yy hh:mm:ss"));
}

QString TFormMdi::textoTelaIndisponivel()
{
    return QStringLiteral("Esta tela ainda não está disponível nesta versão do sistema.");
}

void TFormMdi::createMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // The menu (or the menu bar) that receives the items of each level.
    std::map<int, QMenu *> parents;
    for (const MenuItemDef &def : mainMenuDefinition()) {
        QMenu *parentMenu = def.level > 0 ? parents[def.level - 1] : nullptr;
        QAction *action = nullptr;
        if (def.kind == MenuItemKind::Separator) {
            action = parentMenu ? parentMenu->addSeparator() : bar->addSeparator();
        } else if (def.kind == MenuItemKind::Submenu) {
            QMenu *menu = parentMenu ? parentMenu->addMenu(def.caption) : bar->addMenu(def.caption);
            menu->setObjectName(def.name + QStringLiteral("Menu"));
            menu->setToolTipsVisible(false);
            parents[def.level] = menu;
            action = menu->menuAction();
        } else {
            // A plain item is added to parentMenu, so it needs a level above 0; only separators
            // and submenus can sit on the bar itself.
            action = new QAction(def.caption, this);
            parentMenu->addAction(action);
        }
        action->setObjectName(def.name);
        if (!def.hint.isEmpty())
            action->setStatusTip(def.hint);
        if (!def.shortcut.isEmpty())
            action->setShortcut(QKeySequence(def.shortcut));
        if (def.checkable) {
            action->setCheckable(true);
            action->setChecked(true);
            // The check mark shows what the program sets; a click alone does not change it
            // (it runs first, so "Barra de Status" then sets the mark to the bar's visibility).
            connect(action, &QAction::triggered, action, [action](bool checked) { action->setChecked(!checked); });
        }
        // The name is copied, so each lambda keeps its own transaction name after def is gone.
        const QString name = def.name;
        if (def.kind == MenuItemKind::Screen)
            connect(action, &QAction::triggered, this, [this, name] { abrirTela(name); });
        else if (def.kind == MenuItemKind::Command)
            connect(action, &QAction::triggered, this, [this, name] { onMenuCommand(name); });
    }
}

// Dispatch by the item's name; a name not listed here does nothing.
void TFormMdi::onMenuCommand(const QString &name)
{
    if (name == QLatin1String("SairdoSistema1"))
        close();
    else if (name == QLatin1String("MudardeUsurio1"))
        MudardeUsuario();
    else if (name == QLatin1String("AlterarSenha1"))
        AlterarSenha();
    else if (name == QLatin1String("BarradeStatus1"))
        alternarBarraDeStatus();
    else if (name == QLatin1String("Cascata1"))
        MdiArea->cascadeSubWindows();
    else if (name == QLatin1String("LadoaLado1"))
        MdiArea->tileSubWindows();
    else if (name == QLatin1String("Organizarcones1")) {
        // The minimised child windows, one after the other along the bottom edge.
        int x = 0;
        for (QMdiSubWindow *w : MdiArea->subWindowList())
            if (w->isMinimized()) {
                // Example: with a viewport 500 high and two minimised windows 160 wide and 30
                // high, they go to (0, 470) and (160, 470).
                w->move(x, MdiArea->viewport()->height() - w->height());
                x += w->width();
            }
    } else if (name == QLatin1String("MinimizarTodas1")) {
        for (QMdiSubWindow *w : MdiArea->subWindowList())
            w->showMinimized();
    } else if (name == QLatin1String("FecharTodas1"))
        MdiArea->closeAllSubWindows();
    else if (name == QLatin1String("Fechar1"))
        MdiArea->closeActiveSubWindow();
}

void TFormMdi::createToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setOrientation(Qt::Vertical);
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(32, 32));
    addToolBar(Qt::LeftToolBarArea, ToolBar1);
    // Hiding the toggle action keeps the tool bar's show-or-hide entry from appearing anywhere.
    ToolBar1->toggleViewAction()->setVisible(false);

    QStyle *st = style();
    // Caption, tool tip and status tip are all the same hint, so hovering the button sends that
    // text to panel 2 through the StatusTip path.
    auto button = [this](const char *name, const QIcon &icon, const QString &hint, bool enabled) {
        QAction *a = ToolBar1->addAction(icon, hint);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setEnabled(enabled);
        return a;
    };
    // The buttons that open a screen do so whatever the state of the menu item.
    TBAgenda = button("ToolButton1", st->standardIcon(QStyle::SP_FileDialogContentsView),
                      QStringLiteral("Movimento de Duplicatas"), true);
    connect(TBAgenda, &QAction::triggered, this, [this] { abrirTela(QStringLiteral("Agenda1")); });
    TBClientes = button("ToolButton2", st->standardIcon(QStyle::SP_DirHomeIcon),
                        QStringLiteral("Cadastro de Clientes"), true);
    connect(TBClientes, &QAction::triggered, this, [this] { abrirTela(QStringLiteral("Clientes1")); });
    TBTransportadora = button("ToolButton3", st->standardIcon(QStyle::SP_DriveNetIcon),
                              QStringLiteral("Cadastro de Transportadora"), false);
    TBFornecedores = button("ToolButton4", st->standardIcon(QStyle::SP_DirIcon),
                            QStringLiteral("Cadastro de Fornecedores"), false);
    // This one performs the menu item, so it follows the user's permission.
    TBNotasFiscais = button("ToolButton5", st->standardIcon(QStyle::SP_FileIcon),
                            QStringLiteral("Notas Fiscais"), true);
    connect(TBNotasFiscais, &QAction::triggered, this, [this] {
        // The item is looked up at click time, so the button follows the item's current enabled
        // state; when the item is missing or disabled, the click does nothing.
        QAction *protocolo = menuItem(QStringLiteral("Protocolo1"));
        if (protocolo && protocolo->isEnabled())
            protocolo->trigger();
    });
    TBSair = button("ToolButton6", st->standardIcon(QStyle::SP_DialogCloseButton),
                    QStringLiteral("Sair do Sistema"), true);
    connect(TBSair, &QAction::triggered, this, &QWidget::close);
    TBContasPagar = button("ToolButton7", st->standardIcon(QStyle::SP_DialogSaveButton),
                           QStringLiteral("Movimento de Contas a Pagar"), false);
    TBProdutos = button("ToolButton8", st->standardIcon(QStyle::SP_FileDialogDetailedView),
                        QStringLiteral("Cadastro de Produtos"), false);
}

void TFormMdi::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // The panels are permanent widgets, so temporary status messages do not cover them; only panel
    // 2 has a stretch and takes the spare width.
    auto panel = [bar](const char *name, int width, bool centred, int stretch) {
        auto *label = new QLabel(bar);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(width);
        if (centred)
            label->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(label, stretch);
        return label;
    };
    Panel0 = panel("Panel0", 100, true, 0);
    Panel1 = panel("Panel1", 120, true, 0);
    Panel2 = panel("Panel2", 50, false, 1);
}

QAction *TFormMdi::menuItem(const QString &name) const
{
    return findMenuAction(menuBar(), name);
}

void TFormMdi::AppException(const std::exception &error)
{
    MsgAtencao(errorMessage(error));
}

void TFormMdi::ShowHint(const QString &hint)
{
    Panel2->setText(QStringLiteral("  ") + hint);
}

void TFormMdi::abrirTela(const QString &transacao)
{
    // When openScreen returns false, the user gets the message that the screen is not available
    // instead of a screen.
    if (!openScreen(transacao, this))
        MsgInformacao(textoTelaIndisponivel());
}

bool TFormMdi::MudardeUsuario()
{
    TFormSenhaAcesso login(m_dm, menuBar(), this);
    // Panel 0 changes only after a successful login, so a cancelled change of user leaves the
    // previous user's number shown.
    const bool ok = ui().execDialog(login) == QDialog::Accepted;
    if (ok)
        Panel0->setText(m_dm.loginIdentity().matricula);
    return ok;
}

void TFormMdi::AlterarSenha()
{
    TFormDlgAlterarSenha dialog(m_dm, this);
    ui().execDialog(dialog);
}

void TFormMdi::alternarBarraDeStatus()
{
    // Visibility is flipped before the mark is set, so the mark shows the new state; the checkable
    // handler in createMenu has already undone the click's own toggle.
    statusBar()->setVisible(!statusBar()->isVisible());
    if (QAction *item = menuItem(QStringLiteral("BarradeStatus1")))
        item->setChecked(statusBar()->isVisible());
}

bool TFormMdi::acessoInicial()
{
    // With no connection the first-user check is skipped and the login runs directly; if the
    // first-user dialog is cancelled, no login is shown and the result is false.
    if (m_dm.isConnected() && !existeUsuario(m_dm.database())) {
        TFormDlgPrimeiroUsuario primeiro(m_dm, menuBar(), this);
        if (ui().execDialog(primeiro) != QDialog::Accepted)
            return false;
    }
    return MudardeUsuario();
}

void TFormMdi::onFirstActivation()
{
    bool ok = false;
    try {
        // Any exception from the dialogs or the database is shown by the application handler and
        // counts as a refusal, because ok stays false.
        ok = acessoInicial();
    } catch (...) {
        QuintorApplication::handleCurrentException();
    }
    if (!ok) {
        // m_closeConfirmed is set first, so closeEvent skips the exit question; the signal is sent
        // before the window closes.
        m_closeConfirmed = true;
        Q_EMIT acessoRecusado();
        close();
    }
}

bool TFormMdi::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    case QEvent::WindowActivate:
        if (m_loginPending) {
            // Runs once, after the activation has been delivered; then it is detached.
            m_loginPending = false;
            // The zero-delay single shot lets the activation finish before the modal dialogs open
            // over the window; clearing the flag first keeps later activations from scheduling it
            // again.
            QTimer::singleShot(0, this, &TFormMdi::onFirstActivation);
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TFormMdi::showEvent(QShowEvent *event)
{
    // The first clock text is set when the window is shown, because the timer's first tick comes
    // only after kIntervaloRelogio, that is 60 seconds.
    Panel1->setText(textoRelogioInicial(QDateTime::currentDateTime()));
    QMainWindow::showEvent(event);
}

void TFormMdi::closeEvent(QCloseEvent *event)
{
    // Every way of closing asks first (menu, tool bar, Alt+F4 or the title bar) unless
    // onFirstActivation has set m_closeConfirmed; No is the default button, so pressing Enter
    // keeps the program open.
    if (!m_closeConfirmed
        && ui().message(MessageKind::Question, QStringLiteral("Confirmação"),
                        QStringLiteral("Deseja realmente sair do sistema?"),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace quintor
