/*
 * Digits-only code boxes, plus a save-time step that numbers a record from a counter when its code
 * was left empty.
 */
#include "clients/CodigoRegistro.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Seql.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace quintor {

void aceitaSoDigitos(QLineEdit *edit, int maxDigits)
{
    // {0,n} allows an empty box, which numeraSeVazio then fills; the validator is parented to the
    // edit and is deleted with it.
    const QRegularExpression digits(QStringLiteral("\\d{0,%1}").arg(maxDigits));
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
}

void numeraSeVazio(DataSet &ds, const QString &field, const QString &counter, int offset)
{
    Field *code = ds.fieldByName(field);
    // NULL and 0 both count as empty.
    if (!code->isNull() && code->asInteger() != 0)
        return;
    code->setValue(nextSequential(ds.database(), counter) + offset);
}

} // namespace quintor
