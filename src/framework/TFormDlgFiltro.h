#pragma once
// The filter dialog ("Filtro"): up to six criteria (field, operator, value) joined by AND or
// OR, turned into the variable condition of a composable query. One dialog serves the whole
// program (shared()); each use fills it again, except "Satisfazer todas as condições",
// which keeps its state from one use to the next.
//
// Every typed value reaches the statement as a literal of the field's type written by the
// dialect (quoted text, escaped LIKE patterns, parsed numbers and dates): a value never ends
// its literal or extends the statement.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quintor {

class Field;
class TCOQueryFD;

class TFormDlgFiltro : public QDialog {
    Q_OBJECT
public:
    static constexpr int Rows = 6;

    explicit TFormDlgFiltro(QWidget *parent = nullptr);

    // The dialog of the program, created on first use and kept until the program ends.
    static TFormDlgFiltro &shared();

    // Fills the field lists with the query's fields, clears the values and shows the dialog
    // modally; OK applies the filter. True when a filter was applied; false when the user
    // cancelled or the query refused it (then the previous filter is back and the user was
    // told; a number that does not convert is told the same way, before anything runs).
    // A date that does not convert throws ConversionError and nothing changes.
    bool Filtrar(TCOQueryFD *query);

    // The condition the current rows give for the query (empty when no row counts).
    // Throws ConversionError for a date or number that does not convert.
    QString condition() const;

    // The operators: six comparisons for every field, six patterns for text fields.
    static QStringList comparisonOperators();
    static QStringList patternOperators();

    QComboBox *cbCampos(int row) const;    // rows 1 to 6
    QComboBox *cbOperador(int row) const;
    QLineEdit *edValor(int row) const;
    QCheckBox *CheckBox1 = nullptr;        // "Satisfazer todas as condições"
    TCOQueryFD *oDs = nullptr;

private:
    void campoChanged(int row);
    Field *fieldOfRow(int row) const;
    QString rowCondition(int row) const;

    QList<Field *> m_fields;  // in the order of the field combos' items
    mutable bool m_numberFailed = false;
};

} // namespace quintor
