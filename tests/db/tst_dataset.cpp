// The data set: reading, navigation, writing one table by its key, parameters,
// master-detail, calculated and look-up fields, bookmarks and bound-control notifications.
#include "TestDb.h"

#include "db/DataSet.h"
#include "db/DataSetTableModel.h"
#include "db/DbError.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>

using namespace quintor;
using test::rowCount;
using test::scalar;

// init() runs resetTables before every test function and data row. Each test therefore starts from
// the same three people and two groups, and may change the tables freely.
class TestDataSet : public QObject {
    Q_OBJECT

    QSqlDatabase db() const { return QSqlDatabase::database(); }
    bool sqlite() const { return test::backendUnderTest() == Backend::SQLite; }

    void exec(const QString &sql) { execStatement(db(), sql); }

    void resetTables()
    {
        QSqlQuery q(db());
        // The drops go through a bare QSqlQuery whose failure is ignored, so a first run without
        // the tables does not stop. The exec calls below throw on failure.
        q.exec(QStringLiteral("DROP TABLE T_PESSOAS"));
        q.exec(QStringLiteral("DROP TABLE T_GRUPOS"));
        const QString dt = sqlite() ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
        const QString dbl = sqlite() ? QStringLiteral("DOUBLE") : QStringLiteral("DOUBLE PRECISION");
        // SQLite does not enforce VARCHAR lengths, so the CHECK adds the six-character limit
        // PostgreSQL's VARCHAR(6) gives. failedPostKeepsTheRecordInItsState relies on both
        // backends refusing a ten-character key.
        const QString width = sqlite() ? QStringLiteral(" CHECK (LENGTH(CMATRICULA) <= 6)") : QString();
        // arg fills %1, %2 and %3 in order with the date type, the float type and the optional
        // CHECK. The CHECK lands right after PRIMARY KEY.
        exec(QStringLiteral("CREATE TABLE T_PESSOAS (CMATRICULA VARCHAR(6) NOT NULL PRIMARY KEY%3, CNOME VARCHAR(35), "
                            "CCODGRUPO VARCHAR(3), DDTNASC %1, NVALOR %2, IQTD INTEGER)").arg(dt, dbl, width));
        exec(QStringLiteral("CREATE TABLE T_GRUPOS (CCODGRUPO VARCHAR(3) NOT NULL PRIMARY KEY, CDESCRICAO VARCHAR(30))"));
        exec(QStringLiteral("INSERT INTO T_GRUPOS VALUES ('ADM', 'Administração'), ('FIS', 'Fiscal')"));
        // The rows separate NULL from zero and empty. 000001 has every value. 000002 has a NULL
        // date and quantity but a value of 0. 000003 has an empty name, a NULL value, a quantity
        // of 0 and a date with a time.
        exec(QStringLiteral("INSERT INTO T_PESSOAS VALUES ('000001', 'Ana', 'ADM', '1980-05-17', 10.5, 3), "
                            "('000002', 'Bruno', 'FIS', NULL, 0, NULL), ('000003', '', 'FIS', '2001-01-31 08:15:00', NULL, 0)"));
    }

    // Ordered by CMATRICULA by default, so record numbers 0, 1 and 2 are 000001, 000002 and
    // 000003. The key field is what the data set writes T_PESSOAS by.
    std::unique_ptr<DataSet> pessoas(const QString &order = QStringLiteral("CMATRICULA"))
    {
        auto ds = std::make_unique<DataSet>(db());
        ds->setSql(QStringLiteral("SELECT CMATRICULA, CNOME, CCODGRUPO, DDTNASC, NVALOR, IQTD FROM T_PESSOAS ORDER BY ") + order);
        ds->setKeyFields({QStringLiteral("CMATRICULA")});
        return ds;
    }

private Q_SLOTS:
    void init() { resetTables(); }

    void readsTypedValuesAndKeepsNullApart()
    {
        auto ds = pessoas();
        ds->open();
        QCOMPARE(ds->recordCount(), 3);
        // With a single table in FROM, the data set takes that table as the one it writes.
        QCOMPARE(ds->updateTable(), QStringLiteral("T_PESSOAS"));
        QVERIFY(ds->findField(QStringLiteral("cnome")));  // names without regard to case
        // Both backends' declared types must map to the same field types: DATETIME or TIMESTAMP
        // gives DateTime, DOUBLE gives Float and INTEGER gives Integer.
        QCOMPARE(ds->fieldByName(QStringLiteral("DDTNASC"))->type(), FieldType::DateTime);
        QCOMPARE(ds->fieldByName(QStringLiteral("NVALOR"))->type(), FieldType::Float);
        QCOMPARE(ds->fieldByName(QStringLiteral("IQTD"))->type(), FieldType::Integer);
        // The stored date has no time, so it reads back as midnight.
        QCOMPARE(ds->fieldByName(QStringLiteral("DDTNASC"))->asDateTime(), QDateTime(QDate(1980, 5, 17), QTime(0, 0)));
        QCOMPARE(ds->fieldByName(QStringLiteral("NVALOR"))->asFloat(), 10.5);
        ds->next();
        QVERIFY(ds->fieldByName(QStringLiteral("DDTNASC"))->isNull());
        QVERIFY(!ds->fieldByName(QStringLiteral("NVALOR"))->isNull());  // 0 is not NULL
        QVERIFY(ds->fieldByName(QStringLiteral("IQTD"))->isNull());
        ds->next();
        QVERIFY(!ds->fieldByName(QStringLiteral("CNOME"))->isNull());  // "" is not NULL
        // An empty name reads back as an empty QString, yet isNull stays false.
        QCOMPARE(ds->fieldByName(QStringLiteral("CNOME"))->asString(), QString());
        QVERIFY(ds->fieldByName(QStringLiteral("NVALOR"))->isNull());
        QCOMPARE(ds->fieldByName(QStringLiteral("DDTNASC"))->asDateTime(), QDateTime(QDate(2001, 1, 31), QTime(8, 15)));
        // fieldByName throws for an unknown name. findField was used above as a plain truth test.
        QVERIFY_THROWS_EXCEPTION(QuintorError, ds->fieldByName(QStringLiteral("NAOEXISTE")));
    }

    void navigatesWithEofAndBof()
    {
        auto ds = pessoas();
        ds->open();
        QVERIFY(ds->bof());
        QStringList seen;
        // After the last next, eof becomes true while the position stays on the last record, so
        // recNo reads 2.
        for (ds->first(); !ds->eof(); ds->next())
            seen << ds->fieldValue(QStringLiteral("CMATRICULA")).toString();
        QCOMPARE(seen, QStringList({QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003")}));
        QCOMPARE(ds->recNo(), 2);
        // On the last record, eof is already true right after last().
        ds->last();
        QVERIFY(ds->eof());
        ds->prior();
        QCOMPARE(ds->recNo(), 1);
        QVERIFY(!ds->bof());
        ds->first();
        // Moving back from the first record sets bof instead of moving.
        ds->prior();
        QVERIFY(ds->bof());

        exec(QStringLiteral("DELETE FROM T_PESSOAS"));
        ds->close();
        ds->open();
        // On an empty result eof and bof are both true, recNo is -1 and fields read as NULL.
        QVERIFY(ds->isEmpty() && ds->eof() && ds->bof());
        QCOMPARE(ds->recNo(), -1);
        QVERIFY(ds->fieldByName(QStringLiteral("CNOME"))->isNull());
    }

    void insertEditDeleteReachTheTable()
    {
        auto ds = pessoas();
        ds->open();
        ds->append();
        QCOMPARE(ds->state(), DataSet::Insert);
        ds->setFieldValue(QStringLiteral("CMATRICULA"), QStringLiteral("000009"));
        // The quote, the semicolon and the two trailing blanks must all be stored as plain text.
        ds->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("O'Neil; DROP TABLE T_PESSOAS  "));
        // A date is typed as day/month/year, and 2024 has a 29 February.
        ds->fieldByName(QStringLiteral("DDTNASC"))->setAsString(QStringLiteral("29/02/2024"));
        // The dot groups thousands and the comma is the decimal mark, so "1.234,56" becomes
        // 1234.56.
        ds->fieldByName(QStringLiteral("NVALOR"))->setAsString(QStringLiteral("1.234,56"));
        ds->post();
        QCOMPARE(ds->state(), DataSet::Browse);
        QCOMPARE(ds->recordCount(), 4);
        // Trailing blanks stay part of the value; a typed quote never ends the statement.
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM T_PESSOAS WHERE CMATRICULA = '000009'")).toString(),
                 QStringLiteral("O'Neil; DROP TABLE T_PESSOAS  "));
        QCOMPARE(scalar(QStringLiteral("SELECT NVALOR FROM T_PESSOAS WHERE CMATRICULA = '000009'")).toDouble(), 1234.56);
        // The date literal comes from the dialect, so the comparison works on both backends.
        const QString dayCondition = QStringLiteral("DDTNASC = ") + SqlDialect::of(db()).dateLiteral(QDate(2024, 2, 29));
        QCOMPARE(rowCount(QStringLiteral("T_PESSOAS"), dayCondition), 1);

        // Editing the key finds the row by its old key.
        QVERIFY(ds->locate(QStringLiteral("CMATRICULA"), {QStringLiteral("000002")}));
        ds->edit();
        // Changing the key itself means the update must find the row by its old key, 000002.
        ds->setFieldValue(QStringLiteral("CMATRICULA"), QStringLiteral("000020"));
        ds->setFieldValue(QStringLiteral("IQTD"), 7);
        ds->post();
        QCOMPARE(rowCount(QStringLiteral("T_PESSOAS"), QStringLiteral("CMATRICULA = '000002'")), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT IQTD FROM T_PESSOAS WHERE CMATRICULA = '000020'")).toInt(), 7);

        // Cancel restores the record; delete removes the row.
        ds->edit();
        ds->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("mudado"));
        ds->cancel();
        QCOMPARE(ds->fieldValue(QStringLiteral("CNOME")).toString(), QStringLiteral("Bruno"));
        // This deletes the current record, now 000020 (Bruno). The data set and the table both go
        // from 4 rows to 3.
        ds->deleteRecord();
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(rowCount(QStringLiteral("T_PESSOAS")), 3);
        QCOMPARE(rowCount(QStringLiteral("T_PESSOAS"), QStringLiteral("CNOME = 'Bruno'")), 0);
    }

    void failedPostKeepsTheRecordInItsState()
    {
        auto ds = pessoas();
        ds->open();
        ds->insert();
        ds->setFieldValue(QStringLiteral("CMATRICULA"), QStringLiteral("000001"));
        ds->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("Duplicada"));
        try {
            ds->post();
            QFAIL("duplicate key accepted");
        } catch (const DbError &e) {
            QCOMPARE(e.category(), DbErrorCategory::DuplicateKey);
        }
        // After the refused post, the state and typed values stay, so the user can correct them
        // and post again.
        QCOMPARE(ds->state(), DataSet::Insert);
        QCOMPARE(ds->fieldValue(QStringLiteral("CNOME")).toString(), QStringLiteral("Duplicada"));
        // Cancelling the pending insert returns to the record that was current before it, 000001.
        ds->cancel();
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(ds->fieldValue(QStringLiteral("CMATRICULA")).toString(), QStringLiteral("000001"));

        // Too long for the column: refused by both backends, the row is left as it was.
        ds->edit();
        // Ten characters exceed the column's six.
        ds->setFieldValue(QStringLiteral("CMATRICULA"), QStringLiteral("1234567890"));
        QVERIFY_THROWS_EXCEPTION(DbError, ds->post());
        QCOMPARE(ds->state(), DataSet::Edit);
        ds->cancel();
        QCOMPARE(rowCount(QStringLiteral("T_PESSOAS"), QStringLiteral("CMATRICULA = '000001'")), 1);

        // Required fields are checked before anything is written.
        ds->fieldByName(QStringLiteral("CNOME"))->required = true;
        ds->append();
        ds->setFieldValue(QStringLiteral("CMATRICULA"), QStringLiteral("000010"));
        QVERIFY_THROWS_EXCEPTION(QuintorError, ds->post());
        ds->cancel();
        QCOMPARE(rowCount(QStringLiteral("T_PESSOAS")), 3);
    }

    void typedValuesThatDoNotConvert_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The digits are well formed but the day does not exist, so the date is still refused.
        QTest::newRow("31 February") << "DDTNASC" << "31/02/2024" << "'31/02/2024' não é uma data válida.";
        QTest::newRow("letters in a date") << "DDTNASC" << "ab/cd/efgh" << "'ab/cd/efgh' não é uma data válida.";
        QTest::newRow("integer") << "IQTD" << "12a" << "'12a' não é um número inteiro válido.";
        QTest::newRow("float") << "NVALOR" << "1,2,3x" << "'1,2,3x' não é um número válido.";
    }
    void typedValuesThatDoNotConvert()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto ds = pessoas();
        ds->open();
        ds->edit();
        // The value before the attempt is kept, so a failed conversion must leave the field
        // unchanged.
        const QVariant before = ds->fieldValue(field);
        try {
            ds->fieldByName(field)->setAsString(text);
            QFAIL("conversion accepted");
        } catch (const ConversionError &e) {
            QCOMPARE(e.text(), message);
        }
        QCOMPARE(ds->fieldValue(field), before);
        ds->cancel();
    }

    void insertWhileEditingPostsOrDrops()
    {
        auto ds = pessoas();
        ds->open();
        ds->edit();
        ds->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("Ana Maria"));
        ds->insert();  // the pending change is saved first
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM T_PESSOAS WHERE CMATRICULA = '000001'")).toString(),
                 QStringLiteral("Ana Maria"));
        QCOMPARE(ds->state(), DataSet::Insert);
        ds->append();  // an untouched insert is dropped
        // The dropped insert is replaced by the new append, so the count is 3 + 1 = 4, not 5.
        QCOMPARE(ds->recordCount(), 4);
        ds->cancel();
        QCOMPARE(ds->recordCount(), 3);
        // Edit on an empty data set has no record to edit: it is refused, and inserts nothing.
        exec(QStringLiteral("DELETE FROM T_PESSOAS"));
        ds->close();
        ds->open();
        // Editing an empty data set is refused, it stays in Browse, and no record is added.
        QVERIFY_THROWS_EXCEPTION(QuintorError, ds->edit());
        QCOMPARE(ds->state(), DataSet::Browse);
        QCOMPARE(ds->recordCount(), 0);
    }

    void refreshOfAJoinKeepsThePosition()
    {
        DataSet ds(db());
        ds.setSql(QStringLiteral("SELECT P.CMATRICULA, G.CDESCRICAO FROM T_PESSOAS P, T_GRUPOS G "
                                 "WHERE P.CCODGRUPO = G.CCODGRUPO ORDER BY P.CMATRICULA"));
        ds.open();
        // Two tables in FROM leave no single table to write, so updateTable is empty.
        QVERIFY(ds.updateTable().isEmpty());
        ds.setRecNo(1);
        ds.refresh();
        // Refresh reloads the rows but keeps the current record number.
        QCOMPARE(ds.recNo(), 1);
        QCOMPARE(ds.fieldValue(QStringLiteral("CMATRICULA")).toString(), QStringLiteral("000002"));
    }

    void readOnlyDataSetRefusesEveryWrite()
    {
        auto ds = pessoas();
        ds->setReadOnly(true);
        ds->open();
        QVERIFY_THROWS_EXCEPTION(QuintorError, ds->insert());
        QVERIFY_THROWS_EXCEPTION(QuintorError, ds->append());
        QVERIFY_THROWS_EXCEPTION(QuintorError, ds->edit());
        QVERIFY_THROWS_EXCEPTION(QuintorError, ds->deleteRecord());
        QCOMPARE(ds->state(), DataSet::Browse);
        QCOMPARE(ds->recordCount(), 3);
        QCOMPARE(rowCount(QStringLiteral("T_PESSOAS")), 3);
    }

    void updateOfARowChangedElsewhereIsRefused()
    {
        auto ds = pessoas();
        ds->open();
        ds->edit();
        ds->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("Minha"));
        // The row this data set holds as 000001 now has another key. The post by key therefore
        // fails with DbError, and the edit stays pending.
        exec(QStringLiteral("UPDATE T_PESSOAS SET CMATRICULA = '000099' WHERE CMATRICULA = '000001'"));
        QVERIFY_THROWS_EXCEPTION(DbError, ds->post());
        QCOMPARE(ds->state(), DataSet::Edit);
        ds->cancel();
    }

    void eventsRunInOrderAndBeforePostMayAbort()
    {
        auto ds = pessoas();
        QStringList log;
        ds->onNewRecord = [&](DataSet &d) {
            log << QStringLiteral("new");
            d.setFieldValue(QStringLiteral("CCODGRUPO"), QStringLiteral("ADM"));
        };
        ds->beforePost = [&](DataSet &d) {
            log << QStringLiteral("beforePost");
            if (d.fieldValue(QStringLiteral("CNOME")).toString().isEmpty())
                throw SilentAbort();
        };
        ds->afterPost = [&](DataSet &) { log << QStringLiteral("afterPost"); };
        ds->afterScroll = [&](DataSet &) { log << QStringLiteral("scroll"); };
        ds->open();
        ds->append();
        QVERIFY(!ds->isModified());  // defaults of a new record do not count as a change
        ds->setFieldValue(QStringLiteral("CMATRICULA"), QStringLiteral("000004"));
        QVERIFY_THROWS_EXCEPTION(SilentAbort, ds->post());
        QCOMPARE(ds->state(), DataSet::Insert);
        ds->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("Carla"));
        ds->post();
        // Trace: open logs scroll, append logs new, the aborted post logs beforePost only, and the
        // second post logs beforePost then afterPost.
        QCOMPARE(log,
            QStringList({QStringLiteral("scroll"), QStringLiteral("new"), QStringLiteral("beforePost"),
                QStringLiteral("beforePost"), QStringLiteral("afterPost")}));
        QCOMPARE(scalar(QStringLiteral("SELECT CCODGRUPO FROM T_PESSOAS WHERE CMATRICULA = '000004'")).toString(),
                 QStringLiteral("ADM"));
    }

    void parametersAndMasterDetail()
    {
        DataSet grupos(db());
        grupos.setSql(QStringLiteral("SELECT CCODGRUPO, CDESCRICAO FROM T_GRUPOS ORDER BY CCODGRUPO"));
        DataSet membros(db());
        // ':naoeparametro' sits inside a string literal, so CCODGRUPO is the only parameter found.
        membros.setSql(QStringLiteral("SELECT CMATRICULA, CNOME FROM T_PESSOAS WHERE CCODGRUPO = :CCODGRUPO "
                                      "AND CNOME <> ':naoeparametro' ORDER BY CMATRICULA"));
        QCOMPARE(membros.paramNames(), QStringList({QStringLiteral("CCODGRUPO")}));
        membros.setMasterSource(&grupos);
        grupos.open();
        // The parameter name matches without regard to case.
        membros.setParam(QStringLiteral("ccodgrupo"), QStringLiteral("ADM"));
        membros.open();
        QCOMPARE(membros.recordCount(), 1);
        grupos.next();
        // After the master moves to FIS, the detail holds FIS's two members, 000002 and 000003.
        QCOMPARE(membros.recordCount(), 2);
        QCOMPARE(membros.fieldValue(QStringLiteral("CMATRICULA")).toString(), QStringLiteral("000002"));
        grupos.close();
        // Closing the master closes the detail.
        QVERIFY(!membros.isActive());
    }

    void calculatedAndLookupFields()
    {
        DataSet grupos(db());
        grupos.setSql(QStringLiteral("SELECT CCODGRUPO, CDESCRICAO FROM T_GRUPOS"));
        grupos.open();
        auto ds = pessoas();
        Field *dobro = ds->addCalculatedField(QStringLiteral("DOBRO"), FieldType::Float);
        // CCODGRUPO of each person is matched against CCODGRUPO in grupos, and CDESCRICAO of the
        // match is the field's value.
        ds->addLookupField(QStringLiteral("GRUPO_NOME"), FieldType::String, {QStringLiteral("CCODGRUPO")}, &grupos,
                           {QStringLiteral("CCODGRUPO")}, QStringLiteral("CDESCRICAO"));
        ds->onCalcFields = [](DataSet &d) {
            d.setFieldValue(QStringLiteral("DOBRO"), d.fieldByName(QStringLiteral("NVALOR"))->asFloat() * 2);
        };
        ds->open();
        // NVALOR of 10.5 × 2 = 21.
        QCOMPARE(dobro->asFloat(), 21.0);
        // valueAt reads other rows by row and field index without moving the current record.
        QCOMPARE(ds->valueAt(0, ds->fieldByName(QStringLiteral("GRUPO_NOME"))->index()).toString(),
                 QStringLiteral("Administração"));
        QCOMPARE(ds->valueAt(1, ds->fieldByName(QStringLiteral("GRUPO_NOME"))->index()).toString(),
                 QStringLiteral("Fiscal"));
        ds->edit();
        ds->setFieldValue(QStringLiteral("NVALOR"), 4.0);
        // 4.0 × 2 = 8.0.
        QCOMPARE(dobro->asFloat(), 8.0);  // recalculated as the record changes
        ds->setFieldValue(QStringLiteral("CCODGRUPO"), QStringLiteral("FIS"));
        // The look-up follows the changed group code at once.
        QCOMPARE(ds->fieldValue(QStringLiteral("GRUPO_NOME")).toString(), QStringLiteral("Fiscal"));
        ds->post();  // calculated and look-up fields are not written
        QCOMPARE(scalar(QStringLiteral("SELECT NVALOR FROM T_PESSOAS WHERE CMATRICULA = '000001'")).toDouble(), 4.0);
        // The field objects survive reopening.
        ds->close();
        ds->open();
        // Reopening keeps the same field object, so pointers taken before stay usable.
        QCOMPARE(ds->fieldByName(QStringLiteral("DOBRO")), dobro);
    }

    void bookmarksAndLocate()
    {
        auto ds = pessoas();
        ds->open();
        ds->setRecNo(1);
        const DataSet::Bookmark mark = ds->bookmark();
        ds->first();
        QVERIFY(ds->bookmarkValid(mark));
        ds->gotoBookmark(mark);
        QCOMPARE(ds->fieldValue(QStringLiteral("CNOME")).toString(), QStringLiteral("Bruno"));
        // CaseInsensitive lets "ANA" find "Ana" at record 0.
        QVERIFY(ds->locate(QStringLiteral("CNOME"), {QStringLiteral("ANA")}, DataSet::CaseInsensitive));
        QCOMPARE(ds->recNo(), 0);
        // PartialKey matches a prefix, so "bru" finds Bruno at record 1. The field name also
        // matches without regard to case.
        QVERIFY(ds->locate(QStringLiteral("cnome"), {QStringLiteral("bru")}, DataSet::CaseInsensitive | DataSet::PartialKey));
        QCOMPARE(ds->recNo(), 1);
        QVERIFY(!ds->locate(QStringLiteral("CNOME"), {QStringLiteral("bru")}));
        QCOMPARE(ds->recNo(), 1);  // no match: stays
        // Several fields are separated by ';' and their values follow in the same order. Bruno is
        // FIS but has a NULL IQTD, so only 000003, with 0, matches.
        QVERIFY(ds->locate(QStringLiteral("CCODGRUPO;IQTD"), {QStringLiteral("FIS"), 0}));
        QCOMPARE(ds->recNo(), 2);
        QCOMPARE(ds->lookup(QStringLiteral("CMATRICULA"), {QStringLiteral("000002")}, QStringLiteral("CCODGRUPO")).toString(),
                 QStringLiteral("FIS"));
        // This deletes 000003. The bookmark on Bruno stays valid until Bruno itself is deleted
        // below.
        ds->deleteRecord();
        QVERIFY(ds->bookmarkValid(mark));
        ds->gotoBookmark(mark);
        ds->deleteRecord();
        QVERIFY(!ds->bookmarkValid(mark));
    }

    void boundControlsAreNotifiedOnceWhileDisabled()
    {
        auto ds = pessoas();
        QSignalSpy resets(ds.get(), &DataSet::dataReset);
        QSignalSpy moves(ds.get(), &DataSet::currentChanged);
        ds->open();
        // Opening emits one reset.
        QCOMPARE(resets.count(), 1);
        ds->disableControls();
        ds->close();
        ds->open();
        ds->next();
        ds->next();
        QCOMPARE(resets.count(), 1);
        const int movesBefore = int(moves.count());
        // While controls were disabled, close, open and two moves emitted nothing. Enabling them
        // emits a single reset and a single move.
        ds->enableControls();
        QCOMPARE(resets.count(), 2);
        QCOMPARE(int(moves.count()), movesBefore + 1);

        DataSetTableModel model(ds.get());
        QCOMPARE(model.rowCount(), 3);
        // The model has one column for each of the six selected fields.
        QCOMPARE(model.columnCount(), 6);
        ds->fieldByName(QStringLiteral("IQTD"))->visible = false;
        ds->refresh();
        // Hiding a field removes its column once the data set is refreshed.
        QCOMPARE(model.columnCount(), 5);
        // The two earlier next() calls left the data set on record 2.
        QCOMPARE(ds->recNo(), 2);  // refresh keeps the record
        ds->append();
        QCOMPARE(model.rowCount(), 4);
        ds->cancel();
        QCOMPARE(model.rowCount(), 3);
        // IQTD was the last column, so hiding it does not shift CNOME from column 1.
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("CNOME"));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Ana"));
    }

    void composedQueryFollowsItsLists_data()
    {
        QTest::addColumn<QStringList>("whereDef");
        QTest::addColumn<QStringList>("where");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("expected");
        const QString head = QStringLiteral("SELECT\nCMATRICULA\n, CNOME\nFROM\nT_PESSOAS");
        QTest::newRow("lists only") << QStringList() << QStringList() << QStringList() << head;
        QTest::newRow("fixed only") << QStringList {QStringLiteral("CCODGRUPO = 'FIS'")} << QStringList()
                                    << QStringList {QStringLiteral("CNOME")}
                                    << head + QStringLiteral("\nWHERE\n ( \nCCODGRUPO = 'FIS'\n ) \nORDER BY\nCNOME");
        QTest::newRow("variable only") << QStringList()
                                       << QStringList {QStringLiteral("2>1"), QStringLiteral("AND CNOME = 'Ana'")}
                                       << QStringList()
                                       << head + QStringLiteral("\nWHERE\n ( \n2>1\nAND CNOME = 'Ana'\n ) ");
        QTest::newRow("both") << QStringList {QStringLiteral("CCODGRUPO = 'FIS'")}
                              << QStringList {QStringLiteral("CNOME <> ''")}
                              << QStringList {QStringLiteral("CNOME"), QStringLiteral("CMATRICULA DESC")}
                              << head
                + QStringLiteral("\nWHERE\n ( \nCCODGRUPO = 'FIS'\n ) \n AND \n ( \nCNOME <> ''\n ) "
                                 "\nORDER BY\nCNOME\n, CMATRICULA DESC");
    }
    void composedQueryFollowsItsLists()
    {
        QFETCH(QStringList, whereDef);
        QFETCH(QStringList, where);
        QFETCH(QStringList, order);
        QFETCH(QString, expected);
        TCOQueryFD q(db());
        q.setSQLFields({QStringLiteral("CMATRICULA"), QStringLiteral("CNOME")});
        q.setSQLTables({QStringLiteral("T_PESSOAS")});
        q.setSQLWhereDef(whereDef);
        q.setSQLWhere(where);
        q.setSQLOrder(order);
        QCOMPARE(q.compose(), expected);
        // The composed text must also run on the backend under test.
        q.open();  // and it runs
        QVERIFY(q.recordCount() >= 1);
    }

    void replacingAListRestoresItOnFailure()
    {
        TCOQueryFD q(db());
        q.setSQLFields({QStringLiteral("CMATRICULA"), QStringLiteral("CNOME")});
        q.setSQLTables({QStringLiteral("T_PESSOAS")});
        q.setSQLWhereDef({QStringLiteral("CCODGRUPO = 'FIS'")});
        q.open();
        QCOMPARE(q.recordCount(), 2);
        // The variable condition adds to the fixed one, so only Bruno among FIS remains.
        QVERIFY(q.replaceListAndReopen(TCOQueryFD::List::Where, {QStringLiteral("CNOME = 'Bruno'")}));
        QCOMPARE(q.recordCount(), 1);
        // An unknown order column makes the reopen fail. It returns false, the earlier order list
        // comes back, and the query stays open on its earlier result.
        QVERIFY(!q.replaceListAndReopen(TCOQueryFD::List::Order, {QStringLiteral("NAO_EXISTE")}));
        QVERIFY(q.SQLOrder().isEmpty());
        QVERIFY(q.isActive());
        QCOMPARE(q.recordCount(), 1);
        // Clearing the variable condition keeps the fixed one.
        QVERIFY(q.replaceListAndReopen(TCOQueryFD::List::Where, {}));
        QCOMPARE(q.recordCount(), 2);
        // Edits through the composed query write its one table.
        q.first();
        q.edit();
        q.setFieldValue(QStringLiteral("CNOME"), QStringLiteral("Bruna"));
        q.post();
        // The new name is written to T_PESSOAS, the composed query's single table.
        QCOMPARE(rowCount(QStringLiteral("T_PESSOAS"), QStringLiteral("CNOME = 'Bruna'")), 1);
    }
};

QUINTOR_DB_TEST_MAIN(TestDataSet)
#include "tst_dataset.moc"
