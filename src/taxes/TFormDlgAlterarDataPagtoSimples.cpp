/*
 * The same dialog as the normal regime's, bound to the Simples row's field names: the interest and
 * fine rates are NPER_JUR and NPER_MUL instead of NJUR_PER and NMUL_PER.
 */
#include "taxes/TFormDlgAlterarDataPagtoSimples.h"

#include "taxes/TaxFields.h"

namespace quintor {

TFormDlgAlterarDataPagtoSimples::TFormDlgAlterarDataPagtoSimples(DataSet &row, QWidget *parent)
    : TFormDlgEditaLinha(QStringLiteral("Data do Pagamento"), row, parent)
{
    setObjectName(QStringLiteral("FormDlgAlterarDataPagtoSimples"));
    const QString percent = QString::fromUtf16(kFormatoPercentual);
    DBEditPagamento = addCampo(QStringLiteral("Pagamento"), QStringLiteral("DDAT_PAG"), QStringLiteral("!99/99/0000;1;_"));
    DBEditJuros = addCampo(QStringLiteral("% Juros"), QStringLiteral("NPER_JUR"), QString(), percent);
    DBEditMulta = addCampo(QStringLiteral("% Multa"), QStringLiteral("NPER_MUL"), QString(), percent);
}

// Builds the dialog on the stack over `row` and returns true only when it closed through OK;
// posting or cancelling is left to the caller.
bool TFormDlgAlterarDataPagtoSimples::executa(DataSet &row, QWidget *parent)
{
    TFormDlgAlterarDataPagtoSimples dialog(row, parent);
    return TFormDlgEditaLinha::executaDialogo(dialog);
}

} // namespace quintor
