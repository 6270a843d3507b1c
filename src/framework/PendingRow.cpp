/*
 * Decides, when a detail window closes, whether its row in edit is dropped or saved, shows why a
 * save failed, and tells the caller whether the window may close.
 */
#include "framework/PendingRow.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "framework/Ui.h"

#include <QMessageBox>

namespace quintor {

bool settlePendingRow(DataSet &rows, const std::function<bool()> &nothingTyped)
{
    if (!rows.isEditing())
        return true;
    try {
        rows.updateRecord();
        // An unchanged row, or one the caller's check finds too thin, is cancelled instead of
        // posted; without nothingTyped only isModified decides.
        if (!rows.isModified() || (nothingTyped && nothingTyped())) {
            rows.cancel();
            return true;
        }
        rows.post();
    } catch (const SilentAbort &) {
        return false;  // a check already told the user why
    } catch (const std::exception &e) {
        ui().message(MessageKind::Critical, QStringLiteral("Erro"), errorMessage(e), QMessageBox::Ok,
                     QMessageBox::Ok);
        return false;
    }
    return true;
}

} // namespace quintor
