/*
 * A line edit bound to a field. refresh shows the edit form of the value while editing and the
 * display text otherwise, fitted to the edit mask. Typing sets m_pending, and updateRecord writes
 * the unmasked, case-converted text on Enter, on focus loss or when the link asks. m_updating
 * marks the edit's own setText calls so they are neither taken as typing nor re-entered.
 */
#include "framework/DBEdit.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "framework/EditMask.h"
#include "framework/FieldDataLink.h"

#include <QKeyEvent>
#include <QLocale>

namespace quintor {

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent), m_link(new FieldDataLink(this))
{
    m_link->onRefresh = [this] { refresh(); };
    m_link->onStateChanged = [this] { stateChanged(); };
    m_link->onUpdateRecord = [this] { updateRecord(); };
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_updating)
            return;
        // Pasted text: the typed keys are already converted in keyPressEvent.
        const QString converted = convertCase(text);
        // Rewriting is skipped when an input mask is set, and the cursor stays where the user left
        // it.
        if (converted != text && inputMask().isEmpty()) {
            const int pos = cursorPosition();
            m_updating = true;
            setText(converted);
            setCursorPosition(pos);
            m_updating = false;
        }
        m_pending = true;
    });
    connect(this, &QLineEdit::returnPressed, this, [this] { updateRecord(); });
    stateChanged();
}

void DBEdit::setDataSet(DataSet *dataSet) { m_link->setDataSet(dataSet); }
DataSet *DBEdit::dataSet() const { return m_link->dataSet(); }
void DBEdit::setDataField(const QString &name) { m_link->setFieldName(name); }
QString DBEdit::dataField() const { return m_link->fieldName(); }
Field *DBEdit::field() const { return m_link->field(); }

void DBEdit::setCharCase(CharCase charCase)
{
    // Text already shown is not converted again; only later typing and writes are.
    m_charCase = charCase;
}

void DBEdit::setEditMask(const QString &mask)
{
    m_editMask = mask;
    applyFieldSettings();
    refresh();
}

QString DBEdit::effectiveEditMask() const
{
    // The edit's own mask takes precedence over the field's.
    if (!m_editMask.isEmpty())
        return m_editMask;
    Field *f = field();
    return f ? f->editMask : QString();
}

QString DBEdit::convertCase(const QString &text) const
{
    switch (m_charCase) {
    case UpperCase: return text.toUpper();
    case LowerCase: return text.toLower();
    default: return text;
    }
}

void DBEdit::applyFieldSettings()
{
    const QString mask = effectiveEditMask();
    // The flag is set while the mask is applied, so refresh returns at once if it is reached
    // meanwhile.
    m_updating = true;
    applyEditMask(this, mask);
    Field *f = field();
    // A string field with no mask is limited to its size; otherwise the limit goes back to 32767.
    if (mask.isEmpty() && f && (f->type() == FieldType::String) && f->size > 0)
        setMaxLength(f->size);
    else if (mask.isEmpty())
        setMaxLength(32767);
    m_updating = false;
}

void DBEdit::stateChanged()
{
    // Lookup fields stay read-only even while the data set is editing.
    setReadOnly(!m_link->canModify() || (field() && field()->kind() == FieldKind::Lookup));
}

// The value as the user edits it: numbers without thousands separators, dates as
// dd/mm/yyyy, text as stored.
QString DBEdit::valueText() const
{
    Field *f = field();
    if (!f)
        return QString();
    const QVariant v = f->value();
    if (v.isNull())
        return QString();
    if (!m_link->editing())
        return f->displayText();
    switch (f->type()) {
    case FieldType::Float: {
        // For example, 1234.5 prints as "1234.5000000000", trailing zeros are chopped, and it
        // becomes "1234,5"; 3.0 loses the point as well and gives "3".
        QString t = QString::number(v.toDouble(), 'f', 10);
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
            t.chop(1);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        // A mask of a two-digit year ("!99/99/00;1; ") takes the date as it is typed there.
        if (effectiveEditMask().section(QLatin1Char(';'), 0, 0).remove(QLatin1Char('!')).size() == 8)
            return dt.toString(QStringLiteral("dd/MM/yy"));
        // A time of midnight is taken as a bare date.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return f->asString();
    }
}

void DBEdit::refresh()
{
    if (m_updating)
        return;
    applyFieldSettings();
    const QString mask = effectiveEditMask();
    const QString value = valueText();
    m_updating = true;
    // While editing, a masked text field is laid out to the mask's positions.
    if (!mask.isEmpty() && m_link->editing() && field() && field()->type() == FieldType::String)
        setText(formatMaskText(mask, value));
    else {
        // A stored value longer than the field's width is shown whole: the edit would cut it
        // and a save would store it cut.
        if (mask.isEmpty() && value.size() > maxLength())
            setMaxLength(int(value.size()));
        setText(value);
    }
    m_updating = false;
    // Any pending typed text is discarded by the refresh.
    m_pending = false;
}

void DBEdit::reset() { refresh(); }

void DBEdit::updateRecord()
{
    if (!m_pending || !m_link->canModify())
        return;
    Field *f = field();
    const QString mask = effectiveEditMask();
    // With a mask, the text is unmasked through maskedValue before it is written.
    QString value = mask.isEmpty() ? text() : maskedValue(mask, displayText());
    value = convertCase(value);
    // Blank text clears a field that is not text; on an error the typed text stays for the
    // user to correct.
    const bool blank = value.isEmpty() && f->type() != FieldType::String && f->type() != FieldType::Memo;
    writeField(f, blank ? QVariant() : QVariant(value), m_updating);
    refresh();
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    // Only letters are converted; the key event is rebuilt with the converted text so the typed
    // character is inserted already converted.
    if (m_charCase != Normal && !event->text().isEmpty() && event->text().at(0).isLetter()) {
        const QString converted = convertCase(event->text());
        if (converted != event->text()) {
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), converted, event->isAutoRepeat(),
                           ushort(event->count()));
            QLineEdit::keyPressEvent(&copy);
            event->setAccepted(copy.isAccepted());
            return;
        }
    }
    // Escape with pending text restores the field's value; without pending text, the key goes on
    // to QLineEdit as usual.
    if (event->key() == Qt::Key_Escape && m_pending) {
        refresh();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the edit writes any pending text after the base handling.
    updateRecord();
}

} // namespace quintor
