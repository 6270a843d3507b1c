#pragma once
// The query of registry and search screens: its statement is composed, at every opening,
// from five lists (columns, tables, fixed condition, variable condition, ordering), so that
// filters, searches and sorting change only the list they care about.

#include "db/DataSet.h"

#include <QStringList>

namespace quintor {

class TCOQueryFD : public DataSet {
    Q_OBJECT
public:
    enum class List { Fields, Tables, WhereDef, Where, Order };

    using DataSet::DataSet;

    QStringList SQLFields() const { return m_fields; }
    QStringList SQLTables() const { return m_tables; }
    QStringList SQLWhereDef() const { return m_whereDef; }
    QStringList SQLWhere() const { return m_where; }
    QStringList SQLOrder() const { return m_order; }
    // Assignment copies the lines only when their text differs from the current one.
    void setSQLFields(const QStringList &lines) { assign(m_fields, lines); }
    void setSQLTables(const QStringList &lines) { assign(m_tables, lines); }
    void setSQLWhereDef(const QStringList &lines) { assign(m_whereDef, lines); }
    void setSQLWhere(const QStringList &lines) { assign(m_where, lines); }
    void setSQLOrder(const QStringList &lines) { assign(m_order, lines); }
    QStringList list(List which) const;
    void setList(List which, const QStringList &lines);

    // The statement built from the lists, line by line.
    QString compose() const;

    // Replaces a list and reopens with the bound controls suspended. When reopening fails,
    // the old list is put back and the query reopened; returns false (the caller shows its
    // own message). An error while restoring propagates.
    bool replaceListAndReopen(List which, const QStringList &lines);

protected:
    QString statementToOpen() override { return compose(); }

private:
    static void assign(QStringList &target, const QStringList &lines);
    QStringList m_fields, m_tables, m_whereDef, m_where, m_order;
};

} // namespace quintor
