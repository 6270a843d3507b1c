/*
 * Defines the main menu as a flat, ordered list of MenuItemDef entries whose level gives the
 * nesting depth. Each Submenu entry is followed by its items one level deeper. The list is built
 * once, on first use, and shared by reference. The item names serve elsewhere as transaction
 * names: for screen registration, for the demo office's permission rows and for looking up
 * actions. The other functions walk a QMenuBar that has already been built. They collect its
 * actions depth-first, look one up by object name and tell separator-like items apart.
 */
#include "app/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace quintor {

namespace {

using K = MenuItemKind;

// Converts the UTF-8 literals, which carry accented captions, to QString. By default an item has
// an empty hint, is not checkable and has no shortcut.
MenuItemDef item(int level, const char *name, const char *caption, K kind, const char *hint = "",
                 bool checkable = false, const char *shortcut = "")
{
    MenuItemDef d;
    d.level = level;
    d.name = QString::fromUtf8(name);
    d.caption = QString::fromUtf8(caption);
    d.kind = kind;
    d.hint = QString::fromUtf8(hint);
    d.checkable = checkable;
    d.shortcut = QString::fromUtf8(shortcut);
    return d;
}

// A separator is an item with caption "-" and kind Separator. Its name (N1 to N14 here) still
// identifies it, but transacoesDoMenuDefinido() skips it.
MenuItemDef sep(int level, const char *name)
{
    return item(level, name, "-", K::Separator);
}

QList<MenuItemDef> buildDefinition()
{
    // Entries are appended in menu order, with levels from 0 to 4. Reordering them moves items in
    // the menu. Changing a level moves an item under a different submenu. Renaming an item breaks
    // the screen registration and the permission rows that use its name.
    QList<MenuItemDef> m;
    // &Movimentação
    m << item(0, "Movimentao1", "&Movimentação", K::Submenu)
      << item(1, "Protocolo1", "Protocolo", K::Screen)
      << item(1, "Oramento1", "Orçamento/Processo", K::Screen)
      << item(1, "Processos1", "Acompanhamento  de Processos", K::Screen)
      << sep(1, "N1")
      << item(1, "LanamentodeServios1", "Lançamento de Cobrança", K::Screen)
      << item(1, "PagamentosdosClientes1", "Recebimentos de Clientes", K::Screen)
      << item(1, "Pagamentos1", "Recibos", K::Screen)
      << item(1, "CotaesdasMoedas1", "Cotações das Moedas", K::Screen)
      << sep(1, "N2")
      // The tax screens: monthly gross revenue, the two DARF computations and their log.
      << item(1, "LanamentosdeReceitasBrutas1", "Lançamentos de Receitas Brutas", K::Screen)
      << item(1, "ParmetrosparaTributosFederais1", "Parâmetros para Tributos Federais", K::Screen)
      << item(1, "ImpostoSimples1", "Imposto Simples", K::Screen)
      << item(1, "ImpostosCalculados1", "Impostos Calculados", K::Screen)
      << sep(1, "N3")
      << item(1, "SairdoSistema1", "Sair do Sistema (Alt+F4)", K::Command, "Finalizar sessão do sistema");
    // &Cadastros
    m << item(0, "Cadastros1", "&Cadastros", K::Submenu, "Cadastros Gerais")
      << item(1, "Clientes1", "Clientes", K::Screen)
      << item(1, "Moedas1", "Moedas", K::Screen)
      << item(1, "Servios1", "Serviços", K::Screen)
      << item(1, "GrupodeServios1", "Grupo de Serviços", K::Screen)
      << item(1, "Sindicatos1", "Sindicatos", K::Screen)
      << item(1, "TiposdeOcorrncias1", "Tipos de Ocorrências", K::Screen)
      << item(1, "Grupos1", "Grupos de Clientes", K::Screen)
      << item(1, "Regies1", "Regiões", K::Screen)
      << item(1, "ControleProcessos1", "Controle Processos", K::Submenu)
      << item(2, "iposdeDocumentos1", "Tipos de Documentos", K::Screen)
      << item(2, "ipodeProcedimento1", "Tipo de Procedimento", K::Screen)
      << item(2, "Colaboradores1", "Colaboradores", K::Screen)
      << sep(1, "N4")
      << item(1, "TiposdeImposto1", "Tipos de Imposto", K::Screen)
      << item(1, "TiposdeReceita1", "Tipos de Receita", K::Screen)
      << item(1, "CdigosdeTributao1", "Códigos de Tributação", K::Screen)
      << item(1, "SubReceitasdeTributao1", "Sub-Receitas de Tributação", K::Screen)
      << item(1, "TabeladeImpostoSimples1", "Tabela de Imposto Simples", K::Screen);
    // Consultas
    m << item(0, "Consultas1", "Consultas", K::Submenu)
      << item(1, "ClientesRefinada1", "Clientes (Refinada)", K::Screen)
      << item(1, "Clientes2", "Clientes (Simples)", K::Screen)
      << sep(1, "N5")
      << item(1, "Agenda1", "Agenda Telefônica", K::Screen);
    // &Impressão
    m << item(0, "Impresso1", "&Impressão", K::Submenu, "Relatórios e Listagens em geral")
      << item(1, "RelaodeClientes1", "Relação de Clientes", K::Submenu)
      << item(2, "PorCdigo1", "Por Código", K::Screen)
      << item(2, "PorNomeCliente1", "Por Nome Cliente", K::Screen)
      << item(2, "PorResponsveis1", "Por Responsáveis", K::Screen)
      << sep(1, "N6")
      << item(1, "EmissodeCobrana1", "Emissão de Cobrança", K::Screen)
      << item(1, "ApuraodaCobrana1", "Apuração da Cobrança", K::Screen)
      << item(1, "EmissodeBoletos1", "Emissão de Boletos", K::Screen)
      << item(1, "EmissoNotasFiscais1", "Emissão Notas Fiscais", K::Nothing)
      << sep(1, "N7")
      << item(1, "RotinadeAtendimento1", "Rotina de Atendimento", K::Submenu)
      << item(2, "TabeladeColetas1", "Rotina Entrega Motoqueiros", K::Screen)
      << item(2, "RotinaContbil1", "Rotina Contábil", K::Submenu)
      << item(3, "PorGrupo1", "Por Grupo", K::Screen)
      << item(3, "PorResponsvel1", "Por Responsável", K::Screen)
      << item(2, "RotinaDeptoPessoal1", "Rotina Depto Pessoal", K::Submenu)
      << item(3, "PorSindicato1", "Por Sindicato", K::Screen)
      << item(3, "PorResponsvel2", "Por Responsável", K::Screen)
      << item(2, "RotinaFiscal1", "Rotina Fiscal", K::Submenu)
      << item(3, "PorResponsvel3", "Por Responsável", K::Screen)
      << item(1, "Formulrios1", "Formulários", K::Submenu)
      << item(2, "Contbeis1", "Contábeis", K::Submenu)
      << item(3, "ColetadeNFdeCompraevendaeNFdeServios1", "Coleta de Documentos de Despesas + Extrato Bancários", K::Screen)
      << item(3, "EnviodeBalanoeDemonstraes1", "Envio de Balanço e Demonstrações", K::Screen)
      << item(2, "Fiscal1", "Fiscal", K::Submenu)
      << item(3, "ColetadeNFdeCompraevendaeNFdeServios2", "Coleta de N.F de Compra e venda e NF de Serviços", K::Screen)
      << item(3, "ColetadeNFdeCompraeVendaeNFdeServiosquinzenal1", "Coleta de N.F de Compra e Venda e NF de Serviços (quinzenal)", K::Screen)
      << item(3, "EnviodeImpostosNFCompraVendaNFdeServiosLivrosFiscais1", "Envio de Impostos + NF Compra Venda + NF de Serviços + Livros Fiscais", K::Screen)
      << sep(3, "N8")
      << item(3, "ControledeElaboraodeGIM1", "Controle de Elaboração de DIEF", K::Screen)
      << item(3, "ControledeElaboraodeDDIMSDDEC1", "Controle de Elaboração de DDS", K::Screen)
      << item(3, "ControledeElaboraodeDCTF1", "Controle de Elaboração de DCTF", K::Screen)
      << item(3, "Controle2", "Controle de Elaboração de DACON", K::Screen)
      << item(3, "ControledeElaboraodeDACON1", "Controle de Elaboração de DACON -  Lucro Real", K::Screen)
      << item(3, "ControledeElaboraoEFD1", "Controle de Elaboração de EFD", K::Screen)
      << item(3, "Controle1", "Controle de DACON", K::Screen)
      << item(3, "ControledeDIPJ1", "Controle de DIPJ", K::Submenu)
      << item(4, "DIPJLucroReal1", "DIPJ (Lucro Real)", K::Screen)
      << item(4, "DIPJLucroPresumido1", "DIPJ (Lucro Presumido)", K::Screen)
      << item(4, "DIPJOptantedosimples1", "DIPJ (Optante do simples)", K::Screen)
      << item(4, "DIPJInativas1", "DIPJ (Inativas)", K::Screen)
      << item(3, "ControledeDIRF1", "Controle de DIRF", K::Screen)
      << item(2, "Pessoal1", "Pessoal", K::Submenu)
      << item(3, "EnviodeFolhadePagamentoGPSFGTS1", "Envio de Folha de Pagamento GPS/FGTS", K::Submenu)
      << item(4, "Quinzenal1", "Quinzenal", K::Screen)
      << item(4, "Mensal1", "Mensal", K::Screen)
      << item(3, "ControledeElaboraodeRAIS1", "Controle de Elaboração de RAIS", K::Screen)
      << item(3, "ControledeElaboraoPatronal1", "Controle de Elaboração de Patronal", K::Screen)
      << item(3, "ControledeElaboraoSindical1", "Controle de Elaboração Sindical Laboral", K::Screen)
      << item(2, "Arquivo1", "Arquivo", K::Submenu)
      << item(3, "ColetadeDocumentosdeDespesasExtratoBancrios1", "Separação de Despesas + Extratos", K::Screen)
      << item(3, "EnviodeBalanoeDemonstraes2", "Controle de Livros Diário e Razão", K::Screen)
      << item(3, "ColetadeNFdeCompraevendaeNFdeServios3", "Separação NF’s de Compra e venda e NF de Serviços", K::Screen)
      << item(3, "SeparaodeNFsdeCompraseVendasQuinzenais1", "Separação de NF's de Compras e Vendas Quinzenais", K::Screen)
      << item(3, "SeparaodeNFsdeCompraseVendasMensais1", "Separação de NF's de Compras e Vendas Mensais", K::Screen)
      << item(2, "Acompanhamentos1", "Acompanhamentos", K::Submenu)
      << item(3, "ContabileFiscal1", "Departamento Contabil e Fiscal", K::Screen)
      << item(3, "Pessoal2", "Departamento Pessoal", K::Screen)
      << item(3, "DepartamentoPessoalLucroReal1", "Departamento Pessoal (Lucro Real)", K::Screen)
      << sep(1, "N9")
      << item(1, "RelaodeProtocoloes1", "Relação de Protocolos", K::Screen)
      << sep(1, "N10")
      << item(1, "TributoRealparaEmpresas1", "Tributo Real para Empresas", K::Screen)
      << item(1, "ImpostosAcumulados1", "Impostos Acumulados", K::Screen)
      << item(1, "ComparaodeImpostos1", "Comparação de Impostos", K::Screen)
      << item(1, "DIPJ1", "DIPJ", K::Screen);
    // Gráficos
    m << item(0, "Grficos1", "Gráficos", K::Submenu)
      << item(1, "VendaDiria1", "Faturamento Diário", K::Nothing);
    // &Opções
    m << item(0, "Opes1", "&Opções", K::Submenu)
      << item(1, "Cadastrodeusurios1", "Cadastro de Usuários", K::Screen)
      << item(1, "CadastrodeGruposdeUsurios1", "Cadastro de Grupos de Usuários", K::Screen)
      << sep(1, "N11")
      << item(1, "MudardeUsurio1", "Mudar de Usuário", K::Command)
      << item(1, "AlterarSenha1", "Alterar Senha", K::Command)
      << sep(1, "N12")
      << item(1, "Exibir1", "Exibir", K::Submenu)
      << item(2, "LogoMarca1", "Logomarca", K::Nothing, "", true)
      << item(2, "BarradeFerramentas1", "Barra de Ferramentas", K::Nothing, "", true)
      << item(2, "BarradeStatus1", "Barra de Status", K::Command, "", true);
    // &Janelas
    m << item(0, "Janelas1", "&Janelas", K::Submenu)
      << item(1, "Cascata1", "Cascata", K::Command)
      << item(1, "LadoaLado1", "Lado a Lado", K::Command)
      << item(1, "Organizarcones1", "Organizar Ícones", K::Command)
      << sep(1, "N13")
      << item(1, "MinimizarTodas1", "Minimizar Todas as Janelas", K::Command)
      << sep(1, "N14")
      << item(1, "FecharTodas1", "Fechar Todas as Janelas", K::Command)
      << item(1, "Fechar1", "Fechar a Janela Atual", K::Command);
    // &Ajuda
    m << item(0, "Ajuda1", "&Ajuda", K::Submenu, "Ajuda sobre utilização do sistema")
      << item(1, "Sobre1", "Sobre ...", K::Nothing, "Informações gerais sobre o sistema");
    // The list holds eight level-0 submenus, from Movimentao1 to Ajuda1. The checkable entries are
    // LogoMarca1, BarradeFerramentas1 and BarradeStatus1; only the last is a Command.
    return m;
}

// Pre-order, depth-first: each action comes before the actions of its submenu. For example,
// ControleProcessos1 is followed by iposdeDocumentos1, ipodeProcedimento1 and Colaboradores1
// before the walk goes back to the next level-1 item.
void collect(const QList<QAction *> &items, QList<QAction *> &out)
{
    for (QAction *a : items) {
        out << a;
        collect(subItems(a), out);
    }
}

} // namespace

const QList<MenuItemDef> &mainMenuDefinition()
{
    // A function-local static, initialised once in a thread-safe way, so the returned reference
    // stays valid for the rest of the program.
    static const QList<MenuItemDef> definition = buildDefinition();
    return definition;
}

QList<QAction *> subItems(const QAction *item)
{
    // A null action, a separator or an action without a submenu has no sub-items; this also ends
    // collect()'s recursion.
    if (!item || item->isSeparator() || !item->menu())
        return {};
    return item->menu()->actions();
}

QList<QAction *> allMenuActions(const QMenuBar *menuBar)
{
    QList<QAction *> out;
    // A null menu bar gives an empty list, which menuOf() can pass on for a window that is not a
    // QMainWindow.
    if (menuBar)
        collect(menuBar->actions(), out);
    return out;
}

QAction *findMenuAction(const QMenuBar *menuBar, const QString &name)
{
    // Returns the first action in depth-first order whose object name matches, or null when there
    // is none or the menu bar is null.
    for (QAction *a : allMenuActions(menuBar))
        if (a->objectName() == name)
            return a;
    return nullptr;
}

bool isSeparatorItem(const QAction *item)
{
    // Also treats an empty caption, or the caption "-" that sep() gives, as a separator. item must
    // not be null.
    return item->isSeparator() || item->text().isEmpty() || item->text() == QLatin1String("-");
}

} // namespace quintor
