#pragma once
// Where the registry screens read the logged-in user's rights: the user's permission rows
// (PERMUSER), one per transaction name (the name of a main-menu item). The data module
// installs a source backed by its query of the user's rows when the user logs in; tests
// install one they fill themselves. With no source installed every look-up finds nothing,
// and a screen without a row grants all of its rights; a source that cannot read the rows
// answers with a row that grants nothing.

#include <QHash>
#include <QString>

namespace quintor {

// One permission row of the user, as stored ("0"/"1" access, "T"/"F" rights).
struct PermissionRow {
    QString CNOMETRANSACAO;
    QString CNIVELACESSO;
    QString CPODEINCLUIR;
    QString CPODEALTERAR;
    QString CPODEAPAGAR;
};

class PermissionSource {
public:
    virtual ~PermissionSource();
    // The row of the current user whose transaction name equals `transacao`; false when the
    // user has none.
    virtual bool findPermission(const QString &transacao, PermissionRow *row) const = 0;
};

// A stored yes/no right: yes when its first character is "T", "t", "Y" or "y".
bool permissionAllows(const QString &value);

// The row that grants nothing: the item not allowed, no record right. What a source answers
// when it cannot tell the user's rights (rights fail closed).
PermissionRow deniedPermission(const QString &transacao);

// The installed source (nullptr when none).
PermissionSource *permissionSource();
// Installs `source` (not owned; nullptr removes it) and returns the previous one.
PermissionSource *setPermissionSource(PermissionSource *source);

// A source held in memory: tests, and a data module that copies the rows at login.
class MemoryPermissionSource : public PermissionSource {
public:
    void setRow(const PermissionRow &row) { m_rows.insert(row.CNOMETRANSACAO, row); }
    void clear() { m_rows.clear(); }
    bool findPermission(const QString &transacao, PermissionRow *row) const override;

private:
    QHash<QString, PermissionRow> m_rows;
};

} // namespace quintor
