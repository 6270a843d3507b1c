#pragma once
// What both DARF computations (normal regime and Simples) share: the amounts carried over to a
// later month (IMPOSTO_ACUMULADO) and the settlement of a printed guide.
//
// A carried-over amount is pending (NPOS_ACU NULL) until a guide of the same client and code
// whose reference is calendar-later is printed (or marked printed); it is then consumed with
// that guide's reference. Cancelling that guide's computation opens them again.
//
// Settling a guide claims its row first (position ready -> "N" only where it is still ready),
// so two workstations never print one guide twice nor consume its carried-over amounts twice.

#include "db/Database.h"
#include "db/RefMonth.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace quintor {

class TaxCarryOver {
public:
    explicit TaxCarryOver(const QSqlDatabase &db);

    // The pending amounts of `code` by client, of references calendar-earlier than `before`
    // (one statement).
    QHash<int, double> pendingByClient(const QString &code, const RefMonth &before) const;
    // A new pending amount of `client` that arose in `reference` (prepared once, run per row).
    void addPending(int client, const RefMonth &reference, const QString &code, double amount);
    // Consumes, with `paidBy`, the client's pending amounts of `code` from earlier references.
    void consume(int client, const QString &code, const RefMonth &paidBy);
    // Undoes a computation of `reference`: its own carried-over amount goes and the amounts
    // its guide had consumed are pending again.
    void undo(int client, const QString &code, const RefMonth &reference);

private:
    QSqlDatabase m_db;
    std::unique_ptr<PreparedStatement> m_insert;
};

// A guide row of `table`, found by its key columns and values.
struct GuideRow {
    QString table;
    QStringList keyColumns;
    QVariantList keyValues;
};

enum class SettleResult {
    Settled,     // claimed, printed (when there was a job) and its carried-over amounts consumed
    NotReady,    // no longer ready (printed or changed by another workstation): nothing done
    JobFailed    // the print job failed: the row stays ready and nothing is consumed
};

// Settles a guide in one transaction: claims the row, runs `printJob` (none for "Marcar como
// Impresso") and then `consume` (none for a guide that pays no carried-over amount). A job
// that fails or throws rolls everything back.
SettleResult settleGuide(const QSqlDatabase &db, const GuideRow &row, const std::function<bool()> &printJob,
                         const std::function<void()> &consume);

} // namespace quintor
