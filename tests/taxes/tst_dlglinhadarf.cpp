// The three dialogs that change one row of a tax screen's query: shown, they put the row in
// edit and focus the first field; Enter moves on and never closes; "OK" leaves the row in edit
// with what was typed (the caller posts it); "Cancelar", Escape and the close box bring back
// every field as it was.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/Schema.h"
#include "framework/DBEdit.h"
#include "framework/ScriptedUi.h"
#include "taxes/TFormDlgAlterarDataPagto.h"
#include "taxes/TFormDlgAlterarDataPagtoSimples.h"
#include "taxes/TFormDlgInformarDeducao.h"

#include <QPushButton>

#include <functional>
#include <memory>

using namespace quintor;
using test::exec;
using test::scalar;

namespace {

// One dialog under test: how it is run on a row, the table of its row, what is typed into
// each of its fields and the values that then reach the row.
struct DialogCase {
    // Runs the dialog's static executa on the open row and returns its result: true after OK,
    // false after Cancelar, Escape or the close box, as the tests below expect.
    std::function<bool(DataSet &)> run;
    // The table the row is read from, and read back from again through stored().
    QString table;
    // Column names in the order the dialog's campos() lists its edits; typed and expected are
    // matched to them index by index.
    QStringList fields;
    // Keystrokes for each field: dates as eight digits, day first, and numbers with a decimal
    // comma, so "25032024" becomes 25 March 2024 and "1,5" becomes 1.5.
    QStringList typed;
    // Values as normalized() gives them; the deduction's history "compensacao de dezembro" (23
    // characters) is expected upper-cased and cut to the 20 characters of its edit's maxLength.
    QVariantList expected;
};

// Any name other than "pagamento" or "simples" falls through to the deduction case, which is how
// the "deducao" rows reach it.
DialogCase caseOf(const QString &name)
{
    if (name == QLatin1String("pagamento"))
        return {[](DataSet &ds) { return TFormDlgAlterarDataPagto::executa(ds); }, QStringLiteral("DARF_EMPRESA"),
                {QStringLiteral("DDAT_PAG"), QStringLiteral("NJUR_PER"), QStringLiteral("NMUL_PER")},
                {QStringLiteral("25032024"), QStringLiteral("1,5"), QStringLiteral("2")},
                {QDate(2024, 3, 25), 1.5, 2.0}};
    if (name == QLatin1String("simples"))
        return {[](DataSet &ds) { return TFormDlgAlterarDataPagtoSimples::executa(ds); }, QStringLiteral("IMPOSTO_SIMPLES"),
                {QStringLiteral("DDAT_PAG"), QStringLiteral("NPER_JUR"), QStringLiteral("NPER_MUL")},
                {QStringLiteral("01022025"), QStringLiteral("0,33"), QStringLiteral("20")},
                {QDate(2025, 2, 1), 0.33, 20.0}};
    return {[](DataSet &ds) { return TFormDlgInformarDeducao::executa(ds); }, QStringLiteral("DARF_EMPRESA"),
            {QStringLiteral("NDED_IMP"), QStringLiteral("CHIS_DED")},
            {QStringLiteral("123,45"), QStringLiteral("compensacao de dezembro")},
            {123.45, QStringLiteral("COMPENSACAO DE DEZEM")}};
}

// Brings a date to a QDate in whatever form it comes, so values from the dataset and from a plain
// query compare equal with each other and with the expected QDate; for example '2024-02-20
// 00:00:00' is cut to '2024-02-20' and parsed as 20 February 2024. Numbers and other text pass
// through unchanged.
QVariant normalized(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // SQLite gives dates back as ISO text.
    if (v.metaType().id() == QMetaType::QString && v.toString().size() >= 10 && v.toString().at(4) == QLatin1Char('-'))
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    return v;
}

} // namespace

// Each test opens one DataSet on a row, scripts what the user does inside the dialog that executa
// shows, then compares the fields held in the dataset (current) and in the database (stored) with
// the case's values.
class TestDlgLinhaDarf : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    // Owned here, so the reference openRow returns stays valid until the next openRow or cleanup()
    // replaces it.
    std::unique_ptr<DataSet> row;

    DataSet &openRow(const QString &table, const QStringList &fields)
    {
        // A new dataset on each call; the previous one, and any reference to it, is destroyed.
        row = std::make_unique<DataSet>(QSqlDatabase::database());
        // No WHERE clause: the query relies on init() leaving exactly one row in each table, so
        // once open the dataset sits on that row.
        row->setSql(QStringLiteral("SELECT %1, CCOD_EMP, CMES_REF FROM %2").arg(fields.join(QStringLiteral(", ")), table));
        row->setUpdateTable(table);
        if (table == QLatin1String("IMPOSTO_SIMPLES"))
            row->setKeyFields({QStringLiteral("CCOD_EMP"), QStringLiteral("CMES_REF")});
        row->open();
        return *row;
    }

    // Reads each field straight from the table with its own query, again without WHERE, so it sees
    // the one row as posted or as left by a cancel.
    QVariantList stored(const DialogCase &c)
    {
        QVariantList out;
        for (const QString &f : c.fields)
            out << normalized(scalar(QStringLiteral("SELECT %1 FROM %2").arg(f, c.table)));
        return out;
    }

    // Reads the fields from the dataset in memory, which includes values written to the row but
    // not yet posted.
    QVariantList current(const DialogCase &c)
    {
        QVariantList out;
        for (const QString &f : c.fields)
            out << normalized(row->fieldValue(f));
        return out;
    }

private Q_SLOTS:
    // Runs once for the whole class, before any init().
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }

    // Runs before each test function and each data row, so every case starts from one DARF_EMPRESA
    // row and one IMPOSTO_SIMPLES row with payment 20/02/2024, rates 0.5 and 0.33, deduction 10
    // and history ANTERIOR.
    void init()
    {
        exec(QStringLiteral("DELETE FROM DARF_EMPRESA"));
        exec(QStringLiteral("DELETE FROM IMPOSTO_SIMPLES"));
        exec(QStringLiteral("INSERT INTO DARF_EMPRESA (CMES_REF, CCOD_EMP, DDAT_PAG, NJUR_PER, NMUL_PER, NDED_IMP, CHIS_DED) "
                            "VALUES ('012024', 7, '2024-02-20 00:00:00', 0.5, 0.33, 10, 'ANTERIOR')"));
        exec(QStringLiteral("INSERT INTO IMPOSTO_SIMPLES (CCOD_EMP, CMES_REF, DDAT_PAG, NPER_JUR, NPER_MUL) "
                            "VALUES (7, '012024', '2024-02-20 00:00:00', 0.5, 0.33)"));
        // A fresh scripted UI per test, holding the onDialog handler that test sets.
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    // Runs after each test function; the dataset is released before the scripted UI is checked and
    // dropped.
    void cleanup()
    {
        row.reset();
        QUINTOR_VERIFY_UI(**scripted);
        scripted.reset();
    }

    // Shared data table: the other _data functions call it, giving one row per dialog.
    void dialogs_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Data do Pagamento (DARF)") << QStringLiteral("pagamento");
        QTest::newRow("Data do Pagamento (Simples)") << QStringLiteral("simples");
        QTest::newRow("Informar Deduções") << QStringLiteral("deducao");
    }

    // Enter moves from field to field and on to the buttons, and never closes; OK then leaves
    // the typed values in the row, still in edit, for the caller to post.
    void enterMovesOnAndOkKeepsTheRowInEdit_data() { dialogs_data(); }
    void enterMovesOnAndOkKeepsTheRowInEdit()
    {
        QFETCH(QString, dialog);
        const DialogCase c = caseOf(dialog);
        DataSet &ds = openRow(c.table, c.fields);
        (*scripted)->onDialog([&](QDialog &d) {
            // All three dialogs are reached through TFormDlgEditaLinha, which gives campos() and
            // the OK and Cancelar buttons used here.
            auto &dlg = static_cast<TFormDlgEditaLinha &>(d);
            // Already in edit while the dialog is up and before anything is typed: the dialog, not
            // the caller, put it there.
            QCOMPARE(ds.state(), DataSet::Edit);
            const QList<DBEdit *> edits = dlg.campos();
            QCOMPARE(edits.size(), c.fields.size());
            QCOMPARE(dlg.focusWidget(), static_cast<QWidget *>(edits.first()));
            for (int i = 0; i < edits.size(); ++i) {
                QCOMPARE(dlg.focusWidget(), static_cast<QWidget *>(edits.at(i)));
                // Select all and Backspace empty the field, and home(false) puts the cursor at the
                // start without selecting, so the keystrokes fill the field from its first
                // position.
                edits.at(i)->selectAll();
                QTest::keyClick(edits.at(i), Qt::Key_Backspace);
                edits.at(i)->home(false);
                QTest::keyClicks(edits.at(i), c.typed.at(i));
                // Return must move focus on, to the next edit (checked at the top of the next
                // pass) and, after the last edit, to OK.
                QTest::keyClick(edits.at(i), Qt::Key_Return);
                QVERIFY(dlg.isVisible());
            }
            QCOMPARE(dlg.focusWidget(), static_cast<QWidget *>(dlg.BitBtnOK));
            // Enter on the focused OK button still neither closes nor accepts: the dialog stays
            // visible and its result stays Rejected. Only the click below closes it.
            QTest::keyClick(dlg.BitBtnOK, Qt::Key_Enter);
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            dlg.BitBtnOK->click();
            QVERIFY(!dlg.isVisible());
        });
        // executa returns only after the handler has closed the dialog; true here, with the row
        // still in edit and holding the typed values.
        QVERIFY(c.run(ds));
        QCOMPARE(ds.state(), DataSet::Edit);
        QCOMPARE(current(c), c.expected);
        // The caller's post is what writes the values; stored() then reads them back from the
        // table.
        ds.post();
        QCOMPARE(stored(c), c.expected);
    }

    // Whatever was typed, cancelling brings the row back as it was, by each way out.
    void cancelRestoresEverything_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("how");
        // Three ways out for each of the three dialogs, nine rows in all.
        for (const char *how : {"Cancelar", "Escape", "close box"}) {
            QTest::addRow("pagamento, %s", how) << QStringLiteral("pagamento") << QString::fromLatin1(how);
            QTest::addRow("simples, %s", how) << QStringLiteral("simples") << QString::fromLatin1(how);
            QTest::addRow("deducao, %s", how) << QStringLiteral("deducao") << QString::fromLatin1(how);
        }
    }
    void cancelRestoresEverything()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, how);
        const DialogCase c = caseOf(dialog);
        DataSet &ds = openRow(c.table, c.fields);
        // Taken before the dialog, with the row in Browse, as the values every check below must
        // find again.
        const QVariantList before = current(c);
        (*scripted)->onDialog([&](QDialog &d) {
            auto &dlg = static_cast<TFormDlgEditaLinha &>(d);
            const QList<DBEdit *> edits = dlg.campos();
            for (int i = 0; i < edits.size(); ++i) {
                edits.at(i)->selectAll();
                QTest::keyClick(edits.at(i), Qt::Key_Backspace);
                edits.at(i)->home(false);
                QTest::keyClicks(edits.at(i), c.typed.at(i));
                // Every field but the last is committed with Return; the last keeps its text only
                // in the edit, so the cancel must also drop text that never reached the row.
                if (i + 1 < edits.size())
                    QTest::keyClick(edits.at(i), Qt::Key_Return);  // written to the row
            }
            // At least the first field has already changed the row, so the restore below is tested
            // on real changes.
            QVERIFY(current(c) != before);
            if (how == QLatin1String("Cancelar"))
                dlg.BitBtnCancelar->click();
            else if (how == QLatin1String("Escape"))
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.close();
            QVERIFY(!dlg.isVisible());
        });
        // Cancelling makes executa return false and leaves the row in Browse, as it was before the
        // dialog put it in edit.
        QVERIFY(!c.run(ds));
        QCOMPARE(ds.state(), DataSet::Browse);
        QCOMPARE(current(c), before);
        // Nothing was posted: the table still holds the init() values.
        QCOMPARE(stored(c), before);
    }

    // A row the caller was already editing keeps the caller's own change; only what the
    // dialog typed goes.
    void cancelKeepsTheCallersEdit()
    {
        const DialogCase c = caseOf(QStringLiteral("pagamento"));
        DataSet &ds = openRow(c.table, c.fields);
        // The caller puts the row in edit and changes NMUL_PER before the dialog opens, so the
        // dialog starts on a row it did not put in edit.
        ds.edit();
        ds.setFieldValue(QStringLiteral("NMUL_PER"), 9.0);
        (*scripted)->onDialog([&](QDialog &d) {
            auto &dlg = static_cast<TFormDlgEditaLinha &>(d);
            // The second edit is the NJUR_PER field, as the compare below confirms.
            DBEdit *juros = dlg.campos().at(1);
            juros->selectAll();
            QTest::keyClick(juros, Qt::Key_Backspace);
            QTest::keyClicks(juros, QStringLiteral("7"));
            QTest::keyClick(juros, Qt::Key_Return);
            // Return has written 7 into the row before the cancel.
            QCOMPARE(ds.fieldValue(QStringLiteral("NJUR_PER")).toDouble(), 7.0);
            dlg.BitBtnCancelar->click();
        });
        QVERIFY(!TFormDlgAlterarDataPagto::executa(ds));
        // Still in edit: cancelling does not end the caller's edit. NJUR_PER goes back to 0.5 from
        // init(), while NMUL_PER keeps the caller's 9.
        QCOMPARE(ds.state(), DataSet::Edit);
        QCOMPARE(ds.fieldValue(QStringLiteral("NJUR_PER")).toDouble(), 0.5);
        QCOMPARE(ds.fieldValue(QStringLiteral("NMUL_PER")).toDouble(), 9.0);
    }

    // A date that is not a date keeps the dialog open on it, with the reason.
    void invalidDateKeepsTheDialogOpen()
    {
        const DialogCase c = caseOf(QStringLiteral("simples"));
        DataSet &ds = openRow(c.table, c.fields);
        (*scripted)->onDialog([&](QDialog &d) {
            auto &dlg = static_cast<TFormDlgEditaLinha &>(d);
            DBEdit *data = dlg.campos().first();
            data->selectAll();
            QTest::keyClick(data, Qt::Key_Backspace);
            data->home(false);
            // 31 February 2024, a date that does not exist.
            QTest::keyClicks(data, QStringLiteral("31022024"));
            dlg.BitBtnOK->click();
            QVERIFY(dlg.isVisible());
            // Exactly one message box, whose text must start with "Data inválida"; on failure the
            // actual text is printed.
            QCOMPARE((*scripted)->messageTexts().size(), 1);
            QVERIFY2((*scripted)->messageTexts().first().startsWith(QStringLiteral("Data inválida")),
                     qPrintable((*scripted)->messageTexts().first()));
            dlg.BitBtnCancelar->click();
        });
        // Cancelled after the refusal, so executa returns false and the date stays 20/02/2024 from
        // init().
        QVERIFY(!c.run(ds));
        QCOMPARE(ds.fieldValue(QStringLiteral("DDAT_PAG")).toDateTime().date(), QDate(2024, 2, 20));
    }

    // Builds the dialogs directly, without executa, so no handler is needed and no dialog is
    // shown.
    void captionsAndLabels()
    {
        {
        // The inner block destroys the deduction dialog before the second openRow below replaces
        // the DataSet it was built on.
        DataSet &ds = openRow(QStringLiteral("DARF_EMPRESA"), {QStringLiteral("NDED_IMP"), QStringLiteral("CHIS_DED")});
        TFormDlgInformarDeducao deducao(ds);
        QCOMPARE(deducao.windowTitle(), QStringLiteral("Informar Deduções"));
        QCOMPARE(deducao.BitBtnOK->text(), QStringLiteral("OK"));
        QCOMPARE(deducao.BitBtnCancelar->text(), QStringLiteral("Cancelar"));
        QVERIFY(!(deducao.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(deducao.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(deducao.windowFlags() & Qt::WindowCloseButtonHint);
        // The 20-character limit that cuts the history typed in the deduction case.
        QCOMPARE(deducao.DBEditHistorico->maxLength(), 20);
        // NDED_IMP 10 from init(), shown with two decimals and a decimal comma.
        QCOMPARE(deducao.DBEditValor->text(), QStringLiteral("10,00"));
        }
        DataSet &simples = openRow(QStringLiteral("IMPOSTO_SIMPLES"),
                                   {QStringLiteral("DDAT_PAG"), QStringLiteral("NPER_JUR"), QStringLiteral("NPER_MUL")});
        TFormDlgAlterarDataPagtoSimples pagamento(simples);
        QCOMPARE(pagamento.windowTitle(), QStringLiteral("Data do Pagamento"));
        // Rates 0.5 and 0.33 are shown with two decimals and a percent sign, and the date as
        // day/month/year.
        QCOMPARE(pagamento.DBEditJuros->text(), QStringLiteral("0,50%"));
        QCOMPARE(pagamento.DBEditMulta->text(), QStringLiteral("0,33%"));
        QCOMPARE(pagamento.DBEditPagamento->text(), QStringLiteral("20/02/2024"));
    }
};

QUINTOR_DB_TEST_MAIN(TestDlgLinhaDarf)
#include "tst_dlglinhadarf.moc"
