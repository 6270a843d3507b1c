/*
 * Holds the process-wide permission source as a plain pointer that setPermissionSource swaps, and
 * provides the yes/no reading of stored rights and the row that grants nothing.
 */
#include "framework/PermissionSource.h"

namespace quintor {

namespace {
PermissionSource *g_source = nullptr;
}

PermissionSource::~PermissionSource() = default;

bool permissionAllows(const QString &value)
{
    if (value.isEmpty())
        return false;
    const QChar c = value.at(0);
    // Only the first character counts: "True" and "yes" allow, while "F", "1" and an empty value
    // do not.
    return c == QLatin1Char('T') || c == QLatin1Char('t') || c == QLatin1Char('Y') || c == QLatin1Char('y');
}

PermissionRow deniedPermission(const QString &transacao)
{
    return {transacao, QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("F"), QStringLiteral("F")};
}

PermissionSource *permissionSource()
{
    return g_source;
}

PermissionSource *setPermissionSource(PermissionSource *source)
{
    PermissionSource *previous = g_source;
    g_source = source;
    return previous;
}

bool MemoryPermissionSource::findPermission(const QString &transacao, PermissionRow *row) const
{
    const auto it = m_rows.constFind(transacao);
    if (it == m_rows.constEnd())
        return false;
    // `row` may be null, which turns the call into a bare presence test.
    if (row)
        *row = it.value();
    return true;
}

} // namespace quintor
