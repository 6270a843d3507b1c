#pragma once
// What the tax screens share: the display formats of percentages and amounts, the field
// set-up they all make, and the read-only look-up lists of the tax tables.

#include <QString>
#include <QStringList>

class QObject;

namespace quintor {

class DataSet;

// Percentages are stored as plain numbers (16 means 16 %): the sign is appended, the value
// is not scaled.
inline constexpr char16_t kFormatoPercentual[] = u"#,##0.00%";
inline constexpr char16_t kFormatoValor[] = u"#,##0.00";

struct FieldLook {
    FieldLook(const QString &label_, const QString &displayFormat_ = QString(), bool visible_ = true,
              int displayWidth_ = 0)
        : label(label_), displayFormat(displayFormat_), visible(visible_), displayWidth(displayWidth_)
    {
    }
    QString label;          // grid title, printed header
    QString displayFormat;  // empty: the type's own
    bool visible = true;    // shown in the search grid and the printed list
    int displayWidth = 0;   // in characters; 0: the field's own
};

// The label, format and visibility of a field of `ds`, kept across reopenings.
void describeField(DataSet &ds, const QString &name, const FieldLook &look);

// Read-only lists for the drop-downs, opened on the default connection.
enum class TaxLookup {
    Moedas,            // CCODMOEDA, CMOEDA
    TiposFederais,     // TIPO_IMPOSTO of scope "F" (CCODIGO, CDESCRICAO, CAMBITO) by description
    Receitas,          // CCOD_REC, CDES_REC
    TiposReceita,      // CCOD_TIP, CDES_TIP by description
    Clientes           // every client (CCODREDUZIDO, CNOME) by name
};
QString taxLookupSql(TaxLookup which);
DataSet *openTaxLookup(TaxLookup which, QObject *parent);

} // namespace quintor
