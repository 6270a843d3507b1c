// Finding a record by key in a list of 100,000 clients, as the jobs that walk one list and
// look each row up in another do: DataSet::locate and DataSet::lookup by the client's code
// (the first look-up scans, the second builds a hash of the key, the rest use it), the cost
// of those first two after the list is read again, and a record move followed by the client
// drop-down, with lists of 1,000 and of 100,000 clients (a move finds the client's entry
// through a hash, whatever the list's size).
//
// Runs on the backend of QUINTOR_TEST_BACKEND ("sqlite", the default, or "postgres" with the
// server of QUINTOR_PG_HOST/PORT/USER), in a database of its own:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_locate
// QUINTOR_BENCH_CLIENTS changes the size of the office.
#include "BenchOffice.h"

#include "db/DataSet.h"
#include "framework/DBLookupComboBox.h"
#include "framework/ScriptedUi.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace quintor;

namespace {

QSqlDatabase db() { return QSqlDatabase::database(); }

const QString kKey = QStringLiteral("CCODREDUZIDO");

// Every client (active or not) with its code and name, in the order of names; the argument
// limits the list to the clients whose code is at most that number.
std::unique_ptr<DataSet> clientList(int upToCode)
{
    auto list = std::make_unique<DataSet>(db());
    list->setSql(QStringLiteral("SELECT CCODREDUZIDO, CNOME FROM CLIENTES WHERE CCODREDUZIDO <= %1 ORDER BY CNOME")
                     .arg(upToCode));
    list->setReadOnly(true);
    list->open();
    return list;
}

// The keys of the list's rows in an order unrelated to the list's (a fixed stride through
// them), so that consecutive look-ups land far apart.
std::vector<QVariant> scatteredKeys(DataSet &list)
{
    std::vector<QVariant> keys;
    const int n = list.recordCount();
    keys.reserve(n);
    const int stride = 7919;  // a prime: visits every row once when n is not a multiple of it
    for (int i = 0, row = 0; i < n; ++i, row = (row + stride) % n) {
        list.setRecNo(row);
        keys.push_back(list.fieldValue(kKey));
    }
    return keys;
}

void BM_LocateByKey(benchmark::State &state)
{
    auto list = clientList(int(state.range(0)));
    const std::vector<QVariant> keys = scatteredKeys(*list);
    size_t i = 0;
    for (auto _ : state) {
        if (!list->locate(kKey, {keys[i]})) {
            state.SkipWithError("a client's code was not found");
            break;
        }
        i = (i + 1) % keys.size();
    }
    state.counters["list"] = double(list->recordCount());
}
BENCHMARK(BM_LocateByKey)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_LookupByKey(benchmark::State &state)
{
    auto list = clientList(int(state.range(0)));
    const std::vector<QVariant> keys = scatteredKeys(*list);
    const QString name = QStringLiteral("CNOME");
    size_t i = 0;
    for (auto _ : state) {
        const QVariant value = list->lookup(kKey, {keys[i]}, name);
        if (value.isNull()) {
            state.SkipWithError("a client's name was not found");
            break;
        }
        benchmark::DoNotOptimize(value);
        i = (i + 1) % keys.size();
    }
    state.counters["list"] = double(list->recordCount());
}
BENCHMARK(BM_LookupByKey)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What a job pays once per reading of the list: the first look-up (a scan) and the second
// (which builds the hash). Reading the list again is left out of the time.
void BM_FirstTwoLocatesAfterReading(benchmark::State &state)
{
    auto list = clientList(int(state.range(0)));
    const std::vector<QVariant> keys = scatteredKeys(*list);
    const QVariant last = keys.back();
    for (auto _ : state) {
        state.PauseTiming();
        list->close();
        list->open();
        state.ResumeTiming();
        benchmark::DoNotOptimize(list->locate(kKey, {last}));
        benchmark::DoNotOptimize(list->locate(kKey, {keys.front()}));
    }
    state.counters["list"] = double(list->recordCount());
}
// Few iterations: reading the list again, outside the time, costs far more than what is timed.
BENCHMARK(BM_FirstTwoLocatesAfterReading)->Arg(1000)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond);

// One move to the next record (back to the first at the end), the drop-down following it;
// the argument is the number of clients in the drop-down's list.
void BM_RecordMoveFollowedByCombo(benchmark::State &state)
{
    auto list = clientList(int(state.range(0)));
    auto record = clientList(1000);
    DBLookupComboBox combo;
    combo.setListSource(list.get());
    combo.setKeyField(kKey);
    combo.setListField(QStringLiteral("CNOME"));
    combo.setDataSet(record.get());
    combo.setDataField(kKey);
    combo.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (record->recNo() == record->recordCount() - 1)
            record->first();
        else
            record->next();
        benchmark::DoNotOptimize(combo.currentIndex());
    }
    if (combo.keyValue() != record->fieldValue(kKey))
        state.SkipWithError("the drop-down did not follow the record");
    state.counters["list"] = double(list->recordCount());
}
BENCHMARK(BM_RecordMoveFollowedByCombo)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return bench::runOfficeBenchmarks(argc, argv); }
