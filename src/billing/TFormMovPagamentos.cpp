/*
 * Keeps payment receipts of PAGAMENTOS on the TFormCadPadrao register: the constructor sets
 * QueryMain's fields, order and client-name lookup, adds the editors and hooks field changes, and
 * the base class calls the QueryMain overrides below. The receipt amount follows principal,
 * discount and surcharge through m_valor. A changed component calls atualizaValor, a typed amount
 * calls amountTyped, and new records and entry into edit restart it. m_gravandoValor tells the
 * window's own writes of the amount from typed ones. Recibo and RetirarFila act only while
 * browsing and read QueryMain again afterwards.
 */
#include "billing/TFormMovPagamentos.h"

#include "billing/ReceiptQueue.h"
#include "billing/TFormRelReciboPagamento.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Seql.h"
#include "db/ServerClock.h"
#include "db/TCOQueryFD.h"
#include "db/TdmDB.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Mensagens.h"
#include "framework/WaitCursor.h"

#include <QEvent>
#include <QPushButton>

namespace quintor {

namespace {

// Compared with field names raised to upper case in campoAlterado, so they must stay upper case.
const QString kPrincipal = QStringLiteral("NVALOR_PRINCIPAL");
const QString kDesconto = QStringLiteral("NVALOR_DESCONTO");
const QString kAcrescimo = QStringLiteral("NVALOR_ACRESCIMO");
const QString kValor = QStringLiteral("NVALOR_PAGAMENTO");
const QString kCliente = QStringLiteral("CCODREDUZIDO");

} // namespace

QString TFormMovPagamentos::msgRetirarImpressos()
{
    return QStringLiteral("Retirar os recibos da Fila de Impressão?");
}

QString TFormMovPagamentos::msgRetirarFila()
{
    return QStringLiteral("Pode retirar os recibos da fila de impressão?");
}

TFormMovPagamentos::TFormMovPagamentos(TdmDB &dm, QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Lançamento de Recibos"), QString(), parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FormMovPagamentos"));
    DataSet &clientes = m_dm.QueryClientes();  // the active clients, read again when stale

    QueryMain->setSQLFields({QStringLiteral("NNUMEROPAGAMENTO"), kCliente, QStringLiteral("DDATA_PAGAMENTO"),
        QStringLiteral("CFAVORECIDO"), QStringLiteral("CDOCUMENTO"), QStringLiteral("CREFERENCIA_PAGAMENTO"),
        QStringLiteral("HISTORICO_PAGAMENTO"), kPrincipal, kAcrescimo, kDesconto, kValor,
        QStringLiteral("RECIBO_EMITIDO")});
    QueryMain->setSQLTables({QStringLiteral("PAGAMENTOS")});
    QueryMain->setSQLOrder({QStringLiteral("NNUMEROPAGAMENTO")});
    // NOME_CLIENTE is read from the shared client list by CCODREDUZIDO; hidden from the grid, it
    // is shown through DBLookupCliente.
    QueryMain->addLookupField(
        QStringLiteral("NOME_CLIENTE"), FieldType::String, {kCliente}, &clientes, {kCliente}, QStringLiteral("CNOME"));
    const struct {
        const char *campo;
        const char *rotulo;
        int largura;
    } colunas[] = {{"NNUMEROPAGAMENTO", "Movimento", 8}, {"DDATA_PAGAMENTO", "Data", 10},
        {"CCODREDUZIDO", "Cliente", 6}, {"CFAVORECIDO", "Favorecido", 30}, {"CDOCUMENTO", "Identificação", 18},
        {"CREFERENCIA_PAGAMENTO", "Referência de Pagamento", 30}, {"HISTORICO_PAGAMENTO", "Histórico", 20},
        {"NVALOR_PRINCIPAL", "Valor Principal", 0}, {"NVALOR_DESCONTO", "Valor Desconto", 0},
        {"NVALOR_ACRESCIMO", "Valor Acréscimo", 0}, {"NVALOR_PAGAMENTO", "Valor Recibo", 0},
        {"RECIBO_EMITIDO", "Emitido", 0}};
    for (const auto &c : colunas)
        setupField(QLatin1String(c.campo), QString::fromUtf8(c.rotulo), c.largura);
    QueryMain->setFieldSetup(QStringLiteral("DDATA_PAGAMENTO"), [](Field &f) {
        f.displayLabel = QStringLiteral("Data");
        f.editMask = QStringLiteral("!99/99/00;1; ");
        f.displayFormat = QStringLiteral("dd/mm/yy");
    });
    // Each money field takes its label from colunas again, together with the #,##0.00 format, in
    // one setup.
    for (const QString &campo : {kPrincipal, kDesconto, kAcrescimo, kValor})
        QueryMain->setFieldSetup(campo, [campo, colunas](Field &f) {
            for (const auto &c : colunas)
                if (campo == QLatin1String(c.campo))
                    f.displayLabel = QString::fromUtf8(c.rotulo);
            f.displayFormat = QStringLiteral("#,##0.00");
        });
    QueryMain->setFieldSetup(QStringLiteral("NOME_CLIENTE"), [](Field &f) { f.visible = false; });

    DBEditMovimento = addDBEdit(QStringLiteral("Movimento"), QStringLiteral("NNUMEROPAGAMENTO"), 9);
    DBEditData = addDBEdit(QStringLiteral("Data"), QStringLiteral("DDATA_PAGAMENTO"), 8);
    DBEditCliente = addDBEdit(QStringLiteral("Cliente"), kCliente, 9);
    DBLookupCliente = new DBLookupComboBox(PanelDados);
    DBLookupCliente->setObjectName(QStringLiteral("DBLookupCliente"));
    DBLookupCliente->setDataSet(QueryMain);
    DBLookupCliente->setDataField(QStringLiteral("NOME_CLIENTE"));
    addRow(QString(), DBLookupCliente);
    DBEditPrincipal = addDBEdit(QStringLiteral("Valor Principal"), kPrincipal, 15);
    DBEditDesconto = addDBEdit(QStringLiteral("Valor Desconto"), kDesconto, 15);
    DBEditAcrescimo = addDBEdit(QStringLiteral("Valor Acréscimo"), kAcrescimo, 15);
    DBEditValorRecibo = addDBEdit(QStringLiteral("Valor Recibo"), kValor, 15);
    DBEditReferencia
        = addDBEdit(QStringLiteral("Referência de Pagamento"), QStringLiteral("CREFERENCIA_PAGAMENTO"), 50);
    DBEditFavorecido
        = addDBEdit(QStringLiteral("Favorecido"), QStringLiteral("CFAVORECIDO"), ReceiptPayee::kPayeeWidth);
    DBEditIdentificacao
        = addDBEdit(QStringLiteral("Identificação"), QStringLiteral("CDOCUMENTO"), ReceiptPayee::kIdentificationWidth);
    // Stores "S" when checked and "N" when not; new records start with "N".
    DBCheckBoxEmitido = new DBCheckBox(QStringLiteral("Recibo já foi emitido"), PanelDados);
    DBCheckBoxEmitido->setObjectName(QStringLiteral("DBCheckBoxEmitido"));
    DBCheckBoxEmitido->setValues(QStringLiteral("S"), QStringLiteral("N"));
    DBCheckBoxEmitido->setDataSet(QueryMain);
    DBCheckBoxEmitido->setDataField(QStringLiteral("RECIBO_EMITIDO"));
    addRow(QString(), DBCheckBoxEmitido);
    // Entering the amount works it out when it is still empty.
    DBEditValorRecibo->installEventFilter(this);

    // Both buttons are enabled only while browsing; QueryMainStateChange sets them.
    BitBtnRecibo = addButton(QStringLiteral("BitBtnRecibo"), QStringLiteral("Recibo"), [this] { Recibo(); });
    BitBtnRetirarFila
        = addButton(QStringLiteral("BitBtnRetirarFila"), QStringLiteral("Retirar Fila"), [this] { RetirarFila(); });
    connect(QueryMain, &DataSet::fieldChanged, this, &TFormMovPagamentos::campoAlterado);

    oFocusControl = DBEditCliente;
    sNomeRel = QStringLiteral("Relação de Pagamentos");
}

TFormMovPagamentos::~TFormMovPagamentos() = default;

// The components as stored, nulls included, so m_valor sees a blank field as null and not as 0.
ReceiptComponents TFormMovPagamentos::componentes() const
{
    return {QueryMain->fieldValue(kPrincipal), QueryMain->fieldValue(kDesconto), QueryMain->fieldValue(kAcrescimo)};
}

void TFormMovPagamentos::atualizaValor()
{
    // Does nothing outside editing, or when m_valor.update has no new amount to give.
    if (!QueryMain->isEditing())
        return;
    const std::optional<double> novo = m_valor.update(componentes());
    if (!novo)
        return;
    // While the window writes the amount, campoAlterado must not take it for a typed one; the flag
    // is cleared on the normal path and on the throwing one.
    m_gravandoValor = true;
    try {
        QueryMain->setFieldValue(kValor, *novo);
    } catch (...) {
        m_gravandoValor = false;
        throw;
    }
    m_gravandoValor = false;
}

// Runs on every change of client: a cleared client gives ReceiptPayee::none(), otherwise the name
// and CCODCLIENTE from the shared client list make payee and identification. Both fields are
// overwritten, typed values included.
void TFormMovPagamentos::copiaCliente()
{
    const QVariant codigo = QueryMain->fieldValue(kCliente);
    const ReceiptPayee favorecido = codigo.isNull()
        ? ReceiptPayee::none()
        : ReceiptPayee::fromClient(m_dm.lookup(TdmDB::SharedList::Clientes, codigo, QStringLiteral("CNOME")),
            m_dm.lookup(TdmDB::SharedList::Clientes, codigo, QStringLiteral("CCODCLIENTE")));
    QueryMain->setFieldValue(QStringLiteral("CFAVORECIDO"), favorecido.payee);
    QueryMain->setFieldValue(QStringLiteral("CDOCUMENTO"), favorecido.identification);
}

void TFormMovPagamentos::campoAlterado(Field *field)
{
    if (!QueryMain->isEditing() || !field)
        return;
    const QString nome = field->fieldName().toUpper();
    // A component recomputes the amount, an amount typed by the user is reported to m_valor, and a
    // new client refills payee and identification.
    if (nome == kPrincipal || nome == kDesconto || nome == kAcrescimo)
        atualizaValor();
    else if (nome == kValor && !m_gravandoValor)
        m_valor.amountTyped(componentes());
    else if (nome == kCliente)
        copiaCliente();
}

bool TFormMovPagamentos::eventFilter(QObject *watched, QEvent *event)
{
    // The event always goes on to the base filter as well.
    if (watched == DBEditValorRecibo && event->type() == QEvent::FocusIn)
        atualizaValor();
    return TFormCadPadrao::eventFilter(watched, event);
}

void TFormMovPagamentos::QueryMainNewRecord(DataSet &ds)
{
    // The base defaults come first, then the date (the server's today at midnight), "N" for the
    // receipt, and m_valor restarted with no components and no amount.
    TFormCadPadrao::QueryMainNewRecord(ds);
    ds.setFieldValue(QStringLiteral("DDATA_PAGAMENTO"), QDateTime(ServerClock::today(ds.database()), QTime(0, 0)));
    ds.setFieldValue(QStringLiteral("RECIBO_EMITIDO"), QStringLiteral("N"));
    m_valor.start(ReceiptComponents(), QVariant());
}

void TFormMovPagamentos::QueryMainBeforePost(DataSet &ds)
{
    // Order matters: the base checks, then the amount brought up to date, then the sign test, and
    // the number last, so a refused record takes no number.
    TFormCadPadrao::QueryMainBeforePost(ds);
    // Components changed after the amount was set (without the screen seeing it) count now.
    atualizaValor();
    const QVariant valor = ds.fieldValue(kValor);
    // A null amount passes; a negative one stops the post with the focus on the discount.
    if (!valor.isNull() && ReceiptAmount::isNegative(valor.toDouble())) {
        MsgAtencao(ReceiptAmount::negativeMessage());
        DBEditDesconto->setFocus();
        throw SilentAbort();
    }
    Field *numero = ds.fieldByName(QStringLiteral("NNUMEROPAGAMENTO"));
    // A null or 0 number takes the next unused one from counter NUMPAGTO, checked against
    // PAGAMENTOS.NNUMEROPAGAMENTO; a typed number is kept.
    if (numero->isNull() || numero->asFloat() == 0.0) {
        SequenceCounter counter(ds.database());
        numero->setValue(counter.nextUnused(
            QStringLiteral("NUMPAGTO"), QStringLiteral("PAGAMENTOS"), QStringLiteral("NNUMEROPAGAMENTO")));
    }
}

void TFormMovPagamentos::QueryMainStateChange()
{
    TFormCadPadrao::QueryMainStateChange();
    const int estado = QueryMain->state();
    // A record put in edition: its amount stands with the components it was saved with.
    if (estado == DataSet::Edit && m_estado != DataSet::Edit)
        m_valor.start(componentes(), QueryMain->fieldValue(kValor));
    // m_estado keeps the previous state, so m_valor restarts once on entering edit and not on
    // every later state change.
    m_estado = estado;
    // Recibo and Retirar Fila need an open list with nothing pending.
    const bool navegando = QueryMain->isActive() && !QueryMain->isEditing();
    BitBtnRecibo->setEnabled(navegando);
    BitBtnRetirarFila->setEnabled(navegando);
}

void TFormMovPagamentos::Recibo()
{
    // Does nothing while a record is pending.
    if (QueryMain->isEditing())
        return;
    TFormRelReciboPagamento relatorio(QueryMain->database());
    {
        WaitCursor busy;
        relatorio.abre();
    }
    // Any receipt with a negative amount stops the run before the preview, and the message lists
    // their numbers.
    const QList<double> negativos = relatorio.numerosNegativos();
    if (!negativos.isEmpty()) {
        MsgAtencao(TFormRelReciboPagamento::msgNegativos(negativos));
        return;
    }
    const report::PreviewResult feito = relatorio.Preview(this);
    // The printed receipts leave the queue only when the preview printed or saved and the user
    // agrees; QueryMain is read again either way.
    if ((report::wasPrinted(feito) || report::wasSaved(feito)) && MsgConfirma(msgRetirarImpressos())) {
        WaitCursor busy;
        ReceiptQueue(QueryMain->database()).markPrinted(relatorio.numeros());
    }
    WaitCursor busy;
    QueryMain->refresh();
}

void TFormMovPagamentos::RetirarFila()
{
    if (QueryMain->isEditing())
        return;
    // The whole queue is cleared only after confirmation; the list is read again either way.
    if (MsgConfirma(msgRetirarFila())) {
        WaitCursor busy;
        ReceiptQueue(QueryMain->database()).markAllPrinted();
    }
    WaitCursor busy;
    QueryMain->refresh();
}

} // namespace quintor
