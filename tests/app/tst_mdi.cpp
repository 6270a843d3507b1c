// The main window: the menu tree with its transaction names, captions, hints and check marks,
// the tool bar and its rule, the status bar, the exit question, screens opened by name, the
// first activation (first administrator, login, cancelled login) and the global error
// handler fed by the application's notify().
#include "AppTestSupport.h"

#include "db/ErrorMessages.h"
#include "app/MainMenu.h"
#include "app/Permissoes.h"
#include "app/QuintorApplication.h"
#include "app/TFormDlgPrimeiroUsuario.h"
#include "db/DbError.h"
#include "framework/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QToolBar>
#include <QToolButton>

using namespace quintor;
using test::AppFixture;
using test::scalar;

namespace {

// The action reached from the menu bar by captions separated by " / ".
QAction *byPath(QMenuBar *bar, const QString &path)
{
    // Each caption in the path is matched against the actions of the current level, and the
    // match's sub-items become the next level to search. The search stops with nullptr at the
    // first caption that is missing. For example, "&Cadastros / Controle Processos /
    // Colaboradores" is first matched among the bar's top-level actions, then among the sub-items
    // of "&Cadastros", then among those of "Controle Processos". The accelerator ampersand is part
    // of the text, so captions must include it.
    QList<QAction *> items = bar->actions();
    QAction *found = nullptr;
    // Only " / " with spaces on both sides separates captions, so "Orçamento/Processo" and
    // "GPS/FGTS" each stay one caption.
    for (const QString &caption : path.split(QStringLiteral(" / "))) {
        // Reset for each caption, so a match found at an earlier level cannot satisfy a later
        // caption.
        found = nullptr;
        // The loop does not break, so if two actions on one level share a caption, the last one
        // wins. Matching is exact, so a double space inside a caption must appear in the path too.
        for (QAction *a : items)
            if (a->text() == caption)
                found = a;
        if (!found)
            return nullptr;
        // The next caption is searched only among what subItems returns for this match.
        items = subItems(found);
    }
    // This is the action for the last caption, which may itself head a sub-menu, as the top-level
    // rows show.
    return found;
}

// The result is null when the action has no widget in this bar, or when its widget is not a
// QToolButton.
QToolButton *buttonOf(QToolBar *bar, QAction *action)
{
    return qobject_cast<QToolButton *>(bar->widgetForAction(action));
}

} // namespace

// f is created once for the whole test case and released at the end. init() puts the screen
// registry, the recorded names and the users back into a known state before every test function,
// so each test starts from the same main window.
class TestMdi : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    // Names of the transactions whose registered screen factories ran, in the order they ran.
    // Tests compare it to tell which screens were opened.
    QStringList m_opened;

    // Registers a factory under the name that ignores its widget argument and only records the
    // name. Screens can then be "opened" without building any widget.
    void registerRecorder(const QString &name)
    {
        ScreenRegistry::instance().add(name, [this, name](QWidget *) { m_opened << name; });
    }

private Q_SLOTS:
    // A single fixture serves every test function, so the main window f->mdi carries its state
    // from one test into the next. Only init() resets it.
    void initTestCase() { f = std::make_unique<AppFixture>(); }
    void cleanupTestCase() { f.reset(); }
    // Clearing the registry here means any transaction a test does not register counts as
    // unavailable. This is why "Moedas1" answers with the unavailable-screen message. The test
    // then starts with exactly one user, matrícula 000001.
    void init()
    {
        ScreenRegistry::instance().clear();
        m_opened.clear();
        f->clearUsers();
        f->addUser({QStringLiteral("000001"), QStringLiteral("segredo")});
    }

    // Each row pairs a menu path with the object name its action must carry, and the row is tagged
    // by that name. Names are compared exactly as written, however unlike their captions they
    // look.
    void captionAndMenuTree_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // fromUtf8 keeps the accented captions intact. Using the name as the row tag makes a
        // failing row easy to find.
        auto row = [](const char *path, const char *name) {
            QTest::newRow(name) << QString::fromUtf8(path) << QString::fromUtf8(name);
        };
        row("&Movimentação / Protocolo", "Protocolo1");
        row("&Movimentação / Orçamento/Processo", "Oramento1");
        row("&Movimentação / Acompanhamento  de Processos", "Processos1");
        row("&Movimentação / Lançamento de Cobrança", "LanamentodeServios1");
        row("&Movimentação / Recebimentos de Clientes", "PagamentosdosClientes1");
        row("&Movimentação / Recibos", "Pagamentos1");
        row("&Movimentação / Cotações das Moedas", "CotaesdasMoedas1");
        row("&Movimentação / Sair do Sistema (Alt+F4)", "SairdoSistema1");
        row("&Cadastros / Clientes", "Clientes1");
        row("&Cadastros / Moedas", "Moedas1");
        row("&Cadastros / Serviços", "Servios1");
        row("&Cadastros / Grupo de Serviços", "GrupodeServios1");
        row("&Cadastros / Sindicatos", "Sindicatos1");
        row("&Cadastros / Tipos de Ocorrências", "TiposdeOcorrncias1");
        row("&Cadastros / Grupos de Clientes", "Grupos1");
        row("&Cadastros / Controle Processos / Tipos de Documentos", "iposdeDocumentos1");
        row("&Cadastros / Controle Processos / Tipo de Procedimento", "ipodeProcedimento1");
        row("&Cadastros / Controle Processos / Colaboradores", "Colaboradores1");
        row("&Cadastros / Tipos de Imposto", "TiposdeImposto1");
        row("&Cadastros / Tipos de Receita", "TiposdeReceita1");
        row("&Cadastros / Códigos de Tributação", "CdigosdeTributao1");
        row("&Cadastros / Sub-Receitas de Tributação", "SubReceitasdeTributao1");
        row("&Cadastros / Tabela de Imposto Simples", "TabeladeImpostoSimples1");
        row("Consultas / Clientes (Refinada)", "ClientesRefinada1");
        row("Consultas / Clientes (Simples)", "Clientes2");
        row("Consultas / Agenda Telefônica", "Agenda1");
        row("&Impressão / Relação de Clientes / Por Código", "PorCdigo1");
        row("&Impressão / Relação de Clientes / Por Nome Cliente", "PorNomeCliente1");
        row("&Impressão / Relação de Clientes / Por Responsáveis", "PorResponsveis1");
        row("&Impressão / Emissão de Cobrança", "EmissodeCobrana1");
        row("&Impressão / Apuração da Cobrança", "ApuraodaCobrana1");
        row("&Impressão / Emissão de Boletos", "EmissodeBoletos1");
        row("&Impressão / Emissão Notas Fiscais", "EmissoNotasFiscais1");
        row("&Impressão / Rotina de Atendimento / Rotina Entrega Motoqueiros", "TabeladeColetas1");
        row("&Impressão / Rotina de Atendimento / Rotina Contábil / Por Grupo", "PorGrupo1");
        row("&Impressão / Rotina de Atendimento / Rotina Contábil / Por Responsável", "PorResponsvel1");
        row("&Impressão / Rotina de Atendimento / Rotina Depto Pessoal / Por Sindicato", "PorSindicato1");
        row("&Impressão / Rotina de Atendimento / Rotina Depto Pessoal / Por Responsável", "PorResponsvel2");
        row("&Impressão / Rotina de Atendimento / Rotina Fiscal / Por Responsável", "PorResponsvel3");
        row("&Impressão / Formulários / Contábeis / Coleta de Documentos de Despesas + Extrato Bancários", "ColetadeNFdeCompraevendaeNFdeServios1");
        row("&Impressão / Formulários / Contábeis / Envio de Balanço e Demonstrações", "EnviodeBalanoeDemonstraes1");
        row("&Impressão / Formulários / Fiscal / Coleta de N.F de Compra e venda e NF de Serviços", "ColetadeNFdeCompraevendaeNFdeServios2");
        row("&Impressão / Formulários / Fiscal / Coleta de N.F de Compra e Venda e NF de Serviços (quinzenal)", "ColetadeNFdeCompraeVendaeNFdeServiosquinzenal1");
        row("&Impressão / Formulários / Fiscal / Envio de Impostos + NF Compra Venda + NF de Serviços + Livros Fiscais", "EnviodeImpostosNFCompraVendaNFdeServiosLivrosFiscais1");
        row("&Impressão / Formulários / Fiscal / Controle de Elaboração de DIEF", "ControledeElaboraodeGIM1");
        row("&Impressão / Formulários / Fiscal / Controle de Elaboração de DDS", "ControledeElaboraodeDDIMSDDEC1");
        row("&Impressão / Formulários / Fiscal / Controle de Elaboração de DCTF", "ControledeElaboraodeDCTF1");
        row("&Impressão / Formulários / Fiscal / Controle de Elaboração de DACON", "Controle2");
        row("&Impressão / Formulários / Fiscal / Controle de Elaboração de DACON -  Lucro Real", "ControledeElaboraodeDACON1");
        row("&Impressão / Formulários / Fiscal / Controle de Elaboração de EFD", "ControledeElaboraoEFD1");
        row("&Impressão / Formulários / Fiscal / Controle de DACON", "Controle1");
        row("&Impressão / Formulários / Fiscal / Controle de DIPJ / DIPJ (Lucro Real)", "DIPJLucroReal1");
        row("&Impressão / Formulários / Fiscal / Controle de DIPJ / DIPJ (Lucro Presumido)", "DIPJLucroPresumido1");
        row("&Impressão / Formulários / Fiscal / Controle de DIPJ / DIPJ (Optante do simples)", "DIPJOptantedosimples1");
        row("&Impressão / Formulários / Fiscal / Controle de DIPJ / DIPJ (Inativas)", "DIPJInativas1");
        row("&Impressão / Formulários / Fiscal / Controle de DIRF", "ControledeDIRF1");
        row("&Impressão / Formulários / Pessoal / Envio de Folha de Pagamento GPS/FGTS / Quinzenal", "Quinzenal1");
        row("&Impressão / Formulários / Pessoal / Envio de Folha de Pagamento GPS/FGTS / Mensal", "Mensal1");
        row("&Impressão / Formulários / Pessoal / Controle de Elaboração de RAIS", "ControledeElaboraodeRAIS1");
        row("&Impressão / Formulários / Pessoal / Controle de Elaboração de Patronal", "ControledeElaboraoPatronal1");
        row("&Impressão / Formulários / Pessoal / Controle de Elaboração Sindical Laboral", "ControledeElaboraoSindical1");
        row("&Impressão / Formulários / Arquivo / Separação de Despesas + Extratos", "ColetadeDocumentosdeDespesasExtratoBancrios1");
        row("&Impressão / Formulários / Arquivo / Controle de Livros Diário e Razão", "EnviodeBalanoeDemonstraes2");
        row("&Impressão / Formulários / Arquivo / Separação NF’s de Compra e venda e NF de Serviços", "ColetadeNFdeCompraevendaeNFdeServios3");
        row("&Impressão / Formulários / Arquivo / Separação de NF's de Compras e Vendas Quinzenais", "SeparaodeNFsdeCompraseVendasQuinzenais1");
        row("&Impressão / Formulários / Arquivo / Separação de NF's de Compras e Vendas Mensais", "SeparaodeNFsdeCompraseVendasMensais1");
        row("&Impressão / Formulários / Acompanhamentos / Departamento Contabil e Fiscal", "ContabileFiscal1");
        row("&Impressão / Formulários / Acompanhamentos / Departamento Pessoal", "Pessoal2");
        row("&Impressão / Formulários / Acompanhamentos / Departamento Pessoal (Lucro Real)", "DepartamentoPessoalLucroReal1");
        row("&Impressão / Relação de Protocolos", "RelaodeProtocoloes1");
        row("&Impressão / Tributo Real para Empresas", "TributoRealparaEmpresas1");
        row("&Impressão / Impostos Acumulados", "ImpostosAcumulados1");
        row("&Impressão / Comparação de Impostos", "ComparaodeImpostos1");
        row("&Impressão / DIPJ", "DIPJ1");
        row("Gráficos / Faturamento Diário", "VendaDiria1");
        row("&Opções / Cadastro de Usuários", "Cadastrodeusurios1");
        row("&Opções / Cadastro de Grupos de Usuários", "CadastrodeGruposdeUsurios1");
        row("&Opções / Mudar de Usuário", "MudardeUsurio1");
        row("&Opções / Alterar Senha", "AlterarSenha1");
        row("&Opções / Exibir / Logomarca", "LogoMarca1");
        row("&Opções / Exibir / Barra de Ferramentas", "BarradeFerramentas1");
        row("&Opções / Exibir / Barra de Status", "BarradeStatus1");
        row("&Janelas / Cascata", "Cascata1");
        row("&Janelas / Lado a Lado", "LadoaLado1");
        row("&Janelas / Organizar Ícones", "Organizarcones1");
        row("&Janelas / Minimizar Todas as Janelas", "MinimizarTodas1");
        row("&Janelas / Fechar Todas as Janelas", "FecharTodas1");
        row("&Janelas / Fechar a Janela Atual", "Fechar1");
        row("&Ajuda / Sobre ...", "Sobre1");
        // The commands the office's menu lacked, offered where staff look for them.
        row("&Movimentação / Lançamentos de Receitas Brutas", "LanamentosdeReceitasBrutas1");
        row("&Movimentação / Parâmetros para Tributos Federais", "ParmetrosparaTributosFederais1");
        row("&Movimentação / Imposto Simples", "ImpostoSimples1");
        row("&Movimentação / Impostos Calculados", "ImpostosCalculados1");
        row("&Cadastros / Regiões", "Regies1");
        // Top-level items.
        row("&Cadastros", "Cadastros1");
        // The top-level rows have no separator, so byPath resolves them in a single step.
        row("&Ajuda", "Ajuda1");
    }
    // For each row, this checks the window title, that the path resolves, the action's object
    // name, and that lookup by name returns the very same action that was reached by path.
    void captionAndMenuTree()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        // The title is checked on every row so that a wrong caption shows up even if only some
        // rows are run.
        QCOMPARE(f->mdi->windowTitle(), QStringLiteral("Quintor - Controle de Cobrança e Rotinas Contabeis - XE"));
        QAction *item = byPath(f->mdi->menuBar(), path);
        // QVERIFY2 prints the path, so a failure says which caption chain could not be followed.
        QVERIFY2(item, qPrintable(path));
        QCOMPARE(item->objectName(), name);
        QCOMPARE(f->mdi->menuItem(name), item);  // names are unique
    }

    void hintsCheckMarksShortcutsAndSeparators()
    {
        const QMenuBar *bar = f->mdi->menuBar();
        // Status tips are set on top-level items as well as on commands, so hovering a menu title
        // also fills the status bar.
        QCOMPARE(f->mdi->menuItem(QStringLiteral("Cadastros1"))->statusTip(), QStringLiteral("Cadastros Gerais"));
        QCOMPARE(f->mdi->menuItem(QStringLiteral("Impresso1"))->statusTip(), QStringLiteral("Relatórios e Listagens em geral"));
        QCOMPARE(f->mdi->menuItem(QStringLiteral("Ajuda1"))->statusTip(), QStringLiteral("Ajuda sobre utilização do sistema"));
        QCOMPARE(f->mdi->menuItem(QStringLiteral("Sobre1"))->statusTip(), QStringLiteral("Informações gerais sobre o sistema"));
        QCOMPARE(f->mdi->menuItem(QStringLiteral("SairdoSistema1"))->statusTip(), QStringLiteral("Finalizar sessão do sistema"));
        // Alt+F4 is in the caption; the key itself belongs to the window, so the menu does not
        // show it a second time.
        QVERIFY(f->mdi->menuItem(QStringLiteral("SairdoSistema1"))->shortcut().isEmpty());
        // The key sequence lives on a separate action, not on the menu item, so it can fire
        // without the menu being open.
        QCOMPARE(f->mdi->AcaoAltF4->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
        // Qt activates an action's shortcut only when the action belongs to a widget. Adding it to
        // the window lets Alt+F4 reach the exit question.
        QVERIFY(f->mdi->actions().contains(f->mdi->AcaoAltF4));
        // All three view items are checkable and start checked.
        for (const char *name : {"LogoMarca1", "BarradeFerramentas1", "BarradeStatus1"}) {
            QAction *a = f->mdi->menuItem(QString::fromLatin1(name));
            QVERIFY(a->isCheckable());
            QVERIFY(a->isChecked());
        }
        // "Logomarca" and "Barra de Ferramentas" do nothing: a click keeps the mark, and the tool
        // bar stays.
        for (const char *name : {"LogoMarca1", "BarradeFerramentas1"}) {
            QAction *a = f->mdi->menuItem(QString::fromLatin1(name));
            a->trigger();
            QVERIFY2(a->isChecked(), name);
            a->trigger();
            QVERIFY2(a->isChecked(), name);
        }
        // isVisibleTo measures visibility relative to the main window, so the check holds even
        // while the window itself is hidden.
        QVERIFY(f->mdi->ToolBar1->isVisibleTo(f->mdi.get()));
        // The expected total is 8 + 89 + 5 + 15 = 117 transaction names.
        QCOMPARE(transacoesDoMenu(bar).size(), 8 + 89 + 5 + 15);  // top level, commands, extras, inner sub-menus
        // removeDuplicates returns how many entries it dropped, so 0 proves every transaction name
        // is distinct.
        QCOMPARE(transacoesDoMenu(bar).removeDuplicates(), 0);
        // Every entry in allMenuActions that transacoesDoMenu does not list is counted as a
        // separator. For example, 127 actions against 117 names gives exactly the required minimum
        // of 10.
        const int separators = int(allMenuActions(bar).size()) - int(transacoesDoMenu(bar).size());
        QVERIFY(separators >= 10);
        // Two separate ways of counting menu entries must agree on the same total.
        QCOMPARE(contaItensMenu(bar), int(allMenuActions(bar).size()));
    }

    void statusBarPanelsClockAndHint()
    {
        ScopedScriptedUi ui;
        // The login answers are queued before show(), because the login dialog comes with the
        // first activation of the window.
        f->queueLogin(*ui, QStringLiteral("000001"), QStringLiteral("segredo"));
        f->mdi->show();
        // Waiting for exposure lets the activation, and with it the login, actually happen.
        QVERIFY(QTest::qWaitForWindowExposed(f->mdi.get()));
        // QTRY_COMPARE polls while the event loop runs, because the login finishes some time after
        // show() returns.
        QTRY_COMPARE(f->mdi->Panel0->text(), QStringLiteral("000001"));  // the login at first activation
        // Before the first tick, the clock panel uses the short form: two-digit fields, minutes
        // only, and a trailing " hs".
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d hs$"))
                    .match(f->mdi->Panel1->text()).hasMatch());
        // 60000 ms is one minute between clock updates.
        QCOMPARE(f->mdi->Timer1->interval(), 60000);
        QVERIFY(f->mdi->Timer1->isActive());
        // A QTimerEvent carrying the timer's own id makes the QTimer emit timeout() at once, so
        // the test does not wait a minute.
        QTimerEvent tick(f->mdi->Timer1->timerId());
        QCoreApplication::sendEvent(f->mdi->Timer1, &tick);
        // After a tick, the panel switches to the long form: seconds added and " hs" dropped.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(f->mdi->Panel1->text()).hasMatch());
        // A fixed moment keeps these checks independent of the current clock. 08:07:06 becomes
        // "08:07 hs" in the first form and "08:07:06" in the second, with every field zero-padded.
        QCOMPARE(TFormMdi::textoRelogioInicial(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6))), QStringLiteral("05/03/24 08:07 hs"));
        QCOMPARE(TFormMdi::textoRelogio(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6))), QStringLiteral("05/03/24 08:07:06"));

        // The status tip event is sent to the main window itself. Panel 2 shows the tip preceded
        // by two spaces.
        QStatusTipEvent tip(QStringLiteral("Cadastros Gerais"));
        QApplication::sendEvent(f->mdi.get(), &tip);
        QCOMPARE(f->mdi->Panel2->text(), QStringLiteral("  Cadastros Gerais"));

        // "Barra de Status" toggles the bar and its check mark.
        f->mdi->menuItem(QStringLiteral("BarradeStatus1"))->trigger();
        // The window is shown at this point, so isVisible reflects the status bar alone.
        QVERIFY(!f->mdi->statusBar()->isVisible());
        QVERIFY(!f->mdi->menuItem(QStringLiteral("BarradeStatus1"))->isChecked());
        f->mdi->menuItem(QStringLiteral("BarradeStatus1"))->trigger();
        QVERIFY(f->mdi->statusBar()->isVisible());
        QVERIFY(f->mdi->menuItem(QStringLiteral("BarradeStatus1"))->isChecked());
        QUINTOR_VERIFY_UI(*ui);
    }

    // The hint handler serves the whole program: the hint of a control in a screen opened from
    // the main window also goes to panel 2; a control without one shows the hint of its nearest
    // container that has one.
    void hintOfAnyControl_data()
    {
        // Rows cover three cases: a tool tip used when there is no status tip, a status tip
        // preferred over a tool tip, and a container's tool tip used when the control has neither.
        // In the "none" row the panel is set to just the two-space prefix, not left as it was.
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<QString>("panelToolTip");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tool tip") << "Grava o registro" << "" << "" << "  Grava o registro";
        QTest::newRow("status tip first") << "curto" << "Grava o registro atual" << "" << "  Grava o registro atual";
        QTest::newRow("from the container") << "" << "" << "Dados do cliente" << "  Dados do cliente";
        QTest::newRow("none") << "" << "" << "" << "  ";
    }
    void hintOfAnyControl()
    {
        QFETCH(QString, toolTip);
        QFETCH(QString, statusTip);
        QFETCH(QString, panelToolTip);
        QFETCH(QString, shown);
        // The dialog lives on the stack and is parented to the main window. Its child panel and
        // button are deleted with it when the test returns.
        QDialog screen(f->mdi.get());
        auto *panel = new QWidget(&screen);
        panel->setToolTip(panelToolTip);
        auto *button = new QPushButton(QStringLiteral("Gravar"), panel);
        button->setToolTip(toolTip);
        button->setStatusTip(statusTip);
        // Presetting the panel lets the "none" row prove the panel is overwritten even when no
        // hint is found.
        f->mdi->Panel2->setText(QStringLiteral("antes"));
        // Sending a QEnterEvent straight to the button simulates hovering without moving the real
        // mouse.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(button, &enter);
        QCOMPARE(f->mdi->Panel2->text(), shown);
        // A status tip raised inside the screen (a menu item or a navigator button) as well.
        QStatusTipEvent tip(QStringLiteral("Próximo registro"));
        // The status tip event is sent to the button, not to the window, so it must travel up from
        // inside the screen to reach panel 2.
        QApplication::sendEvent(button, &tip);
        QCOMPARE(f->mdi->Panel2->text(), QStringLiteral("  Próximo registro"));
    }

    void exitQuestion_data()
    {
        // Rows combine each route out of the program (window close, menu item, tool bar button,
        // Alt+F4 action) with the answer the scripted question will give.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::newRow("close, No") << "close" << int(QMessageBox::No);
        QTest::newRow("menu, No") << "menu" << int(QMessageBox::No);
        QTest::newRow("tool bar, No") << "toolbar" << int(QMessageBox::No);
        QTest::newRow("close, Yes") << "close" << int(QMessageBox::Yes);
        QTest::newRow("menu, Yes") << "menu" << int(QMessageBox::Yes);
        QTest::newRow("Alt+F4, No") << "altf4" << int(QMessageBox::No);
        QTest::newRow("Alt+F4, Yes") << "altf4" << int(QMessageBox::Yes);
    }
    void exitQuestion()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        // A separate window is used so that closing or hiding it leaves the fixture's main window
        // untouched for later tests.
        TFormMdi mdi(*f->dm);
        QSignalSpy destroyedSpy(&mdi, &QObject::destroyed);
        ScopedScriptedUi ui;
        // The answer must be scripted before the question is raised, because the question is
        // modal.
        ui->answer(QMessageBox::StandardButton(answer));
        // With delete-on-close off, a Yes only hides this stack object instead of having Qt delete
        // it.
        mdi.setAttribute(Qt::WA_DeleteOnClose, false);
        bool closed = false;
        // close() reports whether the close was accepted. The other routes return nothing.
        if (how == QLatin1String("close"))
            closed = mdi.close();
        else if (how == QLatin1String("menu"))
            mdi.menuItem(QStringLiteral("SairdoSistema1"))->trigger();
        else if (how == QLatin1String("altf4"))
            mdi.AcaoAltF4->trigger();
        else
            mdi.TBSair->trigger();
        // For the routes that return nothing, the outcome is derived from the window's visibility,
        // the number of messages and the scripted answer.
        if (how != QLatin1String("close"))
            closed = !mdi.isVisible() && ui->messages().size() == 1 && answer == QMessageBox::Yes;
        QUINTOR_VERIFY_UI(*ui);
        // Exactly one question is asked, whichever route is taken.
        QCOMPARE(ui->messages().size(), 1);
        const UiMessage &m = ui->messages().first();
        QCOMPARE(m.kind, MessageKind::Question);
        QCOMPARE(m.caption, QStringLiteral("Confirmação"));
        QCOMPARE(m.text, QStringLiteral("Deseja realmente sair do sistema?"));
        // The default button is No, so pressing Enter keeps the program running.
        QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m.defaultButton, QMessageBox::No);
        QCOMPARE(closed, answer == QMessageBox::Yes);
    }

    void toolBarOpensScreensWhateverTheMenuSays()
    {
        // Recorders stand in for the three screens the buttons can reach.
        for (const char *name : {"Clientes1", "Agenda1", "Protocolo1"})
            registerRecorder(QString::fromLatin1(name));
        // With these three permission rows for the user, the Clientes1 menu item comes out
        // disabled after the login below.
        f->addPermUser(QStringLiteral("000001"), QStringLiteral("Clientes1"), QStringLiteral("1"));
        f->addPermUser(QStringLiteral("000001"), QStringLiteral("Consultas1"), QStringLiteral("1"));
        f->addPermUser(QStringLiteral("000001"), QStringLiteral("Protocolo1"), QStringLiteral("1"));
        ScopedScriptedUi ui;
        // The login is what applies the permissions to the menu.
        QVERIFY(f->login(*ui, QStringLiteral("000001"), QStringLiteral("segredo")));
        QVERIFY(!f->mdi->menuItem(QStringLiteral("Clientes1"))->isEnabled());

        // A disabled item cannot be triggered from the menu...
        f->mdi->menuItem(QStringLiteral("Clientes1"))->trigger();
        // trigger() does nothing on a disabled QAction, so an empty m_opened shows both items were
        // disabled.
        f->mdi->menuItem(QStringLiteral("Protocolo1"))->trigger();
        QVERIFY(m_opened.isEmpty());
        // ...but the buttons that open a screen directly still do.
        QToolBar *bar = f->mdi->ToolBar1;
        // The bar is vertical and docked on the left edge.
        QCOMPARE(bar->orientation(), Qt::Vertical);
        QCOMPARE(f->mdi->toolBarArea(bar), Qt::LeftToolBarArea);
        // Collecting the tool tips in action order checks both the texts and their order. Any
        // extra action, such as a separator, would lengthen the list and fail the comparison.
        QStringList hints;
        for (QAction *a : bar->actions())
            hints << a->toolTip();
        QCOMPARE(hints,
            (QStringList {QStringLiteral("Movimento de Duplicatas"), QStringLiteral("Cadastro de Clientes"),
                QStringLiteral("Cadastro de Transportadora"), QStringLiteral("Cadastro de Fornecedores"),
                QStringLiteral("Notas Fiscais"), QStringLiteral("Sair do Sistema"),
                QStringLiteral("Movimento de Contas a Pagar"), QStringLiteral("Cadastro de Produtos")}));
        // These four buttons are always disabled, whatever the permissions say.
        for (QAction *a : {f->mdi->TBTransportadora, f->mdi->TBFornecedores, f->mdi->TBContasPagar, f->mdi->TBProdutos})
            QVERIFY(!a->isEnabled());
        // These two buttons open their screens by name directly, so the disabled menu item does
        // not stop them.
        f->mdi->TBClientes->trigger();
        f->mdi->TBAgenda->trigger();
        QCOMPARE(m_opened, (QStringList {QStringLiteral("Clientes1"), QStringLiteral("Agenda1")}));
        // "Notas Fiscais" performs the menu item, so it follows the permission.
        f->mdi->TBNotasFiscais->trigger();
        // The button goes through the disabled Protocolo1 item, so nothing new is recorded.
        QCOMPARE(m_opened.size(), 2);
        // Recreating the user without its permission rows and logging in again is expected to
        // leave Protocolo1 enabled.
        f->clearUsers();
        f->addUser({QStringLiteral("000001"), QStringLiteral("segredo")});
        QVERIFY(f->login(*ui, QStringLiteral("000001"), QStringLiteral("segredo")));
        f->mdi->TBNotasFiscais->trigger();
        // With the item enabled, the same button now opens Protocolo1.
        QCOMPARE(m_opened.last(), QStringLiteral("Protocolo1"));
        QUINTOR_VERIFY_UI(*ui);
    }

    void screensOpenByTransactionName()
    {
        // A menu item opens the screen registered under the item's own object name.
        registerRecorder(QStringLiteral("Regies1"));
        ScopedScriptedUi ui;
        // No permission rows exist for the user after init(), so the item is enabled here.
        f->mdi->menuItem(QStringLiteral("Regies1"))->trigger();
        QCOMPARE(m_opened, QStringList{QStringLiteral("Regies1")});
        // A screen that is not in this version says so.
        f->mdi->menuItem(QStringLiteral("Moedas1"))->trigger();
        // Moedas1 has no registered screen, so an information message with the fixed
        // unavailable-screen text is shown instead.
        QCOMPARE(ui->messageTexts(), QStringList{TFormMdi::textoTelaIndisponivel()});
        QCOMPARE(ui->messages().first().kind, MessageKind::Information);
        QCOMPARE(ui->messages().first().caption, QStringLiteral("Informação"));
        // Items without an action do nothing.
        ui->clearMessages();
        // These items have no action attached, so triggering them shows no message at all, unlike
        // an unregistered transaction.
        for (const char *name : {"Sobre1", "VendaDiria1", "EmissoNotasFiscais1", "LogoMarca1", "Cascata1", "Fechar1"})
            f->mdi->menuItem(QString::fromLatin1(name))->trigger();
        QVERIFY(ui->messages().isEmpty());
        QUINTOR_VERIFY_UI(*ui);
    }

    // The first activation on an empty database: the first administrator, then the login.
    void firstAdministratorThenLogin()
    {
        // With no users at all, the first activation asks for the first administrator before the
        // login.
        f->clearUsers();
        TFormMdi mdi(*f->dm);
        // The spy counts refused access; for this path the count must stay zero.
        QSignalSpy refused(&mdi, &TFormMdi::acessoRecusado);
        ScopedScriptedUi ui;
        QStringList shown;
        // The handler runs when the first-administrator dialog appears. It drives one validation
        // after another, pressing OK after each change.
        ui->onDialog<TFormDlgPrimeiroUsuario>([&](TFormDlgPrimeiroUsuario &d) {
            // Each press records the last message shown so far, or an empty string if there is
            // none.
            auto press = [&] {
                QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
                shown << (ui->messages().isEmpty() ? QString() : ui->messages().last().text);
            };
            // With all fields empty, the matrícula is reported missing first.
            press();
            // The surrounding spaces are dropped: the panel and the table rows below show the
            // value as ADM1.
            d.EditMatricula->setText(QStringLiteral(" ADM1 "));
            press();
            d.EditNome->setText(QStringLiteral("Ana Administradora"));
            press();
            // A password with nothing printable gets the same "Senha deve ser informada." message
            // as an empty one.
            d.EditSenha->setText(QString::fromLatin1("\x01 \x1f"));
            d.EditConfirmacao->setText(QString::fromLatin1("\x01 \x1f"));
            press();
            // A confirmation that differs only in the case of one letter is rejected, so the
            // comparison is case-sensitive.
            d.EditSenha->setText(QStringLiteral("Forte#2024"));
            d.EditConfirmacao->setText(QStringLiteral("forte#2024"));
            press();
            // Both fields agree here, but an 11-character password exceeds the 10-character limit.
            d.EditSenha->setText(QStringLiteral("Forte#20245"));
            d.EditConfirmacao->setText(QStringLiteral("Forte#20245"));
            press();
            // The valid 10-character password is entered again, and the messages are cleared so
            // this last press adds nothing.
            d.EditSenha->setText(QStringLiteral("Forte#2024"));
            d.EditConfirmacao->setText(QStringLiteral("Forte#2024"));
            ui->clearMessages();
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        });
        // The login is queued with the new administrator's credentials, to follow the dialog.
        f->queueLogin(*ui, QStringLiteral("ADM1"), QStringLiteral("Forte#2024"));
        mdi.show();
        QTRY_COMPARE(mdi.Panel0->text(), QStringLiteral("ADM1"));
        // The six presses produced one message each, in the order the checks run.
        QCOMPARE(shown,
            (QStringList {QStringLiteral("Matrícula do usuário deve ser informada."),
                QStringLiteral("Nome do usuário deve ser informado."), QStringLiteral("Senha deve ser informada."),
                QStringLiteral("Senha deve ser informada."), QStringLiteral("A senha digitada está incorreta."),
                QStringLiteral("A senha deve ter no máximo 10 caracteres.")}));
        QCOMPARE(refused.count(), 0);
        QUINTOR_VERIFY_UI(*ui);
        // Each transaction name in the menu yields one permission row for the user and one for the
        // group.
        const int items = int(transacoesDoMenu(mdi.menuBar()).size());
        // Every row grants access level 0 and all three rights, and ties the user to group ADM.
        // With 117 names, that means 117 rows.
        QCOMPARE(test::rowCount(QStringLiteral("PERMUSER"),
                                QStringLiteral("CMATRICULA = 'ADM1' AND CNIVELACESSO = '0' AND CPODEINCLUIR = 'T' AND "
                                               "CPODEALTERAR = 'T' AND CPODEAPAGAR = 'T' AND CCODGRUPO = 'ADM'")),
                 items);
        QCOMPARE(test::rowCount(QStringLiteral("PERMGRP"), QStringLiteral("CCODGRUPO = 'ADM'")), items);
        // The first administrator is also marked as manager with "S".
        QCOMPARE(scalar(QStringLiteral("SELECT CUSUARIO_GERENTE FROM USUARIOS WHERE CMATRICULA = 'ADM1'")).toString(),
                 QStringLiteral("S"));
        // The window is hidden before the stack object is destroyed.
        mdi.hide();
    }

    void cancelledFirstAccessEndsTheProgram_data()
    {
        // The two rows lead to different dialogs: the first-administrator dialog on an empty
        // database, the login dialog otherwise.
        QTest::addColumn<bool>("emptyDatabase");
        QTest::newRow("first administrator cancelled") << true;
        QTest::newRow("login cancelled") << false;
    }
    void cancelledFirstAccessEndsTheProgram()
    {
        QFETCH(bool, emptyDatabase);
        if (emptyDatabase)
            f->clearUsers();
        TFormMdi mdi(*f->dm);
        QSignalSpy refused(&mdi, &TFormMdi::acessoRecusado);
        ScopedScriptedUi ui;
        // Every dialog that appears is rejected.
        ui->onDialog([](QDialog &d) { d.reject(); });
        mdi.show();
        // acessoRecusado is emitted once. QTRY is needed because activation runs through the event
        // loop.
        QTRY_COMPARE(refused.count(), 1);
        QVERIFY(!mdi.isVisible());  // closed without the exit question
        QVERIFY(ui->messages().isEmpty());
        // A cancelled first-administrator dialog creates no user, and a cancelled login leaves the
        // single user added by init().
        QCOMPARE(test::rowCount(QStringLiteral("USUARIOS")), emptyDatabase ? 0 : 1);
        QUINTOR_VERIFY_UI(*ui);
    }

    // Every error that escapes an event handler reaches the handler through notify(); the
    // program goes on.
    void globalErrorHandler_data()
    {
        // kind selects which exception the screen factory throws. code and category matter only
        // for kind 0.
        QTest::addColumn<int>("kind");  // 0 DbError, 1 ConversionError, 2 other, 3 invalidDate, 4 invalidInteger
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("shown");
        // Categories travel through the data table as ints and are converted back when the DbError
        // is built.
        const int dup = int(DbErrorCategory::DuplicateKey), ref = int(DbErrorCategory::ReferencedRow),
                  inv = int(DbErrorCategory::InvalidValue), other = int(DbErrorCategory::Other);
        // A duplicate key shows the database text, a newline, then the fixed message. The code is
        // not shown.
        QTest::newRow("duplicate key") << 0 << "UNIQUE constraint failed: USUARIOS.CMATRICULA" << "1555" << dup
                                       << "UNIQUE constraint failed: USUARIOS.CMATRICULA\nRegistro Duplicado!";
        QTest::newRow("referenced row") << 0 << "violates foreign key" << "23503" << ref
                                        << "violates foreign key\nRegistro não pode ser deletado ou alterado porque "
                                           "existem outros itens que dependem dele!";
        QTest::newRow("invalid value") << 0 << "null value in column" << "23502" << inv
                                       << "null value in column\nValor inválido para este campo!";
        // Category Other adds "Operação não pode ser aplicada!" before the code line for the codes
        // in these two rows. The next row's code gets only the code line.
        QTest::newRow("read-only database") << 0 << "attempt to write a readonly database" << "8" << other
                                            << "attempt to write a readonly database\nOperação não pode ser "
                                               "aplicada!\nCódigo do Erro: 8";
        QTest::newRow("lock not granted") << 0 << "could not obtain lock" << "55P03" << other
                                          << "could not obtain lock\nOperação não pode ser aplicada!\nCódigo do Erro: 55P03";
        QTest::newRow("other code") << 0 << "syntax error" << "42601" << other << "syntax error\nCódigo do Erro: 42601";
        // Conversion errors naming a date or a time are replaced by a fixed format hint. The
        // double space in the time hint must match exactly.
        QTest::newRow("date") << 1 << "'31/02/2024' is not a valid date" << "" << other
                              << "Data inválida! Digite uma data no formato dd/mm/aaaa";
        QTest::newRow("time") << 1 << "'25:61' is not a valid time" << "" << other
                              << "Hora inválida! Digite uma hora no formato  hh:mm";
        // Any other conversion error shows its own text unchanged.
        QTest::newRow("other conversion") << 1 << "'x' is not a valid integer value" << "" << other
                                          << "'x' is not a valid integer value";
        // A std::runtime_error shows its what() text.
        QTest::newRow("any other error") << 2 << "Falha qualquer." << "" << other << "Falha qualquer.";
        // The data layer's own conversion errors: Portuguese, dates recognised by their kind.
        QTest::newRow("date typed") << 3 << "31/02/2024" << "" << other
                                    << "Data inválida! Digite uma data no formato dd/mm/aaaa";
        // An integer error wraps the typed value in quotes inside a Portuguese sentence.
        QTest::newRow("integer typed") << 4 << "ab" << "" << other << "'ab' não é um número inteiro válido.";
    }
    void globalErrorHandler()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(int, category);
        QFETCH(QString, shown);
        // The factory captures the fetched row by reference and throws according to kind. Any kind
        // other than 0, 1, 3 and 4 ends in std::runtime_error.
        ScreenRegistry::instance().add(QStringLiteral("Clientes1"), [&](QWidget *) {
            if (kind == 0)
                throw DbError(text, code, DbErrorCategory(category));
            if (kind == 1)
                throw ConversionError(text);
            if (kind == 3)
                throw ConversionError::invalidDate(text);
            if (kind == 4)
                throw ConversionError::invalidInteger(text);
            throw std::runtime_error(text.toStdString());
        });
        // A working screen is registered so the test can show the program still responds after the
        // error.
        registerRecorder(QStringLiteral("Agenda1"));
        ScopedScriptedUi ui;
        f->mdi->show();
        QToolButton *clientes = buttonOf(f->mdi->ToolBar1, f->mdi->TBClientes);
        QVERIFY(clientes);
        // A real mouse click is used because QAction::trigger() would run the slot directly,
        // outside event delivery.
        QTest::mouseClick(clientes, Qt::LeftButton);  // dispatched through notify()
        // Exactly one message is shown per error, always a warning captioned "Atenção".
        QCOMPARE(ui->messageTexts(), QStringList{shown});
        QCOMPARE(ui->messages().first().kind, MessageKind::Warning);
        QCOMPARE(ui->messages().first().caption, QStringLiteral("Atenção"));
        // The program goes on.
        QTest::mouseClick(buttonOf(f->mdi->ToolBar1, f->mdi->TBAgenda), Qt::LeftButton);
        QCOMPARE(m_opened, QStringList{QStringLiteral("Agenda1")});
        // errorMessage gives non-empty text for every row's values, including rows with an empty
        // code.
        QCOMPARE(errorMessage(DbError(text, code, DbErrorCategory(category))).isEmpty(), false);
        QUINTOR_VERIFY_UI(*ui);
    }

    // The first-administrator dialog is wide enough for its title bar to show the title whole
    // beside the window's icon and buttons.
    void firstAdministratorDialogShowsItsTitle()
    {
        // The dialog is parented to the menu bar. adjustSize gives it its natural size before
        // measuring.
        TFormDlgPrimeiroUsuario d(*f->dm, f->mdi->menuBar());
        d.adjustSize();
        QFont bold = d.font();
        bold.setBold(true);
        // A bold font approximates the title bar text. For a title measuring 300 px, the dialog
        // must be at least 420 px wide.
        const int title = QFontMetrics(bold).horizontalAdvance(d.windowTitle());
        QVERIFY2(d.width() >= title + 120, qPrintable(QStringLiteral("%1 for a title of %2").arg(d.width()).arg(title)));
    }

    // The menu bar and the tool bar have no context menu (Qt's own offered to hide the tool
    // bar under a blank caption).
    void barsHaveNoContextMenu_data()
    {
        QTest::addColumn<bool>("toolBar");
        QTest::newRow("tool bar") << true;
        QTest::newRow("menu bar") << false;
    }
    void barsHaveNoContextMenu()
    {
        QFETCH(bool, toolBar);
        ScopedScriptedUi ui;
        f->mdi->show();
        // The cast gives both branches of the conditional the same type.
        QWidget *bar = toolBar ? static_cast<QWidget *>(f->mdi->ToolBar1) : f->mdi->menuBar();
        const QPoint at(4, 4);
        // A mouse-style context-menu event at (4, 4) imitates a right click on the bar.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &event);
        // Processing events gives any popup the chance to open before it is looked for.
        QCoreApplication::processEvents();
        QString shown;
        // The captions of any popup are collected and the popup is closed, so it does not linger
        // into later tests.
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *a : menu->actions())
                shown += QLatin1Char('[') + a->text() + QLatin1Char(']');
            menu->close();
        }
        QCOMPARE(shown, QString());
        // The tool bar's toggle action is hidden, so it cannot appear in any other menu either.
        QVERIFY(!f->mdi->ToolBar1->toggleViewAction()->isVisible());
        // The tool bar is still there after the attempt.
        QVERIFY(f->mdi->ToolBar1->isVisibleTo(f->mdi.get()));
    }

    void silentAbortShowsNothing()
    {
        // A SilentAbort thrown while opening a screen is caught without showing any message.
        ScreenRegistry::instance().add(QStringLiteral("Clientes1"), [](QWidget *) { throw SilentAbort(); });
        ScopedScriptedUi ui;
        f->mdi->show();
        QTest::mouseClick(buttonOf(f->mdi->ToolBar1, f->mdi->TBClientes), Qt::LeftButton);
        QVERIFY(ui->messages().isEmpty());
    }
};

// The test main is built on the QuintorApplication class, whose notify() the error tests click
// through.
QUINTOR_DB_TEST_MAIN_WITH_APP(QuintorApplication, TestMdi)
#include "tst_mdi.moc"
