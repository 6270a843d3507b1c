// The shared client list: opening TdmDB's QueryClientes statement through a DataSet (every row
// fetched, typed fields) against iterating the same SELECT with a bare QSqlQuery that reads
// every value, on an office of 50,000 clients. The backend comes from QUINTOR_TEST_BACKEND.
#include "BareSelect.h"
#include "TestDb.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/TdmDB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace quintor;

namespace {

void BM_BareQuery(benchmark::State &state)
{
    bench::runBareClientSelect(state, QSqlDatabase::database());
}

void BM_DataSetOpen(benchmark::State &state)
{
    DataSet ds(QSqlDatabase::database());
    ds.setSql(TdmDB::sqlClientes());
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();  // freeing the previous rows is not part of opening
        ds.close();
        state.ResumeTiming();
        ds.open();
        rows += ds.recordCount();
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DataSetOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::TestDatabase database;
    ensureSchema(QSqlDatabase::database());
    ScaleOptions options;
    options.clients = 50000;
    options.seed = 2024;
    // The list needs clients only: no revenue and no year of activity unless asked for.
    options.revenueMonths = qEnvironmentVariableIntValue("QUINTOR_BENCH_REVENUE_MONTHS");
    options.activityMonths = qEnvironmentVariableIntValue("QUINTOR_BENCH_ACTIVITY_MONTHS");
    options.clients = qEnvironmentVariableIsSet("QUINTOR_BENCH_CLIENTS") ? qEnvironmentVariableIntValue("QUINTOR_BENCH_CLIENTS")
                                                                        : options.clients;
    try {
        QElapsedTimer timer;
        timer.start();
        const ScaleSummary summary = ScaleDataGenerator(QSqlDatabase::database(), options).generate();
        std::fprintf(stderr, "office of %d clients (%d revenue rows) generated in %.1f s\n", summary.clients,
                     summary.revenueRows, double(timer.elapsed()) / 1000.0);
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
