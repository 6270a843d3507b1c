/*
 * Dialog that edits the title and subtitle of the receipt control report for a fixed list of
 * client codes given at construction. Each time a report is built, the stored codes and the two
 * current texts are passed to its abre().
 */
#include "control/TFormDlgFiltroRelControle.h"

#include "control/TFormRelControleRecebimento.h"
#include "framework/WaitCursor.h"

#include <QFormLayout>
#include <QLineEdit>

namespace quintor {

TFormDlgFiltroRelControle::TFormDlgFiltroRelControle(const QList<int> &codigos, QWidget *parent)
    : TFormDlgFiltroRelPadrao(parent), m_codigos(codigos)
{
    setObjectName(QStringLiteral("FormDlgFiltroRelControle"));
    setWindowTitle(QStringLiteral("Controle de Recebimento"));
    // Both edits start with default texts, so previewing without typing uses "Controle" and its
    // preset subtitle.
    EditTitulo = new QLineEdit(QStringLiteral("Controle"), PanelFiltro);
    EditTitulo->setObjectName(QStringLiteral("EditTitulo"));
    EditSubTitulo = new QLineEdit(QStringLiteral("Controle de Envio de Documento"), PanelFiltro);
    EditSubTitulo->setObjectName(QStringLiteral("EditSubTitulo"));
    EditSubTitulo->setMinimumWidth(260);
    auto *form = new QFormLayout(PanelFiltro);
    form->addRow(QString::fromUtf8("Título para o Relatório"), EditTitulo);
    form->addRow(QString::fromUtf8("Sub-Título para o Relatório"), EditSubTitulo);
    bind(Acao::Visualizar, [this] { Visualizar(); });
}

TFormDlgFiltroRelControle::~TFormDlgFiltroRelControle() = default;

// Keeps order and duplicates and drops what does not convert. For example, [12, "7", "abc"] gives
// [12, 7].
QList<int> TFormDlgFiltroRelControle::codigosDe(const QVariantList &lista)
{
    QList<int> codigos;
    codigos.reserve(lista.size());
    for (const QVariant &v : lista) {
        bool ok = false;
        const int codigo = v.toInt(&ok);
        if (ok)
            codigos << codigo;
    }
    return codigos;
}

std::unique_ptr<TFormRelControleRecebimento> TFormDlgFiltroRelControle::relatorio() const
{
    // The wait cursor stays up while the report opens its data and is restored when relatorio
    // returns.
    WaitCursor busy;
    auto rel = std::make_unique<TFormRelControleRecebimento>();
    rel->abre(m_codigos, EditTitulo->text(), EditSubTitulo->text());
    return rel;
}

// Every preview builds a fresh report from the current edits. The temporary unique_ptr owns it and
// destroys it when this statement ends.
void TFormDlgFiltroRelControle::Visualizar() { relatorio()->Preview(this); }

} // namespace quintor
