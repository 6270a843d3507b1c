/*
 * Lets the user tick which federal tax sub-revenues apply to one company, writing each tick
 * straight into RECEITAS_EMPRESA. carrega reads the company's current references, then lists every
 * sub-revenue as a checkable line and ticks the referenced ones. m_carregando keeps those
 * programmatic ticks from reaching clicado. Each user tick then inserts or deletes one row at
 * once; on a failure the list is reloaded from the database.
 */
#include "clients/TFormCadReceitasEmpresa.h"

#include "core/BrFormat.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "framework/ComFuncoes.h"
#include "framework/Ui.h"

#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace quintor {

namespace {

// Each list item stores its CCOD_SUB under this role, so clicado can find the code without parsing
// the line's text.
constexpr int kCodigoRole = Qt::UserRole;

// A NULL rate becomes an empty cell rather than a zero.
QString percentual(const QVariant &valor)
{
    return valor.isNull() ? QString() : formatFloat(QStringLiteral("#,##0.00%"), valor.toDouble());
}

} // namespace

// carrega reads the result by position: 0 CCOD_REC, 1 CCOD_SUB, 3 CDES_SUB, 4 NBAS_CAL, 5
// NALI_SUB, 6 CDES_TIP, 7 CTIP_REC. Reordering the select list breaks the lines.
QString TFormCadReceitasEmpresa::sqlSubReceitas()
{
    return QStringLiteral("SELECT SUB_RECEITAS.CCOD_REC , CCOD_SUB , CDES_REC , CDES_SUB , NBAS_CAL , NALI_SUB , "
                          "CDES_TIP , CTIP_REC FROM SUB_RECEITAS SUB_RECEITAS , RECEITAS RECEITAS , "
                          "TIPOS_RECEITA TIPOS_RECEITA WHERE ( SUB_RECEITAS.CCOD_REC = RECEITAS.CCOD_REC ) AND "
                          "( SUB_RECEITAS.CTIP_REC = TIPOS_RECEITA.CCOD_TIP ) ORDER BY SUB_RECEITAS.CCOD_REC");
}

// Builds one fixed-width line. The description is padded to 30, the type to 2, the type
// description is cut and padded to 25, and each percentage is padded to 6, all separated by two
// spaces.
QString TFormCadReceitasEmpresa::linha(const QString &codSub, const QString &codRec, const QString &desSub,
                                       const QString &tipRec, const QString &desTip, const QVariant &basCal,
                                       const QVariant &aliSub)
{
    const QString sep = QStringLiteral("  ");
    return codSub + sep + codRec + sep + CompletaDireita(desSub, 30) + sep + CompletaDireita(tipRec, 2) + sep
           + CompletaDireita(desTip.left(25), 25) + sep + CompletaDireita(percentual(basCal), 6) + sep
           + CompletaDireita(percentual(aliSub), 6);
}

// The company code is stored and bound into every statement. Only podeAlterar decides whether the
// ticks can change.
TFormCadReceitasEmpresa::TFormCadReceitasEmpresa(const QSqlDatabase &db, int codEmp, bool podeAlterar,
                                                 QWidget *parent)
    : QDialog(parent), sCodEmp(codEmp), m_db(db)
{
    setObjectName(QStringLiteral("FormCadReceitasEmpresa"));
    setWindowTitle(QStringLiteral("Referenciar Impostos Federais a Empresas"));
    auto *principal = new QVBoxLayout(this);
    LabelAviso = new QLabel(this);
    LabelAviso->setObjectName(QStringLiteral("LabelAviso"));
    LabelAviso->setWordWrap(true);
    LabelAviso->hide();
    principal->addWidget(LabelAviso);
    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    // The pieces of a line line up in columns.
    CheckListBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A disabled list still shows the ticks but cannot change them, so clicado never runs.
    CheckListBox->setEnabled(podeAlterar);
    principal->addWidget(CheckListBox, 1);
    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    barra->addWidget(ok);
    principal->addLayout(barra);
    // Connected before carrega, so the guard flag, not the connection order, stops the initial
    // ticks from writing.
    connect(CheckListBox, &QListWidget::itemChanged, this, &TFormCadReceitasEmpresa::clicado);
    resize(900, 420);
    carrega();
}

// Locks the list even when podeAlterar was true, and shows the given reason above it.
void TFormCadReceitasEmpresa::setSomenteLeitura(const QString &motivo)
{
    CheckListBox->setEnabled(false);
    LabelAviso->setText(motivo);
    LabelAviso->show();
}

// Returns the CCOD_SUB codes this company already references, read in one query bound to sCodEmp.
QSet<QString> TFormCadReceitasEmpresa::referencias() const
{
    QSet<QString> codigos;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    runStatement(q, QStringLiteral("SELECT CCOD_EMP , CCOD_SUB FROM RECEITAS_EMPRESA RECEITAS_EMPRESA "
                                   "WHERE ( CCOD_EMP = ? )"),
                 {sCodEmp});
    while (q.next())
        codigos.insert(q.value(1).toString());
    return codigos;
}

void TFormCadReceitasEmpresa::carrega()
{
    // While this is set, the itemChanged signals raised by setCheckState are ignored by clicado.
    m_carregando = true;
    // Resets the flag when carrega leaves, including when a query throws, so later ticks are not
    // silently ignored.
    struct Fim {
        bool &flag;
        ~Fim() { flag = false; }
    } fim{m_carregando};
    const QSet<QString> marcados = referencias();
    // Clearing first lets carrega rebuild the list from scratch after a tick fails or is outdated.
    CheckListBox->clear();
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    runStatement(q, sqlSubReceitas());
    while (q.next()) {
        const QString codSub = q.value(1).toString();
        auto *item = new QListWidgetItem(linha(codSub, q.value(0).toString(), q.value(3).toString(),
                                               q.value(7).toString(), q.value(6).toString(), q.value(4), q.value(5)),
                                         CheckListBox);
        // The code is kept on the item because the line's text is formatted.
        item->setData(kCodigoRole, codSub);
        // Without ItemIsUserCheckable the check box could not be toggled.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(marcados.contains(codSub) ? Qt::Checked : Qt::Unchecked);
    }
}

// A tick inserts the pair (company, sub-revenue) and an untick deletes it, each at once and in its
// own statement.
void TFormCadReceitasEmpresa::clicado(QListWidgetItem *item)
{
    // Ignores the changes carrega makes while filling the list.
    if (m_carregando || !item)
        return;
    const QString codSub = item->data(kCodigoRole).toString();
    const bool marcado = item->checkState() == Qt::Checked;
    try {
        QSqlQuery q(m_db);
        if (marcado)
            runStatement(q, QStringLiteral("INSERT INTO RECEITAS_EMPRESA (CCOD_EMP, CCOD_SUB) VALUES (?, ?)"),
                         {sCodEmp, codSub});
        else
            runStatement(q, QStringLiteral("DELETE FROM RECEITAS_EMPRESA WHERE CCOD_EMP = ? AND CCOD_SUB = ?"),
                         {sCodEmp, codSub});
        // A delete that finds nothing: another workstation removed it first.
        if (!marcado && q.numRowsAffected() == 0)
            carrega();
    } catch (const std::exception &e) {
        // The row is kept because carrega rebuilds the list and would lose the selection.
        const int linhaAtual = CheckListBox->row(item);
        try {
            carrega();  // the ticks as the database holds them now
        } catch (const std::exception &) {
            // If even the reload fails, only this item's tick is reverted, under the guard so the
            // revert does not write again.
            m_carregando = true;
            item->setCheckState(marcado ? Qt::Unchecked : Qt::Checked);
            m_carregando = false;
        }
        // The rebuilt list may be shorter, so the old row is restored only when it still exists.
        if (linhaAtual >= 0 && linhaAtual < CheckListBox->count())
            CheckListBox->setCurrentRow(linhaAtual);
        // The message comes last, after the list already shows the database's state again.
        ui().message(MessageKind::Warning, QString::fromUtf8("Atenção"), errorMessage(e), QMessageBox::Ok,
                     QMessageBox::Ok);
    }
}

} // namespace quintor
