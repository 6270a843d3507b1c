/*
 * Lays out the yearly reconciliation table on legal landscape paper. The client columns come
 * first. Each month then gets its name centred over a debit column and a credit column, and a
 * final balance column follows with a report-wide sum beneath it. Month titles come from
 * BillingReconciliation's month names, and the field names join a prefix with the month's suffix,
 * such as "NDEB_" plus the suffix. The two lists are read at the same index m.
 */
#include "billing/TFormRelApuracaoCobranca.h"

#include "billing/BillingReconciliation.h"

namespace quintor {

using namespace report;

TFormRelApuracaoCobranca::TFormRelApuracaoCobranca(const QSqlDatabase &db, const ReportOffice &office)
    : ReconciliationYearReport(db, office)
{
    report().pageSetup().paper = QPageSize::Legal;
    report().pageSetup().orientation = QPageLayout::Landscape;
    setTitulo(QStringLiteral("Relatório de Apuração Cobrança"));
    constexpr qreal valor = 40;
    constexpr qreal saldo = 60;
    const QString mascara = QStringLiteral("0.00");

    // Two lines of titles: the month over its debit and credit.
    ColumnHeaderBand->setHeight(26);
    // The returned x is where the month columns begin. Each month takes 2 * valor = 80 points, so
    // after the twelve months the final balance starts at that x + 960.
    qreal x = colunasCliente(6.5, 13);
    const QStringList meses = BillingReconciliation::monthNames();
    const QStringList sufixos = BillingReconciliation::monthSuffixes();
    for (int m = 0; m < 12; ++m) {
        // The month's title spans both of its value columns (80 wide) and sits in the top 12
        // points of the 26-high header.
        ColumnHeaderBand->addLabel(meses.at(m), {x, 0, 2 * valor, 12})
            .setFont(m_fonteTitulos)
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        colunaValor(QStringLiteral("Débito"), QStringLiteral("NDEB_") + sufixos.at(m), x, valor, 13, mascara);
        colunaValor(QStringLiteral("Crédito"), QStringLiteral("NCRE_") + sufixos.at(m), x + valor, valor, 13, mascara);
        x += 2 * valor;
    }
    colunaValor(QStringLiteral("Saldo Final"), QStringLiteral("NSALDO_FINAL"), x, saldo, 13, mascara);
    ReportBand &total = report().band(BandType::Summary);
    total.setName(QStringLiteral("SummaryBand")).setHeight(16);
    // The rule at y 1 and the sum at y 3 are inset to saldo - 2 = 58 points, so they stay inside
    // the 60-wide balance column.
    total.addHLine(x, 1, saldo - 2);
    total.addSum(QStringLiteral("NSALDO_FINAL"), {x, 3, saldo - 2, 12}, AggregateScope::Report)
        .setMask(mascara)
        .setFont(m_fonteTitulos)
        .setAlignment(Qt::AlignRight | Qt::AlignTop)
        .setName(QStringLiteral("QRExprTotal"));
}

TFormRelApuracaoCobranca::~TFormRelApuracaoCobranca() = default;

} // namespace quintor
