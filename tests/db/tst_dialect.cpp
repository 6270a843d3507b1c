// The dialect's pieces, each run in a real statement on the backend under test.
#include "TestDb.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace quintor;
using quintor::test::scalar;

// Every test runs on the default connection, and dialect() fetches the SqlDialect for it on each
// call. The expected counts below rest on the four rows initTestCase puts into T_DIALECT.
class TestDialect : public QObject {
    Q_OBJECT

    const SqlDialect &dialect() const { return SqlDialect::of(QSqlDatabase::database()); }

private Q_SLOTS:
    void initTestCase()
    {
        // Stops the suite when the default connection is not the backend it was started for, since
        // every expected value below is checked through that backend's dialect.
        QCOMPARE(dialect().backend(), test::backendUnderTest());
        // SQLite gets DATETIME for DDATA and the other backends get TIMESTAMP. The table is
        // created without a prior drop.
        execStatement(QSqlDatabase::database(),
                      QStringLiteral("CREATE TABLE T_DIALECT (CNOME VARCHAR(40), DDATA %1)")
                          .arg(dialect().isSQLite() ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP")));
        QSqlQuery q;
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO T_DIALECT (CNOME, DDATA) VALUES (:N, :D)")));
        // The four fixture rows are: two names that differ only in letter case, accents included;
        // one holding the LIKE wildcards % and _; and one with an apostrophe. The dates are 29 Feb
        // 2024 at midnight and at 15:30:05, 1 Mar 2024 at midnight, and 31 Dec 2023 given as a
        // bare QDate.
        const QList<QPair<QString, QVariant>> rows = {
            {QStringLiteral("AÇÃO Contábil"), QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
            {QStringLiteral("ação contábil"), QDateTime(QDate(2024, 2, 29), QTime(15, 30, 5))},
            {QStringLiteral("100% certo_x"), QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
            {QStringLiteral("O'Brien"), QDate(2023, 12, 31)},
        };
        for (const auto &row : rows) {
            q.bindValue(QStringLiteral(":N"), row.first);
            // Each value passes through storageValue before binding, so the bare QDate and the
            // date-times reach the column in the form this dialect stores. The date-literal tests
            // below compare against those stored forms.
            q.bindValue(QStringLiteral(":D"), dialect().storageValue(row.second));
            // The driver's error text is shown if an insert fails, since a missing fixture row
            // would shift every count below.
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }

    void concatenationAndLength()
    {
        // Traced on the O'Brien row: concat joins CNOME, '-' and 'x' into O'Brien-x, and length
        // counts the seven characters of O'Brien. quote turns the name into an SQL literal whose
        // apostrophe does not end the string, so the WHERE matches the stored row.
        const QString sql = QStringLiteral("SELECT %1, %2 FROM T_DIALECT WHERE CNOME = %3")
                                .arg(dialect().concat({QStringLiteral("CNOME"), QStringLiteral("'-'"), QStringLiteral("'x'")}),
                                     dialect().length(QStringLiteral("CNOME")), SqlDialect::quote(QStringLiteral("O'Brien")));
        QSqlQuery q;
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("O'Brien-x"));
        QCOMPARE(q.value(1).toInt(), 7);
    }

    void firstRows()
    {
        QSqlQuery q;
        // firstRows wraps the ordered SELECT in this backend's row limit. With four rows in the
        // table, reading exactly two shows the limit took effect.
        QVERIFY(q.exec(dialect().firstRows(QStringLiteral("SELECT CNOME FROM T_DIALECT ORDER BY CNOME"), 2)));
        int n = 0;
        while (q.next())
            ++n;
        QCOMPARE(n, 2);
    }

    void serverTime()
    {
        // currentDateTime is the backend's expression for the server clock. Where the driver hands
        // the result back as text rather than as a date-time, parseIsoStorageText reads it.
        const QVariant v = scalar(QStringLiteral("SELECT ") + dialect().currentDateTime());
        QDateTime now = v.toDateTime();
        if (!now.isValid())
            now = parseIsoStorageText(v.toString());
        QVERIFY(now.isValid());
        // Allows up to two minutes between the server clock and the test machine's clock.
        QVERIFY(qAbs(now.secsTo(QDateTime::currentDateTime())) < 120);
    }

    void dateLiteralsCompareByCalendar_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("expected");
        const SqlDialect &d = SqlDialect::of(QSqlDatabase::database());
        // Traced on the fixture: equal to 29 Feb matches only the midnight row (1). From that day
        // takes both 29 Feb rows and 1 Mar (3). Before it leaves only 31 Dec 2023 (1).
        QTest::newRow("equal midnight") << QStringLiteral("DDATA = ") + d.dateLiteral(QDate(2024, 2, 29)) << 1;
        QTest::newRow("from day") << QStringLiteral("DDATA >= ") + d.dateLiteral(QDate(2024, 2, 29)) << 3;
        QTest::newRow("before day") << QStringLiteral("DDATA < ") + d.dateLiteral(QDate(2024, 2, 29)) << 1;
        // The row bound from a bare QDate compares equal to the date literal of its own day.
        QTest::newRow("year end date-only") << QStringLiteral("DDATA = ") + d.dateLiteral(QDate(2023, 12, 31)) << 1;
        // datePart drops the time of day, so both 29 Feb rows, the one at midnight and the one at
        // 15:30:05, count (2).
        QTest::newRow("date part") << d.datePart(QStringLiteral("DDATA")) + QStringLiteral(" = ")
                                             + d.dateLiteral(QDate(2024, 2, 29)) << 2;
        // A full date-time literal matches only the 15:30:05 row, down to the second.
        QTest::newRow("date-time literal")
            << QStringLiteral("DDATA = ") + d.dateTimeLiteral(QDateTime(QDate(2024, 2, 29), QTime(15, 30, 5))) << 1;
    }
    void dateLiteralsCompareByCalendar()
    {
        QFETCH(QString, condition);
        QFETCH(int, expected);
        // rowCount counts the rows of T_DIALECT that satisfy the condition.
        QCOMPARE(test::rowCount(QStringLiteral("T_DIALECT"), condition), expected);
    }

    void likeIgnoresCaseAndAccentCase_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("expected");
        // likeLiteral takes the text, whether anything may come before it, and whether anything
        // may come after it. AÇÃO as a prefix finds both AÇÃO Contábil and ação contábil, pairing
        // Ç with ç and Ã with ã.
        QTest::newRow("upper finds lower accented") << SqlDialect::likeLiteral(QStringLiteral("AÇÃO"), false, true) << 2;
        // contábil as a suffix, with nothing allowed after it, finds both accented rows whatever
        // their case.
        QTest::newRow("lower finds upper") << SqlDialect::likeLiteral(QStringLiteral("contábil"), true, false) << 2;
        // The % is matched as itself, so only 100% certo_x starts with 100% (1).
        QTest::newRow("percent is literal") << SqlDialect::likeLiteral(QStringLiteral("100%"), false, true) << 1;
        // If _ stood for any character, o_b would match O'Brien through its apostrophe. Taken
        // literally, it matches nothing (0).
        QTest::newRow("underscore is literal") << SqlDialect::likeLiteral(QStringLiteral("o_b"), true, true) << 0;
        // The apostrophe inside the pattern is kept as text, so o'bri finds O'Brien.
        QTest::newRow("quote inside") << SqlDialect::likeLiteral(QStringLiteral("o'bri"), false, true) << 1;
        // The quote in this text stays inside the pattern literal. It matches no name, and the
        // statement leaves the table in place.
        QTest::newRow("hostile text") << SqlDialect::likeLiteral(QStringLiteral("x'; DROP TABLE T_DIALECT; --"), true, true) << 0;
    }
    void likeIgnoresCaseAndAccentCase()
    {
        QFETCH(QString, pattern);
        QFETCH(int, expected);
        // The escape clause follows the LIKE so that the literal % and _ cases above hold on every
        // backend.
        const QString cond = dialect().likeInsensitive(QStringLiteral("CNOME"), pattern) + SqlDialect::likeEscapeClause();
        QCOMPARE(test::rowCount(QStringLiteral("T_DIALECT"), cond), expected);
        // The table still holds all four rows after each pattern, the hostile one included.
        QCOMPARE(test::rowCount(QStringLiteral("T_DIALECT")), 4);
    }

    // The comparison signs of the filter dialog, without regard to case.
    void compareIgnoresCase_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // Traced on the four names: equal ignores case, so O'BRIEN finds O'Brien and AÇÃO CONTÁBIL
        // finds both accented rows.
        QTest::newRow("equal, stored in mixed case") << "=" << "O'BRIEN" << 1;
        QTest::newRow("equal, accented letters") << "=" << "AÇÃO CONTÁBIL" << 2;
        QTest::newRow("equal, typed in lower case") << "=" << "o'brien" << 1;
        // Different from O'BRIEN leaves the three other names.
        QTest::newRow("different") << "<>" << "O'BRIEN" << 3;
        // Less than B takes 100% certo_x and both AÇÃO rows, but not O'Brien (3).
        QTest::newRow("less") << "<" << "B" << 3;
        // Greater than a takes both AÇÃO rows, which are longer than a, and O'Brien. It leaves out
        // 100% certo_x, whose leading digit sorts before letters (3).
        QTest::newRow("greater") << ">" << "a" << 3;
        // Greater or equal to O'BRIEN, and less or equal to 100% CERTO_X, each find only the row
        // at the bound itself (1).
        QTest::newRow("greater or equal") << ">=" << "O'BRIEN" << 1;
        QTest::newRow("less or equal") << "<=" << "100% CERTO_X" << 1;
        // compareInsensitive takes % and _ as plain characters, so these near-miss texts find
        // nothing.
        QTest::newRow("equal, wildcards are literal") << "=" << "100% CERTO%" << 0;
        QTest::newRow("equal, underscore is literal") << "=" << "100%_CERTO_X" << 0;
        QTest::newRow("hostile text") << "=" << "x'; DROP TABLE T_DIALECT; --" << 0;
    }
    void compareIgnoresCase()
    {
        QFETCH(QString, sign);
        QFETCH(QString, text);
        QFETCH(int, expected);
        const QString cond = dialect().compareInsensitive(QStringLiteral("CNOME"), sign, text);
        QCOMPARE(test::rowCount(QStringLiteral("T_DIALECT"), cond), expected);
        // As with LIKE, the typed text never changes the table: four rows remain.
        QCOMPARE(test::rowCount(QStringLiteral("T_DIALECT")), 4);
    }

    void castToInteger()
    {
        // castToInteger reads the text '0042' as the number 42, with the leading zeros dropped.
        QCOMPARE(scalar(QStringLiteral("SELECT ") + dialect().castToInteger(QStringLiteral("'0042'"))).toInt(), 42);
    }

    // A LIKE typed against a number column (a client's code, a quantity): PostgreSQL has no
    // LIKE on integers ("operator does not exist: integer ~~ unknown") unless cast to text.
    void likeOnNumberColumns_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("anyPrefix");
        QTest::addColumn<int>("expected");
        QTest::newRow("integer starting with") << "ICOD" << "12" << false << 2;     // 12, 1234
        QTest::newRow("integer containing") << "ICOD" << "23" << true << 2;         // 1234, 230
        // 7 as a prefix finds only 7, since 1234, 230, 12 and -5 do not start with it.
        QTest::newRow("integer exact") << "ICOD" << "7" << false << 1;
        // The minus sign is part of the text form, so -5 finds the row holding -5.
        QTest::newRow("negative integer") << "ICOD" << "-5" << false << 1;
        QTest::newRow("real containing") << "NVALOR" << "5" << true << 2;           // 2.5, 150
        QTest::newRow("nothing") << "ICOD" << "99" << true << 0;
    }
    void likeOnNumberColumns()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(bool, anyPrefix);
        QFETCH(int, expected);
        // The test function runs once per data row. The flag creates and fills T_NUMBERS only on
        // the first row, since creating the table again would fail. The rows then stay for the
        // later data rows.
        static bool created = false;
        if (!created) {
            execStatement(QSqlDatabase::database(),
                          QStringLiteral("CREATE TABLE T_NUMBERS (ICOD INTEGER, NVALOR DOUBLE PRECISION)"));
            execStatement(QSqlDatabase::database(), QStringLiteral("INSERT INTO T_NUMBERS (ICOD, NVALOR) VALUES "
                                                                   "(12, 1), (1234, 2.5), (230, 150), (7, 3), (-5, 4)"));
            created = true;
        }
        // castToText turns the number column into text, which LIKE accepts. The typed text is
        // matched as a prefix, or anywhere in the value when anyPrefix is set.
        const QString cond = dialect().likeInsensitive(dialect().castToText(column),
                                                       SqlDialect::likeLiteral(typed, anyPrefix, true))
                             + SqlDialect::likeEscapeClause();
        QCOMPARE(test::rowCount(QStringLiteral("T_NUMBERS"), cond), expected);
    }

    // The number a code column holds in digits, NULL for any other text, never an error.
    void digitsToInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("digits") << "42" << QVariant(42);
        QTest::newRow("zeros in front") << "007" << QVariant(7);
        QTest::newRow("blanks around") << " 15 " << QVariant(15);
        QTest::newRow("letters") << "A12" << QVariant();
        QTest::newRow("digits then letter") << "12A" << QVariant();
        QTest::newRow("sign") << "-3" << QVariant();
        QTest::newRow("decimal") << "1.5" << QVariant();
        QTest::newRow("empty") << "" << QVariant();
        // This text has more digits than an integer holds, so it yields NULL rather than an
        // overflow error.
        QTest::newRow("too long for an integer") << "12345678901" << QVariant();
        // In C++ this text is 1, a backslash, an apostrophe and 2. quote makes it a literal, and
        // since it is not all digits the result is NULL.
        QTest::newRow("quote and backslash") << "1\\'2" << QVariant();
    }
    void digitsToInteger()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const QVariant got = scalar(QStringLiteral("SELECT ") + dialect().digitsToInteger(SqlDialect::quote(text)));
        // Nullness is compared first, because toInt gives 0 for a NULL, which would pass for a
        // value.
        QCOMPARE(got.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(got.toInt(), expected.toInt());
        // An integer column reads as its own value.
        QCOMPARE(scalar(QStringLiteral("SELECT ") + dialect().digitsToInteger(QStringLiteral("CAST(31 AS INTEGER)"))).toInt(), 31);
    }

    // Dates kept as text by the embedded backend read back whatever precision they were
    // written with; anything else is no date at all (never a date made up from part of it).
    void storedDateTextReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDate day(2026, 3, 9);
        QTest::newRow("day") << "2026-03-09" << QDateTime(day, QTime(0, 0));
        QTest::newRow("blanks around") << " 2026-03-09 " << QDateTime(day, QTime(0, 0));
        QTest::newRow("seconds") << "2026-03-09 14:05:07" << QDateTime(day, QTime(14, 5, 7));
        QTest::newRow("with T") << "2026-03-09T14:05:07" << QDateTime(day, QTime(14, 5, 7));
        // Three fraction digits are read as milliseconds, so .089 becomes 89 ms. Six fraction
        // digits are dropped entirely, leaving the whole seconds.
        QTest::newRow("milliseconds") << "2026-03-09 14:05:07.089" << QDateTime(day, QTime(14, 5, 7, 89));
        QTest::newRow("microseconds keep the seconds") << "2026-03-09 14:05:07.089123" << QDateTime(day, QTime(14, 5, 7));
        QTest::newRow("minutes") << "2026-03-09 14:05" << QDateTime(day, QTime(14, 5));
        QTest::newRow("29 February of a leap year") << "2024-02-29" << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        // 2026 is not a leap year, so 29 February gives an invalid date-time rather than 1 March.
        QTest::newRow("29 February otherwise") << "2026-02-29" << QDateTime();
        QTest::newRow("month 13") << "2026-13-01" << QDateTime();
        QTest::newRow("hour 24") << "2026-03-09 24:00:00" << QDateTime();
        QTest::newRow("letter in the year") << "20a6-03-09" << QDateTime();
        // Month and day need two digits each, and the day/month/year order is refused as well.
        QTest::newRow("one-digit month") << "2026-3-09" << QDateTime();
        QTest::newRow("Brazilian order") << "09/03/2026" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        // An hour without minutes is refused rather than read as the day alone.
        QTest::newRow("time cut short") << "2026-03-09 14" << QDateTime();
    }
    void storedDateTextReadsBack()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const QDateTime got = parseIsoStorageText(text);
        // Validity is compared first; the values themselves are compared only when a valid one is
        // expected.
        QCOMPARE(got.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(got, expected);
    }

    // execStatement reports a failing statement by throwing DbError. Each QFAIL is reached only
    // when the backend accepts a row it should refuse.
    void errorsCarryCategory()
    {
        execStatement(QSqlDatabase::database(), QStringLiteral("CREATE TABLE T_KEYED (K INTEGER PRIMARY KEY, V VARCHAR(5) NOT NULL)"));
        execStatement(QSqlDatabase::database(), QStringLiteral("INSERT INTO T_KEYED (K, V) VALUES (1, 'a')"));
        try {
            execStatement(QSqlDatabase::database(), QStringLiteral("INSERT INTO T_KEYED (K, V) VALUES (1, 'b')"));
            QFAIL("duplicate accepted");
        } catch (const DbError &e) {
            // A repeated primary key is classed as DuplicateKey, and the backend's own error code
            // is kept alongside.
            QCOMPARE(e.category(), DbErrorCategory::DuplicateKey);
            QVERIFY(!e.nativeCode().isEmpty());
        }
        try {
            execStatement(QSqlDatabase::database(), QStringLiteral("INSERT INTO T_KEYED (K, V) VALUES (2, NULL)"));
            QFAIL("null accepted");
        } catch (const DbError &e) {
            // A NULL in the NOT NULL column V is classed as InvalidValue.
            QCOMPARE(e.category(), DbErrorCategory::InvalidValue);
        }
    }
};

QUINTOR_DB_TEST_MAIN(TestDialect)
#include "tst_dialect.moc"
