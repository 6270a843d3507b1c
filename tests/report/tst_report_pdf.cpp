// Report pages written to real PDF files and read back with the poppler tools: texts with
// accents, page count, paper size and embedded fonts.

#include "report/Report.h"
#include "report/ReportRenderer.h"
#include "report/ReportTableSource.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quintor::report;

namespace {

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestReportPdf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pdfHoldsTextsWithAccentsOnTheirPages();
    void landscapeLetterAndEmbeddedFonts();
    void unwritableFileReportsFailure();

private:
    QTemporaryDir m_dir;
};

void TestReportPdf::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY(m_dir.isValid());
}

// Lays out 80 rows with accented texts, writes them to two PDF pages and checks, page by page with
// pdftotext, that the header, the rows, the masked values and the page numbers land where the
// layout put them.
void TestReportPdf::pdfHoldsTextsWithAccentsOnTheirPages()
{
    ReportTableSource src;
    src.addField(QStringLiteral("CNOME"));
    src.addField(QStringLiteral("NVALOR"), ReportFieldType::Float);
    // Row i gets the value i * 1000.5, so row 1 holds 1000.5, row 3 holds 3001.5 and row 80 holds
    // 80040.
    for (int i = 1; i <= 80; ++i)
        src.addRow({QStringLiteral("Ação Contábil São João nº %1").arg(i), i * 1000.5});
    Report r;
    r.setTitle(QStringLiteral("Relação de Serviços"));
    r.setDataSource(&src);
    r.band(BandType::PageHeader).setHeight(40).addLabel(QStringLiteral("Relação de Serviços — Março"), {0, 0, 400, 20}).setFontSize(14).setBold();
    r.band(BandType::Detail).setHeight(14).addField(QStringLiteral("CNOME"), {0, 0, 300, 13});
    r.band(BandType::Detail).addField(QStringLiteral("NVALOR"), {320, 0, 100, 13}).setMask(QStringLiteral("#,##0.00")).setAlignment(Qt::AlignRight);
    r.band(BandType::PageFooter).setHeight(14).addSystemData(SystemData::PageNumber, {0, 0, 100, 13}, QStringLiteral("Página: "));
    const ReportDocument doc = r.layout();
    // The 80 detail rows of 14 units each, between a 40-unit page header and a 14-unit footer,
    // must overflow the first page and end on the second.
    QCOMPARE(doc.pageCount(), 2);
    const QString file = m_dir.filePath(QStringLiteral("relacao.pdf"));
    QVERIFY(ReportRenderer::writePdf(doc, file));

    // The -f and -l options limit extraction to one page, and -layout keeps fields that share a
    // band on one text line. The "-" argument sends the text to standard output, which run
    // captures.
    const QString page1 = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-layout"), file, QStringLiteral("-")});
    const QString page2 = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-layout"), file, QStringLiteral("-")});
    QVERIFY(page1.contains(QStringLiteral("Relação de Serviços — Março")));
    // The trailing space keeps this from matching rows 10 to 19, whose names also begin with "nº
    // 1".
    QVERIFY(page1.contains(QStringLiteral("Ação Contábil São João nº 1 ")));
    // The mask "#,##0.00" must print 1000.5 with a dot between thousands and a comma before the
    // decimals.
    QVERIFY(page1.contains(QStringLiteral("1.000,50")));
    QVERIFY(page1.contains(QStringLiteral("Página: 1")));
    // Row 80 must be missing from page 1, which shows the break came before the last row.
    QVERIFY(!page1.contains(QStringLiteral("nº 80")));
    QVERIFY(page2.contains(QStringLiteral("Ação Contábil São João nº 80")));
    // 80 * 1000.5 = 80040, which the mask prints as "80.040,00".
    QVERIFY(page2.contains(QStringLiteral("80.040,00")));
    QVERIFY(page2.contains(QStringLiteral("Página: 2")));
    // Name and value share a line, as laid out.
    bool sameLine = false;
    // With -layout, the name at x 0 and the value at x 320 of the same detail row come out on one
    // text line. Row 3 is used because its value 3001.5 prints as "3.001,50", and the space in "nº
    // 3 " excludes rows 30 to 39.
    for (const QString &line : page1.split(u'\n'))
        if (line.contains(QStringLiteral("nº 3 ")) && line.contains(QStringLiteral("3.001,50")))
            sameLine = true;
    QVERIFY(sameLine);
}

void TestReportPdf::landscapeLetterAndEmbeddedFonts()
{
    Report r;
    r.pageSetup().paper = QPageSize::Letter;
    r.pageSetup().orientation = QPageLayout::Landscape;
    r.band(BandType::Detail).setHeight(30).addLabel(QStringLiteral("Paisagem é assim"), {0, 0, 300, 20});
    r.band(BandType::Detail).addLabel(QStringLiteral("Courier"), {0, 15, 300, 13}).setFont(QFont(QStringLiteral("Courier New"), 8));
    const QString file = m_dir.filePath(QStringLiteral("paisagem.pdf"));
    QVERIFY(ReportRenderer::writePdf(r.layout(), file));
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // Letter in landscape is 11 by 8.5 inches, which is 792 x 612 points at 72 points per inch.
    // pdfinfo prints the page size in that form.
    QVERIFY2(info.contains(QStringLiteral("792 x 612 pts")), qPrintable(info));
    // After trimming, the first text line must be the label at y 0, ahead of the one at y 15 in
    // the same band.
    QCOMPARE(run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).trimmed().split(u'\n').first(), QStringLiteral("Paisagem é assim"));
    const QString fonts = run(QStringLiteral("pdffonts"), {file});
    // Every font of the file is embedded.
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines)
        QVERIFY2(line.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))), qPrintable(fonts));
    // The font names must include LiberationSans and LiberationMono, the faces the default text
    // and the "Courier New" label are expected to end up in.
    QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")), qPrintable(fonts));
    QVERIFY2(fonts.contains(QStringLiteral("LiberationMono")), qPrintable(fonts));
}

void TestReportPdf::unwritableFileReportsFailure()
{
    Report r;
    r.band(BandType::Detail).setHeight(30).addLabel(QStringLiteral("x"), {0, 0, 30, 20});
    // The folders in this path do not exist inside the temporary directory, so writePdf must
    // return false instead of writing anything.
    QVERIFY(!ReportRenderer::writePdf(r.layout(), m_dir.filePath(QStringLiteral("no/such/folder/x.pdf"))));
}

QTEST_MAIN(TestReportPdf)
#include "tst_report_pdf.moc"
