#pragma once
// "Permissões do Usuário": the main menu as a tree, and the permission row of the selected
// item for one user. Selecting an item that has no row creates one (the item allowed, no
// record rights); the check boxes edit the row; moving to another item or closing saves it.
// Only an item the user selects counts: opening and closing the screen writes nothing.
// TFormPermisGrp is the same screen on the rows of a group.

#include <QDialog>
#include <QIcon>

class QLabel;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quintor {

class DataSet;
class DBCheckBox;

class TFormPermisUsr : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNomeRole = Qt::UserRole;         // the item's transaction name
    static constexpr int kPermitidoRole = Qt::UserRole + 1;  // the "allowed" mark

    // The rows of the user `matricula` (whose group is `codGrupo`).
    TFormPermisUsr(const QString &matricula, const QString &codGrupo, const QMenuBar *menu,
                   QWidget *parent = nullptr);
    ~TFormPermisUsr() override;

    QLabel *LabelTitulo = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    DBCheckBox *DBCheckAcesso = nullptr;
    DBCheckBox *DBCheckAlterar = nullptr;
    DBCheckBox *DBCheckApagar = nullptr;
    DBCheckBox *DBCheckIncluir = nullptr;
    QPushButton *BitBtnOK = nullptr;
    DataSet *QueryPermis = nullptr;

    // The tree node of a transaction name (nullptr when none).
    QTreeWidgetItem *node(const QString &transacao) const;

    void FormShow();                          // builds the tree from the menu and the rows
    void TreeView1Change(QTreeWidgetItem *node);  // selects the node's row, creating it
    void AcessoMouseUp();                     // "Permite Acesso" released: the node follows
    void salvaPendente();                     // saves a pending change

protected:
    // The table, the column that names the owner of the rows and its value, and the "no"
    // written in the record rights of a new row.
    TFormPermisUsr(const QString &caption, const QString &tabela, const QString &colunaDono,
                   const QString &dono, const QString &codGrupo, const QString &nao, const QMenuBar *menu,
                   QWidget *parent);
    // Runs after every save of a row.
    virtual void depoisDeGravar(DataSet &row);

    void showEvent(QShowEvent *event) override;
    void done(int result) override;

    QString m_tabela;
    QString m_colunaDono;
    QString m_dono;
    QString m_codGrupo;
    QString m_nao;

private:
    void createLayout(const QString &caption);
    void addSubtree(QTreeWidgetItem *parent, const QList<QAction *> &items);
    void marca(QTreeWidgetItem *node, bool permitido);
    void reabre();

    const QMenuBar *m_menu;
    QIcon m_imagemPermitido;
    QIcon m_imagemNegado;
    bool m_construida = false;
};

} // namespace quintor
