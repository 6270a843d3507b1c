// The normal-regime DARF over an office of 5,000 clients referenced to one tax code (PIS,
// 8109) with a year of revenue:
//  - generation of the last revenue month for every client, against its floor: the same
//    reads done set-based with five bare SELECTs read row by row, and the same rows written
//    with prepared INSERTs, one transaction per client;
//  - printing of the 5,000 ready DARFs (claim, job, settlement), against laying out 5,000
//    one-page jobs of the same nine texts straight with the text engine; both to PDF.
//
// Runs on the backend of QUINTOR_TEST_BACKEND ("sqlite", the default, or "postgres"):
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_darf
// QUINTOR_BENCH_CLIENTS changes the office's size.
#include "BenchOffice.h"
#include "TestDb.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/RefMonth.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/Transaction.h"
#include "framework/ScriptedUi.h"
#include "framework/TConfigRel.h"
#include "taxes/DarfNormal.h"
#include "taxes/DarfPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace quintor;

namespace {

const QString kCodigo = QStringLiteral("8109");
// Set once by preparaEscritorio before any benchmark runs and read by all of them: g_ref is the
// month before today, and the three dates are derived from it there.
RefMonth g_ref;
QDate g_vencimento, g_correcao, g_apuracao;
// Points at the temporary directory that main owns; it must be set before configPdf's first call,
// which reads it.
QTemporaryDir *g_dir = nullptr;

QSqlDatabase db() { return QSqlDatabase::database(); }

void run(const QString &sql)
{
    execStatement(db(), sql);
}

// Each timed generation starts from empty output tables, because generating into rows left by the
// previous iteration would not do the same work. The three deletes share one transaction, so they
// commit together.
void apagaGeracao()
{
    Transaction tx(db());
    run(QStringLiteral("DELETE FROM DARF_EMPRESA"));
    run(QStringLiteral("DELETE FROM IMPOSTOS_CALCULADOS"));
    run(QStringLiteral("DELETE FROM IMPOSTO_ACUMULADO"));
    tx.commit();
}

// Loads the calculation, checks a request made of the slashed reference, the tax code and the due,
// calculation and correction dates as dd/MM/yyyy, and throws the refusal's message if the check
// refuses. Otherwise every client referenced to the code is chosen, and all of them are generated.
DarfNormal::Resultado gera()
{
    DarfNormal calculo(db());
    calculo.carrega();
    const auto checked = calculo.confere({g_ref.slashed(), kCodigo, g_vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                          g_apuracao.toString(QStringLiteral("dd/MM/yyyy")),
                                          g_correcao.toString(QStringLiteral("dd/MM/yyyy"))});
    if (!std::holds_alternative<DarfNormal::Pedido>(checked))
        throw QuintorError(std::get<DarfNormal::Recusa>(checked).mensagem);
    QList<DarfNormal::Escolha> escolhas;
    for (const ClienteReferenciado &c : calculo.clientesReferenciados(kCodigo))
        escolhas.append({c.codigo, true});
    return calculo.gera(std::get<DarfNormal::Pedido>(checked), escolhas);
}

// Only gera is timed, because clearing the output is paused out. The counter keeps the number
// generated by the last iteration.
void BM_Generation(benchmark::State &state)
{
    int gerados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        apagaGeracao();
        state.ResumeTiming();
        gerados = gera().gerados;
    }
    state.counters["clients"] = gerados;
}

// The rows one generation writes, per client, to write them again as the floor does.
struct Linhas {
    // Rows in the column order of guardaLinhas' SELECTs, which is the placeholder order of the
    // floor's INSERTs, so a row can be bound as it stands: 9 values for darf, 6 for log and 4 for
    // acumulado.
    QList<QVariantList> darf, log, acumulado;
};
// One entry per client that got any row, filled once by guardaLinhas.
QList<Linhas> g_linhas;

// Reads every row of sql and keeps its first columns values. Forward-only, since each row is
// visited once.
QList<QVariantList> rows(const QString &sql, int columns)
{
    QSqlQuery q(db());
    q.setForwardOnly(true);
    runStatement(q, sql);
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < columns; ++i)
            r << q.value(i);
        out << r;
    }
    return out;
}

// Runs one real generation and groups what it wrote by client code. The code sits at a different
// column in each SELECT: index 2 in DARF_EMPRESA, 3 in IMPOSTOS_CALCULADOS and 0 in
// IMPOSTO_ACUMULADO. The generated rows stay in the tables afterwards.
void guardaLinhas()
{
    apagaGeracao();
    gera();
    QHash<int, Linhas> byClient;
    for (const QVariantList &r : rows(QStringLiteral("SELECT CMES_REF, CREC_EMP, CCOD_EMP, CTIP_IMP, DDAT_PAG, NBAS_CAL, "
                                                     "NVAL_IMP, CPOS_IMP, CHIS_DED FROM DARF_EMPRESA"),
                                      9))
        byClient[r.at(2).toInt()].darf << r;
    for (const QVariantList &r : rows(QStringLiteral("SELECT CCODIGO, CCOD_REC, CMES_REF, CCOD_EMP, NVAL_IMP, DDAT_VEN "
                                                     "FROM IMPOSTOS_CALCULADOS"),
                                      6))
        byClient[r.at(3).toInt()].log << r;
    for (const QVariantList &r :
         rows(QStringLiteral("SELECT CCOD_EMP, CMES_REF, CREC_EMP, NVAL_IMP FROM IMPOSTO_ACUMULADO"), 4))
        byClient[r.at(0).toInt()].acumulado << r;
    // QHash values come in no set order, so the floor writes clients in an arbitrary order. Each
    // client has its own transaction, so the order does not change the work.
    g_linhas = byClient.values();
}

void BM_GenerationFloor(benchmark::State &state)
{
    const QString ref = g_ref.compact();
    const QString ano = QString::number(g_ref.year());
    // Zero-padded to two digits so that the string comparison in the year-to-date read orders
    // months correctly: unpadded, "3" <= "10" is false, while "03" <= "10" is true.
    const QString mes = QStringLiteral("%1").arg(g_ref.month(), 2, 10, QLatin1Char('0'));
    // The clients referenced to the code through their sub-revenue, used as the IN list of the
    // revenue reads. It must match kCodigo.
    const QString clientes = QStringLiteral("SELECT RE.CCOD_EMP FROM RECEITAS_EMPRESA RE JOIN SUB_RECEITAS S ON "
                                            "S.CCOD_SUB = RE.CCOD_SUB WHERE S.CCOD_REC = '8109'");
    // The set-based reads: references with their sub-revenue settings, year-to-date revenue summed
    // per client, the reference month's revenue, accumulated tax not yet carried into a position,
    // and the clients already holding a DARF for the month. The SUBSTRINGs take characters 1–2 of
    // CMES_REF as the month and 3–6 as the year.
    const QStringList reads{
        QStringLiteral("SELECT RE.CCOD_EMP, C.CTRIMESTRAL, S.CCOD_SUB, S.CTIP_REC, S.NBAS_CAL, S.NALI_SUB, S.CDIV_MUL, "
                       "S.NREC_EXC, S.NBAS_EXC, S.NALI_EXC FROM RECEITAS_EMPRESA RE JOIN SUB_RECEITAS S ON S.CCOD_SUB = "
                       "RE.CCOD_SUB LEFT JOIN CLIENTES C ON C.CCODREDUZIDO = RE.CCOD_EMP WHERE S.CCOD_REC = '8109'"),
        QStringLiteral("SELECT B.CCOD_EMP, SUM(B.NVAL_REC) FROM RECEITAS_BRUTAS B WHERE SUBSTRING(B.CMES_REF, 3, 4) = "
                       "'%1' AND SUBSTRING(B.CMES_REF, 1, 2) <= '%2' AND B.CCOD_EMP IN (%3) GROUP BY B.CCOD_EMP")
            .arg(ano, mes, clientes),
        QStringLiteral("SELECT B.CCOD_EMP, B.CTIP_REC, B.NVAL_REC FROM RECEITAS_BRUTAS B WHERE B.CMES_REF = '%1' AND "
                       "B.CCOD_EMP IN (%2)")
            .arg(ref, clientes),
        QStringLiteral("SELECT CCOD_EMP, SUM(NVAL_IMP) FROM IMPOSTO_ACUMULADO WHERE CREC_EMP = '8109' AND NPOS_ACU IS "
                       "NULL GROUP BY CCOD_EMP"),
        QStringLiteral("SELECT DISTINCT CCOD_EMP FROM DARF_EMPRESA WHERE CMES_REF = '%1' AND CREC_EMP = '8109'").arg(ref),
    };
    for (auto _ : state) {
        state.PauseTiming();
        apagaGeracao();
        state.ResumeTiming();
        for (const QString &sql : reads) {
            QSqlQuery q(db());
            q.setForwardOnly(true);
            runStatement(q, sql);
            // The column count comes from each result, so every value of every row is fetched, as
            // the generation's own reads must.
            const int columns = q.record().count();
            QVariant v;
            while (q.next())
                for (int i = 0; i < columns; ++i)
                    v = q.value(i);
            benchmark::DoNotOptimize(v);
        }
        // Prepared once per iteration, outside the client loop. NJUR_PER and NMUL_PER are written
        // as 0 because the captured rows carry no value for them.
        PreparedStatement darf(db(), QStringLiteral("INSERT INTO DARF_EMPRESA (CMES_REF, CREC_EMP, CCOD_EMP, CTIP_IMP, "
                                                    "DDAT_PAG, NBAS_CAL, NVAL_IMP, CPOS_IMP, CHIS_DED, NJUR_PER, NMUL_PER) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
        PreparedStatement log(db(), QStringLiteral("INSERT INTO IMPOSTOS_CALCULADOS (CCODIGO, CCOD_REC, CMES_REF, CCOD_EMP, "
                                                   "NVAL_IMP, DDAT_VEN) VALUES (?, ?, ?, ?, ?, ?)"));
        PreparedStatement acumulado(db(), QStringLiteral("INSERT INTO IMPOSTO_ACUMULADO (CCOD_EMP, CMES_REF, CREC_EMP, "
                                                         "NVAL_IMP) VALUES (?, ?, ?, ?)"));
        for (const Linhas &l : std::as_const(g_linhas)) {
            // One transaction per client, holding its DARF, accumulated and log rows, as the floor
            // this benchmark stands for.
            Transaction tx(db());
            for (const QVariantList &r : l.darf)
                darf.run(r);
            for (const QVariantList &r : l.acumulado)
                acumulado.run(r);
            for (const QVariantList &r : l.log)
                log.run(r);
            tx.commit();
        }
    }
    state.counters["clients"] = double(g_linhas.size());
}

// Built on first use and then shared by both printing benchmarks. Output "P" goes to one PDF in
// the temporary directory, which each job writes again.
TConfigRel &configPdf()
{
    static TConfigRel *config = [] {
        auto *c = new TConfigRel;
        c->Config.Saida = QStringLiteral("P");
        c->Config.ArquivoPdf = g_dir->filePath(QStringLiteral("darf.pdf"));
        return c;
    }();
    return *config;
}

// Puts back the marks the DARFs had before printing (CPOS_IMP 'N' becomes empty and every NPOS_ACU
// is cleared), so each repetition prints the same set.
void prontasParaImprimir()
{
    Transaction tx(db());
    run(QStringLiteral("UPDATE DARF_EMPRESA SET CPOS_IMP = '' WHERE CPOS_IMP = 'N'"));
    run(QStringLiteral("UPDATE IMPOSTO_ACUMULADO SET NPOS_ACU = NULL"));
    tx.commit();
}

void BM_Printing(benchmark::State &state)
{
    int impressos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prontasParaImprimir();
        // Loading the calculation is paused out too, so only the printing is timed.
        DarfNormal calculo(db());
        calculo.carrega();
        state.ResumeTiming();
        impressos = DarfPrinter(calculo, configPdf()).imprime(g_ref, kCodigo).impressos;
    }
    state.counters["darfs"] = impressos;
}

void BM_PrintingFloor(benchmark::State &state)
{
    // The same count of ready DARFs that preparaEscritorio reports. It is the number of one-page
    // jobs laid out, so both benchmarks produce as many pages.
    const int jobs = int(test::scalar(QStringLiteral("SELECT COUNT(*) FROM DARF_EMPRESA WHERE CPOS_IMP <> 'A'")).toInt());
    DadosDarf dados;
    dados.apuracao = g_apuracao;
    dados.vencimento = g_vencimento;
    dados.cnpj = QStringLiteral("11.222.333/0001-81");
    dados.nome = QStringLiteral("EMPRESA DE TESTE LTDA");
    dados.codigo = kCodigo;
    dados.descricao = QStringLiteral("PIS - FATURAMENTO");
    dados.valores = {1234.56, 12.34, 5.67};
    dados.iniciais = QStringLiteral("R&M");
    // The nine texts are built once from fixed data, outside the timing. Each job then only starts
    // a report with the printer's title and width, places the texts and finishes.
    const QList<TextoDarf> textos = textosDarf(dados);
    TConfigRel &c = configPdf();
    for (auto _ : state) {
        for (int i = 0; i < jobs; ++i) {
            c.IniciaRelatorio(DarfPrinter::titulo(), DarfPrinter::kLargura);
            for (const TextoDarf &t : textos)
                c.ImprimeTexto(t.linha, t.coluna, t.texto);
            c.FinalizaRelatorio();
        }
    }
    state.counters["darfs"] = jobs;
}

// Every client referenced to PIS on sales, with sales in every month of the year; the
// correction currency quoted on the dates of the generation.
bool preparaEscritorio()
{
    try {
        // References every client to sub-revenue '07'. The NOT EXISTS skips clients that already
        // have that reference, so running the set-up again adds no duplicates.
        run(QStringLiteral("INSERT INTO RECEITAS_EMPRESA (CCOD_EMP, CCOD_SUB) SELECT C.CCODREDUZIDO, '07' FROM CLIENTES C "
                           "WHERE NOT EXISTS (SELECT 1 FROM RECEITAS_EMPRESA RE WHERE RE.CCOD_EMP = C.CCODREDUZIDO AND "
                           "RE.CCOD_SUB = '07')"));
        // Gives each client a '01' revenue in every month where it has a '02' one, worth 1000 plus
        // the client's code (client 42 gets 1042), so the amounts differ from client to client.
        // Existing '01' rows are left alone.
        run(QStringLiteral("INSERT INTO RECEITAS_BRUTAS (CCOD_EMP, CMES_REF, CTIP_REC, NVAL_REC) SELECT B.CCOD_EMP, "
                           "B.CMES_REF, '01', 1000 + B.CCOD_EMP FROM RECEITAS_BRUTAS B WHERE B.CTIP_REC = '02' AND NOT "
                           "EXISTS (SELECT 1 FROM RECEITAS_BRUTAS X WHERE X.CCOD_EMP = B.CCOD_EMP AND X.CMES_REF = "
                           "B.CMES_REF AND X.CTIP_REC = '01')"));
        // Calculation on the last day of the reference month, payment due on the 25th of the next
        // month, correction on the first day of the next month.
        g_ref = RefMonth::ofDate(QDate::currentDate().addMonths(-1));
        g_apuracao = g_ref.lastDay();
        g_vencimento = g_ref.next().day(25);
        g_correcao = g_ref.next().firstDay();
        // The dialect supplies the date literal and the date-part expression for the backend, so
        // the delete matches the quote's day on sqlite and on postgres alike. Deleting first keeps
        // one quote of 1 per day.
        const SqlDialect &d = SqlDialect::of(db());
        for (const QDate &day : {g_vencimento, g_correcao}) {
            run(QStringLiteral("DELETE FROM COTACAO_MOEDA WHERE CCODMOEDA = 'R' AND %1 = %2")
                    .arg(d.datePart(QStringLiteral("CDATA_COTACAO")), d.dateLiteral(day)));
            run(QStringLiteral("INSERT INTO COTACAO_MOEDA (CCODMOEDA, CDATA_COTACAO, CVALOR_COTACAO) VALUES ('R', %1, 1)")
                    .arg(d.dateLiteral(day)));
        }
        // Runs last because it generates, which needs the references, revenues and quotes above.
        guardaLinhas();
        std::fprintf(stderr, "reference %s: %d clients generated, %d DARFs ready\n", qPrintable(g_ref.slashed()),
                     int(g_linhas.size()),
                     test::scalar(QStringLiteral("SELECT COUNT(*) FROM DARF_EMPRESA WHERE CPOS_IMP <> 'A'")).toInt());
        return true;
    } catch (const QuintorError &e) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(e.text()));
        return false;
    }
}

} // namespace

// The printing benchmarks come after the generation ones, and they print the DARFs left in the
// tables by the last generation. One iteration per repetition, since each iteration is a whole
// office's run.
BENCHMARK(BM_GenerationFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Generation)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PrintingFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2)->ReportAggregatesOnly(true);
BENCHMARK(BM_Printing)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_dir = &dir;
    // The temporary directory lives until main returns, so the PDF path stays valid through every
    // benchmark. The set-up runs through preparaEscritorio.
    return bench::runOfficeBenchmarks(argc, argv, {5000, 12, 0}, preparaEscritorio);
}
