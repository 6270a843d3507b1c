// The data module at start-up: settings from the INI file, the connection they describe, the
// shared lists in their order, the identities, counters through the module, and a start-up
// that goes on when the database cannot be reached.
#include "TestDb.h"
#include "TestIni.h"

#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/TdmDB.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <latch>
#include <thread>
#include <vector>

using namespace quintor;
using quintor::test::scalar;

namespace {

// This is the name of the connection each TdmDB here opens. It is kept apart from the default
// connection that the fixture and the checks use, and cleanup removes it after every test.
const QString kConnection = QStringLiteral("dmdb");

// An INI file for the database of this test, written as an office would (CRLF, Windows-1252).
QString writeIni(const QTemporaryDir &dir, const QString &extraLines = QString())
{
    // extraLines go after the Cliente line untouched, so each of them must carry its own CRLF.
    return test::writeTestDatabaseIni(dir, QStringLiteral("Cliente=ESCRITÓRIO TESTE\r\n") + extraLines);
}

TdmDB::Options optionsFor(const QString &iniPath, const QString &folder, QStringList *reported)
{
    // reportError appends every message to the caller's list through the captured pointer, so that
    // list must outlive the TdmDB. The tests check that it stays empty or holds exactly one
    // message.
    TdmDB::Options o;
    o.iniPath = iniPath;
    o.programFolder = folder;
    o.connectionName = kConnection;
    o.reportError = [reported](const QString &text) { reported->append(text); };
    return o;
}

void dropConnection()
{
    // database with open set to false fetches the handle without trying to connect. The temporary
    // handle is gone by the end of that statement, so no copy is alive when removeDatabase runs.
    if (QSqlDatabase::contains(kConnection)) {
        QSqlDatabase::database(kConnection, false).close();
        QSqlDatabase::removeDatabase(kConnection);
    }
}

} // namespace

// m_summary keeps the counts the generator produced, which the shared lists' record counts are
// checked against.
class TestDmDB : public QObject {
    Q_OBJECT

    ScaleSummary m_summary;

private Q_SLOTS:
    void initTestCase()
    {
        ensureSchema(QSqlDatabase::database());
        // A fixed seed and a fixed today make the generated data the same on every run, so the
        // counts and the newest quote dates below repeat.
        ScaleOptions o;
        o.clients = 80;
        o.seed = 11;
        o.today = QDate(2025, 3, 10);
        o.activityMonths = 0;  // no quotes or protocols: the counters of their years start unused
        try {
            m_summary = ScaleDataGenerator(QSqlDatabase::database(), o).generate();
        } catch (const QuintorError &e) {
            // A failed generation stops the suite with the error's text.
            QFAIL(qPrintable(e.text()));
        }
    }
    // Runs after each test function and each data row, so every TdmDB starts without a connection
    // named kConnection.
    void cleanup() { dropConnection(); }

    void startsWithSettingsConnectionAndLists()
    {
        QTemporaryDir dir;
        QStringList reported;
        {
            // The module lives in this block, so it is destroyed before dir and before reported,
            // the list its reportError writes to.
            TdmDB dm(optionsFor(writeIni(dir), dir.path(), &reported));
            QVERIFY2(reported.isEmpty(), qPrintable(reported.join(QLatin1Char('\n'))));
            QVERIFY(dm.isConnected());
            QVERIFY(dm.connectionError().isEmpty());
            // The program folder comes back with a trailing slash added.
            QCOMPARE(dm.programFolder(), dir.path() + QLatin1Char('/'));
            QCOMPARE(dm.settings().cliente, QStringLiteral("ESCRITÓRIO TESTE"));
            QCOMPARE(dm.settings().backend, test::backendUnderTest());
            QCOMPARE(dm.connectionSettings().applicationName, QStringLiteral("KARVO"));
            QCOMPARE(dm.connectionSettings().workstation, TdmDB::machineName());
            QCOMPARE(dm.workstation(), TdmDB::machineName());
            QCOMPARE(dm.database().connectionName(), kConnection);

            // The lists opened at start.
            QVERIFY(dm.QueryMoedas().isActive());
            // Each list opened at start holds as many rows as the generator made: the currencies,
            // only the active clients, and the services.
            QCOMPARE(dm.QueryMoedas().recordCount(), m_summary.currencies);
            QVERIFY(dm.QueryClientes().isActive());
            QCOMPARE(dm.QueryClientes().recordCount(), m_summary.activeClients);
            QVERIFY(dm.QueryServicos().isActive());
            QCOMPARE(dm.QueryServicos().recordCount(), m_summary.services);
            QVERIFY(dm.QueryCotacoes().isActive());
            QCOMPARE(dm.QueryCotacoes().recordCount(), 0);  // no currency chosen yet
            // Opened at login, not at start.
            QVERIFY(!dm.QueryUsers().isActive());
            QVERIFY(!dm.QueryPermisUser().isActive());

            // The office identity is set, the login identity waits for the login.
            QCOMPARE(dm.officeIdentity().name, dm.settings().office.name);
            // officeIdentity carries the office name from the settings and a cpf of 11 characters.
            QCOMPARE(dm.officeIdentity().cpf.size(), 11);
            QVERIFY(!dm.loginIdentity().isSet());
            // setLoginIdentity takes the matricula and then the codGrupo, as the two checks below
            // read them back.
            dm.setLoginIdentity({QStringLiteral("000123"), QStringLiteral("ADM")});
            QCOMPARE(dm.loginIdentity().matricula, QStringLiteral("000123"));
            QCOMPARE(dm.loginIdentity().codGrupo, QStringLiteral("ADM"));
        }
    }

    void sharedListsHoldTheirRows()
    {
        QTemporaryDir dir;
        QStringList reported;
        TdmDB dm(optionsFor(writeIni(dir), dir.path(), &reported));
        QVERIFY(dm.isConnected());

        // Active clients only, by name, with the columns the billing screens read.
        DataSet &clients = dm.QueryClientes();
        QCOMPARE(clients.fieldCount(), 22);
        QVERIFY(clients.findField(QStringLiteral("cCodReduzido")));  // names without regard to case
        QCOMPARE(clients.fieldByName(QStringLiteral("CDIA_VENCIMENTO"))->type(), FieldType::Integer);
        QString previous;
        // Walks the whole list. Each name must not sort before the previous one, and each client's
        // code is looked up in CLIENTES to confirm its CSITUACAO is A.
        for (clients.first(); !clients.eof(); clients.next()) {
            const QString name = clients.fieldByName(QStringLiteral("CNOME"))->asString();
            QVERIFY2(previous <= name, qPrintable(previous + QStringLiteral(" > ") + name));
            previous = name;
            const int code = clients.fieldByName(QStringLiteral("CCODREDUZIDO"))->asInteger();
            QCOMPARE(scalar(QStringLiteral("SELECT CSITUACAO FROM CLIENTES WHERE CCODREDUZIDO = %1").arg(code)).toString(),
                     QStringLiteral("A"));
        }

        // Services by description; amounts read as doubles.
        DataSet &services = dm.QueryServicos();
        QCOMPARE(services.fieldByName(QStringLiteral("NVALOR"))->type(), FieldType::Float);
        previous.clear();
        for (services.first(); !services.eof(); services.next()) {
            const QString name = services.fieldByName(QStringLiteral("CSERVICO"))->asString();
            QVERIFY(previous <= name);
            previous = name;
        }

        // Quotes reopened per currency: the newest first, dates read as date-times.
        DataSet &quotes = dm.QueryCotacoes();
        DataSet &currencies = dm.QueryMoedas();
        // For each currency, the quotes list is closed, given the currency as CCODMOEDA and opened
        // again. Its row count must equal the rows COTACAO_MOEDA holds for that code, and there is
        // at least one row.
        for (currencies.first(); !currencies.eof(); currencies.next()) {
            const QString code = currencies.fieldByName(QStringLiteral("CCODMOEDA"))->asString();
            quotes.close();
            quotes.setParam(QStringLiteral("CCODMOEDA"), code);
            quotes.open();
            QCOMPARE(quotes.recordCount(),
                     test::rowCount(QStringLiteral("COTACAO_MOEDA"), QStringLiteral("CCODMOEDA = '%1'").arg(code)));
            QVERIFY(quotes.recordCount() > 0);
            QCOMPARE(quotes.fieldByName(QStringLiteral("CDATA_COTACAO"))->type(), FieldType::DateTime);
            QCOMPARE(quotes.fieldByName(QStringLiteral("CVALOR_COTACAO"))->type(), FieldType::Float);
            // Starting from the first row, each date must be valid and no later than the one
            // before, so the first row is the newest.
            quotes.first();
            const QDateTime newest = quotes.fieldByName(QStringLiteral("CDATA_COTACAO"))->asDateTime();
            QDateTime last = newest;
            for (; !quotes.eof(); quotes.next()) {
                const QDateTime d = quotes.fieldByName(QStringLiteral("CDATA_COTACAO"))->asDateTime();
                QVERIFY(d.isValid() && d <= last);
                last = d;
            }
            // These dates follow from today being set to 2025-03-10 in initTestCase.
            if (code == QLatin1String("S"))
                QCOMPARE(newest.date(), QDate(2025, 1, 1));  // the minimum wage of the year
            if (code == QLatin1String("D"))
                QCOMPARE(newest.date(), QDate(2025, 3, 10));  // a weekday: today's dollar
        }
    }

    void loginQueriesAndCounters()
    {
        // Inserts user 000777 with CFLAGALTERARSENHA set to S, plus one permission row. These rows
        // stay in the default database after the test.
        execStatement(QSqlDatabase::database(),
                      QStringLiteral("INSERT INTO USUARIOS (CMATRICULA, CNOME, CCODGRUPO, CSENHAACESSO, CFLAGBLOQUEADA, "
                                     "CFLAGALTERARSENHA, CUSUARIO_GERENTE) VALUES ('000777', 'TESTE', 'ADM', 'X', 'N', 'S', 'N')"));
        execStatement(QSqlDatabase::database(),
                      QStringLiteral("INSERT INTO PERMUSER (CMATRICULA, CNOMETRANSACAO, CPODEALTERAR, CPODEAPAGAR, "
                                     "CPODEINCLUIR, CNIVELACESSO) VALUES ('000777', 'Clientes1', 'T', 'F', 'T', '0')"));
        QTemporaryDir dir;
        QStringList reported;
        TdmDB dm(optionsFor(writeIni(dir), dir.path(), &reported));
        QVERIFY(dm.isConnected());

        // The login lists are not opened at start, so each one is given the matricula as its
        // CMATRICULA parameter before opening.
        dm.QueryUsers().setParam(QStringLiteral("CMATRICULA"), QStringLiteral("000777"));
        dm.QueryUsers().open();
        QCOMPARE(dm.QueryUsers().recordCount(), 1);
        QCOMPARE(dm.QueryUsers().fieldValue(QStringLiteral("CFLAGALTERARSENHA")).toString(), QStringLiteral("S"));
        dm.QueryPermisUser().setParam(QStringLiteral("CMATRICULA"), QStringLiteral("000777"));
        dm.QueryPermisUser().open();
        QCOMPARE(dm.QueryPermisUser().recordCount(), 1);
        QCOMPARE(dm.QueryPermisUser().fieldValue(QStringLiteral("cNomeTransacao")).toString(), QStringLiteral("Clientes1"));

        // QueryUpdFlagSenha is run with execute rather than opened. For this user it affects one
        // row and turns CFLAGALTERARSENHA from S to N.
        dm.QueryUpdFlagSenha().setParam(QStringLiteral("CMATRICULA"), QStringLiteral("000777"));
        dm.QueryUpdFlagSenha().execute();
        QCOMPARE(dm.QueryUpdFlagSenha().rowsAffected(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT CFLAGALTERARSENHA FROM USUARIOS WHERE CMATRICULA = '000777'")).toString(),
                 QStringLiteral("N"));

        // Counters through the module continue after the generated codes.
        QCOMPARE(dm.Seql(QStringLiteral("CODCLI")), m_summary.clients + 1);
        // initTestCase made no quotes, so NORC2025 is unused and hands out 1 and then 2. NORC2026
        // is a separate counter that starts at 1.
        QCOMPARE(dm.Seql(QStringLiteral("NORC2025")), 1);
        QCOMPARE(dm.Seql(QStringLiteral("NORC2025")), 2);
        QCOMPARE(dm.Seql(QStringLiteral("NORC2026")), 1);
        // Reading NORC2025 through QuerySequenciais shows 2, the last value handed out, so the
        // counter row holds the last number used.
        dm.QuerySequenciais().setParam(QStringLiteral("cTipo"), QStringLiteral("NORC2025"));
        dm.QuerySequenciais().open();
        QCOMPARE(dm.QuerySequenciais().fieldByName(QStringLiteral("ISEQL"))->asInteger(), 2);
    }

    void unreachableDatabaseIsReportedAndStartGoesOn_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("driverText");  // part of the driver's message
        // Each ini names a database that cannot be reached. driverText, when set, must appear in
        // the reported message.
        QTest::newRow("server refuses the connection")
            << QStringLiteral("[Parametros]\r\nBackend=PostgreSQL\r\nDSNSistema=127.0.0.1\\sqlexpress,1\r\nDataBase=Quintor\r\n")
            << QStringLiteral("127.0.0.1");
        QTest::newRow("unknown server")
            << QStringLiteral("[Parametros]\r\nBackend=PostgreSQL\r\nDSNSistema=no-such-host.invalid\r\n")
            << QStringLiteral("no-such-host.invalid");
        // For the embedded file, no driver text is checked, only that a message exists.
        QTest::newRow("embedded file in a missing folder")
            << QStringLiteral("[Parametros]\r\nDataBase=no/such/folder/q.db\r\n") << QString();
    }
    void unreachableDatabaseIsReportedAndStartGoesOn()
    {
        QFETCH(QString, ini);
        QFETCH(QString, driverText);
        QTemporaryDir dir;
        const QString path = test::writeIni(dir, ini);
        QStringList reported;
        // The constructor returns normally when the connection fails; the failure shows in
        // isConnected and in the report.
        TdmDB dm(optionsFor(path, dir.path(), &reported));
        QVERIFY(!dm.isConnected());
        // Exactly one message reaches reportError. It is the same text connectionError gives back,
        // and it is not empty.
        QCOMPARE(reported.size(), 1);  // one message, with the driver's text
        QCOMPARE(reported.first(), dm.connectionError());
        QVERIFY(!reported.first().isEmpty());
        if (!driverText.isEmpty())
            QVERIFY2(reported.first().contains(driverText), qPrintable(reported.first()));
        // The lists and the office identity are skipped; the module still answers.
        QVERIFY(!dm.QueryMoedas().isActive());
        QVERIFY(!dm.QueryClientes().isActive());
        QVERIFY(!dm.QueryServicos().isActive());
        QVERIFY(!dm.QueryCotacoes().isActive());
        QVERIFY(dm.officeIdentity().name.isEmpty());
        // Without a connection, both the counter and opening a list throw DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, dm.Seql(QStringLiteral("CODCLI")));  // never 0
        QVERIFY_THROWS_EXCEPTION(DbError, dm.QueryClientes().open());
    }

    void withoutIniUsesTheEmbeddedDefault()
    {
        QTemporaryDir dir;
        QStringList reported;
        // An empty iniPath makes the module look for QUINTOR.INI in the program folder. With no
        // file there, the defaults name the Quintor database, user quintor, and an embedded file
        // Quintor.db in that folder.
        TdmDB::Options o = optionsFor(QString(), dir.path(), &reported);
        TdmDB dm(o);
        QCOMPARE(dm.iniPath(), dir.path() + QStringLiteral("/QUINTOR.INI"));
        QVERIFY(!dm.settings().iniFound);
        QCOMPARE(dm.settings().dataBase, QStringLiteral("Quintor"));
        QCOMPARE(dm.connectionSettings().userName, QStringLiteral("quintor"));
        QCOMPARE(dm.connectionSettings().database, dir.path() + QStringLiteral("/Quintor.db"));
        // The embedded file is created on connect, and the clients list opens on it with no rows.
        QVERIFY2(dm.isConnected(), qPrintable(dm.connectionError()));
        QVERIFY(QFile::exists(dir.path() + QStringLiteral("/Quintor.db")));
        QCOMPARE(dm.QueryClientes().recordCount(), 0);  // a new, empty office
    }

    void unknownBackendOpensNothing()
    {
        // A typo must not create an empty embedded database (which would then offer the
        // first-administrator dialog to whoever started the program).
        QTemporaryDir dir;
        // The Backend value is not a known backend name, and the message must quote it exactly as
        // written.
        const QString path =
            test::writeIni(dir, QStringLiteral("[Parametros]\r\nBackend=PostgreSLQ\r\nDataBase=Escritorio\r\n"));
        QStringList reported;
        TdmDB dm(optionsFor(path, dir.path(), &reported));
        QVERIFY(!dm.isConnected());
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().contains(QStringLiteral("PostgreSLQ")), qPrintable(reported.first()));
        // Neither Escritorio.db nor any other file is made: the folder holds only the INI file
        // written above.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Escritorio.db"))));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files) == QStringList{QStringLiteral("QUINTOR.INI")});
    }

    void simultaneousStartsOnANewEmbeddedDatabase()
    {
        if (test::backendUnderTest() != Backend::SQLite)
            QSKIP("a new server database is created by its administrator; the server serialises the schema");
        // Four workstations start at once on a database that does not exist yet: each waits
        // for the one creating the tables, none fails with "database is locked".
        for (int round = 0; round < 3; ++round) {
            QTemporaryDir dir;
            ConnectionSettings s;
            s.backend = Backend::SQLite;
            s.database = dir.filePath(QStringLiteral("novo.db"));
            constexpr int kStarts = 4;
            // The latch holds each thread, once it has opened its connection, until all four have
            // opened theirs, so the ensureSchema calls start together.
            std::latch ready(kStarts);
            QStringList errors;
            QMutex mutex;
            std::vector<std::thread> threads;
            for (int i = 0; i < kStarts; ++i) {
                // Each thread opens its own connection under its own name, since a Qt connection
                // is used only from the thread that created it. s, ready, errors and mutex are
                // captured by reference and outlive the threads, which are joined below.
                threads.emplace_back([&, i] {
                    const QString name = QStringLiteral("start%1").arg(i);
                    {
                        QSqlDatabase db = openDatabase(s, name);
                        ready.arrive_and_wait();
                        try {
                            ensureSchema(db);
                            // Reads MOEDAS right after the schema call. The comparison never
                            // holds, so only an exception from ensureSchema or from the read puts
                            // a message in errors.
                            if (scalar(QStringLiteral("SELECT COUNT(*) FROM MOEDAS"), db).toInt() < 0)
                                throw QuintorError(QStringLiteral("?"));
                        } catch (const QuintorError &e) {
                            // errors is shared by all threads, so each append is made under the
                            // mutex.
                            QMutexLocker lock(&mutex);
                            errors << e.text();
                        }
                        // The inner block ends db's life before removeDatabase, so no handle on
                        // the connection remains when it is removed.
                        db.close();
                    }
                    QSqlDatabase::removeDatabase(name);
                });
            }
            // All four threads are joined before errors is read, so every append has finished.
            for (auto &t : threads)
                t.join();
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        }
    }

    void iniFromTheCommandLine()
    {
        // --ini followed by a path sets iniPath, and the program folder comes back ending in a
        // slash.
        const TdmDB::Options o = TdmDB::optionsFromArguments({QStringLiteral("quintor"), QStringLiteral("--ini"),
                                                              QStringLiteral("/tmp/demo.ini")});
        QCOMPARE(o.iniPath, QStringLiteral("/tmp/demo.ini"));
        QVERIFY(o.programFolder.endsWith(QLatin1Char('/')));
        // Without --ini, iniPath is QUINTOR.INI in that same program folder.
        QCOMPARE(TdmDB::optionsFromArguments({QStringLiteral("quintor")}).iniPath,
                 o.programFolder + QStringLiteral("QUINTOR.INI"));
    }

    // Screens read the shared lists by key while another screen may stand on one of their
    // rows; a screen that changed a list's table has the list read again.
    void sharedListsLookUpByKeyAndReadAgain()
    {
        QTemporaryDir dir;
        QStringList reported;
        TdmDB dm(optionsFor(writeIni(dir), dir.path(), &reported));
        QVERIFY(dm.isConnected());
        // sharedList gives the very DataSet that QueryClientes returns, as the address comparison
        // shows.
        DataSet &clients = dm.sharedList(TdmDB::SharedList::Clientes);
        QCOMPARE(&clients, &dm.QueryClientes());
        QVERIFY(clients.recordCount() > 5);
        // The cursor is put on row 3 to check that the lookups below do not move it.
        clients.setRecNo(3);
        const QVariant here = clients.fieldValue(QStringLiteral("CCODREDUZIDO"));
        // other is the highest active client code, so it is in the clients list.
        const int other = int(scalar(QStringLiteral("SELECT MAX(CCODREDUZIDO) FROM CLIENTES WHERE CSITUACAO = 'A'"))
                                  .toLongLong());
        // lookup finds a row by key, given as an integer or as its text, and returns the named
        // column. An unknown key or a null key gives a null value.
        QCOMPARE(dm.lookup(TdmDB::SharedList::Clientes, other, QStringLiteral("CNOME")).toString(),
                 scalar(QStringLiteral("SELECT CNOME FROM CLIENTES WHERE CCODREDUZIDO = %1").arg(other)).toString());
        QCOMPARE(dm.lookup(TdmDB::SharedList::Clientes, QString::number(other), QStringLiteral("CCIDADE")).toString(),
                 scalar(QStringLiteral("SELECT CCIDADE FROM CLIENTES WHERE CCODREDUZIDO = %1").arg(other)).toString());
        QVERIFY(dm.lookup(TdmDB::SharedList::Clientes, 999999, QStringLiteral("CNOME")).isNull());
        QVERIFY(dm.lookup(TdmDB::SharedList::Clientes, QVariant(), QStringLiteral("CNOME")).isNull());
        QCOMPARE(clients.recNo(), 3);  // the cursor did not move
        // The first column of the first service row is used as its key and matched against
        // CCODSERVICO.
        const QString service = dm.QueryServicos().valueAt(0, 0).toString();
        QCOMPARE(dm.lookup(TdmDB::SharedList::Servicos, service, QStringLiteral("CSERVICO")).toString(),
                 scalar(QStringLiteral("SELECT CSERVICO FROM SERVICOS WHERE CCODSERVICO = '%1'").arg(service)).toString());

        // Another screen renames one client, makes another inactive and adds a currency.
        execStatement(QSqlDatabase::database(),
                      QStringLiteral("UPDATE CLIENTES SET CNOME = 'AAA RENOMEADO' WHERE CCODREDUZIDO = %1").arg(other));
        // inactive is the lowest active code other than other and the cursor's row. Making it
        // inactive removes a row the cursor is not on.
        const int inactive = int(scalar(QStringLiteral("SELECT MIN(CCODREDUZIDO) FROM CLIENTES WHERE CSITUACAO = 'A' "
                                                       "AND CCODREDUZIDO <> %1 AND CCODREDUZIDO <> %2")
                                            .arg(other)
                                            .arg(here.toLongLong()))
                                     .toLongLong());
        execStatement(QSqlDatabase::database(),
                      QStringLiteral("UPDATE CLIENTES SET CSITUACAO = 'I' WHERE CCODREDUZIDO = %1").arg(inactive));
        execStatement(QSqlDatabase::database(), QStringLiteral("INSERT INTO MOEDAS (CCODMOEDA, CMOEDA) VALUES ('Z', 'ZLOTY')"));
        // Before the refresh, the new currency Z is not found, because lookup reads the rows the
        // list loaded, not the table.
        QVERIFY(dm.lookup(TdmDB::SharedList::Moedas, QStringLiteral("Z"), QStringLiteral("CMOEDA")).isNull());
        const int activeBefore = clients.recordCount();

        // refreshSharedLists reads the lists again and emits dataReset on the clients list at
        // least once.
        QSignalSpy reset(&clients, &DataSet::dataReset);  // drop-downs and look-up fields follow
        dm.refreshSharedLists();
        QVERIFY(reset.count() >= 1);
        // After the refresh, the list loses the client made inactive, the cursor returns to the
        // row with the same code, the rename is seen, and Z is found.
        QCOMPARE(clients.recordCount(), activeBefore - 1);
        QCOMPARE(clients.fieldValue(QStringLiteral("CCODREDUZIDO")), here);  // still on its row
        QCOMPARE(dm.lookup(TdmDB::SharedList::Clientes, other, QStringLiteral("CNOME")).toString(),
                 QStringLiteral("AAA RENOMEADO"));
        QVERIFY(dm.lookup(TdmDB::SharedList::Clientes, inactive, QStringLiteral("CNOME")).isNull());
        QCOMPARE(dm.lookup(TdmDB::SharedList::Moedas, QStringLiteral("Z"), QStringLiteral("CMOEDA")).toString(),
                 QStringLiteral("ZLOTY"));

        // The added currency is deleted and the client is made active again, so both are as they
        // were before this test.
        execStatement(QSqlDatabase::database(), QStringLiteral("DELETE FROM MOEDAS WHERE CCODMOEDA = 'Z'"));
        execStatement(QSqlDatabase::database(),
                      QStringLiteral("UPDATE CLIENTES SET CSITUACAO = 'A' WHERE CCODREDUZIDO = %1").arg(inactive));
    }
};

QUINTOR_DB_TEST_MAIN(TestDmDB)
#include "tst_dmdb.moc"
