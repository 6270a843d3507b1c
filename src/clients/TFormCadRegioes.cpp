#include "clients/TFormCadRegioes.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"

namespace quintor {

TFormCadRegioes::TFormCadRegioes(QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Regiões"), QString(), parent)
{
    setObjectName(QStringLiteral("FormCadRegioes"));
    QueryMain->setSQLFields({QStringLiteral("CCODREGIAO"), QStringLiteral("CNOME")});
    QueryMain->setSQLTables({QStringLiteral("REGIOES")});
    QueryMain->setSQLOrder({QStringLiteral("CCODREGIAO")});
    QueryMain->setKeyFields({QStringLiteral("CCODREGIAO")});
    setupField(QStringLiteral("CCODREGIAO"), QStringLiteral("Código"), 3);
    setupField(QStringLiteral("CNOME"), QStringLiteral("Nome"), 25);

    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("CCODREGIAO"), 3);
    DBEditNome = addDBEdit(QStringLiteral("Nome"), QStringLiteral("CNOME"), 25);
    // The typed code is completed as it goes into the record (the edit writes it when the
    // user leaves it, presses Enter or saves).
    connect(QueryMain, &DataSet::fieldChanged, this, &TFormCadRegioes::CCODREGIAOChange);

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Regiões");
}

QString TFormCadRegioes::codigoRegiao(const QString &typed)
{
    QString codigo = typed;
    while (codigo.size() <= 2)
        codigo.prepend(QLatin1Char('0'));
    return codigo;
}

void TFormCadRegioes::CCODREGIAOChange(Field *field)
{
    if (!field || field->fieldName().compare(QLatin1String("CCODREGIAO"), Qt::CaseInsensitive) != 0)
        return;
    if (!QueryMain->isEditing() || field->isNull())
        return;
    const QString typed = field->asString();
    const QString codigo = codigoRegiao(typed);
    if (codigo != typed)
        field->setValue(codigo);  // changes it once more, now with three characters
}

void TFormCadRegioes::QueryMainBeforePost(DataSet &ds)
{
    TFormCadPadrao::QueryMainBeforePost(ds);
    // A code that went into the record while the bound controls were suspended did not
    // pass through the rule above.
    Field *codigo = ds.fieldByName(QStringLiteral("CCODREGIAO"));
    if (!codigo->isNull() && codigo->asString().size() <= 2)
        codigo->setValue(codigoRegiao(codigo->asString()));
}

} // namespace quintor
