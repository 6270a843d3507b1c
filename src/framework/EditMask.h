#pragma once
// Edit masks in the classic three-part form "picture;save;blank", as the screens name them
// ("999.999.999-99;1; ", "!99/99/0000;1; ", "(999) 999-9999;0; ", "99/9999").
//
// Picture characters: 0 digit (required), 9 digit, # digit or sign, L letter (required),
// l letter, A letter or digit (required), a letter or digit, C any character (required),
// c any character, > upper case from here, < lower case from here, <> no case change,
// \x the literal x, _ a blank, ! trim leading blanks (accepted and ignored); every other
// character is a literal. "save" is 1 when the literals are stored with the value (the
// default when absent) and 0 when only the typed characters are; "blank" is the character
// shown in empty positions ("_" when absent).
//
// On a QLineEdit every position is optional, so Qt never holds back editingFinished() or
// returnPressed() on a half-filled text; whether the required positions are filled is
// isMaskComplete()'s business, and the screens validate the values themselves.

#include <QChar>
#include <QString>

class QLineEdit;

namespace quintor {

struct EditMask {
    QString picture;
    bool saveLiterals = true;
    QChar blank = QLatin1Char('_');

    static EditMask parse(const QString &mask);
};

// The Qt input mask that behaves as the classic mask on a QLineEdit ("" for no mask).
QString toQtInputMask(const QString &mask);
// Sets the mask on the edit (an empty mask removes it).
void applyEditMask(QLineEdit *edit, const QString &mask);

// The value to store from the edit's text (QLineEdit::displayText(), blanks included):
// with save 1 the literals stay, with 0 only the typed characters; empty positions become
// blanks; trailing blanks are dropped, and a mask with nothing typed gives "".
QString maskedValue(const QString &mask, const QString &editText);
// The text an edit shows for a stored value: the value's characters fill the editable
// positions in order and the literals are put between them (a literal already present in
// the value at its place is taken as it); missing positions are blank, extra ones dropped.
QString formatMaskText(const QString &mask, const QString &value);
// True when every required position (0, L, A, C) of the text holds a character.
bool isMaskComplete(const QString &mask, const QString &editText);

} // namespace quintor
