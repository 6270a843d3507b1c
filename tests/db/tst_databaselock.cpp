// One program at a time on an embedded database: a second program (a second process) is
// refused with a clear message while the first runs, and takes over once it has ended, also
// when it crashed without removing its lock file.
#include "db/DatabaseLock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

using namespace quintor;

namespace {

// The second program: holds the lock of the file given on the command line until its
// standard input closes. Exit code 3: refused.
int holdLock(const char *file)
{
    EmbeddedDatabaseLock lock(QString::fromLocal8Bit(file));
    if (!lock.tryLock()) {
        std::fprintf(stdout, "refused: %s\n", lock.errorText().toUtf8().constData());
        return 3;
    }
    std::fprintf(stdout, "locked\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

bool startHolder(QProcess &process, const QString &file)
{
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), file});
    if (!process.waitForStarted(10000))
        return false;
    while (!process.canReadLine())
        if (!process.waitForReadyRead(10000))
            return false;
    return process.readLine().startsWith("locked");
}

} // namespace

class TestDatabaseLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondProgramIsRefusedWhileTheFirstRuns()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Quintor.db"));
        QProcess first;
        QVERIFY(startHolder(first, file));

        // A second program on the same file, in another process: refused.
        QProcess second;
        second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), file});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 3);

        // And this one, with the reason.
        EmbeddedDatabaseLock mine(file);
        QVERIFY(!mine.tryLock());
        QVERIFY(mine.heldByAnotherProgram());
        QVERIFY2(mine.errorText().contains(QStringLiteral("Quintor.db")), qPrintable(mine.errorText()));
        QVERIFY(mine.errorText().contains(QStringLiteral("PostgreSQL")));

        // Once the first program ends, the file is free.
        first.closeWriteChannel();
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitCode(), 0);
        QVERIFY(mine.tryLock());
        QVERIFY(mine.isLocked());
    }

    void lockOfACrashedProgramIsTakenOver()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Quintor.db"));
        QProcess first;
        QVERIFY(startHolder(first, file));
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(QFile::exists(file + QStringLiteral(".lock")));  // left behind
        EmbeddedDatabaseLock mine(file);
        QVERIFY2(mine.tryLock(), qPrintable(mine.errorText()));
    }

    void folderThatCannotHoldTheLock()
    {
        EmbeddedDatabaseLock lock(QStringLiteral("/no/such/folder/Quintor.db"));
        QVERIFY(!lock.tryLock());
        QVERIFY(!lock.heldByAnotherProgram());  // opening the database reports it
        QVERIFY(!lock.errorText().isEmpty());
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        return holdLock(argv[2]);
    }
    QCoreApplication app(argc, argv);
    TestDatabaseLock tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_databaselock.moc"
