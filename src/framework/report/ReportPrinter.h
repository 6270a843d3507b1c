#pragma once
// The program's current printer: the printer set-up dialogs change it, and reports sent
// straight to paper print on it.

class QPrinter;

namespace quintor::report {

QPrinter &reportPrinter();

} // namespace quintor::report
