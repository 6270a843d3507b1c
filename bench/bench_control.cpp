// The control reports on a generated office (QUINTOR_BENCH_CLIENTS clients, 100,000 without
// it), each against its yardstick:
// - "Por Responsáveis": its rows (the aggregate statement read into the report's source, the
//   total added) against the same statement iterated bare;
// - a routine list (accounting by group) and a routine form (tax invoice collection, with the
//   regime classification): their rows against their bare SELECT, and the report laid out
//   (pages with group headers; compare sizes to see it grow linearly);
// - the couriers' timetable: built in memory against the five weekday SELECTs a per-day
//   statement would run.
#include "BareSelect.h"
#include "BenchOffice.h"
#include "control/CollectionTimetable.h"
#include "control/ControlReports.h"
#include "control/FixedValuesByDepartment.h"
#include "control/QueryRows.h"
#include "control/RoutineFormCommands.h"
#include "control/RoutineListCommands.h"

using namespace quintor;

namespace {

const QString kRoutineList = QStringLiteral("PorGrupo1");
const QString kRoutineForm = QStringLiteral("ColetadeNFdeCompraevendaeNFdeServios2");

void BM_PorResponsaveisBareStatement(benchmark::State &state)
{
    bench::runBareSelect(state, QSqlDatabase::database(), FixedValuesByDepartment::statement());
}

void BM_PorResponsaveisRows(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FixedValuesByDepartment::read(QSqlDatabase::database())->recordCount());
}

void BM_RoutineListBareSelect(benchmark::State &state)
{
    bench::runBareSelect(state, QSqlDatabase::database(), routineListCommand(kRoutineList)->statement);
}

void BM_RoutineListRows(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            readRows(QSqlDatabase::database(), routineListCommand(kRoutineList)->statement)->recordCount());
}

void BM_RoutineListLayout(benchmark::State &state)
{
    auto report = criaRelatorioControle(kRoutineList);
    for (auto _ : state) {
        const report::ReportDocument doc = report->layout();
        state.counters["pages"] = doc.pageCount();
    }
}

void BM_RoutineFormBareSelect(benchmark::State &state)
{
    bench::runBareSelect(state, QSqlDatabase::database(), routineFormCommand(kRoutineForm)->statement());
}

// The form's report with its rows read and classified (the layout is not included).
void BM_RoutineFormRows(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(criaRelatorioControle(kRoutineForm)->rows()->recordCount());
}

void BM_RoutineFormLayout(benchmark::State &state)
{
    auto report = criaRelatorioControle(kRoutineForm);
    for (auto _ : state) {
        const report::ReportDocument doc = report->layout();
        state.counters["pages"] = doc.pageCount();
    }
}

// The floor of a per-weekday timetable: one SELECT of each day's clients, in code order.
void BM_TimetableFiveWeekdaySelects(benchmark::State &state)
{
    static const char *const flags[] = {"CCOLETASEG", "CCOLETATER", "CCOLETAQUA", "CCOLETAQUI", "CCOLETASEX"};
    const QSqlDatabase db = QSqlDatabase::database();
    for (auto _ : state) {
        qint64 rows = 0;
        for (const char *flag : flags) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT CCODREDUZIDO, CNOME, CCOLETASEG, CCOLETATER, CCOLETAQUA, CCOLETAQUI, "
                                  "CCOLETASEX, CRESPONSAVEL_ENTREGA FROM CLIENTES WHERE CSITUACAO = 'A' AND %1 = 'S' "
                                  "ORDER BY CCODREDUZIDO")
                       .arg(QLatin1String(flag)));
            QVariant v;
            while (q.next()) {
                for (int i = 0; i < 8; ++i)
                    v = q.value(i);
                ++rows;
            }
            benchmark::DoNotOptimize(v);
        }
        state.counters["rows"] = double(rows);
    }
}

void BM_TimetableInMemory(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CollectionTimetable::read(QSqlDatabase::database(), CollectionTimetable::Order::ByCode, QString())
                ->recordCount());
}

}  // namespace

BENCHMARK(BM_PorResponsaveisBareStatement)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PorResponsaveisRows)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RoutineListBareSelect)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RoutineListRows)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RoutineListLayout)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RoutineFormBareSelect)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RoutineFormRows)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RoutineFormLayout)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TimetableFiveWeekdaySelects)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TimetableInMemory)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char **argv)
{
    return bench::runOfficeBenchmarks(argc, argv);
}
