/*
 * Edits the fixed services of one client (SERVICOS_FIXOS) through a grid, a row of data-bound
 * editors and a navigator, all over one dataset opened for that client. New rows get the client
 * and a quantity of 1. Every post passes antesDeGravar, which demands a service code that exists
 * in SERVICOS. Enter moves through the editors; from Valor it posts the row and appends another.
 * Every way of closing goes through done, which lets the dialog close only when podeFechar settles
 * the pending row.
 */
#include "clients/TFormDlgServicosFixos.h"

#include "db/Database.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "db/Field.h"
#include "db/TdmDB.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace quintor {

QString TFormDlgServicosFixos::sqlServicosFixos()
{
    // :CCODREDUZIDO is bound to the client code just before the dataset opens in the constructor.
    return QStringLiteral("SELECT CCODREDUZIDO , CCODSERVICO , NQUANTIDADE, NVALOR FROM SERVICOS_FIXOS SERVICOS_FIXOS "
                          "WHERE ( CCODREDUZIDO = :CCODREDUZIDO )");
}

QString TFormDlgServicosFixos::msgServicoNaoCadastrado()
{
    return QString::fromUtf8("Serviço Não Cadastrado no Sistema!");
}

QString TFormDlgServicosFixos::msgInformeServico()
{
    return QString::fromUtf8("Informe o código do serviço.");
}

TFormDlgServicosFixos::TFormDlgServicosFixos(TdmDB &dm, int codigoCliente, const QString &nomeCliente,
                                             bool podeAlterar, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_codigoCliente(codigoCliente), m_nomeCliente(nomeCliente)
{
    setObjectName(QStringLiteral("FormDlgServicosFixos"));
    setWindowTitle(QString::fromUtf8("Serviços Fixos"));

    QueryServicosFixos = new DataSet(dm.database(), this);
    QueryServicosFixos->setObjectName(QStringLiteral("QueryServicosFixos"));
    QueryServicosFixos->setSql(sqlServicosFixos());
    QueryServicosFixos->setUpdateTable(QStringLiteral("SERVICOS_FIXOS"));
    // CDescricao shows the CSERVICO of the row in dm.QueryServicos that has the same CCODSERVICO.
    QueryServicosFixos->addLookupField(QStringLiteral("CDescricao"), FieldType::String, {QStringLiteral("CCODSERVICO")},
                                       &dm.QueryServicos(), {QStringLiteral("CCODSERVICO")},
                                       QStringLiteral("CSERVICO"));
    const std::pair<const char *, const char *> rotulos[] = {{"CCODSERVICO", "Código"},
                                                             {"CDescricao", "Descrição"},
                                                             {"NQUANTIDADE", "Quantidade"},
                                                             {"NVALOR", "Valor"}};
    for (const auto &[campo, rotulo] : rotulos) {
        const QString texto = QString::fromUtf8(rotulo);
        QueryServicosFixos->setFieldSetup(QLatin1String(campo), [texto](Field &f) { f.displayLabel = texto; });
    }
    // Hidden because every listed row belongs to this client, and the field is filled on each new
    // record and before each post.
    QueryServicosFixos->setFieldSetup(QStringLiteral("CCODREDUZIDO"), [](Field &f) { f.visible = false; });
    QueryServicosFixos->setFieldSetup(QStringLiteral("CCODSERVICO"), [](Field &f) { f.size = 4; });
    QueryServicosFixos->setFieldSetup(QStringLiteral("NVALOR"),
                                      [](Field &f) { f.displayFormat = QStringLiteral("#,##0.00"); });
    // Defaults of a new row. Focus moves to the code only when its editor can take it, which it
    // cannot when the panel is disabled.
    QueryServicosFixos->onNewRecord = [this](DataSet &ds) {
        ds.setFieldValue(QStringLiteral("CCODREDUZIDO"), m_codigoCliente);
        ds.setFieldValue(QStringLiteral("NQUANTIDADE"), 1.0);
        if (DBEditCodigo && DBEditCodigo->isVisible() && DBEditCodigo->isEnabled())
            DBEditCodigo->setFocus();
    };
    QueryServicosFixos->beforePost = [this](DataSet &ds) { antesDeGravar(ds); };

    auto *principal = new QVBoxLayout(this);
    PanelDados = new QWidget(this);
    PanelDados->setObjectName(QStringLiteral("PanelDados"));
    auto *faixa = new QGridLayout(PanelDados);
    faixa->setContentsMargins(0, 0, 0, 0);
    auto edit = [this](const char *campo) {
        auto *e = new DBEdit(PanelDados);
        e->setObjectName(QStringLiteral("DBEdit") + QLatin1String(campo));
        e->setDataSet(QueryServicosFixos);
        e->setDataField(QLatin1String(campo));
        return e;
    };
    DBEditCodigo = edit("CCODSERVICO");
    DBEditQuantidade = edit("NQUANTIDADE");
    DBLookupComboBoxDescricao = new DBLookupComboBox(PanelDados);
    DBLookupComboBoxDescricao->setObjectName(QStringLiteral("DBLookupComboBoxDescricao"));
    DBLookupComboBoxDescricao->setDataSet(QueryServicosFixos);
    DBLookupComboBoxDescricao->setDataField(QStringLiteral("CDescricao"));
    DBEditValor = edit("NVALOR");
    const std::pair<const char *, QWidget *> colunas[] = {{"Código", DBEditCodigo},
                                                          {"Quantidade", DBEditQuantidade},
                                                          {"Descrição", DBLookupComboBoxDescricao},
                                                          {"Valor", DBEditValor}};
    int c = 0;
    // Each caption sits above its editor in the same column, with c running from 0 to 3, and is
    // set as that editor's buddy.
    for (const auto &[rotulo, w] : colunas) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), PanelDados);
        l->setBuddy(w);
        faixa->addWidget(l, 0, c);
        faixa->addWidget(w, 1, c);
        ++c;
    }
    faixa->setColumnStretch(2, 1);
    principal->addWidget(PanelDados);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid"));
    DBGrid1->setDataSet(QueryServicosFixos);
    DBGrid1->setRowSelect(true);
    principal->addWidget(DBGrid1, 1);

    auto *barra = navigatorCloseRow(this, QueryServicosFixos,
                                    DBNavigator::Prior | DBNavigator::Next | DBNavigator::Insert | DBNavigator::Delete
                                        | DBNavigator::Edit | DBNavigator::Post | DBNavigator::Cancel,
                                    DBNavigator1);
    setRowEditingHints(DBNavigator1);
    // Without podeAlterar, the navigator and the editors are disabled. The grid can still be
    // browsed, and novaLinha does nothing because it tests the navigator.
    DBNavigator1->setEnabled(podeAlterar);
    PanelDados->setEnabled(podeAlterar);
    principal->addLayout(barra);
    resize(640, 400);

    QueryServicosFixos->setParam(QStringLiteral("CCODREDUZIDO"), codigoCliente);
    QueryServicosFixos->open();
}

TFormDlgServicosFixos::~TFormDlgServicosFixos()
{
    // The hooks capture this. The dataset is a child, deleted only after this body ends, so the
    // hooks are cleared first to keep it from calling into a dialog that is being destroyed.
    QueryServicosFixos->onNewRecord = nullptr;
    QueryServicosFixos->beforePost = nullptr;
}

void TFormDlgServicosFixos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each show replaces the constructor's title with the client name.
    setWindowTitle(m_nomeCliente);
}

bool TFormDlgServicosFixos::semServico() const
{
    // A code that is blank after trimming counts as no service, so a code of only spaces is
    // treated as empty.
    return QueryServicosFixos->fieldByName(QStringLiteral("CCODSERVICO"))->asString().trimmed().isEmpty();
}

void TFormDlgServicosFixos::antesDeGravar(DataSet &ds)
{
    Field *codigo = ds.fieldByName(QStringLiteral("CCODSERVICO"));
    const QString servico = codigo->asString().trimmed();
    if (servico.isEmpty()) {
        MsgAtencao(msgInformeServico());
        DBEditCodigo->setFocus();
        // A blank code stops the post with SilentAbort after its own warning, so callers need not
        // show another.
        throw SilentAbort();
    }
    QSqlQuery q(m_dm.database());
    // The trimmed code must match a row of SERVICOS. No result, or a count of 0, stops the post
    // the same way, with the code selected so it can be retyped.
    runStatement(q, QStringLiteral("SELECT COUNT(*) FROM SERVICOS WHERE CCODSERVICO = ?"), {servico});
    if (!q.next() || q.value(0).toInt() == 0) {
        MsgAtencao(msgServicoNaoCadastrado());
        DBEditCodigo->setFocus();
        DBEditCodigo->selectAll();
        throw SilentAbort();
    }
    // The trimmed code is written back, so " 12 " is stored as "12". The client code is set again
    // on every post, edits included.
    codigo->setValue(servico);
    ds.setFieldValue(QStringLiteral("CCODREDUZIDO"), m_codigoCliente);
}

void TFormDlgServicosFixos::novaLinha()
{
    if (!DBNavigator1->isEnabled())
        return;
    if (QueryServicosFixos->isEditing()) {
        // Moves what the editors hold into the fields, so semServico sees a code just typed.
        QueryServicosFixos->updateRecord();
        // A row being edited with no service is dropped instead of posted, and focus goes back to
        // the code.
        if (semServico()) {
            QueryServicosFixos->cancel();
            DBEditCodigo->setFocus();
            return;
        }
    }
    try {
        QueryServicosFixos->append();  // saves the current row first
    } catch (const SilentAbort &) {
    }
}

void TFormDlgServicosFixos::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Takes over plain Return and keypad Enter. From Valor, the last editor, the key saves the row
    // and opens a new one; elsewhere it moves focus as Tab does. Accepting the event keeps it from
    // QDialog, which would press the default button.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (QApplication::focusWidget() == DBEditValor) {
            novaLinha();
        } else {
            focusNextChild();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormDlgServicosFixos::podeFechar()
{
    // The pending row is settled by settlePendingRow, which gets semServico as its test for a row
    // with no service.
    return settlePendingRow(*QueryServicosFixos, [this] { return semServico(); });
}

void TFormDlgServicosFixos::done(int result)
{
    // accept, reject and Escape all end in done, so a row that cannot be settled keeps the dialog
    // open whichever path closes it.
    if (!podeFechar())
        return;
    QDialog::done(result);
}

} // namespace quintor
