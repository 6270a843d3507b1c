// One PDF file per group of records (one per client) from one data source: each file holds
// its group's rows only, named from the pattern; progress, Cancel and a failed file stop
// the run and leave the files finished so far.

#include "framework/ScriptedUi.h"
#include "framework/report/GroupPdfProgress.h"
#include "report/GroupPdfWriter.h"
#include "report/ReportTableSource.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quintor;
using namespace quintor::report;

namespace {

// Entries of three clients, the second client's rows not next to each other.
void fillEntries(ReportTableSource &src)
{
    src.addField(QStringLiteral("CCODREDUZIDO"), ReportFieldType::Integer, QStringLiteral("Código"));
    src.addField(QStringLiteral("CNOME"), ReportFieldType::String, QStringLiteral("Nome"));
    src.addField(QStringLiteral("CDESCRICAO"), ReportFieldType::String, QStringLiteral("Serviço"));
    // Rows for code 7 sit at positions 0 and 2, code 42 at 1 and 4, and code 1305 at 3. The groups
    // are therefore formed by key value, not by adjacent rows.
    src.addRow({7, QStringLiteral("Padaria Aurora"), QStringLiteral("Honorários Aurora")});
    src.addRow({42, QStringLiteral("Oficina Bela Vista"), QStringLiteral("Folha Bela Vista")});
    src.addRow({7, QStringLiteral("Padaria Aurora"), QStringLiteral("Balancete Aurora")});
    src.addRow({1305, QStringLiteral("Colégio Castelo"), QStringLiteral("Honorários Castelo")});
    src.addRow({42, QStringLiteral("Oficina Bela Vista"), QStringLiteral("Honorários Bela Vista")});
}

// Report builder for each group. The key argument is ignored: the title band prints the client's
// name and the detail band prints each service description.
void declareNotice(Report &r, const QVariant &)
{
    r.setTitle(QStringLiteral("Aviso de Cobrança"));
    r.band(BandType::Title).setHeight(20).addField(QStringLiteral("CNOME"), {0, 0, 300, 16}).setName(QStringLiteral("cliente"));
    r.band(BandType::Detail).setHeight(14).addField(QStringLiteral("CDESCRICAO"), {10, 0, 300, 13});
}

QString pdfText(const QString &path)
{
    QProcess p;
    // With "-" as the output, pdftotext writes the layout-preserving text to stdout.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A run over 30 seconds or a non-zero exit gives an empty string. A missing or unreadable file
    // then fails every "has" check.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList filesIn(const QString &folder)
{
    // Sorted by name, so the comparisons do not depend on the order the directory returns.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestReportGroupPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void oneFilePerGroupWithItsRowsOnly();
    void cancelAfterTheFirstKeepsIt();
    void failedFileStopsTheRun();
    void progressWindowCancels();
};

void TestReportGroupPdf::initTestCase()
{
    // Every test reads PDF contents through pdftotext, so the whole case is skipped when it is
    // absent.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

void TestReportGroupPdf::oneFilePerGroupWithItsRowsOnly()
{
    QTemporaryDir dir;
    ReportTableSource src;
    fillEntries(src);
    // Moves the source off its start before the run; the check after the run shows the writer puts
    // it back at 3.
    src.setPosition(3);
    GroupPdfWriter writer(&src, QStringLiteral("CCODREDUZIDO"));
    writer.setFolder(dir.path());
    // The key is padded by the zero mask and put into %1. Key 7 becomes AVISO000007.PDF and 1305
    // becomes AVISO001305.PDF.
    writer.setFileNamePattern(QStringLiteral("AVISO%1.PDF"), QStringLiteral("000000"));
    writer.setReportBuilder(declareNotice);
    QList<int> seen;
    // The callback is called before the first group and after each one, giving (0,3), (1,3),
    // (2,3), (3,3). Returning true lets the run go on.
    writer.setProgress([&](int done, int total, const QVariant &) {
        seen << done << total;
        return true;
    });
    const GroupPdfWriter::Result result = writer.run();
    QVERIFY(result.complete());
    QCOMPARE(result.groups, 3);
    QCOMPARE(seen, (QList<int>{0, 3, 1, 3, 2, 3, 3, 3}));
    QCOMPARE(filesIn(dir.path()), (QStringList{QStringLiteral("AVISO000007.PDF"), QStringLiteral("AVISO000042.PDF"), QStringLiteral("AVISO001305.PDF")}));
    QCOMPARE(result.files.first(), dir.filePath(QStringLiteral("AVISO000007.PDF")));
    QCOMPARE(src.position(), 3);  // the source is left where it was
    // Each file must hold every row of its client, including the non-adjacent ones such as
    // "Balancete Aurora" in row 2, and no text of the other clients.
    const struct {
        QString file;
        QStringList has, hasNot;
    } expected[] = {
        {QStringLiteral("AVISO000007.PDF"), {QStringLiteral("Padaria Aurora"), QStringLiteral("Honorários Aurora"), QStringLiteral("Balancete Aurora")}, {QStringLiteral("Bela Vista"), QStringLiteral("Castelo")}},
        {QStringLiteral("AVISO000042.PDF"), {QStringLiteral("Oficina Bela Vista"), QStringLiteral("Folha Bela Vista"), QStringLiteral("Honorários Bela Vista")}, {QStringLiteral("Aurora"), QStringLiteral("Castelo")}},
        {QStringLiteral("AVISO001305.PDF"), {QStringLiteral("Colégio Castelo"), QStringLiteral("Honorários Castelo")}, {QStringLiteral("Aurora"), QStringLiteral("Bela Vista")}},
    };
    for (const auto &e : expected) {
        const QString text = pdfText(dir.filePath(e.file));
        for (const QString &t : e.has)
            QVERIFY2(text.contains(t), qPrintable(QStringLiteral("%1 lacks %2").arg(e.file, t)));
        for (const QString &t : e.hasNot)
            QVERIFY2(!text.contains(t), qPrintable(QStringLiteral("%1 holds %2").arg(e.file, t)));
    }
}

void TestReportGroupPdf::cancelAfterTheFirstKeepsIt()
{
    QTemporaryDir dir;
    ReportTableSource src;
    fillEntries(src);
    GroupPdfWriter writer(&src, QStringLiteral("CCODREDUZIDO"));
    writer.setFolder(dir.path());
    writer.setFileNamePattern(QStringLiteral("AVISO%1.PDF"), QStringLiteral("000000"));
    writer.setReportBuilder(declareNotice);
    // Returns true for (0,3) and false for (1,3), i.e. right after the first file is written. The
    // run then stops as cancelled with that file kept.
    writer.setProgress([](int done, int, const QVariant &) { return done < 1; });
    const GroupPdfWriter::Result result = writer.run();
    QVERIFY(result.cancelled);
    QCOMPARE(result.files, QStringList{dir.filePath(QStringLiteral("AVISO000007.PDF"))});
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("AVISO000007.PDF")});
    QVERIFY(pdfText(dir.filePath(QStringLiteral("AVISO000007.PDF"))).contains(QStringLiteral("Balancete Aurora")));
    // With one file written, the message uses the singular "arquivo".
    QCOMPARE(groupPdfResultMessage(result), QStringLiteral("Exportação cancelada: 1 arquivo PDF gravado."));
}

void TestReportGroupPdf::failedFileStopsTheRun()
{
    QTemporaryDir dir;
    ReportTableSource src;
    fillEntries(src);
    GroupPdfWriter writer(&src, QStringLiteral("CCODREDUZIDO"));
    writer.setFolder(dir.path());
    // The second client's file cannot be written (a folder of that name is in the way).
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("42.pdf")));
    writer.setReportBuilder(declareNotice);
    const GroupPdfWriter::Result result = writer.run();
    QVERIFY(!result.complete());
    // Only the first client's file is reported as written; failedFile names the one that could not
    // be written.
    QCOMPARE(result.files, QStringList{dir.filePath(QStringLiteral("7.pdf"))});
    QCOMPARE(result.failedFile, dir.filePath(QStringLiteral("42.pdf")));
    QCOMPARE(groupPdfResultMessage(result),
             QStringLiteral("Não foi possível gravar o arquivo 42.pdf. 1 arquivo PDF gravado antes dele."));
}

void TestReportGroupPdf::progressWindowCancels()
{
    ScopedScriptedUi scripted;
    QTemporaryDir dir;
    ReportTableSource src;
    fillEntries(src);
    // The owner is shown before the run; the progress window is later found among its children by
    // the object name "ProgressPdf".
    QWidget owner;
    owner.show();
    GroupPdfWriter writer(&src, QStringLiteral("CCODREDUZIDO"));
    writer.setFolder(dir.path());
    writer.setReportBuilder(declareNotice);
    // Run to the end: the message says how many.
    GroupPdfWriter::Result result = runGroupPdfWithProgress(writer, &owner);
    QVERIFY(result.complete());
    QCOMPARE(scripted->messageTexts(), QStringList{QStringLiteral("3 arquivos PDF gravados.")});
    // Clears the first run's message so the next check sees only the second run's.
    scripted->clearMessages();
    // "Cancelar" pressed while the first file is written.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    // Pressing Cancel on the progress window while the first group's report is being built does
    // not stop that file: 7.pdf is still written, and the run stops before the next group.
    writer.setReportBuilder([&](Report &r, const QVariant &key) {
        declareNotice(r, key);
        if (auto *progress = owner.findChild<QProgressDialog *>(QStringLiteral("ProgressPdf")))
            progress->cancel();
    });
    result = runGroupPdfWithProgress(writer, &owner);
    QVERIFY(result.cancelled);
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("7.pdf")});
    QCOMPARE(scripted->messageTexts(), QStringList{QStringLiteral("Exportação cancelada: 1 arquivo PDF gravado.")});
    QUINTOR_VERIFY_UI(*scripted);
}

QTEST_MAIN(TestReportGroupPdf)
#include "tst_report_grouppdf.moc"
