/*
 * Keeps one high-resolution QPrinter, built on the first call and shared for the rest of the run.
 */
#include "framework/report/ReportPrinter.h"

#include <QPrinter>

namespace quintor::report {

QPrinter &reportPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

} // namespace quintor::report
