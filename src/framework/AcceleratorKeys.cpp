#include "framework/AcceleratorKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QShortcutEvent>

namespace quintor {

namespace {

// The control a caption's letter reaches: a button itself, a label's buddy.
QWidget *reachedBy(QWidget *w, const QKeySequence &key)
{
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return QKeySequence::mnemonic(button->text()) == key ? button : nullptr;
    if (auto *label = qobject_cast<QLabel *>(w)) {
        QWidget *buddy = label->buddy();
        if (buddy && buddy->isEnabled() && buddy->isVisible() && QKeySequence::mnemonic(label->text()) == key)
            return label;
    }
    return nullptr;
}

void press(QWidget *w)
{
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        // A check box or radio button also takes the focus, as a click with the mouse gives it.
        if (button->isCheckable() && (button->focusPolicy() & Qt::TabFocus))
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->buddy()->setFocus(Qt::ShortcutFocusReason);
    }
}

} // namespace

void AcceleratorKeys::install()
{
    static QPointer<AcceleratorKeys> installed;
    if (installed || !qApp)
        return;
    installed = new AcceleratorKeys(qApp);
    qApp->installEventFilter(installed);
}

QWidget *AcceleratorKeys::target(QWidget *window, const QKeySequence &key)
{
    if (!window || key.isEmpty())
        return nullptr;
    // The focus chain is the tab order; it holds every widget of the window, including those
    // that never take the focus (labels).
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled())
            continue;
        if (reachedBy(w, key))
            return w;
    }
    return nullptr;
}

bool AcceleratorKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Shortcut)
        return false;
    const auto *shortcut = static_cast<QShortcutEvent *>(event);
    if (!shortcut->isAmbiguous())
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    QWidget *window = widget ? widget->window() : QApplication::activeWindow();
    QWidget *first = target(window, shortcut->key());
    if (!first)
        return false;  // not a caption's letter: Qt's own handling
    press(first);
    return true;
}

} // namespace quintor
