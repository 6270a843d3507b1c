#pragma once
// The program's standard message boxes. Every screen shows its warnings, notices and
// questions through these four, which go through the UI seam (framework/Ui.h).

#include <QMessageBox>
#include <QString>

namespace quintor {

// Extra box flags of the questions: which button starts as the default one.
enum MsgFlag {
    MsgNoFlags = 0,
    MsgDefButton2 = 0x100, // the second button (No)
    MsgDefButton3 = 0x200, // the third button (Cancel)
};

// Caption "Atenção", warning icon, OK.
void MsgAtencao(const QString &text);
// Caption "Informação", information icon, OK.
void MsgInformacao(const QString &text);
// Caption "Confirmação", question icon, Yes and No; true when the answer is Yes. The
// callers make No the default (MsgDefButton2), so Enter never confirms by accident.
bool MsgConfirma(const QString &text, int flags = MsgDefButton2);
// Caption "Confirmação", question icon, Yes, No and Cancel (Yes the default unless a flag
// says otherwise); returns the button pressed.
QMessageBox::StandardButton MsgConfirmaCancela(const QString &text, int flags = MsgNoFlags);

} // namespace quintor
