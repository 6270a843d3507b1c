// The client register on an office of 100,000 clients (the scale generator's), each measure
// beside the bare work it stands on:
//   - the register opened and shown with its list, against the same SELECT of the same
//     columns (ordered by code) read value by value with a plain QSqlQuery;
//   - locating by name as each key is typed (in memory, no statement), worst case included
//     (a prefix that matches nothing scans every row);
//   - the name filter (Enter), against the bare LIKE '%...%' query of the same columns;
//   - the save of one client (user stamp, update, the look-up of its Simples table).
//
// Runs on the backend of QUINTOR_TEST_BACKEND ("sqlite", the default, or "postgres" with the
// server of QUINTOR_PG_HOST/PORT/USER), in a database of its own:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_clientregister
// QUINTOR_BENCH_CLIENTS changes the number of clients.
#include "TestDb.h"
#include "TestIni.h"

#include "clients/TFormCadCli.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "db/TdmDB.h"
#include "framework/FieldFormatting.h"
#include "framework/ScriptedUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace quintor;

namespace {

// The data module the register works with (its connection, counters and shared lists).
TdmDB *fixture = nullptr;
int clientes = 100000;

// The statement the register opens, composed by the register itself.
QString selectDoCadastro(const QStringList &where = {})
{
    TFormCadCli form(*fixture);
    form.QueryMain->setSQLWhere(where);
    return form.QueryMain->compose();
}

// Every value of every row, as no data set could read faster.
qint64 readAll(const QString &sql, benchmark::State &state)
{
    QSqlQuery q(fixture->database());
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        state.SkipWithError(qPrintable(q.lastError().text()));
        return 0;
    }
    const int columns = q.record().count();
    qint64 rows = 0;
    QVariant v;
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            v = q.value(i);
        ++rows;
    }
    benchmark::DoNotOptimize(v);
    return rows;
}

void settle()
{
    QCoreApplication::processEvents();  // lays out and paints the grid
}

void BM_BareSelectOfTheRegister(benchmark::State &state)
{
    const QString sql = selectDoCadastro();
    qint64 rows = 0;
    for (auto _ : state)
        rows = readAll(sql, state);
    state.counters["rows"] = double(rows);
}

void BM_RegisterOpenedWithListShown(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TFormCadCli>(*fixture);
        form->show();
        form->mudarPagina(1);
        settle();
        rows = form->QueryMain->recordCount();
        state.PauseTiming();  // freeing the rows is not part of opening
        form->hide();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

// The register's query alone (its statement, look-up fields and all), opened and closed:
// what the data layer adds to the bare read, without the form.
void queryOnly(benchmark::State &state, const QStringList &where)
{
    TFormCadCli form(*fixture);
    form.QueryMain->setSQLWhere(where);
    int rows = 0;
    for (auto _ : state) {
        form.QueryMain->open();
        rows = form.QueryMain->recordCount();
        state.PauseTiming();
        form.QueryMain->close();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void BM_QueryOfTheRegisterOnly(benchmark::State &state)
{
    queryOnly(state, {});
}

// One keystroke: the text grows from 1 to 4 letters, then starts again.
void locate(benchmark::State &state, const QStringList &texts)
{
    TFormCadCli form(*fixture);
    form.show();
    form.mudarPagina(1);
    settle();
    StatementCounter statements(fixture->database());
    qsizetype i = 0;
    for (auto _ : state) {
        form.EditNomeChange(texts[i]);
        i = (i + 1) % texts.size();
    }
    state.counters["statements"] = double(statements.count());
    form.hide();
}

void BM_LocateByNamePerKey(benchmark::State &state)
{
    locate(state, {QStringLiteral("s"), QStringLiteral("si"), QStringLiteral("sil"), QStringLiteral("silv")});
}

void BM_LocateByNamePerKeyNoMatch(benchmark::State &state)
{
    locate(state, {QStringLiteral("z"), QStringLiteral("zq"), QStringLiteral("zqx"), QStringLiteral("zqxw")});
}

QStringList condicaoSilva()
{
    const SqlDialect &dialect = SqlDialect::of(fixture->database());
    return {dialect.likeInsensitive(QStringLiteral("CNOME"), SqlDialect::likeLiteral(QStringLiteral("SILVA"), true, true))
            + SqlDialect::likeEscapeClause()};
}

void BM_BareLikeOfTheFilter(benchmark::State &state)
{
    const QString sql = selectDoCadastro(condicaoSilva());
    qint64 rows = 0;
    for (auto _ : state)
        rows = readAll(sql, state);
    state.counters["rows"] = double(rows);
}

void BM_QueryOfTheFilterOnly(benchmark::State &state)
{
    queryOnly(state, condicaoSilva());
}

void BM_NameFilter(benchmark::State &state)
{
    TFormCadCli form(*fixture);
    form.show();
    form.mudarPagina(1);
    settle();
    form.EditNome->setText(QStringLiteral("silva"));
    for (auto _ : state) {
        form.FiltrarNome();
        settle();
    }
    state.counters["rows"] = double(form.QueryMain->recordCount());
    form.hide();
}

void BM_SaveOneClient(benchmark::State &state)
{
    TFormCadCli form(*fixture);
    form.show();
    settle();
    form.QueryMain->setRecNo(form.QueryMain->recordCount() / 2);
    StatementCounter statements(fixture->database());
    int n = 0;
    for (auto _ : state) {
        form.Alterar();
        form.QueryMain->setFieldValue(QStringLiteral("CCONTATO"), QStringLiteral("CONTATO %1").arg(++n));
        form.Gravar();
    }
    state.counters["statements/save"] = double(statements.count()) / double(state.iterations());
    form.hide();
}

} // namespace

BENCHMARK(BM_BareSelectOfTheRegister)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QueryOfTheRegisterOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RegisterOpenedWithListShown)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LocateByNamePerKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateByNamePerKeyNoMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLikeOfTheFilter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QueryOfTheFilterOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_NameFilter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveOneClient)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TestDatabase database;
    ensureSchema(QSqlDatabase::database());
    ensureFieldFormatting();
    if (qEnvironmentVariableIsSet("QUINTOR_BENCH_CLIENTS"))
        clientes = qEnvironmentVariableIntValue("QUINTOR_BENCH_CLIENTS");
    ScaleOptions options;
    options.clients = clientes;
    options.seed = 2024;
    options.revenueMonths = 0;
    options.activityMonths = 0;
    try {
        QElapsedTimer timer;
        timer.start();
        const ScaleSummary summary = ScaleDataGenerator(QSqlDatabase::database(), options).generate();
        std::fprintf(stderr, "office of %d clients generated in %.1f s\n", summary.clients,
                     double(timer.elapsed()) / 1000.0);
    } catch (const QuintorError &e) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(e.text()));
        return 2;
    }
    QTemporaryDir dir;
    TdmDB::Options o;
    o.iniPath = test::writeTestDatabaseIni(dir);
    o.programFolder = dir.path();
    TdmDB dm(o);
    dm.setLoginIdentity({QStringLiteral("GER01"), QStringLiteral("G1")});
    fixture = &dm;
    ScopedScriptedUi scripted;  // no box waits for anyone
    benchmark::AddCustomContext("backend", test::backendName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
