// The windows attached to a client: partners (declared limit, value of the share, what is
// kept when the window closes), fixed services (a service code that exists, quantity 1, no
// empty rows) and the federal-tax check list (lines, ticks from one query, one statement per
// click, a refused click put back).
#include "tst_cadcli_fixture.h"

#include "clients/TFormCadReceitasEmpresa.h"
#include "clients/TFormDlgServicosFixos.h"
#include "clients/TFormSocios.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBNavigator.h"
#include "framework/ScriptedUi.h"

#include <QListWidget>
#include <QSqlError>

using namespace quintor;
using namespace quintor::test;

// Qt Test cases that drive three client windows against a test database: the partners form, the
// fixed-services dialog and the federal-tax check list. The fixture `fx` is built once per run and
// reset before every test. The scripted UI is rebuilt per test, so captured messages never carry
// over from one test to the next. Each test seeds rows through the fixture, opens a window, works
// it through typing, key presses, navigator clicks or check-state changes, and then checks window
// state, captured messages and table contents. The `cliente` dataset is owned here because the
// partners form only receives a raw pointer to it.
class TestCadCliDetalhes : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientesFixture> fx;
    // Replaced in `init` and checked, then dropped, in `cleanup`; the messages a window shows are
    // read from it.
    std::unique_ptr<ScopedScriptedUi> scripted;
    // Keeps the client dataset alive for as long as a `TFormSocios` that points at it;
    // `abreCliente` replaces it, destroying the previous one.
    std::unique_ptr<DataSet> cliente;

    // Counts rows through the fixture's connection; without a `where` a null string is passed, as
    // used for whole-table counts below.
    int linhas(const QString &table, const QString &where = QString()) { return rowCount(table, where, fx->db()); }
    // Texts of the messages recorded by the scripted UI during the current test, in the order
    // shown.
    QStringList mensagens() { return (*scripted)->messageTexts(); }

    // The client as the register stands on it.
    DataSet *abreCliente(int codigo)
    {
        // Assigning here destroys any earlier dataset, so a form built on the earlier one must
        // already be gone, as the inner block in `closingKeepsATypedPartner` ensures.
        cliente = std::make_unique<DataSet>(fx->db());
        cliente->setSql(QStringLiteral("SELECT CCODREDUZIDO, CNOME, NQUANTIDADE_SOCIOS, NCAPITAL_SOCIAL FROM CLIENTES "
                                       "WHERE CCODREDUZIDO = :C"));
        cliente->setParam(QStringLiteral("C"), codigo);
        cliente->open();
        return cliente.get();
    }

    // The default null `percentual` inserts a partner with NULL share, which the share test relies
    // on for its second row.
    void addSocio(int codigo, const QString &nome, const QVariant &percentual = QVariant())
    {
        fx->exec(QStringLiteral("INSERT INTO SOCIOS (CCODREDUZIDO, CNOME, NPERCENTUALCAPITAL) VALUES (?, ?, ?)"),
                 {codigo, nome, percentual});
    }

    // Collects the codes kept in `Qt::UserRole`, not the visible texts, of ticked lines in list
    // order.
    QStringList tiques(QListWidget *lista)
    {
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->checkState() == Qt::Checked)
                r << lista->item(i)->data(Qt::UserRole).toString();
        return r;
    }
    // Reads back what is stored for a client, ordered as strings, so codes "10" and "5" come out
    // as "10", "5".
    QStringList referencias(int codigo)
    {
        QStringList r;
        QSqlQuery q(fx->db());
        runStatement(q, QStringLiteral("SELECT CCOD_SUB FROM RECEITAS_EMPRESA WHERE CCOD_EMP = ? ORDER BY CCOD_SUB"),
                     {codigo});
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

private Q_SLOTS:
    // One fixture for the whole run; each test only resets its data.
    void initTestCase() { fx = std::make_unique<ClientesFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    void init()
    {
        try {
            fx->reset();
        } catch (const QuintorError &e) {
            // A failed reset ends the test with the database's error text instead of running on
            // stale rows.
            QFAIL(qPrintable(e.text()));
        }
        // A fresh scripted UI per test captures only this test's messages.
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        // The dataset goes first so nothing still uses the client query when the UI is checked and
        // torn down.
        cliente.reset();
        QUINTOR_VERIFY_UI(**scripted);
        scripted.reset();
    }

    // --- partners ---

    void partnerLimit_data()
    {
        // A NULL QVariant stands for an undeclared partner count, as distinct from 0.
        QTest::addColumn<QVariant>("declarados");
        QTest::addColumn<int>("existentes");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("none declared (NULL)") << QVariant() << 0 << false;
        QTest::newRow("0 declared") << QVariant(0) << 0 << false;
        QTest::newRow("2 declared, 2 listed") << QVariant(2) << 2 << false;
        QTest::newRow("3 declared, 2 listed") << QVariant(3) << 2 << true;
        QTest::newRow("1 declared, none listed") << QVariant(1) << 0 << true;
    }
    // The window starts a new row only when declared partners exceed listed ones: 3 declared and 2
    // listed goes to Insert, while 2 and 2 stays in Browse and shows the limit message. NULL and 0
    // both refuse even with no partners listed.
    void partnerLimit()
    {
        QFETCH(QVariant, declarados);
        QFETCH(int, existentes);
        QFETCH(bool, aceita);
        fx->addCliente(1, QStringLiteral("ACME"), QVariant(), QStringLiteral("J"), QVariant(), declarados);
        for (int i = 0; i < existentes; ++i)
            addSocio(1, QStringLiteral("SOCIO %1").arg(i));
        // The second argument grants the right to alter; `readOnlyUserStartsNoPartner` passes
        // false.
        TFormSocios d(abreCliente(1), true);
        QCOMPARE(d.windowTitle(), QStringLiteral("Sócios da Empresa"));
        showActive(&d);
        QCOMPARE(d.QuerySocios->state(), aceita ? DataSet::Insert : DataSet::Browse);
        QCOMPARE(mensagens(), aceita ? QStringList() : QStringList{TFormSocios::msgLimiteSocios()});
        if (aceita)
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.DBEditCPF));
        // Closing over an untouched new row stores nothing, so the count stays at the seeded
        // number.
        d.reject();
        QCOMPARE(linhas(QStringLiteral("SOCIOS")), existentes);
    }

    void partnerShareOfTheCapital()
    {
        // Capital of 10000 with 3 declared partners.
        fx->addCliente(1, QStringLiteral("ACME"), QVariant(), QStringLiteral("J"), QVariant(), 3, 10000.0);
        addSocio(1, QStringLiteral("ANA"), 25.0);
        addSocio(1, QStringLiteral("RUI"));
        TFormSocios d(abreCliente(1), false);
        d.QuerySocios->first();
        // The value of a share derives from the capital: 25% of 10000 gives 2500, shown in
        // Brazilian currency format.
        QCOMPARE(d.QuerySocios->fieldByName(QStringLiteral("NVALORCAPITAL"))->displayText(),
                 QStringLiteral("R$ 2.500,00"));
        QCOMPARE(d.QuerySocios->fieldByName(QStringLiteral("NPERCENTUALCAPITAL"))->displayText(),
                 QStringLiteral("25,00%"));
        d.QuerySocios->next();
        // A partner with no percentage gets a null value, not zero.
        QVERIFY(d.QuerySocios->fieldValue(QStringLiteral("NVALORCAPITAL")).isNull());
        // Navigator hints are in Portuguese.
        QCOMPARE(d.DBNavigator1->hint(DBNavigator::Prior), QStringLiteral("Anterior"));
        QCOMPARE(d.DBNavigator1->hint(DBNavigator::Post), QStringLiteral("Gravar"));
    }

    // Without the right to alter, no row is started (and nothing is asked).
    void readOnlyUserStartsNoPartner()
    {
        fx->addCliente(1, QStringLiteral("ACME"), QVariant(), QStringLiteral("J"), QVariant(), 0);
        TFormSocios d(abreCliente(1), false);
        showActive(&d);
        QCOMPARE(d.QuerySocios->state(), DataSet::Browse);
        QVERIFY(!d.DBNavigator1->isEnabled());
        QVERIFY(mensagens().isEmpty());
    }

    void closingKeepsATypedPartner()
    {
        fx->addCliente(7, QStringLiteral("ACME"), QVariant(), QStringLiteral("J"), QVariant(), 5);
        {
            TFormSocios d(abreCliente(7), true);
            showActive(&d);
            typeText(d.DBEditCPF, QStringLiteral("123.456.789-09"));
            // The name contains a quote, a percent sign and an underscore; it comes back
            // uppercased and otherwise unchanged.
            typeText(d.DBEditNome, QStringLiteral("O'Neil 100%_x"));
            // Closing posts the typed row instead of discarding it, which the row count below
            // confirms.
            d.reject();
            QVERIFY(!d.isVisible());
        }
        QCOMPARE(linhas(QStringLiteral("SOCIOS"), QStringLiteral("CCODREDUZIDO = 7")), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM SOCIOS"), fx->db()).toString(),
                 QStringLiteral("O'NEIL 100%_X"));
        // The CPF/CNPJ of a partner takes the 15 characters of the column.
        QCOMPARE(scalar(QStringLiteral("SELECT CCPF FROM SOCIOS"), fx->db()).toString(),
                 QStringLiteral("123.456.789-09"));
        // A save the database refuses keeps the window open with the error shown.
        TFormSocios d(abreCliente(7), true);
        showActive(&d);
        // The window is opened with the right to alter on a client with 5 declared and 1 listed
        // partner, then given a UF value that the save is expected to fail on.
        d.QuerySocios->setFieldValue(QStringLiteral("CUF"), QStringLiteral("XYZ"));
        d.reject();
        // The failed post on close leaves the dialog open, with one critical message and still
        // only the earlier partner stored.
        QVERIFY(d.isVisible());
        QCOMPARE(mensagens().size(), 1);
        QCOMPARE((*scripted)->messages().first().kind, MessageKind::Critical);
        QCOMPARE(linhas(QStringLiteral("SOCIOS")), 1);
        // Cancelling the pending row lets the next close succeed without another save.
        d.QuerySocios->cancel();
        d.reject();
        QVERIFY(!d.isVisible());
    }

    // Two identical partners are two rows: changing one leaves the other.
    void identicalPartnersAreEditedOneAtATime()
    {
        // Five declared partners leave room, so opening the form does not add to the two seeded
        // rows.
        fx->addCliente(1, QStringLiteral("ACME"), QVariant(), QStringLiteral("J"), QVariant(), 5);
        addSocio(1, QStringLiteral("GEMEO"));
        addSocio(1, QStringLiteral("GEMEO"));
        TFormSocios d(abreCliente(1), true);
        d.QuerySocios->first();
        d.QuerySocios->edit();
        d.QuerySocios->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("PRIMEIRO"));
        d.QuerySocios->post();
        // Exactly one "GEMEO" remains, so the post changed only the current row even though both
        // rows hold the same values.
        QCOMPARE(linhas(QStringLiteral("SOCIOS"), QStringLiteral("CNOME = 'GEMEO'")), 1);
    }

    // --- fixed services ---

    void newServiceRowAndCaption()
    {
        fx->addCliente(3, QStringLiteral("ACME"));
        // Before it is shown, the dialog carries its own caption; `showActive` replaces it with
        // the client's name.
        TFormDlgServicosFixos d(*fx->dm, 3, QStringLiteral("ACME"), true);
        QCOMPARE(d.windowTitle(), QStringLiteral("Serviços Fixos"));
        showActive(&d);
        QCOMPARE(d.windowTitle(), QStringLiteral("ACME"));
        // A new row is filled with quantity 1 and the client's code 3, and focus goes to the
        // service code.
        d.DBNavigator1->btnClick(DBNavigator::Insert);
        QCOMPARE(d.QueryServicosFixos->fieldValue(QStringLiteral("NQUANTIDADE")).toDouble(), 1.0);
        QCOMPARE(d.QueryServicosFixos->fieldValue(QStringLiteral("CCODREDUZIDO")).toInt(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.DBEditCodigo));
        typeText(d.DBEditCodigo, QStringLiteral("001"));
        QTest::keyClick(d.DBEditCodigo, Qt::Key_Return);  // on to the quantity
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.DBEditQuantidade));
        // The description lookup follows the typed code, so service 001 shows its description.
        QCOMPARE(d.DBLookupComboBoxDescricao->currentText(), QStringLiteral("HONORARIOS"));
        d.DBEditValor->setFocus();
        typeText(d.DBEditValor, QStringLiteral("150,5"));
        // Return in the value field posts the row and starts the next one, which is why the state
        // is Insert again.
        QTest::keyClick(d.DBEditValor, Qt::Key_Return);  // saves and appends a new row
        QCOMPARE(linhas(QStringLiteral("SERVICOS_FIXOS"), QStringLiteral("CCODREDUZIDO = 3 AND CCODSERVICO = '001'")),
                 1);
        QCOMPARE(scalar(QStringLiteral("SELECT NVALOR FROM SERVICOS_FIXOS"), fx->db()).toDouble(), 150.5);
        QCOMPARE(scalar(QStringLiteral("SELECT NQUANTIDADE FROM SERVICOS_FIXOS"), fx->db()).toDouble(), 1.0);
        QCOMPARE(d.QueryServicosFixos->state(), DataSet::Insert);
        // Enter in the value of a row without a service: the row is dropped, nothing saved.
        d.DBEditValor->setFocus();
        typeText(d.DBEditValor, QStringLiteral("99"));
        QTest::keyClick(d.DBEditValor, Qt::Key_Return);
        // Return on that row cancels it instead of posting, leaving one stored row and the dataset
        // in Browse.
        QCOMPARE(d.QueryServicosFixos->state(), DataSet::Browse);
        QCOMPARE(linhas(QStringLiteral("SERVICOS_FIXOS")), 1);
        d.reject();
        QVERIFY(!d.isVisible());
        QVERIFY(mensagens().isEmpty());
    }

    void serviceRowsNeedAKnownService_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("fechaSemGravar");
        // An empty code gives the "inform the service" message and the row is dropped on close. A
        // code not in the register keeps the window open.
        QTest::newRow("none typed") << "" << TFormDlgServicosFixos::msgInformeServico() << true;
        QTest::newRow("unknown") << "999" << TFormDlgServicosFixos::msgServicoNaoCadastrado() << false;
        // A code containing a quote is reported as unregistered like any other unknown code.
        QTest::newRow("quote") << "1'" << TFormDlgServicosFixos::msgServicoNaoCadastrado() << false;
    }
    void serviceRowsNeedAKnownService()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(bool, fechaSemGravar);
        fx->addCliente(3, QStringLiteral("ACME"));
        TFormDlgServicosFixos d(*fx->dm, 3, QStringLiteral("ACME"), true);
        showActive(&d);
        d.DBNavigator1->btnClick(DBNavigator::Insert);
        typeText(d.DBEditCodigo, codigo);
        // The refused post shows its message and then aborts with `SilentAbort`, so nothing is
        // written.
        QVERIFY_THROWS_EXCEPTION(SilentAbort, d.DBNavigator1->btnClick(DBNavigator::Post));
        QCOMPARE(mensagens(), QStringList{mensagem});
        QCOMPARE(linhas(QStringLiteral("SERVICOS_FIXOS")), 0);
        // Closing: a row without a service is dropped; an unknown one keeps the window open.
        d.reject();
        QCOMPARE(!d.isVisible(), fechaSemGravar);
        QCOMPARE(linhas(QStringLiteral("SERVICOS_FIXOS")), 0);
        // Only the unknown-code case is still open; cancelling its row lets it close.
        if (d.isVisible()) {
            d.QueryServicosFixos->cancel();
            d.reject();
        }
    }

    void readOnlyUserSeesServicesOnly()
    {
        fx->addCliente(3, QStringLiteral("ACME"));
        // The row for client 4 must not appear in client 3's list.
        fx->exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE) VALUES "
                                "(3, '002', 2), (4, '001', 1)"));
        TFormDlgServicosFixos d(*fx->dm, 3, QStringLiteral("ACME"), false);
        showActive(&d);
        QCOMPARE(d.QueryServicosFixos->recordCount(), 1);
        // The description comes from the service register through the lookup field.
        QCOMPARE(d.QueryServicosFixos->fieldValue(QStringLiteral("CDescricao")).toString(), QStringLiteral("FOLHA"));
        QVERIFY(!d.DBNavigator1->isEnabled());
        QVERIFY(!d.PanelDados->isEnabled());
        // Asking for a new row does nothing without the right to alter.
        d.novaLinha();
        QCOMPARE(d.QueryServicosFixos->state(), DataSet::Browse);
    }

    // --- federal taxes ---

    void checkListLinesAndTicks()
    {
        fx->addCliente(1, QStringLiteral("ACME"));
        fx->addCliente(2, QStringLiteral("OUTRA"));
        fx->exec(QStringLiteral("INSERT INTO RECEITAS_EMPRESA (CCOD_EMP, CCOD_SUB) VALUES (1, '10'), (2, '5')"));
        // The counter starts before the form is built, so every loading statement is counted.
        StatementCounter statements(fx->db());
        TFormCadReceitasEmpresa d(fx->db(), 1, true);
        QCOMPARE(statements.count(), quint64(2));  // the ticks come from one query
        QCOMPARE(d.windowTitle(), QStringLiteral("Referenciar Impostos Federais a Empresas"));
        // Lines are in numeric code order, 5, 10 then 11, unlike the string order of
        // `referencias`.
        QCOMPARE(d.CheckListBox->count(), 3);
        QCOMPARE(d.CheckListBox->item(0)->text(),
                 QStringLiteral("5  2089  IRPJ COMERCIO                   01  VENDAS MERCADORIAS E PROD  8,00%   15,00%"));
        QCOMPARE(d.CheckListBox->item(1)->text(),
                 QStringLiteral("10  2372  CSLL SERVICOS                   2   SERVICOS                   32,00%  9,00% "));
        // No base: blank, padded.
        QCOMPARE(d.CheckListBox->item(2)->text(),
                 QStringLiteral("11  8109  PIS SERVICOS                    2   SERVICOS                           0,65% "));
        // Only client 1's "10" is ticked; client 2's reference to "5" does not leak in.
        QCOMPARE(tiques(d.CheckListBox), QStringList{QStringLiteral("10")});
    }

    // Each click is one statement with the code kept beside the line (a one-character code
    // stays one character); ticking and unticking leaves the table as it was.
    void clicksWriteAtOnce()
    {
        fx->addCliente(1, QStringLiteral("ACME"));
        fx->exec(QStringLiteral("INSERT INTO RECEITAS_EMPRESA (CCOD_EMP, CCOD_SUB) VALUES (1, '10')"));
        TFormCadReceitasEmpresa d(fx->db(), 1, true);
        // The counter starts after construction, so only the clicks are counted.
        StatementCounter statements(fx->db());
        d.CheckListBox->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(statements.count(), quint64(1));
        // The new reference is stored as "5", not padded to the width of "10".
        QCOMPARE(referencias(1), (QStringList{QStringLiteral("10"), QStringLiteral("5")}));
        statements.reset();
        d.CheckListBox->item(0)->setCheckState(Qt::Unchecked);
        d.CheckListBox->item(1)->setCheckState(Qt::Unchecked);
        d.CheckListBox->item(1)->setCheckState(Qt::Checked);
        // Three clicks give three statements, and the table ends as it started.
        QCOMPARE(statements.count(), quint64(3));
        QCOMPARE(referencias(1), QStringList{QStringLiteral("10")});
        QVERIFY(mensagens().isEmpty());
    }

    // Another workstation got there first: the tick is put back as the database has it.
    void refusedClickIsPutBack()
    {
        fx->addCliente(1, QStringLiteral("ACME"));
        TFormCadReceitasEmpresa d(fx->db(), 1, true);
        {
            // A second named connection plays the other workstation; the block ends the query
            // before the connection is removed.
            QSqlQuery q(openExtraConnection(QStringLiteral("outra_estacao")));
            QVERIFY2(q.exec(QStringLiteral("INSERT INTO RECEITAS_EMPRESA (CCOD_EMP, CCOD_SUB) VALUES (1, '5')")),
                     qPrintable(q.lastError().text()));
            // The sub-revenue of line 3 is gone too.
            QVERIFY2(q.exec(QStringLiteral("DELETE FROM SUB_RECEITAS WHERE CCOD_SUB = '11'")),
                     qPrintable(q.lastError().text()));
        }
        // Removing the named connection after its query is gone avoids a still-in-use connection.
        QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
        // The other connection already stored "5" for this client, so this insert is refused.
        d.CheckListBox->item(0)->setCheckState(Qt::Checked);  // a duplicate now
        QCOMPARE(mensagens().size(), 1);
        // Only the other workstation's row is stored; the refused click added nothing.
        QCOMPARE(referencias(1), QStringList{QStringLiteral("5")});
        QCOMPARE(d.CheckListBox->count(), 2);                  // read again
        // The tick on "5" now matches what the database holds.
        QCOMPARE(tiques(d.CheckListBox), QStringList{QStringLiteral("5")});
    }

    void readOnlyCheckList()
    {
        fx->addCliente(1, QStringLiteral("ACME"));
        TFormCadReceitasEmpresa d(fx->db(), 1, false);
        // Without the right to alter, the whole list is disabled, so no click can reach the
        // database.
        QVERIFY(!d.CheckListBox->isEnabled());
    }
};

// Generates the test `main` for this class.
QUINTOR_DB_TEST_MAIN(TestCadCliDetalhes)
#include "tst_cadcli_detalhes.moc"
