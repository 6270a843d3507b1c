// A "Colunar" list of 10,000 rows with 8 fields laid out and written to PDF through the
// standard report, against the same text runs painted straight onto a QPdfWriter.

#include "framework/TFormDlgRel.h"
#include "framework/TFormRelPadrao.h"
#include "framework/ScriptedUi.h"
#include "report/ReportRenderer.h"
#include "report/ReportTableSource.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quintor;
using namespace quintor::report;

namespace {

// Ten thousand rows: with the 365-day wrap of the dates below, the data covers all of 2024 about
// 27 times.
constexpr int kRows = 10000;

// The lambda that initialises the function-local static runs on the first call only; later calls
// return the same source. Each benchmark reaches it through buildReport before its timed loop, so
// the rows are never built inside the timing.
ReportTableSource &rows()
{
    static ReportTableSource src = [] {
        ReportTableSource s;
        // Each field takes a name, a type, a label and a display width; eight fields in all, and
        // every row below gives its values in this order.
        s.addField(QStringLiteral("CCODREDUZIDO"), ReportFieldType::Integer, QStringLiteral("Código"), 6);
        s.addField(QStringLiteral("CNOME"), ReportFieldType::String, QStringLiteral("Nome do Cliente"), 30);
        s.addField(QStringLiteral("CCIDADE"), ReportFieldType::String, QStringLiteral("Cidade"), 12);
        s.addField(QStringLiteral("CUF"), ReportFieldType::String, QStringLiteral("UF"), 2);
        s.addField(QStringLiteral("CFONE"), ReportFieldType::String, QStringLiteral("Fone"), 12);
        // The value field is filled in member by member so it can carry the display format
        // #,##0.00.
        ReportFieldInfo v;
        v.name = QStringLiteral("NVALOR");
        v.displayLabel = QStringLiteral("Valor");
        v.displayWidth = 10;
        v.type = ReportFieldType::Float;
        v.displayFormat = QStringLiteral("#,##0.00");
        s.addField(v);
        s.addField(QStringLiteral("DDATA"), ReportFieldType::DateTime, QStringLiteral("Data"), 10);
        s.addField(QStringLiteral("CSITUACAO"), ReportFieldType::String, QStringLiteral("Sit."), 4);
        // Row i gives code i + 1, value 1234.5 + i and a date that walks through 2024 and wraps: i
        // = 0 and i = 365 both give 1 January.
        for (int i = 0; i < kRows; ++i)
            s.addRow({i + 1, QStringLiteral("Cliente de Teste Número %1 Ltda").arg(i + 1), QStringLiteral("Fortaleza"),
                      QStringLiteral("CE"), QStringLiteral("85 3000-0000"), 1234.5 + i,
                      QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(0, 0)), QStringLiteral("A")});
        return s;
    }();
    return src;
}

std::unique_ptr<TFormRelPadrao> buildReport()
{
    // While the scoped UI lives, any dialog opened during the build is rejected at once instead of
    // waiting for input.
    ScopedScriptedUi scripted;
    TFormDlgRel dlg;
    scripted->onDialog([](QDialog &d) { d.reject(); });
    dlg.Imprimir(&rows(), QStringLiteral("Relação de Clientes"), QStringLiteral("Por Código"));
    // Every item of the selected-fields list is checked before CriaRelatorio, so the report is
    // made with all of them.
    for (int i = 0; i < dlg.CheckListBoxCamposSelecionados->count(); ++i)
        dlg.CheckListBoxCamposSelecionados->item(i)->setCheckState(Qt::Checked);
    return dlg.CriaRelatorio();
}

void BM_ColunarLayout(benchmark::State &state)
{
    auto rel = buildReport();
    for (auto _ : state) {
        ReportDocument doc = rel->layout();
        benchmark::DoNotOptimize(doc.pages.size());
        state.counters["pages"] = double(doc.pageCount());
    }
}

void BM_ColunarLayoutAndPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    auto rel = buildReport();
    for (auto _ : state) {
        ReportDocument doc = rel->layout();
        ReportRenderer::writePdf(doc, dir.filePath(QStringLiteral("colunar.pdf")));
    }
}

// The floor: the same texts at the same places, painted directly.
void BM_PlainPdfWriter(benchmark::State &state)
{
    QTemporaryDir dir;
    auto rel = buildReport();
    // Laid out once, outside the loop, so this floor times only the painting.
    const ReportDocument doc = rel->layout();
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("plain.pdf")));
        writer.setPageLayout(doc.pageSetup.pageLayout());
        QPainter p(&writer);
        // Coordinates are in 96-dpi units; at 1200 logical dpi the scale is 12.5.
        const qreal scale = writer.logicalDpiX() / 96.0;
        p.scale(scale, scale);
        QFont font(QStringLiteral("Arial"));
        // The point size is divided by the same ratio: 8 × 96 / 1200 = 0.64 at 1200 dpi.
        font.setPointSizeF(8 * 96.0 / writer.logicalDpiY());
        p.setFont(font);
        for (int i = 0; i < doc.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            // Only text elements are painted; any other kind is skipped.
            for (const ReportElement &e : doc.pages.at(i).elements)
                if (e.kind == ReportElement::Text)
                    p.drawText(e.origin, e.text);
        }
    }
}

} // namespace

BENCHMARK(BM_ColunarLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColunarLayoutAndPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPdfWriter)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
