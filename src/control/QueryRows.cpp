/*
 * Runs one statement, forward only, and copies its rows into a new ReportTableSource. Each column
 * type is mapped to a report field type, and any computed columns are added after the statement's
 * columns.
 */
#include "control/QueryRows.h"

#include "db/Database.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace quintor {

using namespace report;

namespace {

ReportFieldType reportType(const QSqlField &field)
{
    // Every other type, such as strings, becomes a String field.
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ReportFieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ReportFieldType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ReportFieldType::DateTime;
    default:
        return ReportFieldType::String;
    }
}

}  // namespace

std::unique_ptr<ReportTableSource> readRows(
    const QSqlDatabase &db, const QString &sql, const QVariantList &binds, const ComputedColumns &computed)
{
    // It stays alive until the function returns, so it covers both the run and the reading of
    // every row.
    StatementActivity activity;  // the statement and the reading of its rows
    QSqlQuery query(db);
    // This is set before runStatement because Qt applies forward-only mode only to a query that
    // has not yet run.
    query.setForwardOnly(true);
    runStatement(query, sql, binds);
    auto rows = std::make_unique<ReportTableSource>();
    const QSqlRecord record = query.record();
    const int columns = record.count();
    for (int i = 0; i < columns; ++i)
        rows->addField(record.fieldName(i).toUpper(), reportType(record.field(i)));
    for (const QString &name : computed.names)
        rows->addField(name);
    QVariantList row;
    while (query.next()) {
        // One list is reused for every row, and the space for the computed values is reserved up
        // front.
        row.clear();
        row.reserve(columns + computed.names.size());
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        if (computed.compute)
            computed.compute(row);
        rows->addRow(row);
    }
    return rows;
}

}  // namespace quintor
