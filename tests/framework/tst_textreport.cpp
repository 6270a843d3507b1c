// The text print engine of pre-printed forms: character cell, line/column placement, the
// page rule, and the same pages sent to PDF.

#include "framework/TConfigRel.h"
#include "framework/ScriptedUi.h"
#include "framework/report/ReportPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quintor;
using namespace quintor::report;

namespace {

// A4 page with one margin value. The placement test adds it directly to element coordinates, so it
// is in the same units as element rectangles.
ReportPageSetup a4(qreal margin = 0)
{
    ReportPageSetup s;
    s.paper = QPageSize::A4;
    s.setMargins(margin);
    return s;
}

// (page, text) of every text placed, in order.
QList<QPair<int, QString>> placed(const ReportDocument &doc)
{
    QList<QPair<int, QString>> out;
    // Page numbers are one-based, as Status.Pagina is.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const ReportElement &e : doc.pages.at(p).elements)
            out.append({p + 1, e.text});
    return out;
}

} // namespace

class TestTextReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void configurationAtCreation();
    void characterCellAndFormSize();
    void placementByLineAndColumn();
    void pageRule_data();
    void pageRule();
    void emptyTextOnlyMovesThePosition();
    void pdfDestination();
    void previewDestination();
    void observerSeesEveryJobOfARun();
};

void TestTextReport::configurationAtCreation()
{
    TConfigRel c;
    QCOMPARE(c.windowTitle(), QStringLiteral("Configuração de relatórios"));
    QCOMPARE(c.Config.Saida, QStringLiteral("I"));
    QCOMPARE(c.Config.TamanhoFonte, 8);
    QCOMPARE(c.Config.MargemEsquerda, 0);
    QCOMPARE(c.Config.Centraliza, false);
    QCOMPARE(c.ComboBoxTamanho->count(), 5);
    QCOMPARE(c.ComboBoxTamanho->currentText(), QStringLiteral("08"));
    QCOMPARE(c.ComboBoxTamanho->itemText(4), QStringLiteral("12"));
}

void TestTextReport::characterCellAndFormSize()
{
    TConfigRel c;
    c.setPageSetup(a4());
    // Starting a report resets line and column to 0 and the page to 1.
    c.IniciaRelatorio(QStringLiteral("DARF"), 80);
    QCOMPARE(c.Status.Linha, 0);
    QCOMPARE(c.Status.Coluna, 0);
    QCOMPARE(c.Status.Pagina, 1);
    QCOMPARE(c.Status.LarguraRelatorio, 80);
    QCOMPARE(c.Status.Titulo, QStringLiteral("DARF"));
    QCOMPARE(c.fonte().family(), QStringLiteral("Courier New"));
    QCOMPARE(c.fonte().pointSizeF(), 8.0);
    // Courier at 8 points is 0.6 em wide: 40 dots of 600 to the inch.
    QCOMPARE(c.Status.LarguraCaracter, 40);
    // 8 points is 8/72 inch, about 66.7 dots at 600 dpi. The upper bound leaves room for the
    // font's line spacing.
    QVERIFY(c.Status.AlturaCaracter >= 66 && c.Status.AlturaCaracter <= 80);
    // A4 is 8.27 x 11.69 inches: 4960 x 7015 dots.
    QCOMPARE(c.Status.LarguraFormulario, 4960 / 40);
    // Integer division: with a cell height of 70 the form has 7015 / 70 = 100 lines.
    QCOMPARE(c.Status.AlturaFormulario, 7015 / c.Status.AlturaCaracter);
}

void TestTextReport::placementByLineAndColumn()
{
    TConfigRel c;
    c.setPageSetup(a4(24));
    c.Config.MargemEsquerda = 2;
    c.IniciaRelatorio(QStringLiteral("Boleto"), 80);
    c.ImprimeTexto(3, 10, QStringLiteral("CEDENTE: ESCRITÓRIO"));
    QCOMPARE(c.Status.Linha, 3);
    // The column advances past the text: 10 plus its 19 characters.
    QCOMPARE(c.Status.Coluna, 10 + 19);
    const ReportElement &e = c.documento().pages.at(0).elements.at(0);
    QCOMPARE(e.text, QStringLiteral("CEDENTE: ESCRITÓRIO"));
    // x = cell width x (column + left margin), y = cell height x line, from the printable corner.
    const qreal cellW = c.Status.LarguraCaracter * 96.0 / 600;
    const qreal cellH = c.Status.AlturaCaracter * 96.0 / 600;
    // The left margin adds columns, not units: column 10 + 2 = 12 cells, so 24 + 6.4 * 12 = 100.8.
    QCOMPARE(e.rect.left(), 24 + cellW * 12);
    // The column margin moves x only; y is the line times the cell height.
    QCOMPARE(e.rect.top(), 24 + cellH * 3);
    QCOMPARE(c.documento().fonts.at(e.font).family(), QStringLiteral("Courier New"));
}

void TestTextReport::pageRule_data()
{
    QTest::addColumn<QList<QPoint>>("positions");  // (line, column) of texts of 5 characters
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("forward on one line") << QList<QPoint>{{5, 0}, {5, 10}, {6, 0}} << QList<int>{1, 1, 1};
    // The first text ends at column 10, so a text starting at 10 stays on the page.
    QTest::newRow("right where the last text ended") << QList<QPoint>{{5, 5}, {5, 10}} << QList<int>{1, 1};
    QTest::newRow("smaller column on the same line") << QList<QPoint>{{5, 20}, {5, 3}} << QList<int>{1, 2};
    // Column 24 lies inside the text at 20 to 25, so a new page starts.
    QTest::newRow("inside the last text") << QList<QPoint>{{5, 20}, {5, 24}} << QList<int>{1, 2};
    QTest::newRow("earlier line") << QList<QPoint>{{10, 0}, {2, 50}, {3, 0}, {0, 0}} << QList<int>{1, 2, 2, 3};
}

void TestTextReport::pageRule()
{
    QFETCH(QList<QPoint>, positions);
    QFETCH(QList<int>, pages);
    TConfigRel c;
    c.setPageSetup(a4());
    c.IniciaRelatorio(QStringLiteral("DARF"), 80);
    for (int i = 0; i < positions.size(); ++i) {
        // Each text is cut to exactly 5 characters, e.g. "T0xxx", to match the widths the rows
        // assume.
        c.ImprimeTexto(positions[i].x(), positions[i].y(), QStringLiteral("T%1xxx").arg(i).left(5));
        QCOMPARE(c.Status.Pagina, pages[i]);
    }
    const auto texts = placed(c.documento());
    QCOMPARE(texts.size(), positions.size());
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(texts[i].first, pages[i]);
    // A new page starts again from its top: the text sits on its own line there.
    const ReportElement &last = c.documento().pages.last().elements.last();
    // The page margin is 0, so the top is the line times the cell height alone.
    QCOMPARE(last.rect.top(), c.Status.AlturaCaracter * 96.0 / 600 * positions.last().x());
}

void TestTextReport::emptyTextOnlyMovesThePosition()
{
    TConfigRel c;
    c.setPageSetup(a4());
    c.IniciaRelatorio(QStringLiteral("Boletos"), 80);
    c.ImprimeTexto(30, 5, QStringLiteral("primeiro"));
    c.ImprimeTexto(1, 0, QStringLiteral(""));  // forces the next document onto a new page
    QCOMPARE(c.Status.Pagina, 2);
    QCOMPARE(c.Status.Linha, 1);
    QCOMPARE(c.Status.Coluna, 0);
    c.ImprimeTexto(2, 0, QStringLiteral("segundo"));
    // The empty text added no element, so page 2 holds only "segundo".
    QCOMPARE(c.documento().pageCount(), 2);
    QCOMPARE(c.documento().pages.at(1).texts(), QStringList{QStringLiteral("segundo")});
}

void TestTextReport::pdfDestination()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    TConfigRel c;
    c.setPageSetup(a4(18));
    c.Config.Saida = QStringLiteral("P");
    c.Config.ArquivoPdf = dir.filePath(QStringLiteral("darf.pdf"));
    c.IniciaRelatorio(QStringLiteral("DARF"), 80);
    c.ImprimeTexto(2, 4, QStringLiteral("MINISTÉRIO DA FAZENDA"));
    c.ImprimeTexto(2, 50, QStringLiteral("02 PERÍODO DE APURAÇÃO 03/2024"));
    c.ImprimeTexto(10, 4, QStringLiteral("Contribuinte: João & Filhos Ltda"));
    c.ImprimeTexto(1, 0, QStringLiteral("segunda via"));
    QVERIFY(c.FinalizaRelatorio());
    QProcess p;
    // -layout keeps the column positions, and "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), c.Config.ArquivoPdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished());
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed.
    const QStringList pages = text.split(u'\f');
    QVERIFY(pages.size() >= 2);
    QVERIFY(pages[0].contains(QStringLiteral("MINISTÉRIO DA FAZENDA")));
    QVERIFY(pages[0].contains(QStringLiteral("Contribuinte: João & Filhos Ltda")));
    QVERIFY(pages[1].contains(QStringLiteral("segunda via")));
    // Both texts of line 2 come out on one line, the second clear of the first.
    bool sameLine = false;
    for (const QString &line : pages[0].split(u'\n'))
        if (line.contains(QStringLiteral("MINISTÉRIO"))) {
            // "MINISTÉRIO DA FAZENDA" is 21 characters, so the second text must start past its end
            // to count as clear of it.
            sameLine = line.indexOf(QStringLiteral("02 PERÍODO")) > line.indexOf(QStringLiteral("MINISTÉRIO")) + 21;
        }
    QVERIFY(sameLine);
}

void TestTextReport::previewDestination()
{
    ScopedScriptedUi scripted;
    int shownPages = -1;
    // Output "V" opens the preview; the callback records its page count and closes it.
    scripted->onDialog<ReportPreview>([&](ReportPreview &preview) {
        shownPages = preview.document().pageCount();
        preview.accept();
    });
    TConfigRel c;
    c.setPageSetup(a4());
    c.Config.Saida = QStringLiteral("V");
    c.IniciaRelatorio(QStringLiteral("Boleto"), 80);
    c.ImprimeTexto(1, 1, QStringLiteral("um"));
    c.ImprimeTexto(0, 0, QStringLiteral("dois"));
    QVERIFY(c.FinalizaRelatorio());
    QCOMPARE(shownPages, 2);
    QUINTOR_VERIFY_UI(*scripted);
}

void TestTextReport::observerSeesEveryJobOfARun()
{
    // A run of three documents (one per client, as the bank slips go), the second of two
    // pages: the observer gets each document as it ends, even when it goes to the printer
    // and fails there.
    QTemporaryDir dir;
    ScopedScriptedUi scripted;
    TConfigRel c;
    c.setPageSetup(a4());
    QList<QStringList> jobs;  // texts of each page, per document
    // Records each page's texts and then an end marker with the document's title, so the page
    // split and the end of each document are both visible.
    c.setJobObserver([&](const ReportDocument &doc) {
        for (int i = 0; i < doc.pageCount(); ++i)
            jobs.append(doc.pages.at(i).texts());
        jobs.append(QStringList{QStringLiteral("--fim de %1--").arg(doc.title)});
    });
    c.Config.Saida = QStringLiteral("P");
    for (int client = 1; client <= 3; ++client) {
        c.Config.ArquivoPdf = dir.filePath(QStringLiteral("boleto%1.pdf").arg(client));
        c.IniciaRelatorio(QStringLiteral("Boleto %1").arg(client), 80);
        c.ImprimeTexto(1, 0, QStringLiteral("Cliente %1").arg(client));
        if (client == 2)
            c.ImprimeTexto(0, 0, QStringLiteral("Cliente %1 segunda via").arg(client));
        QVERIFY(c.FinalizaRelatorio());
    }
    const QList<QStringList> expected{{QStringLiteral("Cliente 1")}, {QStringLiteral("--fim de Boleto 1--")},
                                      {QStringLiteral("Cliente 2")}, {QStringLiteral("Cliente 2 segunda via")}, {QStringLiteral("--fim de Boleto 2--")},
                                      {QStringLiteral("Cliente 3")}, {QStringLiteral("--fim de Boleto 3--")}};
    QCOMPARE(jobs, expected);
    // A failed printer job is observed too.
    jobs.clear();
    c.Config.Saida = QStringLiteral("P");
    // The folder does not exist, so this job fails when it is finished.
    c.Config.ArquivoPdf = dir.filePath(QStringLiteral("nenhuma/pasta.pdf"));
    c.IniciaRelatorio(QStringLiteral("Falha"), 80);
    c.ImprimeTexto(0, 0, QStringLiteral("texto"));
    QVERIFY(!c.FinalizaRelatorio());
    // One page plus the end marker.
    QCOMPARE(jobs.size(), 2);
    // Drops any messages the failed job produced.
    scripted->clearMessages();
    // Removed: nothing more is seen.
    c.setJobObserver({});
    c.IniciaRelatorio(QStringLiteral("Sem observador"), 80);
    c.Config.ArquivoPdf = dir.filePath(QStringLiteral("x.pdf"));
    QVERIFY(c.FinalizaRelatorio());
    QCOMPARE(jobs.size(), 2);
    QUINTOR_VERIFY_UI(*scripted);
}

QTEST_MAIN(TestTextReport)
#include "tst_textreport.moc"
