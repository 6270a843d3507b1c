/*
 * A register form built on TFormCadPadrao whose QueryMain lists COBRANCA_PAGAMENTOS, with the
 * client's name looked up from a list of every client. Before each write, the base class checks
 * run first, then the client must exist, the reference must pass ClientPaymentRules and is
 * replaced by the text it returns, and an empty control number is taken from a counter. Selecionar
 * reopens QueryMain filtered by the client chosen in the picker, or unfiltered when the picker is
 * cancelled.
 */
#include "billing/TFormMovCobrancaPagamentos.h"

#include "billing/ClientPaymentRules.h"
#include "clients/TFormDlgPesqClientes.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Seql.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Mensagens.h"
#include "framework/WaitCursor.h"

#include <QPushButton>

namespace quintor {

QString TFormMovCobrancaPagamentos::sqlClientes()
{
    return QStringLiteral("SELECT CCODREDUZIDO, CNOME FROM CLIENTES ORDER BY CNOME");
}

QString TFormMovCobrancaPagamentos::condicaoCliente(int codigo)
{
    // The code is an int, so it goes into the condition as plain digits with no quoting: 42 gives
    // "CCODREDUZIDO = 42".
    return QStringLiteral("CCODREDUZIDO = %1").arg(codigo);
}

TFormMovCobrancaPagamentos::TFormMovCobrancaPagamentos(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Pagamentos de Clientes"), transacao(), parent)
{
    setObjectName(QStringLiteral("FormMovCobrancaPagamentos"));
    // The client list uses QueryMain's connection and is opened before the lookup field is added.
    QueryClientes = new DataSet(QueryMain->database(), this);
    QueryClientes->setObjectName(QStringLiteral("QueryClientes"));
    QueryClientes->setSql(sqlClientes());
    QueryClientes->setReadOnly(true);
    QueryClientes->open();

    QueryMain->setSQLFields(
        {QStringLiteral("NCONTROLE"), QStringLiteral("CCODREDUZIDO"), QStringLiteral("DDATA_PAGAMENTO"),
            QStringLiteral("CREFERENCIA"), QStringLiteral("CHISTORICO"), QStringLiteral("NVALOR")});
    QueryMain->setSQLTables({QStringLiteral("COBRANCA_PAGAMENTOS")});
    QueryMain->setSQLOrder({QStringLiteral("NCONTROLE")});
    QueryMain->addLookupField(QStringLiteral("NOME_CLIENTE"), FieldType::String, {QStringLiteral("CCODREDUZIDO")},
        QueryClientes, {QStringLiteral("CCODREDUZIDO")}, QStringLiteral("CNOME"));
    setupField(QStringLiteral("NCONTROLE"), QStringLiteral("Controle"));
    setupField(QStringLiteral("CCODREDUZIDO"), QStringLiteral("Código"));
    setupField(QStringLiteral("NOME_CLIENTE"), QStringLiteral("Nome do Cliente"), 30);
    setupField(
        QStringLiteral("DDATA_PAGAMENTO"), QStringLiteral("Data Pagamento"), 10, QStringLiteral("!99/99/0000;1; "));
    setupField(QStringLiteral("CREFERENCIA"), QStringLiteral("Mês Referencia"), 7, QStringLiteral("00/0000;1; "));
    setupField(QStringLiteral("CHISTORICO"), QStringLiteral("Histórico"), 30);
    setupField(QStringLiteral("NVALOR"), QStringLiteral("Valor do Pagamento"));
    // Adds a display format to the value: two decimals with thousands grouping.
    QueryMain->setFieldSetup(QStringLiteral("NVALOR"), [](Field &f) {
        f.displayLabel = QStringLiteral("Valor do Pagamento");
        f.displayFormat = QStringLiteral("#,##0.00");
    });

    DBEditControle = addDBEdit(QStringLiteral("Controle"), QStringLiteral("NCONTROLE"), 9);
    // The control number is filled in at save, so it is shown but not edited.
    DBEditControle->setEnabled(false);
    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("CCODREDUZIDO"), 9);
    DBLookupCliente = new DBLookupComboBox(PanelDados);
    DBLookupCliente->setObjectName(QStringLiteral("DBLookupCliente"));
    DBLookupCliente->setDataSet(QueryMain);
    DBLookupCliente->setDataField(QStringLiteral("NOME_CLIENTE"));
    addRow(QStringLiteral("Nome do Cliente"), DBLookupCliente);
    DBEditData = addDBEdit(QStringLiteral("Data Pagamento"), QStringLiteral("DDATA_PAGAMENTO"), 10);
    DBEditReferencia = addDBEdit(QStringLiteral("Mês Referencia"), QStringLiteral("CREFERENCIA"), 7);
    DBEditHistorico = addDBEdit(QStringLiteral("Histórico"), QStringLiteral("CHISTORICO"), 40);
    DBEditValor = addDBEdit(QStringLiteral("Valor do Pagamento"), QStringLiteral("NVALOR"), 15);

    BitBtnSelecionar
        = addButton(QStringLiteral("BitBtnSelecionar"), QStringLiteral("Selecionar"), [this] { Selecionar(); });
    oFocusControl = DBEditCodigo;
}

TFormMovCobrancaPagamentos::~TFormMovCobrancaPagamentos() = default;

void TFormMovCobrancaPagamentos::Selecionar()
{
    // A payment still being typed is cancelled first, because the reopen below would lose it
    // anyway.
    if (QueryMain->isEditing())
        QueryMain->cancel();
    // The picker runs before the wait cursor so the cursor is normal while the user chooses.
    const std::optional<int> cliente = TFormDlgPesqClientes::escolheCliente(this);
    WaitCursor busy;
    const DataSet::ControlsDisabled suspended(QueryMain);
    QueryMain->close();
    // An empty condition list means no filter, so a cancelled picker lists every payment.
    QueryMain->setSQLWhere(cliente ? QStringList {condicaoCliente(*cliente)} : QStringList());
    QueryMain->open();
}

void TFormMovCobrancaPagamentos::QueryMainBeforePost(DataSet &ds)
{
    // The base class checks run first; a throw from them skips the checks below.
    TFormCadPadrao::QueryMainBeforePost(ds);
    // recusa always throws, so each check below passes control on only when it succeeds, and
    // *referencia is reached only with a value.
    const auto recusa = [](const QString &aviso, QWidget *controle) {
        MsgAtencao(aviso);
        controle->setFocus();
        throw SilentAbort();
    };
    if (!ClientPaymentRules::clientExists(ds.database(), ds.fieldValue(QStringLiteral("CCODREDUZIDO"))))
        recusa(ClientPaymentRules::msgCliente(), DBEditCodigo);
    const std::optional<QString> referencia
        = ClientPaymentRules::reference(ds.fieldByName(QStringLiteral("CREFERENCIA"))->asString());
    if (!referencia)
        recusa(ClientPaymentRules::msgReferencia(), DBEditReferencia);
    // The text returned by ClientPaymentRules::reference replaces what was typed.
    ds.setFieldValue(QStringLiteral("CREFERENCIA"), *referencia);

    Field *controle = ds.fieldByName(QStringLiteral("NCONTROLE"));
    // A null or zero control number takes the next number from the counter; any other number typed
    // is kept.
    if (controle->isNull() || controle->asInteger() == 0) {
        SequenceCounter counter(ds.database());
        controle->setValue(counter.nextUnused(
            QStringLiteral("CONPAGCOB"), QStringLiteral("COBRANCA_PAGAMENTOS"), QStringLiteral("NCONTROLE")));
    }
}

void TFormMovCobrancaPagamentos::QueryMainStateChange()
{
    TFormCadPadrao::QueryMainStateChange();
    // The pending payment is dropped by the button itself; the picker is not for the list page.
    BitBtnSelecionar->setEnabled(QueryMain->isActive());
}

} // namespace quintor
