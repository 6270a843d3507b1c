/*
 * Finds one transaction's permission row by scanning the shared data set record by record with
 * valueAt(), reading by row index so its current record is left where it was.
 */
#include "framework/DataSetPermissionSource.h"

#include "db/DataSet.h"

namespace quintor {

bool DataSetPermissionSource::findPermission(const QString &transacao, PermissionRow *row) const
{
    // Rows that could not be read (the query is not open) grant nothing.
    const Field *name = m_rows && m_rows->isActive() ? m_rows->findField(QStringLiteral("CNOMETRANSACAO")) : nullptr;
    // With no readable name column the look-up still reports success and fills the row from
    // deniedPermission(), so an unread table behaves as one that grants nothing.
    if (!name) {
        if (row)
            *row = deniedPermission(transacao);
        return true;
    }
    auto textAt = [this](int r, const char *column) {
        const Field *f = m_rows->findField(QLatin1String(column));
        return f ? m_rows->valueAt(r, f->index()).toString() : QString();
    };
    // Linear scan: the first record whose CNOMETRANSACAO equals the name wins, so later duplicates
    // are ignored; a missing permission column reads as an empty string.
    for (int r = 0; r < m_rows->recordCount(); ++r) {
        if (m_rows->valueAt(r, name->index()).toString() != transacao)
            continue;
        if (row) {
            row->CNOMETRANSACAO = transacao;
            row->CNIVELACESSO = textAt(r, "CNIVELACESSO");
            row->CPODEINCLUIR = textAt(r, "CPODEINCLUIR");
            row->CPODEALTERAR = textAt(r, "CPODEALTERAR");
            row->CPODEAPAGAR = textAt(r, "CPODEAPAGAR");
        }
        return true;
    }
    return false;
}

} // namespace quintor
