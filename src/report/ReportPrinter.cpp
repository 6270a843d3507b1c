/*
 * Holds the program's single printer in a function-local slot, and swaps it for a fresh copy with
 * the same choices after each job printed through it.
 */
#include "report/ReportPrinter.h"

#include "report/ReportDocument.h"
#include "report/ReportRenderer.h"

#include <QPrinter>

#include <memory>

namespace quintor::report {

namespace {

std::unique_ptr<QPrinter> &current()
{
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer;
}

} // namespace

QPrinter &reportPrinter()
{
    return *current();
}

void resetReportPrinter()
{
    std::unique_ptr<QPrinter> &slot = current();
    const QPrinter &old = *slot;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A printer name only matters for native printing; file output keeps the file name instead,
    // below.
    if (old.outputFormat() == QPrinter::NativeFormat && !old.printerName().isEmpty())
        fresh->setPrinterName(old.printerName());
    fresh->setOutputFormat(old.outputFormat());
    if (old.outputFormat() != QPrinter::NativeFormat)
        fresh->setOutputFileName(old.outputFileName());
    fresh->setCopyCount(old.copyCount());
    fresh->setCollateCopies(old.collateCopies());
    fresh->setDuplex(old.duplex());
    fresh->setColorMode(old.colorMode());
    // Assigning to the slot destroys the old printer, so `old` must not be used after this line.
    slot = std::move(fresh);
}

bool printOnReportPrinter(const ReportDocument &doc, const QString &docName)
{
    QPrinter &printer = reportPrinter();
    printer.setDocName(docName.isEmpty() ? doc.title : docName);
    const bool ok = ReportRenderer::print(doc, printer);
    // The job's result is taken before the reset, and the reset runs whether or not the job
    // succeeded.
    resetReportPrinter();
    return ok;
}

} // namespace quintor::report
