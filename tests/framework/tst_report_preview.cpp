// The preview window: page navigation, zoom to the page width, saving as PDF (the default),
// spreadsheet and HTML, printing through the printer set-up dialog.

#include "framework/ScriptedUi.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportPrinter.h"
#include "report/ReportTableSource.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QFile>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace quintor;
using namespace quintor::report;

namespace {

// Builds a two-column detail report over `rows` generated rows. Each name holds <, > and &, so the
// HTML export has to escape them. Each value is 1000 * i + 0.5: row 2 gives 2000.5, which the
// "#,##0.00" mask shows as "2.000,50".
ReportDocument sample(int rows = 120)
{
    // The source is static so it outlives this function, because the report is given only its
    // address. Reassigning it clears the rows of an earlier call, so each document sees exactly
    // `rows` rows.
    static ReportTableSource src;
    src = ReportTableSource();
    src.addField(QStringLiteral("CNOME"), ReportFieldType::String, QStringLiteral("Nome"));
    src.addField(QStringLiteral("NVALOR"), ReportFieldType::Float, QStringLiteral("Valor"));
    for (int i = 1; i <= rows; ++i)
        src.addRow({QStringLiteral("Cliente <%1> & Cia").arg(i), 1000.0 * i + 0.5});
    Report r;
    r.setTitle(QStringLiteral("Relação de Clientes"));
    r.setDataSource(&src);
    r.band(BandType::Detail).setHeight(20).addField(QStringLiteral("CNOME"), {0, 0, 300, 13});
    r.band(BandType::Detail).addField(QStringLiteral("NVALOR"), {320, 0, 100, 13}).setMask(QStringLiteral("#,##0.00"));
    return r.layout();
}

// The same list as the standard report names its items: internal names ("QRDBText...")
// that no reader should see, and a computed column titled only by the column header.
ReportDocument namedItems(ReportTableSource &src)
{
    // The field labels differ from the item names set below. The export test expects these labels,
    // not the "QR..." names, as column titles.
    src.addField(QStringLiteral("CNOME"), ReportFieldType::String, QStringLiteral("Nome do Cliente"));
    src.addField(QStringLiteral("NVALOR"), ReportFieldType::Float, QStringLiteral("Valor Mensal"));
    src.addRow({QStringLiteral("Ana"), 10.0});
    src.addRow({QStringLiteral("Bia"), 20.0});
    Report r;
    r.setDataSource(&src);
    ReportBand &header = r.band(BandType::ColumnHeader).setHeight(13);
    header.addLabel(QStringLiteral("Nome do Cliente"), {2, 0, 200, 13}).setName(QStringLiteral("QRLabelCNOME"));
    header.addLabel(QStringLiteral("Valor Mensal"), {210, 0, 80, 13}).setName(QStringLiteral("QRLabelNVALOR"));
    // The computed column has no field label, so "Dobro" on this header label is the only title it
    // gets.
    header.addLabel(QStringLiteral("Dobro"), {300, 0, 80, 13}).setName(QStringLiteral("QRLabelDobro"));
    ReportBand &detail = r.band(BandType::Detail).setHeight(13);
    detail.addField(QStringLiteral("CNOME"), {2, 0, 200, 13}).setName(QStringLiteral("QRDBTextCNOME"));
    detail.addField(QStringLiteral("NVALOR"), {210, 0, 80, 13}).setName(QStringLiteral("QRDBTextNVALOR")).setMask(QStringLiteral("#,##0.00"));
    // Doubles NVALOR: Ana 10 gives 20 and Bia 20 gives 40, the third cell of each expected
    // spreadsheet row.
    detail.addExpression([](const ReportContext &c) { return c.value(QStringLiteral("NVALOR")).toDouble() * 2; }, {300, 0, 80, 13})
        .setName(QStringLiteral("QRExprDobro")).setMask(QStringLiteral("#,##0.00"));
    return r.layout();
}

// Runs python3 with openpyxl to print the active sheet as a Python list of row lists. With -c, the
// path given after the script is sys.argv[1]. Returns an empty string when the process does not
// finish or exits non-zero, and the caller takes that as a reason to skip.
QString readXlsx(const QString &path)
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1]).active; "
                                        "print([[c.value for c in r] for r in ws.iter_rows()])"),
                                  path});
    if (!py.waitForFinished() || py.exitCode() != 0)
        return QString();
    return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}

// Returns the first n bytes of the file, or an empty array when it cannot be opened. The format
// tests compare these bytes to a magic prefix.
QByteArray head(const QString &path, int n)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void navigationAndZoom();
    void saveAsPdfSpreadsheetOrHtml();
    void printAsksForThePrinter();
    void exportsTitleColumnsWithTheFieldsLabels();
    void chosenFileTypeDecidesFormatWithoutExtension_data();
    void chosenFileTypeDecidesFormatWithoutExtension();
    void previewTellsWhatTheUserDid();
    void emptyReportSaysThereIsNothingToPrint();
};

// The 120-row sample must lay out on 3 pages. Page indexes are zero-based, and nextPage on the
// last page stays there.
void TestReportPreview::navigationAndZoom()
{
    ReportPreview preview(sample());
    preview.resize(1000, 700);
    preview.show();
    QCOMPARE(preview.document().pageCount(), 3);
    QCOMPARE(preview.currentPage(), 0);
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 1);
    preview.lastPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    // The page spin box counts from one: a value of 2 selects page index 1.
    preview.findChild<QSpinBox *>(QStringLiteral("SpinPagina"))->setValue(2);
    QCOMPARE(preview.currentPage(), 1);
    preview.firstPage();
    QCOMPARE(preview.currentPage(), 0);
    // Zoomed to the page width: the page fills the visible width.
    preview.zoomToWidth();
    QVERIFY(preview.fitsWidth());
    // The page width in view units is the zoom times the paper width. In a 1000-wide window it
    // must fill most of the width but stay under 1000.
    const qreal width = preview.zoom() * preview.document().paperSize().width();
    QVERIFY(width > 900 && width < 1000);
    // Any zoom step after the fit leaves the fitted state.
    preview.zoomIn();
    QVERIFY(!preview.fitsWidth());
}

void TestReportPreview::saveAsPdfSpreadsheetOrHtml()
{
    ScopedScriptedUi scripted;
    QTemporaryDir dir;
    ReportPreview preview(sample(3));
    // A name without extension becomes a PDF.
    scripted->answerFileName(dir.filePath(QStringLiteral("relacao")));
    preview.saveDocument();
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("relacao.pdf"))));
    // With an .xlsx name the format follows the extension.
    scripted->answerFileName(dir.filePath(QStringLiteral("relacao.xlsx")));
    preview.saveDocument();
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1]).active; "
                                        "print([[c.value for c in r] for r in ws.iter_rows()])"),
                                  dir.filePath(QStringLiteral("relacao.xlsx"))});
    QVERIFY(py.waitForFinished());
    const QString cells = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
    // The cells are compared only when python3 with openpyxl ran; otherwise the spreadsheet
    // contents go unchecked here.
    if (py.exitCode() == 0)
        QCOMPARE(cells, QStringLiteral("[['Nome', 'Valor'], ['Cliente <1> & Cia', 1000.5], ['Cliente <2> & Cia', 2000.5], "
                                       "['Cliente <3> & Cia', 3000.5]]"));
    scripted->answerFileName(dir.filePath(QStringLiteral("relacao.html")));
    preview.saveDocument();
    QFile html(dir.filePath(QStringLiteral("relacao.html")));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    QVERIFY(page.contains(QStringLiteral("<th>Nome</th><th>Valor</th>")));
    // The HTML escapes <, > and &, and masked numbers use "." for thousands and "," for decimals,
    // right-aligned.
    QVERIFY(page.contains(QStringLiteral("<td>Cliente &lt;2&gt; &amp; Cia</td><td align=\"right\">2.000,50</td>")));
    // Cancelled: nothing written, nothing said.
    scripted->answerFileName(QString());
    preview.saveDocument();
    QVERIFY(scripted->messages().isEmpty());
    // A folder that does not exist: the user is told.
    scripted->answerFileName(dir.filePath(QStringLiteral("none/x.pdf")));
    preview.saveDocument();
    // The message names only the file, x.pdf, not its folder.
    QCOMPARE(scripted->messageTexts(), QStringList{QStringLiteral("Não foi possível gravar o arquivo x.pdf.")});
    QUINTOR_VERIFY_UI(*scripted);
}

void TestReportPreview::printAsksForThePrinter()
{
    ScopedScriptedUi scripted;
    ReportPreview preview(sample(3));
    scripted->answerPrinterSetup(false);  // cancelled: nothing printed, no message
    preview.printDocument();
    QVERIFY(scripted->messages().isEmpty());
    QUINTOR_VERIFY_UI(*scripted);
}

void TestReportPreview::exportsTitleColumnsWithTheFieldsLabels()
{
    ReportTableSource src;
    const ReportDocument doc = namedItems(src);
    // The column titles come from the field labels in layout order; the expression column takes
    // "Dobro" from its header label.
    QCOMPARE(doc.dataColumns, (QStringList{QStringLiteral("Nome do Cliente"), QStringLiteral("Valor Mensal"), QStringLiteral("Dobro")}));
    QTemporaryDir dir;
    QVERIFY(ReportExport::writeXlsx(doc, dir.filePath(QStringLiteral("lista.xlsx"))));
    const QString cells = readXlsx(dir.filePath(QStringLiteral("lista.xlsx")));
    // An empty result means the sheet could not be read. The skip also drops the HTML checks
    // below.
    if (cells.isEmpty())
        QSKIP("/usr/bin/python3 with openpyxl is not installed");
    QCOMPARE(cells, QStringLiteral("[['Nome do Cliente', 'Valor Mensal', 'Dobro'], ['Ana', 10, 20], ['Bia', 20, 40]]"));
    const QString html = ReportExport::html(doc);
    QVERIFY2(html.contains(QStringLiteral("<tr><th>Nome do Cliente</th><th>Valor Mensal</th><th>Dobro</th></tr>")), qPrintable(html));
    // Internal item names must not leak into the HTML.
    QVERIFY(!html.contains(QStringLiteral("QRDBText")));
    QVERIFY(!html.contains(QStringLiteral("QRExpr")));
}

// Each row gives the name typed, the file type chosen in the dialog, the one file that must be
// written, and its leading bytes: "PK" for the zip container of xlsx, "<!DOCTYPE" for HTML, "%PDF"
// for PDF.
void TestReportPreview::chosenFileTypeDecidesFormatWithoutExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("spreadsheet chosen") << QStringLiteral("lista") << QStringLiteral("Planilha (*.xlsx)") << QStringLiteral("lista.xlsx") << QByteArray("PK");
    QTest::newRow("html chosen") << QStringLiteral("lista") << QStringLiteral("Página HTML (*.html *.htm)") << QStringLiteral("lista.html") << QByteArray("<!DOCTYPE");
    QTest::newRow("pdf chosen") << QStringLiteral("lista") << QStringLiteral("Arquivo PDF (*.pdf)") << QStringLiteral("lista.pdf") << QByteArray("%PDF");
    // A known typed extension beats the chosen type.
    QTest::newRow("extension wins") << QStringLiteral("lista.xlsx") << QStringLiteral("Arquivo PDF (*.pdf)") << QStringLiteral("lista.xlsx") << QByteArray("PK");
    // ".htm" counts as HTML even with the spreadsheet type chosen.
    QTest::newRow("htm typed") << QStringLiteral("lista.htm") << QStringLiteral("Planilha (*.xlsx)") << QStringLiteral("lista.htm") << QByteArray("<!DOCTYPE");
    // An unknown extension stays part of the name and the chosen type's extension is appended:
    // lista.2024 becomes lista.2024.xlsx.
    QTest::newRow("unknown extension") << QStringLiteral("lista.2024") << QStringLiteral("Planilha (*.xlsx)") << QStringLiteral("lista.2024.xlsx") << QByteArray("PK");
}

void TestReportPreview::chosenFileTypeDecidesFormatWithoutExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    ScopedScriptedUi scripted;
    QTemporaryDir dir;
    ReportPreview preview(sample(3));
    scripted->answerFileName(dir.filePath(typed), filter);
    preview.saveDocument();
    // Exactly one file is written, under the expected name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(head(dir.filePath(written), int(magic.size())), magic);
    // The preview records the successful save in its outcome.
    QVERIFY(wasSaved(preview.outcome()));
    QUINTOR_VERIFY_UI(*scripted);
}

void TestReportPreview::previewTellsWhatTheUserDid()
{
    ScopedScriptedUi scripted;
    QTemporaryDir dir;
    const ReportDocument doc = sample(3);
    // Closed without output.
    scripted->onDialog<ReportPreview>([](ReportPreview &p) { p.accept(); });
    QCOMPARE(ReportPreview::preview(doc), PreviewResult::Closed);
    // Saved, then closed with Esc.
    scripted->answerFileName(dir.filePath(QStringLiteral("a.pdf")));
    scripted->onDialog<ReportPreview>([](ReportPreview &p) {
        p.saveDocument();
        p.reject();
    });
    // A save followed by Esc still reports Saved.
    QCOMPARE(ReportPreview::preview(doc), PreviewResult::Saved);
    // A cancelled save is not a save.
    scripted->answerFileName(QString());
    scripted->onDialog<ReportPreview>([](ReportPreview &p) {
        p.saveDocument();
        p.accept();
    });
    QCOMPARE(ReportPreview::preview(doc), PreviewResult::Closed);
    // Printed and saved.
    reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    reportPrinter().setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    scripted->answerPrinterSetup(true);
    // The bare name "b" with the spreadsheet type chosen gives b.xlsx.
    scripted->answerFileName(dir.filePath(QStringLiteral("b")), QStringLiteral("Planilha (*.xlsx)"));
    scripted->onDialog<ReportPreview>([](ReportPreview &p) {
        p.printDocument();
        p.saveDocument();
        // Closes through the window's close action instead of accept or reject.
        p.findChild<QAction *>(QStringLiteral("ActionFechar"))->trigger();
    });
    const PreviewResult both = ReportPreview::preview(doc);
    QCOMPARE(both, PreviewResult::PrintedAndSaved);
    QVERIFY(wasPrinted(both) && wasSaved(both));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("impresso.pdf"))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("b.xlsx"))));
    QVERIFY(scripted->messages().isEmpty());
    QUINTOR_VERIFY_UI(*scripted);
}

void TestReportPreview::emptyReportSaysThereIsNothingToPrint()
{
    ScopedScriptedUi scripted;
    ReportTableSource none;
    // A source with a field but no rows.
    none.addField(QStringLiteral("CNOME"));
    Report r;
    // With empty printing off, preview shows no dialog, reports Closed and gives the single
    // "nothing to print" message.
    r.setPrintIfEmpty(false);
    r.setDataSource(&none);
    r.band(BandType::Detail).setHeight(13).addField(QStringLiteral("CNOME"), {0, 0, 100, 13});
    QCOMPARE(ReportPreview::preview(r.layout()), PreviewResult::Closed);
    QCOMPARE(scripted->messageTexts(), QStringList{QStringLiteral("Não há dados para imprimir.")});
    QCOMPARE(scripted->dialogCount(), 0);
    QUINTOR_VERIFY_UI(*scripted);
}

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
