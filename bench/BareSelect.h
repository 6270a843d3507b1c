#pragma once
// The yardstick of the benchmarks that open a list: the list's SELECT iterated with a bare,
// forward-only QSqlQuery that reads every value of every row, as no data set could do faster.

#include "db/TdmDB.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantList>

#include <benchmark/benchmark.h>

namespace quintor::bench {

// `binds` fill the statement's '?' marks (none: the statement runs as written).
inline void runBareSelect(benchmark::State &state, const QSqlDatabase &db, const QString &sql,
                          const QVariantList &binds = {})
{
    qint64 rows = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok = false;
        if (binds.isEmpty()) {
            ok = q.exec(sql);
        } else if ((ok = q.prepare(sql))) {
            for (const QVariant &v : binds)
                q.addBindValue(v);
            ok = q.exec();
        }
        if (!ok) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            break;
        }
        const int columns = q.record().count();
        QVariant v;
        while (q.next()) {
            for (int i = 0; i < columns; ++i)
                v = q.value(i);
            ++rows;
        }
        benchmark::DoNotOptimize(v);
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
}

// The same for TdmDB's client SELECT, the list of the client look-ups.
inline void runBareClientSelect(benchmark::State &state, const QSqlDatabase &db)
{
    runBareSelect(state, db, TdmDB::sqlClientes());
}

} // namespace quintor::bench
