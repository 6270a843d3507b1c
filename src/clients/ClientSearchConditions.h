#pragma once
// The conditions of the two client searches, written as the lines of a composable query's
// variable condition. Every typed text goes in through the dialect's LIKE literal (quotes,
// % and _ found as themselves), integer columns are cast to text before LIKE, and dates go in
// through the dialect's date literal. No widget here: the screens read their boxes into the
// structures below.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace quintor {

class SqlDialect;

namespace ClientSearch {

// `expr` contains `text` (anywhere, case folded as the offices' server did).
QString contains(const SqlDialect &dialect, const QString &expr, const QString &text);

// The quick picker: the condition of the box with `tag` (0 code, 1 CNPJ/CPF, 2 name, 3 phone,
// 4 contact); empty when the text is blank or the tag unknown.
QString pickerCondition(const SqlDialect &dialect, int tag, const QString &text);

// The criteria of the refined search, as the screen read them.
struct Criteria {
    // Typed texts by column (CCODREDUZIDO, CNOME, ... CRESPONSAVEL_ENTREGA); blank ones count
    // as not given.
    QHash<QString, QString> texts;
    // Collection days ticked, by column (CCOLETASEG ... CCOLETASEX).
    QStringList collectionDays;
    // First character of the item chosen in each classification combo ("" for none).
    QString tipoFederal, tipoEstadual, tipoMunicipal;
    QString sindicato;  // union code, "" for none
    bool contabil = false, fiscal = false, pessoal = false;
    bool satisfazerTudo = false;  // every ticked department, instead of any of them
    QDate dataCadastro;           // registered on or after (null: not given)
    QDate vencimentoAlvara;       // permit expiring on or before
    QDate vencimentoRegSanitario; // sanitary registration expiring on or before
    bool ordemCodigo = true;
};

// The text columns in the order their lines are written: the 17 boxes of the upper part, then
// the four responsible staff boxes.
const QStringList &textColumns();
const QStringList &collectionDayColumns();
// Integer columns among textColumns(): compared as text.
bool isIntegerColumn(const QString &column);

// The variable condition: "2>1", then one AND line per given criterion, in the screen's order.
QStringList conditions(const SqlDialect &dialect, const Criteria &criteria);
// The sort: CCODREDUZIDO or CNOME.
QString order(const Criteria &criteria);

} // namespace ClientSearch
} // namespace quintor
