/*
 * Builds the payment-date dialog for a normal-regime DARF row. It has three edits bound to
 * DDAT_PAG, NJUR_PER and NMUL_PER, with both rates shown in the percent format.
 */
#include "taxes/TFormDlgAlterarDataPagto.h"

#include "taxes/TaxFields.h"

namespace quintor {

TFormDlgAlterarDataPagto::TFormDlgAlterarDataPagto(DataSet &row, QWidget *parent)
    : TFormDlgEditaLinha(QStringLiteral("Data do Pagamento"), row, parent)
{
    setObjectName(QStringLiteral("FormDlgAlterarDataPagto"));
    const QString percent = QString::fromUtf16(kFormatoPercentual);
    // The same date mask as the date boxes of the DARF screen.
    DBEditPagamento = addCampo(QStringLiteral("Pagamento"), QStringLiteral("DDAT_PAG"), QStringLiteral("!99/99/0000;1;_"));
    DBEditJuros = addCampo(QStringLiteral("% Juros"), QStringLiteral("NJUR_PER"), QString(), percent);
    DBEditMulta = addCampo(QStringLiteral("% Multa"), QStringLiteral("NMUL_PER"), QString(), percent);
}

bool TFormDlgAlterarDataPagto::executa(DataSet &row, QWidget *parent)
{
    TFormDlgAlterarDataPagto dialog(row, parent);
    return TFormDlgEditaLinha::executaDialogo(dialog);
}

} // namespace quintor
