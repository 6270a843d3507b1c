#pragma once
// The rows of a statement read once, forward only, into an in-memory report source. The
// control reports print what they read and never write it back, so they need neither a data
// set's editing state nor its per-field set-up. Columns computed from a row (the client's
// regime classification) are declared by name and appended to each row by the caller's
// function, which sees the row's values by the statement's column order.

#include "report/ReportTableSource.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

namespace quintor {

struct ComputedColumns {
    QStringList names;  // appended after the statement's columns, as text
    // Appends one value per name to `row` (which holds the statement's values).
    std::function<void(QVariantList &row)> compute;
};

// Runs `sql` (with `binds` for its '?' marks) and returns its rows; throws DbError.
std::unique_ptr<report::ReportTableSource> readRows(
    const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {}, const ComputedColumns &computed = {});

}  // namespace quintor
