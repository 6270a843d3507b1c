// The gross revenue entry screen as a user drives it: the client and revenue type chosen by
// name, the reference typed "mm/aaaa" and kept "MMAAAA", a bad reference refused at save, and
// one row per client, month and type (the key, also on a database that already repeats rows).
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "db/DataSetTableModel.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "db/Field.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/ScriptedUi.h"
#include "taxes/TFormMovReceitasBrutas.h"

#include <QSqlQuery>

#include <memory>

using namespace quintor;
using test::exec;
using test::replaceText;
using test::rowCount;
using test::scalar;

namespace {

// Asks the database catalog whether an index of this name exists: sqlite_master on SQLite,
// pg_indexes on any other connection. It answers true only when exactly one row matches.
bool indexExists(const QString &name)
{
    const bool lite = SqlDialect::of(QSqlDatabase::database()).isSQLite();
    // PostgreSQL folds unquoted identifiers to lower case, so the upper-case name is compared
    // through lower(). SQLite keeps the name as written.
    const QString sql = lite ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = %1")
                             : QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = lower(%1)");
    // The name is placed into the query through SqlDialect::quote, not pasted in raw.
    return scalar(sql.arg(SqlDialect::quote(name))).toInt() == 1;
}

// This is the unique key over client, month and type. The last test drops it and expects start-up
// to leave it out while rows repeat. Once the rows no longer repeat, start-up must create it
// again.
const QString kUniqueIndex = QStringLiteral("UX_RECEITAS_BRUTAS_CCOD_EMP");

} // namespace

// Each test slot starts from the rows that init writes, with a fresh ScopedScriptedUi and at most
// one form open at a time.
class TestReceitasBrutas : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    // The form is held here rather than on the stack so cleanup can cancel and hide a form left
    // open by a check that failed midway.
    std::unique_ptr<TFormMovReceitasBrutas> form;

    // Replacing form destroys any earlier form. The returned pointer stays owned by form and is
    // valid until the next openForm or cleanup.
    TFormMovReceitasBrutas *openForm()
    {
        form = std::make_unique<TFormMovReceitasBrutas>();
        form->show();
        return form.get();
    }

    // Types a whole row on the record tab, as a user does (leaving each edit writes it).
    void typeRow(TFormMovReceitasBrutas *f, const QString &client, const QString &reference, const QString &type,
                 const QString &value)
    {
        replaceText(f->DBEditCliente, client);
        replaceText(f->DBEditReferencia, reference);
        replaceText(f->DBEditTipoReceita, type);
        replaceText(f->DBEditValor, value);
        // Moving focus back to the client edit makes the value edit lose focus, which is what
        // writes a typed value.
        f->DBEditCliente->setFocus();
        // updateRecord also writes the value edit's text into the record, so all four fields are
        // in the row before the caller calls Gravar.
        f->DBEditValor->updateRecord();
    }

private Q_SLOTS:
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }

    // The revenue rows are cleared before the clients and types they refer to. Then the fixture is
    // written: client 7 ZETA COMERCIO, client 8 ALFA SERVICOS (their names sort the opposite way
    // from their codes), and types 01 to 03.
    void init()
    {
        exec(QStringLiteral("DELETE FROM RECEITAS_BRUTAS"));
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        exec(QStringLiteral("DELETE FROM TIPOS_RECEITA"));
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CCODCLIENTE, CNOME) VALUES "
                            "(7, '11.222.333/0001-81', 'ZETA COMERCIO'), (8, '22.333.444/0001-05', 'ALFA SERVICOS')"));
        exec(QStringLiteral("INSERT INTO TIPOS_RECEITA (CCOD_TIP, CDES_TIP, CTIPO) VALUES "
                            "('01', 'VENDA DE MERCADORIAS', 'M'), ('02', 'PRESTACAO DE SERVICOS', 'S'), "
                            "('03', 'APLICACOES FINANCEIRAS', 'F')"));
        // The scripted UI is made after the fixture and checked in cleanup, so each test keeps its
        // own record of messages and answers.
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        // A failed check can leave the form inserting or editing. cancel drops that pending row
        // before the form is hidden and destroyed.
        if (form) {
            form->QueryMain->cancel();
            form->hide();
        }
        form.reset();
        // The scripted UI is verified only after the form is gone. It is then dropped, so the next
        // test's init makes a new one.
        QUINTOR_VERIFY_UI(**scripted);
        scripted.reset();
    }

    void opensWithItsTitlesAndLists()
    {
        // One stored row, client 7 with type 02, lets the grid and the record tab show the names
        // looked up for those codes.
        exec(QStringLiteral("INSERT INTO RECEITAS_BRUTAS (CCOD_EMP, CMES_REF, CTIP_REC, NVAL_REC) VALUES "
                            "(7, '032024', '02', 1234.5)"));
        TFormMovReceitasBrutas *f = openForm();
        QCOMPARE(f->windowTitle(), QStringLiteral("Lançamento de Receitas Brutas"));
        QCOMPARE(f->sNomeRel, QStringLiteral("Relação das Receitas Brutas"));
        QCOMPARE(f->oFocusControl, static_cast<QWidget *>(f->DBEditCliente));
        // The list: the columns in the order of the screen, each with its description beside the code.
        QStringList titles;
        DataSetTableModel *model = f->DBGrid1->tableModel();
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{QStringLiteral("Cód Cliente"), QStringLiteral("Nome do Cliente"),
                                      QStringLiteral("Referência"), QStringLiteral("Tipo Receita"),
                                      QStringLiteral("Descrição do Tipo de Receita"), QStringLiteral("Valor da Receita")}));
        // Column 1 holds the client name found through code 7, and column 4 the description of
        // type 02. Neither is a RECEITAS_BRUTAS column.
        QCOMPARE(model->data(model->index(0, 1)).toString(), QStringLiteral("ZETA COMERCIO"));
        QCOMPARE(model->data(model->index(0, 4)).toString(), QStringLiteral("PRESTACAO DE SERVICOS"));
        // 1234.5 is shown with a dot between thousands and a comma before two decimals:
        // "1.234,50".
        QCOMPARE(model->data(model->index(0, 5)).toString(), QStringLiteral("1.234,50"));
        QCOMPARE(f->DBEditValor->text(), QStringLiteral("1.234,50"));
        // The stored "032024" is shown with a slash as "03/2024".
        QCOMPARE(f->DBEditReferencia->text(), QStringLiteral("03/2024"));
        QCOMPARE(f->DBLookupCliente->currentText(), QStringLiteral("ZETA COMERCIO"));
        // Clients by name, revenue types by description (after the empty entry).
        QCOMPARE(f->DBLookupCliente->itemText(1), QStringLiteral("ALFA SERVICOS"));
        // Type 03 comes first because APLICACOES sorts before the other two descriptions.
        QCOMPARE(f->DBLookupTipoReceita->itemText(1), QStringLiteral("APLICACOES FINANCEIRAS"));
        // QUINTOR_SCREENSHOT_DIR: where to leave pictures of the screen, to look at them.
        if (const QString dir = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR"); !dir.isEmpty()) {
            f->grab().save(dir + QStringLiteral("/receitasbrutas-dados.png"));
            f->mudarPagina(1);
            f->grab().save(dir + QStringLiteral("/receitasbrutas-pesquisa.png"));
        }
    }

    // A row typed with the client and type chosen by their names.
    void entryChosenByNamesIsSaved()
    {
        TFormMovReceitasBrutas *f = openForm();
        f->Incluir();
        // Incluir must put the query into Insert before anything is typed.
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        // Starting on the empty entry and pressing Down selects item 1 the way a keyboard user
        // does. That choice must write code 8 into the client edit.
        f->DBLookupCliente->setCurrentIndex(0);
        QTest::keyClick(f->DBLookupCliente, Qt::Key_Down);  // "ALFA SERVICOS"
        QCOMPARE(f->DBEditCliente->text(), QStringLiteral("8"));
        f->DBLookupTipoReceita->setCurrentIndex(0);
        QTest::keyClick(f->DBLookupTipoReceita, Qt::Key_Down);  // "APLICACOES FINANCEIRAS"
        // The reference is typed without the slash, and the same six digits, "112023", are
        // expected in the table.
        replaceText(f->DBEditReferencia, QStringLiteral("112023"));
        // The comma is the decimal separator here, so "98,76" must reach the database as 98.76.
        replaceText(f->DBEditValor, QStringLiteral("98,76"));
        f->DBEditCliente->setFocus();
        f->Gravar();
        // A return to Browse means the save went through. The count then checks that exactly one
        // row holds all four chosen values.
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS"),
                          QStringLiteral("CCOD_EMP = 8 AND CMES_REF = '112023' AND CTIP_REC = '03' AND NVAL_REC = 98.76")),
                 1);
    }

    // What is typed in the reference box, and what is kept (empty: refused with the warning).
    void referenceStorage_data()
    {
        // An empty stored value marks a row that must be refused, with the warning as its only
        // message.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("warning");
        QTest::newRow("december") << QStringLiteral("122023") << QStringLiteral("122023") << QString();
        QTest::newRow("march") << QStringLiteral("032024") << QStringLiteral("032024") << QString();
        // The slash is dropped when the reference is kept: "01/2025" becomes "012025".
        QTest::newRow("slash typed") << QStringLiteral("01/2025") << QStringLiteral("012025") << QString();
        // The warning quotes the reference as mm/aaaa, so "132024" appears as "13/2024" and is
        // refused because the month lies outside 01 to 12.
        QTest::newRow("month 13") << QStringLiteral("132024") << QString()
                                  << QStringLiteral("Referência inválida: \"13/2024\". O mês deve estar entre 01 e 12.");
        QTest::newRow("month 00") << QStringLiteral("002024") << QString()
                                  << QStringLiteral("Referência inválida: \"00/2024\". O mês deve estar entre 01 e 12.");
        // A short entry is split after two digits, so "0320" appears as "03/20" and is refused for
        // its two-digit year.
        QTest::newRow("year half typed") << QStringLiteral("0320") << QString()
                                         << QStringLiteral("Referência inválida: \"03/20\". Digite o mês com dois "
                                                           "dígitos e o ano com quatro, no formato mm/aaaa.");
        QTest::newRow("one digit") << QStringLiteral("3") << QString()
                                   << QStringLiteral("Referência inválida: \"3\". Digite o mês com dois dígitos e o "
                                                     "ano com quatro, no formato mm/aaaa.");
        QTest::newRow("nothing") << QString() << QString()
                                 << QStringLiteral("Informe a referência: mês e ano no formato mm/aaaa.");
    }
    // Gravar either returns, which is allowed only for a good reference, or throws SilentAbort,
    // which is allowed only for a bad one.
    void referenceStorage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, warning);
        TFormMovReceitasBrutas *f = openForm();
        f->Incluir();
        typeRow(f, QStringLiteral("7"), typed, QStringLiteral("01"), QStringLiteral("500"));
        try {
            f->Gravar();
            QVERIFY2(!stored.isEmpty(), "a bad reference was saved");
        } catch (const SilentAbort &) {
            QVERIFY2(stored.isEmpty(), "a good reference was refused");
        }
        // A refusal keeps the typed row in Insert and puts focus on the reference edit, and
        // nothing reaches the table.
        if (stored.isEmpty()) {
            QCOMPARE((*scripted)->messageTexts(), QStringList{warning});
            QCOMPARE(f->QueryMain->state(), DataSet::Insert);  // the row stays as typed
            QCOMPARE(f->focusWidget(), static_cast<QWidget *>(f->DBEditReferencia));
            QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS")), 0);
        } else {
            // A good reference raises no message at all, and client 7's single row holds the
            // expected MMAAAA value.
            QVERIFY((*scripted)->messages().isEmpty());
            QCOMPARE(scalar(QStringLiteral("SELECT CMES_REF FROM RECEITAS_BRUTAS WHERE CCOD_EMP = 7")).toString(), stored);
        }
    }

    void clientAndTypeAreRequired_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no client") << QString() << QStringLiteral("01") << QStringLiteral("Informe o cliente.");
        QTest::newRow("no type") << QStringLiteral("7") << QString() << QStringLiteral("Informe o tipo de receita.");
    }
    void clientAndTypeAreRequired()
    {
        QFETCH(QString, client);
        QFETCH(QString, type);
        QFETCH(QString, warning);
        TFormMovReceitasBrutas *f = openForm();
        f->Incluir();
        // The reference "012024" is valid, so the only fault left in each row is the empty client
        // or the empty type.
        typeRow(f, client, QStringLiteral("012024"), type, QStringLiteral("10"));
        // A missing client or type is refused by the screen, with one warning and no row written.
        QVERIFY_THROWS_EXCEPTION(SilentAbort, f->Gravar());
        QCOMPARE((*scripted)->messageTexts(), QStringList{warning});
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS")), 0);
    }

    // A second row of a client, month and type is refused as a duplicate; another month or
    // another type is not.
    void duplicateEntryIsRefused_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same month and type") << QStringLiteral("032024") << QStringLiteral("01") << true;
        QTest::newRow("another type") << QStringLiteral("032024") << QStringLiteral("02") << false;
        QTest::newRow("another month") << QStringLiteral("042024") << QStringLiteral("01") << false;
        // Only the year differs from the stored "032024", and that still counts as another key.
        QTest::newRow("same month of another year") << QStringLiteral("032023") << QStringLiteral("01") << false;
    }
    void duplicateEntryIsRefused()
    {
        QFETCH(QString, reference);
        QFETCH(QString, type);
        QFETCH(bool, duplicate);
        // This is the row every case is compared with: client 7, "032024", type 01, value 100.
        exec(QStringLiteral("INSERT INTO RECEITAS_BRUTAS (CCOD_EMP, CMES_REF, CTIP_REC, NVAL_REC) VALUES "
                            "(7, '032024', '01', 100)"));
        TFormMovReceitasBrutas *f = openForm();
        f->Incluir();
        typeRow(f, QStringLiteral("7"), reference, type, QStringLiteral("200"));
        // A row that differs in month or type is saved beside the first, giving two rows.
        if (!duplicate) {
            f->Gravar();
            QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS")), 2);
            return;
        }
        // A repeat is refused by the database key, not the screen. It therefore arrives as DbError
        // rather than SilentAbort, with category DuplicateKey and the shared duplicate-record
        // message.
        try {
            f->Gravar();
            QFAIL("a repeated client, month and type was saved");
        } catch (const DbError &e) {
            QCOMPARE(e.category(), DbErrorCategory::DuplicateKey);
            QVERIFY2(dbErrorMessage(e).contains(QLatin1String(kMsgRegistroDuplicado)), qPrintable(dbErrorMessage(e)));
        }
        // After the refusal the typed row is still open for insert. The stored row is untouched:
        // there is one row, and its value is still 100, not the typed 200.
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS")), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT NVAL_REC FROM RECEITAS_BRUTAS")).toDouble(), 100.0);
    }

    // Changing an existing row into a copy of another is refused the same way.
    void editIntoADuplicateIsRefused()
    {
        exec(QStringLiteral("INSERT INTO RECEITAS_BRUTAS (CCOD_EMP, CMES_REF, CTIP_REC, NVAL_REC) VALUES "
                            "(7, '032024', '01', 100), (7, '032024', '02', 50)"));
        TFormMovReceitasBrutas *f = openForm();
        // Turning the type 02 row into type 01 makes it a copy of the other row, which the key
        // refuses.
        QVERIFY(f->QueryMain->locate(QStringLiteral("CTIP_REC"), {QStringLiteral("02")}));
        f->Alterar();
        replaceText(f->DBEditTipoReceita, QStringLiteral("01"));
        f->DBEditCliente->setFocus();
        QVERIFY_THROWS_EXCEPTION(DbError, f->Gravar());
        // Cancelar drops the failed edit, so the type 02 row stays as it was.
        f->Cancelar();
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS"), QStringLiteral("CTIP_REC = '02'")), 1);
    }

    // A database whose rows already repeat a client, month and type: start-up names the rows,
    // keeps them and goes on without the key; once they are corrected the key comes.
    void existingDuplicatesKeepTheKeyOutAndAreReported()
    {
        // A new database is made because this test drops the key and rewinds the version, changes
        // the other tests must not see.
        test::TestDatabase::recreate();
        ensureSchema(QSqlDatabase::database());
        // As an older database: no key, and its version before the key existed.
        exec(QStringLiteral("DROP INDEX %1").arg(kUniqueIndex));
        exec(QStringLiteral("DELETE FROM QUINTOR_VERSAO WHERE IVERSAO >= 5"));
        // There are six rows in two repeated groups: client 7 with "032024" and type 01 twice, and
        // client 8 with "042024" and type 01 twice (values 6 and 7). The other two rows are
        // single.
        exec(QStringLiteral("INSERT INTO RECEITAS_BRUTAS (CCOD_EMP, CMES_REF, CTIP_REC, NVAL_REC) VALUES "
                            "(7, '032024', '01', 100), (7, '032024', '01', 100), (7, '032024', '02', 30), "
                            "(8, '032024', '01', 5), (8, '042024', '01', 6), (8, '042024', '01', 7)"));

        QStringList warnings;
        // When given a warnings list, start-up reports the repeated groups instead of failing. It
        // still records the current version and leaves the index out.
        ensureSchema(QSqlDatabase::database(), &warnings);
        QCOMPARE(storedSchemaVersion(QSqlDatabase::database()), schemaVersion());
        // A single warning covers the table. It names each repeated group with its count of 2 and
        // does not name the single type 02 row.
        QCOMPARE(warnings.size(), 1);
        const QString &w = warnings.first();
        QVERIFY2(w.contains(QLatin1String("RECEITAS_BRUTAS")), qPrintable(w));
        QVERIFY2(w.contains(QLatin1String("CCOD_EMP = 7, CMES_REF = 032024, CTIP_REC = 01: 2 linhas")), qPrintable(w));
        QVERIFY2(w.contains(QLatin1String("CCOD_EMP = 8, CMES_REF = 042024, CTIP_REC = 01: 2 linhas")), qPrintable(w));
        QVERIFY2(!w.contains(QLatin1String("CTIP_REC = 02")), qPrintable(w));
        QVERIFY(!indexExists(kUniqueIndex));
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS")), 6);

        // The screen still edits one of two identical rows alone.
        {
            TFormMovReceitasBrutas *f = openForm();
            // The first of the two identical client 7, type 01 rows moves to type 03. The count
            // further down must find exactly one row changed.
            QVERIFY(f->QueryMain->locate(QStringLiteral("CCOD_EMP;CTIP_REC"), {7, QStringLiteral("01")}));
            f->Alterar();
            replaceText(f->DBEditTipoReceita, QStringLiteral("03"));
            f->DBEditCliente->setFocus();
            f->Gravar();
            f->QueryMain->last();
            QVERIFY(f->QueryMain->locate(QStringLiteral("CCOD_EMP;CMES_REF;NVAL_REC"), {8, QStringLiteral("042024"), 7}));
            (*scripted)->answer(QMessageBox::Yes);
            f->Deletar();
            form->hide();
            form.reset();
        }
        // Six rows less the deleted one leaves five. Client 7 now has one type 01 row and one type
        // 03 row.
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS")), 5);
        QCOMPARE(rowCount(QStringLiteral("RECEITAS_BRUTAS"), QStringLiteral("CCOD_EMP = 7 AND CTIP_REC = '03'")), 1);

        // With no repeats left, a second start-up warns of nothing and creates the key. Inserting
        // client 8, "042024", type 01 again is then refused by the database.
        warnings.clear();
        ensureSchema(QSqlDatabase::database(), &warnings);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        QVERIFY(indexExists(kUniqueIndex));
        QVERIFY_THROWS_EXCEPTION(DbError, exec(QStringLiteral("INSERT INTO RECEITAS_BRUTAS (CCOD_EMP, CMES_REF, "
                                                              "CTIP_REC, NVAL_REC) VALUES (8, '042024', '01', 1)")));
    }
};

QUINTOR_DB_TEST_MAIN(TestReceitasBrutas)
#include "tst_receitasbrutas.moc"
