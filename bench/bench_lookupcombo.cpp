// The client drop-down of the billing screens over an office of 100,000 clients (92,000 of
// them active): opening it (the shared active-client list read, the drop-down filled and its
// list shown) next to the bare SELECT of the same list read row by row through Qt SQL.
// Moving between records with the drop-down following is measured in bench_locate.
//
// Runs on the backend of QUINTOR_TEST_BACKEND ("sqlite", the default, or "postgres" with the
// server of QUINTOR_PG_HOST/PORT/USER), in a database of its own:
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_lookupcombo
// QUINTOR_BENCH_CLIENTS changes the size of the office.
#include "BareSelect.h"
#include "BenchOffice.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/TdmDB.h"
#include "framework/DBLookupComboBox.h"
#include "framework/ScriptedUi.h"

#include <QAbstractItemView>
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

QSqlDatabase db() { return QSqlDatabase::database(); }

// The shared list's SELECT, every value of every row read, as the drop-down needs them.
void BM_BareSelect(benchmark::State &state)
{
    bench::runBareClientSelect(state, db());
}
BENCHMARK(BM_BareSelect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A billing record bound to the drop-down: its client is one of the list.
std::unique_ptr<DataSet> billingRecord()
{
    auto record = std::make_unique<DataSet>(db());
    record->setSql(QStringLiteral("SELECT CCODREDUZIDO, CNOME FROM CLIENTES WHERE CSITUACAO = 'A' "
                                  "ORDER BY CCODREDUZIDO DESC"));
    record->setReadOnly(true);
    record->open();
    return record;
}

// The list read, the drop-down filled and positioned on the record's client, its list shown
// and painted, then closed.
void openCombo(DataSet &list, DataSet &record, benchmark::State &state)
{
    DBLookupComboBox combo;
    combo.setListSource(&list);
    combo.setKeyField(QStringLiteral("CCODREDUZIDO"));
    combo.setListField(QStringLiteral("CNOME"));
    combo.setDataSet(&record);
    combo.setDataField(QStringLiteral("CCODREDUZIDO"));
    combo.show();
    combo.showPopup();
    QCoreApplication::processEvents();
    if (combo.count() != list.recordCount() + 1 || combo.currentIndex() <= 0)
        state.SkipWithError("the drop-down does not show the record's client");
    combo.hidePopup();
}

void BM_LookupComboOpen(benchmark::State &state)
{
    auto record = billingRecord();
    DataSet list(db());
    list.setSql(TdmDB::sqlClientes());
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();  // freeing the previous rows is not part of opening
        list.close();
        state.ResumeTiming();
        list.open();
        openCombo(list, *record, state);
        rows += list.recordCount();
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_LookupComboOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The drop-down's own share: the list already read (the shared list of the data module).
void BM_LookupComboOpenOnSharedList(benchmark::State &state)
{
    auto record = billingRecord();
    DataSet list(db());
    list.setSql(TdmDB::sqlClientes());
    list.open();
    for (auto _ : state)
        openCombo(list, *record, state);
}
BENCHMARK(BM_LookupComboOpenOnSharedList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return bench::runOfficeBenchmarks(argc, argv); }
