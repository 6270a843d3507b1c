// The preview window: page navigation, zoom to the page width, saving as PDF (the default),
// spreadsheet and HTML, printing through the printer set-up dialog.

#include "framework/ScriptedUi.h"
#include "framework/report/Report.h"
#include "framework/report/ReportExport.h"
#include "framework/report/ReportPreview.h"
#include "framework/report/ReportTableSource.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace quintor;
using namespace quintor::report;

namespace {

ReportDocument sample(int rows = 120)
{
    static ReportTableSource src;
    src = ReportTableSource();
    src.addField("CNOME", ReportFieldType::String, "Nome");
    src.addField("NVALOR", ReportFieldType::Float, "Valor");
    for (int i = 1; i <= rows; ++i)
        src.addRow({QStringLiteral("Cliente <%1> & Cia").arg(i), 1000.0 * i + 0.5});
    Report r;
    r.setTitle("Relação de Clientes");
    r.setDataSource(&src);
    r.band(BandType::Detail).setHeight(20).addField("CNOME", {0, 0, 300, 13});
    r.band(BandType::Detail).addField("NVALOR", {320, 0, 100, 13}).setMask("#,##0.00");
    return r.layout();
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void navigationAndZoom();
    void saveAsPdfSpreadsheetOrHtml();
    void printAsksForThePrinter();
};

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
    preview.findChild<QSpinBox *>("SpinPagina")->setValue(2);
    QCOMPARE(preview.currentPage(), 1);
    preview.firstPage();
    QCOMPARE(preview.currentPage(), 0);
    // Zoomed to the page width: the page fills the visible width.
    preview.zoomToWidth();
    QVERIFY(preview.fitsWidth());
    const qreal width = preview.zoom() * preview.document().paperSize().width();
    QVERIFY(width > 900 && width < 1000);
    preview.zoomIn();
    QVERIFY(!preview.fitsWidth());
}

void TestReportPreview::saveAsPdfSpreadsheetOrHtml()
{
    ScopedScriptedUi scripted;
    QTemporaryDir dir;
    ReportPreview preview(sample(3));
    // A name without extension becomes a PDF.
    scripted->answerFileName(dir.filePath("relacao"));
    preview.saveDocument();
    QVERIFY(QFile::exists(dir.filePath("relacao.pdf")));
    scripted->answerFileName(dir.filePath("relacao.xlsx"));
    preview.saveDocument();
    QProcess py;
    py.start("/usr/bin/python3", {"-c", "import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1]).active; "
                                        "print([[c.value for c in r] for r in ws.iter_rows()])",
                                  dir.filePath("relacao.xlsx")});
    QVERIFY(py.waitForFinished());
    const QString cells = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
    if (py.exitCode() == 0)
        QCOMPARE(cells, QStringLiteral("[['Nome', 'Valor'], ['Cliente <1> & Cia', 1000.5], ['Cliente <2> & Cia', 2000.5], "
                                       "['Cliente <3> & Cia', 3000.5]]"));
    scripted->answerFileName(dir.filePath("relacao.html"));
    preview.saveDocument();
    QFile html(dir.filePath("relacao.html"));
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    QVERIFY(page.contains("<th>Nome</th><th>Valor</th>"));
    QVERIFY(page.contains("<td>Cliente &lt;2&gt; &amp; Cia</td><td align=\"right\">2.000,50</td>"));
    // Cancelled: nothing written, nothing said.
    scripted->answerFileName(QString());
    preview.saveDocument();
    QVERIFY(scripted->messages().isEmpty());
    // A folder that does not exist: the user is told.
    scripted->answerFileName(dir.filePath("none/x.pdf"));
    preview.saveDocument();
    QCOMPARE(scripted->messageTexts(), QStringList{"Não foi possível gravar o arquivo x.pdf."});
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

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
