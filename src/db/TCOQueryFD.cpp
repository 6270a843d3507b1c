/*
 * Holds a query as five line lists (fields, tables, default filter, filter, order) and composes
 * them into one SELECT text, one piece per line. list() and setList() give access by List value,
 * with setList() going through the per-list setters. replaceListAndReopen() swaps one list and
 * reopens the query with controls disabled. On a QuintorError it restores the previous lines and
 * reopens again.
 */
#include "db/TCOQueryFD.h"

#include "db/DbError.h"

namespace quintor {

void TCOQueryFD::assign(QStringList &target, const QStringList &lines)
{
    // The joined texts are compared, so assigning equal lines leaves the target untouched.
    if (target.join(QLatin1Char('\n')) != lines.join(QLatin1Char('\n')))
        target = lines;
}

QStringList TCOQueryFD::list(List which) const
{
    switch (which) {
    case List::Fields: return m_fields;
    case List::Tables: return m_tables;
    case List::WhereDef: return m_whereDef;
    case List::Where: return m_where;
    case List::Order: return m_order;
    }
    return {};
}

void TCOQueryFD::setList(List which, const QStringList &lines)
{
    switch (which) {
    case List::Fields: setSQLFields(lines); break;
    case List::Tables: setSQLTables(lines); break;
    case List::WhereDef: setSQLWhereDef(lines); break;
    case List::Where: setSQLWhere(lines); break;
    case List::Order: setSQLOrder(lines); break;
    }
}

QString TCOQueryFD::compose() const
{
    QStringList sql;
    auto addList = [&sql](const QString &keyword, const QStringList &items) {
        // items.first() needs a non-empty list, which is why each call below checks first. Fields
        // {"A","B"} give "SELECT", "A", ", B".
        sql << keyword << items.first();
        for (int i = 1; i < items.size(); ++i)
            sql << QStringLiteral(", ") + items.at(i);
    };
    if (!m_fields.isEmpty())
        addList(QStringLiteral("SELECT"), m_fields);
    if (!m_tables.isEmpty())
        addList(QStringLiteral("FROM"), m_tables);
    if (!m_where.isEmpty() || !m_whereDef.isEmpty()) {
        sql << QStringLiteral("WHERE");
        if (!m_whereDef.isEmpty())
            sql << QStringLiteral(" ( ") << m_whereDef << QStringLiteral(" ) ");
        if (!m_where.isEmpty() && !m_whereDef.isEmpty())
            sql << QStringLiteral(" AND ");
        if (!m_where.isEmpty())
            sql << QStringLiteral(" ( ") << m_where << QStringLiteral(" ) ");
    }
    if (!m_order.isEmpty())
        addList(QStringLiteral("ORDER BY"), m_order);
    return sql.join(QLatin1Char('\n'));
}

bool TCOQueryFD::replaceListAndReopen(List which, const QStringList &lines)
{
    const QStringList remembered = list(which);
    ControlsDisabled suspended(this);
    try {
        setList(which, lines);
        close();
        open();
    } catch (const QuintorError &) {
        setList(which, remembered);
        close();
        open();
        return false;
    }
    return true;
}

} // namespace quintor
