/*
 * Adds a look-up button to the data-bound edit, pins it to the right edge on every resize, and
 * reserves the text margin it covers; a click or Ctrl+Enter becomes OnButtonClick.
 */
#include "framework/TCODBEdit.h"

#include <QKeyEvent>
#include <QToolButton>

namespace quintor {

TCODBEdit::TCODBEdit(QWidget *parent) : DBEdit(parent), FButton(new QToolButton(this))
{
    FButton->setObjectName(QStringLiteral("FButton"));
    // NoFocus keeps the button out of the tab order, so keyboard focus stays on the edit.
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setCursor(Qt::ArrowCursor);
    FButton->setText(QStringLiteral("..."));
    connect(FButton, &QToolButton::clicked, this, &TCODBEdit::buttonClicked);
    placeButton();
}

void TCODBEdit::setButtonWidth(int width)
{
    FButtonWidth = width;
    placeButton();
}

void TCODBEdit::setButtonGlyph(const QIcon &glyph)
{
    FButtonGlyph = glyph;
    FButton->setIcon(glyph);
    // A null icon brings the "..." text back.
    FButton->setText(glyph.isNull() ? QStringLiteral("...") : QString());
}

void TCODBEdit::placeButton()
{
    // As high as the edit less 3 pixels, at its top, 3 pixels from its right side; the
    // text stops before it.
    FButton->setGeometry(width() - 3 - FButtonWidth, 0, FButtonWidth, qMax(0, height() - 3));
    const QMargins m = textMargins();
    // Only the right margin is replaced; the left, top and bottom margins keep whatever was set
    // before.
    setTextMargins(m.left(), m.top(), FButtonWidth + 3, m.bottom());
}

void TCODBEdit::buttonClicked()
{
    setFocus(Qt::OtherFocusReason);
    // The look-up opens only if the edit actually took focus; when focus stays elsewhere, the
    // click does nothing.
    if (window()->focusWidget() == this)
        Q_EMIT OnButtonClick();
}

void TCODBEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        Q_EMIT OnButtonClick();
        return;
    }
    DBEdit::keyPressEvent(event);
}

void TCODBEdit::resizeEvent(QResizeEvent *event)
{
    DBEdit::resizeEvent(event);
    placeButton();
}

} // namespace quintor
