// Generating an office: 2,000 clients (QUINTOR_BENCH_CLIENTS) with a year of revenue and a
// year of activity, into a fresh database each time, and the bulk update of one column of
// every client. The backend comes from QUINTOR_TEST_BACKEND ("sqlite" or "postgres", the
// server of scripts/with-pg.sh).
#include "TestDb.h"

#include "db/BulkWriter.h"
#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace quintor;

namespace {

// Read on every call, so QUINTOR_BENCH_CLIENTS overrides the 2,000 clients; the seed and the date
// of today are fixed, so every generation gets the same options.
ScaleOptions officeOptions()
{
    ScaleOptions options;
    options.clients = qEnvironmentVariableIsSet("QUINTOR_BENCH_CLIENTS") ? qEnvironmentVariableIntValue("QUINTOR_BENCH_CLIENTS")
                                                                        : 2000;
    options.seed = 2024;
    options.today = QDate(2025, 6, 15);
    return options;
}

// Recreates the test database and then builds the schema, so each generation starts from empty
// tables.
void freshDatabase()
{
    test::TestDatabase::recreate();
    ensureSchema(QSqlDatabase::database());
}

void BM_GenerateOffice(benchmark::State &state)
{
    ScaleSummary summary;
    for (auto _ : state) {
        // Rebuilding the database is kept out of the timing.
        state.PauseTiming();
        freshDatabase();
        state.ResumeTiming();
        try {
            summary = ScaleDataGenerator(QSqlDatabase::database(), officeOptions()).generate();
        } catch (const QuintorError &e) {
            // A failed generation ends the run with its error text instead of timing a partial
            // office.
            state.SkipWithError(qPrintable(e.text()));
            break;
        }
    }
    // The counts come from the last generation.
    state.counters["clients"] = summary.clients;
    state.counters["billing_entries"] = summary.billingEntries;
    state.counters["revenue_rows"] = summary.revenueRows;
    state.counters["protocols"] = summary.protocols;
    state.counters["process_steps"] = summary.processSteps;
}

// One value column of every client set by key, in one job.
void BM_BulkUpdateClients(benchmark::State &state)
{
    freshDatabase();
    ScaleOptions options = officeOptions();
    // Clients only: no revenue and no activity months.
    options.activityMonths = 0;
    options.revenueMonths = 0;
    const ScaleSummary summary = ScaleDataGenerator(QSqlDatabase::database(), options).generate();
    QList<QVariantList> rows;
    // One row per key from 1 to the clients' count, as (key, text): 2,000 clients give (1,
    // 'ATUALIZADO 1') to (2000, 'ATUALIZADO 2000').
    for (int code = 1; code <= summary.clients; ++code)
        rows << QVariantList{code, QStringLiteral("ATUALIZADO %1").arg(code)};
    BulkResult result;
    for (auto _ : state) {
        try {
            // CCODREDUZIDO is the key column and COBSERVACOES the one set; each iteration writes
            // the same rows again.
            result = bulkUpdate(QSqlDatabase::database(), QStringLiteral("CLIENTES"), {QStringLiteral("CCODREDUZIDO")},
                                {QStringLiteral("COBSERVACOES")}, rows);
        } catch (const QuintorError &e) {
            state.SkipWithError(qPrintable(e.text()));
            break;
        }
    }
    state.counters["rows"] = result.rowsAffected;
    state.counters["statements"] = result.statements;
}

} // namespace

// One iteration per repetition, since each one generates a whole office; three repetitions,
// aggregates only.
BENCHMARK(BM_GenerateOffice)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_BulkUpdateClients)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::TestDatabase database;
    benchmark::AddCustomContext("backend", test::backendName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
