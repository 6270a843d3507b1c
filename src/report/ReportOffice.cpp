/*
 * Keeps one ReportOffice for the whole process: setCurrent copies the given value over it, and
 * current reads it.
 */
#include "report/ReportOffice.h"

namespace quintor::report {

namespace {
ReportOffice &instance()
{
    static ReportOffice office;
    return office;
}
} // namespace

const ReportOffice &ReportOffice::current()
{
    return instance();
}

void ReportOffice::setCurrent(const ReportOffice &office)
{
    instance() = office;
}

} // namespace quintor::report
