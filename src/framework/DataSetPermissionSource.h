#pragma once
// Permission rows read from an open data set over PERMUSER (the data module's query of the
// logged-in user's rows): columns CNOMETRANSACAO, CNIVELACESSO, CPODEINCLUIR, CPODEALTERAR,
// CPODEAPAGAR. The data set is only read, never moved: the screens that use the rows must
// not disturb the shared query's current record. While the data set is not open (the rows
// of the user could not be read) every look-up finds a row that grants nothing.

#include "framework/PermissionSource.h"

namespace quintor {

class DataSet;

class DataSetPermissionSource : public PermissionSource {
public:
    explicit DataSetPermissionSource(const DataSet *rows) : m_rows(rows) {}
    bool findPermission(const QString &transacao, PermissionRow *row) const override;

private:
    const DataSet *m_rows;
};

} // namespace quintor
