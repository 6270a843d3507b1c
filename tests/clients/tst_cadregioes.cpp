// The region registry driven as a user drives it (keys, buttons, the context menu's function
// keys), and through it the behaviour every registry screen inherits: states, rights, the
// questions before losing changes, sort, filter, search and "Exibir Todos".
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "clients/TFormCadRegioes.h"
#include "db/DataSetTableModel.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBNavigator.h"
#include "framework/DataSetPermissionSource.h"
#include "framework/PermissionSource.h"
#include "framework/ScriptedUi.h"
#include "framework/TFormDlgFiltro.h"
#include "framework/TFormDlgPesq.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>

#include <memory>

using namespace quintor;
using test::exec;
using test::replaceText;
using test::rowCount;
using test::scalar;
using test::typeText;

namespace {

// The region registry with a calculated column (the first three letters of the name).
class RegioesComNomeCurto : public TFormCadRegioes {
public:
    // Declares the three-character calculated column on the form's query; its values come from
    // QueryMainCalcFields, not from the database.
    RegioesComNomeCurto() { QueryMain->addCalculatedField(QStringLiteral("NOMECURTO"), FieldType::String, 3); }

protected:
    // Called per record to fill the calculated column: Norte gives Nor, Açude gives Açu. Since the
    // column is not in REGIOES, SQL cannot sort by it, which the calculated-sort test relies on.
    void QueryMainCalcFields(DataSet &ds) override
    {
        ds.setFieldValue(QStringLiteral("NOMECURTO"), ds.fieldValue(QStringLiteral("CNOME")).toString().left(3));
    }
};

// Reads the name straight from REGIOES, so it shows what was saved rather than what the form
// displays; a code with no row gives an empty string.
QString regionName(const QString &code)
{
    return scalar(QStringLiteral("SELECT CNOME FROM REGIOES WHERE CCODREGIAO = '%1'").arg(code)).toString();
}

// Lists the code of each record the query holds, in its current order, so sort and filter results
// compare as one list.
QStringList codesShown(TCOQueryFD *q)
{
    QStringList out;
    const int col = q->fieldByName(QStringLiteral("CCODREGIAO"))->index();
    for (int r = 0; r < q->recordCount(); ++r)
        out << q->valueAt(r, col).toString();
    return out;
}

} // namespace

// Drives the region registry through keys, buttons and menu actions. Each test starts from four
// regions, no permission row and a fresh scripted UI, and cleanup cancels any pending record
// before destroying the form.
class TestCadRegioes : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    std::unique_ptr<TFormCadRegioes> form;
    // Installed as the program's permission source for the whole run and cleared before each test,
    // so a row set by one test is gone in the next.
    MemoryPermissionSource permissions;

    TFormCadRegioes *openForm()
    {
        form = std::make_unique<TFormCadRegioes>();
        test::showActive(form.get());
        return form.get();
    }

    // Presses a key on whichever form is held in form; tests that build their form directly assign
    // form first.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { test::pressKey(form.get(), k, mods); }

private Q_SLOTS:
    void initTestCase()
    {
        ensureSchema(QSqlDatabase::database());
        // Set once here and removed in cleanupTestCase, so no later test case sees this source.
        setPermissionSource(&permissions);
    }

    void init()
    {
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        exec(QStringLiteral("DELETE FROM REGIOES"));
        // Four regions whose code and name orders differ: by code 001, 002, 003, 010; by name
        // Açude, Centro, Norte, Sul, that is 010, 003, 001, 002.
        exec(QStringLiteral("INSERT INTO REGIOES (CCODREGIAO, CNOME) VALUES ('001', 'Norte'), ('002', 'Sul'), "
                            "('003', 'Centro'), ('010', 'Açude')"));
        // No permission row and a new script per test, so rights and queued answers do not carry
        // over.
        permissions.clear();
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        if (form) {
            form->QueryMain->cancel();
            form->hide();
        }
        form.reset();
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void cleanupTestCase() { setPermissionSource(nullptr); }

    // --- what the form shows when it opens ---

    void opensOnTheRecordTabWithItsButtonsAndMenu()
    {
        TFormCadRegioes *f = openForm();
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Regiões"));
        QCOMPARE(f->sCap, QStringLiteral("Cadastro de Regiões"));
        QCOMPARE(f->sNomeRel, QStringLiteral("Relação de Regiões"));
        QCOMPARE(f->sSubTit, QStringLiteral(" "));
        QCOMPARE(f->PageControl->count(), 2);
        QCOMPARE(f->PageControl->tabText(0), QStringLiteral("Dados"));
        QCOMPARE(f->PageControl->tabText(1), QStringLiteral("Pesquisa"));
        QCOMPARE(f->PageControl->currentIndex(), 0);
        QVERIFY(f->QueryMain->isActive());
        QCOMPARE(codesShown(f->QueryMain),
            (QStringList {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("010")}));

        // The column of buttons, top to bottom.
        QStringList texts;
        // The order the buttons were created in need not match the layout, so they are sorted by
        // vertical position to read the column top to bottom.
        const QList<QPushButton *> buttons = f->PanelBotoes->findChildren<QPushButton *>();
        QList<QPushButton *> ordered = buttons;
        std::sort(ordered.begin(), ordered.end(), [](QPushButton *a, QPushButton *b) { return a->y() < b->y(); });
        for (QPushButton *b : ordered)
            texts << b->text();
        QCOMPARE(texts,
            (QStringList {QStringLiteral("F3 &Incluir"), QStringLiteral("F4 &Alterar"), QStringLiteral("F5 &Gravar"),
                QStringLiteral("F6 &Cancelar"), QStringLiteral("F7 &Pesquisar"), QStringLiteral("F8 Class&i&ficar"),
                QStringLiteral("F9 &Filtrar"), QStringLiteral("&Excel"), QStringLiteral("Im&primir"),
                QStringLiteral("P&esquisa"), QStringLiteral("Deletar"), QStringLiteral("&Fechar")}));
        // Fechar sits below Deletar with a gap between them, not directly against it.
        QVERIFY(f->BitBtnFechar->y() > f->BitBtnDeletar->y() + f->BitBtnDeletar->height());

        // The context menu: items, shortcuts and separators.
        QStringList menu;
        // Each action becomes text|shortcut and each separator "-", so the whole menu compares as
        // one list; an action without a shortcut ends in a bare bar.
        for (QAction *a : f->PopupMenu->actions())
            menu << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('|') + a->shortcut().toString());
        QCOMPARE(menu,
            (QStringList {QStringLiteral("Incluir|F3"), QStringLiteral("Alterar|F4"), QStringLiteral("Gravar|F5"),
                QStringLiteral("Cancelar|F6"), QStringLiteral("-"), QStringLiteral("Pesquisar|F7"),
                QStringLiteral("Classificar|F8"), QStringLiteral("Imprimir|Ctrl+P"), QStringLiteral("Filtrar|F9"),
                QStringLiteral("Exibir Todos|Ctrl+F9"), QStringLiteral("Exportar para Excel|"), QStringLiteral("-"),
                QStringLiteral("&Dados|Alt+PgUp"), QStringLiteral("-"), QStringLiteral("Deletar|"), QStringLiteral("-"),
                QStringLiteral("Fec&har|Alt+F4")}));

        // On the record tab: search, sort and filter wait for the list.
        QCOMPARE(f->BitBtnPagina->text(), QStringLiteral("P&esquisa"));
        QVERIFY(!f->BitBtnPesquisar->isEnabled());
        QVERIFY(!f->BitBtnClassificar->isEnabled());
        QVERIFY(!f->BitBtnFiltrar->isEnabled());
        // The fields of the record, with the region's first one holding the first record.
        QCOMPARE(f->DBEditCodigo->text(), QStringLiteral("001"));
        QCOMPARE(f->DBEditNome->text(), QStringLiteral("Norte"));
        QCOMPARE(f->QueryMain->fieldByName(QStringLiteral("CCODREGIAO"))->displayLabel, QStringLiteral("Código"));
        QCOMPARE(f->QueryMain->fieldByName(QStringLiteral("CNOME"))->displayLabel, QStringLiteral("Nome"));

        // The tab-switch button follows the tab.
        QTest::mouseClick(f->BitBtnPagina, Qt::LeftButton);
        QCOMPARE(f->PageControl->currentIndex(), 1);
        QCOMPARE(f->BitBtnPagina->text(), QStringLiteral("&Dados"));
        QVERIFY(f->BitBtnPesquisar->isEnabled() && f->BitBtnClassificar->isEnabled() && f->BitBtnFiltrar->isEnabled());
        key(Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(f->PageControl->currentIndex(), 0);
        // Coming back with Alt+PgUp leaves the button reading &Pesquisa, not the P&esquisa it had
        // at opening; the Alt-letter tests depend on that difference.
        QCOMPARE(f->BitBtnPagina->text(), QStringLiteral("&Pesquisa"));
        QVERIFY(!f->BitBtnPesquisar->isEnabled());
        // A double click on the list goes to the record.
        f->mudarPagina(1);
        const QRect cell = f->DBGrid1->visualRect(f->DBGrid1->model()->index(1, 0));
        QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(f->PageControl->currentIndex(), 0);
        // So does one below the last record, where no record is.
        f->mudarPagina(1);
        // Three pixels above the viewport's bottom edge, below the four rows, so indexAt finds no
        // cell there.
        const QPoint below(5, f->DBGrid1->viewport()->height() - 3);
        QVERIFY(!f->DBGrid1->indexAt(below).isValid());
        QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, below);
        QCOMPARE(f->PageControl->currentIndex(), 0);
    }

    // --- the state table ---

    void stateTable_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("saveCancel");
        QTest::addColumn<bool>("printNavigator");
        QTest::addColumn<bool>("controlsEditable");
        // Browsing leaves save and cancel off, print, export and navigator on, and the edits
        // read-only; editing and inserting reverse all three.
        QTest::newRow("browsing") << int(DataSet::Browse) << "Cadastro de Regiões" << false << true << false;
        QTest::newRow("editing") << int(DataSet::Edit) << "Cadastro de Regiões (Alterando)" << true << false << true;
        QTest::newRow("inserting") << int(DataSet::Insert) << "Cadastro de Regiões (Incluindo)" << true << false
                                   << true;
    }

    void stateTable()
    {
        QFETCH(int, state);
        QFETCH(QString, caption);
        QFETCH(bool, saveCancel);
        QFETCH(bool, printNavigator);
        QFETCH(bool, controlsEditable);
        TFormCadRegioes *f = openForm();
        // Browse needs no key; F4 edits the first record and F3 starts a new one.
        if (state == DataSet::Edit)
            key(Qt::Key_F4);
        else if (state == DataSet::Insert)
            key(Qt::Key_F3);
        QCOMPARE(int(f->QueryMain->state()), state);
        QCOMPARE(f->windowTitle(), caption);
        QCOMPARE(f->BitBtnGravar->isEnabled(), saveCancel);
        QCOMPARE(f->BitBtnCancelar->isEnabled(), saveCancel);
        QCOMPARE(f->Gravar1->isEnabled(), saveCancel);
        // Incluir, Alterar and Deletar stay enabled in every state; pressing one mid-edit is dealt
        // with by the operation itself, as the insert-while-editing test shows.
        QVERIFY(f->BitBtnIncluir->isEnabled());
        QVERIFY(f->BitBtnAlterar->isEnabled());
        QVERIFY(f->BitBtnDeletar->isEnabled());
        QCOMPARE(f->BitBtnImprimir->isEnabled(), printNavigator);
        QCOMPARE(f->Imprimir1->isEnabled(), printNavigator);
        QCOMPARE(f->BitBtnExcel->isEnabled(), printNavigator);
        QCOMPARE(f->ExportarExcel1->isEnabled(), printNavigator);
        QCOMPARE(f->DBNavigator1->isEnabled(), printNavigator);
        QCOMPARE(f->DBEditCodigo->isReadOnly(), !controlsEditable);
        QCOMPARE(f->DBEditNome->isReadOnly(), !controlsEditable);
        if (state != DataSet::Browse)
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBEditCodigo));
        // F6 cancels from either editing state and restores the plain caption and the read-only
        // edits.
        key(Qt::Key_F6);
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Regiões"));
        QVERIFY(f->DBEditCodigo->isReadOnly());
    }

    // --- insert, edit, save, cancel ---

    void insertPadsTheTypedCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The code is left-padded with zeros to three characters when focus leaves the edit: 5
        // becomes 005, N becomes 00N, and an edit typed into then emptied becomes 000.
        QTest::newRow("one digit") << "5" << "005";
        QTest::newRow("two digits") << "12" << "012";
        QTest::newRow("three digits") << "123" << "123";
        QTest::newRow("letters") << "N" << "00N";
        QTest::newRow("typed and erased") << "" << "000";
    }

    void insertPadsTheTypedCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TFormCadRegioes *f = openForm();
        key(Qt::Key_F3);
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBEditCodigo));
        // For the empty case a digit is typed and erased, so the edit has been changed and the
        // padding still runs on an empty value.
        if (typed.isEmpty()) {
            typeText(f->DBEditCodigo, QStringLiteral("5"));
            QTest::keyClick(f->DBEditCodigo, Qt::Key_Backspace);
        } else {
            typeText(f->DBEditCodigo, typed);
        }
        key(Qt::Key_Return);  // Enter moves on like Tab
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBEditNome));
        // Focus has left the code edit by now, so its text already shows the padded value that
        // will be saved.
        QCOMPARE(f->DBEditCodigo->text(), stored);
        typeText(f->DBEditNome, QStringLiteral("Região Leste"));
        key(Qt::Key_F5);
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(regionName(stored), QStringLiteral("Região Leste"));
        // Five rows: the four seeded and the new one under its padded code.
        QCOMPARE(rowCount(QStringLiteral("REGIOES")), 5);
    }

    void editSavesAndCancelDiscards()
    {
        TFormCadRegioes *f = openForm();
        f->QueryMain->locate(QStringLiteral("CCODREGIAO"), {QStringLiteral("002")});
        QTest::mouseClick(f->BitBtnAlterar, Qt::LeftButton);
        QCOMPARE(f->QueryMain->state(), DataSet::Edit);
        // replaceText overwrites the whole name; Cancel then brings back Sul both on screen and in
        // the table.
        replaceText(f->DBEditNome, QStringLiteral("Sudeste"));
        QTest::mouseClick(f->BitBtnCancelar, Qt::LeftButton);
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(f->DBEditNome->text(), QStringLiteral("Sul"));
        QCOMPARE(regionName(QStringLiteral("002")), QStringLiteral("Sul"));

        QTest::mouseClick(f->BitBtnAlterar, Qt::LeftButton);
        replaceText(f->DBEditNome, QStringLiteral("Sudeste"));
        QTest::mouseClick(f->BitBtnGravar, Qt::LeftButton);
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(regionName(QStringLiteral("002")), QStringLiteral("Sudeste"));

        // Insert while editing saves the pending change first.
        key(Qt::Key_F4);
        replaceText(f->DBEditNome, QStringLiteral("Sul"));
        // F3 while editing saves the pending change first: the name is back to Sul in the table
        // before the new record starts. F6 then drops the empty insert, leaving four rows.
        key(Qt::Key_F3);
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        QCOMPARE(regionName(QStringLiteral("002")), QStringLiteral("Sul"));
        key(Qt::Key_F6);
        QCOMPARE(rowCount(QStringLiteral("REGIOES")), 4);
    }

    void duplicateCodeReachesTheErrorHandler()
    {
        TFormCadRegioes *f = openForm();
        f->Incluir();
        // 1 is padded to 001 when Tab leaves the edit, which collides with Norte.
        typeText(f->DBEditCodigo, QStringLiteral("1"));
        key(Qt::Key_Tab);
        typeText(f->DBEditNome, QStringLiteral("Outra"));
        try {
            f->Gravar();
            QFAIL("a duplicate code was saved");
        } catch (const DbError &e) {
            QCOMPARE(e.category(), DbErrorCategory::DuplicateKey);
        }
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);  // the record stays as typed
        QCOMPARE(f->DBEditNome->text(), QStringLiteral("Outra"));
        QCOMPARE(regionName(QStringLiteral("001")), QStringLiteral("Norte"));
    }

    // --- delete ---

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("no keeps the row") << false;
        QTest::newRow("yes deletes it") << true;
    }

    void deleteAsksFirst()
    {
        QFETCH(bool, confirm);
        TFormCadRegioes *f = openForm();
        f->QueryMain->locate(QStringLiteral("CCODREGIAO"), {QStringLiteral("003")});
        (*scripted)->answer(confirm ? QMessageBox::Yes : QMessageBox::No);
        QTest::mouseClick(f->BitBtnDeletar, Qt::LeftButton);
        const UiMessage m = (*scripted)->messages().last();
        QCOMPARE(m.text, QStringLiteral("O registro selecionado será deletado."));
        QCOMPARE(m.caption, QStringLiteral("Confirmação"));
        QCOMPARE(m.defaultButton, QMessageBox::No);
        QCOMPARE(rowCount(QStringLiteral("REGIOES"), QStringLiteral("CCODREGIAO = '003'")), confirm ? 0 : 1);
        // On yes the query drops the record too, 4 to 3; on no both keep it.
        QCOMPARE(f->QueryMain->recordCount(), confirm ? 3 : 4);
    }

    void deleteOfARegionInUseIsRefused()
    {
        // ACME refers to region 002, which makes its delete fail in the database.
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CCODREGIAO) VALUES (1, 'ACME', '002')"));
        TFormCadRegioes *f = openForm();
        f->QueryMain->locate(QStringLiteral("CCODREGIAO"), {QStringLiteral("002")});
        (*scripted)->answer(QMessageBox::Yes);
        // Deletar called directly passes the DbError out; the table and the query keep 002, the
        // cursor stays on it and the form stays in browse.
        try {
            f->Deletar();
            QFAIL("a region in use was deleted");
        } catch (const DbError &e) {
            QCOMPARE(e.category(), DbErrorCategory::ReferencedRow);
        }
        QCOMPARE(rowCount(QStringLiteral("REGIOES"), QStringLiteral("CCODREGIAO = '002'")), 1);
        QCOMPARE(f->QueryMain->recordCount(), 4);
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODREGIAO")).toString(), QStringLiteral("002"));
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
    }

    void deleteWaitsForARecord()
    {
        // With no regions the delete right stays granted but the button is off, and a direct
        // Deletar returns without asking anything.
        exec(QStringLiteral("DELETE FROM REGIOES"));
        TFormCadRegioes *f = openForm();
        QVERIFY(f->CanDelete);
        QVERIFY(!f->BitBtnDeletar->isEnabled());
        f->Deletar();  // nothing to ask about
        QCOMPARE((*scripted)->messages().size(), 0);
        f->Incluir();
        // 7 becomes 007 on Tab; saving with no name typed still succeeds, and the first record
        // turns the delete button on.
        typeText(f->DBEditCodigo, QStringLiteral("7"));
        key(Qt::Key_Tab);
        f->Gravar();
        QVERIFY(f->BitBtnDeletar->isEnabled());
        QCOMPARE(rowCount(QStringLiteral("REGIOES"), QStringLiteral("CCODREGIAO = '007'")), 1);
    }

    // --- rights ---

    void rightsComeFromThePermissionRow_data()
    {
        QTest::addColumn<QString>("transacao");
        QTest::addColumn<QString>("incluir");
        QTest::addColumn<QString>("alterar");
        QTest::addColumn<QString>("apagar");
        QTest::addColumn<bool>("canInsert");
        QTest::addColumn<bool>("canAltera");
        QTest::addColumn<bool>("canDelete");
        // T, t, Y and yes grant a right; F, S, an empty value and 1 deny it. The row governs only
        // a screen whose transaction is Clientes1: another name, or none, gets every right.
        QTest::newRow("no insert") << "Clientes1" << "F" << "T" << "T" << false << true << true;
        QTest::newRow("no edit, no delete") << "Clientes1" << "T" << "F" << "F" << true << false << false;
        QTest::newRow("yes in other spellings") << "Clientes1" << "t" << "Y" << "yes" << true << true << true;
        QTest::newRow("anything else is no") << "Clientes1" << "S" << "" << "1" << false << false << false;
        QTest::newRow("no row for the screen") << "Outra1" << "F" << "F" << "F" << true << true << true;
        QTest::newRow("screen without transaction") << "" << "F" << "F" << "F" << true << true << true;
    }

    void rightsComeFromThePermissionRow()
    {
        QFETCH(QString, transacao);
        QFETCH(QString, incluir);
        QFETCH(QString, alterar);
        QFETCH(QString, apagar);
        QFETCH(bool, canInsert);
        QFETCH(bool, canAltera);
        QFETCH(bool, canDelete);
        // The row lists the transaction, the level "0", then insert, edit and delete in that
        // order, matching the data columns.
        permissions.setRow({QStringLiteral("Clientes1"), QStringLiteral("0"), incluir, alterar, apagar});
        // A registry over regions that names "Clientes1" (or another name) as its transaction.
        TFormCadPadrao f(QStringLiteral("Cadastro"), transacao);
        f.QueryMain->setSQLFields({QStringLiteral("CCODREGIAO"), QStringLiteral("CNOME")});
        f.QueryMain->setSQLTables({QStringLiteral("REGIOES")});
        f.show();
        QCOMPARE(f.CanInsert, canInsert);
        QCOMPARE(f.CanAltera, canAltera);
        QCOMPARE(f.CanDelete, canDelete);
        QCOMPARE(f.BitBtnIncluir->isEnabled(), canInsert);
        QCOMPARE(f.BitBtnAlterar->isEnabled(), canAltera);
        QCOMPARE(f.BitBtnDeletar->isEnabled(), canDelete);
        QCOMPARE(f.Incluir1->isEnabled(), canInsert);
        // The operations themselves respect the rights, whatever calls them.
        f.Incluir();
        QCOMPARE(f.QueryMain->state() == DataSet::Insert, canInsert);
        f.Cancelar();
        f.Alterar();
        QCOMPARE(f.QueryMain->state() == DataSet::Edit, canAltera);
        f.Cancelar();
        // When delete is allowed it asks first, and No keeps the row; when it is not, nothing is
        // asked, which the message count checks.
        if (canDelete)
            (*scripted)->answer(QMessageBox::No);
        f.Deletar();
        QCOMPARE((*scripted)->messages().size(), canDelete ? 1 : 0);
        f.hide();

        // The region registry has no transaction: the row of another screen leaves it alone.
        TFormCadRegioes *r = openForm();
        QVERIFY(r->CanInsert && r->CanAltera && r->CanDelete);
        QVERIFY(r->BitBtnIncluir->isEnabled());
    }

    void rightsFromTheUsersPermissionRows()
    {
        // The program's source reads the logged-in user's rows of PERMUSER.
        exec(QStringLiteral("DELETE FROM PERMUSER"));
        // Two users hold rows for Clientes1; the parameter below selects only user 000007's.
        exec(QStringLiteral("INSERT INTO PERMUSER (CMATRICULA, CNOMETRANSACAO, CPODEALTERAR, CPODEAPAGAR, "
                            "CPODEINCLUIR, CNIVELACESSO) VALUES ('000007', 'Clientes1', 'T', 'F', 'F', '0'), "
                            "('000008', 'Clientes1', 'F', 'F', 'F', '0')"));
        DataSet rows(QSqlDatabase::database());
        rows.setSql(QStringLiteral("SELECT CMATRICULA , CNOMETRANSACAO , CPODEALTERAR , CPODEAPAGAR , "
                                   "CPODEINCLUIR , CNIVELACESSO FROM PERMUSER WHERE CMATRICULA = :CMATRICULA"));
        rows.setParam(QStringLiteral("CMATRICULA"), QStringLiteral("000007"));
        rows.open();
        DataSetPermissionSource source(&rows);
        // The rows source is installed only while the two forms are built, and the previous one is
        // back before the checks, so the rights are read at construction.
        PermissionSource *previous = setPermissionSource(&source);
        TFormCadPadrao f(QStringLiteral("Cadastro"), QStringLiteral("Clientes1"));
        TFormCadPadrao other(QStringLiteral("Cadastro"), QStringLiteral("Sindicatos1"));
        setPermissionSource(previous);
        // 000007's row reads CPODEALTERAR T, CPODEAPAGAR F, CPODEINCLUIR F: edit yes, delete and
        // insert no.
        QVERIFY(!f.CanInsert);
        QVERIFY(f.CanAltera);
        QVERIFY(!f.CanDelete);
        // Sindicatos1 has no row among those selected, so that form keeps every right.
        QVERIFY(other.CanInsert && other.CanAltera && other.CanDelete);
        QCOMPARE(rows.recNo(), 0);  // the shared query is read, not moved
    }

    // --- leaving the record while it is being edited ---

    void closingWhileEditingAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("stored");
        // Yes saves Sudeste and closes; No drops the change and keeps the form in browse; Cancel
        // keeps the form and the edit.
        QTest::newRow("yes saves and closes") << int(QMessageBox::Yes) << true << "Sudeste";
        QTest::newRow("no discards and stays") << int(QMessageBox::No) << false << "Sul";
        QTest::newRow("cancel stays editing") << int(QMessageBox::Cancel) << false << "Sul";
    }

    void closingWhileEditingAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, stored);
        TFormCadRegioes *f = openForm();
        f->QueryMain->locate(QStringLiteral("CCODREGIAO"), {QStringLiteral("002")});
        key(Qt::Key_F4);
        replaceText(f->DBEditNome, QStringLiteral("Sudeste"));
        (*scripted)->answer(QMessageBox::StandardButton(answer));
        QTest::mouseClick(f->BitBtnFechar, Qt::LeftButton);
        const UiMessage m = (*scripted)->messages().last();
        QCOMPARE(m.text, QStringLiteral("Salvar as alterações do Cadastro de Regiões?"));
        QCOMPARE(m.defaultButton, QMessageBox::Yes);
        // The question offers three buttons with Yes as default, unlike the delete confirmation,
        // whose default is No.
        QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(f->isVisible(), !closed);
        QCOMPARE(regionName(QStringLiteral("002")), stored);
        QCOMPARE(f->QueryMain->state(), answer == QMessageBox::Cancel ? DataSet::Edit : DataSet::Browse);
        if (answer == QMessageBox::Cancel)
            QCOMPARE(f->DBEditNome->text(), QStringLiteral("Sudeste"));
        // After No the record is in browse, so Alt+F4 closes without a second question and one
        // message stays recorded.
        if (!closed && answer == QMessageBox::No) {
            // A second close closes without asking.
            key(Qt::Key_F4, Qt::AltModifier);
            QVERIFY(!f->isVisible());
            QCOMPARE((*scripted)->messages().size(), 1);
        }
    }

    void failedSaveOnCloseKeepsTheForm()
    {
        TFormCadRegioes *f = openForm();
        f->Incluir();
        // The typed 001 collides with Norte; Yes makes ConfirmaFechamento try the save, whose
        // DbError reaches the caller while the form stays open in insert.
        typeText(f->DBEditCodigo, QStringLiteral("001"));  // taken
        (*scripted)->answer(QMessageBox::Yes);
        QVERIFY_THROWS_EXCEPTION(DbError, f->ConfirmaFechamento());
        QVERIFY(f->isVisible());
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
    }

    void switchingTabWhileEditingAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("stored");
        QTest::newRow("yes saves and switches") << int(QMessageBox::Yes) << 1 << "Sudeste";
        QTest::newRow("no discards and switches") << int(QMessageBox::No) << 1 << "Sul";
        QTest::newRow("cancel stays") << int(QMessageBox::Cancel) << 0 << "Sul";
    }

    void switchingTabWhileEditingAsks()
    {
        QFETCH(int, answer);
        QFETCH(int, tab);
        QFETCH(QString, stored);
        TFormCadRegioes *f = openForm();
        f->QueryMain->locate(QStringLiteral("CCODREGIAO"), {QStringLiteral("002")});
        key(Qt::Key_F4);
        replaceText(f->DBEditNome, QStringLiteral("Sudeste"));
        (*scripted)->answer(QMessageBox::StandardButton(answer));
        f->PageControl->tabBar()->setCurrentIndex(1);  // a click on the tab takes the same way
        QCOMPARE((*scripted)->messages().last().text, QStringLiteral("Salvar as alterações do Cadastro de Regiões?"));
        // Yes and No both let the switch happen after saving or discarding; Cancel keeps the
        // record tab.
        QCOMPARE(f->PageControl->currentIndex(), tab);
        QCOMPARE(regionName(QStringLiteral("002")), stored);
        // The button names the tab not shown; on the record tab it keeps the opening caption
        // P&esquisa.
        QCOMPARE(f->BitBtnPagina->text(), tab == 1 ? QStringLiteral("&Dados") : QStringLiteral("P&esquisa"));
    }

    void failedSaveOnTabSwitchShowsTheError()
    {
        TFormCadRegioes *f = openForm();
        f->Incluir();
        typeText(f->DBEditCodigo, QStringLiteral("002"));  // taken
        (*scripted)->answer(QMessageBox::Yes);
        // Through the button click the failed save is not thrown but shown as a critical message,
        // and the tab does not change.
        QTest::mouseClick(f->BitBtnPagina, Qt::LeftButton);
        QCOMPARE(f->PageControl->currentIndex(), 0);
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        const UiMessage m = (*scripted)->messages().last();
        QCOMPARE(m.kind, MessageKind::Critical);
        QVERIFY2(!m.text.isEmpty() && m.text != QStringLiteral("Salvar as alterações do Cadastro de Regiões?"),
                 qPrintable(m.text));
        // The rejected insert is dropped before cleanup.
        f->Cancelar();
    }

    // --- sort ---

    void sortByTheSelectedColumn()
    {
        TFormCadRegioes *f = openForm();
        f->mudarPagina(1);
        const int nome = f->DBGrid1->tableModel()->columnOf(QStringLiteral("CNOME"));
        const int codigo = f->DBGrid1->tableModel()->columnOf(QStringLiteral("CCODREGIAO"));
        // The sort follows the grid's selected column, set here to the name.
        f->DBGrid1->setSelectedColumn(nome);
        key(Qt::Key_F8);
        QCOMPARE(f->QueryMain->SQLOrder(), QStringList {QStringLiteral("CNOME")});
        // By name: Açude, Centro, Norte, Sul, that is 010, 003, 001, 002.
        QCOMPARE(codesShown(f->QueryMain),
            (QStringList {QStringLiteral("010"), QStringLiteral("003"), QStringLiteral("001"), QStringLiteral("002")}));
        QCOMPARE(f->DBGrid1->selectedColumn(), nome);
        // The sorted column's cells get this background; the grid's selected column stays where it
        // was set.
        QCOMPARE(f->DBGrid1->tableModel()->data(f->DBGrid1->tableModel()->index(0, nome), Qt::BackgroundRole)
                     .value<QColor>(),
                 QColor(128, 255, 255));
        // Sorting again by another column moves the order and the highlight.
        f->DBGrid1->setSelectedColumn(codigo);
        QTest::mouseClick(f->BitBtnClassificar, Qt::LeftButton);
        // Sorting by code brings back the seeded order and moves the colour: the name column's
        // cells lose their background and the code column's gain it.
        QCOMPARE(f->QueryMain->SQLOrder(), QStringList {QStringLiteral("CCODREGIAO")});
        QCOMPARE(codesShown(f->QueryMain),
            (QStringList {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("010")}));
        QVERIFY(!f->DBGrid1->tableModel()->data(f->DBGrid1->tableModel()->index(0, nome), Qt::BackgroundRole)
                     .isValid());
        QCOMPARE(f->DBGrid1->tableModel()->data(f->DBGrid1->tableModel()->index(2, codigo), Qt::BackgroundRole)
                     .value<QColor>(),
                 QColor(128, 255, 255));
        // Neither sort raises any message.
        QCOMPARE((*scripted)->messages().size(), 0);
    }

    void sortByACalculatedColumnKeepsTheOrder()
    {
        // Built directly rather than through openForm, so it has its calculated column, and shown
        // without being made active.
        form = std::make_unique<RegioesComNomeCurto>();
        TFormCadRegioes *f = form.get();
        f->show();
        f->mudarPagina(1);
        const int calc = f->DBGrid1->tableModel()->columnOf(QStringLiteral("NOMECURTO"));
        QVERIFY(calc >= 0);
        f->DBGrid1->setSelectedColumn(calc);
        // The calculated column has no SQL counterpart, so Classificar tells the user it could not
        // sort and leaves the order by code, the query open and the grid selection in place, with
        // no highlight.
        f->Classificar();
        QCOMPARE((*scripted)->messageTexts(),
            QStringList {QStringLiteral("Não foi possível efetuar a classificação solicitada.")});
        QCOMPARE((*scripted)->messages().last().kind, MessageKind::Information);
        QCOMPARE(f->QueryMain->SQLOrder(), QStringList {QStringLiteral("CCODREGIAO")});
        QVERIFY(f->QueryMain->isActive());
        QCOMPARE(codesShown(f->QueryMain),
            (QStringList {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("010")}));
        QCOMPARE(f->DBGrid1->selectedColumn(), calc);
        QVERIFY(!f->DBGrid1->tableModel()->data(f->DBGrid1->tableModel()->index(0, calc), Qt::BackgroundRole)
                     .isValid());
    }

    // --- filter, search and export ---

    void filterFromAnyTab_data()
    {
        // Rows of (field, operator position, value); operators 0-5 compare, 6 is "contém".
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QStringList>("codes");
        // With CheckBox1 off the rows join by OR: ORT is found in Norte (001), so the search
        // ignores case, and 003 matches by equality. With it on they join by AND and nothing
        // matches.
        QTest::newRow("contains or equals")
            << QStringList {QStringLiteral("CNOME|6|ORT"), QStringLiteral("CCODREGIAO|0|003")} << false
            << QStringList {QStringLiteral("001"), QStringLiteral("003")};
        QTest::newRow("contains and equals")
            << QStringList {QStringLiteral("CNOME|6|ORT"), QStringLiteral("CCODREGIAO|0|003")} << true
            << QStringList {};
        // UL matches only Sul, which the fixed condition on 002 already excludes, so the list ends
        // empty.
        QTest::newRow("the fixed condition still applies")
            << QStringList {QStringLiteral("CNOME|6|UL")} << true << QStringList {};
        // Operator 2 keeps the codes after 002 among the three the fixed condition leaves: 003 and
        // 010.
        QTest::newRow("greater than") << QStringList {QStringLiteral("CCODREGIAO|2|002")} << true
                                      << QStringList {QStringLiteral("003"), QStringLiteral("010")};
        // With no rows filled in, the list is the fixed condition alone.
        QTest::newRow("every row empty") << QStringList {} << true
                                         << QStringList {
                                                QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("010")};
        // The value is compared as one whole string: no region has that name, so the list is empty
        // and REGIOES keeps four rows.
        QTest::newRow("a quote stays inside the value")
            << QStringList {QStringLiteral("CNOME|0|X' OR 'A'='A")} << true << QStringList {};
    }

    void filterFromAnyTab()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, all);
        QFETCH(QStringList, codes);
        form = std::make_unique<TFormCadRegioes>();
        TFormCadRegioes *f = form.get();
        // A fixed condition set before show excludes 002; the filter adds to it and does not
        // replace it.
        f->QueryMain->setSQLWhereDef({QStringLiteral("CCODREGIAO <> '002'")});
        f->show();
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
        QStringList labels;
        (*scripted)->onDialog<TFormDlgFiltro>([&](TFormDlgFiltro &d) {
            for (int i = 0; i < d.cbCampos(1)->count(); ++i)
                labels << d.cbCampos(1)->itemText(i);
            int row = 1;
            for (const QString &r : rows) {
                const QStringList parts = r.split(QLatin1Char('|'));
                // The field combo lists the query's fields in order, so a field's index selects
                // its entry.
                d.cbCampos(row)->setCurrentIndex(f->QueryMain->fieldByName(parts[0])->index());
                d.cbOperador(row)->setCurrentIndex(parts[1].toInt());
                d.edValor(row)->setText(parts[2]);
                ++row;
            }
            d.CheckBox1->setChecked(all);
            d.accept();
        });
        QTest::keyClick(f, Qt::Key_F9);  // on the record tab: goes to the list first
        QCOMPARE(labels, (QStringList {QStringLiteral("Código"), QStringLiteral("Nome")}));
        QVERIFY(f->listaVisivel());
        if (codes.isEmpty() && !rows.isEmpty())
            QCOMPARE(f->QueryMain->recordCount(), 0);
        else
            QCOMPARE(codesShown(f->QueryMain), codes);
        // The user's condition is stored apart from the fixed one: SQLWhere is empty only when no
        // row was filled, and SQLWhereDef is unchanged.
        QCOMPARE(f->QueryMain->SQLWhere().isEmpty(), rows.isEmpty());
        QCOMPARE(f->QueryMain->SQLWhereDef(), QStringList {QStringLiteral("CCODREGIAO <> '002'")});
        QCOMPARE(rowCount(QStringLiteral("REGIOES")), 4);
    }

    void searchByTheSelectedColumn()
    {
        TFormCadRegioes *f = openForm();
        f->mudarPagina(1);
        // The name column is chosen on the list, then the form goes back to the record tab, so F7
        // itself must bring the list back.
        f->DBGrid1->setSelectedColumn(f->DBGrid1->tableModel()->columnOf(QStringLiteral("CNOME")));
        f->mudarPagina(0);
        QString group;
        (*scripted)->onDialog<TFormDlgPesq>([&](TFormDlgPesq &d) {
            group = d.GroupBox1->title();
            // cen finds Centro regardless of case; with the list ordered by code, Centro is at
            // grid row 2.
            d.EditExpressao->setText(QStringLiteral("cen"));
            d.accept();
        });
        QTest::keyClick(f, Qt::Key_F7);
        QVERIFY(f->listaVisivel());
        QCOMPARE(group, QStringLiteral("Nome"));
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODREGIAO")).toString(), QStringLiteral("003"));
        QCOMPARE(f->DBGrid1->currentIndex().row(), 2);
    }

    void exportsTheListToASpreadsheet()
    {
        TFormCadRegioes *f = openForm();
        f->QueryMain->locate(QStringLiteral("CCODREGIAO"), {QStringLiteral("003")});
        // The export writes an .xlsx file that the scripted UI records as opened, and also leaves
        // the list as tab-separated text on the clipboard.
        QTest::mouseClick(f->BitBtnExcel, Qt::LeftButton);
        QCOMPARE((*scripted)->openedFiles().size(), 1);
        const QString path = (*scripted)->openedFiles().first();
        QVERIFY(path.endsWith(QStringLiteral(".xlsx")));
        QVERIFY(QFile(path).size() > 0);
        QFile::remove(path);
        const QStringList lines
            = QApplication::clipboard()->text().split(QRegularExpression(QStringLiteral("\\r?\\n")));
        // The first clipboard line holds the labels and each later one a record in code order, so
        // 003 is the fourth; each line checked ends in a tab.
        QCOMPARE(lines.value(0), QStringLiteral("Código\tNome\t"));
        QCOMPARE(lines.value(3), QStringLiteral("003\tCentro\t"));
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODREGIAO")).toString(),
            QStringLiteral("003"));  // stays on its record
        // The menu item does the same.
        f->ExportarExcel1->trigger();
        QCOMPARE((*scripted)->openedFiles().size(), 2);
        QFile::remove((*scripted)->openedFiles().last());
    }

    // The export reads the list, which a record being edited is not part of: it waits, and
    // neither saves the record nor drops it.
    void exportWaitsForTheRecordBeingEdited_data()
    {
        QTest::addColumn<bool>("inserting");
        QTest::newRow("editing") << false;
        QTest::newRow("inserting a duplicate code") << true;
    }

    void exportWaitsForTheRecordBeingEdited()
    {
        QFETCH(bool, inserting);
        TFormCadRegioes *f = openForm();
        f->QueryMain->locate(QStringLiteral("CCODREGIAO"), {QStringLiteral("002")});
        // The record at 002 is the one edited; on insert the form starts a new record instead.
        key(inserting ? Qt::Key_F3 : Qt::Key_F4);
        if (inserting)
            typeText(f->DBEditCodigo, QStringLiteral("001"));  // would fail to save
        replaceText(f->DBEditNome, QStringLiteral("Sudeste"));
        // Both export entries are off while a record is pending, and a direct ExportarExcel opens
        // nothing, asks nothing, and leaves the pending record and the table as they were.
        QVERIFY(!f->BitBtnExcel->isEnabled());
        QVERIFY(!f->ExportarExcel1->isEnabled());
        f->ExportarExcel();
        QVERIFY((*scripted)->openedFiles().isEmpty());
        QVERIFY((*scripted)->messages().isEmpty());
        QCOMPARE(f->QueryMain->state(), inserting ? DataSet::Insert : DataSet::Edit);
        QCOMPARE(f->DBEditNome->text(), QStringLiteral("Sudeste"));
        QCOMPARE(regionName(QStringLiteral("002")), QStringLiteral("Sul"));
        QCOMPARE(rowCount(QStringLiteral("REGIOES")), 4);
        key(Qt::Key_F6);
        // Once F6 ends the edit, export is on again.
        QVERIFY(f->BitBtnExcel->isEnabled());
    }

    // --- "Exibir Todos" keeps the screen's fixed condition ---

    void showAllKeepsTheFixedCondition()
    {
        form = std::make_unique<TFormCadRegioes>();
        TFormCadRegioes *f = form.get();
        // The fixed condition drops 003 and the user's keeps only Sul, so 002 alone shows; Ctrl+F9
        // clears only the user's condition, giving 001, 002 and 010.
        f->QueryMain->setSQLWhereDef({QStringLiteral("CCODREGIAO <> '003'")});
        f->QueryMain->setSQLWhere({QStringLiteral("CNOME = 'Sul'")});
        f->show();
        QCOMPARE(codesShown(f->QueryMain), QStringList {QStringLiteral("002")});
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTest::keyClick(f, Qt::Key_F9, Qt::ControlModifier);
        QVERIFY(f->QueryMain->SQLWhere().isEmpty());
        QCOMPARE(f->QueryMain->SQLWhereDef(), QStringList {QStringLiteral("CCODREGIAO <> '003'")});
        QCOMPARE(codesShown(f->QueryMain),
            (QStringList {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("010")}));
    }

    // Reopening the list drops a record being edited: "Exibir Todos" asks first, as leaving
    // the record does.
    void showAllWhileEditingAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("yes saves and shows all") << int(QMessageBox::Yes) << true << "Sudeste";
        QTest::newRow("no discards and shows all") << int(QMessageBox::No) << true << "Sul";
        QTest::newRow("cancel keeps the record and the filter") << int(QMessageBox::Cancel) << false << "Sul";
    }

    void showAllWhileEditingAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, shown);
        QFETCH(QString, stored);
        form = std::make_unique<TFormCadRegioes>();
        TFormCadRegioes *f = form.get();
        // Only Sul is listed, so F4 edits region 002.
        f->QueryMain->setSQLWhere({QStringLiteral("CNOME = 'Sul'")});
        f->show();
        QApplication::setActiveWindow(f);
        QVERIFY(QTest::qWaitForWindowActive(f));
        key(Qt::Key_F4);
        replaceText(f->DBEditNome, QStringLiteral("Sudeste"));
        (*scripted)->answer(QMessageBox::StandardButton(answer));
        key(Qt::Key_F9, Qt::ControlModifier);
        QCOMPARE(
            (*scripted)->messageTexts(), QStringList {QStringLiteral("Salvar as alterações do Cadastro de Regiões?")});
        QCOMPARE(regionName(QStringLiteral("002")), stored);
        // After Yes or No the user's condition is cleared and all four regions show in browse;
        // after Cancel the filter stays and Sudeste stays in the edit.
        QCOMPARE(f->QueryMain->SQLWhere().isEmpty(), shown);
        if (shown) {
            QCOMPARE(f->QueryMain->state(), DataSet::Browse);
            QCOMPARE(codesShown(f->QueryMain),
                (QStringList {
                    QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("010")}));
        } else {
            QCOMPARE(f->QueryMain->state(), DataSet::Edit);
            QCOMPARE(f->DBEditNome->text(), QStringLiteral("Sudeste"));
        }
    }

    void failedSaveOnShowAllKeepsTheRecord()
    {
        form = std::make_unique<TFormCadRegioes>();
        TFormCadRegioes *f = form.get();
        f->QueryMain->setSQLWhere({QStringLiteral("CNOME = 'Sul'")});
        f->show();
        f->Incluir();
        typeText(f->DBEditCodigo, QStringLiteral("001"));  // taken
        (*scripted)->answer(QMessageBox::Yes);
        // Yes makes ExibirTodos try to save a duplicate 001; the failure is shown as a critical
        // message, and the insert and the Sul filter both remain.
        f->ExibirTodos();
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        QCOMPARE(f->QueryMain->SQLWhere(), QStringList {QStringLiteral("CNOME = 'Sul'")});
        const UiMessage m = (*scripted)->messages().last();
        QCOMPARE(m.kind, MessageKind::Critical);
        QVERIFY2(!m.text.isEmpty() && m.text != QStringLiteral("Salvar as alterações do Cadastro de Regiões?"),
                 qPrintable(m.text));
        QCOMPARE(rowCount(QStringLiteral("REGIOES")), 4);
    }

    // --- Alt and a caption's letter ---

    // Several buttons of the screen mark the same letter ("F9 &Filtrar" and "&Fechar"); Alt
    // with it presses the first enabled, visible one in tab order.
    void altLetterPressesTheFirstEnabledButton_data()
    {
        QTest::addColumn<int>("start");  // 0 record tab as opened, 1 list, 2 record tab again
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("dialog");  // the dialog the button opens
        // Which button wins depends on which are enabled and visible: on the record tab Filtrar
        // and Pesquisar are off, so F goes to Fechar and P to Imprimir.
        QTest::newRow("list: F is Filtrar, not Fechar") << 1 << int(Qt::Key_F) << "BitBtnFiltrar" << "TFormDlgFiltro";
        QTest::newRow("record: F is Fechar, Filtrar waits for the list") << 0 << int(Qt::Key_F) << "BitBtnFechar" << "";
        QTest::newRow("list: P is Pesquisar, not Imprimir") << 1 << int(Qt::Key_P) << "BitBtnPesquisar" << "TFormDlgPesq";
        QTest::newRow("record: P is Imprimir, not &Pesquisa") << 2 << int(Qt::Key_P) << "BitBtnImprimir" << "TFormDlgRel";
        // Excel comes before the page button's P&esquisa; its export opens a file rather than a
        // dialog, which is removed at the end.
        QTest::newRow("E is Excel, not P&esquisa") << 0 << int(Qt::Key_E) << "BitBtnExcel" << "";
        // Incluir comes before Classificar, whose caption marks i twice.
        QTest::newRow("list: I is Incluir, not Class&i&ficar") << 1 << int(Qt::Key_I) << "BitBtnIncluir" << "";
    }

    void altLetterPressesTheFirstEnabledButton()
    {
        QFETCH(int, start);
        QFETCH(int, letter);
        QFETCH(QString, pressed);
        QFETCH(QString, dialog);
        TFormCadRegioes *f = openForm();
        // Start 1 leaves the form on the list; start 2 goes there and back, which changes the page
        // button's caption.
        if (start >= 1)
            f->mudarPagina(1);
        if (start == 2)
            f->mudarPagina(0);
        QStringList clicked;
        for (QPushButton *b : f->PanelBotoes->findChildren<QPushButton *>())
            connect(b, &QPushButton::clicked, this, [&clicked, b] { clicked << b->objectName(); });
        QStringList dialogs;
        if (!dialog.isEmpty()) {
            (*scripted)->onDialog([&dialogs](QDialog &d) {
                dialogs << QString::fromLatin1(d.metaObject()->className()).section(QStringLiteral("::"), -1);
                d.reject();
            });
        }
        key(letter, Qt::AltModifier);
        // QTRY_COMPARE waits, as the click from the shortcut may arrive after the key event
        // returns.
        QTRY_COMPARE(clicked, QStringList{pressed});
        QCOMPARE(dialogs, dialog.isEmpty() ? QStringList{} : QStringList{dialog});
        if (pressed == QStringLiteral("BitBtnFechar"))
            QVERIFY(!f->isVisible());
        if (pressed == QStringLiteral("BitBtnIncluir"))
            QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        // The Excel row leaves an exported file, removed here.
        for (const QString &file : (*scripted)->openedFiles())
            QFile::remove(file);
        // None of these presses shows a message.
        QVERIFY((*scripted)->messages().isEmpty());
    }
};

QUINTOR_DB_TEST_MAIN(TestCadRegioes)
#include "tst_cadregioes.moc"
