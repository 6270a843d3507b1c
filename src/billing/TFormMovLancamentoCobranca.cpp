/*
 * Runs the billing window of one client and month over a DataSet on LANCAMENTOS_COBRANCA, filtered
 * by CCODREDUZIDO and CREFERENCIA. The constructor wires the DataSet's hooks: onNewRecord fills
 * the defaults, afterEdit zeroes the value, beforePost values the entry through
 * LancamentosCobranca::valoraGravacao, beforeDelete asks first, and afterPost and afterDelete read
 * the list and its total again. The transport of fixed services runs TransporteFixos inside the
 * window and pumps events through progresso. While it runs, m_transportando turns away a second
 * run and the closing of the window. A pending row is settled before a transport, a preview or
 * closing.
 */
#include "billing/TFormMovLancamentoCobranca.h"

#include "billing/LancamentosCobranca.h"
#include "billing/TQRNotCob.h"
#include "billing/TransporteFixos.h"
#include "core/BrFormat.h"
#include "db/Database.h"
#include "db/DataSet.h"
#include "db/DataSetTableModel.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/ServerClock.h"
#include "db/TdmDB.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBNavigator.h"
#include "framework/Mensagens.h"
#include "framework/PendingRow.h"
#include "framework/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace quintor {

namespace {

// kCodigo and kValor name columns of both the entry and the service list: the lookups below match
// CCODSERVICO to CCODSERVICO and copy the catalogue's NVALOR into NValorOriginal, while the
// entry's own NVALOR holds its total.
const QString kCodigo = QStringLiteral("CCODSERVICO");
const QString kValor = QStringLiteral("NVALOR");
const QString kDescricao = QStringLiteral("CServico");
const QString kValorOriginal = QStringLiteral("NValorOriginal");

// Reads the client's name by CCODREDUZIDO; when no client matches, the name is empty and the title
// carries no name.
QString nomeDoCliente(const QSqlDatabase &db, int cliente)
{
    QSqlQuery q(db);
    runStatement(q, QStringLiteral("SELECT CNOME FROM CLIENTES WHERE CCODREDUZIDO = ?"), {cliente});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

} // namespace

QString TFormMovLancamentoCobranca::msgConfirmaExclusao()
{
    return QStringLiteral("O registro selecionado será deletado.");
}

QString TFormMovLancamentoCobranca::msgSemFixos()
{
    return QStringLiteral("O Cliente não possui lançamentos fixos!");
}

QString TFormMovLancamentoCobranca::legenda(const QString &nomeCliente, const RefMonth &referencia)
{
    return QStringLiteral("Cobrança de ") + nomeCliente + QStringLiteral(" Rerefência: ") + referencia.slashed();
}

TFormMovLancamentoCobranca::TFormMovLancamentoCobranca(TdmDB &dm, int cCodReduzido, const RefMonth &cReferencia,
                                                       QWidget *parent)
    : QDialog(parent), m_dm(dm), m_cliente(cCodReduzido), m_referencia(cReferencia)
{
    setObjectName(QStringLiteral("FormMovLancamentoCobranca"));
    setWindowTitle(QStringLiteral("Cobrança"));
    // The descriptions and catalogue values shown beside the entries come from the shared
    // service list, read again now.
    dm.refresh(TdmDB::SharedList::Servicos);
    DataSet &servicos = dm.QueryServicos();

    // Parented to the window, so it lives as long as the window; the update table and the key
    // NCONTROLE are what posts and deletes write through.
    QueryLancamentos = new DataSet(dm.database(), this);
    QueryLancamentos->setObjectName(QStringLiteral("QueryLancamentos"));
    QueryLancamentos->setSql(LancamentosCobranca::sqlLancamentos());
    QueryLancamentos->setUpdateTable(QStringLiteral("LANCAMENTOS_COBRANCA"));
    QueryLancamentos->setKeyFields({QStringLiteral("NCONTROLE")});
    // Both lookups go through the entry's CCODSERVICO, so a code typed in the strip brings the
    // description and the catalogue value with it.
    QueryLancamentos->addLookupField(kDescricao, FieldType::String, {kCodigo}, &servicos, {kCodigo},
                                     QStringLiteral("CSERVICO"));
    QueryLancamentos->addLookupField(kValorOriginal, FieldType::Float, {kCodigo}, &servicos, {kCodigo}, kValor);
    struct Coluna {
        QString campo;
        const char *rotulo;
        int largura;
        QString formato;
        QString mascara;
    };
    const QString dinheiro = QStringLiteral("#,##0.00");
    // An empty formato or mascara leaves that part of the field untouched; only the date gets an
    // edit mask and only the numbers get the money format.
    const Coluna colunas[] = {{kCodigo, "Cód", 4, {}, {}},
                              {kDescricao, "Descrição do Serviço", 30, {}, {}},
                              {QStringLiteral("DDATA"), "Data", 10, {}, QStringLiteral("!99/99/0000;1; ")},
                              {QStringLiteral("NQUANTIDADE"), "Quant", 8, dinheiro, {}},
                              {kValorOriginal, "Vr.Original", 10, dinheiro, {}},
                              {kValor, "Vr.Total", 10, dinheiro, {}},
                              {QStringLiteral("CHISTORICO"), "Histórico", 30, {}, {}}};
    for (const Coluna &c : colunas) {
        const QString rotulo = QString::fromUtf8(c.rotulo);
        // The setup holds copies of the label and of the Coluna, since the array ends with the
        // constructor.
        QueryLancamentos->setFieldSetup(c.campo, [rotulo, c](Field &f) {
            f.displayLabel = rotulo;
            f.displayWidth = c.largura;
            if (!c.formato.isEmpty())
                f.displayFormat = c.formato;
            if (!c.mascara.isEmpty())
                f.editMask = c.mascara;
        });
    }
    // Hidden, yet still written: novoLancamento fills all three, and antesDeGravar writes the
    // client and the month again.
    for (const char *oculto : {"NCONTROLE", "CCODREDUZIDO", "CREFERENCIA"})
        QueryLancamentos->setFieldSetup(QLatin1String(oculto), [](Field &f) { f.visible = false; });
    QueryLancamentos->onNewRecord = [this](DataSet &ds) { novoLancamento(ds); };
    // Every edit of a saved entry clears its value, so antesDeGravar hands 0 to valoraGravacao
    // unless a value is typed before saving.
    QueryLancamentos->afterEdit = [](DataSet &ds) { ds.setFieldValue(kValor, 0.0); };
    QueryLancamentos->beforePost = [this](DataSet &ds) { antesDeGravar(ds); };
    // Reopens the list on the posted entry's NCONTROLE, so the grid stays on it and the total
    // includes it.
    QueryLancamentos->afterPost = [this](DataSet &ds) {
        abreLancamentos(ds.fieldValue(QStringLiteral("NCONTROLE")).toInt());
    };
    QueryLancamentos->beforeDelete = [this](DataSet &ds) { antesDeApagar(ds); };
    // Reopens with no position to keep, since the deleted row is gone.
    QueryLancamentos->afterDelete = [this](DataSet &) { abreLancamentos(); };
    connect(QueryLancamentos, &DataSet::fieldChanged, this, &TFormMovLancamentoCobranca::verificaServico);

    auto *principal = new QVBoxLayout(this);

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PanelDados"));
    auto *faixa = new QGridLayout(painel);
    faixa->setContentsMargins(0, 0, 0, 0);
    // Builds a DBEdit on the strip bound to one field of QueryLancamentos.
    const auto edit = [this, painel](const QString &campo, const char *nome) {
        auto *e = new DBEdit(painel);
        e->setObjectName(QLatin1String(nome));
        e->setDataSet(QueryLancamentos);
        e->setDataField(campo);
        return e;
    };
    DBLookupComboBoxServico = new DBLookupComboBox(painel);
    DBLookupComboBoxServico->setObjectName(QStringLiteral("DBLookupComboBoxServico"));
    DBLookupComboBoxServico->setDataSet(QueryLancamentos);
    DBLookupComboBoxServico->setDataField(kDescricao);
    DBEditCodigo = edit(kCodigo, "DBEditCodigo");
    DBEditCodigo->setMaxLength(4);
    DBEditData = edit(QStringLiteral("DDATA"), "DBEditData");
    DBEditQuantidade = edit(QStringLiteral("NQUANTIDADE"), "DBEditQuantidade");
    DBEditValorOriginal = edit(kValorOriginal, "DBEditValorOriginal");
    DBEditValorOriginal->setEnabled(false);
    DBEditValor = edit(kValor, "DBEditValor");
    DBEditHistorico = edit(QStringLiteral("CHISTORICO"), "DBEditHistorico");
    DBEditHistorico->setCharCase(DBEdit::UpperCase);
    DBEditHistorico->setMaxLength(30);
    const std::pair<const char *, QWidget *> campos[] = {
        {"Serviço", DBLookupComboBoxServico}, {"Código", DBEditCodigo},       {"Data", DBEditData},
        {"Quantidade", DBEditQuantidade},     {"Vr.Original", DBEditValorOriginal}, {"Valor", DBEditValor},
        {"Histórico", DBEditHistorico}};
    // Each label goes on row 0 with its editor under it on row 1, c running 0 to 6; columns 0
    // (Serviço) and 6 (Histórico) then take the spare width.
    int c = 0;
    for (const auto &[rotulo, w] : campos) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), painel);
        l->setBuddy(w);
        faixa->addWidget(l, 0, c);
        faixa->addWidget(w, 1, c);
        ++c;
    }
    faixa->setColumnStretch(0, 3);
    faixa->setColumnStretch(6, 3);
    principal->addWidget(painel);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid"));
    DBGrid1->setDataSet(QueryLancamentos);
    DBGrid1->setRowSelect(true);
    // The grid shows the strip's seven fields in this order; the hidden fields stay out.
    DBGrid1->tableModel()->setColumnOrder({kCodigo, kDescricao, QStringLiteral("DDATA"), QStringLiteral("NQUANTIDADE"),
                                           kValorOriginal, kValor, QStringLiteral("CHISTORICO")});
    principal->addWidget(DBGrid1, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    // Shown only during a transport; pressing it sets m_cancelar, which progresso passes back as a
    // request to stop.
    BitBtnCancelarTransporte = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelarTransporte->setObjectName(QStringLiteral("BitBtnCancelarTransporte"));
    BitBtnCancelarTransporte->setAutoDefault(false);
    BitBtnCancelarTransporte->setVisible(false);
    connect(BitBtnCancelarTransporte, &QPushButton::clicked, this, [this] { m_cancelar = true; });
    auto *linhaProgresso = new QHBoxLayout;
    linhaProgresso->addWidget(ProgressBar1, 1);
    linhaProgresso->addWidget(BitBtnCancelarTransporte);
    principal->addLayout(linhaProgresso);

    auto *barra = new QHBoxLayout;
    DBNavigator1 = new DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator"));
    DBNavigator1->setVisibleButtons(DBNavigator::Prior | DBNavigator::Next | DBNavigator::Insert | DBNavigator::Delete
                                    | DBNavigator::Post | DBNavigator::Cancel);
    DBNavigator1->setHints({QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("Inserir"),
                            QStringLiteral("Apagar"), QStringLiteral("Confirmar"), QStringLiteral("Cancelar")});
    DBNavigator1->setConfirmDelete(false);  // the window asks its own question
    DBNavigator1->setDataSet(QueryLancamentos);
    barra->addWidget(DBNavigator1);

    BitBtnFixos = new QToolButton(this);
    BitBtnFixos->setObjectName(QStringLiteral("BitBtnFixos"));
    BitBtnFixos->setText(QStringLiteral("Fixos"));
    // Pressing the button runs its default action, the current client only, and the arrow opens
    // the menu with both choices. setDefaultAction replaces the button's text with the action's,
    // which is why "Fixos" is set again after it.
    BitBtnFixos->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(BitBtnFixos);
    menu->setObjectName(QStringLiteral("PopupMenuFixos"));
    menu->setToolTipsVisible(true);
    SomenteClienteAtual = menu->addAction(QStringLiteral("Somente o cliente atual"));
    SomenteClienteAtual->setObjectName(QStringLiteral("Somenteoclienteatual1"));
    SomenteClienteAtual->setToolTip(QStringLiteral("Transporta somente os lançamento do cliente atual"));
    TodosClientesAtivos = menu->addAction(QStringLiteral("Todos os Clientes Ativos"));
    TodosClientesAtivos->setObjectName(QStringLiteral("TodososClientesAtivos1"));
    TodosClientesAtivos->setToolTip(QStringLiteral("Transporta os lançamentos de todos os clientes ativos do cadastro"));
    BitBtnFixos->setMenu(menu);
    BitBtnFixos->setDefaultAction(SomenteClienteAtual);
    BitBtnFixos->setText(QStringLiteral("Fixos"));
    BitBtnFixos->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(SomenteClienteAtual, &QAction::triggered, this, &TFormMovLancamentoCobranca::transportaCliente);
    connect(TodosClientesAtivos, &QAction::triggered, this, &TFormMovLancamentoCobranca::transportaTodos);
    barra->addWidget(BitBtnFixos);

    BitBtnVisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    BitBtnVisualizar->setObjectName(QStringLiteral("BitBtnVisualizar"));
    BitBtnVisualizar->setAutoDefault(false);
    connect(BitBtnVisualizar, &QPushButton::clicked, this, &TFormMovLancamentoCobranca::visualiza);
    barra->addWidget(BitBtnVisualizar);
    BitBtnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    BitBtnFechar->setObjectName(QStringLiteral("BitBtnFechar"));
    BitBtnFechar->setAutoDefault(false);
    // Goes through done(), which refuses while a transport runs and settles a pending entry first.
    connect(BitBtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    barra->addWidget(BitBtnFechar);
    barra->addStretch(1);
    LabelTotal = new QLabel(QStringLiteral("TOTAL >>>"), this);
    LabelTotal->setObjectName(QStringLiteral("LabelTotal"));
    LabelValorTotal = new QLabel(this);
    LabelValorTotal->setObjectName(QStringLiteral("LabelValorTotal"));
    LabelValorTotal->setMinimumWidth(110);
    LabelValorTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrito = LabelValorTotal->font();
    negrito.setBold(true);
    LabelTotal->setFont(negrito);
    LabelValorTotal->setFont(negrito);
    barra->addWidget(LabelTotal);
    barra->addWidget(LabelValorTotal);
    principal->addLayout(barra);
    resize(900, 480);

    // Replaces the plain "Cobrança" title once the client's name has been read.
    setWindowTitle(legenda(nomeDoCliente(dm.database(), m_cliente), m_referencia));
    abreLancamentos();
    DBGrid1->fitMinimumWidthToColumns();  // the window shows every column
}

// Every hook and signal link captures this, and the DataSet, a child, is destroyed only after this
// body, when QObject deletes its children; clearing them first keeps those calls away from a
// window being torn down.
TFormMovLancamentoCobranca::~TFormMovLancamentoCobranca()
{
    QueryLancamentos->onNewRecord = nullptr;
    QueryLancamentos->afterEdit = nullptr;
    QueryLancamentos->beforePost = nullptr;
    QueryLancamentos->afterPost = nullptr;
    QueryLancamentos->beforeDelete = nullptr;
    QueryLancamentos->afterDelete = nullptr;
    disconnect(QueryLancamentos, nullptr, this, nullptr);
}

void TFormMovLancamentoCobranca::abreLancamentos(int controle)
{
    {
        // Bound controls are not refreshed through close, open and locate; the guard ends with the
        // inner block, before the total is read.
        const DataSet::ControlsDisabled quiet(QueryLancamentos);
        QueryLancamentos->close();
        QueryLancamentos->setParam(QStringLiteral("CCODREDUZIDO"), m_cliente);
        QueryLancamentos->setParam(QStringLiteral("CREFERENCIA"), m_referencia.slashed());
        QueryLancamentos->open();
        // A controle of 0, the default, keeps no position.
        if (controle > 0)
            QueryLancamentos->locate(QStringLiteral("NCONTROLE"), {controle});
    }
    // The total comes from the database through LancamentosCobranca::total, not from the rows on
    // screen.
    m_total = LancamentosCobranca::total(m_dm.database(), m_cliente, m_referencia);
    LabelValorTotal->setText(formatFloat(QStringLiteral("#,##0.00"), m_total));
}

void TFormMovLancamentoCobranca::novoLancamento(DataSet &ds)
{
    // The number is drawn as soon as the row is inserted, before anything is saved.
    ds.setFieldValue(QStringLiteral("NCONTROLE"), m_dm.Seql(QStringLiteral("CONCOB")));
    ds.setFieldValue(QStringLiteral("CCODREDUZIDO"), m_cliente);
    ds.setFieldValue(QStringLiteral("CREFERENCIA"), m_referencia.slashed());
    // Today by the server's clock, at midnight, not by the workstation's.
    ds.setFieldValue(QStringLiteral("DDATA"), QDateTime(ServerClock::today(ds.database()), QTime(0, 0)));
    ds.setFieldValue(QStringLiteral("NQUANTIDADE"), 1.0);
    // The focus moves only when the code box is visible.
    if (DBEditCodigo->isVisible())
        DBEditCodigo->setFocus();
}

void TFormMovLancamentoCobranca::verificaServico(Field *field)
{
    // Reacts only to the code field, its name compared without case, and only while
    // QueryLancamentos is editing.
    if (!field || field->fieldName().compare(kCodigo, Qt::CaseInsensitive) != 0 || !QueryLancamentos->isEditing())
        return;
    const QString codigo = field->asString().trimmed();
    // A blank code, or one found in the catalogue, passes without a word.
    if (codigo.isEmpty() || LancamentosCobranca::servico(QueryLancamentos->database(), codigo))
        return;
    MsgAtencao(LancamentosCobranca::msgServicoNaoCadastrado());
    // Back to the code, selected, once the box has shown the value it just wrote.
    DBEditCodigo->setFocus();
    QMetaObject::invokeMethod(
        this,
        [this] {
            DBEditCodigo->setFocus();
            DBEditCodigo->selectAll();
        },
        Qt::QueuedConnection);
}

// Decides the entry before it is written: the trimmed code, the quantity and the current value go
// to LancamentosCobranca::valoraGravacao, whose verdict either stops the post or supplies the
// value to store.
void TFormMovLancamentoCobranca::antesDeGravar(DataSet &ds)
{
    Field *codigo = ds.fieldByName(kCodigo);
    const QString servico = codigo->asString().trimmed();
    const Valoracao v = LancamentosCobranca::valoraGravacao(ds.database(), servico,
                                                            ds.fieldValue(QStringLiteral("NQUANTIDADE")).toDouble(),
                                                            ds.fieldValue(kValor).toDouble());
    // Unknown service: the row stays in edit with the code selected, and SilentAbort stops the
    // post with no second message.
    if (v.falha == Valoracao::ServicoNaoCadastrado) {
        MsgAtencao(v.mensagem());
        DBEditCodigo->setFocus();
        DBEditCodigo->selectAll();
        throw SilentAbort();
    }
    if (v.falha == Valoracao::SemCotacao) {
        // Nothing is written: the new entry or the change is given up.
        MsgAtencao(v.mensagem());
        ds.cancel();
        throw SilentAbort();
    }
    // The trimmed code is written back only when trimming changed it, such as " 12" becoming "12".
    if (codigo->asString() != servico)
        codigo->setValue(servico);
    ds.setFieldValue(kValor, v.valor);
    // Client and month are written again, so every saved entry carries this window's client and
    // month whatever the row held.
    ds.setFieldValue(QStringLiteral("CCODREDUZIDO"), m_cliente);
    ds.setFieldValue(QStringLiteral("CREFERENCIA"), m_referencia.slashed());
}

void TFormMovLancamentoCobranca::antesDeApagar(DataSet &)
{
    // The navigator's own confirmation is off, so this is the only question; a "no" stops the
    // delete through SilentAbort.
    if (!MsgConfirma(msgConfirmaExclusao()))
        throw SilentAbort();
}

void TFormMovLancamentoCobranca::transportaCliente()
{
    transporta(false);
}

void TFormMovLancamentoCobranca::transportaTodos()
{
    transporta(true);
}

// Called by TransporteFixos as it goes. The maximum is at least 1, so a run with total 0 shows an
// empty bar (0 of 1) and not QProgressBar's busy state for a 0 maximum. It returns false once
// Cancelar has been pressed.
bool TFormMovLancamentoCobranca::progresso(int feitos, int total)
{
    ProgressBar1->setMaximum(std::max(1, total));
    ProgressBar1->setValue(feitos);
    QCoreApplication::processEvents();  // the bar moves and "Cancelar" can be pressed
    return !m_cancelar;
}

void TFormMovLancamentoCobranca::transporta(bool todos)
{
    // processEvents in progresso lets the window's events run mid-transport, so a second call is
    // turned away here.
    if (m_transportando)
        return;
    try {
        // A pending entry is saved or given up first; if that ends in SilentAbort, nothing is
        // transported.
        QueryLancamentos->checkBrowseMode();
    } catch (const SilentAbort &) {
        return;
    }
    m_transportando = true;
    m_cancelar = false;
    TransporteFixos::Resultado resultado;
    {
        WaitCursor busy;
        ProgressBar1->setValue(0);
        ProgressBar1->setVisible(true);
        BitBtnCancelarTransporte->setVisible(true);
        BitBtnFixos->setEnabled(false);
        // Restores the bar, the buttons and m_transportando when the block ends, also when executa
        // throws.
        const auto restaura = qScopeGuard([this] {
            ProgressBar1->setVisible(false);
            BitBtnCancelarTransporte->setVisible(false);
            BitBtnFixos->setEnabled(true);
            m_transportando = false;
        });
        TransporteFixos transporte(m_dm.database());
        transporte.setProgresso([this](int feitos, int total) { return progresso(feitos, total); });
        // No client means every active client; otherwise only this one.
        resultado = transporte.executa(m_referencia, todos ? std::nullopt : std::optional<int>(m_cliente));
    }
    // The list and total are read again after every run that returns, cancelled or not.
    abreLancamentos();
    if (resultado.cancelado)
        return;
    // Only a single-client run reports a client with no fixed entries; an all-client run with none
    // goes on to the warnings and the summary.
    if (!todos && resultado.plano.clientes == 0) {
        MsgAtencao(msgSemFixos());
        return;
    }
    // Each warning gets its own box, then one box sums up what was left out, when anything was.
    for (const QString &aviso : TransporteFixos::avisos(resultado.plano))
        MsgAtencao(aviso);
    const QString resumo = TransporteFixos::resumoOmissoes(resultado.plano);
    if (!resumo.isEmpty())
        MsgInformacao(resumo);
}

void TFormMovLancamentoCobranca::visualiza()
{
    // A pending entry is settled first, so the notice is built from saved rows; the report is read
    // under the wait cursor and previewed after it is gone.
    try {
        QueryLancamentos->checkBrowseMode();
    } catch (const SilentAbort &) {
        return;
    }
    TQRNotCob nota(m_dm.database());
    {
        WaitCursor busy;
        nota.abre(m_cliente, m_referencia);
    }
    nota.Preview(this);
}

void TFormMovLancamentoCobranca::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter without modifiers saves the entry being edited when the focus is in Histórico, the
    // last field, and anywhere else moves on like Tab. A refused save has already shown its
    // message, so its SilentAbort is swallowed.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (QApplication::focusWidget() == DBEditHistorico && QueryLancamentos->isEditing()) {
            try {
                QueryLancamentos->post();
            } catch (const SilentAbort &) {
            }
        } else {
            focusNextChild();
        }
        event->accept();
        return;
    }
    // Other keys, Esc among them, keep the dialog's own handling, which reaches done().
    QDialog::keyPressEvent(event);
}

void TFormMovLancamentoCobranca::done(int result)
{
    // Closing is ignored while a transport runs.
    if (m_transportando)
        return;
    // The test given to settlePendingRow is true only for a new entry whose code is still blank;
    // when settlePendingRow returns false the window stays open.
    if (!settlePendingRow(*QueryLancamentos, [this] {
            return QueryLancamentos->state() == DataSet::Insert
                   && QueryLancamentos->fieldByName(kCodigo)->asString().trimmed().isEmpty();
        }))
        return;
    QDialog::done(result);
}

} // namespace quintor
