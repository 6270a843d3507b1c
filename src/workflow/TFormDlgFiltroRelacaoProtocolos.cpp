/*
 * Builds the range dialog on the standard report filter's panel and binds its preview and print
 * actions to relatorio. relatorio checks both boxes through FaixaRelacaoProtocolos::de and opens
 * the list report. When the check fails it warns, moves the focus and returns null, and then
 * neither action runs.
 */
#include "workflow/TFormDlgFiltroRelacaoProtocolos.h"

#include "framework/EditMask.h"
#include "framework/Mensagens.h"
#include "framework/WaitCursor.h"
#include "workflow/TFormRelRelacaoProtocolos.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace quintor {

TFormDlgFiltroRelacaoProtocolos::TFormDlgFiltroRelacaoProtocolos(QWidget *parent) : TFormDlgFiltroRelPadrao(parent)
{
    setObjectName(QStringLiteral("FormDlgFiltroRelacaoProtocolos"));
    setWindowTitle(QStringLiteral("Relação de Protocolos"));
    auto numero = [this](const char *nome) {
        auto *e = new QLineEdit(PanelFiltro);
        e->setObjectName(QLatin1String(nome));
        // Both boxes share one mask, and the mask's slash is removed from the value read later.
        applyEditMask(e, mascaraNumero());
        e->setMaximumWidth(100);
        return e;
    };
    MaskEditDe = numero("MaskEditDe");
    MaskEditAte = numero("MaskEditAte");
    CheckBoxDetalhar = new QCheckBox(QStringLiteral("Detalhar Procedimentos"), PanelFiltro);
    CheckBoxDetalhar->setObjectName(QStringLiteral("CheckBoxDetalhar"));
    auto *form = new QFormLayout(PanelFiltro);
    form->addRow(QStringLiteral("Protocolos de"), MaskEditDe);
    form->addRow(QStringLiteral("até"), MaskEditAte);
    form->addRow(QString(), CheckBoxDetalhar);

    bind(Acao::Visualizar, [this] { Visualizar(); });
    bind(Acao::Imprimir, [this] { ImprimirRelacao(); });
}

TFormDlgFiltroRelacaoProtocolos::~TFormDlgFiltroRelacaoProtocolos() = default;

void TFormDlgFiltroRelacaoProtocolos::showEvent(QShowEvent *event)
{
    TFormDlgFiltroRelPadrao::showEvent(event);
    MaskEditDe->setFocus();
}

std::unique_ptr<TFormRelRelacaoProtocolos> TFormDlgFiltroRelacaoProtocolos::relatorio()
{
    // maskedValue reads the box by mascaraNumero, so a filled box gives its nine digits without
    // the slash.
    const QString texto1 = maskedValue(mascaraNumero(), MaskEditDe->displayText());
    const QString texto2 = maskedValue(mascaraNumero(), MaskEditAte->displayText());
    const std::optional<FaixaRelacaoProtocolos> faixa = FaixaRelacaoProtocolos::de(texto1, texto2);
    if (!faixa) {
        MsgAtencao(QString::fromUtf8(kMsgFaixaIncompleta));
        (faixa || texto1.size() == 9 ? MaskEditAte : MaskEditDe)->setFocus();
        return nullptr;
    }
    // The busy cursor lasts while the report opens and ends when relatorio returns.
    WaitCursor busy;
    // The checkbox is read once here, when the report is created.
    auto rel = std::make_unique<TFormRelRelacaoProtocolos>(CheckBoxDetalhar->isChecked());
    rel->abre(*faixa, FaixaRelacaoProtocolos::subtitulo(texto1, texto2));
    return rel;
}

void TFormDlgFiltroRelacaoProtocolos::Visualizar()
{
    // A null report, after the warning, leads to no preview.
    if (auto rel = relatorio())
        rel->Preview(this);
}

void TFormDlgFiltroRelacaoProtocolos::ImprimirRelacao()
{
    if (auto rel = relatorio())
        rel->Print();
}

}  // namespace quintor
