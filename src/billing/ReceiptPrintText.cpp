/*
 * Builds the printed receipt's amount in words, cut into two 80-character lines padded with
 * asterisks, and its date line.
 */
#include "billing/ReceiptPrintText.h"

#include "core/BrFormat.h"
#include "framework/ComFuncoes.h"

namespace quintor {

ReceiptWordLines ReceiptWordLines::of(double amount)
{
    const QString filled = Extenso(amount).trimmed() + QString(kAsterisks, QLatin1Char('*'));
    // The words plus 201 asterisks always exceed 160 characters, so both lines come out full.
    return {filled.mid(0, kLineWidth), filled.mid(kLineWidth, kLineWidth)};
}

QString receiptDateLine(const QString &city, const QDate &date)
{
    return city + QStringLiteral(", ") + formatDate(QStringLiteral("d \"de\" mmmm \"de\" yyyy"), date);
}

} // namespace quintor
