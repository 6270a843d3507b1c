/*
 * Implements a generic search window: a read-only query over Clientes in a grid, with buttons and
 * F7, F8 and F9 shortcuts for search, filter and sort, plus print and export. QueryPesqFD ties the
 * query to the window's MontaQueryAutomatica flag, composing its statement from its lists before
 * each opening when the flag is set. The query opens when the window is shown. Search and filter
 * act only on an active query, through the shared TFormDlgPesq and TFormDlgFiltro. Classificar
 * replaces the query's Order list and colours the sorted column.
 */
#include "framework/TFormDlgPesqPadrao.h"

#include "db/DataSet.h"
#include "db/TCOQueryFD.h"
#include "framework/DBGrid.h"
#include "framework/ExportaGrade.h"
#include "framework/Mensagens.h"
#include "framework/TFormDlgFiltro.h"
#include "framework/TFormDlgPesq.h"
#include "framework/TFormDlgRel.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSqlDatabase>
#include <QToolButton>
#include <QVBoxLayout>

namespace quintor {

namespace {

// Background colour given to the sorted column in the grid.
const QColor kSortColour(128, 255, 255);

// The window's query: with MontaQueryAutomatica it is composed from its lists before every
// opening (MontaQuery); without it, it opens with its statement exactly as written, and a
// change of its lists counts only after an explicit MontaQuery.
class QueryPesqFD : public TCOQueryFD {
public:
    QueryPesqFD(const QSqlDatabase &db, TFormDlgPesqPadrao *window) : TCOQueryFD(db, window), m_window(window)
    {
        // Running MontaQuery before each opening also stores the composed text as the query's SQL,
        // so sql() matches what was opened.
        beforeOpen = [this](DataSet &) {
            if (m_window->MontaQueryAutomatica)
                m_window->MontaQuery();
        };
    }

protected:
    // The statement actually opened: freshly composed when the flag is set, the stored SQL
    // otherwise.
    QString statementToOpen() override { return m_window->MontaQueryAutomatica ? compose() : sql(); }

private:
    TFormDlgPesqPadrao *m_window;
};

} // namespace

TFormDlgPesqPadrao::TFormDlgPesqPadrao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgPesqPadrao"));
    setWindowTitle(QStringLiteral("Pesquisar Cliente"));
    resize(640, 420);

    // Uses the application's default database connection.
    QueryPesq = new QueryPesqFD(QSqlDatabase::database(), this);
    QueryPesq->setObjectName(QStringLiteral("QueryPesq"));
    QueryPesq->setSQLFields({QStringLiteral("cCodCliente"), QStringLiteral("cNome")});
    QueryPesq->setSQLTables({QStringLiteral("Clientes Clientes")});
    QueryPesq->setReadOnly(true);

    auto *layout = new QVBoxLayout(this);
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(QueryPesq);
    layout->addWidget(DBGrid1);

    auto *bar = new QHBoxLayout;
    BtnPesquisar = new QPushButton(QStringLiteral("F7-Pesq&uisar"), this);
    BtnFiltrar = new QPushButton(QStringLiteral("F9 - Filtrar"), this);
    BtnClassificar = new QToolButton(this);
    BtnClassificar->setText(QStringLiteral("F8 Class&i&ficar"));
    BtnClassificar->setPopupMode(QToolButton::MenuButtonPopup);
    auto *sortMenu = new QMenu(BtnClassificar);
    auto *direction = new QActionGroup(sortMenu);
    optCrescente = sortMenu->addAction(QStringLiteral("Crescente"));
    optDecrescente = sortMenu->addAction(QStringLiteral("Decrescente"));
    // The action group makes the two directions exclusive.
    for (QAction *a : {optCrescente, optDecrescente}) {
        a->setCheckable(true);
        direction->addAction(a);
    }
    optCrescente->setChecked(true);
    BtnClassificar->setMenu(sortMenu);
    BtnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtnExcel = new QPushButton(QStringLiteral("&Excel"), this);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Action buttons go on the left, then a stretch, then OK and Cancel; addButton inserts its
    // buttons just before BtnOK.
    for (QWidget *w : std::initializer_list<QWidget *>{BtnPesquisar, BtnFiltrar, BtnClassificar, BtnImprimir, BtnExcel})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(BtnOK);
    bar->addWidget(BtnCancelar);
    layout->addLayout(bar);
    m_buttonBar = bar;

    Pesquisar1 = new QAction(QStringLiteral("Pesquisar"), this);
    Pesquisar1->setShortcut(Qt::Key_F7);
    // A window shortcut makes F7 work from any control in the window; the same action also appears
    // in the grid's context menu.
    Pesquisar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Pesquisar1);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(Pesquisar1);
    auto *filtrar = new QAction(this);
    filtrar->setShortcut(Qt::Key_F9);
    addAction(filtrar);
    auto *classificar = new QAction(this);
    classificar->setShortcut(Qt::Key_F8);
    addAction(classificar);

    connect(BtnPesquisar, &QPushButton::clicked, this, &TFormDlgPesqPadrao::Pesquisar);
    connect(Pesquisar1, &QAction::triggered, this, &TFormDlgPesqPadrao::Pesquisar);
    connect(BtnFiltrar, &QPushButton::clicked, this, &TFormDlgPesqPadrao::Filtrar);
    connect(filtrar, &QAction::triggered, this, &TFormDlgPesqPadrao::Filtrar);
    connect(BtnClassificar, &QToolButton::clicked, this, &TFormDlgPesqPadrao::Classificar);
    connect(classificar, &QAction::triggered, this, &TFormDlgPesqPadrao::Classificar);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFormDlgPesqPadrao::Imprimir);
    connect(BtnExcel, &QPushButton::clicked, this, &TFormDlgPesqPadrao::ExportarExcel);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDlgPesqPadrao::~TFormDlgPesqPadrao() = default;

QPushButton *TFormDlgPesqPadrao::addButton(const QString &objectName, const QString &text, std::function<void()> onClick)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(objectName);
    if (onClick)
        connect(b, &QPushButton::clicked, this, std::move(onClick));
    // Inserting at BtnOK's index puts the new button after the stretch, just left of OK;
    // m_buttonBar is set in the constructor.
    m_buttonBar->insertWidget(m_buttonBar->indexOf(BtnOK), b);
    return b;
}

QString TFormDlgPesqPadrao::MontaQuery()
{
    // compose builds the text from the lists; setSql stores it, so an opening without automatic
    // composing uses this text.
    const QString sql = QueryPesq->compose();
    QueryPesq->setSql(sql);
    return sql;
}

void TFormDlgPesqPadrao::abreQuery()
{
    // Opens only when the query is inactive, so showing the window again neither reopens nor
    // refetches.
    if (!QueryPesq->isActive())
        QueryPesq->open();  // composed first when MontaQueryAutomatica
}

void TFormDlgPesqPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    abreQuery();
}

void TFormDlgPesqPadrao::Pesquisar()
{
    Field *f = DBGrid1->selectedField();
    if (!f || !QueryPesq->isActive())
        return;
    // The search is made on the grid's selected column, with its name upper-cased.
    TFormDlgPesq::shared().Pesquisar(QueryPesq, f->fieldName().toUpper());
}

void TFormDlgPesqPadrao::Filtrar()
{
    // The result is ignored; the filter dialog reports its own failures to the user.
    if (QueryPesq->isActive())
        TFormDlgFiltro::shared().Filtrar(QueryPesq);
}

void TFormDlgPesqPadrao::Classificar()
{
    // Each press flips the direction first: the first press sorts descending.
    if (optCrescente->isChecked())
        optDecrescente->setChecked(true);
    else
        optCrescente->setChecked(true);
    // The selected column is saved before the reopen and selected again afterwards, whatever the
    // outcome.
    const int column = DBGrid1->selectedColumn();
    Field *f = DBGrid1->selectedField();
    // Colours are cleared even when no field is selected.
    DBGrid1->clearColumnColors();
    if (!f)
        return;
    // The first press on column NOME flips Crescente to Decrescente and gives "NOME desc"; the
    // second gives "NOME asc".
    const QString order = f->fieldName().toUpper()
                          + (optCrescente->isChecked() ? QStringLiteral(" asc") : QStringLiteral(" desc"));
    const bool ok = QueryPesq->replaceListAndReopen(TCOQueryFD::List::Order, {order});
    DBGrid1->setSelectedColumn(column);
    if (!ok) {
        DBGrid1->clearColumnColors();
        MsgInformacao(QStringLiteral("Não foi possível efetuar a classificação solicitada."));
        return;
    }
    DBGrid1->setColumnColor(column, kSortColour);
}

void TFormDlgPesqPadrao::Imprimir()
{
    // A new report dialog for each print, destroyed when this method returns.
    TFormDlgRel dialog(this);
    dialog.Imprimir(QueryPesq, QStringLiteral("Impressão de Consulta"), windowTitle());
}

void TFormDlgPesqPadrao::ExportarExcel() { ExportaGrade(DBGrid1, true); }

} // namespace quintor
