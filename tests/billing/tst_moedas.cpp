// The currency registry and the quote screen: texts and defaults, the shared currency list
// read again after a save or deletion (the quote screen and the service registry offer a new
// currency at once), a currency's quotes listed by date, a new quote of today for the chosen
// currency, a quote of zero or less refused, one quote a day.
#include "ScreenFixture.h"
#include "UiTestHelpers.h"

#include "billing/TFormCadMoedas.h"
#include "billing/TFormMovCotacoesMoedas.h"
#include "core/Clock.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBNavigator.h"
#include "framework/DBRadioGroup.h"
#include "framework/ScriptedUi.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QSqlQuery>

#include <memory>

using namespace quintor;
using namespace quintor::test;

namespace {

// Fixed moment the test clock is set to in init; the new-quote test expects an appended quote to
// carry the date part of this value, while the seeded quotes all lie before it.
const QDateTime kHoje(QDate(2026, 3, 14), QTime(9, 30));

// Collects header captions in on-screen order rather than model column order, leaving hidden
// sections out, so the expected lists match what the user sees in the grid.
QStringList titulosVisiveis(DBGrid *grid)
{
    QStringList out;
    QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // The header maps a visual position to a logical column; the hidden check and the caption
        // lookup both need the logical index.
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            out << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return out;
}

// Item texts of a combo box in list order, used to check which currency names the quote screen
// offers and in what order.
QStringList itens(QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Dates of every row as yyyy-MM-dd strings, in the dataset's row order. The column index is looked
// up once by field name and each row is read by index through valueAt.
QStringList datas(DataSet *ds)
{
    QStringList out;
    const int i = ds->fieldByName(QStringLiteral("CDATA_COTACAO"))->index();
    for (int row = 0; row < ds->recordCount(); ++row)
        out << ds->valueAt(row, i).toDateTime().date().toString(Qt::ISODate);
    return out;
}

} // namespace

// The fixture lives for the whole case and is shared by every test. The scripted UI, the test
// clock and the registry form are rebuilt for each test. Quote screens are locals of the tests
// that use them.
class TestMoedas : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fx;
    // Supplies scripted answers to message boxes and dialogs and records what was shown; cleanup
    // ends it and fails the test on any problem it reports.
    std::unique_ptr<ScopedScriptedUi> scripted;
    // Holds the time at kHoje while alive; cleanup resets it after the form is gone.
    std::unique_ptr<ScopedTestTime> clock;
    // Only the registry form is owned here, so cleanup can cancel and hide it even when a test
    // failed halfway.
    std::unique_ptr<TFormCadMoedas> form;

    // Builds a registry form on the fixture's data module and shows it active. Assigning to form
    // destroys any form from an earlier call, and the returned pointer stays valid only as long as
    // form holds it.
    TFormCadMoedas *abre()
    {
        form = std::make_unique<TFormCadMoedas>(*fx->dm);
        showActive(form.get());
        return form.get();
    }
    // Counts the rows of a table on the fixture's connection, optionally filtered by a WHERE text
    // such as "CCODMOEDA = '2'".
    int linhas(const QString &table, const QString &where = QString()) { return rowCount(table, where, fx->db()); }
    // Inserts a quote straight into the table, bypassing the screen and its checks. The date is
    // taken at midnight and turned into the stored form by the connection's SQL dialect.
    void cotacao(const char *moeda, const QDate &data, double valor)
    {
        QSqlQuery q(fx->db());
        runStatement(q, QStringLiteral("INSERT INTO COTACAO_MOEDA (CCODMOEDA, CDATA_COTACAO, CVALOR_COTACAO) VALUES (?, ?, ?)"),
                     {QLatin1String(moeda), SqlDialect::of(fx->db()).storageValue(QDateTime(data, QTime(0, 0))), valor});
    }

private Q_SLOTS:
    // Created once for the case and freed in cleanupTestCase, so each test must leave the database
    // in a state init can reset.
    void initTestCase() { fx = std::make_unique<ScreenFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    // The clock is set before any data is written, so anything in setup that reads the time sees
    // kHoje.
    void init()
    {
        clock = std::make_unique<ScopedTestTime>(kHoje);
        // Tables are emptied with COTACAO_MOEDA and the other listed tables before MOEDAS. A
        // currency that still has quotes cannot be deleted, as
        // theDatabaseRefusesADuplicateOrACurrencyInUse checks.
        for (const char *t : {"SERVICOS_PROCEDIMENTOS", "SERVICOS_FIXOS", "LANCAMENTOS_COBRANCA", "SERVICOS",
                              "COTACAO_MOEDA", "MOEDAS"})
            fx->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Codes are inserted out of order ('2', '1', 'U'). The registry then shows it sorts by
        // code, opening on '1'. The quote combo lists by name instead: REAL, SALARIO MINIMO, UFIR.
        fx->exec(QStringLiteral("INSERT INTO MOEDAS (CCODMOEDA, CMOEDA, CTIPO_CORRECAO, CSIMBOLO) VALUES "
                                "('2', 'SALARIO MINIMO', '7', 'SM'), ('1', 'REAL', '0', 'R$'), ('U', 'UFIR', '1', 'UF')"));
        // Currency 2 gets three quotes inserted out of date order, 'U' gets one and '1' none. The
        // listing test expects them sorted by date, and several tests count these four rows.
        cotacao("2", QDate(2026, 1, 1), 1412.0);
        cotacao("2", QDate(2025, 1, 1), 1320.0);
        cotacao("2", QDate(2026, 2, 10), 1518.0);
        cotacao("U", QDate(2026, 1, 5), 1.0641);
        // The seed went in through plain SQL, so the shared currency list must be read again
        // before any screen or lookup uses it.
        fx->dm->refreshSharedLists();
        // Created after seeding, so its record of shown messages starts empty for each test.
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        if (form) {
            // A test that stops with the registry in insert or edit (a refused duplicate, for
            // example) has that record cancelled before the form is hidden and destroyed.
            form->QueryMain->cancel();
            form->hide();
        }
        form.reset();
        clock.reset();
        // Every problem endScript reports fails the test, joined with "; " into one failure
        // message.
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    // --- the currency registry ---

    void registryOpensWithItsTextsByCode()
    {
        TFormCadMoedas *f = abre();
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Moedas"));
        QCOMPARE(f->sNomeRel, QStringLiteral("Relação de Moedas"));
        // Three seeded currencies. The current record is '1' even though '2' was inserted first,
        // so the registry orders by code.
        QCOMPARE(f->QueryMain->recordCount(), 3);
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODMOEDA")).toString(), QStringLiteral("1"));
        // Hidden columns are left out, so this is the exact visible column list in display order.
        QCOMPARE(titulosVisiveis(f->DBGrid1),
                 (QStringList {QStringLiteral("Código"), QStringLiteral("Descrição da Moeda"), QStringLiteral("Correção"),
                               QStringLiteral("Símbolo"), QStringLiteral("Moeda Singular"), QStringLiteral("Moeda Plural"),
                               QStringLiteral("Fração Singular"), QStringLiteral("Fração Plural")}));
        // Eight correction choices. Their stored values run from "0" for Fixa to "7" for Anual,
        // laid out in three columns.
        QCOMPARE(f->DBRadioGroupCorrecao->items(),
                 (QStringList {QStringLiteral("Fixa"), QStringLiteral("Diária"), QStringLiteral("Semanal"),
                               QStringLiteral("Mensal"), QStringLiteral("Bimestral"), QStringLiteral("Trimestral"),
                               QStringLiteral("Semestral"), QStringLiteral("Anual")}));
        QCOMPARE(f->DBRadioGroupCorrecao->values().first(), QStringLiteral("0"));
        QCOMPARE(f->DBRadioGroupCorrecao->values().last(), QStringLiteral("7"));
        QCOMPARE(f->DBRadioGroupCorrecao->columns(), 3);
        // The code edit takes a single character, matching codes such as '1', '2' and 'U'.
        QCOMPARE(f->DBEditCodigo->maxLength(), 1);
        QCOMPARE(f->DBEditMoeda->maxLength(), 15);
        QCOMPARE(f->DBEditSimbolo->maxLength(), 5);
        // Currency '2' was stored with CTIPO_CORRECAO '7', so the radio group must select item 7,
        // Anual. The selection follows the stored value.
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODMOEDA"), {QStringLiteral("2")}));
        QCOMPARE(f->DBRadioGroupCorrecao->itemIndex(), 7);
    }

    void aNewCurrencyIsFixedAndOfferedAtOnce()
    {
        TFormCadMoedas *f = abre();
        // A new currency starts with correction "0" (Fixa, item 0), and focus moves to the code
        // edit.
        f->Incluir();
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CTIPO_CORRECAO")).toString(), QStringLiteral("0"));
        QCOMPARE(f->DBRadioGroupCorrecao->itemIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBEditCodigo));
        replaceText(f->DBEditCodigo, QStringLiteral("D"));
        // The name contains single quotes, and the next check reads it back from the database
        // exactly as typed.
        replaceText(f->DBEditMoeda, QStringLiteral("DÓLAR 'US'"));
        replaceText(f->DBEditExtensoPlural, QStringLiteral("dólares"));
        f->Gravar();
        QCOMPARE(scalar(QStringLiteral("SELECT CMOEDA FROM MOEDAS WHERE CCODMOEDA = 'D'"), fx->db()).toString(),
                 QStringLiteral("DÓLAR 'US'"));
        // No explicit refresh is called here, so saving must itself reload the shared currency
        // list used by lookups.
        QCOMPARE(fx->dm->lookup(TdmDB::SharedList::Moedas, QStringLiteral("D"), QStringLiteral("CMOEDA")).toString(),
                 QStringLiteral("DÓLAR 'US'"));
        // The quote screen opened afterwards offers it.
        TFormMovCotacoesMoedas cotacoes(*fx->dm);
        // A quote screen built after the save fills its combo from the shared list, so the new
        // currency is offered without reopening anything.
        QVERIFY(itens(cotacoes.ComboBoxMoedas).contains(QStringLiteral("DÓLAR 'US'")));

        (*scripted)->answer(QMessageBox::Yes);
        // Deletion asks for confirmation, and the scripted Yes answers it. Afterwards the lookup
        // finds nothing, so deleting reloads the shared list too.
        f->Deletar();
        QVERIFY(fx->dm->lookup(TdmDB::SharedList::Moedas, QStringLiteral("D"), QStringLiteral("CMOEDA")).isNull());
    }

    void theDatabaseRefusesADuplicateOrACurrencyInUse()
    {
        TFormCadMoedas *f = abre();
        f->Incluir();
        // Code "1" already exists. The database refuses the duplicate with DbError, and the form
        // stays in Insert so the user can correct the record.
        f->QueryMain->setFieldValue(QStringLiteral("CCODMOEDA"), QStringLiteral("1"));
        f->QueryMain->setFieldValue(QStringLiteral("CMOEDA"), QStringLiteral("OUTRO REAL"));
        QVERIFY_THROWS_EXCEPTION(DbError, f->Gravar());
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        // Cancelling drops the refused insert, and the table still holds the three seeded
        // currencies.
        f->Cancelar();
        QCOMPARE(linhas(QStringLiteral("MOEDAS")), 3);
        // A blank code is no code.
        f->Incluir();
        f->QueryMain->setFieldValue(QStringLiteral("CCODMOEDA"), QStringLiteral(" "));
        // A code of one blank is refused at save. Only some std::exception is required here, not a
        // particular type.
        QVERIFY_THROWS_EXCEPTION(std::exception, f->Gravar());
        f->Cancelar();
        QCOMPARE(linhas(QStringLiteral("MOEDAS")), 3);
        // Quotes refer to the currency.
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODMOEDA"), {QStringLiteral("U")}));
        (*scripted)->answer(QMessageBox::Yes);
        // 'U' has a seeded quote, so the database refuses the delete even after the user confirmed
        // it, and the row stays.
        QVERIFY_THROWS_EXCEPTION(DbError, f->Deletar());
        QCOMPARE(linhas(QStringLiteral("MOEDAS"), QStringLiteral("CCODMOEDA = 'U'")), 1);
    }

    // --- the quote screen ---

    void quotesOfTheChosenCurrencyByDate()
    {
        TFormMovCotacoesMoedas d(*fx->dm);
        showActive(&d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Cotações das Moedas"));
        // Names in alphabetical order, which is not the order of their codes '1', '2', 'U'.
        QCOMPARE(itens(d.ComboBoxMoedas), (QStringList {QStringLiteral("REAL"), QStringLiteral("SALARIO MINIMO"),
                                                         QStringLiteral("UFIR")}));
        // The first entry is chosen on opening. Currency '1' has no quotes, so the grid starts
        // empty.
        QCOMPARE(d.moedaEscolhida(), QStringLiteral("1"));
        QCOMPARE(d.QueryCotacoesMoeda->recordCount(), 0);
        QCOMPARE(titulosVisiveis(d.DBGrid1), (QStringList {QStringLiteral("Data"), QStringLiteral("Valor Cotação")}));
        // Only these six navigator buttons are visible; the others stay hidden.
        QCOMPARE(d.DBNavigator1->visibleButtons(),
                 DBNavigator::Buttons(DBNavigator::Prior | DBNavigator::Next | DBNavigator::Insert
                                      | DBNavigator::Delete | DBNavigator::Post | DBNavigator::Cancel));

        // Qt emits activated only on user interaction, not on setCurrentIndex, so the test emits
        // it itself, as a mouse choice would.
        d.ComboBoxMoedas->setCurrentIndex(1);
        Q_EMIT d.ComboBoxMoedas->activated(1);
        QCOMPARE(d.moedaEscolhida(), QStringLiteral("2"));
        // The three quotes inserted out of order come back sorted oldest first.
        QCOMPARE(datas(d.QueryCotacoesMoeda), (QStringList {QStringLiteral("2025-01-01"), QStringLiteral("2026-01-01"),
                                                             QStringLiteral("2026-02-10")}));
        Field *valor = d.QueryCotacoesMoeda->fieldByName(QStringLiteral("CVALOR_COTACAO"));
        // Values show with four decimals, a dot between thousands and a comma before the decimals:
        // 1412.0 gives "1.412,0000" and 1.0641 gives "1,0641".
        QCOMPARE(valor->displayText(QVariant(1412.0)), QStringLiteral("1.412,0000"));
        QCOMPARE(valor->displayText(QVariant(1.0641)), QStringLiteral("1,0641"));
        QCOMPARE(d.QueryCotacoesMoeda->fieldByName(QStringLiteral("CDATA_COTACAO"))->editMask,
                 QStringLiteral("!99/99/0000;1; "));

        // Choosing by code moves the combo to the matching name and reloads the grid with that
        // currency's single quote.
        d.escolheMoeda(QStringLiteral("U"));
        QCOMPARE(d.ComboBoxMoedas->currentText(), QStringLiteral("UFIR"));
        QCOMPARE(datas(d.QueryCotacoesMoeda), QStringList {QStringLiteral("2026-01-05")});
    }

    void aNewQuoteIsOfTodayForTheChosenCurrency()
    {
        TFormMovCotacoesMoedas d(*fx->dm);
        showActive(&d);
        d.escolheMoeda(QStringLiteral("2"));
        // Appending fills in the chosen currency and the date of the test clock, and puts focus on
        // the date edit.
        d.QueryCotacoesMoeda->append();
        QCOMPARE(d.QueryCotacoesMoeda->fieldValue(QStringLiteral("CCODMOEDA")).toString(), QStringLiteral("2"));
        QCOMPARE(d.QueryCotacoesMoeda->fieldValue(QStringLiteral("CDATA_COTACAO")).toDateTime().date(), kHoje.date());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.DBEditData));
        // The value is typed with a decimal comma, as the screen displays it, and is stored as
        // 1621.5.
        replaceText(d.DBEditValor, QStringLiteral("1621,5"));
        d.QueryCotacoesMoeda->post();
        // Three seeded quotes for '2' plus the one just posted.
        QCOMPARE(linhas(QStringLiteral("COTACAO_MOEDA"), QStringLiteral("CCODMOEDA = '2'")), 4);
        // The latest quote is the one of the latest date, whatever the order of entry.
        d.QueryCotacoesMoeda->append();
        // A quote with an earlier date and a lower value, posted after today's quote.
        d.QueryCotacoesMoeda->setFieldValue(QStringLiteral("CDATA_COTACAO"), QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
        d.QueryCotacoesMoeda->setFieldValue(QStringLiteral("CVALOR_COTACAO"), 1000.0);
        d.QueryCotacoesMoeda->post();
        // The data module's quote query is given the currency and reopened so it runs with the new
        // parameter. Its first row must be today's 1621.5, the quote of the latest date, not the
        // one entered last.
        fx->dm->QueryCotacoes().setParam(QStringLiteral("CCODMOEDA"), QStringLiteral("2"));
        fx->dm->QueryCotacoes().close();
        fx->dm->QueryCotacoes().open();
        QCOMPARE(fx->dm->QueryCotacoes().fieldValue(QStringLiteral("CVALOR_COTACAO")).toDouble(), 1621.5);
    }

    void aQuoteOfZeroOrLessIsRefused_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("zero") << QVariant(0.0);
        QTest::newRow("negative") << QVariant(-1412.0);
        // An empty QVariant stands for a value never filled in; it is refused like zero and
        // negative values.
        QTest::newRow("none") << QVariant();
    }
    void aQuoteOfZeroOrLessIsRefused()
    {
        QFETCH(QVariant, valor);
        TFormMovCotacoesMoedas d(*fx->dm);
        showActive(&d);
        d.escolheMoeda(QStringLiteral("U"));
        d.QueryCotacoesMoeda->append();
        d.QueryCotacoesMoeda->setFieldValue(QStringLiteral("CVALOR_COTACAO"), valor);
        // The post is stopped with SilentAbort after exactly one message, msgCotacaoInvalida. The
        // record stays in Insert and 'U' keeps only its seeded quote.
        QVERIFY_THROWS_EXCEPTION(SilentAbort, d.QueryCotacoesMoeda->post());
        QCOMPARE((*scripted)->messageTexts(), QStringList {TFormMovCotacoesMoedas::msgCotacaoInvalida()});
        QCOMPARE(d.QueryCotacoesMoeda->state(), DataSet::Insert);
        QCOMPARE(linhas(QStringLiteral("COTACAO_MOEDA"), QStringLiteral("CCODMOEDA = 'U'")), 1);
        // Drops the refused insert before the local screen is destroyed.
        d.QueryCotacoesMoeda->cancel();
    }

    void aSecondQuoteOnADayIsRefused()
    {
        TFormMovCotacoesMoedas d(*fx->dm);
        showActive(&d);
        d.escolheMoeda(QStringLiteral("2"));
        d.QueryCotacoesMoeda->append();
        // Same day as the seeded 1412 quote of '2'. The database refuses a second quote on that
        // day with DbError, and the record stays in Insert.
        d.QueryCotacoesMoeda->setFieldValue(QStringLiteral("CDATA_COTACAO"), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
        d.QueryCotacoesMoeda->setFieldValue(QStringLiteral("CVALOR_COTACAO"), 1500.0);
        QVERIFY_THROWS_EXCEPTION(DbError, d.QueryCotacoesMoeda->post());
        QCOMPARE(d.QueryCotacoesMoeda->state(), DataSet::Insert);
        d.QueryCotacoesMoeda->cancel();
        // The range picks out the seeded quote without comparing floating values for equality; it
        // must still hold 1412, untouched by the refused insert.
        QCOMPARE(scalar(QStringLiteral("SELECT CVALOR_COTACAO FROM COTACAO_MOEDA WHERE CCODMOEDA = '2' AND "
                                       "CVALOR_COTACAO > 1400 AND CVALOR_COTACAO < 1413"),
                        fx->db())
                     .toDouble(),
                 1412.0);
        QCOMPARE(linhas(QStringLiteral("COTACAO_MOEDA"), QStringLiteral("CCODMOEDA = '2'")), 3);
        // Editing one quote changes that one only.
        QVERIFY(d.QueryCotacoesMoeda->locate(QStringLiteral("CVALOR_COTACAO"), {1320.0}));
        d.QueryCotacoesMoeda->edit();
        d.QueryCotacoesMoeda->setFieldValue(QStringLiteral("CVALOR_COTACAO"), 1321.0);
        d.QueryCotacoesMoeda->post();
        QCOMPARE(linhas(QStringLiteral("COTACAO_MOEDA"), QStringLiteral("CVALOR_COTACAO = 1321")), 1);
        QCOMPARE(linhas(QStringLiteral("COTACAO_MOEDA"), QStringLiteral("CCODMOEDA = '2'")), 3);
    }

    void escapeClosesAndAnUntouchedNewQuoteIsDropped()
    {
        TFormMovCotacoesMoedas d(*fx->dm);
        showActive(&d);
        d.escolheMoeda(QStringLiteral("U"));
        // The new quote is never filled in. Escape closes the screen, and the table still has its
        // four seeded rows, so the empty insert was not saved.
        d.QueryCotacoesMoeda->append();
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(linhas(QStringLiteral("COTACAO_MOEDA")), 4);
    }

    void closingWithARefusedQuoteKeepsTheWindowOpen()
    {
        TFormMovCotacoesMoedas d(*fx->dm);
        showActive(&d);
        d.escolheMoeda(QStringLiteral("U"));
        d.QueryCotacoesMoeda->append();
        // A negative value makes the pending quote invalid. reject then has to post it, is
        // refused, shows msgCotacaoInvalida once and keeps the window open.
        d.QueryCotacoesMoeda->setFieldValue(QStringLiteral("CVALOR_COTACAO"), -5.0);
        d.reject();
        QVERIFY(d.isVisible());
        QCOMPARE((*scripted)->messageTexts(), QStringList {TFormMovCotacoesMoedas::msgCotacaoInvalida()});
        // Choosing another currency does not leave the pending quote behind either.
        d.escolheMoeda(QStringLiteral("2"));
        // The refused quote blocks the switch, so the chosen currency stays 'U'.
        QCOMPARE(d.moedaEscolhida(), QStringLiteral("U"));
        d.QueryCotacoesMoeda->cancel();
        // After the pending insert is cancelled, reject closes the window.
        d.reject();
        QVERIFY(!d.isVisible());
    }

    // On request (QUINTOR_SCREENSHOT_DIR), pictures of the two screens for a person to look at.
    void screenshotsWhenAsked()
    {
        // Runs only when the variable names a folder; otherwise the test is skipped.
        const QString pasta = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR");
        if (pasta.isEmpty())
            QSKIP("QUINTOR_SCREENSHOT_DIR not set");
        TFormCadMoedas *f = abre();
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODMOEDA"), {QStringLiteral("2")}));
        // Lets pending events, such as painting, run before the widget is grabbed.
        QTest::qWait(100);
        QVERIFY(f->grab().save(QDir(pasta).filePath(QStringLiteral("moedas_dados.png"))));
        // Switches the registry to page 1 before grabbing the second picture.
        f->mudarPagina(1);
        QTest::qWait(100);
        QVERIFY(f->grab().save(QDir(pasta).filePath(QStringLiteral("moedas_pesquisa.png"))));
        TFormMovCotacoesMoedas d(*fx->dm);
        showActive(&d);
        d.escolheMoeda(QStringLiteral("2"));
        QTest::qWait(100);
        QVERIFY(d.grab().save(QDir(pasta).filePath(QStringLiteral("cotacoes.png"))));
    }
};

QUINTOR_DB_TEST_MAIN(TestMoedas)
#include "tst_moedas.moc"
