// Jobs on the program's current printer: a job that fails (no printer, a file that cannot
// be written) must not leave the printer unusable for the rest of the session.

#include "framework/ScriptedUi.h"
#include "framework/TConfigRel.h"
#include "framework/TFormRelPadrao.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportPrinter.h"
#include "report/ReportTableSource.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace quintor;
using namespace quintor::report;

namespace {

enum class Route { StandardReport, Preview, TextEngine };

// Prints a one-page document by `route` on the current printer; true when it printed.
bool printBy(Route route, ScriptedUi &scripted)
{
    ReportTableSource rows;
    rows.addField(QStringLiteral("CNOME"), ReportFieldType::String, QStringLiteral("Nome"));
    rows.addRow({QStringLiteral("Cliente Um")});
    switch (route) {
    case Route::StandardReport: {
        TFormRelPadrao rel;
        rel.setTitulo(QStringLiteral("Clientes"));
        rel.setDataSource(&rows);
        rel.DetailBand->addField(QStringLiteral("CNOME"), {2, 2, 200, 13});
        return rel.Print();
    }
    case Route::Preview: {
        Report r;
        r.setDataSource(&rows);
        r.band(BandType::Detail).setHeight(14).addField(QStringLiteral("CNOME"), {2, 2, 200, 13});
        ReportPreview preview(r.layout());
        scripted.answerPrinterSetup(true);
        const int before = int(scripted.messages().size());
        preview.printDocument();
        return scripted.messages().size() == before && wasPrinted(preview.outcome());
    }
    case Route::TextEngine: {
        TConfigRel config;
        config.IniciaRelatorio(QStringLiteral("DARF"), 80);
        config.ImprimeTexto(1, 1, QStringLiteral("Cliente Um"));
        return config.FinalizaRelatorio();
    }
    }
    return false;
}

} // namespace

class TestReportPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printingWorksAgainAfterAFailedJob_data();
    void printingWorksAgainAfterAFailedJob();
    void resetKeepsTheUsersChoices();
};

void TestReportPrinter::printingWorksAgainAfterAFailedJob_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("standard report") << Route::StandardReport;
    QTest::newRow("preview") << Route::Preview;
    QTest::newRow("text engine") << Route::TextEngine;
}

void TestReportPrinter::printingWorksAgainAfterAFailedJob()
{
    QFETCH(Route, route);
    ScopedScriptedUi scripted;
    QTemporaryDir dir;
    // The first job cannot start: its output goes to a folder that does not exist.
    reportPrinter().setOutputFormat(QPrinter::PdfFormat);
    reportPrinter().setOutputFileName(dir.filePath(QStringLiteral("nenhuma/x.pdf")));
    QVERIFY(!printBy(route, *scripted));
    QCOMPARE(reportPrinter().printerState(), QPrinter::Idle);
    // The user then chooses an output that works: the choice holds and the next job prints.
    const QString good = dir.filePath(QStringLiteral("impresso.pdf"));
    reportPrinter().setOutputFileName(good);
    QCOMPARE(reportPrinter().outputFileName(), good);
    scripted->clearMessages();
    QVERIFY(printBy(route, *scripted));
    QVERIFY(QFile::exists(good));
    QVERIFY(QFile(good).size() > 0);
    QVERIFY(scripted->messages().isEmpty());
    QUINTOR_VERIFY_UI(*scripted);
}

void TestReportPrinter::resetKeepsTheUsersChoices()
{
    QTemporaryDir dir;
    QPrinter &printer = reportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("escolhido.pdf")));
    printer.setCopyCount(2);
    printer.setFromTo(2, 3);
    resetReportPrinter();
    QCOMPARE(reportPrinter().outputFileName(), dir.filePath(QStringLiteral("escolhido.pdf")));
    QCOMPARE(reportPrinter().copyCount(), 2);
    QCOMPARE(reportPrinter().fromPage(), 0);  // a page range belongs to one job
}

QTEST_MAIN(TestReportPrinter)
#include "tst_report_printer.moc"
