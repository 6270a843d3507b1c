/*
 * Ties document types to one procedure through PROCEDIMENTO_DOCUMENTOS. On the first show, carrega
 * builds the list: it reads the procedure's links, then every type. Each tick the user makes
 * reaches marcado through itemChanged and is written at once as an INSERT or DELETE of one link.
 */
#include "clients/TFormDlgSelTiposDocumento.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "framework/Mensagens.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace quintor {

namespace {

QString sqlTipos()
{
    return QStringLiteral("SELECT NCODDOC, CDESCRICAODOC FROM TIPO_DOCUMENTO ORDER BY CDESCRICAODOC, NCODDOC");
}

// The codes already tied to the procedure; the parameter is nCodProcedimento.
QString sqlLigados()
{
    return QStringLiteral("SELECT NCODTIPODOCUMENTO FROM PROCEDIMENTO_DOCUMENTOS WHERE NCODPROCEDIMENTO = ?");
}

// Parameters in order are the procedure, then the document type, in both this statement and
// sqlDesliga.
QString sqlLiga()
{
    return QStringLiteral("INSERT INTO PROCEDIMENTO_DOCUMENTOS (NCODPROCEDIMENTO, NCODTIPODOCUMENTO) VALUES (?, ?)");
}

QString sqlDesliga()
{
    return QStringLiteral("DELETE FROM PROCEDIMENTO_DOCUMENTOS WHERE NCODPROCEDIMENTO = ? AND NCODTIPODOCUMENTO = ?");
}

} // namespace

TFormDlgSelTiposDocumento::TFormDlgSelTiposDocumento(int codProcedimento, QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), nCodProcedimento(codProcedimento), m_db(db)
{
    setObjectName(QStringLiteral("FormDlgSelTiposDocumento"));
    setWindowTitle(QStringLiteral("Selecionar tipos de documentos Necessários"));
    auto *layout = new QVBoxLayout(this);
    CheckListBoxDocumentos = new QListWidget(this);
    CheckListBoxDocumentos->setObjectName(QStringLiteral("CheckListBoxDocumentos"));
    layout->addWidget(CheckListBoxDocumentos);
    auto *buttons = new QDialogButtonBox(this);
    BitBtnOK = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Only user ticks should reach marcado; carrega blocks this signal while it builds the list.
    connect(CheckListBoxDocumentos, &QListWidget::itemChanged, this, &TFormDlgSelTiposDocumento::marcado);
    resize(420, 360);
}

QString TFormDlgSelTiposDocumento::linha(int codigo, const QString &descricao)
{
    // Pads the code to four digits: 7 and Contrato give 0007 - Contrato. A code above 9999 prints
    // in full.
    return QStringLiteral("%1 - ").arg(codigo, 4, 10, QLatin1Char('0')) + descricao;
}

void TFormDlgSelTiposDocumento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_carregado)
        carrega();
}

void TFormDlgSelTiposDocumento::carrega()
{
    // Set first, so a later show does not reload even if the reads below throw.
    m_carregado = true;
    QSet<int> ligados;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    runStatement(query, sqlLigados(), {nCodProcedimento});
    while (query.next())
        ligados.insert(query.value(0).toInt());

    // The same query object is reused for the second statement once the links are in the set.
    runStatement(query, sqlTipos());
    // Without the blocker, setCheckState below would emit itemChanged and make marcado write each
    // link back.
    const QSignalBlocker quiet(CheckListBoxDocumentos);
    CheckListBoxDocumentos->clear();
    while (query.next()) {
        const int codigo = query.value(0).toInt();
        auto *item = new QListWidgetItem(linha(codigo, query.value(1).toString()), CheckListBoxDocumentos);
        item->setData(Qt::UserRole, codigo);  // the code itself: a line never has to be read back
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(ligados.contains(codigo) ? Qt::Checked : Qt::Unchecked);
    }
}

void TFormDlgSelTiposDocumento::marcado(QListWidgetItem *item)
{
    const int tipo = item->data(Qt::UserRole).toInt();
    const bool liga = item->checkState() == Qt::Checked;
    try {
        QSqlQuery query(m_db);
        runStatement(query, liga ? sqlLiga() : sqlDesliga(), {nCodProcedimento, tipo});
        // When exactly one row changed, the list already matches the table. Zero rows falls
        // through to the reload.
        if (query.numRowsAffected() == 1)
            return;
    } catch (const DbError &e) {
        {
            // Puts the tick back with signals blocked, so reverting it does not run marcado again.
            const QSignalBlocker quiet(CheckListBoxDocumentos);
            item->setCheckState(liga ? Qt::Unchecked : Qt::Checked);
        }
        MsgAtencao(errorMessage(e));
    }
    // Reached after zero affected rows or a DbError; any other exception leaves the function
    // before this point.
    carrega();
}

} // namespace quintor
