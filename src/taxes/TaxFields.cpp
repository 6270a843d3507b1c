/*
 * Applies a field's look through a set-up callback kept by the data set. Each TaxLookup value has
 * its own fixed SQL, and its list is opened read-only on the default connection and owned by the
 * given parent.
 */
#include "taxes/TaxFields.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QSqlDatabase>

namespace quintor {

void describeField(DataSet &ds, const QString &name, const FieldLook &look)
{
    // The look is captured by value. The label and visibility are always set, while an empty
    // format or a width of 0 leaves the field's own.
    ds.setFieldSetup(name, [look](Field &f) {
        f.displayLabel = look.label;
        if (!look.displayFormat.isEmpty())
            f.displayFormat = look.displayFormat;
        f.visible = look.visible;
        if (look.displayWidth > 0)
            f.displayWidth = look.displayWidth;
    });
}

QString taxLookupSql(TaxLookup which)
{
    switch (which) {
    case TaxLookup::Moedas:
        return QStringLiteral("SELECT CCODMOEDA, CMOEDA FROM MOEDAS ORDER BY CCODMOEDA");
    case TaxLookup::TiposFederais:
        return QStringLiteral("SELECT CCODIGO, CDESCRICAO, CAMBITO FROM TIPO_IMPOSTO WHERE CAMBITO = 'F' "
                              "ORDER BY CDESCRICAO");
    case TaxLookup::Receitas:
        return QStringLiteral("SELECT CCOD_REC, CDES_REC FROM RECEITAS ORDER BY CCOD_REC");
    case TaxLookup::TiposReceita:
        return QStringLiteral("SELECT CCOD_TIP, CDES_TIP FROM TIPOS_RECEITA ORDER BY CDES_TIP");
    case TaxLookup::Clientes:
        return QStringLiteral("SELECT CCODREDUZIDO, CNOME FROM CLIENTES ORDER BY CNOME");
    }
    // A value outside the enum gives an empty statement.
    return QString();
}

DataSet *openTaxLookup(TaxLookup which, QObject *parent)
{
    // The parent deletes the list along with itself, and the list is opened at once so its rows
    // are ready for a drop-down.
    auto *list = new DataSet(QSqlDatabase::database(), parent);
    list->setSql(taxLookupSql(which));
    list->setReadOnly(true);
    list->open();
    return list;
}

} // namespace quintor
