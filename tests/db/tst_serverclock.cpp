// The server clock with its test seam, and the one rule for two-digit years that reads it.
#include "TestDb.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Schema.h"
#include "db/ServerClock.h"

using namespace quintor;

// Every slot uses the default connection. QtTest calls cleanup() after each slot, so a fixed or
// shifted clock never reaches the next slot.
class TestServerClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }
    // Drops any test time left over, even if a slot failed before its ScopedTestTime went out of
    // scope.
    void cleanup() { ServerClock::clearTestTime(); }

    void readsTheServer()
    {
        QSqlDatabase db = QSqlDatabase::database();
        const QDateTime server = ServerClock::now(db);
        QVERIFY(server.isValid());
        // Loose bound: the server's clock and the test machine's need only agree to within two
        // minutes.
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 120);
        // now() yields whole seconds, so the millisecond part is zero.
        QCOMPARE(server.time().msec(), 0);
        // today() and now() are separate reads, and midnight can fall between them, so they may
        // differ by one day.
        QVERIFY(qAbs(ServerClock::today(db).daysTo(server.date())) <= 1);
    }

    // A test crosses a year: a fixed moment, or the real time moved on.
    void seamFixesOrMovesTheTime()
    {
        QSqlDatabase db = QSqlDatabase::database();
        {
            const QDateTime newYearsEve(QDate(2024, 12, 31), QTime(23, 59, 30));
            // Built from a QDateTime, the seam freezes the clock at that moment for as long as the
            // object lives.
            ScopedTestTime fixed(newYearsEve);
            QCOMPARE(ServerClock::now(db), newYearsEve);
            QCOMPARE(ServerClock::today(db), QDate(2024, 12, 31));
            // The local variants follow the seam as well as the ones that read the server.
            QCOMPARE(ServerClock::localNow(), newYearsEve);
            QCOMPARE(ServerClock::localToday(), QDate(2024, 12, 31));
        }
        QVERIFY(qAbs(ServerClock::now(db).secsTo(QDateTime::currentDateTime())) < 120);
        {
            // 366 days is 31,622,400 seconds, at least one full year from any date, so the shifted
            // date is always in a later calendar year.
            const qint64 aYear = 366LL * 24 * 3600;
            // Built from a count of seconds, the seam moves real time forward instead of freezing
            // it, so the clock still advances.
            ScopedTestTime offset(aYear);
            QVERIFY(qAbs(ServerClock::now(db).secsTo(QDateTime::currentDateTime().addSecs(aYear))) < 120);
            QVERIFY(ServerClock::localToday().year() > QDate::currentDate().year());
        }
        // Up to one day apart, because the real date may roll over while the test runs.
        QVERIFY(qAbs(ServerClock::localToday().daysTo(QDate::currentDate())) <= 1);
    }

    void failsLoudly()
    {
        // A closed connection cannot run the query, so now() must throw DbError rather than return
        // an invalid time.
        QSqlDatabase db = test::openExtraConnection(QStringLiteral("clock_closed"));
        db.close();
        QVERIFY_THROWS_EXCEPTION(DbError, ServerClock::now(db));
        // The handle is released first, because Qt keeps a connection in use while any
        // QSqlDatabase copy still refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("clock_closed"));
    }

    // The hundred years from 50 before the current year to 49 after it.
    void twoDigitYearWindow_data()
    {
        QTest::addColumn<int>("yy");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<int>("year");
        // In 2025 the window is 1975 to 2074, so 74 becomes 2074 and 75 becomes 1975. In 2099 it
        // is 2049 to 2148, so 48 becomes 2148.
        QTest::newRow("74 in 2025") << 74 << 2025 << 2074;
        QTest::newRow("75 in 2025") << 75 << 2025 << 1975;
        QTest::newRow("74 in 2024") << 74 << 2024 << 1974;
        QTest::newRow("73 in 2024") << 73 << 2024 << 2073;
        QTest::newRow("75 in 2026") << 75 << 2026 << 2075;
        QTest::newRow("76 in 2026") << 76 << 2026 << 1976;
        QTest::newRow("00 in 2026") << 0 << 2026 << 2000;
        QTest::newRow("99 in 2026") << 99 << 2026 << 1999;
        QTest::newRow("50 in 2000") << 50 << 2000 << 1950;
        QTest::newRow("49 in 2000") << 49 << 2000 << 2049;
        QTest::newRow("49 in 2099") << 49 << 2099 << 2049;
        QTest::newRow("48 in 2099") << 48 << 2099 << 2148;
    }
    void twoDigitYearWindow()
    {
        QFETCH(int, yy);
        QFETCH(int, currentYear);
        QFETCH(int, year);
        // The rule is checked twice: once with the year passed in, and once with the year read
        // from the clock.
        QCOMPARE(expandTwoDigitYear(yy, currentYear), year);
        // A mid-June noon keeps the clock well away from either end of the year.
        ScopedTestTime clock(QDateTime(QDate(currentYear, 6, 15), QTime(12, 0)));
        QCOMPARE(expandTwoDigitYear(yy), year);
    }

    // A date typed with two year digits into a data set's field follows the same window
    // (it used to take 00-49 as 20xx and 50-99 as 19xx whatever the year).
    void fieldReadsTwoDigitYearsWithTheWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("74 in 2025") << "05/03/74" << 2025 << QDate(2074, 3, 5);
        QTest::newRow("75 in 2025") << "05/03/75" << 2025 << QDate(1975, 3, 5);
        QTest::newRow("75 in 2026") << "05/03/75" << 2026 << QDate(2075, 3, 5);
        QTest::newRow("49 in 2026") << "31/12/49" << 2026 << QDate(2049, 12, 31);
        QTest::newRow("four digits untouched") << "05/03/1974" << 2025 << QDate(1974, 3, 5);
    }
    void fieldReadsTwoDigitYearsWithTheWindow()
    {
        QFETCH(QString, typed);
        QFETCH(int, currentYear);
        QFETCH(QDate, expected);
        // Only the clock's year matters to the window. January 10 sits far from the dates typed in
        // below.
        ScopedTestTime clock(QDateTime(QDate(currentYear, 1, 10), QTime(9, 0)));
        DataSet ds(QSqlDatabase::database());
        ds.setSql(QStringLiteral("SELECT CMATRICULA, DDTNASC FROM USUARIOS"));
        ds.open();
        // append() starts a new row that is never posted, so the date is parsed without writing
        // anything.
        ds.append();
        Field *date = ds.fieldByName(QStringLiteral("DDTNASC"));
        // The text is read day first: "05/03/74" is the 5th of March.
        date->setAsString(typed);
        QCOMPARE(date->value().toDateTime().date(), expected);
        // Discards the appended row, leaving USUARIOS as it was.
        ds.cancel();
    }
};

QUINTOR_DB_TEST_MAIN(TestServerClock)
#include "tst_serverclock.moc"
