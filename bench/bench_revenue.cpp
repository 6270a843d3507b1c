// The gross revenue registry over a year of an office of 5,000 clients: opening the screen
// (its client and revenue type lists, every row of RECEITAS_BRUTAS with the client's name and
// the type's description looked up, the list tab laid out) against reading the same SELECT
// row by row with a bare forward-only QSqlQuery.
//
// Runs on the backend of QUINTOR_TEST_BACKEND ("sqlite", the default, or "postgres"):
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_revenue
// QUINTOR_BENCH_CLIENTS changes the office's size.
#include "TestDb.h"

#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/FieldFormatting.h"
#include "taxes/TFormMovReceitasBrutas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace quintor;

namespace {

QString g_registrySql;
int g_rows = 0;

void BM_BareSelect(benchmark::State &state)
{
    for (auto _ : state) {
        QSqlQuery q(QSqlDatabase::database());
        q.setForwardOnly(true);
        if (!q.exec(g_registrySql)) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            break;
        }
        const int columns = q.record().count();
        QVariant v;
        int rows = 0;
        while (q.next()) {
            for (int i = 0; i < columns; ++i)
                v = q.value(i);
            ++rows;
        }
        benchmark::DoNotOptimize(v);
        if (rows != g_rows)
            state.SkipWithError("wrong row count");
    }
    state.counters["rows"] = g_rows;
}

void BM_RegistryOpen(benchmark::State &state)
{
    std::unique_ptr<TFormMovReceitasBrutas> form;
    for (auto _ : state) {
        state.PauseTiming();  // closing the previous screen is not part of opening one
        form.reset();
        state.ResumeTiming();
        form = std::make_unique<TFormMovReceitasBrutas>();
        form->show();
        form->mudarPagina(1);
        QCoreApplication::processEvents();  // lays out and paints the list
        if (form->QueryMain->recordCount() != g_rows)
            state.SkipWithError("wrong row count");
    }
    state.counters["rows"] = g_rows;
}

} // namespace

BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RegistryOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    test::TestDatabase database;
    ensureFieldFormatting();
    ensureSchema(QSqlDatabase::database());
    ScaleOptions options;
    options.clients = qEnvironmentVariableIsSet("QUINTOR_BENCH_CLIENTS") ? qEnvironmentVariableIntValue("QUINTOR_BENCH_CLIENTS")
                                                                        : 5000;
    options.seed = 2024;
    options.revenueMonths = 12;
    options.activityMonths = 0;
    try {
        QElapsedTimer timer;
        timer.start();
        const ScaleSummary summary = ScaleDataGenerator(QSqlDatabase::database(), options).generate();
        g_rows = summary.revenueRows;
        std::fprintf(stderr, "office of %d clients (%d revenue rows) generated in %.1f s\n", summary.clients,
                     summary.revenueRows, double(timer.elapsed()) / 1000.0);
        TFormMovReceitasBrutas form;
        g_registrySql = form.QueryMain->compose();
    } catch (const QuintorError &e) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(e.text()));
        return 2;
    }
    benchmark::AddCustomContext("backend", test::backendName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
