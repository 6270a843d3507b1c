/*
 * Shows a client's follow-up entries in a read-only grid and appends new ones typed in a single
 * upper-case edit. Enter in that edit is caught by the event filter and runs registra. registra
 * takes a FOLLOWUP number and the server's time, then inserts the entry and stamps CLIENTES inside
 * one transaction. It then reopens the grid so the new entry shows at the top.
 */
#include "clients/TFormDlgFollowUpCliente.h"

#include "db/AppSettings.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/Seql.h"
#include "db/ServerClock.h"
#include "db/SqlDialect.h"
#include "db/Transaction.h"
#include "framework/DBGrid.h"
#include "framework/Mensagens.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace quintor {

TFormDlgFollowUpCliente::TFormDlgFollowUpCliente(int codCliente, QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), sCodCliente(codCliente), m_db(db)
{
    setObjectName(QStringLiteral("FormDlgFollowUpCliente"));
    setWindowTitle(QStringLiteral("Follow Up - Entregas"));

    QueryFollowUp = new DataSet(db, this);
    // Entries written in the same second keep their order of creation through CONTROLE descending.
    QueryFollowUp->setSql(QStringLiteral("SELECT DATA_HORA, HISTORICO, USUARIO, CONTROLE, CLIENTE\n"
                                         "FROM CLIENTES_FOLLOW_UP\n"
                                         "WHERE CLIENTE = :CLIENTE\n"
                                         "ORDER BY DATA_HORA DESC, CONTROLE DESC"));
    QueryFollowUp->setReadOnly(true);
    // Registers the grid label and width of a column; the hidden columns below get visibility
    // only.
    auto titulo = [this](const QString &campo, const QString &texto, int largura) {
        QueryFollowUp->setFieldSetup(campo, [texto, largura](Field &f) {
            f.displayLabel = texto;
            f.displayWidth = largura;
        });
    };
    titulo(QStringLiteral("DATA_HORA"), QStringLiteral("Data e Hora"), 18);
    titulo(QStringLiteral("HISTORICO"), QStringLiteral("Histórico do Atendimento"), 60);
    titulo(QStringLiteral("USUARIO"), QStringLiteral("Nome Usuário"), 10);
    for (const QString &oculto : {QStringLiteral("CONTROLE"), QStringLiteral("CLIENTE")})
        QueryFollowUp->setFieldSetup(oculto, [](Field &f) { f.visible = false; });

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    EditHistorico = new QLineEdit(this);
    EditHistorico->setObjectName(QStringLiteral("EditHistorico"));
    EditHistorico->setMaxLength(kLarguraHistorico);
    // Upper case as it is typed or pasted.
    connect(EditHistorico, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = EditHistorico->cursorPosition();
            // Upper case can be longer than the typed text, so it is cut back to the column width.
            // The cursor is put back where it was, so typing in the middle of the text continues
            // in place.
            EditHistorico->setText(upper.left(kLarguraHistorico));
            EditHistorico->setCursorPosition(cursor);
        }
    });
    // The filter catches Enter in this edit; everywhere else Enter is left to the dialog.
    EditHistorico->installEventFilter(this);
    form->addRow(QStringLiteral("Histórico do Atendimento"), EditHistorico);
    layout->addLayout(form);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(QueryFollowUp);
    DBGrid1->setRowSelect(true);
    layout->addWidget(DBGrid1, 1);

    auto *buttons = new QDialogButtonBox(this);
    BitBtnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnFechar = buttons->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    BitBtnFechar->setObjectName(QStringLiteral("BitBtnFechar"));
    // Not auto-default, so Enter never closes the dialog through OK or Fechar.
    for (QPushButton *b : {BitBtnOK, BitBtnFechar})
        b->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 400);

    // The client is bound before the first open. Each later reopen reuses the same parameter.
    QueryFollowUp->setParam(QStringLiteral("CLIENTE"), sCodCliente);
    QueryFollowUp->open();
}

void TFormDlgFollowUpCliente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditHistorico->setFocus();
}

bool TFormDlgFollowUpCliente::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditHistorico && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            registra();
            // Consuming the key keeps the dialog from handling the same Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormDlgFollowUpCliente::registra()
{
    const QString historico = EditHistorico->text();
    // Only the emptiness check trims; a non-blank text is saved as typed, blanks included.
    if (historico.trimmed().isEmpty()) {
        MsgAtencao(QStringLiteral("Não informado nada!"));
        EditHistorico->setFocus();
        return;
    }
    if (!MsgConfirma(QStringLiteral("Confirma informação para o Cliente?"), MsgDefButton2)) {
        EditHistorico->setFocus();
        return;
    }
    // The number is taken before the transaction: a failed save leaves a gap, never a
    // number handed out twice.
    const int controle = nextSequential(m_db, QStringLiteral("FOLLOWUP"));
    // The server's clock, not the workstation's, dates the entry. The dialect turns it into the
    // value the column stores, and the same value also goes into DDATACONTATO.
    const QDateTime agora = ServerClock::now(m_db);
    const QVariant quando = SqlDialect::of(m_db).storageValue(agora);
    {
        // Both statements run in one transaction, and commit is reached only after both ran
        // without throwing.
        Transaction tx(m_db);
        QSqlQuery query(m_db);
        runStatement(query,
                     QStringLiteral("INSERT INTO CLIENTES_FOLLOW_UP (CONTROLE, CLIENTE, DATA_HORA, HISTORICO, USUARIO) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {controle, sCodCliente, quando, historico.left(kLarguraHistorico),
                      osUserName().left(kLarguraUsuario)});
        runStatement(query, QStringLiteral("UPDATE CLIENTES SET DDATACONTATO = ? WHERE CCODREDUZIDO = ?"),
                     {quando, sCodCliente});
        tx.commit();
    }
    // Reopening reads the new entry, which comes first under the descending order.
    QueryFollowUp->close();
    QueryFollowUp->open();
    EditHistorico->clear();
    EditHistorico->setFocus();
}

} // namespace quintor
