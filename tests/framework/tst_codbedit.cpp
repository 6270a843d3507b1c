// The code edit with a look-up button.

#include "framework/TCODBEdit.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace quintor;

class TstCODBEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonGeometry_data();
    void buttonGeometry();
    void ctrlEnter_data();
    void ctrlEnter();
    void buttonFocusesAndCalls();
    void glyph();
};

void TstCODBEdit::buttonGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("buttonWidth");
    QTest::addColumn<QRect>("button");
    // The button sits flush right with a 3-pixel gap and is 3 pixels shorter than the edit. For
    // 200 by 25: x = 200 - 30 - 3 = 167 and height = 25 - 3 = 22. For 120 by 30 with width 20: x =
    // 97 and height = 27.
    QTest::newRow("default width") << QSize(200, 25) << 30 << QRect(167, 0, 30, 22);
    QTest::newRow("narrow button") << QSize(120, 30) << 20 << QRect(97, 0, 20, 27);
}

void TstCODBEdit::buttonGeometry()
{
    QFETCH(QSize, size);
    QFETCH(int, buttonWidth);
    QFETCH(QRect, button);
    TCODBEdit e;
    QCOMPARE(e.buttonWidth(), 30);
    // QObject::setProperty returns true only for a declared property, so this also checks that
    // ButtonWidth is exposed to the meta-object system.
    if (buttonWidth != 30)
        QVERIFY(e.setProperty("ButtonWidth", buttonWidth));
    e.resize(size);
    e.show(); // a hidden widget gets its resize event when shown
    QCOMPARE(e.button()->geometry(), button);
    // The text stops before the button.
    QCOMPARE(e.textMargins().right(), buttonWidth + 3);
    QCOMPARE(e.button()->focusPolicy(), Qt::NoFocus);
}

void TstCODBEdit::ctrlEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("calls");
    // Ctrl with Return, or with keypad Enter, emits OnButtonClick once. Plain Return and other
    // Ctrl keys do not, and none of these keys changes the text.
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 1;
    QTest::newRow("Ctrl+Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << 1;
    QTest::newRow("Return alone") << int(Qt::Key_Return) << int(Qt::NoModifier) << 0;
    QTest::newRow("Ctrl+E") << int(Qt::Key_E) << int(Qt::ControlModifier) << 0;
}

void TstCODBEdit::ctrlEnter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, calls);
    TCODBEdit e;
    QSignalSpy spy(&e, &TCODBEdit::OnButtonClick);
    e.setText(QStringLiteral("123"));
    QTest::keyClick(&e, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(spy.size(), calls);
    QCOMPARE(e.text(), QStringLiteral("123"));
}

void TstCODBEdit::buttonFocusesAndCalls()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *code = new TCODBEdit(&window);
    layout->addWidget(other);
    layout->addWidget(code);
    window.show();
    // The window has to be active before focus moves take effect, so the test waits for activation
    // before focusing the other edit.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy spy(code, &TCODBEdit::OnButtonClick);
    // The button takes no focus itself. Clicking it moves focus to the code edit and emits exactly
    // one click.
    QTest::mouseClick(code->button(), Qt::LeftButton);
    QVERIFY(code->hasFocus());
    QCOMPARE(spy.size(), 1);
}

void TstCODBEdit::glyph()
{
    TCODBEdit e;
    // There is no glyph by default. Setting one must reach both the button's icon and the
    // ButtonGlyph property.
    QVERIFY(e.buttonGlyph().isNull());
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    e.setButtonGlyph(QIcon(pixmap));
    QVERIFY(!e.button()->icon().isNull());
    QVERIFY(!e.property("ButtonGlyph").value<QIcon>().isNull());
}

QTEST_MAIN(TstCODBEdit)
#include "tst_codbedit.moc"
