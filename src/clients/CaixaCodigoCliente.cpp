/*
 * Fits a client-code line edit to the codes already stored. The digit count of the largest
 * CCODREDUZIDO, never fewer than six, sets the box's validator, maximum length and minimum width.
 */
#include "clients/CaixaCodigoCliente.h"

#include "clients/CodigoRegistro.h"
#include "db/Database.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QSqlQuery>

#include <algorithm>

namespace quintor {

int digitosCodigoCliente(const QSqlDatabase &db)
{
    constexpr int kMinimo = 6;
    QSqlQuery q(db);
    runStatement(q, QStringLiteral("SELECT MAX(CCODREDUZIDO) FROM CLIENTES"));
    // With no clients the NULL reads as 0, which has one digit, so six wins; a largest code of
    // 1234567 gives seven.
    const qint64 maior = q.next() ? q.value(0).toLongLong() : 0;
    return std::max(kMinimo, int(QString::number(maior).size()));
}

void preparaCaixaCodigoCliente(QLineEdit *edit, const QSqlDatabase &db)
{
    const int digitos = digitosCodigoCliente(db);
    aceitaSoDigitos(edit, digitos);
    edit->setMaxLength(digitos);
    const QFontMetrics fm(edit->font());
    edit->setMinimumWidth(fm.horizontalAdvance(QString(digitos + 2, QLatin1Char('0'))));
}

} // namespace quintor
