#pragma once
// Small helpers the screen and widget tests share: statements written straight to the test
// database, typing as a keyboard does, the label a form layout shows for a control, and
// showing a window so that keyboard shortcuts reach it.

#include "db/Database.h"
#include "framework/ScriptedUi.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTest>
#include <QWidget>

#include <memory>

namespace quintor::test {

// Runs a statement that returns no rows; a refusal throws DbError (the test fails with the
// driver's text).
inline void exec(const QString &sql, const QSqlDatabase &db = QSqlDatabase::database())
{
    execStatement(db, sql);
}

// Types text the way a keyboard does, one character at a time (accented letters included).
inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Replaces the whole text of an edit as a user does: select all, erase, type.
inline void replaceText(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, text);
}

// The text of the label a QFormLayout shows beside `control`; empty without one.
inline QString labelOf(QWidget *control)
{
    QWidget *parent = control->parentWidget();
    auto *layout = parent ? qobject_cast<QFormLayout *>(parent->layout()) : nullptr;
    if (!layout)
        return {};
    auto *label = qobject_cast<QLabel *>(layout->labelForField(control));
    return label ? label->text() : QString();
}

// Ends a test's scripted interface and returns what went wrong under it (failures, script left
// unused). The real interface is back before the caller checks, so one failed check cannot
// leave the next tests waiting on real message boxes.
inline QStringList endScript(std::unique_ptr<ScopedScriptedUi> &scripted)
{
    const QStringList problems = scripted ? (*scripted)->takeFailures() + (*scripted)->unusedScript() : QStringList();
    scripted.reset();
    return problems;
}

// Shows a top-level window and makes it the active one, so that shortcuts and focus reach
// it. False (with a warning) when the platform did not activate it.
inline bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    if (QTest::qWaitForWindowActive(window))
        return true;
    qWarning("window not active: shortcuts may not reach it");
    return false;
}

// Presses a key on the focused control of `window` (on the window itself when the focus is
// elsewhere), as the keyboard would.
inline void pressKey(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != window)
        target = window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

} // namespace quintor::test
