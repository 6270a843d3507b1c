#pragma once
// What a detail window does with the row being typed when it closes: a row with nothing of
// substance in it is dropped, any other is saved. A save the database or a check refuses shows
// its reason and keeps the window open, so nothing typed is lost on the way out.

#include <functional>

namespace quintor {

class DataSet;

// True when the window may close. `nothingTyped` tells, for a row that was changed, whether
// what it holds is still too little to keep (a fixed service without its service, say).
bool settlePendingRow(DataSet &rows, const std::function<bool()> &nothingTyped = {});

} // namespace quintor
