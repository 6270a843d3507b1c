/*
 * Edits one quote: its header row is bound to editing widgets through `QueryOrcamento`, and its
 * items are shown read-only in `QueryItens`. Items are typed into unbound boxes and written
 * through `Orcamentos`, after which both queries are read again. Status commands (approve, close,
 * cancel, delete) and item changes first ask `Orcamentos` whether they are allowed; `comando`
 * turns a refusal into a message and a reread. `m_item`, `m_itemAnterior` and `m_codigoVerificado`
 * hold the state of the item being typed, and `abreOrcamento` resets that state whenever a quote
 * is loaded. `atualizaEstado` recomputes every button and menu entry from the editing state, the
 * user's rights and the quote's status.
 */
#include "workflow/TFormMovOrcamento.h"

#include "clients/TFormDlgPesqClientes.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/ServerClock.h"
#include "db/TdmDB.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBNavigator.h"
#include "framework/LookupListModel.h"
#include "framework/Mensagens.h"
#include "framework/PermissionSource.h"
#include "framework/TNumberEdit.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"
#include "workflow/Orcamentos.h"
#include "workflow/TFormDlgPesqOrcamento.h"
#include "workflow/TFormRelOrcamento.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace quintor {

namespace {

// Reads at most the single header row named by the `:CNUMORCAMENTO` parameter, which
// `abreOrcamento` sets.
QString sqlOrcamento()
{
    return QStringLiteral(
        "SELECT CNUMORCAMENTO, DDATAORCAMENTO, CCODREDUZIDO, CFORMAPAGAMENTO, CCODCOLABORADOR, DDATAAPROVACAO,\n"
        " DDATAENCERRAMENTO, NTOTALORCAMENTO, CSTATUS, CPRAZOENTREGA, CDOCUMENTOS, COPERADOR, COBSERVACOES,\n"
        " CLANCACOBRANCA\n"
        "FROM ORCAMENTO WHERE CNUMORCAMENTO = :CNUMORCAMENTO");
}

// The LEFT JOIN keeps items whose service code has no row in SERVICOS, with a null description.
// The NITEM order is the order `reabreItens` locates in.
QString sqlItens()
{
    return QStringLiteral(
        "SELECT I.NITEM, I.CCODSERVICO, S.CSERVICO, I.NQUANTIDADE, I.NPRECO, I.NPERCDESCONTO, I.NTOTAL\n"
        "FROM ORCAMENTO_ITENS I LEFT JOIN SERVICOS S ON S.CCODSERVICO = I.CCODSERVICO\n"
        "WHERE I.CNUMORCAMENTO = :CNUMORCAMENTO\n"
        "ORDER BY I.NITEM");
}

// Only key presses count, and both the main Return key and the keypad Enter key are accepted.
bool ehEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Shared by the quantity, unit price and discount boxes: each must hold a floating-point value and
// is shown with two decimals.
TNumberEdit *numero(QWidget *parent, const char *nome)
{
    auto *e = new TNumberEdit(parent);
    e->setObjectName(QLatin1String(nome));
    e->setEntryRequired(TNumberEdit::FloatingPointValue);
    e->setDisplayFormat(QStringLiteral("#,##0.00"));
    return e;
}

}  // namespace

// Order matters here. The data sets must exist before createLayout binds widgets to them, and the
// buttons before createActions attaches the menu to `BitBtnOpcoes`. The rights must be read before
// any enabling is computed.
TFormMovOrcamento::TFormMovOrcamento(TdmDB &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_db(dm.database()), m_orcamentos(std::make_unique<Orcamentos>(dm.database()))
{
    setObjectName(QStringLiteral("FormMovOrcamento"));
    WaitCursor busy;

    QueryOrcamento = new DataSet(m_db, this);
    QueryOrcamento->setObjectName(QStringLiteral("QueryOrcamento"));
    QueryOrcamento->setSql(sqlOrcamento());
    QueryOrcamento->setFieldSetup(
        QStringLiteral("DDATAORCAMENTO"), [](Field &f) { f.displayFormat = QStringLiteral("dd/mm/yyyy"); });
    QueryOrcamento->setFieldSetup(
        QStringLiteral("NTOTALORCAMENTO"), [](Field &f) { f.displayFormat = QStringLiteral("#,##0.00"); });
    // Defaults for a new header: the date comes from the server clock rather than the local one,
    // the status is Aberto, the operator is the logged-in matricula, and CLANCACOBRANCA starts as
    // "S".
    QueryOrcamento->onNewRecord = [this](DataSet &ds) {
        ds.setFieldValue(QStringLiteral("DDATAORCAMENTO"), ServerClock::now(m_db));
        ds.setFieldValue(QStringLiteral("CSTATUS"), QLatin1String(StatusOrcamento::Aberto));
        ds.setFieldValue(QStringLiteral("COPERADOR"), m_dm.loginIdentity().matricula);
        ds.setFieldValue(QStringLiteral("CLANCACOBRANCA"), QStringLiteral("S"));
    };
    // antesDeGravar can throw SilentAbort out of post; Gravar catches it and reports failure.
    QueryOrcamento->beforePost = [this](DataSet &ds) { antesDeGravar(ds); };

    QueryItens = new DataSet(m_db, this);
    QueryItens->setObjectName(QStringLiteral("QueryItens"));
    QueryItens->setSql(sqlItens());
    // Item rows are never edited through this query. They change only through `Orcamentos`, after
    // which the query is reopened.
    QueryItens->setReadOnly(true);
    // Builds a per-field setup closure. The display format is replaced only when one is given, so
    // text columns keep their default.
    auto rotulo = [](const QString &label, int width, const QString &format = QString()) {
        return [label, width, format](Field &f) {
            f.displayLabel = label;
            f.displayWidth = width;
            if (!format.isEmpty())
                f.displayFormat = format;
        };
    };
    QueryItens->setFieldSetup(QStringLiteral("NITEM"), rotulo(QStringLiteral("Item"), 4));
    QueryItens->setFieldSetup(QStringLiteral("CCODSERVICO"), rotulo(QStringLiteral("Código"), 6));
    QueryItens->setFieldSetup(QStringLiteral("CSERVICO"), rotulo(QStringLiteral("Descrição"), 34));
    QueryItens->setFieldSetup(
        QStringLiteral("NQUANTIDADE"), rotulo(QStringLiteral("Qtd."), 7, QStringLiteral("#,##0.00")));
    QueryItens->setFieldSetup(
        QStringLiteral("NPRECO"), rotulo(QStringLiteral("Unitário"), 10, QStringLiteral("#,##0.00")));
    QueryItens->setFieldSetup(
        QStringLiteral("NPERCDESCONTO"), rotulo(QStringLiteral("%Desc."), 6, QStringLiteral("#,##0.00")));
    QueryItens->setFieldSetup(
        QStringLiteral("NTOTAL"), rotulo(QStringLiteral("Total"), 10, QStringLiteral("#,##0.00")));

    // Each lookup list is a read-only query owned by the dialog, opened once in the constructor.
    auto lista = [this](const char *nome, const QString &sql) {
        auto *ds = new DataSet(m_db, this);
        ds->setObjectName(QLatin1String(nome));
        ds->setSql(sql);
        ds->setReadOnly(true);
        return ds;
    };
    QueryListaClientes
        = lista("QueryListaClientes", QStringLiteral("SELECT CCODREDUZIDO, CNOME FROM CLIENTES ORDER BY CNOME"));
    QueryColaboradores = lista("QueryColaboradores",
        QStringLiteral("SELECT CCODCOLABORADOR, CNOMECOLABORADOR FROM "
                       "COLABORADORES ORDER BY CNOMECOLABORADOR"));
    QueryListaServicos
        = lista("QueryListaServicos", QStringLiteral("SELECT CCODSERVICO, CSERVICO FROM SERVICOS ORDER BY CSERVICO"));

    createLayout();
    createActions();
    readRights();

    // The lookup lists are opened before the first load so the combos can show names for the
    // loaded codes.
    for (DataSet *ds : {QueryListaClientes, QueryColaboradores, QueryListaServicos})
        ds->open();
    abreOrcamento(QString());

    // These connections are made after the initial load. From then on, any change of header state,
    // row, data or field value, and any reload of the items, recomputes the enabled commands.
    connect(QueryOrcamento, &DataSet::stateChanged, this, [this] { atualizaEstado(); });
    connect(QueryOrcamento, &DataSet::currentChanged, this, [this] { atualizaEstado(); });
    connect(QueryOrcamento, &DataSet::dataReset, this, [this] { atualizaEstado(); });
    connect(QueryOrcamento, &DataSet::fieldChanged, this, [this] { atualizaEstado(); });
    connect(QueryItens, &DataSet::dataReset, this, [this] { atualizaEstado(); });
    atualizaEstado();
}

// The data sets are children of the dialog, and Qt deletes children only after this destructor
// body has run. The connections and callbacks capture `this`, so they are dropped first to keep
// teardown from calling into a partly destroyed dialog.
TFormMovOrcamento::~TFormMovOrcamento()
{
    QueryOrcamento->disconnect(this);
    QueryItens->disconnect(this);
    QueryOrcamento->beforePost = nullptr;
    QueryOrcamento->onNewRecord = nullptr;
}

void TFormMovOrcamento::createLayout()
{
    auto *principal = new QHBoxLayout(this);
    auto *esquerda = new QVBoxLayout;

    auto *cabecalho = new QGroupBox(this);
    auto *grade = new QGridLayout(cabecalho);
    // Each header editor is bound to a QueryOrcamento field. A width of 0 means no length limit,
    // and the event filter routes Enter to eventFilter.
    auto edit = [this, cabecalho](const char *nome, const QString &campo, int largura) {
        auto *e = new DBEdit(cabecalho);
        e->setObjectName(QLatin1String(nome));
        e->setDataSet(QueryOrcamento);
        e->setDataField(campo);
        if (largura > 0)
            e->setMaxLength(largura);
        e->installEventFilter(this);
        return e;
    };
    auto rotulo = [cabecalho](const QString &texto, QWidget *buddy) {
        auto *l = new QLabel(texto, cabecalho);
        l->setBuddy(buddy);
        return l;
    };
    DBEditCliente = edit("DBEditCliente", QStringLiteral("CCODREDUZIDO"), 9);
    DBEditCliente->setMaximumWidth(80);
    BtnPesqCliente = new QToolButton(cabecalho);
    BtnPesqCliente->setObjectName(QStringLiteral("BtnPesqCliente"));
    BtnPesqCliente->setText(QStringLiteral("..."));
    // The search runs only while the header is being edited. The chosen code is written into
    // CCODREDUZIDO, which both the code editor and the name combo are bound to.
    connect(BtnPesqCliente, &QToolButton::clicked, this, [this] {
        if (!QueryOrcamento->isEditing())
            return;
        if (const std::optional<int> codigo = TFormDlgPesqClientes::escolheCliente(this))
            QueryOrcamento->setFieldValue(QStringLiteral("CCODREDUZIDO"), *codigo);
    });
    DBLookupCliente = new DBLookupComboBox(cabecalho);
    DBLookupCliente->setObjectName(QStringLiteral("DBLookupCliente"));
    DBLookupCliente->setListSource(QueryListaClientes);
    DBLookupCliente->setKeyField(QStringLiteral("CCODREDUZIDO"));
    DBLookupCliente->setListField(QStringLiteral("CNOME"));
    DBLookupCliente->setDataSet(QueryOrcamento);
    DBLookupCliente->setDataField(QStringLiteral("CCODREDUZIDO"));
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(DBEditCliente);
    cliente->addWidget(BtnPesqCliente);
    cliente->addWidget(DBLookupCliente, 1);
    grade->addWidget(rotulo(QStringLiteral("Cliente"), DBEditCliente), 0, 0);
    grade->addLayout(cliente, 0, 1);
    DBEditData = edit("DBEditData", QStringLiteral("DDATAORCAMENTO"), 0);
    // The date is never typed: onNewRecord sets it, and antesDeGravar fills it if it is still
    // empty.
    DBEditData->setEnabled(false);
    grade->addWidget(rotulo(QStringLiteral("Data Orçamento"), DBEditData), 0, 2);
    grade->addWidget(DBEditData, 0, 3);

    DBEditFormaPagamento = edit("DBEditFormaPagamento", QStringLiteral("CFORMAPAGAMENTO"), 30);
    grade->addWidget(rotulo(QStringLiteral("Forma de Pagamento"), DBEditFormaPagamento), 1, 0);
    grade->addWidget(DBEditFormaPagamento, 1, 1);
    DBLookupColaborador = new DBLookupComboBox(cabecalho);
    DBLookupColaborador->setObjectName(QStringLiteral("DBLookupColaborador"));
    DBLookupColaborador->setListSource(QueryColaboradores);
    DBLookupColaborador->setKeyField(QStringLiteral("CCODCOLABORADOR"));
    DBLookupColaborador->setListField(QStringLiteral("CNOMECOLABORADOR"));
    DBLookupColaborador->setDataSet(QueryOrcamento);
    DBLookupColaborador->setDataField(QStringLiteral("CCODCOLABORADOR"));
    grade->addWidget(rotulo(QStringLiteral("Colaborador Responsável"), DBLookupColaborador), 1, 2);
    grade->addWidget(DBLookupColaborador, 1, 3);

    DBEditContato = edit("DBEditContato", QStringLiteral("CDOCUMENTOS"), 40);
    grade->addWidget(rotulo(QStringLiteral("Contato no Cliente"), DBEditContato), 2, 0);
    grade->addWidget(DBEditContato, 2, 1);
    DBEditPrazo = edit("DBEditPrazo", QStringLiteral("CPRAZOENTREGA"), 40);
    grade->addWidget(rotulo(QStringLiteral("Prazo para Execução"), DBEditPrazo), 2, 2);
    grade->addWidget(DBEditPrazo, 2, 3);
    DBEditObservacoes = edit("DBEditObservacoes", QStringLiteral("COBSERVACOES"), 128);
    grade->addWidget(rotulo(QStringLiteral("Observações Importantes"), DBEditObservacoes), 3, 0);
    grade->addWidget(DBEditObservacoes, 3, 1, 1, 3);

    DBEditTotal = edit("DBEditTotal", QStringLiteral("NTOTALORCAMENTO"), 0);
    // The total is read-only here; it changes only when the quote is read back after item changes.
    DBEditTotal->setEnabled(false);
    DBEditTotal->setAlignment(Qt::AlignRight);
    LabelStatus = new QLabel(cabecalho);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setFrameShape(QFrame::Panel);
    LabelStatus->setFrameShadow(QFrame::Sunken);
    DBCheckLancaCobranca = new DBCheckBox(QStringLiteral("Lançar na Cobrança"), cabecalho);
    DBCheckLancaCobranca->setObjectName(QStringLiteral("DBCheckLancaCobranca"));
    DBCheckLancaCobranca->setDataSet(QueryOrcamento);
    DBCheckLancaCobranca->setDataField(QStringLiteral("CLANCACOBRANCA"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(DBEditTotal);
    rodape->addWidget(new QLabel(QStringLiteral("Status"), cabecalho));
    rodape->addWidget(LabelStatus, 1);
    rodape->addWidget(DBCheckLancaCobranca);
    grade->addWidget(rotulo(QStringLiteral("Total"), DBEditTotal), 4, 0);
    grade->addLayout(rodape, 4, 1, 1, 3);
    esquerda->addWidget(cabecalho);

    auto *itens = new QGroupBox(QStringLiteral("Serviços Solicitados"), this);
    auto *itensLayout = new QVBoxLayout(itens);
    DBGridItens = new DBGrid(itens);
    DBGridItens->setObjectName(QStringLiteral("DBGridItens"));
    DBGridItens->setDataSet(QueryItens);
    DBGridItens->setRowSelect(true);
    itensLayout->addWidget(DBGridItens, 1);

    auto *caixas = new QGridLayout;
    EditCodigoServico = new QLineEdit(itens);
    EditCodigoServico->setObjectName(QStringLiteral("EditCodigoServico"));
    EditCodigoServico->setMaxLength(4);
    EditCodigoServico->setMaximumWidth(60);
    // The combo's rows come from QueryListaServicos. keyAt and rowOfKey translate between a row
    // and a service code, and the code treats row 0 as "no service chosen" (limpaItem selects it,
    // and a negative row from rowOfKey is clamped to it).
    m_servicos = new LookupListModel(this);
    m_servicos->setList(QueryListaServicos, QStringLiteral("CCODSERVICO"), QStringLiteral("CSERVICO"));
    ComboServico = new QComboBox(itens);
    ComboServico->setObjectName(QStringLiteral("ComboServico"));
    ComboServico->setModel(m_servicos);
    EditQtd = numero(itens, "EditQtd");
    EditUnitario = numero(itens, "EditUnitario");
    EditDesconto = numero(itens, "EditDesconto");
    // Each label goes in row 0 and its box in row 1 of the same column. Every box gets the event
    // filter so Enter moves through them in this order.
    const struct {
        const char *texto;
        QWidget *caixa;
    } colunas[] = {{"Código", EditCodigoServico}, {"Descrição Serviço", ComboServico}, {"Qtd.", EditQtd},
        {"Unitário", EditUnitario}, {"%Desc.", EditDesconto}};
    int coluna = 0;
    for (const auto &c : colunas) {
        auto *l = new QLabel(QString::fromUtf8(c.texto), itens);
        l->setBuddy(c.caixa);
        caixas->addWidget(l, 0, coluna);
        caixas->addWidget(c.caixa, 1, coluna);
        c.caixa->installEventFilter(this);
        ++coluna;
    }
    caixas->setColumnStretch(1, 1);
    itensLayout->addLayout(caixas);
    // editingFinished also fires when the box loses focus. The check runs only when the code
    // differs from the last accepted one, so leaving an accepted code does not reset the quantity
    // and price through aplicaServico.
    connect(EditCodigoServico, &QLineEdit::editingFinished, this, [this] {
        if (m_item != EstadoItem::Nenhum && EditCodigoServico->text().trimmed() != m_codigoVerificado)
            servicoInformado();
    });
    // Picking a service by name writes its code into the code box and applies it: quantity 1 and
    // its initial price. Nothing happens when no item is being typed.
    connect(ComboServico, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (m_item == EstadoItem::Nenhum)
            return;
        const QString codigo = LookupListModel::keyText(m_servicos->keyAt(row));
        EditCodigoServico->setText(codigo);
        aplicaServico(codigo);
    });

    // The item navigator: moving, and the item commands; each first puts the focus on "Qtd.".
    auto *navegacao = new QHBoxLayout;
    DBNavigatorItens = new DBNavigator(itens);
    DBNavigatorItens->setObjectName(QStringLiteral("DBNavigatorItens"));
    DBNavigatorItens->setDataSet(QueryItens);
    // Moving the focus before any navigator action makes a code box being edited emit
    // editingFinished, so a changed code is checked before the cursor moves.
    connect(DBNavigatorItens, &DBNavigator::beforeAction, this, [this] { EditQtd->setFocus(); });
    navegacao->addWidget(DBNavigatorItens);
    // Same focus move as the navigator: a pending code is checked before the item command runs.
    auto botaoItem = [this, itens, navegacao](const char *nome, const QString &dica, QStyle::StandardPixmap icone,
                         std::function<void()> acao) {
        auto *b = new QToolButton(itens);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(icone));
        connect(b, &QToolButton::clicked, this, [this, acao] {
            EditQtd->setFocus();
            acao();
        });
        navegacao->addWidget(b);
        return b;
    };
    BtnItemIncluir = botaoItem(
        "BtnItemIncluir", QStringLiteral("Inserir"), QStyle::SP_FileDialogNewFolder, [this] { IncluirItem(); });
    BtnItemExcluir
        = botaoItem("BtnItemExcluir", QStringLiteral("Excluir"), QStyle::SP_TrashIcon, [this] { DeletarItem(); });
    BtnItemAlterar = botaoItem(
        "BtnItemAlterar", QStringLiteral("Alterar"), QStyle::SP_FileDialogDetailedView, [this] { AlterarItem(); });
    BtnItemGravar
        = botaoItem("BtnItemGravar", QStringLiteral("Gravar"), QStyle::SP_DialogSaveButton, [this] { GravarItem(); });
    BtnItemCancelar = botaoItem(
        "BtnItemCancelar", QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, [this] { CancelarItem(); });
    navegacao->addStretch(1);
    itensLayout->addLayout(navegacao);
    esquerda->addWidget(itens, 1);
    principal->addLayout(esquerda, 1);

    auto *botoes = new QVBoxLayout;
    // Auto-default is turned off so that Enter in an editor does not press a push button; Enter is
    // handled only by eventFilter.
    auto botao = [this, botoes](const char *nome, const QString &texto, auto acao) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
        return b;
    };
    BitBtnIncluir = botao("BitBtnIncluir", QStringLiteral("F3 &Incluir"), [this] { Incluir(); });
    BitBtnAlterar = botao("BitBtnAlterar", QStringLiteral("F4 &Alterar"), [this] { Alterar(); });
    BitBtnGravar = botao("BitBtnGravar", QStringLiteral("F5 &Gravar"), [this] { Gravar(); });
    BitBtnCancelar = botao("BitBtnCancelar", QStringLiteral("F6 &Cancelar"), [this] { Cancelar(); });
    BitBtnPesquisar = botao("BitBtnPesquisar", QStringLiteral("F7 &Pesquisar"), [this] { Pesquisar(); });
    BitBtnImprimir = botao("BitBtnImprimir", QStringLiteral("Im&primir"), [this] { Imprimir(); });
    BitBtnDeletar = botao("BitBtnDeletar", QStringLiteral("Deletar"), [this] { Deletar(); });
    BitBtnOpcoes = new QPushButton(QStringLiteral("Opções >>"), this);
    BitBtnOpcoes->setObjectName(QStringLiteral("BitBtnOpcoes"));
    BitBtnOpcoes->setAutoDefault(false);
    botoes->addWidget(BitBtnOpcoes);
    botoes->addStretch(1);
    // Closing goes through closeEvent, so podeFechar can still ask about unsaved work.
    BitBtnFechar = botao("BitBtnFechar", QStringLiteral("&Fechar"), [this] { close(); });
    principal->addLayout(botoes);
    resize(900, 600);
}

void TFormMovOrcamento::createActions()
{
    MenuOpcoes = new QMenu(this);
    MenuOpcoes->setObjectName(QStringLiteral("MenuOpcoes"));
    // The enabled state of these entries is kept by atualizaEstado, and each command checks it
    // again before running.
    Aprovar1 = MenuOpcoes->addAction(QStringLiteral("Aprovar "), this, [this] { Aprovar(); });
    Aprovar1->setObjectName(QStringLiteral("Aprovar1"));
    Encerrar1 = MenuOpcoes->addAction(QStringLiteral("Encerrar"), this, [this] { Encerrar(); });
    Encerrar1->setObjectName(QStringLiteral("Encerrar1"));
    CancelarOrcamento1 = MenuOpcoes->addAction(QStringLiteral("Cancelar"), this, [this] { CancelarOrcamento(); });
    CancelarOrcamento1->setObjectName(QStringLiteral("CancelarOrcamento1"));
    MenuOpcoes->addSeparator();
    // Nothing archives or reopens a quote.
    Arquivar1 = MenuOpcoes->addAction(QStringLiteral("Arquivar"));
    Arquivar1->setObjectName(QStringLiteral("Arquivar1"));
    Arquivar1->setEnabled(false);
    ReAbrir1 = MenuOpcoes->addAction(QStringLiteral("Re-Abrir"));
    ReAbrir1->setObjectName(QStringLiteral("ReAbrir1"));
    ReAbrir1->setEnabled(false);
    BitBtnOpcoes->setMenu(MenuOpcoes);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    // Each action is also added to the dialog so its window-wide shortcut works without the menu
    // open. F3 to F6 click the buttons, and a click on a disabled button does nothing, so the keys
    // follow the button state.
    auto acao = [this](const char *nome, const QString &texto, const QKeySequence &tecla, auto slot) {
        auto *a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        PopupMenu->addAction(a);
        return a;
    };
    acao("Incluir1", QStringLiteral("Incluir"), QKeySequence(Qt::Key_F3), [this] { BitBtnIncluir->click(); });
    acao("Alterar1", QStringLiteral("Alterar"), QKeySequence(Qt::Key_F4), [this] { BitBtnAlterar->click(); });
    acao("Gravar1", QStringLiteral("Gravar"), QKeySequence(Qt::Key_F5), [this] { BitBtnGravar->click(); });
    acao("Cancelar1", QStringLiteral("Cancelar"), QKeySequence(Qt::Key_F6), [this] { BitBtnCancelar->click(); });
    // Shown with their keys, as designed, and without an action.
    auto *pesquisar = PopupMenu->addAction(QStringLiteral("&Pesquisar"));
    pesquisar->setShortcut(QKeySequence(Qt::Key_F7));
    pesquisar->setObjectName(QStringLiteral("Pesquisar1"));
    auto *imprimir = PopupMenu->addAction(QStringLiteral("Imprimir"));
    imprimir->setShortcut(QKeySequence(Qt::Key_F8));
    imprimir->setObjectName(QStringLiteral("Imprimir1"));
    PopupMenu->addSeparator();
    acao("Deletar1", QStringLiteral("Deletar"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
        [this] { BitBtnDeletar->click(); });
    // The enabled state is copied from BtnItemIncluir in atualizaEstado, but the action calls
    // IncluirItem directly.
    IncluirItem1 = acao("IncluirItem1", QStringLiteral("Incluir Item"), QKeySequence(Qt::Key_Insert), [this] {
        EditQtd->setFocus();
        IncluirItem();
    });
    DeletarItem1
        = acao("DeletarItem1", QStringLiteral("Deletar Item"), QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this] {
              EditQtd->setFocus();
              DeletarItem();
          });
    PopupMenu->addSeparator();
    acao("Fechar1", QStringLiteral("Fechar"), QKeySequence(Qt::ALT | Qt::Key_F4), [this] { close(); });
}

// Rights are read once, when the dialog is built. Every later enabling decision and command guard
// uses these three flags.
void TFormMovOrcamento::readRights()
{
    // Without a row for the quote window the user has no right in it.
    PermissionRow row;
    const PermissionSource *source = permissionSource();
    if (source && source->findPermission(transacao(), &row)) {
        CanAltera = permissionAllows(row.CPODEALTERAR);
        CanDelete = permissionAllows(row.CPODEAPAGAR);
        CanInsert = permissionAllows(row.CPODEINCLUIR);
    } else {
        CanInsert = CanAltera = CanDelete = false;
    }
}

// Returns an empty string when the query is closed or has no row. The value is trimmed, so a blank
// number also counts as no quote, as it does for a header still being inserted.
QString TFormMovOrcamento::numeroAtual() const
{
    if (!QueryOrcamento->isActive() || QueryOrcamento->isEmpty())
        return QString();
    return QueryOrcamento->fieldByName(QStringLiteral("CNUMORCAMENTO"))->asString().trimmed();
}

// Example: while an existing quote is being edited, `temOrcamento` is true but `editando` is too,
// so Deletar, Imprimir and the status menu are off. The item buttons stay on because `itens`
// ignores editing, but IncluirItem itself returns while the header is in edit.
void TFormMovOrcamento::atualizaEstado()
{
    const bool editando = QueryOrcamento->isEditing();
    const QString numero = numeroAtual();
    // A header being inserted is not a saved quote, even though a row exists.
    const bool temOrcamento = !numero.isEmpty() && QueryOrcamento->state() != DataSet::Insert;
    const QString status = QueryOrcamento->isActive() && !QueryOrcamento->isEmpty()
        ? QueryOrcamento->fieldByName(QStringLiteral("CSTATUS"))->asString()
        : QString();
    setWindowTitle(tituloBase() + numero);
    LabelStatus->setText(StatusOrcamento::texto(status));

    BitBtnGravar->setEnabled(editando);
    BitBtnCancelar->setEnabled(editando);
    BitBtnPesquisar->setEnabled(!editando);
    BitBtnIncluir->setEnabled(CanInsert);
    BitBtnAlterar->setEnabled(CanAltera);
    BitBtnDeletar->setEnabled(CanDelete && temOrcamento && !editando);
    BitBtnImprimir->setEnabled(temOrcamento && !editando);
    BtnPesqCliente->setEnabled(editando);
    const bool opcoes = CanAltera && temOrcamento && !editando;
    Aprovar1->setEnabled(opcoes && comandoPermitido(ComandoOrcamento::Aprovar, status));
    Encerrar1->setEnabled(opcoes && comandoPermitido(ComandoOrcamento::Encerrar, status));
    CancelarOrcamento1->setEnabled(opcoes && comandoPermitido(ComandoOrcamento::Cancelar, status));
    const bool itens = CanAltera && !numero.isEmpty();
    BtnItemIncluir->setEnabled(itens);
    BtnItemAlterar->setEnabled(itens && !QueryItens->isEmpty());
    BtnItemExcluir->setEnabled(itens && !QueryItens->isEmpty());
    BtnItemGravar->setEnabled(m_item != EstadoItem::Nenhum);
    BtnItemCancelar->setEnabled(m_item != EstadoItem::Nenhum);
    IncluirItem1->setEnabled(BtnItemIncluir->isEnabled());
    DeletarItem1->setEnabled(BtnItemExcluir->isEnabled());
}

// --- showing and closing ---

void TFormMovOrcamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show centres the dialog horizontally, keeping its vertical position, and
    // starts a new quote.
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, y());
    }
    Incluir();
}

// Nothing is pending when the header is not in edit with changes and no item has a code typed;
// then any edit is cancelled and closing is allowed. Otherwise Yes saves, No discards the header
// edit, and any other answer keeps the dialog open.
bool TFormMovOrcamento::podeFechar()
{
    const bool itemPendente = m_item != EstadoItem::Nenhum && !EditCodigoServico->text().trimmed().isEmpty();
    if (!(QueryOrcamento->isEditing() && QueryOrcamento->isModified()) && !itemPendente) {
        // Cancelling even an unmodified edit makes sure the data set leaves insert or edit state
        // before the dialog closes or reloads.
        QueryOrcamento->cancel();
        return true;
    }
    switch (MsgConfirmaCancela(
        QStringLiteral("Salvar as alterações do ") + tituloBase() + numeroAtual() + QStringLiteral("?"))) {
    case QMessageBox::Yes:
        // Saving a new header makes Gravar start an item with an empty code, so the next check
        // skips it and the one after it drops that empty item.
        if (QueryOrcamento->isEditing() && !Gravar())
            return false;
        if (m_item != EstadoItem::Nenhum && !EditCodigoServico->text().trimmed().isEmpty() && !GravarItem())
            return false;
        if (m_item != EstadoItem::Nenhum)
            CancelarItem();
        return true;
    case QMessageBox::No:
        QueryOrcamento->cancel();
        return true;
    default:
        return false;
    }
}

void TFormMovOrcamento::closeEvent(QCloseEvent *event)
{
    if (!podeFechar()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape arrives here rather than in closeEvent, so it gets the same check.
void TFormMovOrcamento::reject()
{
    if (podeFechar())
        QDialog::reject();
}

void TFormMovOrcamento::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu->popup(event->globalPos());
    event->accept();
}

// Enter is always consumed, so it never reaches the widget or a button. In Observações it saves
// the header; in the code box it checks the code and moves to Qtd.; in the combo, Qtd. and
// Unitário it moves to the next box. In the discount box it saves the item and starts the next
// one, unless no service has been chosen yet.
bool TFormMovOrcamento::eventFilter(QObject *watched, QEvent *event)
{
    if (!ehEnter(event))
        return QDialog::eventFilter(watched, event);
    if (watched == DBEditObservacoes) {
        if (QueryOrcamento->isEditing())
            Gravar();
    } else if (watched == EditCodigoServico) {
        if (servicoInformado())
            EditQtd->setFocus();
    } else if (watched == ComboServico || watched == EditQtd || watched == EditUnitario) {
        // The cast gives null for the combo, so only the number boxes apply their typed text.
        if (auto *numero = qobject_cast<TNumberEdit *>(watched))
            numero->applyText();
        focusNextChild();
    } else if (watched == EditDesconto) {
        EditDesconto->applyText();
        if (m_item != EstadoItem::Nenhum && ComboServico->currentIndex() <= 0)
            ComboServico->setFocus();
        else
            IncluirItem();
    } else {
        focusNextChild();
    }
    return true;
}

// --- the quote ---

template <typename Fn> void TFormMovOrcamento::comando(Fn fn)
{
    // Only OrcamentoRecusado is caught; any other exception leaves `comando`. After a refusal the
    // quote is read again, so the screen shows its current state.
    try {
        fn();
    } catch (const OrcamentoRecusado &e) {
        MsgAtencao(e.text());
        releOrcamento();
    }
}

// Any item being typed is dropped here, so callers that want to keep it must save it first, as
// GravarItem and podeFechar do. The items are reopened after the header because reabreItens takes
// its number from the header row.
void TFormMovOrcamento::abreOrcamento(const QString &numero)
{
    m_item = EstadoItem::Nenhum;
    limpaItem();
    habilitaItem(false);
    {
        DataSet::ControlsDisabled suspended(QueryOrcamento);
        QueryOrcamento->close();
        QueryOrcamento->setParam(QStringLiteral("CNUMORCAMENTO"), numero);
        QueryOrcamento->open();
    }
    reabreItens();
    atualizaEstado();
}

void TFormMovOrcamento::releOrcamento()
{
    abreOrcamento(numeroAtual());
}

// When an item number is given, the cursor is placed on that item after reopening, which is how
// GravarItem keeps the saved item selected.
void TFormMovOrcamento::reabreItens(std::optional<int> item)
{
    {
        DataSet::ControlsDisabled suspended(QueryItens);
        QueryItens->close();
        QueryItens->setParam(QStringLiteral("CNUMORCAMENTO"), numeroAtual());
        QueryItens->open();
        if (item)
            QueryItens->locate(QStringLiteral("NITEM"), {*item});
    }
    atualizaEstado();
}

// An item with no code is dropped silently. A header being edited goes through podeFechar, which
// may ask to save, and the new row is inserted only after a fresh load.
void TFormMovOrcamento::Incluir()
{
    if (!CanInsert)
        return;
    if (m_item != EstadoItem::Nenhum && EditCodigoServico->text().trimmed().isEmpty())
        CancelarItem();
    if (QueryOrcamento->isEditing() && !podeFechar())
        return;
    abreOrcamento(QString());
    QueryOrcamento->insert();
    DBEditCliente->setFocus();
}

// Asks `Orcamentos` whether the quote may change and reads it again before editing, so the edit
// starts from the stored data.
void TFormMovOrcamento::Alterar()
{
    if (!CanAltera || QueryOrcamento->isEditing() || numeroAtual().isEmpty())
        return;
    comando([this] {
        m_orcamentos->exigePermitido(ComandoOrcamento::Alterar, numeroAtual());
        releOrcamento();
        QueryOrcamento->edit();
        DBEditCliente->setFocus();
    });
}

// Runs inside post. Throwing SilentAbort stops the post and makes Gravar return false. A number is
// drawn only when the field is blank, so an existing quote keeps its own number, and a still-empty
// date falls back to the server clock.
void TFormMovOrcamento::antesDeGravar(DataSet &ds)
{
    // A quote is found again (searches, follow-up) through its client and its collaborator.
    const Field *cliente = ds.fieldByName(QStringLiteral("CCODREDUZIDO"));
    if (cliente->isNull() || !m_orcamentos->clienteExiste(cliente->asInteger())) {
        MsgAtencao(QString::fromUtf8(kMsgClienteObrigatorio));
        DBEditCliente->setFocus();
        DBEditCliente->selectAll();
        throw SilentAbort();
    }
    if (ds.fieldByName(QStringLiteral("CCODCOLABORADOR"))->isNull()) {
        MsgAtencao(QString::fromUtf8(kMsgColaboradorObrigatorio));
        DBLookupColaborador->setFocus();
        throw SilentAbort();
    }
    if (ds.fieldByName(QStringLiteral("CNUMORCAMENTO"))->asString().trimmed().isEmpty())
        ds.setFieldValue(QStringLiteral("CNUMORCAMENTO"), m_orcamentos->novoNumero());
    if (ds.fieldByName(QStringLiteral("DDATAORCAMENTO"))->isNull())
        ds.setFieldValue(QStringLiteral("DDATAORCAMENTO"), ServerClock::now(m_db));
}

bool TFormMovOrcamento::Gravar()
{
    if (!QueryOrcamento->isEditing())
        return true;
    // Captured before post, since post takes the data set out of insert state.
    const bool novo = QueryOrcamento->state() == DataSet::Insert;
    try {
        QueryOrcamento->post();
    } catch (const SilentAbort &) {
        return false;
    }
    // Reloads by number, which antesDeGravar has just filled for a new quote.
    abreOrcamento(numeroAtual());
    // Items follow the new quote at once.
    if (novo && CanAltera) {
        IncluirItem();
        EditCodigoServico->setFocus();
    }
    return true;
}

// The item is dropped before the header edit is cancelled.
void TFormMovOrcamento::Cancelar()
{
    if (m_item != EstadoItem::Nenhum)
        CancelarItem();
    QueryOrcamento->cancel();
    atualizaEstado();
}

// Searching is blocked while the header is being edited. If the list has no quote to return, the
// current quote stays on screen.
void TFormMovOrcamento::Pesquisar()
{
    if (QueryOrcamento->isEditing())
        return;
    TFormDlgPesqOrcamento dialogo(m_db, this);
    if (ui().execDialog(dialogo) != QDialog::Accepted)
        return;
    if (const std::optional<QString> numero = dialogo.numeroEscolhido())
        abreOrcamento(*numero);
}

void TFormMovOrcamento::Imprimir()
{
    const QString numero = numeroAtual();
    if (numero.isEmpty() || QueryOrcamento->isEditing())
        return;
    TFormRelOrcamento::mostra(numero, m_db, this);
}

void TFormMovOrcamento::Deletar()
{
    const QString numero = numeroAtual();
    // A header being inserted is not stored yet, so there is nothing to delete.
    if (!CanDelete || numero.isEmpty() || QueryOrcamento->state() == DataSet::Insert)
        return;
    comando([this, numero] {
        // The permission check runs before the confirmation, so a refused quote never asks the
        // question.
        m_orcamentos->exigePermitido(ComandoOrcamento::Deletar, numero);
        if (!MsgConfirma(QString::fromUtf8(kMsgDeletaOrcamento), MsgDefButton2))
            return;
        if (m_item != EstadoItem::Nenhum)
            CancelarItem();
        m_orcamentos->exclui(numero);
        abreOrcamento(QString());
    });
}

void TFormMovOrcamento::Aprovar()
{
    const QString numero = numeroAtual();
    // The menu entry's enabled state is used as the guard, so the rights and status rules also
    // hold when this is reached some other way.
    if (!Aprovar1->isEnabled())
        return;
    comando([this, numero] {
        m_orcamentos->exigePermitido(ComandoOrcamento::Aprovar, numero);
        // Approval stops with a message when some service of the quote has no procedure, before
        // the user is asked to confirm.
        if (const std::optional<QString> servico = m_orcamentos->servicoSemProcedimento(numero)) {
            MsgAtencao(msgServicoSemProcedimento(*servico));
            return;
        }
        if (!MsgConfirma(QString::fromUtf8(kMsgConfirmaAprovacao), MsgDefButton2))
            return;
        {
            WaitCursor busy;
            m_orcamentos->aprova(numero);
        }
        abreOrcamento(numero);
    });
}

void TFormMovOrcamento::Encerrar()
{
    const QString numero = numeroAtual();
    if (!Encerrar1->isEnabled())
        return;
    comando([this, numero] {
        m_orcamentos->exigePermitido(ComandoOrcamento::Encerrar, numero);
        // Any nonzero count of pending procedures blocks closing; the count goes into the message.
        if (const int pendentes = m_orcamentos->procedimentosPendentes(numero)) {
            MsgAtencao(msgProcedimentosPendentes(pendentes));
            return;
        }
        if (!MsgConfirma(QString::fromUtf8(kMsgConfirmaEncerramento), MsgDefButton2))
            return;
        m_orcamentos->encerra(numero);
        abreOrcamento(numero);
    });
}

void TFormMovOrcamento::CancelarOrcamento()
{
    const QString numero = numeroAtual();
    if (!CancelarOrcamento1->isEnabled())
        return;
    comando([this, numero] {
        m_orcamentos->exigePermitido(ComandoOrcamento::Cancelar, numero);
        if (!MsgConfirma(QString::fromUtf8(kMsgConfirmaCancelamento), MsgDefButton2))
            return;
        m_orcamentos->cancela(numero);
        abreOrcamento(numero);
    });
}

// --- the items ---

void TFormMovOrcamento::habilitaItem(bool editando)
{
    // The item boxes are enabled only while an item is being added or changed.
    for (QWidget *w :
        std::initializer_list<QWidget *> {EditCodigoServico, ComboServico, EditQtd, EditUnitario, EditDesconto})
        w->setEnabled(editando);
}

void TFormMovOrcamento::limpaItem()
{
    EditCodigoServico->clear();
    ComboServico->setCurrentIndex(0);
    EditQtd->setValue(0);
    EditUnitario->setValue(0);
    EditDesconto->setValue(0);
    // Clearing the accepted code makes the next code typed be checked again.
    m_codigoVerificado.clear();
}

// A header being inserted is saved instead; Gravar then comes back here once the quote has a
// number. An item with a code is saved first, and if that fails no new item starts.
void TFormMovOrcamento::IncluirItem()
{
    if (!CanAltera)
        return;
    if (QueryOrcamento->state() == DataSet::Insert) {
        Gravar();  // a new quote is saved first; it then starts its first item
        return;
    }
    const QString numero = numeroAtual();
    if (numero.isEmpty() || QueryOrcamento->isEditing())
        return;
    if (m_item != EstadoItem::Nenhum) {
        if (EditCodigoServico->text().trimmed().isEmpty())
            CancelarItem();
        else if (!GravarItem())
            return;
    }
    comando([this, numero] {
        m_orcamentos->exigePermitido(ComandoOrcamento::Alterar, numero);
        m_item = EstadoItem::Novo;
        // With no previous item number, gravaItem adds a new item rather than replacing one.
        m_itemAnterior.reset();
        limpaItem();
        habilitaItem(true);
        EditCodigoServico->setFocus();
        atualizaEstado();
    });
}

// Starts changing an item only when none is being typed.
void TFormMovOrcamento::AlterarItem()
{
    const QString numero = numeroAtual();
    if (!CanAltera || numero.isEmpty() || QueryItens->isEmpty() || m_item != EstadoItem::Nenhum)
        return;
    comando([this, numero] {
        m_orcamentos->exigePermitido(ComandoOrcamento::Alterar, numero);
        m_item = EstadoItem::Alterando;
        m_itemAnterior = QueryItens->fieldByName(QStringLiteral("NITEM"))->asInteger();
        const QString codigo = QueryItens->fieldByName(QStringLiteral("CCODSERVICO"))->asString().trimmed();
        EditCodigoServico->setText(codigo);
        // Marking the loaded code as accepted keeps editingFinished from applying the service
        // again, which would overwrite the loaded quantity and price.
        m_codigoVerificado = codigo;
        ComboServico->setCurrentIndex(qMax(0, m_servicos->rowOfKey(codigo)));
        EditQtd->setValue(QueryItens->fieldByName(QStringLiteral("NQUANTIDADE"))->asFloat());
        EditUnitario->setValue(QueryItens->fieldByName(QStringLiteral("NPRECO"))->asFloat());
        EditDesconto->setValue(QueryItens->fieldByName(QStringLiteral("NPERCDESCONTO"))->asFloat());
        habilitaItem(true);
        atualizaEstado();
    });
}

// An empty code returns false with no message. An unknown code also clears the accepted code, so
// the next attempt is checked again.
bool TFormMovOrcamento::servicoInformado()
{
    const QString codigo = EditCodigoServico->text().trimmed();
    if (codigo.isEmpty())
        return false;
    if (!m_orcamentos->servico(codigo)) {
        m_codigoVerificado.clear();
        MsgAtencao(QString::fromUtf8(kMsgServicoNaoCadastrado));
        EditCodigoServico->setFocus();
        EditCodigoServico->selectAll();
        return false;
    }
    aplicaServico(codigo);
    return true;
}

// Choosing a service resets the quantity to 1 and the unit price to its initial price, replacing
// whatever was typed.
void TFormMovOrcamento::aplicaServico(const QString &codigo)
{
    const std::optional<ServicoCatalogo> servico = m_orcamentos->servico(codigo);
    if (!servico)
        return;
    m_codigoVerificado = codigo;
    ComboServico->setCurrentIndex(qMax(0, m_servicos->rowOfKey(servico->codigo)));
    EditQtd->setValue(1);
    EditUnitario->setValue(m_orcamentos->precoInicial(*servico));
}

// Typed text is applied to the number boxes first, so values not yet confirmed count. An empty
// code cancels the item and counts as success, and a code changed since it was accepted is checked
// again.
bool TFormMovOrcamento::GravarItem()
{
    if (m_item == EstadoItem::Nenhum)
        return true;
    for (TNumberEdit *e : {EditQtd, EditUnitario, EditDesconto})
        e->applyText();
    if (EditCodigoServico->text().trimmed().isEmpty()) {
        CancelarItem();
        return true;
    }
    if (EditCodigoServico->text().trimmed() != m_codigoVerificado && !servicoInformado())
        return false;
    ItemOrcamento item;
    item.servico = EditCodigoServico->text().trimmed();
    item.quantidade = EditQtd->value();
    item.preco = EditUnitario->value();
    item.percDesconto = EditDesconto->value();
    // The discount must lie from 0 to 100 inclusive: 100 passes, 100.5 or −1 is refused. A
    // negative quantity or price is refused too, but zero is allowed.
    if (item.percDesconto < 0 || item.percDesconto > 100) {
        MsgAtencao(QString::fromUtf8(kMsgDescontoInvalido));
        EditDesconto->setFocus();
        return false;
    }
    if (item.quantidade < 0 || item.preco < 0) {
        MsgAtencao(QString::fromUtf8(kMsgValorNegativo));
        (item.quantidade < 0 ? EditQtd : EditUnitario)->setFocus();
        return false;
    }
    const QString numero = numeroAtual();
    bool gravou = false;
    // `gravou` stays false when the write is refused. After saving, the quote is reloaded for its
    // new total and the item list is reopened on the item that gravaItem returned.
    comando([&] {
        const int nitem = m_orcamentos->gravaItem(numero, m_itemAnterior, item);
        m_item = EstadoItem::Nenhum;
        m_itemAnterior.reset();
        limpaItem();
        habilitaItem(false);
        abreOrcamento(numero);
        reabreItens(nitem);
        gravou = true;
    });
    return gravou;
}

// When a saved quote is not in header edit, its total is recomputed through `Orcamentos` and the
// quote is read again.
void TFormMovOrcamento::CancelarItem()
{
    if (m_item == EstadoItem::Nenhum)
        return;
    m_item = EstadoItem::Nenhum;
    m_itemAnterior.reset();
    limpaItem();
    habilitaItem(false);
    const QString numero = numeroAtual();
    if (!numero.isEmpty() && !QueryOrcamento->isEditing()) {
        m_orcamentos->atualizaTotal(numero);
        abreOrcamento(numero);
    }
    atualizaEstado();
}

void TFormMovOrcamento::DeletarItem()
{
    const QString numero = numeroAtual();
    if (!CanAltera || numero.isEmpty() || QueryItens->isEmpty())
        return;
    // The item number is read before the confirmation, so it names the row that was current when
    // the command started.
    const int nitem = QueryItens->fieldByName(QStringLiteral("NITEM"))->asInteger();
    comando([this, numero, nitem] {
        m_orcamentos->exigePermitido(ComandoOrcamento::Alterar, numero);
        if (!MsgConfirma(QString::fromUtf8(kMsgDeletaItem), MsgDefButton2))
            return;
        m_orcamentos->excluiItem(numero, nitem);
        abreOrcamento(numero);
    });
}

}  // namespace quintor
