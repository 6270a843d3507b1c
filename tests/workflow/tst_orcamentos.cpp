// The rules of quotes and their writes: numbers per year of the server clock, the status
// table, item totals and their rounding, unit prices of currency-priced services, the
// renumbering of written items and the quote total, approval as one transaction (a second
// workstation approving first, or at the same moment, leaves exactly one process), closing,
// cancelling and deleting.
#include "EscritorioOrcamentos.h"
#include "ScreenFixture.h"
#include "UiTestHelpers.h"
#include "db/DbError.h"
#include "db/ServerClock.h"
#include "db/SqlDialect.h"
#include "db/Transaction.h"
#include "workflow/OrcamentoRegras.h"
#include "workflow/Orcamentos.h"
#include "workflow/TFormRelOrcamento.h"

#include <QSqlQuery>

#include <latch>
#include <thread>

using namespace quintor;
using namespace quintor::test;

// Shares one ScreenFixture across the class; init rewrites the office data before each test, and
// cleanup clears any test time so a time set by one test does not carry into the next.
class TestOrcamentos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fx;

    QVariant valor(const QString &sql) { return scalar(sql, fx->db()); }
    // Item numbers of one quote in ascending order, so the renumbering checks compare whole lists,
    // gaps included.
    QList<int> itens(const QString &numero)
    {
        QList<int> out;
        QSqlQuery q(fx->db());
        runStatement(
            q, QStringLiteral("SELECT NITEM FROM ORCAMENTO_ITENS WHERE CNUMORCAMENTO = ? ORDER BY NITEM"), {numero});
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<ScreenFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    void init() { escritorioDeOrcamentos(*fx); }
    void cleanup() { LocalClock::clearTestTime(); }

    // --- rules without the database ---

    void itemTotalsRoundAsShown_data()
    {
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("preco");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<double>("total");
        // Totals are quantity × price less the percent discount, rounded to cents with halves away
        // from zero. For example, 3 × 100 less 10% = 270, 2.675 → 2.68 and 1.005 → 1.01 though
        // neither is exact in binary, −2.675 → −2.68, and 100 × (1 − 0.33333) = 66.667 → 66.67.
        QTest::newRow("3 x 100 a 10%") << 3.0 << 100.0 << 10.0 << 270.0;
        QTest::newRow("sem desconto") << 2.0 << 180.5 << 0.0 << 361.0;
        QTest::newRow("meio centavo sobe") << 1.0 << 2.675 << 0.0 << 2.68;
        QTest::newRow("1,005") << 1.0 << 1.005 << 0.0 << 1.01;
        QTest::newRow("desconto com meio centavo") << 7.0 << 1.15 << 15.0 << 6.84;  // 6,8425
        QTest::newRow("terço") << 1.0 << 100.0 << 33.333 << 66.67;
        QTest::newRow("cem por cento") << 4.0 << 99.99 << 100.0 << 0.0;
        QTest::newRow("negativo meio centavo") << 1.0 << -2.675 << 0.0 << -2.68;
    }
    void itemTotalsRoundAsShown()
    {
        QFETCH(double, quantidade);
        QFETCH(double, preco);
        QFETCH(double, desconto);
        QFETCH(double, total);
        QCOMPARE(totalItem(quantidade, preco, desconto), total);
    }

    void hoursRoundHalvesToEven_data()
    {
        QTest::addColumn<double>("horas");
        QTest::addColumn<int>("inteiras");
        // Halves go to the even whole hour: 2.5 → 2, 3.5 → 4, 0.5 → 0, 1.5 → 2. Other fractions
        // round to the nearest, 2.4 → 2 and 2.6 → 3, unlike the item totals, which round halves
        // away from zero.
        QTest::newRow("2,5") << 2.5 << 2;
        QTest::newRow("3,5") << 3.5 << 4;
        QTest::newRow("0,5") << 0.5 << 0;
        QTest::newRow("1,5") << 1.5 << 2;
        QTest::newRow("2,4") << 2.4 << 2;
        QTest::newRow("2,6") << 2.6 << 3;
        QTest::newRow("zero") << 0.0 << 0;
    }
    void hoursRoundHalvesToEven()
    {
        QFETCH(double, horas);
        QFETCH(int, inteiras);
        QCOMPARE(horasDoProcedimento(horas), inteiras);
    }

    void statusAllowsItsCommands_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("alterar");
        QTest::addColumn<bool>("aprovar");
        QTest::addColumn<bool>("encerrar");
        QTest::addColumn<bool>("cancelar");
        // Columns are the code, its text, then whether Alterar, Aprovar, Encerrar and Cancelar are
        // allowed. Only an open quote can be changed or approved and only an approved one closed.
        // Every status but C, unknown codes included, can still be cancelled.
        QTest::newRow("A") << "A"
                           << "Aberto" << true << true << false << true;
        QTest::newRow("P") << "P"
                           << "Aprovado" << false << false << true << true;
        QTest::newRow("E") << "E"
                           << "Encerrado" << false << false << false << true;
        QTest::newRow("C") << "C"
                           << "Cancelado" << false << false << false << false;
        QTest::newRow("Q") << "Q"
                           << "Arquivado" << false << false << false << true;
        QTest::newRow("F") << "F"
                           << "Fechado" << false << false << false << true;
        QTest::newRow("outro") << "X"
                               << "" << false << false << false << true;
    }
    void statusAllowsItsCommands()
    {
        QFETCH(QString, status);
        QFETCH(QString, texto);
        QFETCH(bool, alterar);
        QFETCH(bool, aprovar);
        QFETCH(bool, encerrar);
        QFETCH(bool, cancelar);
        QCOMPARE(StatusOrcamento::texto(status), texto);
        QCOMPARE(comandoPermitido(ComandoOrcamento::Alterar, status), alterar);
        // Deletar is held to the same rule as Alterar, so one column serves both.
        QCOMPARE(comandoPermitido(ComandoOrcamento::Deletar, status), alterar);
        QCOMPARE(comandoPermitido(ComandoOrcamento::Aprovar, status), aprovar);
        QCOMPARE(comandoPermitido(ComandoOrcamento::Encerrar, status), encerrar);
        QCOMPARE(comandoPermitido(ComandoOrcamento::Cancelar, status), cancelar);
    }

    void reportTextsOfTheQuote()
    {
        QCOMPARE(TFormRelOrcamento::linhaData(QStringLiteral("Fortaleza-CE"), QDate(2024, 3, 5)),
            QStringLiteral("Fortaleza-CE, 5 de março de 2024."));
        QCOMPARE(TFormRelOrcamento::grupo(QStringLiteral("T")), QStringLiteral("Taxas"));
        QCOMPARE(TFormRelOrcamento::grupo(QStringLiteral("S")), QStringLiteral("Serviços"));
        QCOMPARE(TFormRelOrcamento::grupo(QString()), QStringLiteral("Serviços"));
        // Each document is written after a space, so two give " RG CPF".
        QCOMPARE(TFormRelOrcamento::documentosNecessarios({QStringLiteral("RG"), QStringLiteral("CPF")}),
            QStringLiteral(" RG CPF"));
        // Thirty copies of the 15-character name, each with its space, come to 480 characters; the
        // expected size shows the text is cut at 200.
        const QString longo
            = TFormRelOrcamento::documentosNecessarios(QStringList(30, QStringLiteral("Contrato social")));
        QCOMPARE(longo.size(), 200);
        QCOMPARE(msgServicoSemProcedimento(QStringLiteral("CONSULTORIA")),
            QStringLiteral("O Serviço: CONSULTORIA\nnão possui procedimento cadastrado para criar o processo."));
        QCOMPARE(msgProcedimentosPendentes(3), QStringLiteral("Existe(m) 3 procedimentos pendentes."));
    }

    // --- numbers and prices ---

    void numbersFollowTheServerYear()
    {
        Orcamentos o(fx->db());
        // Two numbers asked in the last minute of 2024 take 1 and 2 of that year, and the first
        // minute of 2025 starts again at 1.
        const struct {
            QDateTime quando;
            const char *numero;
        } passos[] = {
            {momento(2024, 12, 31, 23, 59), "0000012024"},
            {momento(2024, 12, 31, 23, 59), "0000022024"},
            {momento(2025, 1, 1, 0, 0), "0000012025"},
        };
        for (const auto &p : passos) {
            // The test time holds only for this step's scope, so each step reads its own moment.
            ScopedTestTime relogio(p.quando);
            QCOMPARE(o.novoNumero(), QLatin1String(p.numero));
        }
        // Six-digit zero-padded sequence followed by the four-digit year: 7 in 2025 gives 000007
        // then 2025.
        QCOMPARE(NumeroOrcamento::formata(7, 2025), QStringLiteral("0000072025"));
    }

    void unitPricesOfTheCatalogue_data()
    {
        QTest::addColumn<QString>("servico");
        QTest::addColumn<double>("preco");
        QTest::newRow("valor") << "002" << 180.5;
        // Prices use the latest quote date of any currency, 01/03/2024: 50% of 1412 = 706, and
        // 006's 100% of 1412 times its catalogue quantity 2 = 2824. 004's currency was quoted only
        // on 01/02/2024, so it prices at 0 rather than at that older quote.
        QTest::newRow("50% do salário na data mais recente") << "003" << 706.0;
        QTest::newRow("moeda sem cotação na data mais recente") << "004" << 0.0;
        QTest::newRow("quantidade do catálogo") << "006" << 2824.0;
    }
    void unitPricesOfTheCatalogue()
    {
        QFETCH(QString, servico);
        QFETCH(double, preco);
        Orcamentos o(fx->db());
        const std::optional<ServicoCatalogo> s = o.servico(servico);
        QVERIFY(s);
        QCOMPARE(o.precoInicial(*s), preco);
        // An unknown service code gives an empty optional.
        QVERIFY(!o.servico(QStringLiteral("999")));
    }

    // --- items ---

    void writtenItemsAreRenumberedAndTotalled()
    {
        const QString n = QStringLiteral("0000012024");
        // Starts with items 1 to 3 at 1500, 180.5 and 2 × 300 = 600.
        orcamento(*fx, n, QStringLiteral("A"),
            {{QStringLiteral("001"), 1, 1500, 0}, {QStringLiteral("002"), 1, 180.5, 0},
                {QStringLiteral("005"), 2, 300, 0}});
        Orcamentos o(fx->db());
        // Editing item 1 makes it the last one.
        QCOMPARE(o.gravaItem(n, 1, {QStringLiteral("001"), 3, 100, 10}), 4);
        // The old number 1 is not reused, so the list keeps a gap at its start.
        QCOMPARE(itens(n), (QList<int> {2, 3, 4}));
        QCOMPARE(valor(QStringLiteral("SELECT NTOTAL FROM ORCAMENTO_ITENS WHERE NITEM = 4")).toDouble(), 270.0);
        // A new item also takes the highest number plus one, here 5.
        QCOMPARE(o.gravaItem(n, std::nullopt, {QStringLiteral("002"), 1, 180.5, 0}), 5);
        // Only one quote exists at this point, so reading ORCAMENTO without WHERE is unambiguous;
        // 180.5 + 600 + 270 + 180.5 = 1231, recomputed after each write.
        QCOMPARE(valor(QStringLiteral("SELECT NTOTALORCAMENTO FROM ORCAMENTO")).toDouble(), 180.5 + 600 + 270 + 180.5);
        // Deleting item 2 leaves 3, 4 and 5 as they were: the rest are not renumbered.
        o.excluiItem(n, 2);
        QCOMPARE(itens(n), (QList<int> {3, 4, 5}));
        // 1231 − 180.5 = 1050.5, so the total follows the delete too.
        QCOMPARE(valor(QStringLiteral("SELECT NTOTALORCAMENTO FROM ORCAMENTO")).toDouble(), 600 + 270 + 180.5);
        // A new quote's first item is 1.
        orcamento(*fx, QStringLiteral("0000022024"), QStringLiteral("A"), {});
        QCOMPARE(o.gravaItem(QStringLiteral("0000022024"), std::nullopt, {QStringLiteral("005"), 1, 300, 0}), 1);
    }

    void itemsChangeOnlyWhileTheStoredQuoteIsOpen()
    {
        const QString n = QStringLiteral("0000012024");
        orcamento(*fx, n, QStringLiteral("A"), {{QStringLiteral("001"), 1, 1500, 0}});
        // Another workstation approved it meanwhile.
        fx->exec(QStringLiteral("UPDATE ORCAMENTO SET CSTATUS = 'P'"));
        Orcamentos o(fx->db());
        // Each command, the plain permission check included, must throw OrcamentoRecusado with
        // kMsgNaoAlteravel now that the stored status is P. A command that throws nothing leaves
        // the message empty and fails the compare.
        const std::function<void()> comandos[] = {
            [&] {
                o.gravaItem(n, std::nullopt, {QStringLiteral("002"), 1, 1, 0});
            },
            [&] {
                o.gravaItem(n, 1, {QStringLiteral("002"), 1, 1, 0});
            },
            [&] { o.excluiItem(n, 1); },
            [&] { o.exclui(n); },
            [&] { o.exigePermitido(ComandoOrcamento::Alterar, n); },
        };
        for (const auto &c : comandos) {
            QString mensagem;
            try {
                c();
            } catch (const OrcamentoRecusado &e) {
                mensagem = e.text();
            }
            QCOMPARE(mensagem, QString::fromUtf8(kMsgNaoAlteravel));
        }
        // None of the refused commands changed anything: item 1 and the quote itself are still
        // there.
        QCOMPARE(itens(n), QList<int> {1});
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO")).toInt(), 1);
    }

    // --- approval ---

    void approvalWritesOneStepPerProcedureInOneGo()
    {
        const QString n = QStringLiteral("0000012024");
        orcamento(
            *fx, n, QStringLiteral("A"), {{QStringLiteral("001"), 1, 1500, 0}, {QStringLiteral("002"), 1, 180.5, 0}});
        // A procedure whose type is gone still becomes a step, of 0 hours.
        fx->exec(QStringLiteral(
            "INSERT INTO SERVICOS_PROCEDIMENTOS (CCODSERVICO, NORDEM, NCODPROCEDIMENTO) VALUES ('002', 2, 77)"));
        const QDateTime agora = momento(2024, 3, 6, 14, 0);
        ScopedTestTime relogio(agora);
        Orcamentos o(fx->db());
        QVERIFY(!o.servicoSemProcedimento(n));
        // Five steps: the three procedures of 001, and for 002 procedure 4 plus the dangling 77.
        QCOMPARE(o.aprova(n), 5);
        QCOMPARE(o.status(n), QStringLiteral("P"));
        QCOMPARE(valor(QStringLiteral("SELECT DDATAAPROVACAO FROM ORCAMENTO")).toDateTime(), agora);
        QSqlQuery q(fx->db());
        runStatement(q,
            QStringLiteral("SELECT NITEMORCAMENTO, NORDEM, CCODSERVICO, NCODPROCEDIMENTO, NTEMPO, DDATAINICIO, "
                           "DPREVISAOTERMINO, DDATAFINALIZACAO FROM PROCESSOS WHERE NNUMPROCESSO = ? "
                           "ORDER BY NITEMORCAMENTO, NORDEM"),
            {n});
        // Hours are each procedure's NTEMPOHORAS rounded half to even: 2.5 → 2, 3.5 → 4, 1 → 1,
        // 0.5 → 0, and 0 for 77, whose type is missing.
        const struct {
            int item, ordem;
            const char *servico;
            int procedimento, horas;
        } esperados[] = {
            {1, 1, "001", 1, 2}, {1, 2, "001", 2, 4}, {1, 3, "001", 3, 1}, {2, 1, "002", 4, 0}, {2, 2, "002", 77, 0}};
        for (const auto &e : esperados) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), e.item);
            QCOMPARE(q.value(1).toInt(), e.ordem);
            QCOMPARE(q.value(2).toString().trimmed(), QLatin1String(e.servico));
            QCOMPARE(q.value(3).toInt(), e.procedimento);
            QCOMPARE(q.value(4).toInt(), e.horas);
            QCOMPARE(q.value(5).toDateTime(), agora);
            // Every step starts at the approval moment and is due that many whole hours later;
            // step 1.2 runs from 14:00 to 18:00. None is finished yet.
            QCOMPARE(q.value(6).toDateTime(), agora.addSecs(3600 * e.horas));
            QVERIFY(q.value(7).isNull());
        }
        QVERIFY(!q.next());
    }

    void aServiceWithoutProceduresIsNamed()
    {
        const QString n = QStringLiteral("0000012024");
        orcamento(*fx, n, QStringLiteral("A"),
            {{QStringLiteral("001"), 1, 1, 0}, {QStringLiteral("005"), 1, 1, 0}, {QStringLiteral("005"), 1, 1, 0}});
        Orcamentos o(fx->db());
        // The answer names the service by its description, not its code. 005 appearing twice still
        // gives one name, and 001, which has procedures, is passed over.
        QCOMPARE(o.servicoSemProcedimento(n), std::optional<QString>(QStringLiteral("CONSULTORIA AVULSA")));
    }

    void aQuoteWithoutItemsIsApprovedWithoutSteps()
    {
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"), {});
        Orcamentos o(fx->db());
        QVERIFY(!o.servicoSemProcedimento(QStringLiteral("0000012024")));
        // No items means no steps: aprova returns 0 and still sets the status to P.
        QCOMPARE(o.aprova(QStringLiteral("0000012024")), 0);
        QCOMPARE(o.status(QStringLiteral("0000012024")), QStringLiteral("P"));
    }

    void aFailedApprovalLeavesNothing()
    {
        const QString n = QStringLiteral("0000012024");
        orcamento(*fx, n, QStringLiteral("A"), {{QStringLiteral("001"), 1, 1, 0}});
        // A step of this process already exists (written by hand): the insert fails.
        fx->exec(
            QStringLiteral("INSERT INTO PROCESSOS (NNUMPROCESSO, NITEMORCAMENTO, NORDEM) VALUES ('0000012024', 1, 3)"));
        bool falhou = false;
        try {
            // The hand-written key (0000012024, 1, 3) is the one the third step of item 1 would
            // take.
            Orcamentos(fx->db()).aprova(n);
        } catch (const DbError &) {
            falhou = true;
        }
        QVERIFY(falhou);
        // Whatever aprova wrote before the failure was undone with it: status is still A, only the
        // hand-written row remains, and no transaction is left open on the connection.
        QCOMPARE(Orcamentos(fx->db()).status(n), QStringLiteral("A"));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PROCESSOS")).toInt(), 1);
        QVERIFY(!Transaction::isActive(fx->db()));
    }

    void aSecondWorkstationThatApprovedFirstWins()
    {
        const QString n = QStringLiteral("0000012024");
        orcamento(*fx, n, QStringLiteral("A"), {{QStringLiteral("001"), 1, 1, 0}});
        // A second named connection stands for the other workstation; it approves first and writes
        // the three steps of 001.
        QSqlDatabase outra = openExtraConnection(QStringLiteral("outraEstacao"));
        QCOMPARE(Orcamentos(outra).aprova(n), 3);
        QString mensagem;
        try {
            Orcamentos(fx->db()).aprova(n);
        } catch (const OrcamentoRecusado &e) {
            mensagem = e.text();
        }
        // Closed before the checks, since a failed QCOMPARE returns from the function and would
        // skip this.
        closeExtraConnection(QStringLiteral("outraEstacao"));
        // The late approval is refused with kMsgAlteradoPorOutro and adds no steps.
        QCOMPARE(mensagem, QString::fromUtf8(kMsgAlteradoPorOutro));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PROCESSOS")).toInt(), 3);
    }

    // The other workstation's approval is still running (its transaction open) when this one
    // approves: this one waits for it, then finds the quote approved and writes nothing.
    void twoWorkstationsApprovingAtOnceLeaveOneProcess()
    {
        const QString n = QStringLiteral("0000012024");
        orcamento(*fx, n, QStringLiteral("A"), {{QStringLiteral("001"), 1, 1, 0}, {QStringLiteral("002"), 1, 1, 0}});
        // Two arrivals: the other thread arrives once it has approved inside its still-open
        // transaction, and the main thread arrives just before approving. So the main approval
        // starts while the other's work is uncommitted.
        std::latch aprovando(2);
        int passosDaOutra = -1;
        QString erroDaOutra;
        std::thread outraEstacao([&] {
            {
                // Scoped so this QSqlDatabase copy and the transaction are gone before the
                // connection is closed by name.
                QSqlDatabase db = openExtraConnection(QStringLiteral("concorrente"));
                try {
                    Transaction tx(db);
                    passosDaOutra = Orcamentos(db).aprova(n);
                    aprovando.arrive_and_wait();
                    // Keeps the transaction open for 600 ms while the main thread's aprova runs
                    // against the same quote.
                    std::this_thread::sleep_for(std::chrono::milliseconds(600));
                    tx.commit();
                } catch (const std::exception &e) {
                    erroDaOutra = QString::fromUtf8(e.what());
                    // Counts down so the main thread is not left waiting at the latch; the error
                    // text is reported by the QVERIFY2 below.
                    aprovando.count_down();
                }
            }
            closeExtraConnection(QStringLiteral("concorrente"));
        });
        aprovando.arrive_and_wait();
        QString mensagem;
        try {
            Orcamentos(fx->db()).aprova(n);
        } catch (const OrcamentoRecusado &e) {
            mensagem = e.text();
        }
        // Joined before any check, so the thread's results are final and no early return from a
        // failed check destroys a joinable std::thread.
        outraEstacao.join();
        QVERIFY2(erroDaOutra.isEmpty(), qPrintable(erroDaOutra));
        // Three steps for 001 and one for 002, written once, by the other workstation.
        QCOMPARE(passosDaOutra, 4);
        QCOMPARE(mensagem, QString::fromUtf8(kMsgAlteradoPorOutro));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PROCESSOS")).toInt(), 4);
        QCOMPARE(Orcamentos(fx->db()).status(n), QStringLiteral("P"));
    }

    // --- closing, cancelling, deleting ---

    void closingWaitsForEveryStep()
    {
        const QString n = QStringLiteral("0000012024");
        orcamento(*fx, n, QStringLiteral("A"), {{QStringLiteral("001"), 1, 1, 0}});
        Orcamentos o(fx->db());
        o.aprova(n);
        QCOMPARE(o.procedimentosPendentes(n), 3);
        // Finishing orders 1 and 2 leaves order 3 pending; only one process exists, so these
        // updates need no NNUMPROCESSO filter.
        fx->exec(QStringLiteral("UPDATE PROCESSOS SET DDATAFINALIZACAO = %1 WHERE NORDEM < 3")
                     .arg(SqlDialect::of(fx->db()).dateLiteral(QDate(2024, 3, 7))));
        QCOMPARE(o.procedimentosPendentes(n), 1);
        fx->exec(QStringLiteral("UPDATE PROCESSOS SET DDATAFINALIZACAO = %1")
                     .arg(SqlDialect::of(fx->db()).dateLiteral(QDate(2024, 3, 8))));
        ScopedTestTime relogio(momento(2024, 3, 9, 11, 0));
        // With every step finished, encerra is allowed and stamps the clock's moment.
        o.encerra(n);
        QCOMPARE(o.status(n), QStringLiteral("E"));
        QCOMPARE(
            valor(QStringLiteral("SELECT DDATAENCERRAMENTO FROM ORCAMENTO")).toDateTime(), momento(2024, 3, 9, 11, 0));
    }

    void cancellingWritesTheMomentAndKeepsTheProcess()
    {
        const QString n = QStringLiteral("0000012024");
        orcamento(*fx, n, QStringLiteral("A"), {{QStringLiteral("001"), 1, 1, 0}});
        Orcamentos o(fx->db());
        o.aprova(n);
        ScopedTestTime relogio(momento(2024, 4, 1, 8, 15));
        o.cancela(n);
        QCOMPARE(o.status(n), QStringLiteral("C"));
        // Cancelling writes its moment into DDATAAPROVACAO, over the approval moment, and the
        // three steps of the process are kept.
        QCOMPARE(
            valor(QStringLiteral("SELECT DDATAAPROVACAO FROM ORCAMENTO")).toDateTime(), momento(2024, 4, 1, 8, 15));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PROCESSOS")).toInt(), 3);
        bool recusou = false;
        // A cancelled quote allows no command, so a second cancel is refused.
        try {
            o.cancela(n);
        } catch (const OrcamentoRecusado &) {
            recusou = true;
        }
        QVERIFY(recusou);
    }

    void deletingTakesTheItemsAlongInOneGo()
    {
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"),
            {{QStringLiteral("001"), 1, 1, 0}, {QStringLiteral("002"), 1, 1, 0}});
        orcamento(*fx, QStringLiteral("0000022024"), QStringLiteral("A"), {{QStringLiteral("001"), 1, 1, 0}});
        Orcamentos o(fx->db());
        // Only the named quote and its two items go; the other quote and its single item stay.
        o.exclui(QStringLiteral("0000012024"));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO")).toInt(), 1);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO_ITENS")).toInt(), 1);
    }
};

QUINTOR_DB_TEST_MAIN(TestOrcamentos)
#include "tst_orcamentos.moc"
