/*
 * Builds the filter dialog's six rows of field, operator and value controls and turns the rows the
 * user filled into one SQL condition for a TCOQueryFD. Filtrar loads the query's fields into every
 * field combo, runs the dialog modally, then calls condition(). condition() asks rowCondition for
 * each row and joins the non-empty results with AND or OR, following CheckBox1. Choosing a field
 * refills that row's operator combo through campoChanged, so an operator index selects an entry of
 * kSigns for 0 to 5 and an entry of kPatterns from 6 on. m_numberFailed is set during condition()
 * so Filtrar can tell a failed number from a failed date when ConversionError is thrown.
 */
#include "framework/TFormDlgFiltro.h"

#include "db/DbError.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "core/BrFormat.h"
#include "framework/DialogParts.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QValidator>
#include <QVBoxLayout>

namespace quintor {

namespace {

// The SQL signs in the order of comparisonOperators(), so an operator index 0 to 5 picks its sign
// directly: index 3, "é maior ou igual a", gives ">=".
const char *const kSigns[] = {"=", "<>", ">", ">=", "<", "<="};

// Pattern operators: wildcard before, wildcard after, negated.
struct Pattern {
    bool before;
    bool after;
    bool negated;
};
// One entry per patternOperators() item, indexed by operator index minus 6: index 9, "não começa
// com", is kPatterns[3] = {false, true, true}, a trailing wildcard only, negated.
const Pattern kPatterns[] = {
    {true, true, false}, {true, true, true}, {false, true, false},
    {false, true, true}, {true, false, false}, {true, false, true},
};

// A value box holds upper-case text, whether typed, pasted or dropped: the validator sees
// every change of the text and writes it back in upper case.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // Returning Acceptable after the rewrite means no input is ever rejected; only its case
        // changes.
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

TFormDlgFiltro::TFormDlgFiltro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgFiltro"));
    setWindowTitle(QStringLiteral("Filtro"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Campo"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Operador"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Valor"), this), 0, 2);
    // One validator serves all six value edits; it is a child of the dialog, so it lives as long
    // as they do.
    auto *upper = new UpperCaseValidator(this);
    // Rows are numbered from 1 to match the object names cbCampos1 to cbCampos6 that the lookup
    // helpers search for; grid row 0 holds the headings.
    for (int i = 1; i <= Rows; ++i) {
        auto *campos = new QComboBox(this);
        campos->setObjectName(QStringLiteral("cbCampos%1").arg(i));
        campos->setMinimumWidth(180);
        auto *operador = new QComboBox(this);
        operador->setObjectName(QStringLiteral("cbOperador%1").arg(i));
        operador->setMinimumWidth(150);
        auto *valor = new QLineEdit(this);
        valor->setObjectName(QStringLiteral("edValor%1").arg(i));
        valor->setValidator(upper);
        grid->addWidget(campos, i, 0);
        grid->addWidget(operador, i, 1);
        grid->addWidget(valor, i, 2);
        // The row number is captured so the handler knows which operator combo to refill.
        connect(campos, &QComboBox::currentIndexChanged, this, [this, i] { campoChanged(i); });
    }
    layout->addLayout(grid);
    CheckBox1 = new QCheckBox(QStringLiteral("Satisfazer todas as condições"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);
    layout->addWidget(okCancelButtonBox(this));
}

TFormDlgFiltro &TFormDlgFiltro::shared() { return sharedDialog<TFormDlgFiltro>(); }

QStringList TFormDlgFiltro::comparisonOperators()
{
    return {QStringLiteral("é igual a"),          QStringLiteral("é diferente de"),
            QStringLiteral("é maior do que"),     QStringLiteral("é maior ou igual a"),
            QStringLiteral("é menor do que"),     QStringLiteral("é menor ou igual a")};
}

QStringList TFormDlgFiltro::patternOperators()
{
    return {QStringLiteral("contém"),        QStringLiteral("não contém"),     QStringLiteral("começa  com"),
            QStringLiteral("não começa com"), QStringLiteral("termina com"),   QStringLiteral("não termina com")};
}

// Controls are found by object name rather than kept as pointers; a row outside 1 to Rows finds no
// child and yields nullptr.
QComboBox *TFormDlgFiltro::cbCampos(int row) const { return findChild<QComboBox *>(QStringLiteral("cbCampos%1").arg(row)); }
QComboBox *TFormDlgFiltro::cbOperador(int row) const { return findChild<QComboBox *>(QStringLiteral("cbOperador%1").arg(row)); }
QLineEdit *TFormDlgFiltro::edValor(int row) const { return findChild<QLineEdit *>(QStringLiteral("edValor%1").arg(row)); }

Field *TFormDlgFiltro::fieldOfRow(int row) const
{
    const int index = cbCampos(row)->currentIndex();
    // The combo's current index doubles as an index into m_fields because Filtrar adds the items
    // in m_fields order; -1 (no field chosen) gives nullptr.
    return index >= 0 && index < m_fields.size() ? m_fields.at(index) : nullptr;
}

void TFormDlgFiltro::campoChanged(int row)
{
    QComboBox *operador = cbOperador(row);
    // Clearing first leaves a row with no field without operators, so rowCondition sees op < 0 and
    // skips that row.
    operador->clear();
    Field *f = fieldOfRow(row);
    if (!f)
        return;
    operador->addItems(comparisonOperators());
    // A text field gets twelve operators, comparisons at 0 to 5 and patterns at 6 to 11; every
    // other type gets only 0 to 5, so the pattern branch of rowCondition is reached only for
    // String fields.
    if (f->type() == FieldType::String)
        operador->addItems(patternOperators());
    // No operator is preselected, so a row counts only after the user picks one.
    operador->setCurrentIndex(-1);
}

bool TFormDlgFiltro::Filtrar(TCOQueryFD *query)
{
    // oDs and m_fields are read later by condition() and rowCondition, after the modal run
    // returns.
    oDs = query;
    m_fields = query->fields();
    for (int i = 1; i <= Rows; ++i) {
        QComboBox *campos = cbCampos(i);
        // Signals are blocked so that clear() and each addItem() do not call campoChanged; it is
        // called once, explicitly, after the combo is filled.
        campos->blockSignals(true);
        campos->clear();
        for (Field *f : m_fields)
            campos->addItem(f->displayLabel);
        // No field is preselected, so the campoChanged call below leaves the operator combo empty.
        campos->setCurrentIndex(-1);
        campos->blockSignals(false);
        campoChanged(i);
        // Only the values are cleared; CheckBox1 keeps whatever the user left it at.
        edValor(i)->clear();
    }
    // Each use starts on the first criterion, wherever the last one left the focus.
    cbCampos(1)->setFocus();
    // Cancel returns before anything touches the query.
    if (ui().execDialog(*this) != QDialog::Accepted)
        return false;
    QString joined;
    try {
        joined = condition();  // a date that does not convert stops here
    } catch (const ConversionError &) {
        // Only a number failure is handled here; a date failure leaves m_numberFailed false and
        // its ConversionError reaches the caller.
        if (!m_numberFailed)
            throw;
        // A number the database could not read: the query keeps its filter, as when the
        // database refuses a condition.
        MsgInformacao(QStringLiteral("Nãoi foi possível aplicar o filtro solicitado."));
        return false;
    }
    // An empty condition, for example when no row is complete, becomes an empty Where list rather
    // than a list holding one empty line.
    const QStringList lines = joined.isEmpty() ? QStringList() : QStringList{joined};
    if (!query->replaceListAndReopen(TCOQueryFD::List::Where, lines)) {
        MsgInformacao(QStringLiteral("Nãoi foi possível aplicar o filtro solicitado."));
        return false;
    }
    return true;
}

QString TFormDlgFiltro::condition() const
{
    // Reset on each call because an earlier call may have left it set; being mutable, it can be
    // written from this const method.
    m_numberFailed = false;
    QStringList conditions;
    for (int i = 1; i <= Rows; ++i) {
        const QString c = rowCondition(i);
        if (!c.isEmpty())
            conditions << c;
    }
    // With the box unchecked, rows giving "CODIGO=5" and "CODIGO=7" join to "CODIGO=5 OR
    // CODIGO=7"; one condition gets no joiner, and no conditions give an empty string.
    return conditions.join(CheckBox1->isChecked() ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

QString TFormDlgFiltro::rowCondition(int row) const
{
    Field *f = fieldOfRow(row);
    const int op = cbOperador(row)->currentIndex();
    const QString value = edValor(row)->text();
    // A row counts only with a field, an operator and a non-empty value; a value of only spaces is
    // not empty at this point.
    if (!f || op < 0 || value.isEmpty() || !oDs)
        return QString();
    const SqlDialect &dialect = oDs->dialect();
    const QString name = f->fieldName().toUpper();

    // Indices 0 to 5 are comparisons; 6 and above exist only for String fields.
    if (op < 6) {
        const QString sign = QString::fromLatin1(kSigns[op]);
        switch (f->type()) {
        case FieldType::Integer: {
            bool ok = false;
            // The value is parsed and written back with QString::number, so only digits and a sign
            // reach the statement: " 42 " becomes 42, and "4.2" fails.
            const qlonglong n = value.trimmed().toLongLong(&ok);
            if (!ok) {
                // Set before throwing so Filtrar can tell this failure from a date's.
                m_numberFailed = true;
                throw ConversionError::invalidInteger(value);
            }
            return name + sign + QString::number(n);
        }
        case FieldType::Float: {
            bool ok = false;
            // The Brazilian form is tried first ("1.234,5" gives 1234.5), then the C locale; the
            // result is written with '.' as decimal point, in the shortest form that reads back as
            // the same double.
            double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(value.trimmed(), &ok);
            if (!ok)
                d = QLocale::c().toDouble(value.trimmed(), &ok);
            if (!ok) {
                m_numberFailed = true;
                throw ConversionError::invalidFloat(value);
            }
            return name + sign + QString::number(d, 'g', QLocale::FloatingPointShortest);
        }
        case FieldType::DateTime: {
            // An invalid date throws without setting m_numberFailed, so Filtrar lets it propagate.
            const QDate date = parseBrDate(value);
            if (!date.isValid())
                throw ConversionError::invalidDate(value);
            // The day of the column against the typed day, whatever the time of day.
            return dialect.datePart(name) + sign + dialect.dateLiteral(date);
        }
        case FieldType::String:
        case FieldType::Memo:
            // For text columns the dialect receives the raw value and builds the case-insensitive
            // comparison itself.
            return dialect.compareInsensitive(name, sign, value);
        default:
            // Any other type is compared against the value as a quoted literal.
            return name + sign + SqlDialect::quote(value);
        }
    }

    // op is 6 to 11 here, so op - 6 stays within the six entries of kPatterns.
    const Pattern &p = kPatterns[op - 6];
    // pattern is the escaped LIKE literal; plain is the same value with the same wildcards but no
    // escaping, so the two differ only when escaping changed something.
    const QString pattern = SqlDialect::likeLiteral(value, p.before, p.after);
    const QString plain = SqlDialect::quote((p.before ? QStringLiteral("%") : QString()) + value
                                            + (p.after ? QStringLiteral("%") : QString()));
    QString like = dialect.likeInsensitive(name, pattern);
    if (p.negated) {
        // "NAME LIKE x" becomes "NAME NOT LIKE x" (ILIKE likewise).
        if (like.startsWith(name + QLatin1Char(' ')))
            like.insert(name.size() + 1, QStringLiteral("NOT "));
        else
            like = QStringLiteral("NOT (") + like + QLatin1Char(')');
    }
    // Only a value holding a wildcard or the escape character needs the escape clause.
    if (pattern != plain)
        like += SqlDialect::likeEscapeClause();
    // The condition for one row, compared by the dialect without regard to case.
    return like;
}

} // namespace quintor
