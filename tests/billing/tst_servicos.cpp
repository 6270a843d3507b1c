// The service registry and the procedures of a service: codes from the counter (three digits,
// more above 999, codes typed ahead skipped, a cancelled insert leaving a gap), defaults, the
// description kept upper case, the shared service list read again after a save or deletion,
// the search page's literal filter, and the procedure list's order numbers and checks.
#include "ScreenFixture.h"
#include "UiTestHelpers.h"

#include "billing/TFormCadServicos.h"
#include "billing/TFormDlgProcedimentoServico.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBNavigator.h"
#include "framework/DBRadioGroup.h"
#include "framework/ScriptedUi.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

#include <memory>

using namespace quintor;
using namespace quintor::test;

namespace {

// Returns the grid's column titles in the order the user sees them, leaving out hidden columns, so
// a moved or hidden column changes the result just as it changes the screen.
QStringList titulosVisiveis(DBGrid *grid)
{
    QStringList out;
    QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // The header is walked by visual position, but the model and the hidden flag both take
        // logical indexes, so each position is mapped first.
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            out << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return out;
}

// Returns one field's values from every row of the data set as trimmed text, so padding blanks do
// not spoil comparisons with plain literals such as "001".
QStringList coluna(DataSet *ds, const QString &campo)
{
    QStringList out;
    // The field's column index is looked up once and reused for each row.
    const int i = ds->fieldByName(campo)->index();
    for (int row = 0; row < ds->recordCount(); ++row)
        out << ds->valueAt(row, i).toString().trimmed();
    return out;
}

} // namespace

// The fixture lives for the whole run, while init resets the tables and a fresh scripted UI for
// each test function; each test opens its own form through abre.
class TestServicos : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fx;
    // Answers message boxes and dialogs during a test; cleanup ends it and fails the test with any
    // problems it gathered.
    std::unique_ptr<ScopedScriptedUi> scripted;
    // Owned here so that cleanup can cancel pending edits and destroy the form between tests.
    std::unique_ptr<TFormCadServicos> form;

    // Builds a new registry form on the fixture's data module; assigning it destroys any previous
    // form. The form is shown and made active so that focus checks work.
    TFormCadServicos *abre()
    {
        form = std::make_unique<TFormCadServicos>(*fx->dm);
        showActive(form.get());
        return form.get();
    }
    // Leaves exactly one counter row for service codes, with the given value. The data rows below
    // show that a counter of 6 yields code 007, so the stored value counts as the last code used.
    void contadorEm(int numero)
    {
        fx->exec(QStringLiteral("DELETE FROM SEQUENCIAIS WHERE CTIPO = 'CODSER'"));
        fx->exec(QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('CODSER', %1)").arg(numero));
    }
    QVariant valor(const QString &sql) { return scalar(sql, fx->db()); }
    int linhas(const QString &table, const QString &where = QString()) { return rowCount(table, where, fx->db()); }
    // Returns the order numbers of one service's procedures, smallest first; the code is bound as
    // a parameter.
    QList<int> ordens(const QString &servico)
    {
        QList<int> out;
        QSqlQuery q(fx->db());
        runStatement(q, QStringLiteral("SELECT NORDEM FROM SERVICOS_PROCEDIMENTOS WHERE CCODSERVICO = ? ORDER BY NORDEM"),
                     {servico});
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }

private Q_SLOTS:
    // One fixture and one database connection serve every test function.
    void initTestCase() { fx = std::make_unique<ScreenFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    // Dependent tables are emptied before the tables they refer to. For example, rows that point
    // at a service go before SERVICOS, so the service deletes can succeed.
    void init()
    {
        for (const char *t : {"SERVICOS_PROCEDIMENTOS", "SERVICOS_FIXOS", "LANCAMENTOS_COBRANCA", "SERVICOS",
                              "TIPO_PROCEDIMENTO", "GRUPO_SERVICO", "COTACAO_MOEDA", "MOEDAS", "SEQUENCIAIS"})
            fx->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Currency 1 is the one the look-up is expected to show as REAL for service 003.
        fx->exec(QStringLiteral("INSERT INTO MOEDAS (CCODMOEDA, CMOEDA, CTIPO_CORRECAO) VALUES ('1', 'REAL', '0'), "
                                "('2', 'SALARIO MINIMO', '7')"));
        // Group 2 sorts before group 1 by description, which the group list's order check relies
        // on.
        fx->exec(QStringLiteral("INSERT INTO GRUPO_SERVICO (NCODGRUPO, CDESCRICAO) VALUES (1, 'Contabilidade'), "
                                "(2, 'Abertura de empresas')"));
        fx->exec(QStringLiteral("INSERT INTO TIPO_PROCEDIMENTO (NCODPROCEDIMENTO, CDESCRICAO) VALUES "
                                "(10, 'Conferir documentos'), (20, 'Lançar notas'), (30, 'Emitir guias')"));
        // Each seed service feeds a search case: 002 holds a percent sign, 003 an underscore, and
        // 004 an apostrophe, doubled inside the SQL literal. 004 also has no group.
        fx->exec(QStringLiteral(
            "INSERT INTO SERVICOS (CCODSERVICO, CSERVICO, CTIPO, NQUANTIDADE, CMOEDA, NVALOR, CDEPARTAMENTO, "
            "CCLASSIFICACAO, NCODGRUPO) VALUES "
            "('001', 'ESCRITA FISCAL', 'V', 1, '1', 350, 'F', 'S', 1), "
            "('002', 'HONORARIO 50% SAL', 'P', 1, '2', 50, 'C', 'S', 1), "
            "('003', 'TAXA_JUNTA', 'V', 1, '1', 120.5, 'A', 'T', 2), "
            "('004', 'D''AVILA CONSULTORIA', 'V', 2, '1', 80, 'P', 'S', NULL)"));
        // The rows above were written straight to the database, so the shared lists are read
        // again; otherwise look-ups could still serve an earlier test's services.
        fx->dm->refreshSharedLists();
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    // Any insert or edit left open on the form is cancelled before the form goes. Then whatever
    // the scripted UI flagged, such as a prompt nobody expected, fails the test.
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

    // --- the registry ---

    void opensWithItsTextsAndTheCatalogueByCode()
    {
        TFormCadServicos *f = abre();
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Serviços"));
        QCOMPARE(f->sNomeRel, QStringLiteral("Relação de Serviços"));
        QCOMPARE(coluna(f->QueryMain, QStringLiteral("CCODSERVICO")),
                 (QStringList {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("004")}));
        // Only the seven visible titles are expected; any hidden columns of the data set are
        // ignored by titulosVisiveis.
        QCOMPARE(titulosVisiveis(f->DBGrid1),
                 (QStringList {QStringLiteral("Código"), QStringLiteral("Serviço"), QStringLiteral("Tipo"),
                               QStringLiteral("Qtd"), QStringLiteral("Moeda"), QStringLiteral("Valor"),
                               QStringLiteral("Depto.")}));
        // The value is shown with a dot between thousands and a comma with two decimals: 1234.5
        // becomes "1.234,50".
        QCOMPARE(f->QueryMain->fieldByName(QStringLiteral("NVALOR"))->displayText(QVariant(1234.5)),
                 QStringLiteral("1.234,50"));
        // The first item, Percentual, stores "P". That is the value a new record defaults to in
        // newServiceIsNumberedFromTheCounter.
        QCOMPARE(f->DBRadioGroupTipo->items(), (QStringList {QStringLiteral("Percentual"), QStringLiteral("Volume")}));
        QCOMPARE(f->DBRadioGroupTipo->values(), (QStringList {QStringLiteral("P"), QStringLiteral("V")}));
        QCOMPARE(f->DBRadioGroupTipo->columns(), 2);
        QCOMPARE(f->DBRadioGroupDepartamento->values(),
                 (QStringList {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("A")}));
        QCOMPARE(f->DBRadioGroupDepartamento->items(),
                 (QStringList {QStringLiteral("Contábil"), QStringLiteral("Fiscal"), QStringLiteral("Pessoal"),
                               QStringLiteral("Abertura")}));
        QCOMPARE(f->DBRadioGroupClassificacao->items(), (QStringList {QStringLiteral("Serviço"), QStringLiteral("Taxa")}));
        // Four characters leave room for codes past 999, such as "1000".
        QCOMPARE(f->DBEditCodigo->maxLength(), 4);
        QCOMPARE(f->DBEditServico->maxLength(), 40);
        QCOMPARE(f->BitBtnProcedimentos->text(), QStringLiteral("Procedimentos"));
        // The look-ups show the currency's and the group's names.
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODSERVICO"), {QStringLiteral("003")}));
        // Service 003 has CMOEDA '1' and NCODGRUPO 2, so the look-up fields resolve to REAL and to
        // the group named "Abertura de empresas".
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("MOEDA")).toString(), QStringLiteral("REAL"));
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("GRUPO")).toString(), QStringLiteral("Abertura de empresas"));
        QCOMPARE(f->QueryGrupos->recordCount(), 2);
        // The group list is sorted by description, so "Abertura de empresas" comes before
        // "Contabilidade" even though its number is higher.
        QCOMPARE(coluna(f->QueryGrupos, QStringLiteral("CDESCRICAO")).first(), QStringLiteral("Abertura de empresas"));
    }

    // Traced cases. A counter of 6 gives 007, padded to three digits. A counter of 1 while 001 to
    // 004 are stored gives 005, not 002. A counter of 999 gives 1000, with no truncation. A
    // counter of 6 with 007 and 008 already typed in gives 009.
    void newServiceIsNumberedFromTheCounter_data()
    {
        QTest::addColumn<int>("contador");
        QTest::addColumn<QStringList>("digitados");  // codes already stored by hand
        QTest::addColumn<QString>("codigo");
        QTest::newRow("counter at 7 gives 007") << 6 << QStringList() << QStringLiteral("007");
        QTest::newRow("a counter behind the stored codes") << 1 << QStringList() << QStringLiteral("005");
        QTest::newRow("above 999 takes more digits") << 999 << QStringList() << QStringLiteral("1000");
        QTest::newRow("a code typed ahead is skipped") << 6 << QStringList {QStringLiteral("007"), QStringLiteral("008")}
                                                       << QStringLiteral("009");
    }
    void newServiceIsNumberedFromTheCounter()
    {
        QFETCH(int, contador);
        QFETCH(QStringList, digitados);
        QFETCH(QString, codigo);
        contadorEm(contador);
        // Codes stored by hand carry only a code and a description, just enough to occupy the
        // number.
        for (const QString &c : digitados)
            fx->exec(QStringLiteral("INSERT INTO SERVICOS (CCODSERVICO, CSERVICO) VALUES ('%1', 'DIGITADO')").arg(c));
        TFormCadServicos *f = abre();
        f->Incluir();
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODSERVICO")).toString(), codigo);
        // A new record defaults to Percentual and the Contábil department.
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CTIPO")).toString(), QStringLiteral("P"));
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CDEPARTAMENTO")).toString(), QStringLiteral("C"));
        QCOMPARE(f->DBRadioGroupTipo->itemIndex(), 0);
        // Focus goes to the code edit so the user can change the proposed code first.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBEditCodigo));
    }

    // The number is taken from the counter when Incluir runs. Cancelling does not give it back, so
    // 007 stays unused and the next insert gets 008.
    void cancelledInsertLeavesAGap()
    {
        contadorEm(6);
        TFormCadServicos *f = abre();
        f->Incluir();
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODSERVICO")).toString(), QStringLiteral("007"));
        f->Cancelar();
        f->Incluir();
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODSERVICO")).toString(), QStringLiteral("008"));
    }

    void savesTheDescriptionUpperCaseAndTheSharedListSeesIt()
    {
        contadorEm(6);
        TFormCadServicos *f = abre();
        f->Incluir();
        // The text is typed through the editor, so the keyboard path is exercised; the SQL check
        // below expects it upper case, accented letters included.
        replaceText(f->DBEditServico, QStringLiteral("abertura de filial ção"));
        f->QueryMain->setFieldValue(QStringLiteral("CMOEDA"), QStringLiteral("1"));
        f->QueryMain->setFieldValue(QStringLiteral("NVALOR"), 99.9);
        f->Gravar();
        // "ç" and "ã" come back as "Ç" and "Ã", not left as typed.
        QCOMPARE(valor(QStringLiteral("SELECT CSERVICO FROM SERVICOS WHERE CCODSERVICO = '007'")).toString(),
                 QStringLiteral("ABERTURA DE FILIAL ÇÃO"));
        QCOMPARE(valor(QStringLiteral("SELECT CTIPO FROM SERVICOS WHERE CCODSERVICO = '007'")).toString(),
                 QStringLiteral("P"));
        // The billing screens look services up in the shared list: it holds the new one now.
        QCOMPARE(fx->dm->lookup(TdmDB::SharedList::Servicos, QStringLiteral("007"), QStringLiteral("CSERVICO")).toString(),
                 QStringLiteral("ABERTURA DE FILIAL ÇÃO"));

        // A description set without the keyboard is stored upper case as well.
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODSERVICO"), {QStringLiteral("001")}));
        // Here the description is set on the field directly, with no editor involved, and the
        // shared list still shows it in upper case.
        f->Alterar();
        f->QueryMain->setFieldValue(QStringLiteral("CSERVICO"), QStringLiteral("escrita fiscal mensal"));
        f->Gravar();
        QCOMPARE(fx->dm->lookup(TdmDB::SharedList::Servicos, QStringLiteral("001"), QStringLiteral("CSERVICO")).toString(),
                 QStringLiteral("ESCRITA FISCAL MENSAL"));

        (*scripted)->answer(QMessageBox::Yes);
        // The confirmation is answered Yes ahead of time by the scripted UI.
        f->Deletar();
        QCOMPARE(linhas(QStringLiteral("SERVICOS"), QStringLiteral("CCODSERVICO = '001'")), 0);
        // After the deletion the shared list no longer holds 001, so the list was read again.
        QVERIFY(fx->dm->lookup(TdmDB::SharedList::Servicos, QStringLiteral("001"), QStringLiteral("CSERVICO")).isNull());
    }

    void aServiceInUseCannotBeDeleted()
    {
        // A fixed-service row now refers to service 002.
        fx->exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE) VALUES (1, '002', 1)"));
        TFormCadServicos *f = abre();
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODSERVICO"), {QStringLiteral("002")}));
        (*scripted)->answer(QMessageBox::Yes);
        // The deletion fails with a database error rather than a message, and the check below
        // shows the service row survives.
        QVERIFY_THROWS_EXCEPTION(DbError, f->Deletar());
        QCOMPARE(linhas(QStringLiteral("SERVICOS"), QStringLiteral("CCODSERVICO = '002'")), 1);
    }

    // The typed text is matched as plain characters, ignoring case, after the outer blanks are
    // trimmed. "%" finds only 002 and "_" only 003 (TAXA_JUNTA), so neither acts as a wildcard.
    // The apostrophe finds D'AVILA. Blank text lists all four services.
    void searchMatchesTheTypedTextLiterally_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        const QStringList todos {QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("004")};
        QTest::newRow("lower case finds upper case") << QStringLiteral("fiscal") << QStringList {QStringLiteral("001")};
        QTest::newRow("blanks around are dropped") << QStringLiteral("  junta ") << QStringList {QStringLiteral("003")};
        QTest::newRow("percent sign is a letter") << QStringLiteral("50%") << QStringList {QStringLiteral("002")};
        QTest::newRow("percent alone") << QStringLiteral("%") << QStringList {QStringLiteral("002")};
        QTest::newRow("underscore is a letter") << QStringLiteral("_") << QStringList {QStringLiteral("003")};
        QTest::newRow("apostrophe") << QStringLiteral("d'avila") << QStringList {QStringLiteral("004")};
        QTest::newRow("backslash") << QStringLiteral("\\") << QStringList();
        // Text shaped like a statement finds nothing, and the row count checked later shows the
        // table untouched.
        QTest::newRow("statement typed in") << QStringLiteral("x'; DELETE FROM SERVICOS; --") << QStringList();
        QTest::newRow("blank text lists everything") << QStringLiteral("   ") << todos;
        QTest::newRow("nothing found") << QStringLiteral("inexistente") << QStringList();
    }
    void searchMatchesTheTypedTextLiterally()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        TFormCadServicos *f = abre();
        // Page 1 is the search page; focus reaches the edit through the event loop, hence the
        // retrying compare.
        f->mudarPagina(1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->EditPesquisa));
        // A filter from before is replaced, never added to.
        replaceText(f->EditPesquisa, QStringLiteral("escrita"));
        QTest::keyClick(f->EditPesquisa, Qt::Key_Return);
        // "escrita" matches only ESCRITA FISCAL. The next search must start from the whole table
        // again, not from this single row.
        QCOMPARE(f->QueryMain->recordCount(), 1);
        replaceText(f->EditPesquisa, texto);
        QTest::keyClick(f->EditPesquisa, Qt::Key_Return);
        QCOMPARE(coluna(f->QueryMain, QStringLiteral("CCODSERVICO")), codigos);
        QCOMPARE(linhas(QStringLiteral("SERVICOS")), 4);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->EditPesquisa));
        // The whole typed text, blanks included, stays selected, so typing again replaces it.
        QCOMPARE(f->EditPesquisa->selectedText(), texto);
        QCOMPARE(f->PageControl->currentIndex(), 1);
    }

    void procedimentosOpensTheCurrentServicesList()
    {
        // Service 001's procedure is seeded too, so the check shows that the dialog lists only
        // 003's procedures, in their order: 10, then 30.
        fx->exec(QStringLiteral("INSERT INTO SERVICOS_PROCEDIMENTOS (CCODSERVICO, NORDEM, NCODPROCEDIMENTO) VALUES "
                                "('003', 1, 10), ('003', 2, 30), ('001', 1, 20)"));
        TFormCadServicos *f = abre();
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODSERVICO"), {QStringLiteral("003")}));
        QVERIFY(f->BitBtnProcedimentos->isEnabled());
        QStringList vistos;
        (*scripted)->onDialog<TFormDlgProcedimentoServico>([&](TFormDlgProcedimentoServico &d) {
            // The dialog's list is read inside the handler, while the dialog is still open.
            vistos = coluna(d.QueryProcedimentos, QStringLiteral("CDescricao"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Procedimentos a serem realizados para o Serviço"));
        });
        f->BitBtnProcedimentos->click();
        // Exactly one dialog was opened by the click.
        QCOMPARE((*scripted)->dialogCount(), 1);
        QCOMPARE(vistos, (QStringList {QStringLiteral("Conferir documentos"), QStringLiteral("Emitir guias")}));
        // Not while a record is being inserted (it has no procedures to show yet).
        f->Incluir();
        // The button is disabled as soon as an insert begins.
        QVERIFY(!f->BitBtnProcedimentos->isEnabled());
    }

    // --- the procedures of a service ---

    void newProceduresTakeTheNextOrder()
    {
        // The dialog takes the connection and the service code directly, so no registry form is
        // needed.
        TFormDlgProcedimentoServico d(fx->db(), QStringLiteral("003"));
        showActive(&d);
        QCOMPARE(d.QueryProcedimentos->recordCount(), 0);
        QCOMPARE(titulosVisiveis(d.DBGrid1),
                 (QStringList {QStringLiteral("Ordem"), QStringLiteral("Observações"), QStringLiteral("Procedimento")}));
        // Only five navigator buttons are shown.
        QCOMPARE(d.DBNavigator1->visibleButtons(),
                 DBNavigator::Buttons(DBNavigator::First | DBNavigator::Insert | DBNavigator::Delete
                                      | DBNavigator::Post | DBNavigator::Cancel));
        // Appends a row, sets only the procedure, and posts it; the order number is left to the
        // dialog to fill in.
        const auto nova = [&](int procedimento) {
            d.QueryProcedimentos->append();
            d.QueryProcedimentos->setFieldValue(QStringLiteral("NCODPROCEDIMENTO"), procedimento);
            d.QueryProcedimentos->post();
        };
        nova(10);
        QCOMPARE(ordens(QStringLiteral("003")), (QList<int> {1}));
        nova(20);
        nova(30);
        QCOMPARE(ordens(QStringLiteral("003")), (QList<int> {1, 2, 3}));
        // Deleting the last frees its number; deleting the first leaves a gap never filled.
        QVERIFY(d.QueryProcedimentos->locate(QStringLiteral("NORDEM"), {3}));
        // With 3 deleted, the largest order left is 2, so the next row gets 3 again: the next
        // order is the largest plus one.
        d.QueryProcedimentos->deleteRecord();
        nova(30);
        QCOMPARE(ordens(QStringLiteral("003")), (QList<int> {1, 2, 3}));
        QVERIFY(d.QueryProcedimentos->locate(QStringLiteral("NORDEM"), {1}));
        // With 1 deleted, the largest order is still 3, so the next row gets 4 and number 1 stays
        // free.
        d.QueryProcedimentos->deleteRecord();
        nova(10);
        QCOMPARE(ordens(QStringLiteral("003")), (QList<int> {2, 3, 4}));
        QCOMPARE(coluna(d.QueryProcedimentos, QStringLiteral("NORDEM")),
                 (QStringList {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        // Each service has its own order.
        QCOMPARE(TFormDlgProcedimentoServico::proximaOrdem(fx->db(), QStringLiteral("001")), 1);
    }

    void theListIsReadAgainAfterAWrite()
    {
        TFormDlgProcedimentoServico d(fx->db(), QStringLiteral("003"));
        showActive(&d);
        d.QueryProcedimentos->append();
        // The order number is set when the row is appended, before anything is saved.
        QCOMPARE(d.QueryProcedimentos->fieldValue(QStringLiteral("NORDEM")).toInt(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.DBEditProcedimento));
        // Another workstation adds one meanwhile: after this save both are listed in order.
        fx->exec(QStringLiteral("INSERT INTO SERVICOS_PROCEDIMENTOS (CCODSERVICO, NORDEM, NCODPROCEDIMENTO) "
                                "VALUES ('003', 5, 20)"));
        d.QueryProcedimentos->setFieldValue(QStringLiteral("NCODPROCEDIMENTO"), 30);
        // The row keeps the 1 it got when appended. The save then reads the list again, so 5
        // appears, and the current record stays on the saved row, whose procedure 30 is "Emitir
        // guias".
        d.QueryProcedimentos->post();
        QCOMPARE(coluna(d.QueryProcedimentos, QStringLiteral("NORDEM")), (QStringList {QStringLiteral("1"), QStringLiteral("5")}));
        QCOMPARE(d.QueryProcedimentos->fieldValue(QStringLiteral("NORDEM")).toInt(), 1);
        QCOMPARE(d.QueryProcedimentos->fieldValue(QStringLiteral("CDescricao")).toString(), QStringLiteral("Emitir guias"));
        QCOMPARE(valor(QStringLiteral("SELECT CCODSERVICO FROM SERVICOS_PROCEDIMENTOS WHERE NORDEM = 1")).toString().trimmed(),
                 QStringLiteral("003"));
    }

    void aRowWithoutProcedureIsRefused()
    {
        TFormDlgProcedimentoServico d(fx->db(), QStringLiteral("003"));
        showActive(&d);
        d.QueryProcedimentos->append();
        d.QueryProcedimentos->setFieldValue(QStringLiteral("COBSERVACOES"), QStringLiteral("sem procedimento"));
        // With no procedure, post aborts without an error dialog of its own, shows the message,
        // keeps the row in insert and writes nothing.
        QVERIFY_THROWS_EXCEPTION(SilentAbort, d.QueryProcedimentos->post());
        QCOMPARE((*scripted)->messageTexts(), QStringList {TFormDlgProcedimentoServico::msgInformeProcedimento()});
        QCOMPARE(d.QueryProcedimentos->state(), DataSet::Insert);
        QCOMPARE(linhas(QStringLiteral("SERVICOS_PROCEDIMENTOS")), 0);
        // An unknown procedure is refused as well and the row stays in edit.
        (*scripted)->clearMessages();
        // Procedure 99 is not among the seeded procedure types.
        d.QueryProcedimentos->setFieldValue(QStringLiteral("NCODPROCEDIMENTO"), 99);
        QVERIFY_THROWS_EXCEPTION(SilentAbort, d.QueryProcedimentos->post());
        QCOMPARE((*scripted)->messageTexts(), QStringList {TFormDlgProcedimentoServico::msgProcedimentoNaoCadastrado()});
        QCOMPARE(d.QueryProcedimentos->state(), DataSet::Insert);
        QCOMPARE(linhas(QStringLiteral("SERVICOS_PROCEDIMENTOS")), 0);
        // The refused row is cancelled so no insert is left open.
        d.QueryProcedimentos->cancel();
    }

    void enterInObservacoesSavesAndStartsTheNextRow()
    {
        TFormDlgProcedimentoServico d(fx->db(), QStringLiteral("003"));
        showActive(&d);
        d.QueryProcedimentos->append();
        replaceText(d.DBEditProcedimento, QStringLiteral("20"));
        // Return in the procedure edit does not save.
        QTest::keyClick(d.DBEditProcedimento, Qt::Key_Return);
        replaceText(d.DBEditObservacoes, QStringLiteral("Conferir o 'livro' 100%"));
        // Return in the observations edit saves the row and appends the next one, which gets order
        // 2. The apostrophe and the percent sign are stored as typed.
        QTest::keyClick(d.DBEditObservacoes, Qt::Key_Return);
        QCOMPARE(linhas(QStringLiteral("SERVICOS_PROCEDIMENTOS")), 1);
        QCOMPARE(valor(QStringLiteral("SELECT COBSERVACOES FROM SERVICOS_PROCEDIMENTOS WHERE NORDEM = 1")).toString(),
                 QStringLiteral("Conferir o 'livro' 100%"));
        QCOMPARE(d.QueryProcedimentos->state(), DataSet::Insert);
        QCOMPARE(d.QueryProcedimentos->fieldValue(QStringLiteral("NORDEM")).toInt(), 2);
        // Closing drops the untouched new row.
        d.BitBtnFechar->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(linhas(QStringLiteral("SERVICOS_PROCEDIMENTOS")), 1);
    }

    void closingSavesAPendingRow()
    {
        TFormDlgProcedimentoServico d(fx->db(), QStringLiteral("003"));
        showActive(&d);
        d.QueryProcedimentos->append();
        d.QueryProcedimentos->setFieldValue(QStringLiteral("NCODPROCEDIMENTO"), 10);
        // Rejecting the dialog with a changed row saves that row instead of dropping it.
        d.reject();
        QVERIFY(!d.isVisible());
        QCOMPARE(ordens(QStringLiteral("003")), (QList<int> {1}));
    }

    void aFourDigitServiceHasProcedures()
    {
        // A four-digit code is accepted where the procedures are stored and numbered.
        fx->exec(QStringLiteral("INSERT INTO SERVICOS (CCODSERVICO, CSERVICO) VALUES ('1000', 'MIL')"));
        TFormDlgProcedimentoServico d(fx->db(), QStringLiteral("1000"));
        d.QueryProcedimentos->append();
        d.QueryProcedimentos->setFieldValue(QStringLiteral("NCODPROCEDIMENTO"), 10);
        d.QueryProcedimentos->post();
        QCOMPARE(ordens(QStringLiteral("1000")), (QList<int> {1}));
    }

    // On request (QUINTOR_SCREENSHOT_DIR), pictures of the registry's pages and of the
    // procedure list for a person to look at.
    void screenshotsWhenAsked()
    {
        // Screenshots are taken only when the variable names a folder.
        const QString pasta = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR");
        if (pasta.isEmpty())
            QSKIP("QUINTOR_SCREENSHOT_DIR not set");
        fx->exec(QStringLiteral("INSERT INTO SERVICOS_PROCEDIMENTOS (CCODSERVICO, NORDEM, NCODPROCEDIMENTO, COBSERVACOES) "
                                "VALUES ('003', 1, 10, 'Contrato social'), ('003', 2, 30, NULL)"));
        TFormCadServicos *f = abre();
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODSERVICO"), {QStringLiteral("003")}));
        // The short wait lets the event loop paint before grabbing.
        QTest::qWait(100);
        // save returns false if the file cannot be written, which fails the test.
        QVERIFY(f->grab().save(QDir(pasta).filePath(QStringLiteral("servicos_dados.png"))));
        f->mudarPagina(1);
        replaceText(f->EditPesquisa, QStringLiteral("a"));
        QTest::keyClick(f->EditPesquisa, Qt::Key_Return);
        QTest::qWait(100);
        QVERIFY(f->grab().save(QDir(pasta).filePath(QStringLiteral("servicos_pesquisa.png"))));
        // The procedure dialog is built apart from the registry form, for service 003 with its two
        // seeded procedures.
        TFormDlgProcedimentoServico d(fx->db(), QStringLiteral("003"));
        showActive(&d);
        QTest::qWait(100);
        QVERIFY(d.grab().save(QDir(pasta).filePath(QStringLiteral("procedimentos.png"))));
    }
};

QUINTOR_DB_TEST_MAIN(TestServicos)
#include "tst_servicos.moc"
