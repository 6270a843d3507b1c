/*
 * Edits the ordered procedure list of one service, given to the constructor as its code. A
 * read-only list of procedure types feeds the description column and the drop-down, and the
 * editable list reads and writes the service's SERVICOS_PROCEDIMENTOS rows. Three callbacks on the
 * editable list do the work: a new row gets the service code and the next order, a row is checked
 * before it is written, and the list is read again after it is written. Enter in the observations
 * edit saves the row and appends the next, and every close passes through done(), which first
 * settles a row still being edited.
 */
#include "billing/TFormDlgProcedimentoServico.h"

#include "db/Database.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "db/Field.h"
#include "framework/DialogParts.h"
#include "framework/PendingRow.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBNavigator.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <tuple>

namespace quintor {

QString TFormDlgProcedimentoServico::sqlProcedimentos()
{
    return QStringLiteral("SELECT CCODSERVICO ,NORDEM ,NCODPROCEDIMENTO ,COBSERVACOES FROM SERVICOS_PROCEDIMENTOS "
                          "WHERE CCODSERVICO = :CCODSERVICO ORDER BY NORDEM");
}

QString TFormDlgProcedimentoServico::sqlTiposProcedimento()
{
    return QStringLiteral("SELECT NCODPROCEDIMENTO, CDESCRICAO FROM TIPO_PROCEDIMENTO ORDER BY CDESCRICAO");
}

QString TFormDlgProcedimentoServico::msgInformeProcedimento()
{
    return QStringLiteral("Informe o procedimento.");
}

QString TFormDlgProcedimentoServico::msgProcedimentoNaoCadastrado()
{
    return QStringLiteral("Procedimento não cadastrado.");
}

int TFormDlgProcedimentoServico::proximaOrdem(const QSqlDatabase &db, const QString &codigoServico)
{
    QSqlQuery q(db);
    runStatement(q, QStringLiteral("SELECT MAX(NORDEM) NORDEM FROM SERVICOS_PROCEDIMENTOS WHERE CCODSERVICO = ?"),
                 {codigoServico});
    // MAX over the service's rows always yields one row, so the order is the highest plus one:
    // stored orders 1, 2 and 5 give 6, and a service with no rows gives 1.
    return (q.next() ? q.value(0).toInt() : 0) + 1;  // no rows: NULL, counted as 0
}

TFormDlgProcedimentoServico::TFormDlgProcedimentoServico(const QSqlDatabase &db, const QString &codigoServico,
                                                         QWidget *parent)
    : QDialog(parent), m_codigoServico(codigoServico)
{
    setObjectName(QStringLiteral("FormDlgProcedimentoServico"));
    setWindowTitle(QStringLiteral("Procedimentos a serem realizados para o Serviço"));

    QueryTipoProcedimento = new DataSet(db, this);
    QueryTipoProcedimento->setObjectName(QStringLiteral("QueryTipoProcedimento"));
    QueryTipoProcedimento->setSql(sqlTiposProcedimento());
    QueryTipoProcedimento->setReadOnly(true);
    // The type list is opened first, before the procedure list that looks its descriptions up in
    // it.
    QueryTipoProcedimento->open();

    QueryProcedimentos = new DataSet(db, this);
    QueryProcedimentos->setObjectName(QStringLiteral("QueryProcedimentos"));
    QueryProcedimentos->setSql(sqlProcedimentos());
    QueryProcedimentos->setUpdateTable(QStringLiteral("SERVICOS_PROCEDIMENTOS"));
    // Service code plus order is the row key, so the order from proximaOrdem is what tells one
    // procedure of the service from another.
    QueryProcedimentos->setKeyFields({QStringLiteral("CCODSERVICO"), QStringLiteral("NORDEM")});
    // CDescricao is not stored: it takes the CDESCRICAO of the type whose NCODPROCEDIMENTO matches
    // the row's.
    QueryProcedimentos->addLookupField(QStringLiteral("CDescricao"), FieldType::String,
                                       {QStringLiteral("NCODPROCEDIMENTO")}, QueryTipoProcedimento,
                                       {QStringLiteral("NCODPROCEDIMENTO")}, QStringLiteral("CDESCRICAO"));
    // Each column as wide as what it holds: the order, a procedure type's description (40)
    // and the observations (60).
    const std::tuple<const char *, const char *, int> rotulos[] = {{"NORDEM", "Ordem", 5},
                                                                   {"NCODPROCEDIMENTO", "Procedimento", 9},
                                                                   {"CDescricao", "Procedimento", 40},
                                                                   {"COBSERVACOES", "Observações", 60}};
    for (const auto &[campo, rotulo, largura] : rotulos) {
        const QString texto = QString::fromUtf8(rotulo);
        // The init-capture copies the binding because C++17 does not allow a structured binding to
        // be captured by name.
        QueryProcedimentos->setFieldSetup(QLatin1String(campo), [texto, largura = largura](Field &f) {
            f.displayLabel = texto;
            f.displayWidth = largura;
        });
    }
    // The service code is the same on every row, so the grid does not show it.
    for (const char *oculto : {"CCODSERVICO", "NCODPROCEDIMENTO"})
        QueryProcedimentos->setFieldSetup(QLatin1String(oculto), [](Field &f) { f.visible = false; });
    // Runs on each new row: it fills the key, so the user only types the procedure and the
    // observations.
    QueryProcedimentos->onNewRecord = [this](DataSet &ds) {
        ds.setFieldValue(QStringLiteral("CCODSERVICO"), m_codigoServico);
        ds.setFieldValue(QStringLiteral("NORDEM"), proximaOrdem(ds.database(), m_codigoServico));
        // Focus is moved only when the edit is shown, because focusing a hidden widget has no
        // effect.
        if (DBEditProcedimento && DBEditProcedimento->isVisible())
            DBEditProcedimento->setFocus();
    };
    // antesDeGravar refuses a row by throwing, which stops the write and leaves the row in edit.
    QueryProcedimentos->beforePost = [this](DataSet &ds) { antesDeGravar(ds); };
    QueryProcedimentos->afterPost = [this](DataSet &ds) { depoisDeGravar(ds); };

    auto *principal = new QVBoxLayout(this);
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PanelDados"));
    auto *faixa = new QGridLayout(painel);
    faixa->setContentsMargins(0, 0, 0, 0);
    auto edit = [this, painel](const char *campo) {
        auto *e = new DBEdit(painel);
        e->setObjectName(QStringLiteral("DBEdit") + QLatin1String(campo));
        e->setDataSet(QueryProcedimentos);
        e->setDataField(QLatin1String(campo));
        return e;
    };
    DBEditOrdem = edit("NORDEM");
    // The order is computed and never typed, so the edit is skipped by Tab and by Enter's move to
    // the next field.
    DBEditOrdem->setReadOnly(true);
    DBEditOrdem->setFocusPolicy(Qt::NoFocus);
    DBEditProcedimento = edit("NCODPROCEDIMENTO");
    DBEditProcedimento->setMaxLength(9);
    DBLookupComboBoxProcedimento = new DBLookupComboBox(painel);
    DBLookupComboBoxProcedimento->setObjectName(QStringLiteral("DBLookupComboBoxProcedimento"));
    DBLookupComboBoxProcedimento->setDataSet(QueryProcedimentos);
    DBLookupComboBoxProcedimento->setDataField(QStringLiteral("CDescricao"));
    DBEditObservacoes = edit("COBSERVACOES");
    // Observations are limited to 60 characters, the width given to their column.
    DBEditObservacoes->setMaxLength(60);
    const std::pair<const char *, QWidget *> colunas[] = {{"Ordem", DBEditOrdem},
                                                          {"Procedimento", DBEditProcedimento},
                                                          {"", DBLookupComboBoxProcedimento}};
    int c = 0;
    for (const auto &[rotulo, w] : colunas) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), painel);
        l->setBuddy(w);
        faixa->addWidget(l, 0, c);
        faixa->addWidget(w, 1, c);
        ++c;
    }
    auto *rotuloObservacoes = new QLabel(QStringLiteral("Observações"), painel);
    rotuloObservacoes->setBuddy(DBEditObservacoes);
    // Observations span the three columns of the row above, and the stretch on column 2 gives the
    // spare width to the description drop-down.
    faixa->addWidget(rotuloObservacoes, 2, 0, 1, 3);
    faixa->addWidget(DBEditObservacoes, 3, 0, 1, 3);
    faixa->setColumnStretch(2, 1);
    principal->addWidget(painel);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid"));
    DBGrid1->setDataSet(QueryProcedimentos);
    DBGrid1->setRowSelect(true);
    // The lower panel shows five rows at a time.
    const int linha = DBGrid1->verticalHeader()->defaultSectionSize();
    // Example: a 25-pixel header, 30-pixel rows and a 1-pixel frame give 25 + 150 + 2 = 177
    // pixels.
    DBGrid1->setFixedHeight(DBGrid1->horizontalHeader()->sizeHint().height() + 5 * linha
                            + 2 * DBGrid1->frameWidth());
    principal->addWidget(DBGrid1);

    principal->addLayout(navigatorCloseRow(this, QueryProcedimentos,
                                           DBNavigator::First | DBNavigator::Insert | DBNavigator::Delete
                                               | DBNavigator::Post | DBNavigator::Cancel,
                                           DBNavigator1, &BitBtnFechar));
    resize(620, 300);

    // The parameter must be set before open, because the query selects only the rows of that
    // service.
    QueryProcedimentos->setParam(QStringLiteral("CCODSERVICO"), m_codigoServico);
    QueryProcedimentos->open();
    DBGrid1->fitMinimumWidthToColumns();  // the window shows every column
}

TFormDlgProcedimentoServico::~TFormDlgProcedimentoServico()
{
    // The callbacks capture this, so they are cleared before the child data sets are destroyed
    // with the dialog, after this destructor has run.
    QueryProcedimentos->onNewRecord = nullptr;
    QueryProcedimentos->beforePost = nullptr;
    QueryProcedimentos->afterPost = nullptr;
}

void TFormDlgProcedimentoServico::antesDeGravar(DataSet &ds)
{
    // A row without a procedure is refused before the database is queried.
    if (ds.fieldByName(QStringLiteral("NCODPROCEDIMENTO"))->isNull()) {
        MsgAtencao(msgInformeProcedimento());
        DBEditProcedimento->setFocus();
        throw SilentAbort();
    }
    // Nothing in the database ties the row to an existing procedure type: check it here.
    QSqlQuery q(ds.database());
    runStatement(q, QStringLiteral("SELECT COUNT(*) FROM TIPO_PROCEDIMENTO WHERE NCODPROCEDIMENTO = ?"),
                 {ds.fieldValue(QStringLiteral("NCODPROCEDIMENTO"))});
    // No result row or a count of 0 means the type does not exist; the code is selected so the
    // user can type over it.
    if (!q.next() || q.value(0).toInt() == 0) {
        MsgAtencao(msgProcedimentoNaoCadastrado());
        DBEditProcedimento->setFocus();
        DBEditProcedimento->selectAll();
        throw SilentAbort();
    }
    // The service code is set again so the row written always belongs to this dialog's service.
    ds.setFieldValue(QStringLiteral("CCODSERVICO"), m_codigoServico);
}

void TFormDlgProcedimentoServico::depoisDeGravar(DataSet &ds)
{
    // Read again in the stored order, back on the row just written; the grid and the edits
    // are brought up to date once, after the new list is in.
    const QVariant ordem = ds.fieldValue(QStringLiteral("NORDEM"));
    const DataSet::ControlsDisabled quiet(QueryProcedimentos);
    QueryProcedimentos->close();
    QueryProcedimentos->open();
    // Order alone finds the row, since every row in the list has the same service code.
    QueryProcedimentos->locate(QStringLiteral("NORDEM"), {ordem});
}

void TFormDlgProcedimentoServico::novaLinha()
{
    // A refused write throws SilentAbort and the append is skipped, so the user stays on the row
    // to correct it.
    try {
        if (QueryProcedimentos->isEditing()) {
            QueryProcedimentos->updateRecord();
            QueryProcedimentos->post();
        }
        QueryProcedimentos->append();
    } catch (const SilentAbort &) {
    }
}

void TFormDlgProcedimentoServico::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Plain Enter is handled here and accepted, so QDialog never sees it and never presses a
    // default button.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (QApplication::focusWidget() == DBEditObservacoes)
            novaLinha();
        else
            focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormDlgProcedimentoServico::podeFechar()
{
    // The predicate tells settlePendingRow that the row is untouched: no procedure and empty
    // observations.
    return settlePendingRow(*QueryProcedimentos, [this] {
        return QueryProcedimentos->fieldByName(QStringLiteral("NCODPROCEDIMENTO"))->isNull()
               && QueryProcedimentos->fieldByName(QStringLiteral("COBSERVACOES"))->asString().isEmpty();
    });
}

void TFormDlgProcedimentoServico::done(int result)
{
    // accept, reject and Escape all end in done(), so this check covers every way of closing.
    if (!podeFechar())
        return;
    QDialog::done(result);
}

} // namespace quintor
