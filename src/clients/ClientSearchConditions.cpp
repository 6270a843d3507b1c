/*
 * Builds SQL condition text for the quick client picker and for the refined client search. Every
 * typed text goes through contains(), which wraps it in an escaped LIKE pattern and uses the
 * dialect's case-folding form only when the text holds letters. pickerCondition() maps one box to
 * one column. conditions() walks the Criteria in screen order and emits one AND line per given
 * criterion after an always-true first line. The column lists are function-local statics, built
 * once and shared by every call.
 */
#include "clients/ClientSearchConditions.h"

#include "db/SqlDialect.h"

#include <algorithm>

namespace quintor::ClientSearch {

QString contains(const SqlDialect &dialect, const QString &expr, const QString &text)
{
    // likeLiteral quotes the text between two % wildcards and escapes what LIKE would read as
    // special. When nothing needed escaping, the result equals the quoted "%text%", and the test
    // below relies on that to skip the escape clause.
    const QString pattern = SqlDialect::likeLiteral(text, true, true);
    // Case matters only to letters: codes, numbers and punctuation take the plain LIKE, which
    // the server runs faster than the case-folding one.
    const bool letters = std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetter(); });
    // Example: "Silva" takes the dialect's case-insensitive form, while "123.456/0001" has no
    // letter and becomes "expr LIKE '%123.456/0001%'".
    QString condition = letters ? dialect.likeInsensitive(expr, pattern) : QStringLiteral("%1 LIKE %2").arg(expr, pattern);
    // Only a text holding a wildcard or the escape character needs the escape clause (which
    // costs the embedded backend a slower LIKE on every row).
    if (pattern != SqlDialect::quote(QLatin1Char('%') + text + QLatin1Char('%')))
        condition += SqlDialect::likeEscapeClause();
    return condition;
}

QString pickerCondition(const SqlDialect &dialect, int tag, const QString &text)
{
    // The text is trimmed first, so a box holding only spaces gives no condition, the same as an
    // empty box.
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QString();
    switch (tag) {
    // The code column is an integer, so it is cast to text to let a partial number match anywhere
    // in it: "12" finds 12, 120 and 312.
    case 0: return contains(dialect, dialect.castToText(QStringLiteral("cCodReduzido")), typed);
    case 1: return contains(dialect, QStringLiteral("cCodCliente"), typed);
    case 2: return contains(dialect, QStringLiteral("cNome"), typed);
    case 3: return contains(dialect, QStringLiteral("cFone"), typed);
    case 4: return contains(dialect, QStringLiteral("cContato"), typed);
    default: return QString();
    }
}

const QStringList &textColumns()
{
    static const QStringList columns = {
        QStringLiteral("CCODREDUZIDO"),          QStringLiteral("CNOME"),
        QStringLiteral("CCODCLIENTE"),           QStringLiteral("CCGF"),
        QStringLiteral("CINSCRICAO_MUNICIPAL"),  QStringLiteral("CENDERECO"),
        QStringLiteral("CNUMERO"),               QStringLiteral("CCOMPLEMENTO"),
        QStringLiteral("CBAIRRO"),               QStringLiteral("CCIDADE"),
        QStringLiteral("CCEP"),                  QStringLiteral("CUF"),
        QStringLiteral("NQUANTIDADE_SOCIOS"),    QStringLiteral("CNOME_RESPONSAVEL"),
        QStringLiteral("CCPF_RESPONSAVEL"),      QStringLiteral("CRG_RESPONSAVEL"),
        QStringLiteral("CCONTATO"),              QStringLiteral("CRESPONSAVEL_CONTABIL"),
        QStringLiteral("CRESPONSAVEL_FISCAL"),   QStringLiteral("CRESPONSAVEL_PESSOAL"),
        QStringLiteral("CRESPONSAVEL_ENTREGA"),
    };
    return columns;
}

const QStringList &collectionDayColumns()
{
    static const QStringList columns = {QStringLiteral("CCOLETASEG"), QStringLiteral("CCOLETATER"),
                                        QStringLiteral("CCOLETAQUA"), QStringLiteral("CCOLETAQUI"),
                                        QStringLiteral("CCOLETASEX")};
    return columns;
}

bool isIntegerColumn(const QString &column)
{
    return column == QLatin1String("CCODREDUZIDO") || column == QLatin1String("NQUANTIDADE_SOCIOS");
}

QStringList conditions(const SqlDialect &dialect, const Criteria &criteria)
{
    // "2>1" is always true, so every criterion can be appended as an "AND ..." line. A search with
    // no criteria still yields a valid condition that lists every client.
    QStringList lines{QStringLiteral("2>1")};
    const QString sim = SqlDialect::quote(QStringLiteral("S"));
    auto textLine = [&](const QString &column) {
        // QHash::value gives an empty string for a column the screen did not fill in, so missing
        // boxes and blank boxes are both skipped.
        const QString typed = criteria.texts.value(column).trimmed();
        if (!typed.isEmpty())
            lines << QStringLiteral("AND ")
                         + contains(dialect, isIntegerColumn(column) ? dialect.castToText(column) : column, typed);
    };
    const QStringList &texts = textColumns();
    // The 17 upper boxes come before the collection days, and the remaining entries of
    // textColumns() come after them. This count must keep matching that list's layout.
    const int upperBoxes = 17;
    for (int i = 0; i < upperBoxes; ++i)
        textLine(texts.at(i));
    // Only ticked days add a line, each compared with "S". An unticked day puts no restriction on
    // the result.
    for (const QString &day : collectionDayColumns())
        if (criteria.collectionDays.contains(day))
            lines << QStringLiteral("AND %1 = %2").arg(day, sim);
    for (int i = upperBoxes; i < texts.size(); ++i)
        textLine(texts.at(i));

    // Pointers let one loop handle all three combos. Each combo compares only the first character
    // of its trimmed value, so "Lucro Real" tests "L".
    const std::pair<const char *, const QString *> combos[] = {{"CTIPO_FEDERAL", &criteria.tipoFederal},
                                                               {"CTIPO_ESTADUAL", &criteria.tipoEstadual},
                                                               {"CTIPO_MUNICIPAL", &criteria.tipoMunicipal}};
    for (const auto &[column, value] : combos)
        if (!value->trimmed().isEmpty())
            lines << QStringLiteral("AND %1 = %2").arg(QLatin1String(column), SqlDialect::quote(value->trimmed().left(1)));
    // The union code is compared whole and exactly, not through contains().
    if (!criteria.sindicato.trimmed().isEmpty())
        lines << QStringLiteral("AND CODIGO_SINDICATO = %1").arg(SqlDialect::quote(criteria.sindicato.trimmed()));

    // Departments: every ticked one with "Satisfazer Tudo", else any of them; either way they
    // narrow the other criteria (the OR group is kept in parentheses).
    QStringList departments;
    if (criteria.contabil)
        departments << QStringLiteral("CCONTABIL = %1").arg(sim);
    if (criteria.fiscal)
        departments << QStringLiteral("CFISCAL = %1").arg(sim);
    if (criteria.pessoal)
        departments << QStringLiteral("CPESSOAL = %1").arg(sim);
    // Example with Contábil and Fiscal ticked: with satisfazerTudo the lines are "AND CCONTABIL =
    // 'S'" and "AND CFISCAL = 'S'"; without it the line is "AND (CCONTABIL = 'S' OR CFISCAL =
    // 'S')". With nothing ticked, neither branch adds a line.
    if (criteria.satisfazerTudo) {
        for (const QString &d : departments)
            lines << QStringLiteral("AND ") + d;
    } else if (!departments.isEmpty()) {
        lines << QStringLiteral("AND (%1)").arg(departments.join(QStringLiteral(" OR ")));
    }

    // "On or before" a day takes the whole day: before the next midnight.
    if (criteria.dataCadastro.isValid())
        lines << QStringLiteral("AND DDATACADASTRO >= %1").arg(dialect.dateLiteral(criteria.dataCadastro));
    // The registration date above is a lower bound used as is. The two expiry dates are upper
    // bounds moved one day on: an expiry of 15 March becomes "DVECTOALVARA < 16 March", which
    // keeps any time on the 15th.
    if (criteria.vencimentoAlvara.isValid())
        lines << QStringLiteral("AND DVECTOALVARA < %1").arg(dialect.dateLiteral(criteria.vencimentoAlvara.addDays(1)));
    if (criteria.vencimentoRegSanitario.isValid())
        lines << QStringLiteral("AND DVECTOREGSAN < %1")
                     .arg(dialect.dateLiteral(criteria.vencimentoRegSanitario.addDays(1)));
    return lines;
}

QString order(const Criteria &criteria)
{
    // ordemCodigo defaults to true, so the code order applies unless the screen clears it.
    return criteria.ordemCodigo ? QStringLiteral("CCODREDUZIDO") : QStringLiteral("CNOME");
}

} // namespace quintor::ClientSearch
