// The filter dialog, the search dialog and the search-window base over live queries: the
// conditions they compose for every operator and field type, AND/OR, restoring the previous
// filter when the database refuses one, the search messages and prefix matching, sorting,
// and typed values that try to end a literal or extend the statement.
#include "TestDb.h"

#include "db/DataSet.h"
#include "db/DataSetTableModel.h"
#include "db/DbError.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "framework/DBGrid.h"
#include "framework/ScriptedUi.h"
#include "framework/TFormDlgFiltro.h"
#include "framework/TFormDlgPesq.h"
#include "framework/TFormDlgPesqPadrao.h"
#include "framework/TFormDlgRel.h"
#include "framework/TNumberEdit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLayout>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>

using namespace quintor;

namespace {

// Stored as row 04's name. It holds a quote, a closing parenthesis, a semicolon, a second
// statement and a comment marker. Searches and filters must find it as plain text, and the table
// must still hold eight rows afterwards.
const QString kHostile = QStringLiteral("O'BRIEN'); DELETE FROM T_FILT; --");

// One criterion row of the filter dialog: field name, operator position, value.
struct Criterion {
    // Column name as passed to fieldByName; fillRow turns it into the field combo's position.
    QString field;
    // Position in the operator combo once the field is chosen. For text it runs from 0 to 11:
    // equal, different, greater, greater or equal, less, less or equal, contains, not contains,
    // begins, not begins, ends, not ends. Numbers and dates offer only the first six.
    int op;
    // Text typed into the row's value edit; a row whose value is empty adds no condition.
    QString value;
};

} // namespace

// Lets QTest::addColumn and QFETCH carry a list of criteria in a data row.
Q_DECLARE_METATYPE(QList<Criterion>)

class TestFilterDialogs : public QObject {
    Q_OBJECT

    QSqlDatabase db() const { return QSqlDatabase::database(); }
    // SQLite is the only backend treated differently: its column type names differ and it keeps
    // plain LIKE.
    bool sqlite() const { return test::backendUnderTest() == Backend::SQLite; }
    void exec(const QString &sql) { execStatement(db(), sql); }

    // Each call builds a new, unopened query over T_FILT. The six columns keep a fixed order, so
    // the field indexes are CCOD 0, CNOME 1, CUF 2, NVALOR 3, IQTD 4 and DDATA 5. fillRow and the
    // grid-column choices below rely on those positions. Ordering by CCOD keeps every expected key
    // list ascending.
    std::unique_ptr<TCOQueryFD> query()
    {
        auto q = std::make_unique<TCOQueryFD>(db());
        q->setSQLFields({QStringLiteral("CCOD"), QStringLiteral("CNOME"), QStringLiteral("CUF"),
                         QStringLiteral("NVALOR"), QStringLiteral("IQTD"), QStringLiteral("DDATA")});
        q->setSQLTables({QStringLiteral("T_FILT")});
        q->setSQLOrder({QStringLiteral("CCOD")});
        q->setKeyFields({QStringLiteral("CCOD")});
        // The label "Nome" is what the filter dialog lists at position 1 and what the search
        // dialog puts on its group box for CNOME.
        q->setFieldSetup(QStringLiteral("CNOME"), [](Field &f) { f.displayLabel = QStringLiteral("Nome"); });
        return q;
    }

    // Reads CCOD row by row through valueAt, so the list shows both which rows a filter kept and
    // the order the query returned them in.
    static QStringList keys(DataSet &ds)
    {
        QStringList list;
        const int key = ds.fieldByName(QStringLiteral("CCOD"))->index();
        for (int r = 0; r < ds.recordCount(); ++r)
            list << ds.valueAt(r, key).toString();
        return list;
    }

    // The backend's spelling of the parts that differ.
    QString backendSql(QString sql) const
    {
        const SqlDialect &d = SqlDialect::of(db());
        // SQLite's LIKE already ignores case for these ASCII names; the other backend needs ILIKE.
        // That is why "ends with SILVA" also finds "Maria Silva".
        sql.replace(QStringLiteral("{LIKE}"), sqlite() ? QStringLiteral("LIKE") : QStringLiteral("ILIKE"));
        // The dialect's date part drops the time of day, so 2024-02-29 10:30 equals a typed
        // 29/02/2024.
        sql.replace(QStringLiteral("{DAY}"), d.datePart(QStringLiteral("DDATA")));
        // {CMP:NAME:sign:text}: the dialect's comparison of text without regard to case.
        static const QRegularExpression compare(QStringLiteral("\\{CMP:(\\w+):([<>=]+):(.*?)\\}"));
        // Matching restarts from the start after each replacement, because the replacement changes
        // the offsets. The lazy capture stops at the first closing brace, so no value used here
        // contains one. For example, "{CMP:CUF:=:CE}" becomes compareInsensitive("CUF", "=",
        // "CE").
        for (auto m = compare.match(sql); m.hasMatch(); m = compare.match(sql))
            sql.replace(m.capturedStart(), m.capturedLength(), d.compareInsensitive(m.captured(1), m.captured(2), m.captured(3)));
        // "{D:2024-02-29}" is read as an ISO date and replaced by the dialect's date literal for
        // that day.
        static const QRegularExpression date(QStringLiteral("\\{D:(\\d{4}-\\d{2}-\\d{2})\\}"));
        for (auto m = date.match(sql); m.hasMatch(); m = date.match(sql))
            sql.replace(m.capturedStart(), m.capturedLength(),
                        d.dateLiteral(QDate::fromString(m.captured(1), Qt::ISODate)));
        return sql;
    }

    // Rows are numbered from 1. The field has to be set before the operator, because the operator
    // combo stays empty until a field is chosen. Setting it first would leave the operator
    // unselected. The field combo lists the query's fields in query order, so the field's index is
    // its combo position.
    static void fillRow(TFormDlgFiltro &d, int row, const Criterion &c, TCOQueryFD &q)
    {
        d.cbCampos(row)->setCurrentIndex(q.fieldByName(c.field)->index());
        d.cbOperador(row)->setCurrentIndex(c.op);
        d.edValor(row)->setText(c.value);
    }

    // Runs the filter dialog on q with the criteria; returns what Filtrar returned.
    bool filter(ScriptedUi &ui, TCOQueryFD &q, const QList<Criterion> &criteria, bool all)
    {
        // The handler runs when Filtrar shows the dialog inside this same call, so capturing
        // criteria and q by reference stays valid.
        ui.onDialog<TFormDlgFiltro>([&](TFormDlgFiltro &d) {
            int row = 1;
            for (const Criterion &c : criteria)
                fillRow(d, row++, c, q);
            // Checked joins the conditions with AND, unchecked with OR; compare the two "contains
            // ... equals" data rows.
            d.CheckBox1->setChecked(all);
            d.accept();
        });
        // shared() hands back one dialog reused by every call. That is why the AND/OR box state
        // carries from one filter to the next.
        return TFormDlgFiltro::shared().Filtrar(&q);
    }

private Q_SLOTS:
    // QtTest runs init before every test function, so each test starts from the same eight rows.
    void init()
    {
        // The result is not checked, so a missing table on the first run does no harm.
        QSqlQuery(db()).exec(QStringLiteral("DROP TABLE T_FILT"));
        const QString dt = sqlite() ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
        const QString dbl = sqlite() ? QStringLiteral("DOUBLE") : QStringLiteral("DOUBLE PRECISION");
        exec(QStringLiteral("CREATE TABLE T_FILT (CCOD VARCHAR(2) NOT NULL PRIMARY KEY, CNOME VARCHAR(40), "
                            "CUF VARCHAR(2), NVALOR %1, IQTD INTEGER, DDATA %2)").arg(dbl, dt));
        QSqlQuery insert(db());
        // Positional binding stores every value, kHostile included, without it being spelled
        // inside the statement.
        insert.prepare(QStringLiteral("INSERT INTO T_FILT VALUES (?, ?, ?, ?, ?, ?)"));
        const SqlDialect &d = SqlDialect::of(db());
        auto row = [&](const char *cod, const QString &nome, const char *uf, QVariant valor, QVariant qtd, QVariant data) {
            insert.addBindValue(QString::fromLatin1(cod));
            insert.addBindValue(nome);
            insert.addBindValue(QString::fromLatin1(uf));
            insert.addBindValue(valor);
            insert.addBindValue(qtd);
            // The dialect decides how a date-time is stored, so date-part comparisons behave alike
            // on both backends.
            insert.addBindValue(d.storageValue(data));
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        };
        const QVariant none;
        // Rows 01 and 02 share a day but not a time, which tests date equality regardless of the
        // hour.
        row("01", QStringLiteral("JOSE SILVA"), "CE", 150.0, 3, QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        row("02", QStringLiteral("Maria Silva"), "SP", 10.5, 5, QDateTime(QDate(2024, 2, 29), QTime(10, 30)));
        row("03", QStringLiteral("ANTONIO"), "CE", 99.9, 3, QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
        // Typed null values leave NVALOR, IQTD and DDATA NULL for row 04. It therefore drops out
        // of every numeric and date comparison, even "IQTD<>3", while still passing text
        // conditions on CNOME and CUF.
        row("04", kHostile, "RJ", QVariant(QMetaType(QMetaType::Double)), QVariant(QMetaType(QMetaType::Int)),
            QVariant(QMetaType(QMetaType::QDateTime)));
        // Rows 05 and 06 differ only in '%' versus '0', so a '%' taken as a wildcard would match
        // both.
        row("05", QStringLiteral("DESCONTO 50%"), "MG", 500.0, 1, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        row("06", QStringLiteral("DESCONTO 500"), "MG", 50.0, 2, QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
        // Rows 07 and 08 differ only in '_' versus 'X', so a '_' taken as a wildcard would match
        // both.
        row("07", QStringLiteral("A_B"), "BA", 0.0, 0, QDateTime(QDate(2024, 1, 3), QTime(0, 0)));
        row("08", QStringLiteral("AXB"), "BA", 1.0, 0, QDateTime(QDate(2024, 1, 3), QTime(0, 0)));
        Q_UNUSED(none);
    }

    // --- filter dialog ---

    void filterComposesConditionsByOperatorAndType_data()
    {
        QTest::addColumn<QList<Criterion>>("criteria");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("keys");

        using L = QList<Criterion>;
        // Contains SILVA matches 01 and 02 (case ignored) and CUF = CE matches 01 and 03. OR gives
        // 01, 02, 03; the AND row below leaves only 01.
        QTest::newRow("contains OR equals") << L{{QStringLiteral("CNOME"), 6, QStringLiteral("SILVA")}, {QStringLiteral("CUF"), 0, QStringLiteral("CE")}} << false
                                            << "CNOME {LIKE} '%SILVA%' OR {CMP:CUF:=:CE}" << QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
        QTest::newRow("contains AND equals") << L{{QStringLiteral("CNOME"), 6, QStringLiteral("SILVA")}, {QStringLiteral("CUF"), 0, QStringLiteral("CE")}} << true
                                             << "CNOME {LIKE} '%SILVA%' AND {CMP:CUF:=:CE}" << QStringList{QStringLiteral("01")};
        // Excludes only 05 and 06 (MG). Row 04 stays, since its CUF is RJ and not NULL.
        QTest::newRow("text different") << L{{QStringLiteral("CUF"), 1, QStringLiteral("MG")}} << false << "{CMP:CUF:<>:MG}"
                                        << QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("07"), QStringLiteral("08")};
        // Compared without case against 'B': ANTONIO, A_B and AXB sort below it.
        QTest::newRow("text less than") << L{{QStringLiteral("CNOME"), 4, QStringLiteral("B")}} << false << "{CMP:CNOME:<:B}"
                                        << QStringList{QStringLiteral("03"), QStringLiteral("07"), QStringLiteral("08")};
        // Text compares without regard to case, as the offices' server did: the typed value
        // is upper case and the stored one need not be.
        QTest::newRow("text equal, stored in mixed case") << L{{QStringLiteral("CNOME"), 0, QStringLiteral("MARIA SILVA")}} << false
                                                          << "{CMP:CNOME:=:MARIA SILVA}" << QStringList{QStringLiteral("02")};
        QTest::newRow("text different, any case") << L{{QStringLiteral("CNOME"), 1, QStringLiteral("MARIA SILVA")}} << false
                                                  << "{CMP:CNOME:<>:MARIA SILVA}"
                                                  << QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")};
        // Every name except row 04's "O'BRIEN..." sorts at or below 'MARIA SILVA', and 02 itself
        // is equal.
        QTest::newRow("text less or equal, any case") << L{{QStringLiteral("CNOME"), 5, QStringLiteral("MARIA SILVA")}} << false
                                                      << "{CMP:CNOME:<=:MARIA SILVA}"
                                                      << QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")};
        // Only "Maria Silva" and "O'BRIEN..." sort above 'JOSE SILVA'; "DESCONTO..." starts with
        // D.
        QTest::newRow("text greater, any case") << L{{QStringLiteral("CNOME"), 2, QStringLiteral("JOSE SILVA")}} << false
                                                << "{CMP:CNOME:>:JOSE SILVA}" << QStringList{QStringLiteral("02"), QStringLiteral("04")};
        // Numbers go in unquoted: 150 (01) and 500 (05) exceed 100.
        QTest::newRow("float greater, no quotes") << L{{QStringLiteral("NVALOR"), 2, QStringLiteral("100")}} << false << "NVALOR>100"
                                                  << QStringList{QStringLiteral("01"), QStringLiteral("05")};
        // The decimal comma is written as a point: 10.5 (02), 0 (07) and 1 (08) are at most 10.5.
        QTest::newRow("float decimal comma") << L{{QStringLiteral("NVALOR"), 5, QStringLiteral("10,5")}} << false << "NVALOR<=10.5"
                                             << QStringList{QStringLiteral("02"), QStringLiteral("07"), QStringLiteral("08")};
        // 150, 99.9 and 500 reach 99.9; row 04 is NULL and drops out.
        QTest::newRow("float greater or equal") << L{{QStringLiteral("NVALOR"), 3, QStringLiteral("99,9")}} << false << "NVALOR>=99.9"
                                                << QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05")};
        QTest::newRow("integer different") << L{{QStringLiteral("IQTD"), 1, QStringLiteral("3")}} << false << "IQTD<>3"
                                           << QStringList{QStringLiteral("02"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")};
        // IQTD below 2: 1 (05), 0 (07) and 0 (08).
        QTest::newRow("integer less") << L{{QStringLiteral("IQTD"), 4, QStringLiteral("2")}} << false << "IQTD<2" << QStringList{QStringLiteral("05"), QStringLiteral("07"), QStringLiteral("08")};
        // Dates are typed day/month/year; both 01 at midnight and 02 at 10:30 fall on that day.
        QTest::newRow("date equal, any time of day") << L{{QStringLiteral("DDATA"), 0, QStringLiteral("29/02/2024")}} << false
                                                     << "{DAY}={D:2024-02-29}" << QStringList{QStringLiteral("01"), QStringLiteral("02")};
        // 2 January 2024 or later: 01 and 02 (29 February), 06 (2 January), 07 and 08 (3 January).
        // Row 05 on 1 January and row 03 in 2023 drop out.
        QTest::newRow("date greater or equal") << L{{QStringLiteral("DDATA"), 3, QStringLiteral("02/01/2024")}} << false << "{DAY}>={D:2024-01-02}"
                                               << QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")};
        // "24" is read as 2024, so only 03 (31 December 2023) is earlier.
        QTest::newRow("date less, two-digit year") << L{{QStringLiteral("DDATA"), 4, QStringLiteral("01/01/24")}} << false << "{DAY}<{D:2024-01-01}"
                                                   << QStringList{QStringLiteral("03")};
        {
            // Two-digit years follow the sliding window of the whole program: the window
            // starts fifty years back, so the year just below its start is read in the
            // next century.
            const int windowStart = QDate::currentDate().year() - 50;
            // With current year Y, the window starts at Y−50. Typing the two digits of Y−51 must
            // therefore give Y+49, later than every stored date, so all rows but the NULL-dated 04
            // are found.
            const int lateYear = windowStart - 1 + 100;
            // Width 2, base 10 and zero padding keep a year ending in 05 as "05" rather than "5".
            const QString typed = QStringLiteral("01/01/%1").arg((windowStart - 1) % 100, 2, 10, QLatin1Char('0'));
            QTest::newRow("date less, two-digit year at the window's end")
                << L{{QStringLiteral("DDATA"), 4, typed}} << false << QStringLiteral("{DAY}<{D:%1-01-01}").arg(lateYear)
                << QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")};
        }
        // NOT LIKE keeps row 04, since its name is not NULL.
        QTest::newRow("does not contain") << L{{QStringLiteral("CNOME"), 7, QStringLiteral("SILVA")}} << false << "CNOME NOT {LIKE} '%SILVA%'"
                                          << QStringList{QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")};
        QTest::newRow("begins with") << L{{QStringLiteral("CNOME"), 8, QStringLiteral("DESC")}} << false << "CNOME {LIKE} 'DESC%'"
                                     << QStringList{QStringLiteral("05"), QStringLiteral("06")};
        // Drops ANTONIO, A_B and AXB.
        QTest::newRow("does not begin with") << L{{QStringLiteral("CNOME"), 9, QStringLiteral("A")}} << false << "CNOME NOT {LIKE} 'A%'"
                                             << QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06")};
        QTest::newRow("ends with, any case") << L{{QStringLiteral("CNOME"), 10, QStringLiteral("SILVA")}} << false << "CNOME {LIKE} '%SILVA'"
                                             << QStringList{QStringLiteral("01"), QStringLiteral("02")};
        // Only "DESCONTO 500" ends in 0.
        QTest::newRow("does not end with") << L{{QStringLiteral("CNOME"), 11, QStringLiteral("0")}} << false << "CNOME NOT {LIKE} '%0'"
                                           << QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("07"), QStringLiteral("08")};
        // The first row has a field and operator but no value and is skipped, so no AND or OR
        // joins the single condition left.
        QTest::newRow("empty rows skipped") << L{{QStringLiteral("CUF"), 0, QStringLiteral("")}, {QStringLiteral("CNOME"), 8, QStringLiteral("JOSE")}} << false
                                            << "CNOME {LIKE} 'JOSE%'" << QStringList{QStringLiteral("01")};

        // Typed values that try to end the literal, extend the statement or act as wildcards
        // are looked for as they are.
        QTest::newRow("hostile equals") << L{{QStringLiteral("CNOME"), 0, kHostile}} << false
                                        << QStringLiteral("{CMP:CNOME:=:") + kHostile + QStringLiteral("}") << QStringList{QStringLiteral("04")};
        // The quote inside the value is doubled in the literal, so only row 04's name contains the
        // typed text.
        QTest::newRow("hostile contains") << L{{QStringLiteral("CNOME"), 6, QStringLiteral("'); DELETE")}} << false
                                          << "CNOME {LIKE} '%''); DELETE%'" << QStringList{QStringLiteral("04")};
        // '%' gets a backslash escape and an ESCAPE clause is added, so 05 "DESCONTO 50%" matches
        // and 06 "DESCONTO 500" does not.
        QTest::newRow("percent is literal") << L{{QStringLiteral("CNOME"), 6, QStringLiteral("50%")}} << false
                                            << "CNOME {LIKE} '%50\\%%' ESCAPE '\\'" << QStringList{QStringLiteral("05")};
        // '_' is escaped the same way: "A_B" ends with "_B", and "AXB" would match only if '_'
        // were a wildcard.
        QTest::newRow("underscore is literal") << L{{QStringLiteral("CNOME"), 10, QStringLiteral("_B")}} << false
                                               << "CNOME {LIKE} '%\\_B' ESCAPE '\\'" << QStringList{QStringLiteral("07")};
        // The quotes and OR are compared as one whole value, which no row holds, so nothing is
        // found.
        QTest::newRow("keywords in a value") << L{{QStringLiteral("CUF"), 0, QStringLiteral("X' OR '1'='1")}} << false
                                             << "{CMP:CUF:=:X' OR '1'='1}" << QStringList{};
    }

    void filterComposesConditionsByOperatorAndType()
    {
        QFETCH(QList<Criterion>, criteria);
        QFETCH(bool, all);
        QFETCH(QString, sql);
        QFETCH(QStringList, keys);

        auto q = query();
        q->open();
        ScopedScriptedUi scripted;
        QVERIFY(filter(*scripted, *q, criteria, all));
        // The whole composed condition is stored as a single SQLWhere entry, compared after the
        // backend placeholders are replaced.
        QCOMPARE(q->SQLWhere(), QStringList{backendSql(sql)});
        QCOMPARE(this->keys(*q), keys);
        // A filter that applies shows no message.
        QCOMPARE(scripted->messages().size(), 0);
        QUINTOR_VERIFY_UI(*scripted);
        // Eight rows still exist, so the DELETE inside kHostile was never executed.
        QCOMPARE(test::rowCount(QStringLiteral("T_FILT")), 8);  // nothing typed ran as SQL
    }

    void filterDialogListsFieldsAndOperators()
    {
        auto q = query();
        q->open();
        ScopedScriptedUi scripted;
        scripted->onDialog<TFormDlgFiltro>([&](TFormDlgFiltro &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Filtro"));
            QCOMPARE(d.CheckBox1->text(), QStringLiteral("Satisfazer todas as condições"));
            // Six criterion rows, each listing all six query fields with none chosen and no
            // operators yet.
            for (int i = 1; i <= 6; ++i) {
                QCOMPARE(d.cbCampos(i)->count(), 6);
                QCOMPARE(d.cbCampos(i)->currentIndex(), -1);
                QCOMPARE(d.cbOperador(i)->count(), 0);
                QVERIFY(d.edValor(i)->text().isEmpty());
            }
            QCOMPARE(d.cbCampos(1)->itemText(1), QStringLiteral("Nome"));  // display labels
            // Position 1 is CNOME, a text field, which offers all twelve operators.
            d.cbCampos(1)->setCurrentIndex(1);  // text: twelve operators
            QCOMPARE(d.cbOperador(1)->count(), 12);
            QStringList ops;
            for (int i = 0; i < 12; ++i)
                ops << d.cbOperador(1)->itemText(i);
            QCOMPARE(ops, QStringList({QStringLiteral("é igual a"), QStringLiteral("é diferente de"), QStringLiteral("é maior do que"), QStringLiteral("é maior ou igual a"),
                                       QStringLiteral("é menor do que"), QStringLiteral("é menor ou igual a"), QStringLiteral("contém"), QStringLiteral("não contém"),
                                       QStringLiteral("começa  com"), QStringLiteral("não começa com"), QStringLiteral("termina com"), QStringLiteral("não termina com")}));
            // Position 3 is NVALOR, a number, which offers only the six comparisons.
            d.cbCampos(2)->setCurrentIndex(3);  // a number: comparisons only
            QCOMPARE(d.cbOperador(2)->count(), 6);
            d.cbOperador(1)->setCurrentIndex(6);
            // Typed letters become upper case, accents included.
            d.edValor(1)->setFocus();
            // Keys are sent one character at a time with their text, as typing does; the edit
            // upper-cases each one, including ã.
            for (QChar ch : QStringLiteral("joão"))
                QTest::sendKeyEvent(QTest::Click, d.edValor(1), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QCOMPARE(d.edValor(1)->text(), QStringLiteral("JOÃO"));
            // Pasted text too.
            QGuiApplication::clipboard()->setText(QStringLiteral("maria da conceição"));
            // Pasting passes through the same upper-casing.
            d.edValor(2)->paste();
            QCOMPARE(d.edValor(2)->text(), QStringLiteral("MARIA DA CONCEIÇÃO"));
            d.reject();
        });
        // Rejecting the dialog makes Filtrar return false.
        QVERIFY(!TFormDlgFiltro::shared().Filtrar(q.get()));
        QUINTOR_VERIFY_UI(*scripted);
    }

    // The shared dialog is reused, so focus left on row 3 would otherwise still be there on the
    // next opening.
    void filterOpensOnFirstCriterion()
    {
        auto q = query();
        q->open();
        ScopedScriptedUi scripted;
        scripted->onDialog<TFormDlgFiltro>([](TFormDlgFiltro &d) {
            QCOMPARE(d.focusWidget(), d.cbCampos(1));
            d.edValor(3)->setFocus();  // the user leaves it elsewhere
            d.reject();
        });
        TFormDlgFiltro::shared().Filtrar(q.get());
        scripted->onDialog<TFormDlgFiltro>([](TFormDlgFiltro &d) {
            QCOMPARE(d.focusWidget(), d.cbCampos(1));
            d.reject();
        });
        TFormDlgFiltro::shared().Filtrar(q.get());
        QUINTOR_VERIFY_UI(*scripted);
    }

    void filterKeepsAndOrBoxAndClearsWithEmptyRows()
    {
        auto q = query();
        // The fixed SQLWhereDef condition is kept apart from the SQLWhere that the filter writes,
        // and it always excludes RJ.
        q->setSQLWhereDef({QStringLiteral("CUF <> 'RJ'")});
        q->open();
        ScopedScriptedUi scripted;
        // AND of CUF = CE and IQTD = 3 leaves 01 and 03, the CE rows with quantity 3.
        QVERIFY(filter(*scripted, *q, {{QStringLiteral("CUF"), 0, QStringLiteral("CE")}, {QStringLiteral("IQTD"), 0, QStringLiteral("3")}}, true));
        QCOMPARE(keys(*q), QStringList({QStringLiteral("01"), QStringLiteral("03")}));
        // The box keeps its state; the values and fields are cleared for the next use.
        scripted->onDialog<TFormDlgFiltro>([](TFormDlgFiltro &d) {
            QVERIFY(d.CheckBox1->isChecked());
            QCOMPARE(d.cbCampos(1)->currentIndex(), -1);
            // Accepting with every row empty still returns true; it empties SQLWhere and shows all
            // rows except RJ.
            d.accept();  // every row empty
        });
        QVERIFY(TFormDlgFiltro::shared().Filtrar(q.get()));
        QVERIFY(q->SQLWhere().isEmpty());
        QCOMPARE(q->SQLWhereDef(), QStringList{QStringLiteral("CUF <> 'RJ'")});  // the fixed condition stays
        QCOMPARE(keys(*q), QStringList({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08")}));
        scripted->onDialog<TFormDlgFiltro>([](TFormDlgFiltro &d) {
            // The box keeps this change even though the dialog is cancelled, as the next opening
            // shows.
            d.CheckBox1->setChecked(false);
            d.reject();
        });
        TFormDlgFiltro::shared().Filtrar(q.get());
        scripted->onDialog<TFormDlgFiltro>([](TFormDlgFiltro &d) {
            QVERIFY(!d.CheckBox1->isChecked());
            d.reject();
        });
        TFormDlgFiltro::shared().Filtrar(q.get());
        QUINTOR_VERIFY_UI(*scripted);
    }

    void filterFailureRestoresPreviousCondition()
    {
        auto q = query();
        // A calculated field has no column in T_FILT, so a condition on it fails in the database.
        q->addCalculatedField(QStringLiteral("CALCULADO"), FieldType::String, 10);
        q->open();
        ScopedScriptedUi scripted;
        // CUF = MG leaves 05 and 06; this condition is what every later failure must leave in
        // place.
        QVERIFY(filter(*scripted, *q, {{QStringLiteral("CUF"), 0, QStringLiteral("MG")}}, false));
        const QStringList before = q->SQLWhere();
        q->setRecNo(1);

        // A condition on a calculated field: the database refuses it.
        QVERIFY(!filter(*scripted, *q, {{QStringLiteral("CALCULADO"), 6, QStringLiteral("X")}}, false));
        QCOMPARE(scripted->messageTexts(), QStringList{QStringLiteral("Nãoi foi possível aplicar o filtro solicitado.")});
        QCOMPARE(scripted->messages().last().kind, MessageKind::Information);
        QCOMPARE(q->SQLWhere(), before);
        QVERIFY(q->isActive());
        QCOMPARE(keys(*q), QStringList({QStringLiteral("05"), QStringLiteral("06")}));

        // A number the database could not read: the same message, nothing runs.
        scripted->clearMessages();
        // The text does not read as a number; the same message follows and the table keeps its
        // eight rows.
        QVERIFY(!filter(*scripted, *q, {{QStringLiteral("NVALOR"), 0, QStringLiteral("1; DROP TABLE T_FILT")}}, false));
        QCOMPARE(scripted->messageTexts(), QStringList{QStringLiteral("Nãoi foi possível aplicar o filtro solicitado.")});
        QCOMPARE(q->SQLWhere(), before);

        // A date that does not convert stops with the conversion error; nothing changes.
        scripted->clearMessages();
        // 31/02/2024 is not a date. Filtrar throws ConversionError instead of showing a message,
        // and the condition and rows stay as they were.
        scripted->onDialog<TFormDlgFiltro>([&](TFormDlgFiltro &d) {
            fillRow(d, 1, {QStringLiteral("DDATA"), 0, QStringLiteral("31/02/2024")}, *q);
            d.accept();
        });
        QVERIFY_THROWS_EXCEPTION(ConversionError, TFormDlgFiltro::shared().Filtrar(q.get()));
        QCOMPARE(q->SQLWhere(), before);
        QCOMPARE(keys(*q), QStringList({QStringLiteral("05"), QStringLiteral("06")}));
        QVERIFY(scripted->messages().isEmpty());
        QUINTOR_VERIFY_UI(*scripted);
        QCOMPARE(test::rowCount(QStringLiteral("T_FILT")), 8);
    }

    // --- search dialog ---

    void searchMovesToFirstPrefixMatch_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");      // where the data set ends
        QTest::addColumn<QString>("message");  // "" for none

        // Matching ignores case: "maria" finds "Maria Silva".
        QTest::newRow("text, any case") << "CNOME" << "maria" << "02" << "";
        // Both 05 and 06 begin with "DESCONTO 5"; the first in CCOD order wins.
        QTest::newRow("text prefix") << "CNOME" << "DESCONTO 5" << "05" << "";
        // No match leaves the cursor at 06, where the search started.
        QTest::newRow("text not found stays") << "CNOME" << "ZZZ" << "06" << "";
        // If '_' were a wildcard, ANTONIO (03) would match first; reading it literally lands on
        // A_B (07).
        QTest::newRow("text wildcard is literal") << "CNOME" << "A_" << "07" << "";
        QTest::newRow("hostile text") << "CNOME" << "o'brien'); delete" << "04" << "";
        QTest::newRow("integer") << "IQTD" << "5" << "02" << "";
        // An invalid number shows the conversion message and does not move.
        QTest::newRow("integer invalid") << "IQTD" << "abc" << "06"
                                         << "\"abc\" não é um valor inteiro válido.";
        // 99.9 starts with "99".
        QTest::newRow("real prefix") << "NVALOR" << "99" << "03" << "";
        QTest::newRow("real decimal comma") << "NVALOR" << "10,5" << "02" << "";
        QTest::newRow("real invalid") << "NVALOR" << "1x" << "06" << "\"1x\" não é um valor Real válido.";
        QTest::newRow("date") << "DDATA" << "31/12/23" << "03" << "";
        // Both 01 and 02 fall on that day; 01 comes first despite 02's time of day.
        QTest::newRow("date with time of day") << "DDATA" << "29/02/24" << "01" << "";
        QTest::newRow("date invalid") << "DDATA" << "31/02/20" << "06"
                                      << "\"31/02/20\" não é uma data ou hora válida.";
    }

    void searchMovesToFirstPrefixMatch()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QString, message);

        auto q = query();
        q->open();
        // Record numbers count from 0, so record 5 is "06"; a search that fails is seen by the
        // cursor staying there.
        q->setRecNo(5);  // "06"
        ScopedScriptedUi scripted;
        // Number fields use the numeric edit, all others the text edit; only one of the two is
        // visible.
        const bool number = field == QLatin1String("IQTD") || field == QLatin1String("NVALOR");
        scripted->onDialog<TFormDlgPesq>([&](TFormDlgPesq &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Pesquisar"));
            QCOMPARE(d.GroupBox1->title(), q->fieldByName(field)->displayLabel);
            QCOMPARE(d.usesNumberEdit(), number);
            QCOMPARE(d.NumberEdit->isVisible(), number);
            QCOMPARE(d.EditExpressao->isVisible(), !number);
            if (number) {
                // The numeric edit starts at zero.
                QCOMPARE(d.NumberEdit->value(), 0.0);
                d.NumberEdit->setText(typed);
            } else {
                // The text edit holds nothing apart from slashes and spaces when it opens.
                QVERIFY(d.EditExpressao->text().remove(QLatin1Char('/')).trimmed().isEmpty());
                d.EditExpressao->setText(typed);
            }
            d.accept();
        });
        TFormDlgPesq::shared().Pesquisar(q.get(), field);
        QCOMPARE(q->fieldValue(QStringLiteral("CCOD")).toString(), key);
        QCOMPARE(scripted->messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QUINTOR_VERIFY_UI(*scripted);
    }

    // A negative real typed "-5" shows "(5,00)" once the edit is left: both forms are
    // searched for, as is a two-digit year at the end of the sliding window.
    void searchReadsNegativeRealsAndTwoDigitYears_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        // Row 08 holds −5.25 after the update below. Typing "-5", which the edit shows as "(5,00)"
        // once applied, finds it as a prefix.
        QTest::newRow("negative real as shown") << "NVALOR" << "-5" << "08" << "";
        QTest::newRow("negative real with decimals") << "NVALOR" << "-5,25" << "08" << "";
        // "5,2" is not a prefix of any stored value, since the sign counts, so the cursor stays at
        // 06.
        QTest::newRow("positive prefix of a negative is not it") << "NVALOR" << "5,2" << "06" << "";
        const int windowStart = QDate::currentDate().year() - 50;
        QTest::newRow("two-digit year at the window's end")
            << "DDATA" << QStringLiteral("01/01/%1").arg((windowStart - 1) % 100, 2, 10, QLatin1Char('0')) << "08" << "";
    }

    void searchReadsNegativeRealsAndTwoDigitYears()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QString, message);
        // Y−51+100 is the same year as the filter test's window end: the two digits of Y−51 read
        // as Y+49.
        const QDate late(QDate::currentDate().year() - 51 + 100, 1, 1);
        QSqlQuery update(db());
        // Only row 08 changes, and only within this test, because init rebuilds the table before
        // the next one.
        update.prepare(QStringLiteral("UPDATE T_FILT SET NVALOR = ?, DDATA = ? WHERE CCOD = '08'"));
        update.addBindValue(-5.25);
        update.addBindValue(SqlDialect::of(db()).storageValue(QDateTime(late, QTime(0, 0))));
        QVERIFY2(update.exec(), qPrintable(update.lastError().text()));
        auto q = query();
        q->open();
        q->setRecNo(5);  // "06"
        ScopedScriptedUi scripted;
        scripted->onDialog<TFormDlgPesq>([&](TFormDlgPesq &d) {
            if (d.usesNumberEdit()) {
                d.NumberEdit->setText(typed);
                d.NumberEdit->applyText();  // what leaving the edit or Enter does
            } else {
                d.EditExpressao->setText(typed);
            }
            d.accept();
        });
        TFormDlgPesq::shared().Pesquisar(q.get(), field);
        QCOMPARE(q->fieldValue(QStringLiteral("CCOD")).toString(), key);
        QCOMPARE(scripted->messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QUINTOR_VERIFY_UI(*scripted);
    }

    // Text typed and then cancelled: Pesquisar returns false and the record number stays 3.
    void searchCancelDoesNotMove()
    {
        auto q = query();
        q->open();
        q->setRecNo(3);
        ScopedScriptedUi scripted;
        scripted->onDialog<TFormDlgPesq>([](TFormDlgPesq &d) {
            d.EditExpressao->setText(QStringLiteral("JOSE"));
            d.reject();
        });
        QVERIFY(!TFormDlgPesq::shared().Pesquisar(q.get(), QStringLiteral("CNOME")));
        QCOMPARE(q->recNo(), 3);
        QUINTOR_VERIFY_UI(*scripted);
    }

    // --- search-window base ---

    void searchWindowDefaultsAndComposition()
    {
        // A default-built window brings its own title, customer query and automatic composition,
        // with ascending order ticked.
        TFormDlgPesqPadrao w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Pesquisar Cliente"));
        QCOMPARE(w.QueryPesq->SQLFields(), QStringList({QStringLiteral("cCodCliente"), QStringLiteral("cNome")}));
        QCOMPARE(w.QueryPesq->SQLTables(), QStringList{QStringLiteral("Clientes Clientes")});
        QVERIFY(w.MontaQueryAutomatica);
        QVERIFY(w.optCrescente->isChecked() && !w.optDecrescente->isChecked());
        QCOMPARE(w.BtnClassificar->text(), QStringLiteral("F8 Class&i&ficar"));
        w.QueryPesq->setSQLWhereDef({QStringLiteral("CSITUACAO = 'A'")});
        // SQLWhere entries carry their own connector, so the second one starts with AND.
        w.QueryPesq->setSQLWhere({QStringLiteral("2>1"), QStringLiteral("AND CNOME LIKE 'A%'")});
        w.QueryPesq->setSQLOrder({QStringLiteral("cNome")});
        // The fixed condition and the SQLWhere entries are each wrapped in parentheses and joined
        // with AND, with one list item per line.
        QCOMPARE(w.MontaQuery(), QStringLiteral("SELECT\ncCodCliente\n, cNome\nFROM\nClientes Clientes\nWHERE\n ( \n"
                                                "CSITUACAO = 'A'\n ) \n AND \n ( \n2>1\nAND CNOME LIKE 'A%'\n ) \n"
                                                "ORDER BY\ncNome"));
        // MontaQuery also stores the statement it returns on QueryPesq.
        QCOMPARE(w.QueryPesq->sql(), w.MontaQuery());
    }

    void searchWindowComposesOnlyInAutomaticMode_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QStringList>("opened");     // keys when the window opens
        QTest::addColumn<QStringList>("afterSort");  // keys after a sort by CNOME
        // CUF IN CE, SP gives 01, 02, 03. Sorting CNOME descending gives "Maria Silva", "JOSE
        // SILVA", ANTONIO.
        QTest::newRow("automatic: the lists") << true << QStringList({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")})
                                              << QStringList({QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("03")});
        // Without the automatic mode the statement as written opens and a reopening keeps
        // it; the lists count after an explicit MontaQuery.
        QTest::newRow("manual: the statement as written") << false << QStringList({QStringLiteral("07"), QStringLiteral("08")})
                                                          << QStringList({QStringLiteral("07"), QStringLiteral("08")});
    }

    void searchWindowComposesOnlyInAutomaticMode()
    {
        QFETCH(bool, automatic);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, afterSort);
        TFormDlgPesqPadrao w;
        w.MontaQueryAutomatica = automatic;
        w.QueryPesq->setSQLFields({QStringLiteral("CCOD"), QStringLiteral("CNOME")});
        w.QueryPesq->setSQLTables({QStringLiteral("T_FILT")});
        w.QueryPesq->setSQLWhere({QStringLiteral("CUF IN ('CE', 'SP')")});
        w.QueryPesq->setSQLOrder({QStringLiteral("CCOD")});
        // This statement differs from the lists, so the keys show which of the two abreQuery
        // opened.
        w.QueryPesq->setSql(QStringLiteral("SELECT CCOD, CNOME FROM T_FILT WHERE CUF = 'BA' ORDER BY CCOD"));
        w.abreQuery();
        QCOMPARE(keys(*w.QueryPesq), opened);
        ScopedScriptedUi scripted;
        // Grid column 1 is CNOME; Classificar sorts by the selected column.
        w.DBGrid1->setSelectedColumn(1);
        w.Classificar();
        QCOMPARE(keys(*w.QueryPesq), afterSort);
        QCOMPARE(w.QueryPesq->sql().contains(QLatin1String("CNOME desc")), automatic);
        // 02, 01, 03 afterwards shows that the order list holds "CNOME desc" in both modes; only
        // the manual mode waits for this call to use it.
        w.MontaQuery();
        w.abreQuery();
        QCOMPARE(keys(*w.QueryPesq), QStringList({QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("03")}));
        QVERIFY(scripted->messages().isEmpty());
        QUINTOR_VERIFY_UI(*scripted);
    }

    void searchWindowSortsFlippingDirection()
    {
        TFormDlgPesqPadrao w;
        w.QueryPesq->setSQLFields({QStringLiteral("CCOD"), QStringLiteral("CNOME"), QStringLiteral("CUF")});
        w.QueryPesq->setSQLTables({QStringLiteral("T_FILT")});
        // CE and MG leave 01, 03, 05 and 06.
        w.QueryPesq->setSQLWhereDef({QStringLiteral("CUF IN ('CE', 'MG')")});
        w.QueryPesq->addCalculatedField(QStringLiteral("CALCULADO"), FieldType::String, 5);
        ScopedScriptedUi scripted;
        // The handler runs when execDialog shows w itself.
        scripted->onDialog<TFormDlgPesqPadrao>([&](TFormDlgPesqPadrao &d) {
            QVERIFY(d.QueryPesq->isActive());  // opened when shown
            d.DBGrid1->setSelectedColumn(1);
            // Descending gives JOSE SILVA, DESCONTO 500, DESCONTO 50%, ANTONIO. "500" sorts above
            // "50%" because '0' comes after '%'.
            d.BtnClassificar->click();  // first press: descending
            QVERIFY(d.optDecrescente->isChecked());
            QCOMPARE(d.QueryPesq->SQLOrder(), QStringList{QStringLiteral("CNOME desc")});
            QCOMPARE(keys(*d.QueryPesq), QStringList({QStringLiteral("01"), QStringLiteral("06"), QStringLiteral("05"), QStringLiteral("03")}));
            QCOMPARE(d.DBGrid1->selectedColumn(), 1);
            // Only the sorted column gets the background colour; column 0 has none.
            QCOMPARE(d.DBGrid1->tableModel()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 255));
            QVERIFY(!d.DBGrid1->tableModel()->index(0, 0).data(Qt::BackgroundRole).isValid());

            // Each press reverses the previous direction.
            d.BtnClassificar->click();  // second press: ascending
            QVERIFY(d.optCrescente->isChecked());
            QCOMPARE(d.QueryPesq->SQLOrder(), QStringList{QStringLiteral("CNOME asc")});
            QCOMPARE(keys(*d.QueryPesq), QStringList({QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("01")}));

            // Choosing in the drop-down only ticks.
            d.optDecrescente->trigger();
            QCOMPARE(d.QueryPesq->SQLOrder(), QStringList{QStringLiteral("CNOME asc")});

            // A calculated column cannot be sorted by the database: order and colours back.
            d.DBGrid1->setSelectedColumn(3);
            d.Classificar();
            QCOMPARE(d.QueryPesq->SQLOrder(), QStringList{QStringLiteral("CNOME asc")});
            QCOMPARE(keys(*d.QueryPesq), QStringList({QStringLiteral("03"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("01")}));
            QCOMPARE(d.DBGrid1->selectedColumn(), 3);
            QVERIFY(!d.DBGrid1->tableModel()->index(0, 1).data(Qt::BackgroundRole).isValid());
            QVERIFY(!d.DBGrid1->tableModel()->index(0, 3).data(Qt::BackgroundRole).isValid());
            d.accept();
        });
        QCOMPARE(ui().execDialog(w), int(QDialog::Accepted));
        QCOMPARE(scripted->messageTexts(), QStringList{QStringLiteral("Não foi possível efetuar a classificação solicitada.")});
        QUINTOR_VERIFY_UI(*scripted);
    }

    // A window's own buttons sit in the bottom row after the base buttons and before "OK",
    // in the order added, and run their action.
    void searchWindowAddsItsOwnButtonsBeforeOk()
    {
        TFormDlgPesqPadrao w;
        int clicks = 0;
        // The third argument is the click action; the second button gets an empty one, so its
        // click adds nothing.
        QPushButton *first = w.addButton(QStringLiteral("BtnPrimeiro"), QStringLiteral("Primeiro"), [&] { ++clicks; });
        QPushButton *second = w.addButton(QStringLiteral("BtnSegundo"), QStringLiteral("Segundo"), {});
        w.resize(900, 400);
        // Activating the layout after the resize places the buttons without showing the window, so
        // their x and y can be compared.
        w.layout()->activate();
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("BtnSegundo")), second);
        QVERIFY(w.BtnExcel->x() < first->x());
        QVERIFY(first->x() < second->x());
        QVERIFY(second->x() < w.BtnOK->x());
        QCOMPARE(first->y(), w.BtnOK->y());
        first->click();
        second->click();
        // Only the first button's action counted.
        QCOMPARE(clicks, 1);
    }

    void searchWindowButtonsOpenTheirDialogs()
    {
        TFormDlgPesqPadrao w;
        w.setWindowTitle(QStringLiteral("Agenda Telefônica"));
        w.QueryPesq->setSQLFields({QStringLiteral("CCOD"), QStringLiteral("CNOME"), QStringLiteral("CUF")});
        w.QueryPesq->setSQLTables({QStringLiteral("T_FILT")});
        w.QueryPesq->setSQLOrder({QStringLiteral("CCOD")});
        w.abreQuery();
        // Column 1 is CNOME; the search dialog receives that field name.
        w.DBGrid1->setSelectedColumn(1);
        ScopedScriptedUi scripted;

        scripted->onDialog<TFormDlgPesq>([](TFormDlgPesq &d) {
            QCOMPARE(d.sFname, QStringLiteral("CNOME"));
            // Matched without case, "antonio" lands on 03.
            d.EditExpressao->setText(QStringLiteral("antonio"));
            d.accept();
        });
        w.BtnPesquisar->click();
        QCOMPARE(w.QueryPesq->fieldValue(QStringLiteral("CCOD")).toString(), QStringLiteral("03"));

        scripted->onDialog<TFormDlgFiltro>([&](TFormDlgFiltro &d) {
            QCOMPARE(d.oDs, w.QueryPesq);
            // Position 2 is CUF and operator 0 is equality, so BA leaves 07 and 08.
            d.cbCampos(1)->setCurrentIndex(2);
            d.cbOperador(1)->setCurrentIndex(0);
            d.edValor(1)->setText(QStringLiteral("BA"));
            d.accept();
        });
        w.BtnFiltrar->click();
        QCOMPARE(keys(*w.QueryPesq), QStringList({QStringLiteral("07"), QStringLiteral("08")}));

        scripted->onDialog<TFormDlgRel>([&](TFormDlgRel &d) { d.reject(); });
        w.BtnImprimir->click();
        // The search, filter and print dialogs make three.
        QCOMPARE(scripted->dialogCount(), 3);

        // The export writes an .xlsx file and the scripted UI records it as opened; the test
        // deletes it afterwards.
        w.BtnExcel->click();
        QCOMPARE(scripted->openedFiles().size(), 1);
        QVERIFY(scripted->openedFiles().first().endsWith(QLatin1String(".xlsx")));
        QFile::remove(scripted->openedFiles().first());
        QUINTOR_VERIFY_UI(*scripted);
    }
};

QUINTOR_DB_TEST_MAIN(TestFilterDialogs)
#include "tst_filterdialogs.moc"
