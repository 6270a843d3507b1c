#pragma once
// "Referenciar Impostos Federais a Empresas": which federal sub-revenues (SUB_RECEITAS) apply
// to a client (RECEITAS_EMPRESA), as one check-list line per sub-revenue. Each click writes at
// once (an INSERT or a DELETE); there is no save step. A click the database refuses (another
// workstation got there first) puts the tick back and reads the ticks again.

#include <QDialog>
#include <QSet>
#include <QSqlDatabase>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace quintor {

class TFormCadReceitasEmpresa : public QDialog {
    Q_OBJECT
public:
    // `codEmp`: the client's CCODREDUZIDO; `podeAlterar` enables the check list.
    TFormCadReceitasEmpresa(const QSqlDatabase &db, int codEmp, bool podeAlterar, QWidget *parent = nullptr);

    int sCodEmp = 0;
    QListWidget *CheckListBox = nullptr;
    QLabel *LabelAviso = nullptr;

    // The list cannot be changed, with the reason shown above it.
    void setSomenteLeitura(const QString &motivo);

    // A line of the list: the pieces joined by two blanks, the description, the revenue type
    // and the percentages padded as the list aligns them.
    static QString linha(const QString &codSub, const QString &codRec, const QString &desSub, const QString &tipRec,
                         const QString &desTip, const QVariant &basCal, const QVariant &aliSub);
    static QString sqlSubReceitas();

    // Reads the list and the client's ticks (two queries).
    void carrega();

private:
    void clicado(QListWidgetItem *item);
    QSet<QString> referencias() const;

    QSqlDatabase m_db;
    bool m_carregando = false;
};

} // namespace quintor
