/*
 * Builds the deduction dialog over a DARF row: the value in NDED_IMP, shown in the money format,
 * and its history in CHIS_DED.
 */
#include "taxes/TFormDlgInformarDeducao.h"

#include "framework/DBEdit.h"
#include "taxes/TaxFields.h"

namespace quintor {

TFormDlgInformarDeducao::TFormDlgInformarDeducao(DataSet &row, QWidget *parent)
    : TFormDlgEditaLinha(QStringLiteral("Informar Deduções"), row, parent)
{
    setObjectName(QStringLiteral("FormDlgInformarDeducao"));
    DBEditValor = addCampo(QStringLiteral("Valor"), QStringLiteral("NDED_IMP"), QString(), QString::fromUtf16(kFormatoValor));
    DBEditHistorico = addCampo(QStringLiteral("Histórico"), QStringLiteral("CHIS_DED"));
    // The history is forced to upper case and cut at 20 characters, the width the DARF grid gives
    // CHIS_DED.
    DBEditHistorico->setCharCase(DBEdit::UpperCase);
    DBEditHistorico->setMaxLength(20);
}

bool TFormDlgInformarDeducao::executa(DataSet &row, QWidget *parent)
{
    TFormDlgInformarDeducao dialog(row, parent);
    return TFormDlgEditaLinha::executaDialogo(dialog);
}

} // namespace quintor
