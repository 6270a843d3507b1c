/*
 * Lays out the balance version of the yearly table in landscape. The client columns come first,
 * then one 56-wide column per month for the "NSAL_" field of that month's suffix, then a 66-wide
 * final balance column. Every title sits on a single header line.
 */
#include "billing/TFormRelApuracaoCobrancaSaldos.h"

#include "billing/BillingReconciliation.h"

namespace quintor {

TFormRelApuracaoCobrancaSaldos::TFormRelApuracaoCobrancaSaldos(
    const QSqlDatabase &db, const report::ReportOffice &office)
    : ReconciliationYearReport(db, office)
{
    report().pageSetup().orientation = QPageLayout::Landscape;
    setTitulo(QStringLiteral("Apuração da Cobrança (Saldos)"));
    constexpr qreal valor = 56;
    const QString mascara = QStringLiteral("#,##0.00");

    qreal x = colunasCliente(7, 0);
    const QStringList meses = BillingReconciliation::monthNames();
    const QStringList sufixos = BillingReconciliation::monthSuffixes();
    for (int m = 0; m < 12; ++m) {
        colunaValor(meses.at(m), QStringLiteral("NSAL_") + sufixos.at(m), x, valor, 0, mascara);
        // After the loop x has moved 12 * 56 = 672 points past the start of the month columns.
        x += valor;
    }
    colunaValor(QStringLiteral("Saldo Final"), QStringLiteral("NSALDO_FINAL"), x, valor + 10, 0, mascara);
}

TFormRelApuracaoCobrancaSaldos::~TFormRelApuracaoCobrancaSaldos() = default;

} // namespace quintor
