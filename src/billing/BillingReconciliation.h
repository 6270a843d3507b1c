#pragma once
// The yearly reconciliation of billing ("Apuração da Cobrança"): COBRANCA_APURACAO holds, per
// client, the debits (billing entries, LANCAMENTOS_COBRANCA) and the credits (payments,
// COBRANCA_PAGAMENTOS) of each month of one year. A month is characters 1-2 of a reference
// "MM/AAAA" and the year characters 4-7; references of other months (13/2024) count nowhere.
//
// compute() rebuilds the table for a year as one job: in one transaction, under a lock named
// for the table, every row is deleted and every client (active or not) gets its row from one
// INSERT ... SELECT with a conditional sum per month. A month without entries (payments) is
// left empty (NULL), not 0. Every row records the year (CANO), so the yearly reports can
// refuse a table computed for another year.
//
// Balances: credits minus debits, an empty month counting as 0.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace quintor {

class BillingReconciliation {
public:
    explicit BillingReconciliation(const QSqlDatabase &db) : m_db(db) { }

    // The column suffixes of the months, January first: JAN, FEV, ... DEZ.
    static QStringList monthSuffixes();
    // "Janeiro" ... "Dezembro".
    static QStringList monthNames();
    // Whether `year` is a four-digit year (1900 to 9999).
    static bool isValidYear(const QString &year);
    static QString lockName() { return QStringLiteral("COBRANCA_APURACAO"); }

    // Rebuilds the table for `year` (valid); returns the number of clients written.
    int compute(const QString &year);
    // The statement that fills the emptied table for `year` (valid): also the floor the
    // computation is measured against.
    static QString fillStatement(const QString &year);

    // The year every row of the table was computed for; empty when the table has no rows or
    // rows of no single recorded year.
    QString computedYear();
    // The yearly reports' refusal when the table holds another year (or none).
    static QString msgOutroAno(const QString &year, const QString &computedYear);

    // The rows of the yearly reports for `year`, one bound parameter (the year): code, name,
    // NDEB_/NCRE_ of each month as stored, NSAL_ of each month (credit - debit) and
    // NSALDO_FINAL (all credits - all debits), by client code.
    static QString sqlYearRows();

private:
    QSqlDatabase m_db;
};

} // namespace quintor
