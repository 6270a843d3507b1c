// The reconciliation of billing on an office of 5,000 clients with a year (2024) of billing
// entries and payments, each job against its floor:
//   "Calcular": the whole job (lock, DELETE, INSERT ... SELECT, in one transaction) against the
//   one INSERT ... SELECT with conditional sums it runs, alone in a transaction on the emptied table;
//   "Conta Corrente" of every client and "Em Aberto No Mês": the lines read and handed to the
//   report against iterating the same grouped join with a bare forward-only QSqlQuery.
// The laying out of the statement's 5,000 pages is timed apart, for information.
//
// Runs on the backend of QUINTOR_TEST_BACKEND ("sqlite", the default, or "postgres");
// QUINTOR_BENCH_CLIENTS changes the office's size.
#include "BareSelect.h"
#include "BenchOffice.h"
#include "billing/BillingReconciliation.h"
#include "billing/CurrentAccount.h"
#include "billing/MonthDebtors.h"
#include "billing/TFormRelClientesDebito.h"
#include "billing/TFormRelContaCobranca.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QSqlQuery>

using namespace quintor;

namespace {

const QString kAno = QStringLiteral("2024");
const QString kReferencia = QStringLiteral("06/2024");

QSqlDatabase db()
{
    return QSqlDatabase::database();
}

void BM_CalcularFloor(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        execStatement(db(), QStringLiteral("DELETE FROM COBRANCA_APURACAO"));
        state.ResumeTiming();
        Transaction tx(db());
        QSqlQuery q(db());
        runStatement(q, BillingReconciliation::fillStatement(kAno));
        tx.commit();
    }
}

void BM_Calcular(benchmark::State &state)
{
    BillingReconciliation apuracao(db());
    quint64 statements = 0;
    int clients = 0;
    for (auto _ : state) {
        const StatementCounter counter(db());
        clients = apuracao.compute(kAno);
        statements = counter.count();
    }
    state.counters["statements"] = double(statements);
    state.counters["clients"] = clients;
}

void BM_ContaCorrenteFloor(benchmark::State &state)
{
    bench::runBareSelect(state, db(), CurrentAccount::statement(false), {kAno, kAno});
}

void BM_ContaCorrente(benchmark::State &state)
{
    CurrentAccount conta(db());
    qint64 rows = 0;
    for (auto _ : state) {
        const StatementCounter counter(db());
        TFormRelContaCobranca relatorio;
        const QList<CurrentAccountLine> linhas = conta.lines(kAno);
        relatorio.carrega(kAno, linhas);
        rows += linhas.size();
        if (counter.count() != 1)
            state.SkipWithError("more than one statement");
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
}

void BM_ContaCorrenteLayout(benchmark::State &state)
{
    TFormRelContaCobranca relatorio;
    relatorio.carrega(kAno, CurrentAccount(db()).lines(kAno));
    int pages = 0;
    for (auto _ : state)
        pages = relatorio.layout().pageCount();
    state.counters["pages"] = pages;
}

void BM_EmAbertoFloor(benchmark::State &state)
{
    bench::runBareSelect(state, db(), MonthDebtors::statement(), {kReferencia, kReferencia});
}

void BM_EmAberto(benchmark::State &state)
{
    MonthDebtors devedores(db());
    qint64 rows = 0;
    for (auto _ : state) {
        TFormRelClientesDebito relatorio;
        const QList<MonthDebtor> lista = devedores.list(kReferencia);
        relatorio.carrega(QStringLiteral("062024"), lista);
        rows += lista.size();
    }
    state.counters["listed"] = double(rows) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_CalcularFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Calcular)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ContaCorrenteFloor)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ContaCorrente)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ContaCorrenteLayout)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EmAbertoFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_EmAberto)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    bench::OfficeSize size;
    size.clients = 5000;
    size.activityMonths = 12;
    size.today = QDate(2024, 12, 31);  // the twelve months of 2024
    return bench::runOfficeBenchmarks(argc, argv, size);
}
