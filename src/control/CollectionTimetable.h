#pragma once
// The couriers' collection timetable: the active clients to visit on each weekday, Monday to
// Friday, side by side. Each weekday is a list of its own (the clients whose flag of that day
// is "S"), so line n shows the n-th client of every list and one line may show different
// clients. Built in memory from one statement: it holds any client code, and two
// workstations never share (or mix) a working table. The delivery person goes in as a bound
// value.

#include "report/ReportTableSource.h"

#include <QSqlDatabase>
#include <QStringList>

#include <memory>

namespace quintor {

class CollectionTimetable
{
public:
    enum class Order { ByCode, ByName };

    // The weekdays' column prefixes and titles, Monday first.
    static const QStringList &dayColumns();  // CSEGUNDA ... CSEXTA (the name in <day>_NOME)
    static const QStringList &dayTitles();  // "SEGUNDA" ... "SEXTA"

    // The delivery people for the drop-down: an empty first entry (every person), then the
    // distinct names, blanks skipped, sorted.
    static QStringList deliveryPeople(const QSqlDatabase &db);

    // The statement of the clients collected on some weekday (one '?' for the delivery person
    // when `byDeliveryPerson`).
    static QString statement(Order order, bool byDeliveryPerson);
    // The timetable's lines: for each weekday its client's code and name, NULL once that
    // day's list has ended. An empty `deliveryPerson` means every person.
    static std::unique_ptr<report::ReportTableSource> read(
        const QSqlDatabase &db, Order order, const QString &deliveryPerson);
};

}  // namespace quintor
