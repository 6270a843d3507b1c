#pragma once
// Puts a grid's columns in a given order of fields (a look-up field comes last among the
// data set's fields, yet some lists show it among the others), again at every reopening.

#include <QStringList>

namespace quintor {

class DBGrid;

void ordenaColunas(DBGrid *grid, const QStringList &campos);

} // namespace quintor
