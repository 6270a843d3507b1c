// The phone agenda: the whole agenda or one client's numbers, the search that moves while
// typing and the one that filters, editing for managers only, new entries carrying the
// client, and the list read again after a save.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "clients/TFormDlgAgendaTelefonica.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBNavigator.h"
#include "framework/ScriptedUi.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QSqlQuery>

#include <memory>

using namespace quintor;
using test::exec;
using test::rowCount;
using test::scalar;
using test::typeText;

namespace {

// Gathers the CNOME of each record by row and column index. The order is the data set's own, so
// callers count the names, test membership or sort before comparing.
QStringList nomes(DataSet *ds)
{
    QStringList out;
    for (int row = 0; row < ds->recordCount(); ++row)
        out << ds->valueAt(row, ds->fieldByName(QStringLiteral("CNOME"))->index()).toString();
    return out;
}

// Walks the header in visual order and maps each position to its logical column, so a moved column
// is reported where it appears on screen. Hidden sections are skipped, so the result is the
// captions as the user sees them.
QStringList titulosVisiveis(DBGrid *grid)
{
    QStringList out;
    QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            out << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return out;
}

} // namespace

// Each test starts from the same rows that init writes: five agenda entries, two groups, two
// clients and three users. The scripted UI is created per test, and any problems it reports fail
// that test in cleanup.
class TestAgenda : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;

private Q_SLOTS:
    // Creates the tables once for the whole run on the default connection; init then only empties
    // and refills them.
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }

    void init()
    {
        // Every table the dialog reads is emptied, so each test sees only the rows inserted below.
        exec(QStringLiteral("DELETE FROM AGENDA_TELEFONICA"));
        exec(QStringLiteral("DELETE FROM AGENDA_GRUPOS"));
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        exec(QStringLiteral("DELETE FROM USUARIOS"));
        // The three users cover the manager flag as 'S', 'N' and NULL, which editingIsForManagers
        // relies on.
        exec(QStringLiteral("INSERT INTO USUARIOS (CMATRICULA, CNOME, CUSUARIO_GERENTE) VALUES ('GER01', 'Gerente', 'S'), "
                            "('AUX01', 'Auxiliar', 'N'), ('SEM01', 'Sem marca', NULL)"));
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME) VALUES (15, 'Padaria'), (16, 'Oficina')"));
        exec(QStringLiteral("INSERT INTO AGENDA_GRUPOS (CCODGRUPO, CGRUPO) VALUES ('F', 'Fornecedores'), ('C', 'Clientes')"));
        // The entries are chosen for the searches. 'Maria Souza' and 'marcos lima' share a prefix
        // in different case, and 'Gráfica Central' is accented. 'O''Brien 100%' holds a quote and
        // a percent sign, and 'Obra 1000' would also match '0%' if the percent were read as a
        // wildcard. Two entries belong to client 15, one to client 16 and two to no client.
        exec(QStringLiteral("INSERT INTO AGENDA_TELEFONICA (CNOME, CCONTATO, CENDERECO, CTELEFONE, CCODREDUZIDO, CGRUPO) "
                            "VALUES ('Maria Souza', 'Maria', 'Rua A', '8532221100', 15, 'C'), "
                            "('marcos lima', 'Marcos', NULL, '8599990000', 15, 'C'), "
                            "('Gráfica Central', 'Zé', NULL, '8533334444', NULL, 'F'), "
                            "('O''Brien 100%', NULL, NULL, '1', 16, NULL), "
                            "('Obra 1000', NULL, NULL, '2', NULL, NULL)"));
        // A fresh scripted UI for each test, collected again in cleanup.
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        // Every problem the scripted UI reports fails the test, with all of them joined by "; " in
        // one message.
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void fromTheMenuListsTheWholeAgenda()
    {
        // Built with a registration only, so scod stays 0 and all five entries are listed.
        TFormDlgAgendaTelefonica d(QStringLiteral("GER01"));
        test::showActive(&d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Agênda Telefonica"));
        QCOMPARE(d.scod, 0);
        QCOMPARE(d.QueryPesq->recordCount(), 5);
        QCOMPARE(titulosVisiveis(d.DBGrid1),
                 (QStringList {QStringLiteral("Nome"), QStringLiteral("Contato"), QStringLiteral("Telefone"),
                               QStringLiteral("Grupo"), QStringLiteral("Endereço/Observações"), QStringLiteral("Código")}));
        // 'Gráfica Central' has CGRUPO 'F', which upGrupo resolves through AGENDA_GRUPOS to
        // 'Fornecedores'.
        QVERIFY(d.QueryPesq->locate(QStringLiteral("CNOME"), {QStringLiteral("Gráfica Central")}));
        QCOMPARE(d.QueryPesq->fieldValue(QStringLiteral("upGrupo")).toString(), QStringLiteral("Fornecedores"));
        // Once the dialog is shown, focus is expected in the search box.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.EditPesquisa));
    }

    void fromAClientListsItsNumbersOnly()
    {
        // Client 15 owns exactly two of the seeded entries, 'Maria Souza' and 'marcos lima'.
        TFormDlgAgendaTelefonica d(QStringLiteral("GER01"), 15);
        test::showActive(&d);
        QCOMPARE(nomes(d.QueryPesq).size(), 2);
        QVERIFY(nomes(d.QueryPesq).contains(QStringLiteral("Maria Souza")));
        QVERIFY(nomes(d.QueryPesq).contains(QStringLiteral("marcos lima")));
    }

    // Only a manager edits; the flag is a fixed-width text.
    void editingIsForManagers_data()
    {
        // Only an exact 'S' counts: the 's' row writes a lower-case flag on GER01 first. AUX01
        // holds 'N', SEM01 holds NULL, XXX99 has no row, and an empty registration matches no
        // user.
        QTest::addColumn<QString>("matricula");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<bool>("edita");
        QTest::newRow("manager") << "GER01" << "S" << true;
        QTest::newRow("manager, lower case is not") << "GER01" << "s" << false;
        QTest::newRow("clerk") << "AUX01" << "" << false;
        QTest::newRow("no flag") << "SEM01" << "" << false;
        QTest::newRow("unknown user") << "XXX99" << "" << false;
        QTest::newRow("nobody logged in") << "" << "" << false;
    }
    void editingIsForManagers()
    {
        QFETCH(QString, matricula);
        QFETCH(QString, marca);
        QFETCH(bool, edita);
        // An empty marca keeps GER01's seeded 'S'. Otherwise the flag is overwritten through
        // SqlDialect::quote before the dialog reads it.
        if (!marca.isEmpty())
            exec(QStringLiteral("UPDATE USUARIOS SET CUSUARIO_GERENTE = %1 WHERE CMATRICULA = 'GER01'").arg(SqlDialect::quote(marca)));
        TFormDlgAgendaTelefonica d(matricula);
        test::showActive(&d);
        QCOMPARE(d.podeEditar(), edita);
        QCOMPARE(d.DBNavigator1->isEnabled(), edita);
        QCOMPARE(d.DBNavigator1->button(DBNavigator::Insert)->isEnabled(), edita);
        QCOMPARE(d.DBNavigator1->button(DBNavigator::Delete)->isEnabled(), edita);
        QCOMPARE(d.DBNavigator1->button(DBNavigator::Edit)->isEnabled(), edita);
        // For every row, manager or not, the name edit is read-only while browsing.
        QVERIFY(d.DBEditNome->isReadOnly());
        QCOMPARE(d.QueryPesq->recordCount(), 5);  // everyone sees the agenda
    }

    // A new entry from a client carries the client; from the menu it carries none. After the
    // save the list is read again and stands on the entry.
    void newEntriesCarryTheClient_data()
    {
        // 0 stands for opening from the menu with no client; 16 is 'Oficina', which owns one
        // seeded entry.
        QTest::addColumn<int>("cliente");
        QTest::newRow("from the menu") << 0;
        QTest::newRow("from a client") << 16;
    }
    void newEntriesCarryTheClient()
    {
        QFETCH(int, cliente);
        TFormDlgAgendaTelefonica d(QStringLiteral("GER01"), cliente);
        test::showActive(&d);
        // antes is 5 from the menu and 1 for client 16; after the save the list must hold one
        // more.
        const int antes = d.QueryPesq->recordCount();
        d.DBNavigator1->btnClick(DBNavigator::Insert);
        QCOMPARE(d.QueryPesq->state(), DataSet::Insert);
        typeText(d.DBEditNome, QStringLiteral("Banco d'Água"));
        typeText(d.DBEditTelefone, QStringLiteral("85 3000-0000"));
        // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand to make
        // the lookup combo take the choice as a user's.
        d.DBLookupComboBoxGrupo->setCurrentIndex(d.DBLookupComboBoxGrupo->findText(QStringLiteral("Fornecedores")));
        Q_EMIT d.DBLookupComboBoxGrupo->activated(d.DBLookupComboBoxGrupo->currentIndex());
        d.DBNavigator1->btnClick(DBNavigator::Post);
        QCOMPARE(d.QueryPesq->state(), DataSet::Browse);
        QSqlQuery q(QSqlDatabase::database());
        // The doubled quote in the SQL literal finds the name typed with a single apostrophe, so
        // it was stored as typed.
        QVERIFY(q.exec(QStringLiteral("SELECT CCODREDUZIDO, CTELEFONE, CGRUPO FROM AGENDA_TELEFONICA WHERE CNOME = 'Banco d''Água'")));
        QVERIFY(q.next());
        // From a client the row carries that client's code; from the menu CCODREDUZIDO must be
        // NULL, not 0.
        if (cliente > 0)
            QCOMPARE(q.value(0).toInt(), cliente);
        else
            QVERIFY(q.value(0).isNull());
        QCOMPARE(q.value(1).toString(), QStringLiteral("85 3000-0000"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("F"));
        // The list was read again after the save: it has one more record, and the current record
        // is the new entry with its group looked up.
        QCOMPARE(d.QueryPesq->recordCount(), antes + 1);
        QCOMPARE(d.QueryPesq->fieldValue(QStringLiteral("CNOME")).toString(), QStringLiteral("Banco d'Água"));
        QCOMPARE(d.QueryPesq->fieldValue(QStringLiteral("upGrupo")).toString(), QStringLiteral("Fornecedores"));
    }

    // Entries without a key of their own: two identical ones are altered and deleted one at
    // a time.
    void identicalEntriesAreTouchedOneAtATime()
    {
        // Two rows that no column tells apart; an edit and then a delete must each touch only one
        // of them.
        exec(QStringLiteral("INSERT INTO AGENDA_TELEFONICA (CNOME, CTELEFONE) VALUES ('Repetido', '9'), ('Repetido', '9')"));
        TFormDlgAgendaTelefonica d(QStringLiteral("GER01"));
        test::showActive(&d);
        QVERIFY(d.QueryPesq->locate(QStringLiteral("CNOME"), {QStringLiteral("Repetido")}));
        d.DBNavigator1->btnClick(DBNavigator::Edit);
        test::replaceText(d.DBEditTelefone, QStringLiteral("10"));
        d.DBNavigator1->btnClick(DBNavigator::Post);
        // Exactly one row changed: one still has '9' and the other now has '10'.
        QCOMPARE(rowCount(QStringLiteral("AGENDA_TELEFONICA"), QStringLiteral("CNOME = 'Repetido' AND CTELEFONE = '9'")), 1);
        QCOMPARE(rowCount(QStringLiteral("AGENDA_TELEFONICA"), QStringLiteral("CNOME = 'Repetido' AND CTELEFONE = '10'")), 1);
        // Locating by both name and phone lands on the untouched '9' row.
        QVERIFY(d.QueryPesq->locate(QStringLiteral("CNOME;CTELEFONE"), {QStringLiteral("Repetido"), QStringLiteral("9")}));
        (*scripted)->answer(QMessageBox::Yes);
        // The Yes queued just above answers the delete confirmation.
        d.DBNavigator1->btnClick(DBNavigator::Delete);
        // Only one of the pair is gone; the '10' row remains.
        QCOMPARE(rowCount(QStringLiteral("AGENDA_TELEFONICA"), QStringLiteral("CNOME = 'Repetido'")), 1);
        (*scripted)->clearMessages();
    }

    // Typing moves to the first name that begins with the text, whatever its case, without
    // going to the database.
    void typingMovesToTheFirstMatch_data()
    {
        // 'ma' and 'MAR' match both Maria and marcos, and the expected row is the first match.
        // 'MARC' reaches only 'marcos lima', which shows the match ignores case. 'gráf' needs the
        // accent compared, and "o'b" carries a quote.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nome");
        QTest::newRow("ma") << "ma" << "Maria Souza";
        QTest::newRow("MAR") << "MAR" << "Maria Souza";
        QTest::newRow("MARC") << "MARC" << "marcos lima";
        QTest::newRow("gráf") << "gráf" << "Gráfica Central";
        QTest::newRow("quote") << "o'b" << "O'Brien 100%";
    }
    void typingMovesToTheFirstMatch()
    {
        QFETCH(QString, texto);
        QFETCH(QString, nome);
        TFormDlgAgendaTelefonica d(QStringLiteral("AUX01"));
        test::showActive(&d);
        // Counting starts after the dialog has loaded, so only statements caused by typing are
        // counted; there must be none.
        const StatementCounter statements(QSqlDatabase::database());
        typeText(d.EditPesquisa, texto);
        QCOMPARE(d.QueryPesq->fieldValue(QStringLiteral("CNOME")).toString(), nome);
        QCOMPARE(statements.count(), quint64(0));
    }

    // "..." lists the names that contain the text, taken literally, and drops the client's
    // condition.
    void filterFindsTheTextLiterally_data()
    {
        // 'ARI' is found inside 'Maria Souza' only. '0%' must find the literal percent and not
        // 'Obra 1000'. No name contains '_'. The statement row must neither run nor match, and an
        // empty text lists all five.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("encontrados");
        QTest::newRow("part of a name") << "ARI" << QStringList {QStringLiteral("Maria Souza")};
        QTest::newRow("quote") << "O'B" << QStringList {QStringLiteral("O'Brien 100%")};
        QTest::newRow("percent") << "0%" << QStringList {QStringLiteral("O'Brien 100%")};
        QTest::newRow("underscore") << "_" << QStringList {};
        QTest::newRow("statement") << "x'; DELETE FROM AGENDA_TELEFONICA; --" << QStringList {};
        QTest::newRow("empty lists all")
            << "" << QStringList {QStringLiteral("Gráfica Central"), QStringLiteral("Maria Souza"), QStringLiteral("marcos lima"),
                                  QStringLiteral("O'Brien 100%"), QStringLiteral("Obra 1000")};
    }
    void filterFindsTheTextLiterally()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, encontrados);
        // Opened for client 15, which alone would show two entries; the rows of other clients and
        // of no client in the results show the filter dropped that condition.
        TFormDlgAgendaTelefonica d(QStringLiteral("AUX01"), 15);
        test::showActive(&d);
        typeText(d.EditPesquisa, texto);
        QTest::mouseClick(d.BtnFiltraNome, Qt::LeftButton);
        QStringList listed = nomes(d.QueryPesq);
        // Both lists are sorted the same way, so the comparison ignores the order the query
        // returns.
        listed.sort(Qt::CaseInsensitive);
        encontrados.sort(Qt::CaseInsensitive);
        QCOMPARE(listed, encontrados);
        // The table still holds its five rows, so the statement text never ran as a DELETE.
        QCOMPARE(rowCount(QStringLiteral("AGENDA_TELEFONICA")), 5);
        // After filtering, the whole search text is left selected.
        QCOMPARE(d.EditPesquisa->selectedText(), texto);
    }
};

QUINTOR_DB_TEST_MAIN(TestAgenda)
#include "tst_agenda.moc"
