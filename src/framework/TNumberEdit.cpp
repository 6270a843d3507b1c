/*
 * A line edit that holds a double and keeps its text and value in step. Keys are filtered in
 * keyPressEvent: acceptsKey checks the character for the kind, then the text the key would produce
 * is built and checked by inRange before QLineEdit applies it. The text becomes the value only in
 * applyText, which runs on Enter and on focus loss; setValue stores a changed value, reformats the
 * text through refreshText with DispFormat and emits valueChanged. Entering the control selects
 * all of its text, and a focusing click selects it again on release.
 */
#include "framework/TNumberEdit.h"

#include "core/BrFormat.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

#include <cmath>

namespace quintor {

TNumberEdit::TNumberEdit(QWidget *parent) : QLineEdit(parent)
{
    // The kind starts as FloatingPointValue, so a new edit uses the float format and shows 0 in
    // it.
    DispFormat = defaultDisplayFormat(FNumberEditType);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(121, 25);
    refreshText();
}

QString TNumberEdit::defaultDisplayFormat(NumberEditType type)
{
    // parseText treats "(" as a minus sign, which matches the parenthesised second section of the
    // float format.
    return type == FloatingPointValue ? QStringLiteral("#,0.00;(#,0.00)") : QStringLiteral("0;-0");
}

void TNumberEdit::setEntryRequired(NumberEditType type)
{
    FNumberEditType = type;
    // Any custom display format is overwritten, so a format must be set after the kind.
    setDisplayFormat(defaultDisplayFormat(type));
}

void TNumberEdit::setDisplayFormat(const QString &format)
{
    DispFormat = format;
    refreshText();
}

void TNumberEdit::setValue(double value)
{
    // The comparison is exact; setting the current value neither rewrites the text nor emits
    // valueChanged.
    if (value == FieldValue)
        return;
    FieldValue = value;
    refreshText();
    Q_EMIT valueChanged(FieldValue);
}

void TNumberEdit::refreshText()
{
    setText(formatFloat(DispFormat, FieldValue));
}

bool TNumberEdit::parseText(const QString &text, double *value, QChar decimalSeparator)
{
    // The sign is taken from the whole text before filtering, so "(1.234,50)" keeps "1234,50" and
    // is marked negative.
    const bool negative = text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('('));
    QString kept;
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == decimalSeparator)
            kept += c;
    // Text with no digits or separator, such as "-" or an emptied field, converts to 0 and counts
    // as valid.
    if (kept.isEmpty()) {
        *value = 0;
        return true;
    }
    // The kept separator is turned into a comma before parseBrFloat, so a caller passing another
    // separator still hands it a comma-based number.
    kept.replace(decimalSeparator, QLatin1Char(','));
    bool ok = false;
    const double v = parseBrFloat(kept, &ok);
    if (!ok)
        return false;
    *value = negative ? -v : v;
    return true;
}

void TNumberEdit::applyText()
{
    double v = 0;
    bool ok = parseText(text(), &v, FormatoBR.decimalSeparator);
    // An integer kind only takes whole numbers of its range (a pasted "1,5" or "70000").
    if (ok) {
        switch (FNumberEditType) {
        // Pasted text skips the key filter, so the kind is checked here: "1,5" fails because 1.5
        // differs from trunc(1.5), and "70000" fails the 16-bit range.
        case IntegerValue: ok = v == std::trunc(v) && v >= -32768 && v <= 32767; break;
        case LongintValue: ok = v == std::trunc(v) && v >= -2147483648.0 && v <= 2147483647.0; break;
        case WordValue: ok = v == std::trunc(v) && v >= 0 && v <= 65535; break;
        case FloatingPointValue: break;
        }
    }
    // A failed conversion beeps through the ui() seam and shows the old value again; FieldValue
    // does not change.
    if (!ok) {
        ui().beep();
        refreshText();
        return;
    }
    // With an unchanged value setValue would return early, so the typed text is reformatted here
    // instead.
    if (v == FieldValue)
        refreshText();
    else
        setValue(v);
}

bool TNumberEdit::acceptsKey(QChar key) const
{
    // Only the float kind accepts separators; WordValue takes digits alone, so an unsigned value
    // can never be typed with a sign.
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    switch (FNumberEditType) {
    case IntegerValue:
    case LongintValue:
        return digit || key == QLatin1Char('-');
    case FloatingPointValue:
        return digit || key == QLatin1Char('-') || key == QLatin1Char('.')
               || key == FormatoBR.thousandSeparator || key == FormatoBR.decimalSeparator;
    case WordValue:
        return digit;
    }
    return false;
}

// Checks the text the key would produce, so typing that would leave the kind's range is refused
// before it appears.
bool TNumberEdit::inRange(const QString &newText) const
{
    switch (FNumberEditType) {
    case IntegerValue: {
        // A lone "-" is a number still being typed; toInt fails on it and would refuse the first
        // key otherwise.
        if (newText == QLatin1String("-"))
            return true;
        bool ok = false;
        const int v = newText.toInt(&ok);
        return ok && v >= -32768 && v <= 32767;
    }
    case LongintValue: {
        const bool negative = newText.contains(QLatin1Char('-'));
        QString digits = newText;
        digits.remove(QLatin1Char('-'));
        // Digit strings are compared as text, which is valid only at equal length: with 10 digits
        // "2147483648" passes only after a minus, and 11 digits always fail.
        if (digits.size() > 10)
            return false;
        if (digits.size() == 10)
            return digits <= (negative ? QLatin1String("2147483648") : QLatin1String("2147483647"));
        return true;
    }
    case WordValue: {
        bool ok = false;
        const qlonglong v = newText.toLongLong(&ok);
        // The minus key is not accepted for this kind, so only the upper bound needs a check.
        return ok && v < 65536;
    }
    case FloatingPointValue:
        return true;
    }
    return true;
}

void TNumberEdit::pasteFromClipboard()
{
    // Pasting goes ahead only when the clipboard holds non-empty text; otherwise the user gets an
    // information message instead of nothing.
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (mime && mime->hasText() && !mime->text().isEmpty())
        paste();
    else
        MsgInformacao(QStringLiteral("Área de transferência está vazia."));
}

void TNumberEdit::keyPressEvent(QKeyEvent *event)
{
    // Shortcuts are handled first so their event text never reaches the one-character filter
    // below, which would discard it.
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (hasSelectedText())
            cut();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        undo();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The value is current before the form's default button reads it.
        applyText();
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Deletions are not range-checked; what they leave, even "-" or an empty field, is judged by
    // applyText.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event); // caret movement, Tab, Esc
        return;
    }
    // Text of more than one character, or a key the kind refuses, is accepted as handled so it
    // goes no further.
    if (typed.size() != 1 || !acceptsKey(typed.at(0))) {
        event->accept(); // discarded
        return;
    }
    const QChar c = typed.at(0);
    const QString current = text();
    // The typed character replaces the selection, or is inserted at the caret when there is none.
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selLength = hasSelectedText() ? int(selectedText().size()) : 0;
    const QString selected = current.mid(selStart, selLength);

    if (c == QLatin1Char('-')) {
        // A minus is allowed only as the first character, at the caret or at the start of a
        // selection.
        if (selStart != 0) {
            event->accept();
            return;
        }
    } else if (c == FormatoBR.decimalSeparator) {
        // The decimal separator only looks for another one; the minus rule below is for
        // digits, "." and the thousands separator.
        if (current.contains(c) && !selected.contains(c)) {
            event->accept();
            return;
        }
    } else if (selStart == 0 && current.startsWith(QLatin1Char('-')) && selLength == 0) {
        event->accept();
        return;
    }
    // For example, IntegerValue "3276" with the caret at the end and '8' typed gives "32768",
    // which inRange refuses.
    const QString newText = current.left(selStart) + c + current.mid(selStart + selLength);
    if (!inRange(newText)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumberEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Everything is selected so the first key typed replaces the whole value.
    selectAll();
    // The press of a focusing click places the caret and clears this selection, so the flag lets
    // the release select everything again.
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
}

void TNumberEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        // A drag during the click leaves its own selection, and that selection is kept.
        if (!hasSelectedText())
            selectAll();
    }
}

void TNumberEdit::focusOutEvent(QFocusEvent *event)
{
    // A pop-up menu (the edit's own context menu) does not leave the control.
    if (event->reason() != Qt::PopupFocusReason)
        applyText();
    QLineEdit::focusOutEvent(event);
}

} // namespace quintor
