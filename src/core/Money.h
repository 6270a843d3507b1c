#pragma once
// Rounding and comparing amounts of money, the same way in every computation and display.
//
// Amounts are doubles (the database's decimal columns are read as doubles), so 2.675 is held
// as 2.67499999999999982...; rounding it naively gives 2.67. Every rounding here first takes
// the value at 15 significant digits (what a double holds reliably, and what the value was
// typed or computed as) and then rounds that decimal text half away from zero.

#include <QString>
#include <QtGlobal>

namespace quintor {

// `value` rounded to `decimals` places (0 to 9), halves away from zero: 2.675 -> 2.68,
// -2.675 -> -2.68, 1.005 -> 1.01. NaN and infinities come back unchanged.
double roundHalfAway(double value, int decimals = 2);

// The absolute value of `value` as decimal digits rounded like roundHalfAway(): the integer
// part without leading zeros ("0" at least) and exactly `decimals` fraction digits. For
// formatting numbers as text.
void roundedDecimalDigits(double value, int decimals, QString *intPart, QString *fracPart);

// The amount in whole cents, rounded half away from zero (12.345 -> 1235).
qint64 toCents(double amount);
double fromCents(qint64 cents);

// Two amounts are the same money when they differ by less than half a cent (their
// difference rounds to 0 cents): a total summed in another order, a value read back.
inline bool moneyEqual(double a, double b) { return toCents(a - b) == 0; }
inline bool isZeroMoney(double amount) { return toCents(amount) == 0; }
// Orders amounts by their whole cents, as they are shown and paid: -1, 0 or 1. Equal cents
// (0) means both show the same "#,##0.00".
int compareCents(double a, double b);

} // namespace quintor
