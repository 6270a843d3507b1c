#pragma once
// The control reports opened from the menu "&Impressão" by transaction name: the routine
// forms and follow-up sheets, the client lists, "Por Responsáveis", the routine lists and the
// couriers' timetable dialog. Each report command reads its rows, builds its report with its
// title and subtitle and shows the preview.

#include "control/TFormRelControle.h"

#include <QSqlDatabase>
#include <QStringList>

#include <memory>

namespace quintor {

class ScreenRegistry;

// The menu items of the report commands (the timetable dialog's item is not among them).
QStringList controlReportItems();

// The report of `menuItem` with its rows read and its title and subtitle set; nullptr for an
// item that is not a control report. Throws DbError when the rows cannot be read.
std::unique_ptr<TFormRelControle> criaRelatorioControle(
    const QString &menuItem, const QSqlDatabase &db = QSqlDatabase::database());

// Registers every control report and the timetable dialog ("TabeladeColetas1").
void registraTelasControle(ScreenRegistry &registry);

}  // namespace quintor
