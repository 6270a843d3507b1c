#pragma once
// The current account of billing ("Conta Corrente") for a year: per client and reference month
// of the year, what was billed (the sum of its billing entries), what was paid (the sum of its
// payments) and what stays open (billed - paid). Months paid but not billed are listed too, with
// 0,00 billed, so a statement never shows a client owing more than he does. An open amount
// under half a cent is no debt: it is 0.
//
// Read by one grouped statement over entries and payments joined to the client's data: no
// statement per client or per month.

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace quintor {

struct CurrentAccountLine {
    int client = 0;
    QString reference;  // "MM/AAAA"
    double billed = 0;
    double paid = 0;
    double open = 0;  // billed - paid, 0 below half a cent
    // The client's data printed at the head of the client's page.
    QString name, address, number, district, city, state, postalCode, phone, document;
};

class CurrentAccount {
public:
    explicit CurrentAccount(const QSqlDatabase &db) : m_db(db) { }

    // billed - paid; 0 when the difference is under half a cent.
    static double openAmount(double billed, double paid);

    // The lines of `year` (valid), of every client or of `client` only, by client and month.
    QList<CurrentAccountLine> lines(const QString &year, std::optional<int> client = std::nullopt);
    // The statement lines() runs: parameters the year (twice) and, for one client, its code
    // (twice).
    static QString statement(bool oneClient);

private:
    QSqlDatabase m_db;
};

} // namespace quintor
