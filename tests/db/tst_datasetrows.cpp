// The data set over the office's own tables: field widths of the table read, rows of tables
// without a key, one row per update or delete, changes of another workstation that are not
// overwritten, one Unicode form for typed text, repeated look-ups and the display guard.
#include "TestDb.h"

#include "db/DataSet.h"
#include "db/DataSetTableModel.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "framework/DBEdit.h"

#include <QSignalSpy>
#include <QSqlQuery>

using namespace quintor;
using test::rowCount;
using test::scalar;

namespace {

// Message text expected from a save or a delete whose row the database no longer matches, whether
// another connection changed that row or deleted it.
const QString kNotFound = QStringLiteral("O registro não foi encontrado: foi alterado ou excluído por outro usuário.");

// Each test talks to the default connection unless it names another one.
QSqlDatabase db() { return QSqlDatabase::database(); }
// Runs one statement through the shared helper, on the default connection unless a connection is
// passed.
void exec(const QString &sql, const QSqlDatabase &on = db()) { execStatement(on, sql); }

// Runs the operation and returns the text of the QuintorError it throws, or "(accepted)" when it
// throws nothing; exceptions of any other type propagate to the test.
QString errorText(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const QuintorError &e) {
        return e.text();
    }
    return QStringLiteral("(accepted)");
}

// Builds a data set on the given connection with its SQL set but not opened, so callers can bind
// parameters, key fields or field setup first.
std::unique_ptr<DataSet> dataSet(const QString &sql, const QSqlDatabase &on = db())
{
    auto ds = std::make_unique<DataSet>(on);
    ds->setSql(sql);
    return ds;
}

// Two equal fixed services of client 1, the way the register could hold them.
void twoEqualFixedServices()
{
    // Both inserts give the same value in every listed column, so only a row number can tell the
    // two rows apart.
    exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE, NVALOR) "
                        "VALUES (1, '001', 2, 0)"));
    exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE, NVALOR) "
                        "VALUES (1, '001', 2, 0)"));
}

std::unique_ptr<DataSet> fixedServices()
{
    // The named parameter is bound to client 1 below, before the caller opens the set.
    auto ds = dataSet(QStringLiteral("SELECT CCODREDUZIDO, CCODSERVICO, NQUANTIDADE, NVALOR FROM SERVICOS_FIXOS "
                                     "WHERE CCODREDUZIDO = :CCODREDUZIDO ORDER BY CCODSERVICO"));
    // Client 1 is the one client that init() leaves in CLIENTES.
    ds->setParam(QStringLiteral("CCODREDUZIDO"), 1);
    return ds;
}

} // namespace

class TestDataSetRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Creates the schema once, before any test slot runs.
    void initTestCase() { ensureSchema(db()); }

    // Runs before every test, so each one starts with these tables empty and a single client with
    // code 1.
    void init()
    {
        for (const char *table : {"SERVICOS_FIXOS", "SOCIOS", "AGENDA_TELEFONICA", "CLIENTES", "COTACAO_MOEDA"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // The date goes through the dialect's literal so the same insert runs on every backend the
        // tests support.
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CFANTASIA, NDESCONTO, CDIA_VENCIMENTO, "
                            "DDATACADASTRO) VALUES (1, 'ALFA COMERCIO', 'ALFA', 1.1, 10, %1)")
                 .arg(SqlDialect::of(db()).dateLiteral(QDate(2024, 3, 5))));
    }

    // ---- widths ----------------------------------------------------------------------

    void textWidthsComeFromTheTableRead_data()
    {
        // Each row gives a query, a text column it returns and the width that column must report
        // once the set is open.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("size");
        QTest::newRow("client name") << "SELECT * FROM CLIENTES" << "CNOME" << 50;
        QTest::newRow("client name, listed") << "SELECT CCODREDUZIDO, CNOME FROM CLIENTES WHERE CCODREDUZIDO = 1"
                                             << "CNOME" << 50;
        QTest::newRow("user name") << "SELECT * FROM USUARIOS" << "CNOME" << 35;
        QTest::newRow("partner cpf") << "SELECT * FROM SOCIOS" << "CCPF" << 15;
        QTest::newRow("partner name") << "SELECT * FROM SOCIOS" << "CNOME" << 40;
        QTest::newRow("partner street") << "SELECT * FROM SOCIOS" << "CENDERECO" << 40;
        QTest::newRow("partner district") << "SELECT * FROM SOCIOS" << "CBAIRRO" << 20;
        QTest::newRow("partner city") << "SELECT * FROM SOCIOS" << "CCIDADE" << 30;
        QTest::newRow("agenda name") << "SELECT * FROM AGENDA_TELEFONICA" << "CNOME" << 60;
        QTest::newRow("agenda contact") << "SELECT * FROM AGENDA_TELEFONICA" << "CCONTATO" << 60;
        QTest::newRow("agenda street") << "SELECT * FROM AGENDA_TELEFONICA" << "CENDERECO" << 60;
        QTest::newRow("agenda phone") << "SELECT * FROM AGENDA_TELEFONICA" << "CTELEFONE" << 60;
        QTest::newRow("procedure") << "SELECT * FROM TIPO_PROCEDIMENTO" << "CDESCRICAO" << 40;
        QTest::newRow("occurrence user") << "SELECT * FROM OCORRENCIA_CLIENTES" << "USUARIO" << 30;
        // CNOME is taken from SOCIOS through alias S, so the expected 40 is that table's width and
        // not the 50 of CLIENTES.
        QTest::newRow("join, first table") << "SELECT S.CNOME, C.CCODCLIENTE FROM SOCIOS S, CLIENTES C "
                                              "WHERE S.CCODREDUZIDO = C.CCODREDUZIDO"
                                           << "CNOME" << 40;
    }
    void textWidthsComeFromTheTableRead()
    {
        QFETCH(QString, sql);
        QFETCH(QString, column);
        QFETCH(int, size);
        auto ds = dataSet(sql);
        ds->open();
        // The width is read only after open(), when the fields exist.
        QCOMPARE(ds->fieldByName(column)->size, size);
    }

    // A stored name longer than a width once given to it comes back whole from an edit that
    // touched it (the edit used to cut it to the width, and the save stored it cut).
    void longStoredTextSurvivesEditAndSave_data()
    {
        QTest::addColumn<int>("wrongWidth");  // 0: the field's own
        QTest::newRow("client name") << 0;
        QTest::newRow("field narrower than the value") << 35;
    }
    void longStoredTextSurvivesEditAndSave()
    {
        QFETCH(int, wrongWidth);
        // Cut to 50 so the name fits the 50 that CNOME reports for CLIENTES.
        const QString name = QStringLiteral("CONSTRUTORA E INCORPORADORA VALE DO JAGUARIBE LTDA").left(50);
        // The name must be longer than 35 so that the narrower row sets a width below the stored
        // length.
        QVERIFY(name.size() > 35);
        exec(QStringLiteral("UPDATE CLIENTES SET CNOME = %1 WHERE CCODREDUZIDO = 1").arg(SqlDialect::quote(name)));
        auto ds = dataSet(QStringLiteral("SELECT CCODREDUZIDO, CNOME, CFANTASIA FROM CLIENTES"));
        // The field setup is registered before open() so it applies when the fields are built.
        if (wrongWidth)
            ds->setFieldSetup(QStringLiteral("CNOME"), [wrongWidth](Field &f) { f.size = wrongWidth; });
        // The editor is bound before open() so it shows the value of the first row as soon as the
        // set opens.
        DBEdit edit;
        edit.setDataSet(ds.get());
        edit.setDataField(QStringLiteral("CNOME"));
        ds->open();
        ds->edit();
        // The editor must show the whole stored name, even when the field claims 35.
        QCOMPARE(edit.text(), name);
        // End, Backspace and then "A" remove the last letter and type it back, so the edit counts
        // as a change while the value stays the same.
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, QStringLiteral("A"));  // the name ends in "A" again
        ds->post();
        // The saved value must be all of the original characters, not a cut copy.
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM CLIENTES WHERE CCODREDUZIDO = 1")).toString(), name);
    }

    // ---- rows of a table without a key -------------------------------------------------

    void equalRowsAreEditedAndDeletedOneByOne()
    {
        twoEqualFixedServices();
        auto ds = fixedServices();
        ds->open();
        QCOMPARE(ds->recordCount(), 2);
        // The set adds its own row-number column to a query on a table with no key.
        Field *rowId = ds->findField(QLatin1String(kRowIdColumn));
        QVERIFY(rowId);
        QVERIFY(!rowId->visible);
        // That hidden column is the only key, so every write targets exactly one physical row.
        QCOMPARE(ds->keyFields(), QStringList{QLatin1String(kRowIdColumn)});
        DataSetTableModel grid(ds.get());
        // Only the four selected columns reach the grid.
        QCOMPARE(grid.columnCount(), 4);  // the row number is never shown

        ds->edit();
        ds->setFieldValue(QStringLiteral("NQUANTIDADE"), 5);
        ds->post();
        // Only the current (first) of the two equal rows got the new quantity; the other keeps 2.
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS"), QStringLiteral("NQUANTIDADE = 5")), 1);
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS"), QStringLiteral("NQUANTIDADE = 2")), 1);

        // The second row is the unedited one, so deleting it leaves the row with quantity 5.
        ds->last();
        ds->deleteRecord();
        QCOMPARE(ds->recordCount(), 1);
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS")), 1);
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS"), QStringLiteral("NQUANTIDADE = 5")), 1);

        // A row inserted here gets its number back and can be changed and deleted at once.
        ds->append();
        ds->setFieldValue(QStringLiteral("CCODREDUZIDO"), 1);
        ds->setFieldValue(QStringLiteral("CCODSERVICO"), QStringLiteral("001"));
        ds->setFieldValue(QStringLiteral("NQUANTIDADE"), 5);
        ds->post();
        // After the post the row number is filled in, which lets the following edit and delete
        // reach this row alone.
        QVERIFY(!rowId->isNull());
        ds->edit();
        ds->setFieldValue(QStringLiteral("NVALOR"), 7.5);
        ds->post();
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS"), QStringLiteral("NVALOR = 7.5")), 1);
        ds->deleteRecord();
        // The append, the edit and the delete of the new row balance out, so one row is left, as
        // before.
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS")), 1);
    }

    // Rows the key given cannot tell apart: nothing is written, and the user is told.
    void writesReachingSeveralRowsAreUndone_data()
    {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("alone") << false;
        QTest::newRow("inside the caller's transaction") << true;
    }
    void writesReachingSeveralRowsAreUndone()
    {
        QFETCH(bool, inTransaction);
        twoEqualFixedServices();
        auto ds = fixedServices();
        // Both equal rows share these two values, so any update or delete by this key matches two
        // rows.
        ds->setKeyFields({QStringLiteral("CCODREDUZIDO"), QStringLiteral("CCODSERVICO")});
        ds->open();
        QCOMPARE(ds->recordCount(), 2);
        QSqlDatabase conn = db();
        // The transaction is opened on the same default connection the data set writes through.
        if (inTransaction)
            QVERIFY(conn.transaction());

        ds->edit();
        ds->setFieldValue(QStringLiteral("NQUANTIDADE"), 9);
        // The post must fail with a message containing "desfeita" rather than update both rows.
        const QString text = errorText([&] { ds->post(); });
        QVERIFY2(text.contains(QLatin1String("desfeita")), qPrintable(text));
        // The set stays in Edit after the refusal, so the typed values are not lost; cancel()
        // returns to Browse before the delete is tried.
        QCOMPARE(ds->state(), DataSet::Edit);
        ds->cancel();
        QVERIFY2(errorText([&] { ds->deleteRecord(); }).contains(QLatin1String("desfeita")), "delete");
        // Neither refused write removes anything from the rows held in memory.
        QCOMPARE(ds->recordCount(), 2);

        if (inTransaction) {
            // This insert runs in the caller's transaction after the refused writes, and the
            // commit must still keep it.
            exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO) VALUES (2, '002')"));
            QVERIFY(conn.commit());  // the caller's work goes on and is kept
            QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS"), QStringLiteral("CCODREDUZIDO = 2")), 1);
        }
        // In both rows of data, both original rows still hold quantity 2.
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS"), QStringLiteral("CCODREDUZIDO = 1 AND NQUANTIDADE = 2")), 2);
    }

    void deleteOfARowGoneElsewhereIsReported()
    {
        twoEqualFixedServices();
        auto ds = fixedServices();
        ds->open();
        // Removes the current (first) row by its row number from outside the data set.
        exec(QStringLiteral("DELETE FROM SERVICOS_FIXOS WHERE %1 = %2")
                 .arg(QLatin1String(kRowIdColumn), ds->fieldValue(QLatin1String(kRowIdColumn)).toString()));
        // The delete matches no row in the database and reports it with the not-found text.
        QCOMPARE(errorText([&] { ds->deleteRecord(); }), kNotFound);
        // The set still holds both rows while the database has one left.
        QCOMPARE(ds->recordCount(), 2);
        QCOMPARE(rowCount(QStringLiteral("SERVICOS_FIXOS")), 1);
    }

    // ---- changes of another workstation ------------------------------------------------

    void concurrentChangeOfTheSameColumnIsRefused_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("theirs");
        QTest::addColumn<QVariant>("mine");
        QTest::newRow("text") << "CNOME" << QVariant(QStringLiteral("ALFA DELES")) << QVariant(QStringLiteral("ALFA MEU"));
        QTest::newRow("number") << "NDESCONTO" << QVariant(2.2) << QVariant(3.3);
        QTest::newRow("integer") << "CDIA_VENCIMENTO" << QVariant(15) << QVariant(20);
        QTest::newRow("date") << "DDATACADASTRO" << QVariant(QDate(2024, 3, 6)) << QVariant(QDate(2024, 3, 7));
        QTest::newRow("was empty") << "CEMAIL" << QVariant(QStringLiteral("a@b.com")) << QVariant(QStringLiteral("c@d.com"));
    }
    void concurrentChangeOfTheSameColumnIsRefused()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, theirs);
        QFETCH(QVariant, mine);
        {
            // The second connection is opened inside this block so every handle to it is gone
            // before removeDatabase at the end.
            const QSqlDatabase other = test::openExtraConnection(QStringLiteral("other workstation"));
            const QString sql = QStringLiteral("SELECT * FROM CLIENTES WHERE CCODREDUZIDO = 1");
            auto ours = dataSet(sql);
            auto their = dataSet(sql, other);
            ours->open();
            their->open();
            their->edit();
            // Both sets edit the same column of client 1, and theirs posts first.
            their->setFieldValue(column, theirs);
            ours->edit();
            ours->setFieldValue(column, mine);
            their->post();
            // Ours read a value that is no longer stored, so its save matches no row and is
            // refused.
            QCOMPARE(errorText([&] { ours->post(); }), kNotFound);
            QCOMPARE(ours->state(), DataSet::Edit);
            ours->cancel();
            ours->refresh();
            // After refresh the field holds their value, passed through the field's own conversion
            // so numbers and dates compare by type.
            QCOMPARE(ours->fieldByName(column)->value(), ours->fieldByName(column)->convert(theirs));

            // Another column of the same row is no conflict, and keeps their change.
            their->edit();
            their->setFieldValue(QStringLiteral("CFANTASIA"), QStringLiteral("ALFA FILIAL"));
            their->post();
            ours->edit();
            ours->setFieldValue(column, mine);
            // This post succeeds, and CFANTASIA keeps their value, so a save writes only the
            // columns the set itself changed.
            ours->post();
            QCOMPARE(scalar(QStringLiteral("SELECT CFANTASIA FROM CLIENTES WHERE CCODREDUZIDO = 1")).toString(),
                     QStringLiteral("ALFA FILIAL"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other workstation"));
    }

    // A date-time the server wrote (with its own precision or another ISO form) is the same
    // value when it is read back and saved over.
    void datesWrittenByTheServerAreNoConflict()
    {
        // SQLite gets a literal with milliseconds and a 'T' separator; the other backends let the
        // server fill the value with LOCALTIMESTAMP.
        const bool lite = SqlDialect::of(db()).isSQLite();
        exec(lite ? QStringLiteral("UPDATE CLIENTES SET DDATACONTATO = '2024-03-05T10:20:30.123'")
                  : QStringLiteral("UPDATE CLIENTES SET DDATACONTATO = LOCALTIMESTAMP"));
        // The server computes the sum in floating point, so the stored value is not exactly 0.3.
        exec(QStringLiteral("UPDATE CLIENTES SET NDESCONTO = 0.1 + 0.2"));
        auto ds = dataSet(QStringLiteral("SELECT * FROM CLIENTES"));
        ds->open();
        ds->edit();
        ds->setFieldValue(QStringLiteral("DDATACONTATO"), QDateTime(QDate(2025, 1, 2), QTime(8, 0)));
        ds->setFieldValue(QStringLiteral("NDESCONTO"), 1.5);
        // The post has to match the row using the values it read back, which came from the server,
        // and must not raise a conflict.
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT NDESCONTO FROM CLIENTES")).toDouble(), 1.5);
    }

    // ---- Unicode ------------------------------------------------------------------------

    void decomposedTextFindsItsPrecomposedTwin()
    {
        // The same name in two Unicode forms: É as one code point, and E followed by a combining
        // acute accent.
        const QString precomposed = QStringLiteral("JOS\u00C9");
        const QString decomposed = QStringLiteral("JOSE\u0301");
        QVERIFY(precomposed != decomposed);
        exec(QStringLiteral("UPDATE CLIENTES SET CNOME = %1").arg(SqlDialect::quote(precomposed)));
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME) VALUES (2, 'MARIA')"));

        // The row is stored precomposed, yet a filter written with the decomposed form finds
        // exactly that one row.
        QCOMPARE(rowCount(QStringLiteral("CLIENTES"), QStringLiteral("CNOME = ") + SqlDialect::quote(decomposed)), 1);
        const SqlDialect &d = SqlDialect::of(db());
        // The LIKE built through the dialect from the decomposed text also finds only the one row.
        QCOMPARE(rowCount(QStringLiteral("CLIENTES"), d.likeInsensitive(QStringLiteral("CNOME"),
                                                                          SqlDialect::likeLiteral(decomposed, true, true))
                                                          + SqlDialect::likeEscapeClause()),
                 1);
        auto byParam = dataSet(QStringLiteral("SELECT * FROM CLIENTES WHERE CNOME = :NOME"));
        // A bound parameter in decomposed form finds the same row.
        byParam->setParam(QStringLiteral("NOME"), decomposed);
        byParam->open();
        QCOMPARE(byParam->recordCount(), 1);

        auto ds = dataSet(QStringLiteral("SELECT * FROM CLIENTES ORDER BY CCODREDUZIDO"));
        ds->open();
        // Starting from the last row, locate has to move back to client 1 at index 0.
        ds->last();
        QVERIFY(ds->locate(QStringLiteral("CNOME"), {decomposed}));
        QCOMPARE(ds->recNo(), 0);
        // A lower-case decomposed search still matches when the case is ignored.
        QVERIFY(ds->locate(QStringLiteral("CNOME"), {QStringLiteral("jose\u0301")}, DataSet::CaseInsensitive));

        // What is typed is stored precomposed.
        ds->last();
        ds->edit();
        // The decomposed text typed into the field is read back precomposed right away, before any
        // post.
        ds->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("MARIA JOSE\u0301"));
        QCOMPARE(ds->fieldValue(QStringLiteral("CNOME")).toString(), QStringLiteral("MARIA JOS\u00C9"));
        ds->post();
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM CLIENTES WHERE CCODREDUZIDO = 2")).toString(),
                 QStringLiteral("MARIA JOS\u00C9"));
    }

    // ---- edit on an empty list ----------------------------------------------------------

    void editOfAnEmptyListInsertsNothing()
    {
        // Client 1 has no partners, since init() empties SOCIOS.
        auto ds = dataSet(QStringLiteral("SELECT * FROM SOCIOS WHERE CCODREDUZIDO = 1"));
        ds->open();
        QVERIFY(ds->isEmpty());
        // edit() on an empty set throws and leaves the set in Browse, not in an insert.
        QVERIFY_THROWS_EXCEPTION(QuintorError, ds->edit());
        QCOMPARE(ds->state(), DataSet::Browse);
        QCOMPARE(ds->recordCount(), 0);
        // setFieldValue throws as well, because there is no row to write into.
        QVERIFY_THROWS_EXCEPTION(QuintorError, ds->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("X")));
        // post() in Browse writes nothing and does not throw.
        ds->post();
        QCOMPARE(rowCount(QStringLiteral("SOCIOS")), 0);
    }

    // ---- repeated look-ups --------------------------------------------------------------

    void repeatedLookupsFollowChangesOfTheRows()
    {
        // Adds clients 2 to 40, so with client 1 the codes run from 1 to 40.
        for (int i = 2; i <= 40; ++i)
            exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME) VALUES (%1, 'CLIENTE %1')").arg(i));
        auto ds = dataSet(QStringLiteral("SELECT CCODREDUZIDO, CNOME FROM CLIENTES ORDER BY CCODREDUZIDO"));
        ds->open();
        // Three descending rounds make each lookup run after the ones before it; client i sits at
        // index i - 1 because of the ORDER BY.
        for (int round = 0; round < 3; ++round)
            for (int i = 40; i >= 2; --i) {
                QVERIFY(ds->locate(QStringLiteral("CCODREDUZIDO"), {i}));
                QCOMPARE(ds->recNo(), i - 1);
                // The key is passed as text for a numeric column, and lookup still returns that
                // row's name.
                QCOMPARE(ds->lookup(QStringLiteral("CCODREDUZIDO"), {QString::number(i)}, QStringLiteral("CNOME")).toString(),
                         QStringLiteral("CLIENTE %1").arg(i));
            }
        // Code 41 does not exist, so locate must return false.
        QVERIFY(!ds->locate(QStringLiteral("CCODREDUZIDO"), {41}));
        QVERIFY(ds->locate(QStringLiteral("CNOME"), {QStringLiteral("cliente 7")}, DataSet::CaseInsensitive));
        // The same search a second time has to land on the same row, index 6 for client 7.
        QVERIFY(ds->locate(QStringLiteral("CNOME"), {QStringLiteral("cliente 7")}, DataSet::CaseInsensitive));
        QCOMPARE(ds->recNo(), 6);

        // A changed value, a deleted row and an inserted one are found where they are now.
        ds->edit();
        ds->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("SETE"));
        ds->post();
        // After the post the old name finds nothing and the new one finds the row.
        QVERIFY(!ds->locate(QStringLiteral("CNOME"), {QStringLiteral("CLIENTE 7")}));
        QVERIFY(ds->locate(QStringLiteral("CNOME"), {QStringLiteral("SETE")}));
        QVERIFY(ds->locate(QStringLiteral("CCODREDUZIDO"), {5}));
        ds->deleteRecord();
        QVERIFY(!ds->locate(QStringLiteral("CCODREDUZIDO"), {5}));
        QVERIFY(ds->locate(QStringLiteral("CCODREDUZIDO"), {6}));
        // With code 5 deleted, code 6 moves up from index 5 to index 4.
        QCOMPARE(ds->recNo(), 4);
        ds->first();
        // insert() at the first row puts code 99 at index 0 and pushes code 6 back to index 5.
        ds->insert();
        ds->setFieldValue(QStringLiteral("CCODREDUZIDO"), 99);
        ds->post();
        QVERIFY(ds->locate(QStringLiteral("CCODREDUZIDO"), {6}));
        QCOMPARE(ds->recNo(), 5);
        QVERIFY(ds->locate(QStringLiteral("CCODREDUZIDO"), {99}));
        QCOMPARE(ds->recNo(), 0);
        // A lookup of the deleted code returns a null value.
        QVERIFY(ds->lookup(QStringLiteral("CCODREDUZIDO"), {5}, QStringLiteral("CNOME")).isNull());
    }

    // ---- display guard ------------------------------------------------------------------

    void controlsComeBackOnAnyExit()
    {
        auto ds = dataSet(QStringLiteral("SELECT * FROM CLIENTES"));
        ds->open();
        // Counts each dataReset signal the set emits.
        QSignalSpy resets(ds.get(), &DataSet::dataReset);
        try {
            // The guard disables the controls; the open below fails on a column that does not
            // exist, and unwinding the stack ends the guard.
            DataSet::ControlsDisabled suspended(*ds);
            ds->close();
            ds->setSql(QStringLiteral("SELECT NAOEXISTE FROM CLIENTES"));
            ds->open();
        } catch (const DbError &) {
        }
        // The controls are back even though the block left through an exception.
        QVERIFY(!ds->controlsDisabled());
        QCOMPARE(resets.count(), 1);  // once, when the guard ends
        {
            // Nested guards, one built from a pointer: the controls stay disabled while either one
            // exists and come back once both have ended.
            DataSet::ControlsDisabled outer(ds.get());
            DataSet::ControlsDisabled inner(ds.get());
            QVERIFY(ds->controlsDisabled());
        }
        QVERIFY(!ds->controlsDisabled());
    }
};

// Supplies main() for this test class through the project's macro.
QUINTOR_DB_TEST_MAIN(TestDataSetRows)
#include "tst_datasetrows.moc"
