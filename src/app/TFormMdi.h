#pragma once
// The main window: the menu whose item names are the transaction names of the permission
// model, the vertical tool bar, the status bar (user, date and time, hint), the login when
// the window first becomes active, and the program's global error handler.

#include <QMainWindow>
#include <QString>

#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QTimer;
class QToolBar;

namespace quintor {

class TdmDB;

class TFormMdi : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kIntervaloRelogio = 60000;  // ms between clock updates

    explicit TFormMdi(TdmDB &dm, QWidget *parent = nullptr);
    ~TFormMdi() override;

    TdmDB &dm() const { return m_dm; }

    // The global error handler: shows the translated message with MsgAtencao.
    void AppException(const std::exception &error);
    // The hint handler: panel 2 := two blanks and the hint.
    void ShowHint(const QString &hint);
    // The hint of a control: its status tip or tool tip, else that of its nearest container
    // within its window that has one; empty when none has.
    static QString hintOf(const QWidget *widget);

    // The menu item named `name` (a transaction name), or nullptr.
    QAction *menuItem(const QString &name) const;

    // Commands (menu items and tool-bar buttons call these).
    void abrirTela(const QString &transacao);   // opens a screen by its transaction name
    bool MudardeUsuario();                       // login dialog; true when it ended with OK
    void AlterarSenha();
    void alternarBarraDeStatus();
    // The first activation: the first administrator on an empty database, then the login.
    // False when either was cancelled (the program then ends).
    bool acessoInicial();

    // Status-bar panels.
    QLabel *Panel0 = nullptr;  // registration number of the logged-in user
    QLabel *Panel1 = nullptr;  // date and time
    QLabel *Panel2 = nullptr;  // hint
    // Tool-bar buttons, top to bottom.
    QToolBar *ToolBar1 = nullptr;
    QAction *TBAgenda = nullptr, *TBClientes = nullptr, *TBTransportadora = nullptr,
            *TBFornecedores = nullptr, *TBNotasFiscais = nullptr, *TBSair = nullptr,
            *TBContasPagar = nullptr, *TBProdutos = nullptr;
    QAction *AcaoAltF4 = nullptr;  // Alt+F4: closes the window, as "Sair do Sistema (Alt+F4)"
    QTimer *Timer1 = nullptr;
    QMdiArea *MdiArea = nullptr;

    // The texts of the clock panel.
    static QString textoRelogioInicial(const QDateTime &now);  // "dd/mm/yy hh:nn hs"
    static QString textoRelogio(const QDateTime &now);         // "dd/mm/yy hh:nn:ss"

    // Text shown by a menu item whose screen is not in this version yet.
    static QString textoTelaIndisponivel();

Q_SIGNALS:
    // The first login (or the first administrator) was cancelled: the program ends.
    void acessoRecusado();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenu();
    void createToolBar();
    void createStatusBar();
    void onMenuCommand(const QString &name);
    void onFirstActivation();

    TdmDB &m_dm;
    bool m_loginPending = true;   // the activation handler is attached until it first runs
    bool m_closeConfirmed = false;
};

} // namespace quintor
