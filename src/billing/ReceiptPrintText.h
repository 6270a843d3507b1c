#pragma once
// The texts a printed receipt builds from its values: the amount in words over two lines
// filled with asterisks, and the date line.

#include <QDate>
#include <QString>

namespace quintor {

struct ReceiptWordLines {
    QString first;  // characters 1 to 80
    QString second;  // characters 81 to 160

    static constexpr int kLineWidth = 80;
    static constexpr int kAsterisks = 201;
    // The amount in words (Extenso), trimmed, followed by 201 asterisks, cut into the two
    // lines: the words are always followed by asterisks up to the end of the second line.
    static ReceiptWordLines of(double amount);
};

// "Fortaleza-CE, 5 de março de 2024": the office's city, a comma and a blank, the day
// without a leading zero and the month's name; no full stop at the end.
QString receiptDateLine(const QString &city, const QDate &date);

} // namespace quintor
