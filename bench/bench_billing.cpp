// Monthly billing on a generated office: the transport of fixed services of every active
// client (a new month, and the same month again) against its floor, the same rows inserted,
// or updated by key, by one prepared statement in one transaction; and the billing window of
// one client and month opening. The office has QUINTOR_BENCH_CLIENTS clients (5,435 by
// default: about 5,000 active), each active client with four fixed services.
#include "BenchOffice.h"

#include "billing/TFormMovLancamentoCobranca.h"
#include "billing/TransporteFixos.h"
#include "db/Database.h"
#include "db/ServerClock.h"
#include "db/SqlDialect.h"
#include "db/TdmDB.h"
#include "db/Transaction.h"
#include "ScreenFixture.h"

#include <QSqlError>
#include <QSqlQuery>

#include <memory>

using namespace quintor;

namespace {

const RefMonth kMesNovo(2031, 1);   // no entries before the run
const RefMonth kMesFeito(2031, 2);  // every entry already there

QSqlDatabase db() { return QSqlDatabase::database(); }

void exec(const QString &sql) { execStatement(db(), sql); }

// Every active client gets the same four fixed services (one "Percentual").
void quatroFixosPorCliente()
{
    exec(QStringLiteral("DELETE FROM SERVICOS_FIXOS"));
    exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE, NVALOR) "
                        "SELECT C.CCODREDUZIDO, S.CCODSERVICO, 1, NULL FROM CLIENTES C, SERVICOS S "
                        "WHERE C.CSITUACAO = 'A' AND S.CCODSERVICO IN ('001', '003', '004', '009')"));
}

void apagaMes(const RefMonth &ref)
{
    exec(QStringLiteral("DELETE FROM LANCAMENTOS_COBRANCA WHERE CREFERENCIA = '%1'").arg(ref.slashed()));
}

PlanoTransporte plano(const RefMonth &ref)
{
    // What the run writes, worked out and undone: the floor writes the same rows.
    Transaction tx(db());
    TransporteFixos t(db());
    PlanoTransporte p = t.executa(ref).plano;
    tx.rollback();
    return p;
}

void BM_TransporteMesNovo(benchmark::State &state)
{
    qint64 linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        apagaMes(kMesNovo);
        state.ResumeTiming();
        linhas = TransporteFixos(db()).executa(kMesNovo).plano.linhas();
    }
    state.counters["rows"] = double(linhas);
}

void BM_TransporteMesNovoPiso(benchmark::State &state)
{
    const PlanoTransporte p = plano(kMesNovo);
    const QVariant hoje = SqlDialect::of(db()).storageValue(QDateTime(ServerClock::today(db()), QTime(0, 0)));
    for (auto _ : state) {
        state.PauseTiming();
        apagaMes(kMesNovo);
        state.ResumeTiming();
        Transaction tx(db());
        QSqlQuery q(db());
        q.prepare(QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO, CCODSERVICO, CREFERENCIA, "
                                 "DDATA, NQUANTIDADE, NVALOR) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        int numero = 50000000;
        for (const PlanoTransporte::Linha &l : p.novos) {
            q.bindValue(0, ++numero);
            q.bindValue(1, l.cliente);
            q.bindValue(2, l.servico);
            q.bindValue(3, kMesNovo.slashed());
            q.bindValue(4, hoje);
            q.bindValue(5, l.quantidade);
            q.bindValue(6, l.valor);
            if (!q.exec()) {
                state.SkipWithError(qPrintable(q.lastError().text()));
                return;
            }
        }
        tx.commit();
    }
    state.counters["rows"] = double(p.novos.size());
}

void BM_TransporteMesFeito(benchmark::State &state)
{
    qint64 linhas = 0;
    for (auto _ : state)
        linhas = TransporteFixos(db()).executa(kMesFeito).plano.linhas();
    state.counters["rows"] = double(linhas);
}

void BM_TransporteMesFeitoPiso(benchmark::State &state)
{
    const PlanoTransporte p = plano(kMesFeito);
    for (auto _ : state) {
        Transaction tx(db());
        QSqlQuery q(db());
        q.prepare(QStringLiteral("UPDATE LANCAMENTOS_COBRANCA SET NQUANTIDADE = ?, NVALOR = ? WHERE NCONTROLE = ?"));
        for (const PlanoTransporte::Linha &l : p.alterados) {
            q.bindValue(0, l.quantidade);
            q.bindValue(1, l.valor);
            q.bindValue(2, l.controle);
            if (!q.exec()) {
                state.SkipWithError(qPrintable(q.lastError().text()));
                return;
            }
        }
        tx.commit();
    }
    state.counters["rows"] = double(p.alterados.size());
}

// The billing window of one client and month, from its creation to its first paint.
void BM_JanelaLancamentos(benchmark::State &state)
{
    test::ScreenFixture fx;
    const int cliente = test::scalar(QStringLiteral("SELECT MAX(CCODREDUZIDO) FROM CLIENTES WHERE CSITUACAO = 'A'")).toInt();
    for (auto _ : state) {
        TFormMovLancamentoCobranca janela(*fx.dm, cliente, kMesFeito);
        janela.show();
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_TransporteMesNovo)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TransporteMesNovoPiso)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TransporteMesFeito)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TransporteMesFeitoPiso)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_JanelaLancamentos)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TestDatabase database;
    if (!bench::generateOffice({5435, 0, 12}))
        return 2;
    quatroFixosPorCliente();
    TransporteFixos(db()).executa(kMesFeito);
    ScopedScriptedUi scripted;
    benchmark::AddCustomContext("backend", test::backendName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return scripted->failures().isEmpty() ? 0 : 1;
}
