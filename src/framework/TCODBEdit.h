#pragma once
// Data-bound edit for a code that can be looked up (a client's reduced code, a service
// code): a button inside its right edge, and Ctrl+Enter, emit OnButtonClick so the form
// opens its search. Binding, masks and case work as in DBEdit.

#include "framework/DBEdit.h"

#include <QIcon>

class QToolButton;

namespace quintor {

class TCODBEdit : public DBEdit {
    Q_OBJECT
    Q_PROPERTY(int ButtonWidth READ buttonWidth WRITE setButtonWidth)
    Q_PROPERTY(QIcon ButtonGlyph READ buttonGlyph WRITE setButtonGlyph)

public:
    explicit TCODBEdit(QWidget *parent = nullptr);

    int buttonWidth() const { return FButtonWidth; }
    void setButtonWidth(int width);
    QIcon buttonGlyph() const { return FButtonGlyph; }
    void setButtonGlyph(const QIcon &glyph);
    QToolButton *button() const { return FButton; }

Q_SIGNALS:
    // The user asked for the look-up (button or Ctrl+Enter).
    void OnButtonClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButton();
    void buttonClicked();

    QToolButton *FButton;
    int FButtonWidth = 30;
    QIcon FButtonGlyph;
};

} // namespace quintor
