/*
 * The protocol register form, built on TFormCadPadrao. The constructor declares the PROTOCOLO
 * fields for QueryMain, adds edits and memos to the data panel, and adds a number/year filter row
 * to the list page. A new record gets its number, date, time, sender and subject from
 * NovoProtocolo::cria. QueryMainStateChange turns Emitir and Localizar off while a record is being
 * edited. Localizar and FiltrarNumero both end in reabre, which reopens QueryMain with a new list
 * of WHERE conditions.
 */
#include "workflow/TFormMovProtocolo.h"

#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "db/ServerClock.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBMemo.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"
#include "report/ReportOffice.h"
#include "workflow/ProtocoloRegras.h"
#include "workflow/TFormDlgLocalizarProtocolo.h"
#include "workflow/TFormEmissaoProtocolo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace quintor {

// NomeEscritorio is read once here. Every protocol created in this window uses the office name
// that was current when the form was built.
TFormMovProtocolo::TFormMovProtocolo(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Protocolo"), QString(), parent),
      NomeEscritorio(report::ReportOffice::current().name)
{
    setObjectName(QStringLiteral("FormMovProtocolo"));
    QueryMain->setSQLFields({QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("HORA"),
        QStringLiteral("ORIGEM"), QStringLiteral("DESTINO"), QStringLiteral("ASSUNTO"), QStringLiteral("PROCEDIMENTOS"),
        QStringLiteral("PROCEDIMENTOS1"), QStringLiteral("PROCEDIMENTOS2"), QStringLiteral("PROCEDIMENTOS3"),
        QStringLiteral("PENDENCIAS"), QStringLiteral("PENDENCIAS1"), QStringLiteral("RECEBIDOPOR"),
        QStringLiteral("DATARECEBIMENTO")});
    QueryMain->setSQLTables({QStringLiteral("PROTOCOLO")});
    QueryMain->setSQLOrder({QStringLiteral("NUMERO")});
    QueryMain->setKeyFields({QStringLiteral("NUMERO")});
    setupField(QStringLiteral("NUMERO"), QStringLiteral("Número do Protocolo"), 12);
    QueryMain->setFieldSetup(QStringLiteral("DATA"), [](Field &f) {
        f.displayLabel = QStringLiteral("Data");
        f.displayFormat = QStringLiteral("dd/mm/yyyy");
    });
    setupField(QStringLiteral("HORA"), QStringLiteral("Hora"), 5);
    setupField(QStringLiteral("ORIGEM"), QStringLiteral("Remetente"), 30);
    setupField(QStringLiteral("DESTINO"), QStringLiteral("Destinatário"), 30);
    setupField(QStringLiteral("ASSUNTO"), QStringLiteral("Assunto"), 30);
    setupField(QStringLiteral("PROCEDIMENTOS"), QStringLiteral("Procedimentos"), 30);
    setupField(QStringLiteral("RECEBIDOPOR"), QStringLiteral("Entregador"), 30);
    setupField(QStringLiteral("DATARECEBIMENTO"), QStringLiteral("Data"), 10, QStringLiteral("!99/99/0000;1; "));

    DBEditNumero = addDBEdit(QStringLiteral("Número do Protocolo"), QStringLiteral("NUMERO"), 10);
    DBEditData = addDBEdit(QStringLiteral("Data"), QStringLiteral("DATA"));
    DBEditHora = addDBEdit(QStringLiteral("Hora"), QStringLiteral("HORA"), 5);
    // Number, date and time are filled by QueryMainNewRecord from NovoProtocolo, so the user
    // cannot type them.
    for (DBEdit *somenteLeitura : {DBEditNumero, DBEditData, DBEditHora})
        somenteLeitura->setEnabled(false);
    DBEditRemetente = addDBEdit(QStringLiteral("Remetente"), QStringLiteral("ORIGEM"), 30);
    DBEditDestinatario = addDBEdit(QStringLiteral("Destinatário"), QStringLiteral("DESTINO"), 30);
    DBMemoAssunto = addMemo(QStringLiteral("Assunto"), QStringLiteral("ASSUNTO"));
    DBMemoProcedimentos[0] = addMemo(QStringLiteral("Procedimentos"), QStringLiteral("PROCEDIMENTOS"));
    DBMemoProcedimentos[1] = addMemo(QString(), QStringLiteral("PROCEDIMENTOS1"));
    DBMemoProcedimentos[2] = addMemo(QString(), QStringLiteral("PROCEDIMENTOS2"));
    DBMemoProcedimentos[3] = addMemo(QString(), QStringLiteral("PROCEDIMENTOS3"));
    DBMemoPendencias[0] = addMemo(QStringLiteral("Pendências"), QStringLiteral("PENDENCIAS"));
    DBMemoPendencias[1] = addMemo(QString(), QStringLiteral("PENDENCIAS1"));
    DBEditEntregador = addDBEdit(QStringLiteral("Entregador"), QStringLiteral("RECEBIDOPOR"), 30);
    DBEditDataRecebimento = addDBEdit(QStringLiteral("Data"), QStringLiteral("DATARECEBIMENTO"));
    DBEditData->setMaximumWidth(140);
    DBEditDataRecebimento->setMaximumWidth(100);

    // The chain runs Assunto, the four procedure boxes, then the first pending box.
    // DBMemoPendencias[0] has no successor, and neither has DBMemoPendencias[1].
    encadeia(DBMemoAssunto, DBMemoProcedimentos[0]);
    encadeia(DBMemoProcedimentos[0], DBMemoProcedimentos[1]);
    encadeia(DBMemoProcedimentos[1], DBMemoProcedimentos[2]);
    encadeia(DBMemoProcedimentos[2], DBMemoProcedimentos[3]);
    encadeia(DBMemoProcedimentos[3], DBMemoPendencias[0]);

    BitBtnEmitir = addButton(QStringLiteral("BitBtnEmitir"), QStringLiteral("Emitir"), [this] { Emitir(); });
    BitBtnLocalizar
        = addButton(QStringLiteral("BitBtnLocalizar"), QStringLiteral("Localizar"), [this] { Localizar(); });

    // The list page: "No. Protocolo:" number / year and the filter button above the grid.
    EditNumero = new QLineEdit(TabPesquisa);
    EditNumero->setObjectName(QStringLiteral("EditNumero"));
    EditNumero->setMaxLength(5);
    EditNumero->setMaximumWidth(70);
    EditAno = new QLineEdit(TabPesquisa);
    EditAno->setObjectName(QStringLiteral("EditAno"));
    EditAno->setMaxLength(4);
    EditAno->setMaximumWidth(50);
    // Only the year box gets a validator (up to four digits). The number box is limited only by
    // its length of 5.
    EditAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), EditAno));
    BitBtnFiltrarNumero = new QPushButton(QStringLiteral("Filtrar"), TabPesquisa);
    BitBtnFiltrarNumero->setObjectName(QStringLiteral("BitBtnFiltrarNumero"));
    BitBtnFiltrarNumero->setAutoDefault(false);
    connect(BitBtnFiltrarNumero, &QPushButton::clicked, this, &TFormMovProtocolo::FiltrarNumero);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("No. Protocolo:"), TabPesquisa));
    linha->addWidget(EditNumero);
    linha->addWidget(new QLabel(QStringLiteral("/"), TabPesquisa));
    linha->addWidget(EditAno);
    linha->addWidget(BitBtnFiltrarNumero);
    linha->addStretch(1);
    // Inserting at index 0 puts the filter row above whatever the list page's layout already
    // holds.
    qobject_cast<QVBoxLayout *>(TabPesquisa->layout())->insertLayout(0, linha);
    // The filter sees key presses in both boxes, so Enter in either one runs FiltrarNumero (see
    // eventFilter).
    EditNumero->installEventFilter(this);
    EditAno->installEventFilter(this);
    connect(PageControl, &QTabWidget::currentChanged, this, &TFormMovProtocolo::paginaMudou);

    oFocusControl = DBEditRemetente;
    sNomeRel = QStringLiteral("Relação de Protocolos");
    resize(820, 640);
}

DBMemo *TFormMovProtocolo::addMemo(const QString &label, const QString &field)
{
    auto *memo = new DBMemo(PanelDados);
    memo->setObjectName(QStringLiteral("DBMemo") + field);
    memo->setDataSet(QueryMain);
    memo->setDataField(field);
    // With this set, Tab leaves the memo instead of inserting a tab character, which keeps the
    // field order usable with the keyboard.
    memo->setTabChangesFocus(true);
    // The subject box is 44 pixels high; every procedure and pending box is 36.
    memo->setFixedHeight(field == QLatin1String("ASSUNTO") ? 44 : 36);
    addRow(label, memo);
    return memo;
}

void TFormMovProtocolo::encadeia(QPlainTextEdit *box, QWidget *next)
{
    connect(box, &QPlainTextEdit::textChanged, this, [box, next] {
        // Focus moves only when the box itself has focus. Text loaded while the user is elsewhere,
        // such as on a record change, moves nothing. For example, pasting 120 characters into
        // Assunto sends the focus to the first procedure box, and all 120 characters stay.
        if (box->hasFocus() && box->toPlainText().size() >= kAvancoAutomatico)
            next->setFocus();
    });
}

void TFormMovProtocolo::QueryMainNewRecord(DataSet &ds)
{
    // The base class's defaults run first, and then these five fields are overwritten. cria works
    // on the same database connection as the dataset.
    TFormCadPadrao::QueryMainNewRecord(ds);
    const NovoProtocolo p = NovoProtocolo::cria(ds.database(), NomeEscritorio);
    ds.setFieldValue(QStringLiteral("NUMERO"), p.numero);
    ds.setFieldValue(QStringLiteral("DATA"), p.data);
    ds.setFieldValue(QStringLiteral("HORA"), p.hora);
    ds.setFieldValue(QStringLiteral("ORIGEM"), p.origem);
    ds.setFieldValue(QStringLiteral("ASSUNTO"), p.assunto);
}

void TFormMovProtocolo::QueryMainStateChange()
{
    // Both read the database: a protocol being typed is not there yet, and reopening the
    // register would drop what was typed.
    const bool editando = QueryMain->isEditing();
    BitBtnLocalizar->setEnabled(!editando);
    // A sheet can be issued only for a stored protocol, so the register must be open and
    // non-empty.
    BitBtnEmitir->setEnabled(!editando && QueryMain->isActive() && !QueryMain->isEmpty());
}

void TFormMovProtocolo::Emitir()
{
    // This enabled check makes a direct call while editing, or with nothing shown, do nothing,
    // just like the disabled button.
    if (!BitBtnEmitir->isEnabled())
        return;
    TFormEmissaoProtocolo::mostra(QueryMain->fieldByName(QStringLiteral("NUMERO"))->asString(), this);
}

void TFormMovProtocolo::Localizar()
{
    if (!BitBtnLocalizar->isEnabled())
        return;
    TFormDlgLocalizarProtocolo dialogo(this);
    if (ui().execDialog(dialogo) != QDialog::Accepted)
        return;
    QStringList where;
    // The conditions are built for the SQL dialect of QueryMain's connection. ConversionError
    // comes from a search value that could not be converted.
    try {
        where = dialogo.busca().condicoes(SqlDialect::of(QueryMain->database()));
    } catch (const ConversionError &e) {
        // The register keeps what it showed.
        MsgAtencao(errorMessage(e));
        return;
    }
    reabre(where);
}

void TFormMovProtocolo::FiltrarNumero()
{
    // The number and year texts are passed as typed. The conditions they produce go through the
    // same reopen as Localizar's.
    reabre(filtroNumeroProtocolo(EditNumero->text(), EditAno->text()));
}

void TFormMovProtocolo::reabre(const QStringList &where)
{
    WaitCursor busy;
    // Bound controls are suspended while the dataset closes and reopens. The suspension and the
    // wait cursor are restored when this scope ends, even if open throws.
    DataSet::ControlsDisabled suspended(QueryMain);
    QueryMain->close();
    QueryMain->setSQLWhere(where);
    QueryMain->open();
}

void TFormMovProtocolo::paginaMudou(int index)
{
    // This fires only on arriving at page 1 from another page. m_paginaVista starts at 0, so going
    // from page 0 to page 1 fires it. Each arrival resets the year box to the server's current
    // year, replacing any year typed earlier.
    const bool chegouNaLista = index == 1 && m_paginaVista != 1;
    m_paginaVista = index;
    if (!chegouNaLista)
        return;
    EditAno->setText(QString::number(ServerClock::today(QueryMain->database()).year()));
    // After the form has put the focus on the grid.
    QTimer::singleShot(0, EditNumero, [this] {
        if (listaVisivel())
            EditNumero->setFocus();
    });
}

bool TFormMovProtocolo::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == EditNumero || watched == EditAno) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Both the main Return key and the keypad Enter key filter. Returning true consumes the
        // key, so the form's other key handling does not also act on it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FiltrarNumero();
            if (watched == EditNumero)
                EditNumero->selectAll();
            return true;
        }
    }
    return TFormCadPadrao::eventFilter(watched, event);
}

}  // namespace quintor
