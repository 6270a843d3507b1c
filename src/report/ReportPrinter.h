#pragma once
// The program's current printer: the printer set-up dialogs change it, and reports sent
// straight to paper print on it.
//
// Qt leaves a printer whose job failed to start (no printer, an unwritable file) "active"
// for good, and then refuses every later change ("Cannot be changed while printer is
// active"). So every job on the current printer goes through printOnReportPrinter(), which
// hands the printer back fresh afterwards, failed or not, keeping the user's choices.

#include <QString>

class QPrinter;

namespace quintor::report {

class ReportDocument;

QPrinter &reportPrinter();

// Prints `doc` on the current printer (named `docName`, the document's title when empty)
// and resets the printer afterwards. False when the job failed.
bool printOnReportPrinter(const ReportDocument &doc, const QString &docName = QString());

// Replaces the current printer by a fresh one with the same choices (printer or output
// file, copies, duplex, colour); a page range chosen for one job does not carry over.
void resetReportPrinter();

} // namespace quintor::report
