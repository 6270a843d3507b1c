// The quote window over an office of 100,000 clients: opening it (its client list of every
// client by name, the collaborators and services read, the drop-downs filled, a new quote
// started) next to the bare SELECT of that client list; and moving between two quotes with
// the drop-downs following, which must not depend on the number of clients.
//
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_workflow
// QUINTOR_BENCH_CLIENTS changes the size of the office (compare 10,000 with 100,000 for the
// moves between quotes).
#include "BareSelect.h"
#include "BenchOffice.h"
#include "ScreenFixture.h"
#include "db/DataSet.h"
#include "workflow/TFormMovOrcamento.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <memory>

using namespace quintor;

namespace {

QSqlDatabase db()
{
    return QSqlDatabase::database();
}

// The data module and a user with every right in the quote window, made once.
test::ScreenFixture &fixture()
{
    static std::unique_ptr<test::ScreenFixture> fx = [] {
        auto f = std::make_unique<test::ScreenFixture>();
        f->clearUsers();
        f->addUser({QStringLiteral("GER01"), QStringLiteral("gerente")});
        f->addPermUser(QStringLiteral("GER01"), TFormMovOrcamento::transacao(), QStringLiteral("1"),
            QStringLiteral("G1"), QStringLiteral("TTT"));
        f->loginAs(QStringLiteral("GER01"));
        // Two quotes of clients at both ends of the list, to move between.
        f->exec(QStringLiteral("DELETE FROM ORCAMENTO_ITENS WHERE CNUMORCAMENTO IN ('9999012024', '9999022024')"));
        f->exec(QStringLiteral("DELETE FROM ORCAMENTO WHERE CNUMORCAMENTO IN ('9999012024', '9999022024')"));
        f->exec(QStringLiteral("DELETE FROM COLABORADORES WHERE CCODCOLABORADOR = 9901"));
        f->exec(
            QStringLiteral("INSERT INTO COLABORADORES (CCODCOLABORADOR, CNOMECOLABORADOR) VALUES (9901, 'BANCADA')"));
        f->exec(QStringLiteral("INSERT INTO ORCAMENTO (CNUMORCAMENTO, CCODREDUZIDO, CCODCOLABORADOR, CSTATUS) "
                               "SELECT '9999012024', MIN(CCODREDUZIDO), 9901, 'A' FROM CLIENTES"));
        f->exec(QStringLiteral("INSERT INTO ORCAMENTO (CNUMORCAMENTO, CCODREDUZIDO, CCODCOLABORADOR, CSTATUS) "
                               "SELECT '9999022024', MAX(CCODREDUZIDO), 9901, 'P' FROM CLIENTES"));
        return f;
    }();
    return *fx;
}

const QString kListaClientes = QStringLiteral("SELECT CCODREDUZIDO, CNOME FROM CLIENTES ORDER BY CNOME");

void BM_BareClientList(benchmark::State &state)
{
    bench::runBareSelect(state, db(), kListaClientes);
}
BENCHMARK(BM_BareClientList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_QuoteWindowOpen(benchmark::State &state)
{
    test::ScreenFixture &fx = fixture();
    std::unique_ptr<TFormMovOrcamento> window;
    for (auto _ : state) {
        state.PauseTiming();  // closing and freeing the previous window are not part of opening
        if (window)
            window->QueryOrcamento->cancel();
        window.reset();
        state.ResumeTiming();
        window = std::make_unique<TFormMovOrcamento>(*fx.dm);
        window->show();
        QCoreApplication::processEvents();
        if (window->QueryOrcamento->state() != DataSet::Insert) {
            state.SkipWithError("the window did not start a new quote");
            break;
        }
    }
    if (window)
        window->QueryOrcamento->cancel();
}
BENCHMARK(BM_QuoteWindowOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_QuoteWindowMoveBetweenQuotes(benchmark::State &state)
{
    test::ScreenFixture &fx = fixture();
    TFormMovOrcamento window(*fx.dm);
    window.show();
    QCoreApplication::processEvents();
    window.Cancelar();
    bool primeiro = true;
    for (auto _ : state) {
        window.abreOrcamento(primeiro ? QStringLiteral("9999012024") : QStringLiteral("9999022024"));
        QCoreApplication::processEvents();
        primeiro = !primeiro;
    }
    if (window.numeroAtual().isEmpty())
        state.SkipWithError("no quote shown");
}
BENCHMARK(BM_QuoteWindowMoveBetweenQuotes)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char **argv)
{
    return bench::runOfficeBenchmarks(argc, argv);
}
