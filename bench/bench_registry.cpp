// A registry screen over a table of 50,000 rows (the client groups): opening it with the list
// shown, sorting the list by a column, and exporting the list to .xlsx, each next to the
// bare work it stands on: the same SELECT (with the same ORDER BY) read row by row through Qt
// SQL, and the same cells written with libxlsxwriter alone.
//
// Runs on the backend of QUINTOR_TEST_BACKEND ("sqlite", the default, or "postgres" with the
// server of QUINTOR_PG_HOST/PORT/USER), in a database of its own:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_registry
#include "TestDb.h"

#include "clients/TFormCadGrupos.h"
#include "db/DataSetTableModel.h"
#include "db/Database.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/DBGrid.h"
#include "framework/ExportaGrade.h"
#include "framework/ScriptedUi.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace quintor;

namespace {

constexpr int kRows = 50000;

void fillGroups()
{
    QSqlDatabase db = QSqlDatabase::database();
    execStatement(db, QStringLiteral("DELETE FROM GRUPOS"));
    db.transaction();
    BulkInserter insert(db, QStringLiteral("GRUPOS"), {QStringLiteral("COD_GRU"), QStringLiteral("DES_GRU")});
    QRandomGenerator random(7);
    static const char *const words[] = {"COMERCIO", "INDUSTRIA", "SERVICOS", "TRANSPORTE", "CONSTRUCAO",
                                        "AGRONEGOCIO", "SAUDE", "EDUCACAO", "TECNOLOGIA", "ALIMENTOS"};
    for (int i = 1; i <= kRows; ++i) {
        const QString desc = QStringLiteral("%1 %2 %3")
                                 .arg(QLatin1String(words[random.bounded(10)]), QLatin1String(words[random.bounded(10)]))
                                 .arg(random.bounded(100000), 5, 10, QLatin1Char('0'));
        insert.add({i, desc});
    }
    insert.flush();
    db.commit();
}

// Reads every row of a statement, as a grid needs every value of every row.
void readAll(const QString &sql, benchmark::State &state)
{
    QSqlQuery q(QSqlDatabase::database());
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        state.SkipWithError("statement failed");
        return;
    }
    int rows = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0));
        benchmark::DoNotOptimize(q.value(1));
        ++rows;
    }
    if (rows != kRows)
        state.SkipWithError("wrong row count");
}

void settle()
{
    QCoreApplication::processEvents();  // lays out and paints the grid
}

void BM_BareSelect(benchmark::State &state)
{
    for (auto _ : state)
        readAll(QStringLiteral("SELECT COD_GRU, DES_GRU FROM GRUPOS"), state);
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond);

// The query of the screen alone, opened and closed (every row fetched into the data set).
void BM_QueryOpenOnly(benchmark::State &state)
{
    for (auto _ : state) {
        TCOQueryFD query(QSqlDatabase::database());
        query.setSQLFields({QStringLiteral("COD_GRU"), QStringLiteral("DES_GRU")});
        query.setSQLTables({QStringLiteral("GRUPOS")});
        query.open();
        if (query.recordCount() != kRows)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_QueryOpenOnly)->Unit(benchmark::kMillisecond);

void BM_RegistryOpenWithListShown(benchmark::State &state)
{
    for (auto _ : state) {
        TFormCadGrupos form;
        form.show();
        form.mudarPagina(1);
        settle();
        if (form.QueryMain->recordCount() != kRows)
            state.SkipWithError("wrong row count");
        form.hide();
    }
}
BENCHMARK(BM_RegistryOpenWithListShown)->Unit(benchmark::kMillisecond);

void BM_BareSelectOrderBy(benchmark::State &state)
{
    for (auto _ : state)
        readAll(QStringLiteral("SELECT COD_GRU, DES_GRU FROM GRUPOS ORDER BY DES_GRU"), state);
}
BENCHMARK(BM_BareSelectOrderBy)->Unit(benchmark::kMillisecond);

void BM_RegistrySortByColumn(benchmark::State &state)
{
    TFormCadGrupos form;
    form.show();
    form.mudarPagina(1);
    settle();
    const int column = form.DBGrid1->tableModel()->columnOf(QStringLiteral("DES_GRU"));
    form.DBGrid1->setSelectedColumn(column);
    for (auto _ : state) {
        form.Classificar();
        settle();
    }
    if (form.QueryMain->SQLOrder() != QStringList{QStringLiteral("DES_GRU")})
        state.SkipWithError("the sort did not apply");
    form.hide();
}
BENCHMARK(BM_RegistrySortByColumn)->Unit(benchmark::kMillisecond);

// The export as the "&Excel" button runs it: the text to the clipboard, the workbook to the
// temporary folder (the desktop's program is not started: the UI seam records the request).
void BM_RegistryExportXlsx(benchmark::State &state)
{
    TFormCadGrupos form;
    form.show();
    form.mudarPagina(1);
    settle();
    for (auto _ : state) {
        const QString path = ExportaGrade(form.DBGrid1, true);
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
    form.hide();
}
BENCHMARK(BM_RegistryExportXlsx)->Unit(benchmark::kMillisecond);

// The workbook alone, written from the grid.
void BM_RegistryWorkbookOnly(benchmark::State &state)
{
    TFormCadGrupos form;
    form.show();
    form.mudarPagina(1);
    settle();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grade.xlsx"));
    for (auto _ : state)
        gravaPlanilhaGrade(form.DBGrid1, path);
    form.hide();
}
BENCHMARK(BM_RegistryWorkbookOnly)->Unit(benchmark::kMillisecond);

// The same cells (a bold header, a number and a text per row, the column widths) written
// with libxlsxwriter from values already in memory.
void BM_BareXlsxWriter(benchmark::State &state)
{
    std::vector<double> codes;
    std::vector<std::string> names;
    QSqlQuery q(QSqlDatabase::database());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT COD_GRU, DES_GRU FROM GRUPOS"));
    while (q.next()) {
        codes.push_back(q.value(0).toDouble());
        names.push_back(q.value(1).toString().toStdString());
    }
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("bare.xlsx")).toStdString();
    for (auto _ : state) {
        lxw_workbook *workbook = workbook_new(path.c_str());
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Grid Data");
        lxw_format *bold = workbook_add_format(workbook);
        format_set_bold(bold);
        worksheet_write_string(sheet, 0, 0, "Código", bold);
        worksheet_write_string(sheet, 0, 1, "Descrição", bold);
        for (size_t r = 0; r < codes.size(); ++r) {
            worksheet_write_number(sheet, lxw_row_t(r + 1), 0, codes[r], nullptr);
            worksheet_write_string(sheet, lxw_row_t(r + 1), 1, names[r].c_str(), nullptr);
        }
        worksheet_set_column(sheet, 0, 0, 10, nullptr);
        worksheet_set_column(sheet, 1, 1, 32, nullptr);
        if (workbook_close(workbook) != LXW_NO_ERROR)
            state.SkipWithError("workbook not written");
    }
}
BENCHMARK(BM_BareXlsxWriter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TestDatabase database;
    ensureSchema(QSqlDatabase::database());
    fillGroups();
    ScopedScriptedUi scripted;  // a message box would be a failure, not a wait
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return scripted->failures().isEmpty() ? 0 : 1;
}
