#pragma once
// The office the client benchmarks run on, generated once at start by the scale generator
// in this process's test database: QUINTOR_BENCH_CLIENTS clients (the benchmark's own number
// without it) and, unless asked for, no revenue and no year of activity.

#include "TestDb.h"

#include "db/DbError.h"
#include "framework/ScriptedUi.h"
#include "db/ScaleData.h"
#include "db/Schema.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

namespace quintor::bench {

struct OfficeSize {
    int clients = 100000;
    int revenueMonths = 0;
    int activityMonths = 0;
    QDate today;  // invalid: the current date
};

// Creates the tables and the office; false (the reason on stderr) when generation fails.
inline bool generateOffice(OfficeSize size)
{
    const QSqlDatabase db = QSqlDatabase::database();
    ensureSchema(db);
    ScaleOptions options;
    options.clients = qEnvironmentVariableIsSet("QUINTOR_BENCH_CLIENTS") ? qEnvironmentVariableIntValue("QUINTOR_BENCH_CLIENTS")
                                                                        : size.clients;
    options.seed = 2024;
    options.revenueMonths = size.revenueMonths;
    options.activityMonths = size.activityMonths;
    options.today = size.today;
    try {
        QElapsedTimer timer;
        timer.start();
        const ScaleSummary summary = ScaleDataGenerator(db, options).generate();
        std::fprintf(stderr, "office of %d clients (%d active, %d revenue rows) generated in %.1f s\n", summary.clients,
                     summary.activeClients, summary.revenueRows, double(timer.elapsed()) / 1000.0);
        return true;
    } catch (const QuintorError &e) {
        std::fprintf(stderr, "generation failed: %s\n", qPrintable(e.text()));
        return false;
    }
}

// main() of a benchmark program on the default office: offscreen unless told otherwise, the
// office generated first (of `size`, then made ready by `prepare`, which says false when it
// could not), a message box counted as a failure instead of waiting for a person.
inline int runOfficeBenchmarks(int argc, char **argv, OfficeSize size = {}, const std::function<bool()> &prepare = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TestDatabase database;
    if (!generateOffice(size) || (prepare && !prepare()))
        return 2;
    ScopedScriptedUi scripted;
    benchmark::AddCustomContext("backend", test::backendName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return scripted->failures().isEmpty() ? 0 : 1;
}

} // namespace quintor::bench
