/*
 * Runs the single-field search dialog. Pesquisar picks the editor for the field's type, shows the
 * dialog modally and, on OK, calls search(). search() turns the typed text into a matching
 * function and walks the data set's rows from the first, moving to the first match. Integer and
 * Float fields use the numeric edit; the others use the line edit with the field's edit mask, or
 * the date mask for dates. The helpers bring typed values and record values to the same text form,
 * so a prefix test works for numbers as it does for text.
 */
#include "framework/TFormDlgPesq.h"

#include "db/DataSet.h"
#include "core/BrFormat.h"
#include "framework/DialogParts.h"
#include "framework/EditMask.h"
#include "framework/Mensagens.h"
#include "framework/TNumberEdit.h"
#include "framework/Ui.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace quintor {

namespace {

// Used both when the editor is set up and in search() when the mask is taken off the typed text,
// so both places see the same mask.
const QString kDateMask = QStringLiteral("99/99/99;1; ");

QString quoted(const QString &value) { return QLatin1Char('"') + value + QLatin1Char('"'); }

// Text typed in a mask, up to its last typed character (a prefix to look for).
QString typedPrefix(const QString &mask, const QString &editText)
{
    // With a mask, the trailing characters that are neither letters nor digits (blanks and
    // literals left after the last typed character) are dropped, which leaves a prefix of the
    // value.
    QString value = mask.isEmpty() ? editText : maskedValue(mask, editText);
    if (!mask.isEmpty())
        while (!value.isEmpty() && !value.back().isLetterOrNumber())
            value.chop(1);
    return value;
}

QString numberText(double value)
{
    // Ten fixed decimals, then trailing zeros and a bare point removed: 2.5 gives "2.5000000000"
    // and then "2.5"; 3 gives "3.0000000000" and then "3".
    return QString::number(value, 'f', 10).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// A real as typed or as the numeric edit shows it once left: "1.234,5", "1234.5", "-5" and
// its display "(5,00)".
bool parseReal(const QString &typed, double *value)
{
    QString text = typed.trimmed();
    bool negative = false;
    // Parentheses mark a negative as the numeric edit displays it: "(5,00)" becomes negative with
    // the text "5,00".
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    } else if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1).trimmed();
    }
    // A second sign after one was removed, as in "--5" or "(-5)", is rejected.
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
        return false;
    bool ok = false;
    // The Brazilian form is tried first ("1.234,5" gives 1234.5); failing that, commas become
    // points and the C locale is tried.
    double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text, &ok);
    if (!ok)
        d = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    // *value is written only on success.
    if (ok)
        *value = negative ? -d : d;
    return ok;
}

} // namespace

TFormDlgPesq::TFormDlgPesq(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgPesq"));
    setWindowTitle(QStringLiteral("Pesquisar"));
    auto *layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(this);
    auto *inner = new QVBoxLayout(GroupBox1);
    EditExpressao = new QLineEdit(GroupBox1);
    EditExpressao->setObjectName(QStringLiteral("EditExpressao"));
    NumberEdit = new TNumberEdit(GroupBox1);
    NumberEdit->setObjectName(QStringLiteral("NumberEdit"));
    inner->addWidget(EditExpressao);
    inner->addWidget(NumberEdit);
    layout->addWidget(GroupBox1);
    layout->addWidget(okCancelButtonBox(this));
    setMinimumWidth(300);
}

TFormDlgPesq &TFormDlgPesq::shared() { return sharedDialog<TFormDlgPesq>(); }

bool TFormDlgPesq::Pesquisar(DataSet *ds, const QString &fieldName)
{
    oDs = ds;
    sFname = fieldName;
    Field *f = ds->fieldByName(fieldName);
    GroupBox1->setTitle(f->displayLabel);
    EditExpressao->hide();
    NumberEdit->hide();
    // The previous field's mask is removed before the text is cleared, and the new field's mask is
    // set afterwards; a DateTime field then replaces it with kDateMask.
    applyEditMask(EditExpressao, QString());
    EditExpressao->clear();
    NumberEdit->setValue(0);
    applyEditMask(EditExpressao, f->editMask);
    // m_number decides which editor is shown and which one search() reads.
    m_number = false;
    switch (f->type()) {
    case FieldType::Integer:
        m_number = true;
        NumberEdit->setEntryRequired(TNumberEdit::LongintValue);
        break;
    case FieldType::Float:
        m_number = true;
        NumberEdit->setEntryRequired(TNumberEdit::FloatingPointValue);
        break;
    case FieldType::DateTime:
        applyEditMask(EditExpressao, kDateMask);
        break;
    default:
        break;
    }
    // The cast gives both branches of the conditional one type.
    QWidget *editor = m_number ? static_cast<QWidget *>(NumberEdit) : EditExpressao;
    editor->show();
    editor->setFocus();
    // Cancel leaves the data set where it was.
    if (ui().execDialog(*this) != QDialog::Accepted)
        return false;
    return search();
}

bool TFormDlgPesq::search()
{
    Field *f = oDs->fieldByName(sFname);
    const FieldType type = f->type();
    // The same mask Pesquisar set on the edit, so the prefix is taken with the mask the user saw.
    const QString mask = type == FieldType::DateTime ? kDateMask : f->editMask;
    // displayText keeps the mask's literals and blanks, which typedPrefix then strips.
    const QString value = m_number ? NumberEdit->text().trimmed() : EditExpressao->displayText();

    // What a record's value must begin with, in the form it is compared.
    std::function<bool(const QVariant &)> matches;
    if (type == FieldType::Integer) {
        bool ok = false;
        // Points are taken as thousands separators: "1.234" becomes 1234. Parsing also normalises
        // the prefix, so "007" looks for "7".
        const QString digits = QString(value).remove(QLatin1Char('.'));
        const qlonglong n = digits.toLongLong(&ok);
        if (!ok) {
            MsgInformacao(quoted(value) + QStringLiteral(" não é um valor inteiro válido."));
            return false;
        }
        const QString prefix = QString::number(n);
        // A prefix test on the text: typing 12 finds 12, 120 or 1234.
        matches = [prefix](const QVariant &v) { return !v.isNull() && v.toString().startsWith(prefix); };
    } else if (type == FieldType::Float) {
        double d = 0;
        if (!parseReal(value, &d)) {
            MsgInformacao(quoted(value) + QStringLiteral(" não é um valor Real válido."));
            return false;
        }
        // Both sides go through numberText, so typing 2,5 finds 2.5 or 2.55.
        const QString prefix = numberText(d);
        matches = [prefix](const QVariant &v) { return !v.isNull() && numberText(v.toDouble()).startsWith(prefix); };
    } else if (type == FieldType::DateTime) {
        const QDate date = parseBrDate(value.trimmed());
        if (!date.isValid()) {
            MsgInformacao(quoted(value) + QStringLiteral(" não é uma data ou hora válida."));
            return false;
        }
        // A date matches the whole day, whatever the time; there is no prefix test for dates.
        matches = [date](const QVariant &v) { return !v.isNull() && v.toDateTime().date() == date; };
    } else {
        const QString prefix = typedPrefix(mask, value);
        // Boolean values are compared on f->displayText rather than on the raw value.
        const bool boolean = type == FieldType::Boolean;
        matches = [prefix, boolean, f](const QVariant &v) {
            if (v.isNull())
                return false;
            const QString text = boolean ? f->displayText(v) : v.toString();
            // Case is ignored; an empty prefix matches any value that is not null.
            return text.startsWith(prefix, Qt::CaseInsensitive);
        };
    }
    // A linear scan from the first row; the first match wins, and the current record moves only
    // when a match is found.
    for (int row = 0; row < oDs->recordCount(); ++row) {
        if (matches(oDs->valueAt(row, f->index()))) {
            oDs->setRecNo(row);
            return true;
        }
    }
    return false;
}

} // namespace quintor
