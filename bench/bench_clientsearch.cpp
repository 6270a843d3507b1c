// The two client searches on an office of 100,000 clients (QUINTOR_BENCH_CLIENTS changes it):
//   - the refined search with every box empty (every column of the register, the
//     classification worked out per row, ordered by name) against a bare forward-only
//     QSqlQuery of the same SELECT that reads every value;
//   - the picker's searches (code, CNPJ and name boxes) against the bare LIKE query the
//     picker's statement replaces (no escaping, no case folding, no cast).
// The backend comes from QUINTOR_TEST_BACKEND; run one benchmark program at a time:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_clientsearch
#include "BareSelect.h"
#include "TestDb.h"

#include "clients/TFormDlgPesqClientes.h"
#include "clients/TFormDlgPesqClientesRefinada.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/FieldFormatting.h"
#include "framework/ScriptedUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace quintor;

namespace {

QSqlDatabase db() { return QSqlDatabase::database(); }

void runBare(benchmark::State &state, const QString &sql) { bench::runBareSelect(state, db(), sql); }

// The refined search's SELECT as the window composes it with every box empty.
QString refinedSelect()
{
    TFormDlgPesqClientesRefinada form;
    form.QueryPesq->setSQLOrder({QStringLiteral("CNOME")});
    return form.QueryPesq->compose();
}

void BM_RefinedBare(benchmark::State &state) { runBare(state, refinedSelect()); }

void BM_RefinedSearchEveryBoxEmpty(benchmark::State &state)
{
    TFormDlgPesqClientesRefinada form;
    form.RadioOrdemNome->setChecked(true);
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();  // freeing the previous list is not part of searching
        form.QueryPesq->close();
        state.ResumeTiming();
        if (!form.Pesquisa()) {
            state.SkipWithError("search refused");
            break;
        }
        rows += form.QueryPesq->recordCount();
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
}

// The picker's boxes: 0 code, 1 CNPJ/CPF, 2 name.
struct PickerCase {
    int tag;
    const char *typed;
    const char *bareCondition;
};
const PickerCase kPicker[] = {
    {0, "12", "CAST(cCodReduzido AS TEXT) LIKE '%12%'"},
    {1, "12.3", "cCodCliente LIKE '%12.3%'"},
    {2, "SILVA", "UPPER(cNome) LIKE '%SILVA%'"},
};

void BM_PickerBare(benchmark::State &state)
{
    const PickerCase &c = kPicker[state.range(0)];
    runBare(state, QStringLiteral("SELECT cCodReduzido, cNome, cCodCliente, cFone, cContato FROM Clientes WHERE %1 "
                                  "ORDER BY cCodReduzido")
                       .arg(QLatin1String(c.bareCondition)));
    state.SetLabel(c.bareCondition);
}

void BM_PickerSearch(benchmark::State &state)
{
    const PickerCase &c = kPicker[state.range(0)];
    TFormDlgPesqClientes picker;
    QLineEdit *boxes[] = {picker.Edit5, picker.Edit1, picker.Edit2};
    QLineEdit *box = boxes[c.tag];
    box->setText(QLatin1String(c.typed));
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        picker.QueryPesq->close();
        state.ResumeTiming();
        picker.pesquisa(box);
        rows += picker.QueryPesq->recordCount();
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
    state.SetLabel(qPrintable(picker.QueryPesq->SQLWhere().join(QLatin1Char(' '))));
}

} // namespace

BENCHMARK(BM_RefinedBare)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_RefinedSearchEveryBoxEmpty)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickerBare)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PickerSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TestDatabase database;
    ensureFieldFormatting();
    ensureSchema(db());
    ScaleOptions options;
    options.clients = qEnvironmentVariableIsSet("QUINTOR_BENCH_CLIENTS") ? qEnvironmentVariableIntValue("QUINTOR_BENCH_CLIENTS")
                                                                        : 100000;
    options.seed = 2024;
    options.revenueMonths = 0;  // the searches read clients only
    options.activityMonths = 0;
    try {
        QElapsedTimer timer;
        timer.start();
        const ScaleSummary summary = ScaleDataGenerator(db(), options).generate();
        std::fprintf(stderr, "office of %d clients generated in %.1f s\n", summary.clients,
                     double(timer.elapsed()) / 1000.0);
    } catch (const QuintorError &e) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(e.text()));
        return 2;
    }
    ScopedScriptedUi scripted;  // a message box would be a failure, not a wait
    benchmark::AddCustomContext("backend", test::backendName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return scripted->failures().isEmpty() ? 0 : 1;
}
