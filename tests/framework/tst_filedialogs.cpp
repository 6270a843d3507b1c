// The program's file dialogs keep away from the embedded database: they never start in its
// folder (nor in a relative folder), and they tell files apart by name, never by reading them
// (a read and close of a database file by the program drops its database locks on Linux).
#include "framework/Ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quintor;

class TestFileDialogs : public QObject {
    Q_OBJECT

    QTemporaryDir m_base;  // the database's folder

    QString documents() const { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir().mkpath(documents());
        setFileDialogProtectedFolder(m_base.path());
    }
    void cleanupTestCase() { setFileDialogProtectedFolder(QString()); }

    void startsAwayFromTheDatabase_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("expected");  // "<docs>" stands for the documents folder
        QTest::newRow("nothing given") << QString() << QStringLiteral("<docs>");
        QTest::newRow("the database's folder") << m_base.path() << QStringLiteral("<docs>");
        QTest::newRow("a file there") << m_base.filePath(QStringLiteral("lista.xlsx")) << QStringLiteral("<docs>/lista.xlsx");
        QTest::newRow("a subfolder there") << m_base.filePath(QStringLiteral("sub/x.pdf")) << QStringLiteral("<docs>/x.pdf");
        QTest::newRow("relative name") << QStringLiteral("Relatório.pdf") << QStringLiteral("<docs>/Relatório.pdf");
        QTest::newRow("another folder") << QStringLiteral("/tmp/saida.pdf") << QStringLiteral("/tmp/saida.pdf");
    }
    void startsAwayFromTheDatabase()
    {
        QFETCH(QString, requested);
        QFETCH(QString, expected);
        expected.replace(QStringLiteral("<docs>"), documents());
        QCOMPARE(fileDialogStartPath(requested), expected);
        QFileDialog dialog;
        prepareFileDialog(dialog, requested);
        QVERIFY(!dialog.directory().absolutePath().startsWith(m_base.path()));
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    }

    void filesAreToldApartByNameOnly()
    {
        // A file whose name says nothing and whose first bytes say PDF: a dialog that reads
        // contents would call it a PDF document.
        QTemporaryDir other;
        const QString wal = other.filePath(QStringLiteral("Quintor.db-wal"));
        {
            QFile f(wal);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n");
        }
        QFileDialog dialog;
        prepareFileDialog(dialog, other.path());
        QCOMPARE(QDir(dialog.directory()).absolutePath(), QDir(other.path()).absolutePath());
        dialog.show();
        auto *model = dialog.findChild<QFileSystemModel *>();
        QVERIFY(model);
        QTRY_VERIFY(model->index(wal).isValid());
        QTRY_VERIFY(!model->type(model->index(wal)).isEmpty());
        const QString type = model->type(model->index(wal));
        QVERIFY2(!type.contains(QStringLiteral("PDF")), qPrintable(type));
        QCOMPARE(type, QStringLiteral("Arquivo DB-WAL"));
        dialog.close();
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
