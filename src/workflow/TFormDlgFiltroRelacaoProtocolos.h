#pragma once
// "Relação de Protocolos": the first and last protocol of the list (number and year, nine
// digits behind the mask "99999/9999") and whether the procedures print whole. "Visualizar"
// previews the list, "Imprimir" prints it on the current printer.

#include "framework/TFormDlgFiltroRelPadrao.h"
#include "workflow/ProtocoloRegras.h"

#include <optional>

class QCheckBox;
class QLineEdit;

namespace quintor {

class TFormRelRelacaoProtocolos;

class TFormDlgFiltroRelacaoProtocolos : public TFormDlgFiltroRelPadrao
{
    Q_OBJECT
public:
    explicit TFormDlgFiltroRelacaoProtocolos(QWidget *parent = nullptr);
    ~TFormDlgFiltroRelacaoProtocolos() override;

    QLineEdit *MaskEditDe = nullptr;
    QLineEdit *MaskEditAte = nullptr;
    QCheckBox *CheckBoxDetalhar = nullptr;

    static QString mascaraNumero() { return QStringLiteral("99999/9999;0;"); }

    void Visualizar();
    void ImprimirRelacao();
    // The list of the range typed; nothing (after a warning) when a box is incomplete.
    std::unique_ptr<TFormRelRelacaoProtocolos> relatorio();

protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace quintor
