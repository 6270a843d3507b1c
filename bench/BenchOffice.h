#pragma once
// The office the client benchmarks run on, generated once at start by the scale generator
// in this process's test database: QUINTOR_BENCH_CLIENTS clients (the benchmark's own number
// without it) and, unless asked for, no revenue and no year of activity.

#include "TestDb.h"

#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"

#include <QElapsedTimer>
#include <QSqlDatabase>

#include <cstdio>

namespace quintor::bench {

struct OfficeSize {
    int clients = 100000;
    int revenueMonths = 0;
    int activityMonths = 0;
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

} // namespace quintor::bench
