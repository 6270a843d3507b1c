#pragma once
// Brazilian display and typing rules for every data set field: display formats ("#,##0.00",
// "dd/mm/yyyy") through BrFormat, and dates typed with two-digit years read in the same
// century window as the edit controls. Idempotent; called by the program at start and by
// the grids, widgets and reports that show field values.

namespace quintor {
void ensureFieldFormatting();
}
