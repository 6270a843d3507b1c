// Bulk inserts and updates by key: rows land exactly as given (NULLs, dates with and without
// time, doubles, text with quotes and accents), batches stay within the backend's bound
// parameters and run the statements counted, a key given twice keeps its last values, and
// a job that fails in a later batch leaves the table as it was.
#include "TestDb.h"

#include "db/BulkWriter.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QSqlError>
#include <QScopeGuard>
#include <QSqlQuery>

using namespace quintor;
using quintor::test::rowCount;

namespace {

// The order here fixes the indices used below: 0 NCONTROLE, 2 CCODSERVICO, 4 DDATA, 6 NVALOR, 7
// CHISTORICO. sampleEntries and the expected-row edits rely on it.
const QStringList kEntryColumns{QStringLiteral("NCONTROLE"),   QStringLiteral("CCODREDUZIDO"), QStringLiteral("CCODSERVICO"),
                                QStringLiteral("CREFERENCIA"), QStringLiteral("DDATA"),        QStringLiteral("NQUANTIDADE"),
                                QStringLiteral("NVALOR"),      QStringLiteral("CHISTORICO")};

// A value read back, in the form it was given: dates as QDateTime, numbers as double.
QVariant readBack(const QVariant &v, ColumnType type)
{
    // A NULL stays an invalid QVariant whatever the column type, so NULLs compare equal on both
    // sides.
    if (v.isNull())
        return QVariant();
    switch (type) {
    case ColumnType::Integer:
        return v.toInt();
    case ColumnType::Number:
        return v.toDouble();
    case ColumnType::DateTime:
        // When the driver hands a date column back as text, it is parsed from the storage format;
        // otherwise it is converted directly.
        return v.metaType().id() == QMetaType::QString ? parseIsoStorageText(v.toString()) : v.toDateTime();
    default:
        return v.toString();
    }
}

QVariant asGiven(const QVariant &v, ColumnType type)
{
    if (v.isNull())
        return QVariant();
    // A QDate given for a date-time column is compared as midnight of that day. For example,
    // 2025-01-02 becomes 2025-01-02 00:00, the form readBack yields for it.
    if (type == ColumnType::DateTime)
        return v.metaType().id() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    // Every other type goes through readBack, so given and stored values are normalised the same
    // way.
    return readBack(v, type);
}

// Every row of `table` (given columns), ordered by them, in the given form.
QList<QVariantList> tableRows(const QString &table, const QStringList &columns)
{
    // The table definition supplies each column's type for readBack. The ORDER BY over all columns
    // makes the row order independent of how the backend stored them.
    const TableDef *t = findTable(table);
    QSqlQuery q;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(columns.join(QLatin1Char(',')), table);
    // A failed SELECT is raised as DbError carrying the statement text.
    if (!q.exec(sql))
        throw DbError::fromSqlError(q.lastError(), sql);
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << readBack(q.value(i), t->column(columns.at(i))->type);
        out << row;
    }
    return out;
}

// Keeps the given row order. This matches tableRows only because each given list ascends by
// NCONTROLE, the first ordered column.
QList<QVariantList> expectedRows(const QString &table, const QStringList &columns, const QList<QVariantList> &given)
{
    const TableDef *t = findTable(table);
    QList<QVariantList> out;
    for (const QVariantList &row : given) {
        QVariantList r;
        for (int i = 0; i < columns.size(); ++i)
            r << asGiven(row.at(i), t->column(columns.at(i))->type);
        out << r;
    }
    return out;
}

// Billing entries of every kind of value: NULLs, days and moments, awkward doubles and text.
QList<QVariantList> sampleEntries(int count)
{
    // The texts carry quotes, accents, semicolons, a question mark and a backslash, characters
    // that must pass through as bound data unchanged.
    static const QString texts[] = {QStringLiteral("D'ÁVILA & FILHOS"), QStringLiteral("\"ASPAS\" DUPLAS"),
                                    QStringLiteral("AÇÃO, ÍNDICE; ÔNUS"), QStringLiteral("'); DROP TABLE X; --"),
                                    QStringLiteral("ponto ? interrogação"), QStringLiteral("barra \\ invertida")};
    // The doubles include values with no exact binary form (0.1, 1/3), a tiny one, a large one, a
    // negative one and zero.
    static const double numbers[] = {0.1, 1e-9, 123456789.125, -42.5, 1.0 / 3.0, 0.0};
    QList<QVariantList> rows;
    // Trace for i = 6: control 6, client 106, service "006", reference "07/2025", DDATA 2024-02-29
    // 23:59:58 (i % 3 == 0), quantity 0.1, value -42.5 × 6 = -255, history NULL (even i).
    for (int i = 1; i <= count; ++i) {
        const QVariant day = i % 3 == 0 ? QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)))
                                        : QVariant(QDate(2025, 1, 1).addDays(i));
        rows << QVariantList{i,
                             100 + i,
                             i % 4 == 0 ? QVariant() : QVariant(QStringLiteral("%1").arg(i % 17, 3, 10, QLatin1Char('0'))),
                             QStringLiteral("%1/2025").arg(1 + i % 12, 2, 10, QLatin1Char('0')),
                             i % 5 == 0 ? QVariant() : day,
                             numbers[i % 6],
                             i % 7 == 0 ? QVariant() : QVariant(numbers[(i + 3) % 6] * i),
                             i % 2 == 0 ? QVariant() : QVariant(texts[i % 6])};
    }
    return rows;
}

// Ceiling division: 23 rows at 7 per statement give 4 statements (7, 7, 7, 2).
int batches(int rows, int perStatement) { return (rows + perStatement - 1) / perStatement; }

} // namespace

class TestBulkWriter : public QObject {
    Q_OBJECT

    QSqlDatabase db() const { return QSqlDatabase::database(); }

    void fillEntries(const QList<QVariantList> &rows)
    {
        try {
            // Setup helper: any QuintorError from the insert becomes a test failure showing its
            // text.
            bulkInsert(db(), QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns, rows);
        } catch (const QuintorError &e) {
            QFAIL(qPrintable(e.text()));
        }
    }

private Q_SLOTS:
    void initTestCase() { ensureSchema(db()); }
    // All three tables are emptied before every test function, so each starts from nothing.
    void init()
    {
        execStatement(db(), QStringLiteral("DELETE FROM LANCAMENTOS_COBRANCA"));
        execStatement(db(), QStringLiteral("DELETE FROM IMPOSTO_ACUMULADO"));
        execStatement(db(), QStringLiteral("DELETE FROM TABELA_SIMPLES"));
    }

    void insertsRowsExactlyAsGiven_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("perStatement");
        // A perStatement of 0 is expected to write all rows in a single statement, as the count at
        // result.statements assumes.
        QTest::newRow("one batch") << 6 << 0;
        QTest::newRow("batches of 7, the last short") << 23 << 7;
        QTest::newRow("batches of 1") << 4 << 1;
    }
    void insertsRowsExactlyAsGiven()
    {
        QFETCH(int, rows);
        QFETCH(int, perStatement);
        const QList<QVariantList> given = sampleEntries(rows);
        BulkResult result;
        try {
            result = bulkInsert(db(), QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns, given, perStatement);
        } catch (const QuintorError &e) {
            QFAIL(qPrintable(e.text()));
        }
        QCOMPARE(result.rows, rows);
        // rowsAffected equals rows: every inserted row counts once.
        QCOMPARE(result.rowsAffected, rows);
        QCOMPARE(result.statements, batches(rows, perStatement > 0 ? perStatement : rows));
        QCOMPARE(tableRows(QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns),
                 expectedRows(QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns, given));
    }

    void updatesRowsByKeyExactlyAsGiven()
    {
        const QList<QVariantList> original = sampleEntries(12);
        fillEntries(original);
        // New values for some entries: NULLs over values and values over NULLs, one key
        // twice (the later values win), one key that names no entry.
        const QStringList values{QStringLiteral("CCODSERVICO"), QStringLiteral("DDATA"), QStringLiteral("NVALOR"),
                                 QStringLiteral("CHISTORICO")};
        const QList<QVariantList> updates{
            {2, QVariant(), QDateTime(QDate(2025, 12, 31), QTime(7, 8, 9)), 0.1 + 0.2, QStringLiteral("NOVO 'HISTÓRICO'")},
            {5, QStringLiteral("016"), QVariant(), QVariant(), QVariant()},
            {7, QStringLiteral("001"), QDate(2026, 1, 2), -1e-7, QStringLiteral("PRIMEIRA VEZ")},
            {7, QStringLiteral("003"), QDate(2026, 2, 1), 7.77, QStringLiteral("SEGUNDA VEZ \"VALE\"")},
            {9, QStringLiteral("002"), QDate(2026, 3, 4), 99.99, QStringLiteral("ÇÃO")},
            {999, QStringLiteral("004"), QDate(2026, 2, 1), 1.0, QStringLiteral("NINGUÉM")},
        };
        BulkResult result;
        try {
            result = bulkUpdate(db(), QStringLiteral("LANCAMENTOS_COBRANCA"), {QStringLiteral("NCONTROLE")}, values,
                                updates, 2);
        } catch (const QuintorError &e) {
            QFAIL(qPrintable(e.text()));
        }
        // rows counts every given row, including the repeated key 7 and key 999, which matches
        // nothing.
        QCOMPARE(result.rows, 6);
        QCOMPARE(result.rowsAffected, 4);  // entries 2, 5, 7 and 9
        QCOMPARE(result.statements, 3);    // batches of two: 2 and 5; 7 (given twice) and 9; 999

        // Replaying the updates in the given order makes key 7 end with its second values. Key 999
        // finds no row and changes nothing. Indices 2, 4, 6 and 7 are the four updated columns.
        QList<QVariantList> expected = original;
        for (const QVariantList &u : updates) {
            for (QVariantList &row : expected) {
                if (row.at(0) == u.at(0)) {
                    row[2] = u.at(1);
                    row[4] = u.at(2);
                    row[6] = u.at(3);
                    row[7] = u.at(4);
                }
            }
        }
        QCOMPARE(tableRows(QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns),
                 expectedRows(QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns, expected));
    }

    void updatesByACompositeKey()
    {
        const QStringList columns{QStringLiteral("CCOD_EMP"), QStringLiteral("CMES_REF"), QStringLiteral("CREC_EMP"),
                                  QStringLiteral("NVAL_IMP"), QStringLiteral("NPOS_ACU")};
        QList<QVariantList> rows;
        // Three clients by two months gives six rows, each with NPOS_ACU NULL.
        for (int client = 1; client <= 3; ++client)
            for (const QString &month : {QStringLiteral("012025"), QStringLiteral("022025")})
                rows << QVariantList{client, month, QStringLiteral("2089"), 1.5 * client, QVariant()};
        try {
            bulkInsert(db(), QStringLiteral("IMPOSTO_ACUMULADO"), columns, rows);
            // Consume the amounts of January for clients 1 and 3 only.
            bulkUpdate(db(), QStringLiteral("IMPOSTO_ACUMULADO"),
                       {QStringLiteral("CCOD_EMP"), QStringLiteral("CMES_REF"), QStringLiteral("CREC_EMP")},
                       {QStringLiteral("NPOS_ACU")},
                       {{1, QStringLiteral("012025"), QStringLiteral("2089"), QStringLiteral("032025")},
                        {3, QStringLiteral("012025"), QStringLiteral("2089"), QStringLiteral("032025")}});
        } catch (const QuintorError &e) {
            QFAIL(qPrintable(e.text()));
        }
        QCOMPARE(rowCount(QStringLiteral("IMPOSTO_ACUMULADO"), QStringLiteral("NPOS_ACU = '032025'")), 2);
        // The rows left NULL are the three February rows plus client 2's January row, four in all.
        QCOMPARE(rowCount(QStringLiteral("IMPOSTO_ACUMULADO"),
                          QStringLiteral("NPOS_ACU IS NULL AND (CMES_REF = '022025' OR CCOD_EMP = 2)")), 4);
    }

    // A failure in a later batch of a job undoes the batches already run.
    void failureLeavesTheTableAsItWas_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("insert: duplicate key in the last batch") << false;
        QTest::newRow("update: text too long in the last batch") << true;
    }
    void failureLeavesTheTableAsItWas()
    {
        QFETCH(bool, update);
        fillEntries(sampleEntries(5));
        // The snapshot is taken through the same normalisation, so it can be compared directly
        // after the failed job.
        const QList<QVariantList> before = tableRows(QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns);
        if (update) {
            QList<QVariantList> rows;
            for (int i = 1; i <= 5; ++i)
                rows << QVariantList{i, i == 5 ? QString(31, QLatin1Char('X')) : QStringLiteral("OK")};
            QVERIFY_THROWS_EXCEPTION(DbError, bulkUpdate(db(), QStringLiteral("LANCAMENTOS_COBRANCA"),
                                                         {QStringLiteral("NCONTROLE")}, {QStringLiteral("CHISTORICO")},
                                                         rows, 2));
        } else {
            // 21 rows in batches of 4 make five full batches, then a sixth holding only the
            // repeated key 3.
            QList<QVariantList> rows = sampleEntries(25).mid(5);  // entries 6 to 25, then 3 again
            rows << sampleEntries(3).last();
            QVERIFY_THROWS_EXCEPTION(DbError, bulkInsert(db(), QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns,
                                                         rows, 4));
        }
        // Equality with the snapshot shows that neither the earlier batches nor any partial change
        // remains.
        QCOMPARE(tableRows(QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns), before);
    }

    // A table of 97 columns: the rows of a statement are bounded by the parameters it may
    // bind, whatever the caller asks for.
    void batchesStayWithinTheBoundParameters()
    {
        QStringList columns{QStringLiteral("CIMP_SIM"), QStringLiteral("CDES_SIM"), QStringLiteral("CTIP_IMP"),
                            QStringLiteral("NPERC_ACRES"), QStringLiteral("NPERC_AMAIS")};
        // 5 fixed columns plus 23 groups of 4 give 97.
        for (int b = 1; b <= 23; ++b) {
            const QString n = QStringLiteral("%1").arg(b, 3, 10, QLatin1Char('0'));
            columns << QStringLiteral("NDE_") + n << QStringLiteral("NATE_") + n << QStringLiteral("NAL_") + n
                    << QStringLiteral("NAL_") + n + QLatin1Char('I');
        }
        QCOMPARE(columns.size(), 97);
        const int limit = maxBoundParameters(SqlDialect::of(db()).backend());
        // The caller asks for 100000 rows per statement; the writer is expected to cap this by the
        // backend's bound-parameter limit.
        BulkInserter writer(db(), QStringLiteral("TABELA_SIMPLES"), columns, 100000);
        QVERIFY(writer.rowsPerStatement() * 97 <= limit);
        // The cap must not be needlessly small: it uses more than half the limit, unless it
        // already reaches 500 rows.
        QVERIFY(writer.rowsPerStatement() * 97 > limit / 2 || writer.rowsPerStatement() >= 500);
        // One row more than two full statements, so the last statement carries a single row and
        // writer.statementsRun() is 3.
        const int rows = 2 * writer.rowsPerStatement() + 1;
        try {
            for (int i = 0; i < rows; ++i) {
                BulkRow row(writer);
                // set returns the row, so the calls chain. Here only two of the 97 columns are
                // named.
                row.set(QStringLiteral("CIMP_SIM"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')))
                    .set(QStringLiteral("NAL_023I"), double(i) / 8.0);
                writer.add(row);
            }
            // flush writes the final partial batch, which add alone does not send.
            writer.flush();
        } catch (const QuintorError &e) {
            QFAIL(qPrintable(e.text()));
        }
        QCOMPARE(writer.statementsRun(), 3);
        QCOMPARE(rowCount(QStringLiteral("TABELA_SIMPLES")), rows);
        // Columns a named row leaves alone are NULL.
        QCOMPARE(rowCount(QStringLiteral("TABELA_SIMPLES"), QStringLiteral("CDES_SIM IS NULL AND NDE_001 IS NULL")), rows);
        // Row "0009" came from i = 9, so the value is 9 / 8 = 1.125, exact in a double.
        QCOMPARE(test::scalar(QStringLiteral("SELECT NAL_023I FROM TABELA_SIMPLES WHERE CIMP_SIM = '0009'")).toDouble(),
                 9.0 / 8.0);
    }

    // The two writers, as rows of a table of cases.
    static void writers()
    {
        // Shared by the data functions of the tests that run once per writer kind.
        QTest::addColumn<bool>("update");
        QTest::newRow("insert") << false;
        QTest::newRow("update by key") << true;
    }
    // Row 2 of the entries: inserted again (a key another session is inserting too) or
    // updated by key.
    static void writeRowTwo(const QSqlDatabase &on, bool update, int rowsPerStatement = 0)
    {
        const QString table = QStringLiteral("LANCAMENTOS_COBRANCA");
        if (update)
            bulkUpdate(on, table, {QStringLiteral("NCONTROLE")}, {QStringLiteral("CHISTORICO")},
                       {{2, QStringLiteral("ALTERADO")}}, rowsPerStatement);
        else
            bulkInsert(on, table, {QStringLiteral("NCONTROLE"), QStringLiteral("CCODREDUZIDO")}, {{2, 102}},
                       rowsPerStatement);
    }

    // A wait for rows another workstation holds that runs out reaches the caller with the
    // message every statement gives for it, and the job leaves the table as it was.
    void lockTimeoutReachesTheCallerAsItsMessage_data() { writers(); }
    void lockTimeoutReachesTheCallerAsItsMessage()
    {
        QFETCH(bool, update);
        const QList<QVariantList> entries = sampleEntries(3);
        if (update)
            fillEntries(entries);
        QSqlDatabase locker = test::openExtraConnection(QStringLiteral("bulk_locker"));
        QSqlDatabase waiter = test::openImpatientConnection(QStringLiteral("bulk_waiter"));
        // The guard runs even when a QFAIL or QCOMPARE returns early. It ends the locker's
        // transaction and drops both handles before the connections are closed.
        const auto release = qScopeGuard([&] {
            locker.rollback();
            locker = waiter = QSqlDatabase();
            test::closeExtraConnection(QStringLiteral("bulk_locker"));
            test::closeExtraConnection(QStringLiteral("bulk_waiter"));
        });
        // The locker holds row 2 in an open transaction, either as an uncommitted update or as an
        // uncommitted insert of key 2.
        QVERIFY(locker.transaction());
        if (update)
            execStatement(locker, QStringLiteral("UPDATE LANCAMENTOS_COBRANCA SET NVALOR = 1 WHERE NCONTROLE = 2"));
        else
            execStatement(locker, QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO) VALUES (2, 9)"));
        try {
            // The waiter's job touches that same row 2, so it can only wait. The test expects a
            // DbError rather than a return.
            writeRowTwo(waiter, update);
            QFAIL("the job did not wait for the rows held by the other session");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), lockTimeoutMessage());
        }
        // After the rollback, the table must hold only what was there before: nothing in the
        // insert case, the three entries unchanged in the update case.
        QVERIFY(locker.rollback());
        QCOMPARE(tableRows(QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns),
                 expectedRows(QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns, update ? entries : QList<QVariantList>{}));
    }

    // A session the server ended: the writer's caller gets the lost-connection message, the
    // rows stay waiting, and the next flush writes them on the session opened again.
    void lostConnectionReachesTheCallerAsItsMessage()
    {
        if (test::backendUnderTest() != Backend::PostgreSQL)
            QSKIP("the embedded database has no server to lose");
        QSqlDatabase db = test::openExtraConnection(QStringLiteral("bulk_lost"));
        {
            BulkInserter writer(db, QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns);
            for (const QVariantList &row : sampleEntries(4))
                writer.add(row);
            // The session is ended after the rows were added but before any flush.
            test::terminateSession(db);
            try {
                writer.flush();
                QFAIL("the lost connection went unnoticed");
            } catch (const DbError &e) {
                QCOMPARE(e.text(), connectionLostMessage());
            }
            // The failed flush wrote nothing, and the rows are kept for the next flush.
            QCOMPARE(writer.rowsWritten(), 0);
            writer.flush();
            QCOMPARE(writer.rowsWritten(), 4);
        }
        // The four rows are visible through the default connection, so the second flush committed
        // them.
        QCOMPARE(rowCount(QStringLiteral("LANCAMENTOS_COBRANCA")), 4);
        db = QSqlDatabase();
        test::closeExtraConnection(QStringLiteral("bulk_lost"));
    }

    // Every batch is a statement like any other: the program shows the wait cursor for it.
    void batchesShowTheWaitCursor_data() { writers(); }
    void batchesShowTheWaitCursor()
    {
        QFETCH(bool, update);
        fillEntries(sampleEntries(3));
        const QString table = QStringLiteral("LANCAMENTOS_COBRANCA");
        QList<bool> activity;
        // The hook records true when a statement starts and false when it ends.
        setStatementActivityHook([&](bool running) { activity << running; });
        if (update) {
            BulkUpdater writer(db(), table, {QStringLiteral("NCONTROLE")}, {QStringLiteral("CHISTORICO")}, 2);
            for (int key = 1; key <= 3; ++key)
                writer.add({key, QStringLiteral("ALTERADO")});
            writer.flush();
        } else {
            BulkInserter writer(db(), table, {QStringLiteral("NCONTROLE"), QStringLiteral("CCODREDUZIDO")}, 2);
            for (int key = 11; key <= 13; ++key)
                writer.add({key, 100 + key});
            writer.flush();
        }
        // The hook is cleared before comparing, so no later statement adds to the list. Three rows
        // at 2 per statement make two batches.
        setStatementActivityHook({});
        QCOMPARE(activity, (QList<bool>{true, false, true, false}));  // two batches
    }

    void namedRowRefusesAColumnNotWritten()
    {
        BulkInserter writer(db(), QStringLiteral("LANCAMENTOS_COBRANCA"), kEntryColumns);
        BulkRow row(writer);
        row.set(QStringLiteral("nvalor"), 1.0);  // names compare without case
        // Index 6 is NVALOR in kEntryColumns, so the lower-case name reached that column.
        QCOMPARE(row.values().at(6).toDouble(), 1.0);
        // NVALOR_TOTAL is not among the writer's columns, so setting it throws.
        QVERIFY_THROWS_EXCEPTION(QuintorError, row.set(QStringLiteral("NVALOR_TOTAL"), 1.0));
    }
};

QUINTOR_DB_TEST_MAIN(TestBulkWriter)
#include "tst_bulkwriter.moc"
