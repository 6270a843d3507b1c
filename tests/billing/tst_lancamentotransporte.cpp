// The transport of fixed services on a generated office: the same entries as taking the
// fixed rows one at a time (as the billing window does by hand), few statements whatever the
// number of rows, a cancelled run that leaves everything as it was, two workstations copying
// the same month at once, and a reference month that cannot exist refused.
#include "TestDb.h"

#include "billing/TransporteFixos.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/ScaleData.h"
#include "db/Schema.h"
#include "db/Seql.h"
#include "db/ServerClock.h"
#include "db/Transaction.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QSqlRecord>
#include <QSqlQuery>

#include <atomic>
#include <latch>
#include <thread>

using namespace quintor;
using namespace quintor::test;

namespace {

// Fixed date given to the server clock and to the generator as its today, so the generated
// activity month is 03/2024 and every run dates its new entries the same.
const QDate kHoje(2024, 3, 15);

// The default connection; every helper here goes through it, while the two-workstation case opens
// connections of its own.
QSqlDatabase db() { return QSqlDatabase::database(); }

void exec(const QString &sql) { execStatement(db(), sql); }

// Returns the columns of the first row only, or an empty list when the query finds nothing;
// callers treat the empty list as not found.
QVariantList linha(const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(db());
    runStatement(q, sql, binds);
    QVariantList out;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out << q.value(i);
    return out;
}

// The entries, one text per row, numbers to the last bit.
QStringList lancamentos()
{
    QSqlQuery q(db());
    runStatement(q, QStringLiteral("SELECT NCONTROLE, CCODREDUZIDO, CCODSERVICO, CREFERENCIA, DDATA, NQUANTIDADE, "
                                   "NVALOR, CHISTORICO FROM LANCAMENTOS_COBRANCA ORDER BY NCONTROLE"));
    QStringList out;
    while (q.next()) {
        QStringList campos;
        // NQUANTIDADE and NVALOR (fields 5 and 6) are written with 17 significant digits so two
        // doubles that differ in the last bit compare unequal, DDATA is cut to its date, and the
        // other fields are trimmed.
        for (int i = 0; i < 8; ++i) {
            const QVariant v = q.value(i);
            campos << (i == 5 || i == 6 ? QString::number(v.toDouble(), 'g', 17)
                       : i == 4         ? v.toDateTime().date().toString(Qt::ISODate)
                                        : v.toString().trimmed());
        }
        out << campos.join(QLatin1Char('|'));
    }
    return out;
}

// Current value of the CONCOB sequence that numbers the entries; the cases use it to check which
// numbers a run took.
int contador() { return scalar(QStringLiteral("SELECT ISEQL FROM SEQUENCIAIS WHERE CTIPO = 'CONCOB'")).toInt(); }

// The transport as the billing window does it by hand, one fixed row at a time: find the
// month's entry of the service, value the row, update it or append a new one.
void transporteLinhaALinha(const RefMonth &ref)
{
    // Today from the server clock at midnight, stored as DDATA on each appended entry.
    const QDateTime hoje(ServerClock::today(db()), QTime(0, 0));
    QSqlQuery clientes(db());
    runStatement(clientes, QStringLiteral("SELECT CCODREDUZIDO FROM CLIENTES WHERE CSITUACAO = 'A' ORDER BY CNOME, CCODREDUZIDO"));
    QList<int> codigos;
    while (clientes.next())
        codigos << clientes.value(0).toInt();
    // Hands out the next CONCOB numbers, one call per appended entry.
    SequenceCounter contadores(db());
    for (const int cliente : codigos) {
        QSqlQuery fixos(db());
        runStatement(fixos, QStringLiteral("SELECT CCODSERVICO, NQUANTIDADE, NVALOR FROM SERVICOS_FIXOS "
                                           "WHERE CCODREDUZIDO = ? ORDER BY CCODSERVICO, IDREGISTRO"),
                     {cliente});
        while (fixos.next()) {
            const QString servico = fixos.value(0).toString().trimmed();
            const double quantidade = fixos.value(1).toDouble();
            const double valorFixo = fixos.value(2).toDouble();
            const QVariantList cadastro = linha(QStringLiteral("SELECT CTIPO, CMOEDA, NVALOR FROM SERVICOS WHERE CCODSERVICO = ?"),
                                                {servico});
            // A fixed row whose service is missing from SERVICOS is skipped, as the '777' row is.
            if (cadastro.isEmpty())
                continue;
            // A nonzero fixed value wins over the catalogue: quantity 2 with NVALOR 80 gives 160.
            // A NULL fixed value reads as 0.0 and falls through to the catalogue.
            double valor = valorFixo != 0.0 ? quantidade * valorFixo : 0.0;
            if (valor == 0.0) {
                // Type 'V' takes the catalogue price times the quantity. Any other type is priced
                // through the newest quote of its currency, e.g. quote 5, catalogue value 200 and
                // quantity 1 give 5 * 200 * 1 / 100 = 10.
                if (cadastro.at(0).toString().trimmed() == QLatin1String("V")) {
                    valor = quantidade * cadastro.at(2).toDouble();
                } else {
                    const QVariantList cotacao = linha(QStringLiteral("SELECT CVALOR_COTACAO FROM COTACAO_MOEDA WHERE "
                                                                      "CCODMOEDA = ? ORDER BY CDATA_COTACAO DESC"),
                                                       {cadastro.at(1)});
                    // A currency without any quote skips the row; the 'D' quotes are deleted in
                    // setup for this case.
                    if (cotacao.isEmpty())
                        continue;
                    valor = cotacao.at(0).toDouble() * cadastro.at(2).toDouble() * quantidade / 100.0;
                }
            }
            // The lowest NCONTROLE of the month for this client and service is the one updated, so
            // an entry typed again afterwards stays as typed. A service fixed twice inserts on its
            // first row and updates that same entry on its second, so the last row's values
            // remain.
            const QVariantList existente = linha(QStringLiteral("SELECT NCONTROLE FROM LANCAMENTOS_COBRANCA WHERE "
                                                                "CCODREDUZIDO = ? AND CREFERENCIA = ? AND CCODSERVICO = ? "
                                                                "ORDER BY NCONTROLE"),
                                                 {cliente, ref.slashed(), servico});
            QSqlQuery grava(db());
            if (!existente.isEmpty()) {
                runStatement(grava, QStringLiteral("UPDATE LANCAMENTOS_COBRANCA SET NQUANTIDADE = ?, NVALOR = ? WHERE NCONTROLE = ?"),
                             {quantidade, valor, existente.at(0)});
            } else {
                // New entries take the next sequence number and today's date, and leave CHISTORICO
                // NULL.
                runStatement(grava, QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO, CCODSERVICO, "
                                                   "CREFERENCIA, DDATA, NQUANTIDADE, NVALOR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             {contadores.next(QStringLiteral("CONCOB")), cliente, servico, ref.slashed(),
                              SqlDialect::of(db()).storageValue(hoje), quantidade, valor});
            }
        }
    }
}

// What the one-at-a-time way leaves, worked out and undone.
QStringList esperado(const RefMonth &ref)
{
    // The oracle runs inside a transaction that is rolled back, so its entries and its sequence
    // numbers vanish once they have been read.
    Transaction tx(db());
    transporteLinhaALinha(ref);
    const QStringList out = lancamentos();
    tx.rollback();
    return out;
}

} // namespace

// Every case compares the transport against the oracle or against the snapshot taken after
// generation, and init restores that snapshot before each case.
class TestLancamentoTransporte : public QObject {
    Q_OBJECT

    QStringList m_inicial;
    // Sequence value right after setup; init writes it back so every case numbers from the same
    // point.
    int m_contadorInicial = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // Fixed time so the oracle and the transport both read the same today from the server
        // clock.
        ServerClock::setFixedTime(QDateTime(kHoje, QTime(10, 0)));
        ensureSchema(db());
        ScaleOptions o;
        o.clients = 120;
        o.seed = 14;
        o.today = kHoje;
        o.revenueMonths = 0;
        o.activityMonths = 1;  // the entries of 03/2024 exist
        ScaleDataGenerator(db(), o).generate();
        // What a real office also holds: a fixed service whose code left the catalogue, a
        // service fixed twice, a fixed value, a currency without quotes, a service typed twice
        // by hand in the month.
        const auto ativo = [](int n) {
            return scalar(QStringLiteral("SELECT CCODREDUZIDO FROM CLIENTES WHERE CSITUACAO = 'A' ORDER BY "
                                         "CCODREDUZIDO LIMIT 1 OFFSET %1").arg(n)).toInt();
        };
        // Four odd fixed rows on the 2nd, 3rd and 4th active clients: an unknown code '777', '005'
        // fixed twice with the second row valued at 80, and '016', whose valuation fails for lack
        // of a quote.
        exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE, NVALOR) VALUES "
                            "(%1, '777', 1, NULL), (%2, '005', 3, NULL), (%2, '005', 2, 80), (%3, '016', 1, NULL)")
                 .arg(ativo(1)).arg(ativo(2)).arg(ativo(3)));
        exec(QStringLiteral("DELETE FROM COTACAO_MOEDA WHERE CCODMOEDA = 'D'"));
        // The first entry of 03/2024 is typed again by hand as NCONTROLE 900000 with value 5 and a
        // remark, so the month holds one client and service twice.
        const QVariantList duplicado = linha(QStringLiteral("SELECT CCODREDUZIDO, CCODSERVICO FROM LANCAMENTOS_COBRANCA "
                                                            "WHERE CREFERENCIA = '03/2024' ORDER BY NCONTROLE"));
        exec(QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO, CCODSERVICO, CREFERENCIA, NQUANTIDADE, "
                            "NVALOR, CHISTORICO) VALUES (900000, %1, '%2', '03/2024', 1, 5, 'DIGITADO DE NOVO')")
                 .arg(duplicado.at(0).toInt())
                 .arg(duplicado.at(1).toString()));
        // Snapshot of the entries and of the counter, used by init and by the cancel and refusal
        // cases.
        m_inicial = lancamentos();
        m_contadorInicial = contador();
        QVERIFY(m_inicial.size() > 100);
        // Copy of the starting entries that init reinserts; it is created after the snapshot so
        // both hold the same rows.
        exec(QStringLiteral("CREATE TABLE LANCAMENTOS_INICIAIS AS SELECT * FROM LANCAMENTOS_COBRANCA"));
    }

    void cleanupTestCase() { ServerClock::clearTestTime(); }

    // Each case starts from the generated office.
    void init()
    {
        // Rows are removed and reinserted from the copy, and the counter is reset, before the
        // state is checked against the snapshot.
        exec(QStringLiteral("DELETE FROM LANCAMENTOS_COBRANCA"));
        exec(QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA SELECT * FROM LANCAMENTOS_INICIAIS"));
        exec(QStringLiteral("UPDATE SEQUENCIAIS SET ISEQL = %1 WHERE CTIPO = 'CONCOB'").arg(m_contadorInicial));
        QCOMPARE(lancamentos(), m_inicial);
    }

    void sameEntriesAsOneRowAtATime_data()
    {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("execucoes");
        // execucoes counts every run, the compared one included, so 2 means one earlier run that
        // already made the month.
        QTest::newRow("month already billed: entries updated") << QStringLiteral("03/2024") << 1;
        QTest::newRow("new month: entries made") << QStringLiteral("04/2024") << 1;
        QTest::newRow("second run of a new month") << QStringLiteral("04/2024") << 2;
    }

    void sameEntriesAsOneRowAtATime()
    {
        QFETCH(QString, referencia);
        QFETCH(int, execucoes);
        const RefMonth ref = RefMonth::fromText(referencia);
        TransporteFixos transporte(db());
        // Earlier runs go first so the compared run finds the entries they made; the oracle is
        // then worked out on that same state.
        for (int i = 1; i < execucoes; ++i)
            transporte.executa(ref);
        const QStringList antes = lancamentos();
        const QStringList oracle = esperado(ref);
        QCOMPARE(lancamentos(), antes);  // the oracle left nothing behind

        const TransporteFixos::Resultado r = transporte.executa(ref);
        QVERIFY(!r.cancelado);
        QCOMPARE(lancamentos(), oracle);
        // The plan holds more than a hundred rows, so the comparison covers more than the odd rows
        // added in setup.
        QVERIFY(r.plano.linhas() > 100);

        // The skipped rows are listed: the unknown code and the currency without quotes.
        QSet<int> falhas;
        for (const auto &o : r.plano.omissoes) {
            falhas.insert(o.falha);
            QVERIFY(o.servico == QLatin1String("777") || o.servico == QLatin1String("016"));
        }
        // Exactly the two failure kinds appear, each of them at least once.
        QCOMPARE(falhas, (QSet<int>{Valoracao::ServicoNaoCadastrado, Valoracao::SemCotacao}));
        QCOMPARE(TransporteFixos::avisos(r.plano),
                 (QStringList{LancamentosCobranca::msgServicoNaoCadastrado(), LancamentosCobranca::msgSemCotacao()}));
        QVERIFY(TransporteFixos::resumoOmissoes(r.plano).contains(QStringLiteral("serviço 777")));
    }

    void oneEntryPerClientAndServiceAndTheFirstOneUpdated()
    {
        const RefMonth ref = RefMonth::fromText(QStringLiteral("03/2024"));
        // On 03/2024 the generated entries already exist, so the fixed rows update them.
        TransporteFixos(db()).executa(ref);
        // The service typed twice keeps both entries: the first is the one updated, the one
        // typed afterwards stays as typed.
        QCOMPARE(scalar(QStringLiteral("SELECT NVALOR FROM LANCAMENTOS_COBRANCA WHERE NCONTROLE = 900000")).toDouble(), 5.0);
        // The service fixed twice ends as one entry with the last row's values.
        const int cliente = scalar(QStringLiteral("SELECT CCODREDUZIDO FROM SERVICOS_FIXOS WHERE CCODSERVICO = '005' "
                                                  "AND NVALOR = 80")).toInt();
        QCOMPARE(rowCount(QStringLiteral("LANCAMENTOS_COBRANCA"),
                          QStringLiteral("CCODREDUZIDO = %1 AND CCODSERVICO = '005' AND CREFERENCIA = '03/2024'").arg(cliente)),
                 1);
        QCOMPARE(linha(QStringLiteral("SELECT NQUANTIDADE, NVALOR FROM LANCAMENTOS_COBRANCA WHERE CCODREDUZIDO = ? AND "
                                      "CCODSERVICO = '005' AND CREFERENCIA = '03/2024'"),
                       {cliente}),
                 (QVariantList{2.0, 160.0}));
        // The unknown code never produces an entry.
        QCOMPARE(rowCount(QStringLiteral("LANCAMENTOS_COBRANCA"), QStringLiteral("CCODSERVICO = '777'")), 0);
    }

    void fewStatementsWhateverTheRows()
    {
        // Each run gets its own counter, so each bound holds for one run alone.
        for (const char *mes : {"04/2024", "04/2024", "03/2024"}) {  // made, made again, updated
            StatementCounter contagem(db());
            const TransporteFixos::Resultado r = TransporteFixos(db()).executa(RefMonth::fromText(QLatin1String(mes)));
            const int linhas = r.plano.linhas();
            QVERIFY(linhas > 100);
            // The bound grows by one statement per 500 rows: 1200 rows allow 10 + 2 = 12
            // statements.
            QVERIFY2(contagem.count() <= quint64(10 + linhas / 500),
                     qPrintable(QStringLiteral("%1 statements for %2 rows").arg(contagem.count()).arg(linhas)));
        }
    }

    void newEntriesNumberedFromOneBlock()
    {
        const TransporteFixos::Resultado r = TransporteFixos(db()).executa(RefMonth::fromText(QStringLiteral("04/2024")));
        const int novos = int(r.plano.novos.size());
        // New entries come from one block just past the counter: with the counter at 5000 and 300
        // new entries, they are numbered 5001 to 5300 and the counter ends at 5300.
        QCOMPARE(r.primeiroControle, m_contadorInicial + 1);
        QCOMPARE(contador(), m_contadorInicial + novos);
        QCOMPARE(scalar(QStringLiteral("SELECT MIN(NCONTROLE) FROM LANCAMENTOS_COBRANCA WHERE CREFERENCIA = '04/2024'")).toInt(),
                 m_contadorInicial + 1);
        QCOMPARE(scalar(QStringLiteral("SELECT MAX(NCONTROLE) FROM LANCAMENTOS_COBRANCA WHERE CREFERENCIA = '04/2024'")).toInt(),
                 m_contadorInicial + novos);
        // Dated today, no remark.
        QCOMPARE(rowCount(QStringLiteral("LANCAMENTOS_COBRANCA"),
                          QStringLiteral("CREFERENCIA = '04/2024' AND CHISTORICO IS NULL")),
                 novos);
    }

    void cancelledRunLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<bool>("noFim");
        QTest::newRow("before writing") << QStringLiteral("04/2024") << false;
        QTest::newRow("after every row is written") << QStringLiteral("04/2024") << true;
        QTest::newRow("updates written, then given up") << QStringLiteral("03/2024") << true;
    }

    void cancelledRunLeavesEverythingAsItWas()
    {
        QFETCH(QString, referencia);
        QFETCH(bool, noFim);
        TransporteFixos transporte(db());
        QList<int> chamadas;
        // The callback records each progress report and returns whether to go on. With noFim false
        // the first report stops the run before anything is written; with true it goes on until
        // done equals total, then returns false after every row is written.
        transporte.setProgresso([&](int feitos, int total) {
            chamadas << feitos;
            return noFim ? feitos < total : false;
        });
        const TransporteFixos::Resultado r = transporte.executa(RefMonth::fromText(referencia));
        QVERIFY(r.cancelado);
        // The first report always comes with nothing done.
        QCOMPARE(chamadas.first(), 0);
        // A cancelled run restores both the entries and the sequence number.
        QCOMPARE(lancamentos(), m_inicial);
        QCOMPARE(contador(), m_contadorInicial);
    }

    void referenceMonthThatCannotExistIsRefused()
    {
        // A month past 12, a blank month and a two-digit year are all refused by parse.
        QVERIFY(!RefMonth::parse(QStringLiteral("13/2024")));
        QVERIFY(!RefMonth::parse(QStringLiteral("  /    ")));
        QVERIFY(!RefMonth::parse(QStringLiteral("03/24")));
        // A default RefMonth makes executa throw, and the entries stay untouched.
        QVERIFY_THROWS_EXCEPTION(QuintorError, TransporteFixos(db()).executa(RefMonth()));
        QCOMPARE(lancamentos(), m_inicial);
    }

    // Two workstations press "Todos os Clientes Ativos" for the same month at the same time:
    // the second waits for the first and then updates what the first made.
    void twoWorkstationsCopyingTheSameMonth()
    {
        const RefMonth ref = RefMonth::fromText(QStringLiteral("05/2024"));
        constexpr int kEstacoes = 2;
        // Both threads open their connections before either runs, so the two runs overlap.
        std::latch juntos(kEstacoes);
        // Each run, once it has read the month, waits a moment for the other to have read it
        // too: without the month's lock both would then write what they read.
        std::atomic<int> leram = 0;
        // On the report with nothing done, the run counts itself as having read and waits up to
        // 1500 ms for the other run to do the same. It never cancels.
        const auto esperaAOutra = [&leram](int feitos, int) {
            if (feitos == 0) {
                ++leram;
                QDeadlineTimer prazo(1500);
                while (leram.load() < kEstacoes && !prazo.hasExpired())
                    QThread::msleep(5);
            }
            return true;
        };
        QMutex mutex;
        QStringList erros;
        std::vector<std::thread> estacoes;
        for (int i = 0; i < kEstacoes; ++i) {
            estacoes.emplace_back([&, i] {
                const QString nome = QStringLiteral("estacao%1").arg(i);
                {
                    // The inner block ends this handle's life before the named connection is
                    // closed.
                    const QSqlDatabase conexao = openExtraConnection(nome);
                    juntos.arrive_and_wait();
                    try {
                        TransporteFixos transporte(conexao);
                        transporte.setProgresso(esperaAOutra);
                        transporte.executa(ref);
                    } catch (const QuintorError &e) {
                        const QMutexLocker lock(&mutex);
                        erros << e.text();
                    }
                }
                closeExtraConnection(nome);
            });
        }
        for (auto &t : estacoes)
            t.join();
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QLatin1Char('\n'))));
        // The two runs together leave at most one entry per client and service in 05/2024.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT CCODREDUZIDO, CCODSERVICO FROM LANCAMENTOS_COBRANCA "
                                       "WHERE CREFERENCIA = '05/2024' GROUP BY CCODREDUZIDO, CCODSERVICO "
                                       "HAVING COUNT(*) > 1) D")).toInt(),
                 0);
        // After both runs the month is complete, so a third run appends nothing and every entry of
        // the month is among those it updates.
        const TransporteFixos::Resultado sozinho = TransporteFixos(db()).executa(ref);  // updates only now
        QVERIFY(sozinho.plano.novos.isEmpty());
        QCOMPARE(rowCount(QStringLiteral("LANCAMENTOS_COBRANCA"), QStringLiteral("CREFERENCIA = '05/2024'")),
                 int(sozinho.plano.alterados.size()));
    }
};

QUINTOR_DB_TEST_MAIN(TestLancamentoTransporte)
#include "tst_lancamentotransporte.moc"
