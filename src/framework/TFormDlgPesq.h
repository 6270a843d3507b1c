#pragma once
// The search dialog ("Pesquisar"): the user types a value for one field and the data set
// moves to the first record whose value in that field begins with it, without regard to
// case. Text is typed in a masked edit (with the field's edit mask), numbers in a numeric
// edit, dates in the mask "99/99/99". One dialog serves the whole program (shared()).
// The search runs over the rows already fetched: nothing typed reaches SQL.

#include <QDialog>

class QGroupBox;
class QLineEdit;

namespace quintor {

class DataSet;
class TNumberEdit;

class TFormDlgPesq : public QDialog {
    Q_OBJECT
public:
    explicit TFormDlgPesq(QWidget *parent = nullptr);

    static TFormDlgPesq &shared();

    // Shows the dialog for the field modally; OK moves the data set. True when it moved to
    // a matching record; false on cancel, on a value of the wrong type (the user is told)
    // or when no record matches (the data set stays where it was).
    bool Pesquisar(DataSet *ds, const QString &fieldName);

    DataSet *oDs = nullptr;
    QString sFname;
    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *EditExpressao = nullptr;
    TNumberEdit *NumberEdit = nullptr;

    bool usesNumberEdit() const { return m_number; }

private:
    bool search();

    bool m_number = false;
};

} // namespace quintor
