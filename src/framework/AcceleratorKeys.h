#pragma once
// Alt+letter where several controls of a window share the letter of their captions (a
// registry screen has "F9 &Filtrar" and "&Fechar", "F7 &Pesquisar" and "Im&primir"). Qt finds
// the shortcut ambiguous and only moves the focus from one to the next; the offices' previous
// program pressed the first enabled, visible control in tab order, and users press the keys
// that way. Once installed, an ambiguous Alt+letter presses that control: a button is clicked,
// a label gives the focus to its buddy. A letter that only one control holds keeps Qt's own
// handling.

#include <QObject>

class QKeySequence;
class QWidget;

namespace quintor {

class AcceleratorKeys : public QObject {
    Q_OBJECT
public:
    // Installs the handler on the application (once; later calls do nothing).
    static void install();

    // The control that `key` (an Alt+letter) presses in `window`: the first in tab order
    // whose caption marks that letter and that is enabled and visible; nullptr when none.
    static QWidget *target(QWidget *window, const QKeySequence &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace quintor
