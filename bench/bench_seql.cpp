// Named counters: one allocation through SequenceCounter (what TdmDB::Seql runs) against the
// bare atomic statement it wraps, prepared once, on the same connection. The backend comes
// from QUINTOR_TEST_BACKEND ("sqlite" or "postgres", the server of scripts/with-pg.sh).
#include "TestDb.h"

#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Seql.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace quintor;

namespace {

void BM_BareStatement(benchmark::State &state)
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.prepare(SequenceCounter::statement())) {
        state.SkipWithError(qPrintable(q.lastError().text()));
        return;
    }
    const QString key = QStringLiteral("BENCH_BARE");
    int last = 0;
    for (auto _ : state) {
        q.bindValue(0, key);
        if (!q.exec() || !q.next()) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            break;
        }
        last = q.value(0).toInt();
        q.next();
        q.finish();
    }
    benchmark::DoNotOptimize(last);
    state.SetItemsProcessed(state.iterations());
}

void BM_Seql(benchmark::State &state)
{
    SequenceCounter counter(QSqlDatabase::database());
    const QString key = QStringLiteral("BENCH_SEQL");
    int last = 0;
    try {
        for (auto _ : state)
            last = counter.next(key);
    } catch (const QuintorError &e) {  // a counter that cannot hand out a number throws
        state.SkipWithError(qPrintable(e.text()));
    }
    benchmark::DoNotOptimize(last);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_BareStatement)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Seql)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    test::TestDatabase database;
    ensureSchema(QSqlDatabase::database());
    benchmark::AddCustomContext("backend", test::backendName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
