#pragma once
// The clients whose billing of one reference month is not settled ("Em Aberto No Mês"): per
// client billed in the month, what was billed, what was paid for that month and what stays
// open. A client is listed only when the open amount is at least half a cent either way (one
// who paid more is listed with a negative amount); one who paid exactly never is, whatever
// the order the amounts were summed in.
//
// Read by one grouped statement (entries left-joined to payments and clients).

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace quintor {

struct MonthDebtor {
    int client = 0;
    QString name;
    QString phone;
    double billed = 0;
    double paid = 0;
    double open = 0;  // billed - paid
};

class MonthDebtors {
public:
    explicit MonthDebtors(const QSqlDatabase &db) : m_db(db) { }

    // The clients of `reference` ("MM/AAAA") with an open amount, by code.
    QList<MonthDebtor> list(const QString &reference);
    // The statement list() runs: the reference twice.
    static QString statement();

private:
    QSqlDatabase m_db;
};

} // namespace quintor
