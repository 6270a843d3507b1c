#pragma once
// The screen side of a per-group PDF run: a progress window with "Cancelar" while the files
// are written, then one message saying how many files were written (and, when the user
// cancelled or a file failed, that the run stopped).

#include "report/GroupPdfWriter.h"

class QWidget;

namespace quintor::report {

// Runs `writer` with a progress window over `parent`; the writer's own progress callback is
// replaced. Returns the writer's result after the message.
GroupPdfWriter::Result runGroupPdfWithProgress(GroupPdfWriter &writer, QWidget *parent = nullptr);

// The message of a finished, cancelled or failed run.
QString groupPdfResultMessage(const GroupPdfWriter::Result &result);

} // namespace quintor::report
