/*
 * Registers the program's screens in the ScreenRegistry singleton, each under the transaction name
 * the menu or a calling window uses. Most openers go through modal(): the screen is built under
 * the busy pointer, run as a modal dialog and destroyed on return. The helper templates differ
 * only in the constructor arguments they pass: the parent alone, the main menu bar and the parent,
 * or the data module and the parent. Context openers also receive a QVariant from the caller, such
 * as a client context or a list of client codes. Openers that capture the data module by reference
 * need it to outlive every call made through the registry.
 */
#include "app/AppScreens.h"

#include "framework/WaitCursor.h"

#include "app/TFormCadGrpUsers.h"
#include "app/TFormCadUsers.h"
#include "billing/TFormCadMoedas.h"
#include "billing/TFormCadServicos.h"
#include "billing/TFormDlgApuracaoCobranca.h"
#include "billing/TFormDlgEnviarEmailClientes.h"
#include "billing/TFormDlgSelEmpresaCobranca.h"
#include "billing/TFormMovCobrancaPagamentos.h"
#include "billing/TFormMovCotacoesMoedas.h"
#include "billing/TFormMovPagamentos.h"
#include "clients/ContextoCliente.h"
#include "clients/TFormCadColaboradores.h"
#include "clients/TFormCadGrupoServico.h"
#include "clients/TFormCadCli.h"
#include "clients/TFormCadOcorrencias.h"
#include "clients/TFormCadGrupos.h"
#include "clients/TFormCadRegioes.h"
#include "clients/SpedFiscalWriter.h"
#include "clients/TFormDlgPesqClientes.h"
#include "clients/TFormCadSindicatos.h"
#include "clients/TFormCadTipoProcedimentos.h"
#include "clients/TFormCadTiposDocumento.h"
#include "clients/TFormDlgAgendaTelefonica.h"
#include "clients/TFormDlgFollowUpCliente.h"
#include "clients/TFormDlgRegistroOcorrencia.h"
#include "clients/TFormRelFichaCliente.h"
#include "clients/TFormDlgPesqClientesRefinada.h"
#include "control/ControlReports.h"
#include "control/ControleElaboracao.h"
#include "control/RelatorioControle.h"
#include "control/TFormDlgFiltroRelControle.h"
#include "control/TFormDlgFiltroRelDIRF.h"
#include "db/SqlDialect.h"
#include "db/TdmDB.h"
#include "framework/ScreenRegistry.h"
#include "framework/Ui.h"
#include "taxes/TFormCadImpostoSimples.h"
#include "taxes/TFormCadReceitas.h"
#include "taxes/TFormCadSubReceitas.h"
#include "taxes/TFormCadTipoImposto.h"
#include "taxes/TFormCadTiposReceita.h"
#include "taxes/TFormMovParametrosReceita.h"
#include "taxes/TFormMovReceitasBrutas.h"
#include "workflow/TFormDlgFiltroRelacaoProtocolos.h"
#include "workflow/TFormMovOrcamento.h"
#include "workflow/TFormMovProtocolo.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <memory>

namespace quintor {

namespace {

// The main menu of the window that opens a screen (the permission editors show its tree).
const QMenuBar *menuOf(QWidget *parent)
{
    // window() gives the top-level widget. qobject_cast yields null when that is not a
    // QMainWindow, so a null parent or a parent inside another kind of top-level window gives the
    // screen a null menu bar.
    auto *window = qobject_cast<QMainWindow *>(parent ? parent->window() : nullptr);
    return window ? window->menuBar() : nullptr;
}

// Creates the screen with the busy pointer, shows it modally and destroys it.
template <typename Screen, typename Make>
void modal(Make make)
{
    // Declared outside the inner block so the screen outlives the WaitCursor. The busy pointer
    // covers construction only, not the time the user spends in the dialog.
    std::unique_ptr<Screen> screen;
    {
        WaitCursor busy;
        screen = make();
    }
    // make() must return a non-null screen, since it is dereferenced here. The unique_ptr destroys
    // the screen as soon as the dialog returns.
    ui().execDialog(*screen);
}

// Opener for screens whose constructor takes only the parent widget.
template <typename Screen>
ScreenRegistry::Opener simples()
{
    return [](QWidget *parent) { modal<Screen>([parent] { return std::make_unique<Screen>(parent); }); };
}

// Opener for the permission editors, whose constructor takes the main menu bar found by menuOf()
// before the parent; the bar may be null.
template <typename Screen>
ScreenRegistry::Opener comMenu()
{
    return [](QWidget *parent) {
        modal<Screen>([parent] { return std::make_unique<Screen>(menuOf(parent), parent); });
    };
}

// Screens that work with the data module's shared lists.
template <typename Screen>
ScreenRegistry::Opener comDm(TdmDB &dm)
{
    // dm is captured by reference twice, in the opener and in the factory, so no copy of the data
    // module is made.
    return [&dm](QWidget *parent) { modal<Screen>([&dm, parent] { return std::make_unique<Screen>(dm, parent); }); };
}

// The tax tables and the gross revenue.
void registraTelasImpostos(ScreenRegistry &r)
{
    // Each key is the object name of a main-menu item in MainMenu.cpp and must match it character
    // for character, as it stands.
    r.add(QStringLiteral("LanamentosdeReceitasBrutas1"), simples<TFormMovReceitasBrutas>());
    r.add(QStringLiteral("ParmetrosparaTributosFederais1"), simples<TFormMovParametrosReceita>());
    r.add(QStringLiteral("TiposdeImposto1"), simples<TFormCadTipoImposto>());
    r.add(QStringLiteral("TiposdeReceita1"), simples<TFormCadTiposReceita>());
    r.add(QStringLiteral("CdigosdeTributao1"), simples<TFormCadReceitas>());
    r.add(QStringLiteral("SubReceitasdeTributao1"), simples<TFormCadSubReceitas>());
    r.add(QStringLiteral("TabeladeImpostoSimples1"), simples<TFormCadImpostoSimples>());
}

// Protocols and quotes.
void registraTelasWorkflow(ScreenRegistry &r)
{
    // Keys of two Movimentação and Impressão menu items.
    r.add(QStringLiteral("Protocolo1"), simples<TFormMovProtocolo>());
    r.add(QStringLiteral("RelaodeProtocoloes1"), simples<TFormDlgFiltroRelacaoProtocolos>());
}

// The elaboration checklists (each menu item previews its own), the DIRF list's dialog and
// the receipt control of the clients the refined search lists.
void registraTelasElaboracao(ScreenRegistry &r, TdmDB &dm)
{
    // One entry per command that comandosControle() returns for the database's dialect at
    // registration time. The opener keeps only the transaction name. At each call it looks the
    // command up again with the current dialect and opens nothing when the lookup comes back
    // empty.
    for (const ComandoControle &comando : comandosControle(SqlDialect::of(dm.database())))
        r.add(comando.transacao, ScreenRegistry::Opener([transacao = comando.transacao, &dm](QWidget *parent) {
                  if (const auto c = comandoControle(transacao, SqlDialect::of(dm.database())))
                      mostraRelatorioElaboracao(*c, parent);
              }));
    r.add(QStringLiteral("ControledeDIRF1"), simples<TFormDlgFiltroRelDIRF>());
    // The context is read as a list and turned into client codes by codigosDe(). The [&] capture
    // of context and parent holds because modal() calls the factory before this lambda returns.
    r.add(TFormDlgPesqClientesRefinada::telaControle(),
          ScreenRegistry::ContextOpener([](QWidget *parent, const QVariant &context) {
              modal<TFormDlgFiltroRelControle>([&] {
                  return std::make_unique<TFormDlgFiltroRelControle>(
                      TFormDlgFiltroRelControle::codigosDe(context.toList()), parent);
              });
          }));
}

} // namespace

// Must run before any menu item or window asks the registry for a screen; Application.cpp calls it
// right after the data module is created.
void registraTelas(TdmDB &dm)
{
    ScreenRegistry &r = ScreenRegistry::instance();
    registraTelasImpostos(r);
    registraTelasWorkflow(r);
    registraTelasElaboracao(r, dm);
    // The quote screen needs the data module, so it goes through comDm.
    r.add(QStringLiteral("Oramento1"), comDm<TFormMovOrcamento>(dm));
    registraTelasControle(r);
    // Built inline, but it opens the client register exactly as comDm<TFormCadCli>(dm) would.
    r.add(QStringLiteral("Clientes1"), ScreenRegistry::Opener([&dm](QWidget *parent) {
              modal<TFormCadCli>([&dm, parent] { return std::make_unique<TFormCadCli>(dm, parent); });
          }));
    r.add(QStringLiteral("Servios1"), comDm<TFormCadServicos>(dm));
    r.add(QStringLiteral("Moedas1"), comDm<TFormCadMoedas>(dm));
    r.add(QStringLiteral("CotaesdasMoedas1"), comDm<TFormMovCotacoesMoedas>(dm));
    // The billing entry item opens the company selection dialog, not a billing form directly.
    r.add(QStringLiteral("LanamentodeServios1"), comDm<TFormDlgSelEmpresaCobranca>(dm));
    r.add(QStringLiteral("PagamentosdosClientes1"), simples<TFormMovCobrancaPagamentos>());
    r.add(QStringLiteral("Pagamentos1"), comDm<TFormMovPagamentos>(dm));
    r.add(QStringLiteral("ApuraodaCobrana1"), simples<TFormDlgApuracaoCobranca>());
    // The user and user-group registers get the menu bar, whose tree the permission editors show.
    r.add(QStringLiteral("Cadastrodeusurios1"), comMenu<TFormCadUsers>());
    r.add(QStringLiteral("CadastrodeGruposdeUsurios1"), comMenu<TFormCadGrpUsers>());
    r.add(QStringLiteral("Grupos1"), simples<TFormCadGrupos>());
    r.add(QStringLiteral("Regies1"), simples<TFormCadRegioes>());
    r.add(QStringLiteral("Clientes2"), simples<TFormDlgPesqClientes>());
    r.add(QStringLiteral("Sindicatos1"), simples<TFormCadSindicatos>());
    r.add(QStringLiteral("Colaboradores1"), simples<TFormCadColaboradores>());
    r.add(QStringLiteral("GrupodeServios1"), simples<TFormCadGrupoServico>());
    // The key starts with "iposde..." because the menu item's name does; changing one without the
    // other leaves the item with no registered screen.
    r.add(QStringLiteral("iposdeDocumentos1"), simples<TFormCadTiposDocumento>());
    r.add(QStringLiteral("ipodeProcedimento1"), simples<TFormCadTipoProcedimentos>());

    // The windows the client register opens for its current (saved) client.
    r.add(QStringLiteral("TFormRelFichaCliente"),
          ScreenRegistry::ContextOpener([](QWidget *parent, const QVariant &context) {
              // A context without a client opens nothing and shows no message.
              const ContextoCliente cliente = ContextoCliente::de(context);
              if (cliente.temCliente())
                  TFormRelFichaCliente::mostra(cliente.codigo, parent);
          }));
    // The office identity and the SPED folder are computed once, here, and kept by value. Later
    // changes to the data module's settings do not reach this opener.
    r.add(QStringLiteral("ClientesRefinada1"),
          [office = dm.officeIdentity(),
           folder = SpedFiscalWriter::folder(dm.settings().spedFolder, dm.programFolder())](QWidget *parent) {
              modal<TFormDlgPesqClientesRefinada>([&] {
                  auto screen = std::make_unique<TFormDlgPesqClientesRefinada>(parent);
                  screen->setSpedFiscal(office, folder);
                  return screen;
              });
          });
    // "Mailing" of the refined search: the clients it lists (their codes).
    r.add(TFormDlgPesqClientesRefinada::telaMailing(),
          ScreenRegistry::ContextOpener([smtp = SmtpSettings::fromAppSettings(dm.settings())](
                                            QWidget *parent, const QVariant &context) {
              // The SMTP settings were read once when this opener was registered. The list of
              // client codes from the context is passed to the dialog unchanged.
              modal<TFormDlgEnviarEmailClientes>([&] {
                  auto screen = std::make_unique<TFormDlgEnviarEmailClientes>(context.toList(), parent);
                  screen->setServidor(smtp);
                  return screen;
              });
          }));
    // Needs both the client's code and its name; without a client nothing opens.
    r.add(QStringLiteral("TFormDlgRegistroOcorrencia"),
          ScreenRegistry::ContextOpener([](QWidget *parent, const QVariant &context) {
              const ContextoCliente cliente = ContextoCliente::de(context);
              if (cliente.temCliente())
                  modal<TFormDlgRegistroOcorrencia>([&] {
                      return std::make_unique<TFormDlgRegistroOcorrencia>(cliente.codigo, cliente.nome, parent);
                  });
          }));
    // Like the two client windows above, this silently does nothing when the context carries no
    // client.
    r.add(QStringLiteral("TFormDlgFollowUpCliente"),
          ScreenRegistry::ContextOpener([](QWidget *parent, const QVariant &context) {
              const ContextoCliente cliente = ContextoCliente::de(context);
              if (cliente.temCliente())
                  modal<TFormDlgFollowUpCliente>(
                      [&] { return std::make_unique<TFormDlgFollowUpCliente>(cliente.codigo, parent); });
          }));
    // The phone agenda: a client's numbers from the register, the whole agenda from the menu
    // and the tool bar.
    auto agenda = [&dm](QWidget *parent, const QVariant &context) {
        // Unlike the other client windows, there is no temCliente() check. cliente.codigo is
        // passed as it comes, and the login's matricula is read at each opening, so a change of
        // user is seen.
        const ContextoCliente cliente = ContextoCliente::de(context);
        modal<TFormDlgAgendaTelefonica>([&] {
            return std::make_unique<TFormDlgAgendaTelefonica>(dm.loginIdentity().matricula, cliente.codigo, parent);
        });
    };
    // The same lambda serves both keys: the client register passes a client, while the menu item
    // passes whatever context its caller gives.
    r.add(QStringLiteral("TFormDlgAgendaTelefonica"), ScreenRegistry::ContextOpener(agenda));
    r.add(QStringLiteral("Agenda1"), ScreenRegistry::ContextOpener(agenda));
    // Key of the Cadastros menu item for occurrence types.
    r.add(QStringLiteral("TiposdeOcorrncias1"), simples<TFormCadOcorrencias>());
}

} // namespace quintor
