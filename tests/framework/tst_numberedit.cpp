// The numeric edit: display formats, keys accepted per kind, ranges, reading the text back
// into the value, focus behaviour and the clipboard keys, through real key events.

#include "core/BrFormat.h"
#include "framework/ScriptedUi.h"
#include "framework/TNumberEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace quintor;

// Registers the enum with the meta-type system so it can be a QTest column type and be read back
// with QFETCH.
Q_DECLARE_METATYPE(quintor::TNumberEdit::NumberEditType)

class TstNumberEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void display_data();
    void display();
    void sameValueLeavesTextAlone();
    void properties();
    void keys_data();
    void keys();
    void nonAsciiKeysDiscarded();
    void readingText_data();
    void readingText();
    void focusSelectsAndLeavingReads();
    void returnReadsTheText();
    void clipboardKeys();
};

// A fresh edit is the floating-point kind, shows 0 as "0,00", is right-aligned and uses Brazilian
// separators. The three integer kinds share the default format "0;-0".
void TstNumberEdit::defaults()
{
    TNumberEdit e;
    QCOMPARE(e.entryRequired(), TNumberEdit::FloatingPointValue);
    // The part before ';' formats positive values and the part after it negative ones. This is why
    // -1234.5 displays in parentheses.
    QCOMPARE(e.displayFormat(), QStringLiteral("#,0.00;(#,0.00)"));
    QCOMPARE(e.value(), 0.0);
    QCOMPARE(e.text(), QStringLiteral("0,00"));
    QVERIFY(e.alignment() & Qt::AlignRight);
    QCOMPARE(e.size(), QSize(121, 25));
    QCOMPARE(e.formatoBR().decimalSeparator, QLatin1Char(','));
    QCOMPARE(e.formatoBR().thousandSeparator, QLatin1Char('.'));
    QCOMPARE(e.formatoBR().currencyString, QStringLiteral("R$ "));
    QCOMPARE(e.formatoBR().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    for (auto kind : {TNumberEdit::IntegerValue, TNumberEdit::LongintValue, TNumberEdit::WordValue})
        QCOMPARE(TNumberEdit::defaultDisplayFormat(kind), QStringLiteral("0;-0"));
}

// An empty format column means the kind's default is used. For example, 1234.5 under "#,0.00"
// groups with '.' and uses ',' as decimal, giving "1.234,50", and "000" pads 7 to "007".
void TstNumberEdit::display_data()
{
    QTest::addColumn<TNumberEdit::NumberEditType>("kind");
    QTest::addColumn<QString>("format"); // empty: the kind's default
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("float positive") << TNumberEdit::FloatingPointValue << "" << 1234.5 << "1.234,50";
    QTest::newRow("float negative in parentheses") << TNumberEdit::FloatingPointValue << "" << -1234.5
                                                   << "(1.234,50)";
    QTest::newRow("integer") << TNumberEdit::IntegerValue << "" << -42.0 << "-42";
    QTest::newRow("longint") << TNumberEdit::LongintValue << "" << 2147483647.0 << "2147483647";
    QTest::newRow("word") << TNumberEdit::WordValue << "" << 65535.0 << "65535";
    QTest::newRow("own format") << TNumberEdit::FloatingPointValue << "#,##0.00%" << 16.0 << "16,00%";
    QTest::newRow("code format") << TNumberEdit::LongintValue << "000" << 7.0 << "007";
}

void TstNumberEdit::display()
{
    QFETCH(TNumberEdit::NumberEditType, kind);
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    TNumberEdit e;
    e.setEntryRequired(kind);
    // Setting the kind also sets the display format to that kind's default.
    QCOMPARE(e.displayFormat(), TNumberEdit::defaultDisplayFormat(kind));
    if (!format.isEmpty())
        e.setDisplayFormat(format); // a format stored after the kind overrides its default
    e.setValue(value);
    QCOMPARE(e.text(), text);
    // Changing the kind again resets the format to the kind's default and redisplays.
    e.setEntryRequired(kind);
    QCOMPARE(e.text(), formatFloat(TNumberEdit::defaultDisplayFormat(kind), value));
}

// setValue with a value equal to the current one neither emits valueChanged nor rewrites the text.
// The typed text "5,0" therefore survives, and only the first change from 0 to 5 emits.
void TstNumberEdit::sameValueLeavesTextAlone()
{
    TNumberEdit e;
    QSignalSpy spy(&e, &TNumberEdit::valueChanged);
    e.setValue(5);
    QCOMPARE(spy.size(), 1);
    e.setText(QStringLiteral("5,0"));
    e.setValue(5);
    QCOMPARE(e.text(), QStringLiteral("5,0"));
    QCOMPARE(spy.size(), 1);
}

void TstNumberEdit::properties()
{
    TNumberEdit e;
    // setProperty returns true only for properties the class declares under these names. The enum
    // must be wrapped with QVariant::fromValue.
    QVERIFY(e.setProperty("EntryRequired", QVariant::fromValue(TNumberEdit::WordValue)));
    QVERIFY(e.setProperty("Value", 12.0));
    QCOMPARE(e.text(), QStringLiteral("12"));
    // Changing the format redisplays the unchanged value 12 under "0000", giving "0012". The value
    // itself stays 12.
    QVERIFY(e.setProperty("DisplayFormat", QStringLiteral("0000")));
    QCOMPARE(e.text(), QStringLiteral("0012"));
    QCOMPARE(e.property("Value").toDouble(), 12.0);
}

// Each row sets the initial text and a caret or selection, types the keys as real key events, and
// compares the resulting text. Rejected keys are dropped one by one while the rest are inserted.
void TstNumberEdit::keys_data()
{
    QTest::addColumn<TNumberEdit::NumberEditType>("kind");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength"); // 0: caret at selStart
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    const auto F = TNumberEdit::FloatingPointValue;
    const auto I = TNumberEdit::IntegerValue;
    const auto L = TNumberEdit::LongintValue;
    const auto W = TNumberEdit::WordValue;
    // In float mode only one comma is allowed, unless the selection being replaced contains the
    // existing one. Minus is taken only at position 0, and no range limit applies.
    QTest::newRow("float: letters and second comma discarded") << F << "" << 0 << 0 << "12a3,4,5" << "123,45";
    QTest::newRow("float: thousands separator") << F << "" << 0 << 0 << "1.234,5" << "1.234,5";
    QTest::newRow("float: blanks and signs discarded") << F << "" << 0 << 0 << "1 +2*" << "12";
    QTest::newRow("float: comma replacing a selected comma") << F << "1,5" << 0 << 3 << "," << ",";
    QTest::newRow("float: comma over a selection without one") << F << "1,5" << 0 << 1 << "," << "1,5";
    QTest::newRow("float: comma at the end when one exists") << F << "1,5" << 3 << 0 << "," << "1,5";
    QTest::newRow("float: minus only at the first position") << F << "5" << 1 << 0 << "-" << "5";
    QTest::newRow("float: minus at the first position") << F << "5" << 0 << 0 << "-" << "-5";
    QTest::newRow("float: no range") << F << "" << 0 << 0 << "99999999999999" << "99999999999999";
    // In front of an existing minus, digits and dots are refused, but a comma is taken if the text
    // has none yet.
    QTest::newRow("digit in front of a minus discarded") << F << "-5" << 0 << 0 << "3" << "-5";
    QTest::newRow("dot in front of a minus discarded") << F << "-5" << 0 << 0 << "." << "-5";
    QTest::newRow("comma in front of a minus taken") << F << "-5" << 0 << 0 << "," << ",-5";
    QTest::newRow("comma in front of a minus, one already there") << F << "-5,1" << 0 << 0 << "," << "-5,1";
    QTest::newRow("digit after the minus") << F << "-5" << 1 << 0 << "3" << "-35";
    QTest::newRow("digit over a selected minus") << F << "-5" << 0 << 1 << "3" << "35";
    // For the integer kinds, a key is kept only if the resulting text stays within the kind's
    // range. For example, "3276" plus "8" gives 32768, above 32767, so the 8 is dropped. A lone
    // "-" is accepted.
    QTest::newRow("integer: top of range") << I << "" << 0 << 0 << "32767" << "32767";
    QTest::newRow("integer: above range") << I << "" << 0 << 0 << "32768" << "3276";
    QTest::newRow("integer: bottom of range") << I << "" << 0 << 0 << "-32768" << "-32768";
    QTest::newRow("integer: below range") << I << "" << 0 << 0 << "-32769" << "-3276";
    QTest::newRow("integer: minus alone") << I << "" << 0 << 0 << "-" << "-";
    QTest::newRow("integer: minus later discarded") << I << "" << 0 << 0 << "5-" << "5";
    QTest::newRow("integer: no separators") << I << "" << 0 << 0 << "1.5,2" << "152";
    QTest::newRow("integer: second minus does not convert") << I << "-5" << 0 << 0 << "-" << "-5";
    // Replacing the selected last digit: '9' gives 32769, which is refused, so the text stays the
    // same; '0' gives 32760, which is kept.
    QTest::newRow("integer: selection replaced, out of range") << I << "32767" << 4 << 1 << "9" << "32767";
    QTest::newRow("integer: selection replaced, in range") << I << "32767" << 4 << 1 << "0" << "32760";
    QTest::newRow("longint: top") << L << "" << 0 << 0 << "2147483647" << "2147483647";
    // The Longint range, as these rows show, is -2147483648 through 2147483647.
    QTest::newRow("longint: 2147483648 refused") << L << "" << 0 << 0 << "2147483648" << "214748364";
    QTest::newRow("longint: -2147483648 accepted") << L << "" << 0 << 0 << "-2147483648" << "-2147483648";
    QTest::newRow("longint: -2147483649 refused") << L << "" << 0 << 0 << "-2147483649" << "-214748364";
    QTest::newRow("longint: eleven digits") << L << "" << 0 << 0 << "12345678901" << "1234567890";
    QTest::newRow("longint: ten digits below the limit") << L << "" << 0 << 0 << "1999999999" << "1999999999";
    QTest::newRow("word: top") << W << "" << 0 << 0 << "65535" << "65535";
    QTest::newRow("word: above") << W << "" << 0 << 0 << "65536" << "6553";
    // Word has no negative values, so the minus is dropped and the 5 kept. As with the other
    // integer kinds, separators are dropped.
    QTest::newRow("word: no minus") << W << "" << 0 << 0 << "-5" << "5";
    QTest::newRow("word: no separators") << W << "" << 0 << 0 << "1,5.0" << "150";
}

void TstNumberEdit::keys()
{
    QFETCH(TNumberEdit::NumberEditType, kind);
    QFETCH(QString, initial);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    TNumberEdit e;
    e.setEntryRequired(kind);
    // setText bypasses the key filter, so any initial text can be placed before typing.
    e.setText(initial);
    if (selLength > 0)
        e.setSelection(selStart, selLength);
    else
        e.setCursorPosition(selStart);
    QTest::keyClicks(&e, keys);
    QCOMPARE(e.text(), expected);
}

void TstNumberEdit::nonAsciiKeysDiscarded()
{
    TNumberEdit e;
    e.setText(QStringLiteral(""));
    // Each character is sent as text with Key_unknown, so only the text reaches the filter.
    // Non-ASCII characters are dropped.
    for (const QChar ch : QString::fromUtf8("1ç2é"))
        QTest::sendKeyEvent(QTest::Click, &e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QCOMPARE(e.text(), QStringLiteral("12"));
    // Backspace and Delete edit as usual.
    e.setCursorPosition(2);
    QTest::keyClick(&e, Qt::Key_Backspace);
    QCOMPARE(e.text(), QStringLiteral("1"));
    e.setCursorPosition(0);
    QTest::keyClick(&e, Qt::Key_Delete);
    QCOMPARE(e.text(), QString());
}

// applyText converts the text into the value and redisplays it in the display format. If the text
// does not convert, the previous value 7 is kept and one beep is recorded. Parentheses or a minus
// anywhere make the value negative, other characters are ignored, and empty or digit-free text
// reads as 0.
void TstNumberEdit::readingText_data()
{
    QTest::addColumn<TNumberEdit::NumberEditType>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // previous value 7 when it does not convert
    QTest::addColumn<bool>("beeps");
    const auto F = TNumberEdit::FloatingPointValue;
    QTest::newRow("grouped") << F << "1.234,56" << 1234.56 << false;
    QTest::newRow("parentheses are negative") << F << "(1.234,56)" << -1234.56 << false;
    QTest::newRow("minus anywhere") << F << "12-" << -12.0 << false;
    QTest::newRow("empty is zero") << F << "" << 0.0 << false;
    QTest::newRow("no digits is zero") << F << "abc" << 0.0 << false;
    QTest::newRow("other characters ignored") << F << "R$ 12,5%" << 12.5 << false;
    // Two commas make the text not convert, so 7 is kept and the edit beeps.
    QTest::newRow("two commas do not convert") << F << "1,2,3" << 7.0 << true;
    QTest::newRow("integer") << TNumberEdit::IntegerValue << "-300" << -300.0 << false;
    QTest::newRow("integer with decimals refused") << TNumberEdit::IntegerValue << "1,5" << 7.0 << true;
    QTest::newRow("integer out of range refused") << TNumberEdit::IntegerValue << "70000" << 7.0 << true;
    QTest::newRow("word negative refused") << TNumberEdit::WordValue << "-3" << 7.0 << true;
    QTest::newRow("longint top") << TNumberEdit::LongintValue << "-2147483648" << -2147483648.0 << false;
}

void TstNumberEdit::readingText()
{
    QFETCH(TNumberEdit::NumberEditType, kind);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, beeps);
    ScopedScriptedUi scripted;
    TNumberEdit e;
    e.setEntryRequired(kind);
    // This value of 7 is the fallback expected by every row whose text does not convert.
    e.setValue(7);
    e.setText(text);
    e.applyText();
    QCOMPARE(e.value(), value);
    // The text is reformatted in both cases, from either the new value or the kept one.
    QCOMPARE(e.text(), formatFloat(e.displayFormat(), value));
    // The beep goes through the UI seam, so the scripted UI counts it.
    QCOMPARE(scripted->beepCount(), beeps ? 1 : 0);
}

// Tab focus selects the whole text, so typing replaces it. The value does not change while typing;
// leaving the field reads the text, turning "1234,5" into 1234.5 and displaying it as "1.234,50".
void TstNumberEdit::focusSelectsAndLeavingReads()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *number = new TNumberEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(number);
    layout->addWidget(other);
    window.show();
    // The window must be active, otherwise setFocus delivers no focus events and hasFocus stays
    // false.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // The value is set while another widget has focus, so the edit shows the formatted "3,00" when
    // it receives focus.
    number->setValue(3);

    number->setFocus(Qt::TabFocusReason);
    QVERIFY(number->hasFocus());
    QCOMPARE(number->selectedText(), QStringLiteral("3,00"));
    QTest::keyClicks(number, QStringLiteral("1234,5")); // replaces the selection
    QCOMPARE(number->text(), QStringLiteral("1234,5"));
    QCOMPARE(number->value(), 3.0);
    other->setFocus(Qt::TabFocusReason);
    QCOMPARE(number->value(), 1234.5);
    QCOMPARE(number->text(), QStringLiteral("1.234,50"));

    // A mouse click selects everything too.
    QTest::mouseClick(number, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(number->hasFocus());
    QCOMPARE(number->selectedText(), QStringLiteral("1.234,50"));
}

// Return reads the typed text into the value, here 99, and QLineEdit's returnPressed is still
// emitted exactly once.
void TstNumberEdit::returnReadsTheText()
{
    TNumberEdit e;
    e.setEntryRequired(TNumberEdit::LongintValue);
    QSignalSpy returned(&e, &QLineEdit::returnPressed);
    e.setText(QStringLiteral(""));
    QTest::keyClicks(&e, QStringLiteral("99"));
    QTest::keyClick(&e, Qt::Key_Return);
    QCOMPARE(e.value(), 99.0);
    QCOMPARE(returned.size(), 1);
}

// Ctrl+C copies the selection. Ctrl+V replaces the selection with the clipboard text without any
// box. When the clipboard is empty, an information box is shown and the text stays as it was.
// Ctrl+X cuts only when something is selected, and Ctrl+Z undoes the cut.
void TstNumberEdit::clipboardKeys()
{
    ScopedScriptedUi scripted;
    QClipboard *clipboard = QGuiApplication::clipboard();
    TNumberEdit e;

    e.setText(QStringLiteral("123,45"));
    e.setSelection(0, 3);
    QTest::keyClick(&e, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("123"));

    clipboard->setText(QStringLiteral("42"));
    e.selectAll();
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.text(), QStringLiteral("42"));
    QVERIFY(scripted->messages().isEmpty());

    // The box about the empty clipboard has only OK, so it needs no scripted answer and records no
    // failure.
    clipboard->clear();
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.text(), QStringLiteral("42"));
    QCOMPARE(scripted->messages().size(), 1);
    QCOMPARE(scripted->messages().first().text, QString::fromUtf8("Área de transferência está vazia."));
    QCOMPARE(scripted->messages().first().caption, QString::fromUtf8("Informação"));
    QCOMPARE(scripted->messages().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    e.setText(QStringLiteral("123,45"));
    e.setCursorPosition(2);
    QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier); // nothing selected: nothing cut
    QCOMPARE(e.text(), QStringLiteral("123,45"));
    e.setSelection(0, 1);
    QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(e.text(), QStringLiteral("23,45"));
    QCOMPARE(clipboard->text(), QStringLiteral("1"));
    // Undo restores the text from before the cut, "123,45".
    QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.text(), QStringLiteral("123,45"));
    QUINTOR_VERIFY_UI(*scripted);
}

QTEST_MAIN(TstNumberEdit)
#include "tst_numberedit.moc"
