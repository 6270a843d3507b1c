/*
 * Rounds doubles by working on their decimal text. roundedDecimalDigits() takes 15 significant
 * digits in scientific notation, splits them at the exponent into integer and fraction digits, and
 * rounds that digit string by hand. roundHalfAway() parses the digits back into a double. The cent
 * helpers are built on it.
 */
#include "core/Money.h"

#include <cmath>

namespace quintor {

void roundedDecimalDigits(double value, int decimals, QString *intPart, QString *fracPart)
{
    const double a = std::fabs(value);
    QString digits;
    int intCount = 1;
    if (a == 0) {
        digits = QStringLiteral("0");
    } else {
        // Precision 14 after the point gives 15 significant digits. For example, 2.675 gives
        // "2.67500000000000e+00", digits "267500000000000" and intCount 1.
        const QString e = QString::number(a, 'e', 14);  // d.dddddddddddddde+XX
        const qsizetype ePos = e.indexOf(QLatin1Char('e'));
        digits = e.left(1) + e.mid(2, ePos - 2);
        intCount = e.mid(ePos + 1).toInt() + 1;
    }
    QString ip, fp;
    if (intCount > 0) {
        ip = digits.left(intCount);
        while (ip.size() < intCount)
            ip += QLatin1Char('0');
        fp = digits.mid(intCount);
    } else {
        ip = QStringLiteral("0");
        // Handles values below 1. For 0.005 the exponent is -3, so intCount is -2, and fp is "00"
        // followed by the digits, "00500...".
        fp = QString(-intCount, QLatin1Char('0')) + digits;
    }
    // Only the first dropped digit decides. Since the sign was removed, rounding up on 5 or more
    // is rounding half away from zero.
    const bool roundUp = fp.size() > decimals && fp.at(decimals) >= QLatin1Char('5');
    fp = fp.left(decimals);
    while (fp.size() < decimals)
        fp += QLatin1Char('0');
    if (roundUp) {
        QString all = ip + fp;
        qsizetype i = all.size() - 1;
        // The carry runs through trailing 9s. If every digit was 9, as with 9.995 at 2 places
        // ("999"), a 1 is prepended, giving "1000", which splits to "10" and "00".
        for (; i >= 0; --i) {
            if (all.at(i) == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
        ip = all.left(all.size() - decimals);
        fp = all.right(decimals);
    }
    while (ip.size() > 1 && ip.at(0) == QLatin1Char('0'))
        ip.remove(0, 1);
    *intPart = ip;
    *fracPart = fp;
}

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    decimals = qBound(0, decimals, 9);
    QString ip, fp;
    roundedDecimalDigits(value, decimals, &ip, &fp);
    const QString text = decimals > 0 ? ip + QLatin1Char('.') + fp : ip;
    const double rounded = text.toDouble();  // the double nearest to the decimal result
    // The sign is put back afterward. A result of 0 stays positive, so no -0 comes back.
    return value < 0 && rounded != 0 ? -rounded : rounded;
}

qint64 toCents(double amount)
{
    // The rounded value times 100 can land just off an integer, and llround snaps it to the whole
    // cent.
    return std::llround(roundHalfAway(amount, 2) * 100.0);
}

double fromCents(qint64 cents) { return double(cents) / 100.0; }

int compareCents(double a, double b)
{
    const qint64 ca = toCents(a);
    const qint64 cb = toCents(b);
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

} // namespace quintor
