#pragma once
// The integer codes of the small registries: typed by the user (digits only) or, when left
// empty, handed out by the registry's counter when the record is saved.

#include <QString>

class QLineEdit;

namespace quintor {

class DataSet;

// Makes `edit` take up to `maxDigits` digits and nothing else (a code of nine digits is
// always a valid integer).
void aceitaSoDigitos(QLineEdit *edit, int maxDigits = 9);

// Before a save: when `field` holds 0 or nothing (a code left empty), it becomes the next
// number of `counter` plus `offset`; a code the user typed is kept. A typed code may later
// meet the same number from the counter: the database then refuses that save as a duplicate.
void numeraSeVazio(DataSet &ds, const QString &field, const QString &counter, int offset = 0);

} // namespace quintor
