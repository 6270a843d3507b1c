/*
 * Builds a modal client picker over a read-only TCOQueryFD on Clientes, with five search boxes
 * above a DBGrid. The query first opens on showing, with a condition that matches nothing, so the
 * grid has its columns but no rows. Enter in a box asks ClientSearch::pickerCondition for a
 * condition built from that box's tag and text; a non-empty result replaces the WHERE and reopens
 * the query. OK or a double click on the grid goes to confirma, which accepts only when
 * clienteAtual finds a code under the cursor. escolheCliente wraps construction, exec and that
 * final read for callers.
 */
#include "clients/TFormDlgPesqClientes.h"

#include "clients/ClientSearchConditions.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "framework/DBGrid.h"
#include "framework/EditMask.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStyledItemDelegate>
#include <QValidator>
#include <QVBoxLayout>

#include <memory>

namespace quintor {

namespace {

// Name of the dynamic property holding each box's tag. pesquisa reads it back to tell ClientSearch
// which column the text is for, so a box's tag does not depend on its place in the layout.
const char *const kTagProperty = "tag";

// The boxes hold upper-case text, whether typed or pasted.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and never rejects it, so every box sharing this validator takes
    // any text, only upper-cased.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The phone column shows "9999-9999"; a longer number (a mobile with nine digits) would lose
// a digit to that mask, so it is shown as stored.
class PhoneDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        const QString stored = value.toString();
        // Blank values and values over eight characters are returned unchanged. A nine-digit
        // mobile number skips the mask; an eight-character one goes through formatMaskText.
        if (stored.trimmed().isEmpty() || stored.size() > 8)
            return stored;
        return formatMaskText(QStringLiteral("9999-9999;0; "), stored);
    }
};

} // namespace

TFormDlgPesqClientes::TFormDlgPesqClientes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgPesqClientes"));
    setWindowTitle(QStringLiteral("Pesquisar Cliente"));
    resize(900, 460);

    // Uses the application's default connection; the query is parented to the dialog.
    QueryPesq = new TCOQueryFD(QSqlDatabase::database(), this);
    QueryPesq->setObjectName(QStringLiteral("QueryPesq"));
    QueryPesq->setSQLFields({QStringLiteral("cCodReduzido"), QStringLiteral("cNome"), QStringLiteral("cCodCliente"),
                             QStringLiteral("cFone"), QStringLiteral("cContato")});
    QueryPesq->setSQLTables({QStringLiteral("Clientes")});
    QueryPesq->setSQLWhere({QStringLiteral("CCODCLIENTE='-1'")});  // the list starts empty
    QueryPesq->setSQLOrder({QStringLiteral("cCodReduzido")});
    QueryPesq->setReadOnly(true);
    // Registers how one field is shown: the label always, the width only when it is positive.
    auto setup = [this](const QString &name, const QString &label, int width) {
        QueryPesq->setFieldSetup(name, [label, width](Field &f) {
            f.displayLabel = label;
            if (width > 0)
                f.displayWidth = width;
        });
    };
    setup(QStringLiteral("cCodReduzido"), QStringLiteral("Cód"), 6);
    setup(QStringLiteral("cNome"), QStringLiteral("Nome do Cliente"), 50);
    setup(QStringLiteral("cCodCliente"), QStringLiteral("CNPJ/CPF"), 18);
    setup(QStringLiteral("cFone"), QStringLiteral("Fone"), 10);
    setup(QStringLiteral("cContato"), QStringLiteral("Contato"), 25);

    auto *layout = new QVBoxLayout(this);
    auto *boxes = new QGridLayout;
    // One validator instance, parented to the dialog, is shared by all five boxes.
    auto *upper = new UpperCaseValidator(this);
    auto box = [&](const char *name, int tag, const QString &caption, int column, int width) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setProperty(kTagProperty, tag);
        edit->setValidator(upper);
        edit->setMinimumWidth(width);
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        boxes->addWidget(label, 0, column);
        boxes->addWidget(edit, 1, column);
        // Each box passes itself, so pesquisa uses that box's own tag and text.
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] { pesquisa(edit); });
        return edit;
    };
    Edit5 = box("Edit5", 0, QStringLiteral("Código"), 0, 60);
    Edit1 = box("Edit1", 1, QStringLiteral("CNPJ/CPF"), 1, 130);
    Edit2 = box("Edit2", 2, QStringLiteral("Nome"), 2, 200);
    Edit3 = box("Edit3", 3, QStringLiteral("Fone"), 3, 90);
    Edit4 = box("Edit4", 4, QStringLiteral("Contato"), 4, 130);
    boxes->setColumnStretch(2, 1);
    layout->addLayout(boxes);

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(QueryPesq);
    DBGrid1->setRowSelect(true);
    // Column 3 matches cFone only while cFone stays fourth in the setSQLFields list above.
    DBGrid1->setItemDelegateForColumn(3, new PhoneDelegate(DBGrid1));
    layout->addWidget(DBGrid1);

    auto *bar = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    // Enter belongs to the search boxes: no button takes it.
    for (QPushButton *b : {BtnOK, BtnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    bar->addStretch();
    bar->addWidget(BtnOK);
    bar->addWidget(BtnCancelar);
    layout->addLayout(bar);

    connect(BtnOK, &QPushButton::clicked, this, &TFormDlgPesqClientes::confirma);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through the same confirma check as OK.
    connect(DBGrid1, &DBGrid::recordDoubleClicked, this, &TFormDlgPesqClientes::confirma);
}

TFormDlgPesqClientes::~TFormDlgPesqClientes() = default;

std::optional<int> TFormDlgPesqClientes::escolheCliente(QWidget *parent)
{
    std::unique_ptr<TFormDlgPesqClientes> picker;
    {
        WaitCursor busy;
        // The wait cursor covers only construction. The block ends before the dialog runs, so the
        // cursor is restored while the user picks.
        picker = std::make_unique<TFormDlgPesqClientes>(parent);
    }
    // The dialog is read after exec returns. The unique_ptr keeps it alive until then and deletes
    // it on every return path.
    if (ui().execDialog(*picker) != QDialog::Accepted)
        return std::nullopt;
    return picker->clienteAtual();
}

std::optional<int> TFormDlgPesqClientes::clienteAtual() const
{
    // A query never opened, one opened with no rows, and a cursor before the first row all give
    // nothing instead of reading a field.
    if (!QueryPesq->isActive() || QueryPesq->isEmpty() || QueryPesq->recNo() < 0)
        return std::nullopt;
    const QVariant code = QueryPesq->fieldValue(QStringLiteral("cCodReduzido"));
    // A row with a null code counts as no client, rather than being turned into 0 by toInt.
    if (code.isNull())
        return std::nullopt;
    return code.toInt();
}

void TFormDlgPesqClientes::pesquisa(QLineEdit *box)
{
    const QString condition =
        ClientSearch::pickerCondition(QueryPesq->dialect(), box->property(kTagProperty).toInt(), box->text());
    // An empty condition, as for blank text, leaves the current list and WHERE as they were, with
    // no reopen.
    if (condition.isEmpty())
        return;
    WaitCursor busy;
    // Closed before the WHERE changes and reopened afterwards, so the new condition takes effect
    // on open.
    QueryPesq->close();
    QueryPesq->setSQLWhere({condition});
    QueryPesq->open();
}

void TFormDlgPesqClientes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Opened only while inactive, so the first show opens it with the match-nothing condition.
    // Later shows keep whatever the last search left.
    if (!QueryPesq->isActive())
        QueryPesq->open();
    Edit5->setFocus();
}

void TFormDlgPesqClientes::confirma()
{
    // A missing client becomes a reject, so escolheCliente then returns nothing as well.
    if (clienteAtual())
        accept();
    else
        reject();
}

} // namespace quintor
