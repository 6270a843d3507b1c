// The occurrences of a client and the registry of occurrence types: listing by state,
// inclusion with its defaults and checks, deletion and closing, and the numbering of both.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "clients/TFormCadOcorrencias.h"
#include "clients/TFormDlgIncluirOcorrencia.h"
#include "clients/TFormDlgRegistroOcorrencia.h"
#include "core/Clock.h"
#include "db/DataSetTableModel.h"
#include "db/Field.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBRadioGroup.h"
#include "framework/ScriptedUi.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

#include <memory>

using namespace quintor;
using test::exec;
using test::rowCount;
using test::scalar;
using test::typeText;

namespace {

// The frozen "now" for every test. An inclusion's due date of 09/04/2024 is this day plus 30: 21
// days to 31 March, then 9 more.
const QDateTime kHoje(QDate(2024, 3, 10), QTime(15, 20, 0));

// Reads NUMERO_OCORRENCIA row by row through valueAt, so the dataset's cursor never moves and the
// list keeps the dataset's own order.
QList<int> numerosListados(DataSet *ds)
{
    QList<int> out;
    for (int row = 0; row < ds->recordCount(); ++row)
        out << ds->valueAt(row, ds->fieldByName(QStringLiteral("NUMERO_OCORRENCIA"))->index()).toInt();
    return out;
}

// Walks the header in visual order and maps each position back to its logical column, so a column
// moved in the view is reported where the user sees it.
QStringList titulosVisiveis(DBGrid *grid)
{
    QStringList out;
    QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        out << grid->model()->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
    return out;
}

// setCurrentIndex alone does not emit activated, which is what a user's pick sends, so the signal
// is emitted by hand. A missing text fails the test from inside this helper.
void escolhe(QComboBox *combo, const QString &texto)
{
    const int index = combo->findText(texto);
    QVERIFY2(index >= 0, qPrintable(texto));
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// Arguments are day, month, year, and the time is midnight, matching the stored dates.
QDateTime dia(int d, int m, int y)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

} // namespace

class TestOcorrencias : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    // Replaced in the middle of closesAnOpenOccurrenceOnce to move "today" forward; destroying the
    // old one restores normal time.
    std::unique_ptr<ScopedTestTime> clock;

    // Rows of OCORRENCIA_CLIENTES: number, type, client, closing date (empty: open).
    void insere(int numero, int tipo, int cliente, const QString &abertura, const QString &fechamento = QString())
    {
        // The placeholders run in column order, so the opening date is bound third, before the
        // client code, even though the parameters list the client first.
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("INSERT INTO OCORRENCIA_CLIENTES (NUMERO_OCORRENCIA, ID_OCORRENCIA, DATA_OCORRENCIA, "
                                 "CODIGO_CLIENTE, HISTORICO_OCORRENCIA, DATA_FECHAMENTO, USUARIO) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(numero);
        q.addBindValue(tipo);
        q.addBindValue(abertura);
        q.addBindValue(cliente);
        q.addBindValue(QStringLiteral("Histórico %1").arg(numero));
        // An empty closing date is stored as NULL; the open/closed filters and the "Abertas" list
        // treat exactly these rows as open.
        q.addBindValue(fechamento.isEmpty() ? QVariant() : QVariant(fechamento));
        // Every fixture row is signed "ana", unlike the workstation user set in init, so a test
        // can tell whether closing re-signs a row.
        q.addBindValue(QStringLiteral("ana"));
        QVERIFY(q.exec());
    }

private Q_SLOTS:
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }

    // Client 15 owns 101 (open, 1 March), 102 (closed on 5 February) and 104 (open, 1 March). Row
    // 103 belongs to client 16 and must never show in client 15's window. Type 1 has priority '1'
    // and type 2 has priority '2'.
    void init()
    {
        exec(QStringLiteral("DELETE FROM OCORRENCIA_CLIENTES"));
        exec(QStringLiteral("DELETE FROM OCORRENCIAS"));
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        exec(QStringLiteral("DELETE FROM SEQUENCIAIS"));
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME) VALUES (15, 'Padaria Pão Quente'), (16, 'Outro')"));
        exec(QStringLiteral("INSERT INTO OCORRENCIAS (ID_OCORRENCIA, DESCRICAO_OCORRENCIA, PRIORIDADE) VALUES "
                            "(1, 'Documento pendente', '1'), (2, 'Cobrança', '2')"));
        insere(101, 1, 15, QStringLiteral("2024-03-01 00:00:00"));
        insere(102, 2, 15, QStringLiteral("2024-02-01 00:00:00"), QStringLiteral("2024-02-05 00:00:00"));
        insere(103, 1, 16, QStringLiteral("2024-01-01 00:00:00"));
        insere(104, 2, 15, QStringLiteral("2024-03-01 00:00:00"));
        // The NUM_OCOR counter starts at 200, so a successful inclusion is expected to get number
        // 201.
        exec(QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('NUM_OCOR', 200)"));
        qputenv("USERNAME", "joana");
        // A fresh scripted UI and a fixed clock for every test; cleanup releases them in reverse
        // order.
        scripted = std::make_unique<ScopedScriptedUi>();
        // The clock is frozen at 10/03/2024 15:20. The dates checked below are midnight values, so
        // the stamps drop the time of day.
        clock = std::make_unique<ScopedTestTime>(kHoje);
    }

    void cleanup()
    {
        // The clock is released before the script is ended, and any leftover or unexpected UI
        // interaction reported by endScript fails the test.
        clock.reset();
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    // --- the window of a client's occurrences ---

    void listsEveryOccurrenceOfTheClient()
    {
        TFormDlgRegistroOcorrencia d(15, QStringLiteral("Padaria Pão Quente"));
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Registro de Ocorrência no Cliente"));
        QCOMPARE(d.LabelNome->text(), QStringLiteral("Padaria Pão Quente"));
        QVERIFY(d.RadioButtonTodas->isChecked());
        // By date, the same day in the order registered; open and closed.
        QCOMPARE(numerosListados(d.QueryOcorrencias), (QList<int> {102, 101, 104}));
        QCOMPARE(titulosVisiveis(d.DBGrid1),
                 (QStringList {QStringLiteral("Núm"), QStringLiteral("Id"), QStringLiteral("Desc. Ocorrência"),
                               QStringLiteral("Data"), QStringLiteral("Cód"), QStringLiteral("Validade"),
                               QStringLiteral("Histórico"), QStringLiteral("Fechamento"), QStringLiteral("Nome Usuário")}));
        // The cursor is on the first row, 102, whose type 2 is shown through the lookup as
        // "Cobrança".
        QCOMPARE(d.QueryOcorrencias->fieldValue(QStringLiteral("upOcorrencia")).toString(), QStringLiteral("Cobrança"));
        // The order of the columns holds after the list is read again.
        QTest::mouseClick(d.RadioButtonAbertas, Qt::LeftButton);
        // Changing the filter reloads the query, and the description column must stay third rather
        // than fall back to another position.
        QCOMPARE(titulosVisiveis(d.DBGrid1).at(2), QStringLiteral("Desc. Ocorrência"));
    }

    void filtersByState_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QList<int>>("numeros");
        QTest::newRow("abertas") << "Ocorrencias Abertas" << QList<int> {101, 104};
        QTest::newRow("fechadas") << "Ocorrencias Fechadas" << QList<int> {102};
        QTest::newRow("todas") << "Todas" << QList<int> {102, 101, 104};
    }
    void filtersByState()
    {
        QFETCH(QString, botao);
        QFETCH(QList<int>, numeros);
        TFormDlgRegistroOcorrencia d(15, QString());
        d.show();
        // Starting on "Fechadas" makes the "abertas" and "todas" rows change the filter for real.
        // For "fechadas" the later click hits the button that is already checked.
        QTest::mouseClick(d.RadioButtonFechadas, Qt::LeftButton);  // start from another filter
        // Only the button whose caption equals the data row's text is clicked.
        for (QRadioButton *b : {d.RadioButtonAbertas, d.RadioButtonFechadas, d.RadioButtonTodas})
            if (b->text() == botao)
                QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(numerosListados(d.QueryOcorrencias), numeros);
    }

    // A new occurrence is due in 30 days, numbered from the counter, dated today and signed
    // with the workstation's user, cut to the column.
    void includesAnOccurrence_data()
    {
        QTest::addColumn<QByteArray>("usuarioSistema");
        QTest::addColumn<QString>("usuarioGravado");
        QTest::newRow("short name") << QByteArray("joana") << "joana";
        QTest::newRow("name longer than the column")
            << QByteArray("maria.aparecida.dos.santos.oliveira") << "maria.aparecida.dos.santos.oli";
    }
    void includesAnOccurrence()
    {
        QFETCH(QByteArray, usuarioSistema);
        QFETCH(QString, usuarioGravado);
        // The user recorded on the new row comes from this variable, which overrides the "joana"
        // set in init.
        qputenv("USERNAME", usuarioSistema);
        TFormDlgRegistroOcorrencia d(15, QString());
        d.show();
        QString validade, titulo;
        (*scripted)->onDialog<TFormDlgIncluirOcorrencia>([&](TFormDlgIncluirOcorrencia &inc) {
            // Read inside the handler because the inclusion dialog no longer exists once the click
            // on Incluir returns.
            titulo = inc.windowTitle();
            validade = inc.DBEditValidade->text();
            escolhe(inc.DBLookupComboBoxTipo, QStringLiteral("Cobrança"));
            typeText(inc.DBEditHistorico, QStringLiteral("Ligar p/ 'gerente' 100%_"));
            QTest::mouseClick(inc.BitBtnOK, Qt::LeftButton);
        });
        // The inclusion dialog opens modally from this click, and the handler above runs while it
        // is open.
        QTest::mouseClick(d.BitBtnIncluir, Qt::LeftButton);
        QCOMPARE(titulo, QStringLiteral("Incluir Ocorrência para o Cliente"));
        QCOMPARE(validade, QStringLiteral("09/04/2024"));
        // 201 is the NUM_OCOR counter (200) plus one.
        QCOMPARE(rowCount(QStringLiteral("OCORRENCIA_CLIENTES"), QStringLiteral("NUMERO_OCORRENCIA = 201")), 1);
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec(QStringLiteral("SELECT ID_OCORRENCIA, CODIGO_CLIENTE, HISTORICO_OCORRENCIA, USUARIO, "
                                      "DATA_FECHAMENTO FROM OCORRENCIA_CLIENTES WHERE NUMERO_OCORRENCIA = 201")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QCOMPARE(q.value(1).toInt(), 15);
        // Quote, percent and underscore are stored verbatim.
        QCOMPARE(q.value(2).toString(), QStringLiteral("Ligar p/ 'gerente' 100%_"));
        // The second row expects a 30-character cut: "maria.aparecida.dos.santos.oli".
        QCOMPARE(q.value(3).toString(), usuarioGravado);
        QVERIFY(q.value(4).isNull());
        // Listed at once, with its date and due date.
        QCOMPARE(numerosListados(d.QueryOcorrencias), (QList<int> {102, 101, 104, 201}));
        QVERIFY(d.QueryOcorrencias->locate(QStringLiteral("NUMERO_OCORRENCIA"), {201}));
        // Dated today at midnight, although the frozen clock reads 15:20.
        QCOMPARE(d.QueryOcorrencias->fieldByName(QStringLiteral("DATA_OCORRENCIA"))->asDateTime(), dia(10, 3, 2024));
        QCOMPARE(d.QueryOcorrencias->fieldByName(QStringLiteral("VALIDADE_OCORRENCIA"))->asDateTime(), dia(9, 4, 2024));
    }

    void includeCancelledSavesNothing()
    {
        TFormDlgRegistroOcorrencia d(15, QString());
        d.show();
        (*scripted)->onDialog<TFormDlgIncluirOcorrencia>([&](TFormDlgIncluirOcorrencia &inc) {
            escolhe(inc.DBLookupComboBoxTipo, QStringLiteral("Cobrança"));
            QTest::mouseClick(inc.BitBtnCancelar, Qt::LeftButton);
        });
        QTest::mouseClick(d.BitBtnIncluir, Qt::LeftButton);
        // Still the four fixture rows. The query is back in Browse with client 15's three rows.
        QCOMPARE(rowCount(QStringLiteral("OCORRENCIA_CLIENTES")), 4);
        QCOMPARE(d.QueryOcorrencias->state(), DataSet::Browse);
        QCOMPARE(d.QueryOcorrencias->recordCount(), 3);
        // Cancelling does not consume a number; the counter stays at 200.
        QCOMPARE(scalar(QStringLiteral("SELECT ISEQL FROM SEQUENCIAIS WHERE CTIPO = 'NUM_OCOR'")).toInt(), 200);
    }

    // The dialog keeps the user until the row can be saved: a type chosen, a valid date.
    void inclusionDialogChecksBeforeClosing_data()
    {
        QTest::addColumn<bool>("escolheTipo");
        // An empty value keeps the date the dialog proposes.
        QTest::addColumn<QString>("validade");  // empty: the date proposed
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no type") << false << "" << "Informe o tipo da ocorrência.";
        QTest::newRow("31 February") << true << "31/02/2024" << "Data inválida! Digite uma data no formato dd/mm/aaaa";
        // With the format dd/mm, "01/13" means month 13.
        QTest::newRow("month 13") << true << "01/13/2024" << "Data inválida! Digite uma data no formato dd/mm/aaaa";
    }
    void inclusionDialogChecksBeforeClosing()
    {
        QFETCH(bool, escolheTipo);
        QFETCH(QString, validade);
        QFETCH(QString, mensagem);
        TFormDlgRegistroOcorrencia d(15, QString());
        d.show();
        bool ficouAberto = false;
        (*scripted)->onDialog<TFormDlgIncluirOcorrencia>([&](TFormDlgIncluirOcorrencia &inc) {
            if (escolheTipo)
                escolhe(inc.DBLookupComboBoxTipo, QStringLiteral("Cobrança"));
            if (!validade.isEmpty())
                test::replaceText(inc.DBEditValidade, validade);
            QTest::mouseClick(inc.BitBtnOK, Qt::LeftButton);
            // Taken right after OK: the dialog must still be showing and must not have been
            // accepted.
            ficouAberto = inc.isVisible() && inc.result() != QDialog::Accepted;
            // Cancelling afterwards ends the modal call so the test can go on.
            QTest::mouseClick(inc.BitBtnCancelar, Qt::LeftButton);
        });
        QTest::mouseClick(d.BitBtnIncluir, Qt::LeftButton);
        QVERIFY(ficouAberto);
        // On failure every message shown is printed, separated by '|'.
        QVERIFY2((*scripted)->messageTexts().contains(mensagem), qPrintable((*scripted)->messageTexts().join(QLatin1Char('|'))));
        QCOMPARE(rowCount(QStringLiteral("OCORRENCIA_CLIENTES")), 4);
        QCOMPARE(d.QueryOcorrencias->recordCount(), 3);
    }

    // The database refuses the new row (its number is taken): the error is shown and the
    // half-made row dropped.
    void refusedInclusionDropsTheRow()
    {
        // With the counter at 102 the next number is 103, which client 16's row already holds, so
        // the insert collides.
        exec(QStringLiteral("UPDATE SEQUENCIAIS SET ISEQL = 102 WHERE CTIPO = 'NUM_OCOR'"));
        TFormDlgRegistroOcorrencia d(15, QString());
        d.show();
        (*scripted)->onDialog<TFormDlgIncluirOcorrencia>([&](TFormDlgIncluirOcorrencia &inc) {
            escolhe(inc.DBLookupComboBoxTipo, QStringLiteral("Cobrança"));
            QTest::mouseClick(inc.BitBtnOK, Qt::LeftButton);
        });
        QTest::mouseClick(d.BitBtnIncluir, Qt::LeftButton);
        // Exactly one message, the duplicate error, with no confirmation before it.
        QCOMPARE((*scripted)->messages().size(), 1);
        QVERIFY((*scripted)->messages().first().text.contains(QStringLiteral("Registro Duplicado!")));
        QCOMPARE(d.QueryOcorrencias->state(), DataSet::Browse);
        // The half-made row is gone from the list and the table keeps its four rows.
        QCOMPARE(numerosListados(d.QueryOcorrencias), (QList<int> {102, 101, 104}));
        QCOMPARE(rowCount(QStringLiteral("OCORRENCIA_CLIENTES")), 4);
    }

    void deletesAfterAsking()
    {
        TFormDlgRegistroOcorrencia d(15, QString());
        d.show();
        // locate moves the cursor, and the Apagar button acts on the current row.
        QVERIFY(d.QueryOcorrencias->locate(QStringLiteral("NUMERO_OCORRENCIA"), {101}));
        (*scripted)->answer(QMessageBox::No);
        QTest::mouseClick(d.BitBtnApagar, Qt::LeftButton);
        // Answering No keeps all four rows.
        QCOMPARE(rowCount(QStringLiteral("OCORRENCIA_CLIENTES")), 4);
        const UiMessage &pergunta = (*scripted)->messages().first();
        QCOMPARE(pergunta.text, QStringLiteral("Apaga ocorrencia Registrada??"));
        // The confirmation defaults to No, so pressing Enter does not delete.
        QCOMPARE(pergunta.defaultButton, QMessageBox::No);
        (*scripted)->answer(QMessageBox::Yes);
        QTest::mouseClick(d.BitBtnApagar, Qt::LeftButton);
        // Answering Yes deletes only row 101, and the list shrinks to 102 and 104 without another
        // search.
        QCOMPARE(rowCount(QStringLiteral("OCORRENCIA_CLIENTES"), QStringLiteral("NUMERO_OCORRENCIA = 101")), 0);
        QCOMPARE(numerosListados(d.QueryOcorrencias), (QList<int> {102, 104}));
    }

    // Closing stamps today and keeps the rest; "Abertas" no longer lists it. An occurrence
    // already closed keeps its first closing date.
    void closesAnOpenOccurrenceOnce()
    {
        TFormDlgRegistroOcorrencia d(15, QString());
        d.show();
        QVERIFY(d.QueryOcorrencias->locate(QStringLiteral("NUMERO_OCORRENCIA"), {101}));
        (*scripted)->answer(QMessageBox::Yes);
        QTest::mouseClick(d.BitBtnBaixar, Qt::LeftButton);
        QCOMPARE((*scripted)->messages().first().text, QStringLiteral("Confirma a Baixa da Ocorrencia??"));
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec(QStringLiteral("SELECT DATA_FECHAMENTO, DATA_OCORRENCIA, ID_OCORRENCIA, CODIGO_CLIENTE, USUARIO "
                                      "FROM OCORRENCIA_CLIENTES WHERE NUMERO_OCORRENCIA = 101")));
        QVERIFY(q.next());
        // The closing date is now set in the table.
        QVERIFY(!q.value(0).isNull());
        QVERIFY(d.QueryOcorrencias->locate(QStringLiteral("NUMERO_OCORRENCIA"), {101}));
        // The stamp is today, 10/03/2024, at midnight, and the opening date of 1 March is
        // untouched.
        QCOMPARE(d.QueryOcorrencias->fieldByName(QStringLiteral("DATA_FECHAMENTO"))->asDateTime(), dia(10, 3, 2024));
        QCOMPARE(d.QueryOcorrencias->fieldByName(QStringLiteral("DATA_OCORRENCIA"))->asDateTime(), dia(1, 3, 2024));
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toInt(), 15);
        // Closing keeps the signature "ana" instead of re-signing with the workstation user
        // "joana".
        QCOMPARE(q.value(4).toString(), QStringLiteral("ana"));

        // Already closed: no question, the date stays.
        (*scripted)->clearMessages();
        // Moving "today" five days ahead would expose a second stamp as 15/03.
        clock = std::make_unique<ScopedTestTime>(kHoje.addDays(5));
        QVERIFY(d.QueryOcorrencias->locate(QStringLiteral("NUMERO_OCORRENCIA"), {102}));
        QTest::mouseClick(d.BitBtnBaixar, Qt::LeftButton);
        // Closing an already closed row asks nothing.
        QVERIFY((*scripted)->messages().isEmpty());
        QVERIFY(d.QueryOcorrencias->locate(QStringLiteral("NUMERO_OCORRENCIA"), {102}));
        // The first closing date, 5 February, is kept.
        QCOMPARE(d.QueryOcorrencias->fieldByName(QStringLiteral("DATA_FECHAMENTO"))->asDateTime(), dia(5, 2, 2024));

        QTest::mouseClick(d.RadioButtonAbertas, Qt::LeftButton);
        // Only 104 is still open for client 15, now that 101 is closed.
        QCOMPARE(numerosListados(d.QueryOcorrencias), QList<int> {104});
    }

    void closingAnsweredNoChangesNothing()
    {
        TFormDlgRegistroOcorrencia d(15, QString());
        d.show();
        QVERIFY(d.QueryOcorrencias->locate(QStringLiteral("NUMERO_OCORRENCIA"), {104}));
        (*scripted)->answer(QMessageBox::No);
        QTest::mouseClick(d.BitBtnBaixar, Qt::LeftButton);
        // The closing question also defaults to No.
        QCOMPARE((*scripted)->messages().first().defaultButton, QMessageBox::No);
        // Three open rows remain in the whole table: 101, 103 and 104.
        QCOMPARE(rowCount(QStringLiteral("OCORRENCIA_CLIENTES"), QStringLiteral("DATA_FECHAMENTO IS NULL")), 3);
    }

    // A client without occurrences: closing and deleting do nothing at all.
    void emptyListButtonsDoNothing()
    {
        // Client 77 has no occurrences, so the list is empty.
        TFormDlgRegistroOcorrencia d(77, QString());
        d.show();
        QCOMPARE(d.QueryOcorrencias->recordCount(), 0);
        QTest::mouseClick(d.BitBtnBaixar, Qt::LeftButton);
        QTest::mouseClick(d.BitBtnApagar, Qt::LeftButton);
        QVERIFY((*scripted)->messages().isEmpty());
        // No insert or edit was started on the empty dataset.
        QCOMPARE(d.QueryOcorrencias->state(), DataSet::Browse);
        QCOMPARE(d.QueryOcorrencias->recordCount(), 0);
        QCOMPARE(rowCount(QStringLiteral("OCORRENCIA_CLIENTES")), 4);
    }

    void sairCloses()
    {
        TFormDlgRegistroOcorrencia d(15, QString());
        d.show();
        QTest::mouseClick(d.BitBtnSair, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }

    // --- the occurrence types ---

    void typesRegistry()
    {
        TFormCadOcorrencias f;
        // Shown and made the active window, so that focus can be checked after Incluir.
        test::showActive(&f);
        QCOMPARE(f.windowTitle(), QStringLiteral("Cadastro de Ocorrências"));
        QCOMPARE(f.sNomeRel, QStringLiteral("Relação de Ocorrências"));
        QVERIFY(f.Transacao.isEmpty());
        QCOMPARE(f.DBRadioGroupPrioridade->items(), (QStringList {QStringLiteral("Máxima"), QStringLiteral("Média"),
                                                                  QStringLiteral("Baixa"), QStringLiteral("Sem Prioridade")}));
        QCOMPARE(f.DBRadioGroupPrioridade->values(),
                 (QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        QCOMPARE(f.DBRadioGroupPrioridade->columns(), 2);
        // The code cannot be typed; it comes from the ID_OCOR counter.
        QVERIFY(!f.DBEditCodigo->isEnabled());

        // The counter is at 7, so the next type is expected to get code 8.
        exec(QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('ID_OCOR', 7)"));
        f.Incluir();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.DBEditDescricao));
        // A new type defaults to value "2", which is the second radio item (index 1), "Média".
        QCOMPARE(f.QueryMain->fieldValue(QStringLiteral("PRIORIDADE")).toString(), QStringLiteral("2"));
        QCOMPARE(f.DBRadioGroupPrioridade->itemIndex(), 1);
        typeText(f.DBEditDescricao, QStringLiteral("Certidão vencida"));
        // Index 0 maps to value "1", checked in the table below.
        f.DBRadioGroupPrioridade->setItemIndex(0);
        f.Gravar();
        QCOMPARE(scalar(QStringLiteral("SELECT ID_OCORRENCIA FROM OCORRENCIAS WHERE DESCRICAO_OCORRENCIA = 'Certidão vencida'")).toInt(), 8);
        QCOMPARE(scalar(QStringLiteral("SELECT PRIORIDADE FROM OCORRENCIAS WHERE ID_OCORRENCIA = 8")).toString(), QStringLiteral("1"));

        // Altering the description keeps the code.
        f.Alterar();
        test::replaceText(f.DBEditDescricao, QStringLiteral("Certidão"));
        f.Gravar();
        QCOMPARE(scalar(QStringLiteral("SELECT DESCRICAO_OCORRENCIA FROM OCORRENCIAS WHERE ID_OCORRENCIA = 8")).toString(),
                 QStringLiteral("Certidão"));
        // Two types from init plus the one included. Altering did not add a row.
        QCOMPARE(rowCount(QStringLiteral("OCORRENCIAS")), 3);
        // Altering did not consume another code, so the counter stays at 8.
        QCOMPARE(scalar(QStringLiteral("SELECT ISEQL FROM SEQUENCIAIS WHERE CTIPO = 'ID_OCOR'")).toInt(), 8);
        f.hide();
    }
};

// QUINTOR_DB_TEST_MAIN is the entry point for TestOcorrencias.
QUINTOR_DB_TEST_MAIN(TestOcorrencias)
#include "tst_ocorrencias.moc"
