/*
 * Builds the collection timetable, a table with one pair of columns (code and name) per day.
 * Active clients with any day flag set to 'S' are read once, optionally filtered by delivery
 * person. Each client is appended to the list of every day it is flagged for. The lists are then
 * laid side by side: row n holds the n-th client of each day, and shorter days are padded with
 * NULLs. `deliveryPeople` offers the filter choices, and `statement` builds the SQL that `read`
 * runs.
 */
#include "control/CollectionTimetable.h"

#include "db/Database.h"

#include <QSqlQuery>

#include <algorithm>
#include <array>

namespace quintor {

using namespace report;

namespace {

// The order of the flags must match `dayColumns` and columns 2–6 of the SELECT in `statement`;
// `kDays` is the count of each.
const char *const kFlags[] = {"CCOLETASEG", "CCOLETATER", "CCOLETAQUA", "CCOLETAQUI", "CCOLETASEX"};
constexpr int kDays = 5;

struct Visit {
    QVariant code;
    QVariant name;
};

}  // namespace

const QStringList &CollectionTimetable::dayColumns()
{
    static const QStringList columns = {QStringLiteral("CSEGUNDA"), QStringLiteral("CTERCA"), QStringLiteral("CQUARTA"),
        QStringLiteral("CQUINTA"), QStringLiteral("CSEXTA")};
    return columns;
}

const QStringList &CollectionTimetable::dayTitles()
{
    static const QStringList titles = {QStringLiteral("SEGUNDA"), QStringLiteral("TERÇA"), QStringLiteral("QUARTA"),
        QStringLiteral("QUINTA"), QStringLiteral("SEXTA")};
    return titles;
}

// Blank names are dropped. The sort is case-insensitive with a case-sensitive tie-break, so "ana"
// and "Ana" always come out in the same order. The empty string put first is the "no filter"
// choice, since `read` treats an empty name as unfiltered.
QStringList CollectionTimetable::deliveryPeople(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    runStatement(query,
        QStringLiteral("SELECT DISTINCT CRESPONSAVEL_ENTREGA FROM CLIENTES "
                       "WHERE CRESPONSAVEL_ENTREGA IS NOT NULL"));
    QStringList names;
    while (query.next()) {
        const QString name = query.value(0).toString();
        if (!name.trimmed().isEmpty())
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    names.prepend(QString());
    return names;
}

// Joins the flags with OR so a client flagged on any day qualifies. With `byDeliveryPerson` set,
// it adds a positional `?` that `read` binds.
QString CollectionTimetable::statement(Order order, bool byDeliveryPerson)
{
    QStringList anyDay;
    for (const char *flag : kFlags)
        anyDay << QLatin1String(flag) + QStringLiteral(" = 'S'");
    return QStringLiteral("SELECT CCODREDUZIDO, CNOME, CCOLETASEG, CCOLETATER, CCOLETAQUA, CCOLETAQUI, CCOLETASEX\n"
                          "FROM CLIENTES\n"
                          "WHERE CSITUACAO = 'A' AND (%1)%2\n"
                          "ORDER BY %3")
        .arg(anyDay.join(QStringLiteral(" OR ")),
            byDeliveryPerson ? QStringLiteral(" AND CRESPONSAVEL_ENTREGA = ?") : QString(),
            order == Order::ByName ? QStringLiteral("CNOME NULLS FIRST, CCODREDUZIDO")
                                   : QStringLiteral("CCODREDUZIDO"));
}

std::unique_ptr<ReportTableSource> CollectionTimetable::read(
    const QSqlDatabase &db, Order order, const QString &deliveryPerson)
{
    const bool byPerson = !deliveryPerson.isEmpty();
    std::array<QList<Visit>, kDays> days;
    {
        StatementActivity activity;
        QSqlQuery query(db);
        query.setForwardOnly(true);
        runStatement(query, statement(order, byPerson), byPerson ? QVariantList {deliveryPerson} : QVariantList {});
        // A client flagged on several days appears in each of those days' lists, in the
        // statement's order.
        while (query.next())
            for (int d = 0; d < kDays; ++d)
                if (query.value(2 + d).toString() == QLatin1String("S"))
                    days[size_t(d)].append({query.value(0), query.value(1)});
    }
    auto rows = std::make_unique<ReportTableSource>();
    for (const QString &day : dayColumns()) {
        rows->addField(day, ReportFieldType::Integer);
        rows->addField(day + QStringLiteral("_NOME"));
    }
    // The row count is the longest day's list. For lists of sizes 3, 1, 0, 2 and 0, this gives 3
    // rows; the second row holds entries only for the first and fourth days.
    qsizetype lines = 0;
    for (const auto &list : days)
        lines = std::max(lines, list.size());
    QVariantList row;
    for (qsizetype line = 0; line < lines; ++line) {
        row.clear();
        for (const auto &list : days) {
            if (line < list.size())
                row << list.at(line).code << list.at(line).name;
            else
                row << QVariant() << QVariant();
        }
        rows->addRow(row);
    }
    return rows;
}

}  // namespace quintor
