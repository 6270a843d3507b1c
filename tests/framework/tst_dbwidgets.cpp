// Data-aware controls and the grid over a live data set: they show the current record,
// follow the state, write back what the user types, and the grid follows the record.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "db/DataSet.h"
#include "db/DataSetTableModel.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "framework/DBEdit.h"
#include "framework/DBCheckBox.h"
#include "framework/DBComboBox.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBMemo.h"
#include "framework/DBNavigator.h"
#include "framework/DBRadioGroup.h"
#include "framework/LookupListModel.h"
#include "framework/ScriptedUi.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QSqlQuery>

using namespace quintor;
using test::exec;
using test::scalar;
using test::typeText;

class TestDBWidgets : public QObject {
    Q_OBJECT

    QSqlDatabase db() const { return QSqlDatabase::database(); }
    // Chooses the column type names in init, because SQLite and the other backends under test
    // spell the date-time and double types differently.
    bool sqlite() const { return test::backendUnderTest() == Backend::SQLite; }

    // Returns an unopened data set over REGIOES sorted by code, so after init the records 0 to 3
    // are 001 Norte, 002 Sul, 003 Leste and 004 Oeste. No key fields are set here; the navigator
    // test adds one itself.
    std::unique_ptr<DataSet> regioes()
    {
        auto ds = std::make_unique<DataSet>(db());
        ds->setSql(QStringLiteral("SELECT CCODREGIAO, CNOME FROM REGIOES ORDER BY CCODREGIAO"));
        return ds;
    }

    // Returns an unopened data set over T_WIDG keyed on CCOD and sorted by it, so A01, A02 and A03
    // are records 0, 1 and 2. Some tests replace the SQL afterwards but keep this key.
    std::unique_ptr<DataSet> widg()
    {
        auto ds = std::make_unique<DataSet>(db());
        ds->setSql(QStringLiteral("SELECT CCOD, CNOME, CCEP, NVALOR, DDATA, IQTD, CFLAG, COBS FROM T_WIDG ORDER BY CCOD"));
        ds->setKeyFields({QStringLiteral("CCOD")});
        return ds;
    }

private Q_SLOTS:
    // Runs once before any test; init below then relies on REGIOES existing.
    void initTestCase() { ensureSchema(db()); }

    // Runs before every test function and every data row. It resets REGIOES to four rows and
    // rebuilds T_WIDG from scratch, so a test that adds a column or deletes rows leaves nothing
    // behind for the next one.
    void init()
    {
        exec(QStringLiteral("DELETE FROM REGIOES"));
        exec(QStringLiteral("INSERT INTO REGIOES (CCODREGIAO, CNOME) VALUES ('001', 'Norte'), ('002', 'Sul'), "
                            "('003', 'Leste'), ('004', 'Oeste')"));
        // Goes through a bare QSqlQuery whose result is not checked, so a missing table on the
        // first run does not stop the test.
        QSqlQuery(db()).exec(QStringLiteral("DROP TABLE T_WIDG"));
        // The first argument fills %1 (NVALOR, the float column) and the second fills %2 (DDATA,
        // the date column).
        const QString dt = sqlite() ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
        const QString dbl = sqlite() ? QStringLiteral("DOUBLE") : QStringLiteral("DOUBLE PRECISION");
        exec(QStringLiteral("CREATE TABLE T_WIDG (CCOD VARCHAR(3) NOT NULL PRIMARY KEY, CNOME VARCHAR(25), "
                            "CCEP VARCHAR(10), NVALOR %1, DDATA %2, IQTD INTEGER, CFLAG VARCHAR(1), COBS TEXT)")
                 .arg(dbl, dt));
        // A01 fills every column, A02 leaves all but name and flag NULL, and A03 holds empty
        // strings and zeros. The tests can therefore tell a NULL from an empty value.
        exec(QStringLiteral("INSERT INTO T_WIDG VALUES ('A01', 'Ana', '60.000-100', 10.5, '2024-02-29', 3, 'S', 'linha 1'), "
                            "('A02', 'Bruno', NULL, NULL, NULL, NULL, 'N', NULL), "
                            "('A03', 'Carla', '', 0, '2001-01-31 08:15:00', 0, NULL, '')"));
    }

    // --- DBEdit ---

    void editFollowsRecordAndStateAndWritesOnPost()
    {
        auto ds = regioes();
        ds->open();
        DBEdit edit;
        edit.setDataSet(ds.get());
        edit.setDataField(QStringLiteral("cnome"));  // names without regard to case
        QCOMPARE(edit.text(), QStringLiteral("Norte"));
        QVERIFY(edit.isReadOnly());                   // browsing
        // The field carries the declared column width, and the edit copies it into maxLength.
        QVERIFY(edit.field()->size > 0);
        QCOMPARE(edit.maxLength(), edit.field()->size);  // the column's width

        ds->next();
        QCOMPARE(edit.text(), QStringLiteral("Sul"));
        // Typing while the data set browses leaves both the text and the record untouched.
        QTest::keyClicks(&edit, QStringLiteral("xyz"));  // ignored: read-only
        QCOMPARE(edit.text(), QStringLiteral("Sul"));

        // Entering Edit state makes the bound edit writable at once, without any call on the edit
        // itself.
        ds->edit();
        QVERIFY(!edit.isReadOnly());
        edit.selectAll();
        typeText(&edit, QStringLiteral("Região Sul"));
        QVERIFY(edit.isTextModified());
        QCOMPARE(ds->fieldValue(QStringLiteral("CNOME")).toString(), QStringLiteral("Sul"));  // not yet left
        ds->post();  // posting writes what is still in the edit
        QVERIFY(edit.isReadOnly());
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM REGIOES WHERE CCODREGIAO = '002'")).toString(),
                 QStringLiteral("Região Sul"));

        // Moving away while the typed text is still in the edit saves it.
        ds->edit();
        // Selecting all first makes the typed text replace the old value instead of being inserted
        // into it.
        edit.selectAll();
        QTest::keyClicks(&edit, QStringLiteral("Sul 2"));
        // Moving while in Edit with unwritten text posts first. The state returns to Browse and
        // the database already holds "Sul 2".
        ds->prior();
        QCOMPARE(ds->state(), DataSet::Browse);
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM REGIOES WHERE CCODREGIAO = '002'")).toString(),
                 QStringLiteral("Sul 2"));
        // Moves back to 002 and stores "Região Sul" again, so the cancel step below has a known
        // stored value to restore.
        ds->next();
        edit.setText(QStringLiteral("Região Sul"));
        ds->edit();
        edit.selectAll();
        typeText(&edit, QStringLiteral("Região Sul"));
        ds->post();

        // Cancel brings back the stored value.
        ds->edit();
        edit.selectAll();
        QTest::keyClicks(&edit, QStringLiteral("Nada"));
        // updateRecord copies the text into the record buffer without posting, which is why
        // fieldValue shows "Nada" before the cancel.
        edit.updateRecord();
        QCOMPARE(ds->fieldValue(QStringLiteral("CNOME")).toString(), QStringLiteral("Nada"));
        // Cancel discards the buffer, and the edit is refreshed from the stored value.
        ds->cancel();
        QCOMPARE(edit.text(), QStringLiteral("Região Sul"));

        // Insert: an empty edit, written to the new row.
        ds->append();
        // An appended record starts blank, so the edit shows an empty string.
        QCOMPARE(edit.text(), QString());
        // The key has no control bound to it, so it is set directly on the data set before post.
        ds->setFieldValue(QStringLiteral("CCODREGIAO"), QStringLiteral("009"));
        QTest::keyClicks(&edit, QStringLiteral("Centro"));
        QTest::keyClick(&edit, Qt::Key_Return);  // Enter writes too
        QCOMPARE(ds->fieldValue(QStringLiteral("CNOME")).toString(), QStringLiteral("Centro"));
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM REGIOES WHERE CCODREGIAO = '009'")).toString(),
                 QStringLiteral("Centro"));

        // Closing clears it; the field is found again when the data set reopens with
        // another column order.
        ds->close();
        // A closed data set has no current record, so the edit is emptied.
        QCOMPARE(edit.text(), QString());
        // The new SQL swaps the column order and sorts by name. The edit finds CNOME again by
        // name, not by position, and the first record in name order is now "Centro" (Centro <
        // Leste < Norte < Oeste < Região Sul).
        ds->setSql(QStringLiteral("SELECT CNOME, CCODREGIAO FROM REGIOES ORDER BY CNOME"));
        ds->open();
        QCOMPARE(edit.field(), ds->fieldByName(QStringLiteral("CNOME")));
        QCOMPARE(edit.text(), QStringLiteral("Centro"));
    }

    // Each row gives the field, the case rule as an int (the enum is cast back in the test), an
    // edit mask, the typed text and the value expected in the database. An invalid QVariant means
    // NULL.
    void editConvertsCaseAndAppliesMasks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("charCase");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");

        // Case conversion also applies to accented letters: "joão ação" is stored as "JOÃO AÇÃO".
        QTest::newRow("upper case, accents") << "CNOME" << int(DBEdit::UpperCase) << "" << "joão ação" << QVariant(QStringLiteral("JOÃO AÇÃO"));
        QTest::newRow("lower case") << "CNOME" << int(DBEdit::LowerCase) << "" << "ÉDER Silva" << QVariant(QStringLiteral("éder silva"));
        QTest::newRow("as typed") << "CNOME" << int(DBEdit::Normal) << "" << "Éder Silva" << QVariant(QStringLiteral("Éder Silva"));
        // The section after the first semicolon decides what is stored: with 1 the mask's literals
        // are kept ("12.345-678"), with 0 only the typed digits are stored ("12345678").
        QTest::newRow("mask keeps literals") << "CCEP" << int(DBEdit::Normal) << "99.999-999;1;_" << "12345678"
                                             << QVariant(QStringLiteral("12.345-678"));
        QTest::newRow("mask drops literals") << "CCEP" << int(DBEdit::Normal) << "99.999-999;0;_" << "12345678"
                                             << QVariant(QStringLiteral("12345678"));
        // A comma is read as the decimal separator, so "1234,5" is stored as 1234.5.
        QTest::newRow("decimal comma") << "NVALOR" << int(DBEdit::Normal) << "" << "1234,5" << QVariant(1234.5);
        QTest::newRow("integer") << "IQTD" << int(DBEdit::Normal) << "" << "42" << QVariant(42);
        // A date typed as day/month/year is stored as a date-time at midnight.
        QTest::newRow("date") << "DDATA" << int(DBEdit::Normal) << "" << "15/03/2023"
                              << QVariant(QDateTime(QDate(2023, 3, 15), QTime(0, 0)));
        // An emptied number field is written as NULL rather than zero.
        QTest::newRow("empty number is null") << "NVALOR" << int(DBEdit::Normal) << "" << "" << QVariant();
    }

    void editConvertsCaseAndAppliesMasks()
    {
        QFETCH(QString, field);
        QFETCH(int, charCase);
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);

        auto ds = widg();
        ds->open();
        DBEdit edit;
        // Case and mask are set before the data set and field are bound.
        edit.setCharCase(DBEdit::CharCase(charCase));
        edit.setEditMask(mask);
        edit.setDataSet(ds.get());
        edit.setDataField(field);
        ds->edit();
        // Select-all plus Delete clears the old value. home(false) then puts the cursor at the
        // start, so masked input fills the first position.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        edit.home(false);
        typeText(&edit, typed);
        // With nothing typed, only the Delete changed the text. It must still count as modified,
        // or updateRecord would not write the NULL.
        if (typed.isEmpty())
            QVERIFY(edit.isTextModified());
        edit.updateRecord();
        ds->post();
        // Re-reading from the database makes the check compare what was stored, not what sits in
        // the buffer.
        ds->refresh();
        const QVariant value = ds->fieldValue(field);
        // Date-times are compared as date-times. Everything else is compared through toString, so
        // an int 42 matches whatever numeric type the backend returns.
        if (!stored.isValid())
            QVERIFY(value.isNull());
        else if (stored.metaType().id() == QMetaType::QDateTime)
            QCOMPARE(value.toDateTime(), stored.toDateTime());
        else
            QCOMPARE(value.toString(), stored.toString());
    }

    // Each row is text that cannot become the field's type: a letter in a float, a decimal comma
    // in an integer, and February 31.
    void editKeepsTextThatDoesNotConvert_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("float") << "NVALOR" << "12a";
        QTest::newRow("integer") << "IQTD" << "1,5";
        QTest::newRow("date") << "DDATA" << "31/02/2024";
    }

    void editKeepsTextThatDoesNotConvert()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        auto ds = widg();
        ds->open();
        DBEdit edit;
        edit.setDataSet(ds.get());
        edit.setDataField(field);
        const QVariant before = ds->fieldValue(field);
        ds->edit();
        edit.clear();
        QTest::keyClicks(&edit, typed);
        // updateRecord throws ConversionError and leaves the text in the edit, so the user can
        // correct it.
        QVERIFY_THROWS_EXCEPTION(ConversionError, edit.updateRecord());
        QCOMPARE(edit.text(), typed);
        // post throws as well and stays in Edit. The field keeps its previous value and the edit
        // keeps the typed text.
        QVERIFY_THROWS_EXCEPTION(ConversionError, ds->post());  // post never drops it silently
        QCOMPARE(ds->state(), DataSet::Edit);
        QCOMPARE(edit.text(), typed);
        QCOMPARE(ds->fieldValue(field), before);
        // Leaves Edit state so the data set is not left with a pending record.
        ds->cancel();
    }

    // While browsing, the edit shows the field's display format. While editing, it shows the form
    // the user types: 10.5 becomes "10,5".
    void editShowsDisplayFormatWhileBrowsing()
    {
        auto ds = widg();
        ds->open();
        DBEdit valor, data;
        valor.setDataSet(ds.get());
        valor.setDataField(QStringLiteral("NVALOR"));
        data.setDataSet(ds.get());
        data.setDataField(QStringLiteral("DDATA"));
        // The stored 2024-02-29 is shown as day/month/year.
        QCOMPARE(data.text(), QStringLiteral("29/02/2024"));
        QCOMPARE(valor.text(), ds->fieldByName(QStringLiteral("NVALOR"))->displayText());
        ds->edit();
        QCOMPARE(valor.text(), QStringLiteral("10,5"));  // as it is typed
        ds->cancel();
    }


    // --- check box, radio group, combos, memo ---

    void checkBoxValues_data()
    {
        // Each row gives the checked and unchecked values, the stored CFLAG, whether the box
        // should be ticked, and the value written after one click in Edit state.
        QTest::addColumn<QString>("checkedValue");
        QTest::addColumn<QString>("uncheckedValue");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("written");  // after a click

        QTest::newRow("S ticked") << "S" << "N" << "S" << true << "N";
        QTest::newRow("N unticked") << "S" << "N" << "N" << false << "S";
        // Reading ignores case, so a stored "s" ticks a box whose checked value is "S".
        QTest::newRow("lower-case s is ticked") << "S" << "N" << "s" << true << "N";
        // NULL shows unticked. A click then writes the checked value "S".
        QTest::newRow("null unticked") << "S" << "N" << QString() << false << "S";
        QTest::newRow("T/F ticked") << "T" << "F" << "T" << true << "F";
        QTest::newRow("T/F unticked") << "T" << "F" << "F" << false << "T";
        // Menu access: "0" allowed (ticked), "1" not.
        QTest::newRow("0 ticked") << "0" << "1" << "0" << true << "1";
        QTest::newRow("1 unticked") << "0" << "1" << "1" << false << "0";
        // Semicolon-separated alternatives: any listed value reads as ticked, but only the first
        // one is written when ticking.
        QTest::newRow("alternatives: first written") << "S;Y" << "N" << "N" << false << "S";
        QTest::newRow("alternatives: second read") << "S;Y" << "N" << "Y" << true << "N";
    }

    void checkBoxValues()
    {
        QFETCH(QString, checkedValue);
        QFETCH(QString, uncheckedValue);
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        QFETCH(QString, written);

        QSqlQuery q(db());
        q.prepare(QStringLiteral("UPDATE T_WIDG SET CFLAG = ? WHERE CCOD = 'A01'"));
        // A NULL is bound as a null QString-typed variant, so the UPDATE stores NULL and not an
        // empty string.
        q.addBindValue(stored.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(stored));
        QVERIFY(q.exec());
        auto ds = widg();
        ds->open();
        DBCheckBox box(QStringLiteral("Flag"));
        box.setValues(checkedValue, uncheckedValue);
        box.setDataSet(ds.get());
        box.setDataField(QStringLiteral("CFLAG"));
        // Shown so that the mouse and key events below reach a visible widget.
        box.show();
        QCOMPARE(box.isChecked(), ticked);

        QVERIFY(box.isReadOnly());  // browsing: a click changes nothing
        // Neither a click nor the space bar changes the box while the data set browses.
        QTest::mouseClick(&box, Qt::LeftButton);
        QTest::keyClick(&box, Qt::Key_Space);
        QCOMPARE(box.isChecked(), ticked);

        ds->edit();
        QVERIFY(!box.isReadOnly());
        // In Edit state one click flips the tick and writes the other value to the field; post
        // then stores it.
        QTest::mouseClick(&box, Qt::LeftButton);
        QCOMPARE(box.isChecked(), !ticked);
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT CFLAG FROM T_WIDG WHERE CCOD = 'A01'")).toString(), written);
    }

    void checkBoxFollowsRecords()
    {
        auto ds = widg();
        ds->open();
        DBCheckBox box;
        box.setDataSet(ds.get());
        box.setDataField(QStringLiteral("CFLAG"));
        // Without setValues, A01's "S" reads as ticked and A02's "N" as unticked.
        QVERIFY(box.isChecked());   // S
        ds->next();
        QVERIFY(!box.isChecked());  // N
        ds->edit();
        // A value set by code on the data set updates the box immediately.
        ds->setFieldValue(QStringLiteral("CFLAG"), QStringLiteral("S"));  // set by a rule
        QVERIFY(box.isChecked());
        // Cancel restores A02's stored "N", and the box follows.
        ds->cancel();
        QVERIFY(!box.isChecked());
    }

    void radioGroupShowsAndWritesItemValues()
    {
        auto ds = widg();
        ds->open();
        DBRadioGroup group(QStringLiteral("Situação"));
        group.setItems({QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Talvez")});
        group.setValues({QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("T")});
        // Lays the three buttons out in two columns.
        group.setColumns(2);
        group.setDataSet(ds.get());
        group.setDataField(QStringLiteral("CFLAG"));
        group.show();
        QCOMPARE(group.title(), QStringLiteral("Situação"));
        // Each stored value is matched against the values list: A01 "S" gives 0, A02 "N" gives 1,
        // and A03 NULL gives -1.
        QCOMPARE(group.itemIndex(), 0);
        ds->next();
        QCOMPARE(group.itemIndex(), 1);
        ds->next();
        QCOMPARE(group.itemIndex(), -1);  // null: no item
        QVERIFY(!group.button(0)->isChecked() && !group.button(1)->isChecked());

        // While browsing, the click is refused: no item is chosen and the field stays NULL.
        QTest::mouseClick(group.button(2), Qt::LeftButton);  // browsing: refused
        QCOMPARE(group.itemIndex(), -1);
        QVERIFY(ds->fieldByName(QStringLiteral("CFLAG"))->isNull());

        ds->edit();
        // In Edit state clicking the third button writes its value "T" to the field at once.
        QTest::mouseClick(group.button(2), Qt::LeftButton);
        QCOMPARE(group.itemIndex(), 2);
        QCOMPARE(ds->fieldValue(QStringLiteral("CFLAG")).toString(), QStringLiteral("T"));
        // Choosing an item by code also writes its value, so A03 is stored as "S".
        group.setItemIndex(0);
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT CFLAG FROM T_WIDG WHERE CCOD = 'A03'")).toString(), QStringLiteral("S"));

        // Without values the captions are the values.
        DBRadioGroup plain;
        plain.setItems({QStringLiteral("S"), QStringLiteral("N")});
        plain.setDataSet(ds.get());
        plain.setDataField(QStringLiteral("CFLAG"));
        QCOMPARE(plain.itemIndex(), 0);
    }

    void comboBoxShowsAndWritesItems()
    {
        auto ds = widg();
        ds->open();
        DBComboBox combo;
        combo.setItems({QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Outro")});
        combo.setDataSet(ds.get());
        combo.setDataField(QStringLiteral("CNOME"));
        combo.show();
        // The field text is matched against the items: "Ana" gives 0, "Bruno" gives 1, and "Carla"
        // is not an item, giving -1.
        QCOMPARE(combo.currentText(), QStringLiteral("Ana"));
        ds->next();
        QCOMPARE(combo.currentIndex(), 1);
        ds->next();
        QCOMPARE(combo.currentIndex(), -1);  // "Carla" is not an item
        QVERIFY(combo.isReadOnly());
        // The Down key is ignored while the data set browses.
        QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(combo.currentIndex(), -1);

        ds->edit();
        QVERIFY(!combo.isReadOnly());
        // Starting from item 0, Down selects item 1 ("Bruno"), and the choice is written to the
        // field immediately.
        combo.setCurrentIndex(0);
        QTest::keyClick(&combo, Qt::Key_Down);  // the user picks "Bruno"
        QCOMPARE(ds->fieldValue(QStringLiteral("CNOME")).toString(), QStringLiteral("Bruno"));
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM T_WIDG WHERE CCOD = 'A03'")).toString(), QStringLiteral("Bruno"));

        // Editable: typed text is written when the record is posted.
        combo.setEditable(true);
        QCOMPARE(combo.currentText(), QStringLiteral("Bruno"));
        ds->edit();
        combo.lineEdit()->selectAll();
        typeText(combo.lineEdit(), QStringLiteral("Zé"));
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM T_WIDG WHERE CCOD = 'A03'")).toString(), QStringLiteral("Zé"));
    }

    void lookupComboShowsListFieldAndWritesKey()
    {
        // init rebuilds T_WIDG before every test, so this added column exists only for this test.
        // Only A01 gets a region, "002".
        exec(QStringLiteral("ALTER TABLE T_WIDG ADD CCODREGIAO VARCHAR(3)"));
        exec(QStringLiteral("UPDATE T_WIDG SET CCODREGIAO = '002' WHERE CCOD = 'A01'"));
        DataSet lista(db());
        // The list is sorted by name, so after the empty entry the combo holds Leste (003), Norte
        // (001), Oeste (004) and Sul (002).
        lista.setSql(QStringLiteral("SELECT CCODREGIAO, CNOME FROM REGIOES ORDER BY CNOME"));
        lista.open();
        auto ds = widg();
        ds->setSql(QStringLiteral("SELECT CCOD, CCODREGIAO FROM T_WIDG ORDER BY CCOD"));
        ds->open();

        DBLookupComboBox combo;
        combo.setListSource(&lista);
        combo.setKeyField(QStringLiteral("CCODREGIAO"));
        combo.setListField(QStringLiteral("CNOME"));
        combo.setDataSet(ds.get());
        combo.setDataField(QStringLiteral("CCODREGIAO"));
        combo.show();
        QCOMPARE(combo.count(), 5);  // the empty entry, then the list
        QCOMPARE(combo.itemText(0), QString());
        QCOMPARE(combo.itemText(1), QStringLiteral("Leste"));  // in the list's order
        // The shown text comes from the list row whose key matches the field: 002 shows "Sul".
        QCOMPARE(combo.currentText(), QStringLiteral("Sul"));
        QCOMPARE(combo.keyValue().toString(), QStringLiteral("002"));
        ds->next();
        QCOMPARE(combo.currentIndex(), 0);  // no region: the empty entry
        QVERIFY(combo.keyValue().isNull());
        QVERIFY(combo.isReadOnly());

        ds->edit();
        // Item 1 is Leste, so Down picks item 2, Norte, and its key "001" is written to the field.
        combo.setCurrentIndex(1);
        QTest::keyClick(&combo, Qt::Key_Down);  // "Norte"
        QCOMPARE(ds->fieldValue(QStringLiteral("CCODREGIAO")).toString(), QStringLiteral("001"));
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT CCODREGIAO FROM T_WIDG WHERE CCOD = 'A02'")).toString(), QStringLiteral("001"));

        // The list reopened with a new row: the combo offers it.
        exec(QStringLiteral("INSERT INTO REGIOES (CCODREGIAO, CNOME) VALUES ('010', 'Agreste')"));
        lista.refresh();
        QCOMPARE(combo.count(), 6);
        QCOMPARE(combo.currentText(), QStringLiteral("Norte"));

        // Bound to a look-up field, the combo takes its definition from the field.
        auto ds2 = widg();
        ds2->setSql(QStringLiteral("SELECT CCOD, CCODREGIAO FROM T_WIDG ORDER BY CCOD"));
        // Declares a String field upRegiao whose CCODREGIAO in this data set is matched with
        // CCODREGIAO in the list, showing CNOME.
        ds2->addLookupField(QStringLiteral("upRegiao"), FieldType::String, {QStringLiteral("CCODREGIAO")}, &lista,
                            {QStringLiteral("CCODREGIAO")}, QStringLiteral("CNOME"));
        ds2->open();
        // No list source or key is set on this combo; they come from the bound look-up field.
        DBLookupComboBox byField;
        byField.setDataSet(ds2.get());
        byField.setDataField(QStringLiteral("upRegiao"));
        QCOMPARE(byField.count(), 6);
        QCOMPARE(byField.currentText(), QStringLiteral("Sul"));
        ds2->edit();
        // After the refresh, item 1 is Agreste, so Down picks Leste. Its key 003 goes into
        // CCODREGIAO, and the look-up field then reads "Leste".
        byField.setCurrentIndex(1);
        QTest::keyClick(&byField, Qt::Key_Down);  // "Leste"
        QCOMPARE(ds2->fieldValue(QStringLiteral("CCODREGIAO")).toString(), QStringLiteral("003"));
        QCOMPARE(ds2->fieldValue(QStringLiteral("upRegiao")).toString(), QStringLiteral("Leste"));
        // Cancel restores key 002, so the combo shows "Sul" again.
        ds2->cancel();
        QCOMPARE(byField.currentText(), QStringLiteral("Sul"));
    }

    // The empty entry clears the key (NULL), through the combo and through a look-up field.
    void lookupComboEmptyEntryClearsTheField_data()
    {
        QTest::addColumn<bool>("byLookupField");
        QTest::newRow("key field") << false;
        QTest::newRow("look-up field") << true;
    }

    void lookupComboEmptyEntryClearsTheField()
    {
        QFETCH(bool, byLookupField);
        exec(QStringLiteral("ALTER TABLE T_WIDG ADD CCODREGIAO VARCHAR(3)"));
        exec(QStringLiteral("UPDATE T_WIDG SET CCODREGIAO = '002' WHERE CCOD = 'A01'"));
        DataSet lista(db());
        lista.setSql(QStringLiteral("SELECT CCODREGIAO, CNOME FROM REGIOES ORDER BY CNOME"));
        lista.open();
        auto ds = widg();
        ds->setSql(QStringLiteral("SELECT CCOD, CCODREGIAO FROM T_WIDG ORDER BY CCOD"));
        ds->addLookupField(QStringLiteral("upRegiao"), FieldType::String, {QStringLiteral("CCODREGIAO")}, &lista,
                           {QStringLiteral("CCODREGIAO")}, QStringLiteral("CNOME"));
        ds->open();
        DBLookupComboBox combo;
        // In the look-up field case, list, key and list field are deliberately left unset, so both
        // ways of binding take the same path below.
        if (!byLookupField) {
            combo.setListSource(&lista);
            combo.setKeyField(QStringLiteral("CCODREGIAO"));
            combo.setListField(QStringLiteral("CNOME"));
        }
        combo.setDataSet(ds.get());
        combo.setDataField(byLookupField ? QStringLiteral("upRegiao") : QStringLiteral("CCODREGIAO"));
        combo.show();
        QCOMPARE(combo.currentText(), QStringLiteral("Sul"));
        ds->edit();
        // Home selects entry 0, the empty entry, which writes NULL to the key and not an empty
        // string.
        QTest::keyClick(&combo, Qt::Key_Home);  // the empty entry
        QCOMPARE(combo.currentIndex(), 0);
        QVERIFY(ds->fieldValue(QStringLiteral("CCODREGIAO")).isNull());
        ds->post();
        QVERIFY(scalar(QStringLiteral("SELECT CCODREGIAO FROM T_WIDG WHERE CCOD = 'A01'")).isNull());
        QCOMPARE(combo.currentText(), QString());
        // A key the list does not hold shows nothing chosen (and is not the empty entry).
        exec(QStringLiteral("UPDATE T_WIDG SET CCODREGIAO = '099' WHERE CCOD = 'A01'"));
        ds->refresh();
        QCOMPARE(combo.currentIndex(), -1);
        QVERIFY(combo.keyValue().isNull());
    }

    // The entry of a key, found through the model's hash.
    void lookupListModelFindsKeys_data()
    {
        // T_LIST sorted by IKEY gives model rows 1 to 4: Um (001, 1), Tres (003, 3), Sete (007, 7)
        // and Outro um (001, 11). Row 0 is the empty entry.
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<int>("row");
        QTest::newRow("text key") << QVariant(QStringLiteral("003")) << 2;
        // A trailing space in a text key is ignored, so "003 " still finds row 2.
        QTest::newRow("padded text key") << QVariant(QStringLiteral("003 ")) << 2;
        QTest::newRow("number against an integer column") << QVariant(7) << 3;
        QTest::newRow("text against an integer column") << QVariant(QStringLiteral("7")) << 3;
        // "001" occurs in rows 1 and 4, and the lower row is returned.
        QTest::newRow("first of two equal keys") << QVariant(QStringLiteral("001")) << 1;
        QTest::newRow("absent") << QVariant(QStringLiteral("999")) << -1;
        QTest::newRow("null is the empty entry") << QVariant() << 0;
    }

    void lookupListModelFindsKeys()
    {
        QFETCH(QVariant, key);
        QFETCH(int, row);
        QSqlQuery(db()).exec(QStringLiteral("DROP TABLE T_LIST"));
        exec(QStringLiteral("CREATE TABLE T_LIST (CKEY VARCHAR(4), IKEY INTEGER, CNOME VARCHAR(10))"));
        exec(QStringLiteral("INSERT INTO T_LIST VALUES ('001', 1, 'Um'), ('003', 3, 'Tres'), ('007', 7, 'Sete'), "
                            "('001', 11, 'Outro um')"));
        DataSet lista(db());
        lista.setSql(QStringLiteral("SELECT CKEY, IKEY, CNOME FROM T_LIST ORDER BY IKEY"));
        lista.open();
        LookupListModel model;
        // Integer keys, and the text "7", are searched in IKEY; every other key is searched in
        // CKEY.
        const bool integerKey = key.typeId() == QMetaType::Int || key == QVariant(QStringLiteral("7"));
        model.setList(&lista, integerKey ? QStringLiteral("IKEY") : QStringLiteral("CKEY"), QStringLiteral("CNOME"));
        // Four list rows plus the empty entry give 5.
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.rowOfKey(key), row);
        // For each found row, keyText gives the stored key and the searched key the same text,
        // e.g. "003" and "003 ", or 7 and "7".
        if (row > 0)
            QCOMPARE(LookupListModel::keyText(model.keyAt(row)), LookupListModel::keyText(key));
        QCOMPARE(model.data(model.index(0)).toString(), QString());
        QCOMPARE(model.data(model.index(3)).toString(), QStringLiteral("Sete"));
        // A row added to the list is found at once.
        exec(QStringLiteral("INSERT INTO T_LIST VALUES ('999', 0, 'Zero')"));
        lista.refresh();
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.rowOfKey(integerKey ? QVariant(0) : QVariant(QStringLiteral("999"))), 1);
    }

    void memoFollowsAndWrites()
    {
        auto ds = widg();
        ds->open();
        DBMemo memo;
        memo.setDataSet(ds.get());
        memo.setDataField(QStringLiteral("COBS"));
        // A01 holds "linha 1". The memo is read-only while browsing, like the other controls.
        QCOMPARE(memo.toPlainText(), QStringLiteral("linha 1"));
        QVERIFY(memo.isReadOnly());
        ds->edit();
        QVERIFY(!memo.isReadOnly());
        // Moving to the end before Return appends a second line instead of splitting the first.
        memo.moveCursor(QTextCursor::End);
        QTest::keyClick(&memo, Qt::Key_Return);
        typeText(&memo, QStringLiteral("linha 2 ação"));
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT COBS FROM T_WIDG WHERE CCOD = 'A01'")).toString(),
                 QStringLiteral("linha 1\nlinha 2 ação"));
        // A02's COBS is NULL, so the memo is empty.
        ds->next();
        QCOMPARE(memo.toPlainText(), QString());
    }

    // --- navigator ---

    void navigatorButtonsFollowPositionAndState()
    {
        auto ds = regioes();
        ds->setKeyFields({QStringLiteral("CCODREGIAO")});
        DBNavigator nav;
        // Before any change the visible buttons are the navigation set.
        QCOMPARE(nav.visibleButtons(), DBNavigator::navigationButtons());
        nav.setVisibleButtons(DBNavigator::Prior | DBNavigator::Next | DBNavigator::Insert | DBNavigator::Delete
                              | DBNavigator::Post | DBNavigator::Cancel);
        // Hints are assigned in the order of the visible buttons: Prior, Next, Insert, Delete,
        // Post, Cancel. Delete therefore gets the fourth hint and Post the fifth.
        nav.setHints({QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("Inserir"),
                      QStringLiteral("Apagar"), QStringLiteral("Confirmar"), QStringLiteral("Cancelar")});
        QCOMPARE(nav.hint(DBNavigator::Delete), QStringLiteral("Apagar"));
        QCOMPARE(nav.hint(DBNavigator::Post), QStringLiteral("Confirmar"));
        QCOMPARE(nav.hint(DBNavigator::First), QStringLiteral("Primeiro"));  // hidden: default kept
        QVERIFY(!nav.button(DBNavigator::First)->isVisibleTo(&nav));
        QVERIFY(nav.button(DBNavigator::Next)->isVisibleTo(&nav));

        // Bound to a closed data set, even Next is disabled.
        nav.setDataSet(ds.get());
        QVERIFY(!nav.isButtonEnabled(DBNavigator::Next));  // closed
        ds->open();
        // On the first record Prior is disabled. Post is disabled while browsing.
        QVERIFY(!nav.isButtonEnabled(DBNavigator::Prior));
        QVERIFY(nav.isButtonEnabled(DBNavigator::Next));
        QVERIFY(!nav.isButtonEnabled(DBNavigator::Post));
        QTest::mouseClick(nav.button(DBNavigator::Next), Qt::LeftButton);
        QCOMPARE(ds->recNo(), 1);
        QVERIFY(nav.isButtonEnabled(DBNavigator::Prior));
        // On the last record Next is disabled.
        ds->last();
        QVERIFY(!nav.isButtonEnabled(DBNavigator::Next));

        // beforeAction is emitted once for each btnClick.
        QSignalSpy before(&nav, &DBNavigator::beforeAction);
        nav.btnClick(DBNavigator::Insert);
        QCOMPARE(before.count(), 1);
        QCOMPARE(ds->state(), DataSet::Insert);
        // In Insert state only the finishing buttons are enabled; Insert and Delete are not.
        QVERIFY(nav.isButtonEnabled(DBNavigator::Post) && nav.isButtonEnabled(DBNavigator::Cancel));
        QVERIFY(!nav.isButtonEnabled(DBNavigator::Insert) && !nav.isButtonEnabled(DBNavigator::Delete));
        ds->setFieldValue(QStringLiteral("CCODREGIAO"), QStringLiteral("005"));
        ds->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("Centro"));
        nav.btnClick(DBNavigator::Post);
        QCOMPARE(test::rowCount(QStringLiteral("REGIOES")), 5);

        // Delete asks first; "No" keeps the row, "Yes" deletes it.
        ScopedScriptedUi scripted;
        scripted->answer(QMessageBox::No);
        nav.btnClick(DBNavigator::Delete);
        QCOMPARE(test::rowCount(QStringLiteral("REGIOES")), 5);
        scripted->answer(QMessageBox::Yes);
        nav.btnClick(DBNavigator::Delete);
        QCOMPARE(test::rowCount(QStringLiteral("REGIOES")), 4);
        // Without confirmation the delete happens with no question, so only two messages were
        // shown.
        nav.setConfirmDelete(false);
        nav.btnClick(DBNavigator::Delete);
        QCOMPARE(test::rowCount(QStringLiteral("REGIOES")), 3);
        QCOMPARE(scripted->messages().size(), 2);
        QUINTOR_VERIFY_UI(*scripted);

        // A disabled navigator (a user who may not alter) does nothing.
        nav.setEnabled(false);
        QVERIFY(!nav.isButtonEnabled(DBNavigator::Prior));
        nav.btnClick(DBNavigator::Prior);
        QCOMPARE(test::rowCount(QStringLiteral("REGIOES")), 3);
    }

    // --- DBGrid ---

    void gridFollowsCurrentRecordAndMovesIt()
    {
        auto ds = regioes();
        ds->open();
        DBGrid grid;
        grid.setDataSet(ds.get());
        grid.resize(400, 300);
        grid.show();
        QCOMPARE(grid.dataSet(), ds.get());
        QCOMPARE(grid.tableModel()->rowCount(), 4);
        // With no display label set, the header shows the field name.
        QCOMPARE(grid.tableModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("CNOME"));
        // Cells cannot be edited in place; changes go through the data set.
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(grid.currentIndex().row(), 0);

        // The data set moves: the grid follows, the indicator marks the record.
        ds->setRecNo(2);
        QCOMPARE(grid.currentIndex().row(), 2);
        QVERIFY(!grid.tableModel()->headerData(2, Qt::Vertical).toString().isEmpty());
        QVERIFY(grid.tableModel()->headerData(0, Qt::Vertical).toString().isEmpty());
        ds->edit();
        QCOMPARE(grid.tableModel()->headerData(2, Qt::Vertical).toString(), QStringLiteral("I"));
        ds->cancel();

        // A click on a row moves the data set; the column becomes the selected one.
        const QRect cell = grid.visualRect(grid.tableModel()->index(3, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(ds->recNo(), 3);
        QCOMPARE(ds->fieldValue(QStringLiteral("CNOME")).toString(), QStringLiteral("Oeste"));
        QCOMPARE(grid.selectedColumn(), 1);
        QCOMPARE(grid.selectedField(), ds->fieldByName(QStringLiteral("CNOME")));

        // A double click reports the record.
        QSignalSpy doubleClicks(&grid, &DBGrid::recordDoubleClicked);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(doubleClicks.count(), 1);

        // Reopening keeps the selected column; the grid stands on the first record.
        ds->close();
        ds->open();
        QCOMPARE(grid.tableModel()->rowCount(), 4);
        QCOMPARE(grid.currentIndex().row(), 0);
        QCOMPARE(grid.selectedColumn(), 1);
        grid.setSelectedColumn(0);
        QCOMPARE(grid.selectedField()->fieldName(), QStringLiteral("CCODREGIAO"));

        // Inserting shows the new row as current; cancelling removes it.
        ds->setRecNo(1);
        ds->insert();
        QCOMPARE(grid.tableModel()->rowCount(), 5);
        QCOMPARE(grid.currentIndex().row(), 1);
        QCOMPARE(grid.tableModel()->headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));
        ds->cancel();  // the view's own move of its current cell must not move the data set
        QCOMPARE(ds->recordCount(), 4);
        QCOMPARE(grid.tableModel()->rowCount(), 4);
        // After cancel the grid's current row and recNo agree, and the data set is back on 002.
        QCOMPARE(grid.currentIndex().row(), ds->recNo());
        QCOMPARE(ds->fieldValue(QStringLiteral("CCODREGIAO")).toString(), QStringLiteral("002"));
    }

    void gridColumnsColoursAndWidths()
    {
        auto ds = widg();
        // Setup callbacks apply when the data set opens. CNOME gets the label "Nome" and width 40,
        // CCOD width 3, and COBS is hidden.
        ds->setFieldSetup(QStringLiteral("CNOME"), [](Field &f) {
            f.displayLabel = QStringLiteral("Nome");
            f.displayWidth = 40;
        });
        ds->setFieldSetup(QStringLiteral("CCOD"), [](Field &f) { f.displayWidth = 3; });
        ds->setFieldSetup(QStringLiteral("COBS"), [](Field &f) { f.visible = false; });
        ds->open();
        DBGrid grid;
        grid.setDataSet(ds.get());
        // Eight fields minus the hidden COBS give 7 columns.
        QCOMPARE(grid.tableModel()->columnCount(), 7);  // the invisible field has no column
        QCOMPARE(grid.tableModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        // A display width of 40 against 3 makes column 1 more than twice as wide as column 0.
        QVERIFY(grid.columnWidth(1) > 2 * grid.columnWidth(0));

        // The colour is returned as the BackgroundRole of every cell in that column only.
        // clearColumnColors removes it again.
        grid.setColumnColor(1, QColor(128, 255, 255));
        QCOMPARE(grid.tableModel()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 255));
        QVERIFY(!grid.tableModel()->index(2, 0).data(Qt::BackgroundRole).isValid());
        grid.clearColumnColors();
        QVERIFY(!grid.tableModel()->index(2, 1).data(Qt::BackgroundRole).isValid());

        // With row select on, moving the record selects the whole row.
        grid.setRowSelect(true);
        QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
        ds->setRecNo(2);
        QVERIFY(grid.selectionModel()->isRowSelected(2, {}));
    }

    void gridOnEmptyAndClosedDataSet()
    {
        exec(QStringLiteral("DELETE FROM T_WIDG"));
        auto ds = widg();
        DBGrid grid;
        // Bound while closed, the grid has no rows and no selected field.
        grid.setDataSet(ds.get());  // closed
        QCOMPARE(grid.tableModel()->rowCount(), 0);
        QVERIFY(!grid.selectedField());
        ds->open();
        // An empty but open data set still gives all 8 columns. Column 0, CCOD, is selected.
        QCOMPARE(grid.tableModel()->rowCount(), 0);
        QCOMPARE(grid.tableModel()->columnCount(), 8);
        QCOMPARE(grid.selectedColumn(), 0);
        QCOMPARE(grid.selectedField()->fieldName(), QStringLiteral("CCOD"));
        // After the data set is destroyed, the grid's dataSet() returns null.
        ds.reset();  // the grid outlives its data set
        QVERIFY(!grid.dataSet());
    }
};

QUINTOR_DB_TEST_MAIN(TestDBWidgets)
#include "tst_dbwidgets.moc"
