/*
 * Shows the main menu as a tree whose icons mark each item allowed or denied, and edits one
 * permission row per selected item through four data-bound check boxes. The dialog's own DataSet
 * holds the owner's rows. The first show builds the tree from the menu and those rows with the
 * tree's signals blocked, so nothing is written. Each user selection saves any pending edit, then
 * locates or creates the item's row and puts it in edit mode; leaving the dialog by any path saves
 * the last edit. The protected constructor takes the table, owner column and "no" value, and a
 * virtual hook runs after each save.
 */
#include "app/TFormPermisUsr.h"

#include "app/MainMenu.h"
#include "db/DataSet.h"
#include "framework/DBCheckBox.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quintor {

// Fixes the user's table and owner column, and makes "F" the value written into the record rights
// of a new row.
TFormPermisUsr::TFormPermisUsr(const QString &matricula, const QString &codGrupo, const QMenuBar *menu,
                               QWidget *parent)
    : TFormPermisUsr(QStringLiteral("Permissões do Usuário"), QStringLiteral("PERMUSER"),
                     QStringLiteral("CMATRICULA"), matricula, codGrupo, QStringLiteral("F"), menu, parent)
{
    setObjectName(QStringLiteral("FormPermisUsr"));
}

TFormPermisUsr::TFormPermisUsr(const QString &caption, const QString &tabela, const QString &colunaDono,
                               const QString &dono, const QString &codGrupo, const QString &nao,
                               const QMenuBar *menu, QWidget *parent)
    : QDialog(parent), m_tabela(tabela), m_colunaDono(colunaDono), m_dono(dono), m_codGrupo(codGrupo),
      m_nao(nao), m_menu(menu)
{
    QueryPermis = new DataSet(this);
    QueryPermis->setObjectName(QStringLiteral("QueryPermis"));
    // Only the user table selects CCODGRUPO; the table name is compared without regard to case.
    const bool usuario = tabela.compare(QLatin1String("PERMUSER"), Qt::CaseInsensitive) == 0;
    // %1 appears twice and both take the owner column: for PERMUSER the list reads CMATRICULA ,
    // CNOMETRANSACAO , CCODGRUPO , CPODEALTERAR ..., and for another table %2 is empty and the
    // list closes up.
    QueryPermis->setSql(QStringLiteral("SELECT %1 , CNOMETRANSACAO ,%2 CPODEALTERAR , CPODEAPAGAR , CPODEINCLUIR , "
                                       "CNIVELACESSO FROM %3 WHERE %1 = :DONO ORDER BY CNOMETRANSACAO")
                            .arg(colunaDono, usuario ? QStringLiteral(" CCODGRUPO ,") : QString(), tabela));
    QueryPermis->setParam(QStringLiteral("DONO"), dono);
    QueryPermis->setKeyFields({colunaDono, QStringLiteral("CNOMETRANSACAO")});
    // Every post of a row calls the virtual hook, which does nothing here and lets a subclass act
    // after each save.
    QueryPermis->afterPost = [this](DataSet &row) { depoisDeGravar(row); };

    m_imagemPermitido = style()->standardIcon(QStyle::SP_DialogApplyButton);
    m_imagemNegado = style()->standardIcon(QStyle::SP_DialogCancelButton);
    createLayout(caption);
}

TFormPermisUsr::~TFormPermisUsr()
{
    // The rows go first, while the check boxes bound to them are still whole.
    delete QueryPermis;
    QueryPermis = nullptr;
}

void TFormPermisUsr::createLayout(const QString &caption)
{
    setWindowTitle(caption);
    resize(480, 600);
    LabelTitulo = new QLabel(QStringLiteral("Itens do Menu Principal"), this);
    LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);

    // Builds a check box bound to one column of QueryPermis, handing the sim and nao pair to
    // setValues.
    auto check = [this](const char *name, const QString &text, const char *field, const QString &sim,
                        const QString &nao) {
        auto *box = new DBCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setDataSet(QueryPermis);
        box->setDataField(QString::fromLatin1(field));
        box->setValues(sim, nao);
        return box;
    };
    // A right reads as granted when it begins with T or Y, in either case.
    DBCheckAcesso = check("DBCheckAcesso", QStringLiteral("Permite Acesso"), "CNIVELACESSO", QStringLiteral("0"),
                          QStringLiteral("1"));
    DBCheckAlterar = check("DBCheckAlterar", QStringLiteral("Permite Alterar"), "CPODEALTERAR",
                           QStringLiteral("T;Y"), QStringLiteral("F;N"));
    DBCheckApagar = check("DBCheckApagar", QStringLiteral("Permite Apagar"), "CPODEAPAGAR", QStringLiteral("T;Y"),
                          QStringLiteral("F;N"));
    DBCheckIncluir = check("DBCheckIncluir", QStringLiteral("Permite Incluir"), "CPODEINCLUIR",
                           QStringLiteral("T;Y"), QStringLiteral("F;N"));
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setDefault(true);

    auto *checks = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(DBCheckAcesso), static_cast<QWidget *>(DBCheckAlterar),
                       static_cast<QWidget *>(DBCheckApagar), static_cast<QWidget *>(DBCheckIncluir)})
        checks->addWidget(w);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelTitulo);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(checks);
    layout->addLayout(buttons);

    // Only a choice of the user selects a node (a click, the arrow keys, setCurrentItem). The
    // focus alone makes the first node current without selecting it, and that must not create
    // a row (nor, in the group editor, overwrite the rows of the group's users).
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        // The selection, not the current item, picks the node; with single selection there is at
        // most one, and an empty selection passes nullptr so only the pending edit is saved.
        const QList<QTreeWidgetItem *> selected = TreeView1->selectedItems();
        TreeView1Change(selected.isEmpty() ? nullptr : selected.first());
    });
    // clicked comes from the user's toggle, so the node's icon follows a click on the box.
    connect(DBCheckAcesso, &QAbstractButton::clicked, this, &TFormPermisUsr::AcessoMouseUp);
    connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormPermisUsr::showEvent(QShowEvent *event)
{
    // The tree is built on the first show only; later shows keep it as it is.
    if (!m_construida) {
        m_construida = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFormPermisUsr::reabre()
{
    // Closing and reopening re-reads the owner's rows, so a row just posted can be found by
    // locate.
    QueryPermis->close();
    QueryPermis->open();
}

void TFormPermisUsr::marca(QTreeWidgetItem *node, bool permitido)
{
    // The mark is kept in the item so AcessoMouseUp can compare it with the box.
    node->setData(0, kPermitidoRole, permitido);
    node->setIcon(0, permitido ? m_imagemPermitido : m_imagemNegado);
}

void TFormPermisUsr::addSubtree(QTreeWidgetItem *parent, const QList<QAction *> &items)
{
    for (QAction *item : items) {
        // Separators, whether real ones or items titled "-", get no node and so can never get a
        // row.
        if (item->isSeparator() || item->text() == QLatin1String("-"))
            continue;
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
        // Ampersands are mnemonic markers: "&Arquivo" shows as "Arquivo".
        node->setText(0, QString(item->text()).remove(QLatin1Char('&')));
        node->setData(0, kNomeRole, item->objectName());
        // An item without a row shows as allowed, as a new row would make it.
        bool permitido = true;
        if (QueryPermis->locate(QStringLiteral("CNOMETRANSACAO"), {item->objectName()}))
            permitido = QueryPermis->fieldByName(QStringLiteral("CNIVELACESSO"))->asString() == QLatin1String("0");
        marca(node, permitido);
        // Recurses into the item's subitems with this node as parent, so the tree follows the
        // menu's nesting.
        addSubtree(node, subItems(item));
    }
}

void TFormPermisUsr::FormShow()
{
    // With the tree's signals blocked, clearing and filling it fire no selection change and so
    // create no rows.
    const QSignalBlocker block(TreeView1);
    TreeView1->clear();
    reabre();
    if (m_menu)
        addSubtree(nullptr, m_menu->actions());
}

QTreeWidgetItem *TFormPermisUsr::node(const QString &transacao) const
{
    // Walks every node depth-first and returns the first one with that transaction name.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, kNomeRole).toString() == transacao)
            return *it;
    return nullptr;
}

void TFormPermisUsr::salvaPendente()
{
    // Acts only while the row is in edit, so a call with nothing pending does nothing.
    if (QueryPermis->isEditing())
        QueryPermis->checkBrowseMode();
}

void TFormPermisUsr::TreeView1Change(QTreeWidgetItem *node)
{
    // The previous row is settled before locate moves the cursor away from it; a null node stops
    // after that.
    salvaPendente();
    if (!node)
        return;
    const QString nome = node->data(0, kNomeRole).toString();
    if (!QueryPermis->locate(QStringLiteral("CNOMETRANSACAO"), {nome})) {
        // A new row allows the item and grants no record right.
        QueryPermis->append();
        QueryPermis->setFieldValue(m_colunaDono, m_dono);
        QueryPermis->setFieldValue(QStringLiteral("CNOMETRANSACAO"), nome);
        // CCODGRUPO is set only when the query selected it (the user table) and a group was given.
        if (QueryPermis->findField(QStringLiteral("CCODGRUPO")) && !m_codGrupo.isEmpty())
            QueryPermis->setFieldValue(QStringLiteral("CCODGRUPO"), m_codGrupo);
        QueryPermis->setFieldValue(QStringLiteral("CPODEALTERAR"), m_nao);
        QueryPermis->setFieldValue(QStringLiteral("CPODEAPAGAR"), m_nao);
        QueryPermis->setFieldValue(QStringLiteral("CPODEINCLUIR"), m_nao);
        QueryPermis->setFieldValue(QStringLiteral("CNIVELACESSO"), QStringLiteral("0"));
        QueryPermis->post();
        // Reopening and locating again leaves the cursor on the stored row before edit() is
        // called.
        reabre();
        QueryPermis->locate(QStringLiteral("CNOMETRANSACAO"), {nome});
    }
    // The boxes edit the row; moving on or closing saves what changed.
    QueryPermis->edit();
}

void TFormPermisUsr::AcessoMouseUp()
{
    QTreeWidgetItem *current = TreeView1->currentItem();
    // Repaints only when the box and the node's mark differ; with no current item nothing happens.
    if (current && DBCheckAcesso->isChecked() != current->data(0, kPermitidoRole).toBool())
        marca(current, DBCheckAcesso->isChecked());
}

void TFormPermisUsr::depoisDeGravar(DataSet &) {}

void TFormPermisUsr::done(int result)
{
    // OK, Escape and the close button all end in done, so the last edit is settled on every exit.
    salvaPendente();
    QDialog::done(result);
}

} // namespace quintor
