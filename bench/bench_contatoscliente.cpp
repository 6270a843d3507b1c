// The client's contact windows on an office of 100,000 clients (QUINTOR_BENCH_CLIENTS changes
// it), with a month of occurrences and follow-ups and the phone agenda the generator writes:
//   - the occurrences and the follow-up of one client opened (goal: under 20 ms);
//   - the whole agenda read again after a save, against a bare forward-only QSqlQuery of the
//     same SELECT that reads every value (goal: at most 1.5 times);
//   - the agenda's locate of one keystroke, a name found and a name not found (goal: under
//     50 ms, no statement).
// The backend comes from QUINTOR_TEST_BACKEND; run one benchmark program at a time:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_contatoscliente
#include "BareSelect.h"
#include "TestDb.h"

#include "clients/TFormDlgAgendaTelefonica.h"
#include "clients/TFormDlgFollowUpCliente.h"
#include "clients/TFormDlgRegistroOcorrencia.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/FieldFormatting.h"
#include "framework/ScriptedUi.h"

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

int g_clienteComOcorrencias = 0;
int g_clienteComFollowUp = 0;

int primeiro(const QString &sql)
{
    QSqlQuery q(db());
    return q.exec(sql) && q.next() ? q.value(0).toInt() : 0;
}

void BM_OcorrenciasDoCliente(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        TFormDlgRegistroOcorrencia d(g_clienteComOcorrencias, QStringLiteral("Cliente"));
        rows = d.QueryOcorrencias->recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OcorrenciasDoCliente)->Unit(benchmark::kMillisecond);

void BM_FollowUpDoCliente(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        TFormDlgFollowUpCliente d(g_clienteComFollowUp);
        rows = d.QueryFollowUp->recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FollowUpDoCliente)->Unit(benchmark::kMillisecond);

QString agendaSelect()
{
    TFormDlgAgendaTelefonica d {QString()};
    return d.QueryPesq->compose();
}

void BM_AgendaBare(benchmark::State &state)
{
    bench::runBareSelect(state, db(), agendaSelect());
}
BENCHMARK(BM_AgendaBare)->Unit(benchmark::kMillisecond);

// What a save does to the list: read again and stand on the saved name.
void BM_AgendaReloadAfterSave(benchmark::State &state)
{
    TFormDlgAgendaTelefonica d {QString()};
    d.abreQuery();
    d.QueryPesq->setRecNo(d.QueryPesq->recordCount() / 2);
    const QVariant nome = d.QueryPesq->fieldValue(QStringLiteral("CNOME"));
    for (auto _ : state)
        d.recarrega(nome);
    state.counters["rows"] = d.QueryPesq->recordCount();
}
BENCHMARK(BM_AgendaReloadAfterSave)->Unit(benchmark::kMillisecond);

void agendaLocate(benchmark::State &state, const QString &texto)
{
    TFormDlgAgendaTelefonica d {QString()};
    d.abreQuery();
    const StatementCounter statements(db());
    for (auto _ : state) {
        d.QueryPesq->first();
        d.localiza(texto);
    }
    state.counters["statements"] = double(statements.count());
}

void BM_AgendaLocateFound(benchmark::State &state)
{
    // A name near the end of the list: the scan goes almost all the way.
    TFormDlgAgendaTelefonica d {QString()};
    d.abreQuery();
    d.QueryPesq->last();
    agendaLocate(state, d.QueryPesq->fieldValue(QStringLiteral("CNOME")).toString().left(6).toLower());
}
BENCHMARK(BM_AgendaLocateFound)->Unit(benchmark::kMillisecond);

void BM_AgendaLocateNotFound(benchmark::State &state) { agendaLocate(state, QStringLiteral("zzzzqq")); }
BENCHMARK(BM_AgendaLocateNotFound)->Unit(benchmark::kMillisecond);

} // namespace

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
    options.revenueMonths = 0;
    options.activityMonths = 1;  // a month of contacts is enough for one client's windows
    try {
        QElapsedTimer timer;
        timer.start();
        const ScaleSummary summary = ScaleDataGenerator(db(), options).generate();
        std::fprintf(stderr, "office of %d clients (%d occurrences, %d follow-ups, %d agenda rows) generated in %.1f s\n",
                     summary.clients, summary.occurrences, summary.followUps, summary.agendaRows,
                     double(timer.elapsed()) / 1000.0);
    } catch (const QuintorError &e) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(e.text()));
        return 2;
    }
    // The client with the most rows of each list, picked from the middle of the codes.
    g_clienteComOcorrencias = primeiro(QStringLiteral(
        "SELECT CODIGO_CLIENTE FROM OCORRENCIA_CLIENTES GROUP BY CODIGO_CLIENTE ORDER BY COUNT(*) DESC, CODIGO_CLIENTE"));
    g_clienteComFollowUp = primeiro(
        QStringLiteral("SELECT CLIENTE FROM CLIENTES_FOLLOW_UP GROUP BY CLIENTE ORDER BY COUNT(*) DESC, CLIENTE"));
    ScopedScriptedUi scripted;  // a message box would be a failure, not a wait
    benchmark::AddCustomContext("backend", test::backendName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return scripted->failures().isEmpty() ? 0 : 1;
}
