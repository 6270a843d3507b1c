// The reconciliation of billing on a small seeded office: "Calcular" (sums per client and
// month, months without movement empty, other years and month 13 left out, every client
// included, the year recorded, one job under a lock in a few statements, nothing changed when
// it cannot run), the balances, the year check of the yearly reports, the current account
// (months paid but not billed included, open amounts at cents) and the debtors of a month
// (compared at cents), through the dialog and its reports.
#include "BillingOffice.h"
#include "ScreenFixture.h"
#include "UiTestHelpers.h"
#include "billing/BillingReconciliation.h"
#include "billing/CurrentAccount.h"
#include "billing/MonthDebtors.h"
#include "billing/TFormDlgApuracaoCobranca.h"
#include "billing/TFormRelContaCobranca.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "framework/ScriptedUi.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportRenderer.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>

#include <memory>

using namespace quintor;
using namespace quintor::test;
using report::ReportPreview;

namespace {

using Linha = std::tuple<int, QString, double, double, double>;

// Marker used in the data tables for an expected NULL cell, so that a QString column can also say
// "no value"; the test code compares against it rather than converting it to a number.
QString vazio()
{
    return QStringLiteral("(vazio)");
}

} // namespace

// Each test starts from the same seeded office, because init reseeds it. Results are read back
// from COBRANCA_APURACAO, from the yearly-row query, from the current-account and debtor lists,
// and from the report documents the dialog previews.
class TestApuracaoCobranca : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fx;
    // Replaced in every init and drained in every cleanup, so scripted dialogs and messages never
    // carry over from one test to the next.
    std::unique_ptr<ScopedScriptedUi> scripted;
    // Its db handle is set once in initTestCase. Every seeding helper writes through it.
    BillingOffice office;

    QSqlDatabase db() const { return fx->db(); }

    // The office of every test: clients 1 to 5 (3 inactive, 5 billed only in 2023).
    void semeia()
    {
        // limpa also empties COBRANCA_APURACAO and SEQUENCIAIS. A previous test's computed year
        // therefore never leaks into the next one.
        office.limpa();
        office.clientes();
        // Client 5 gets only the columns this insert names. Its one entry is dated 06/2023, so a
        // 2024 calculation still has to give it a row.
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CCODCLIENTE, CNOME, CSITUACAO) VALUES "
                            "(5, '44.555.666/0001-10', 'EPSILON LTDA', 'A')"),
            db());
        // n gives each entry its own NCONTROLE, 1 to 11. It restarts at 201, so payments are
        // numbered 1 to 8 in their own table.
        int n = 0;
        office.lancamento(++n, 1, QStringLiteral("01/2024"), 500);
        office.lancamento(++n, 1, QStringLiteral("03/2024"), 1000);
        // Both of these carry client 1 and are excluded from the 2024 columns: December 2023
        // belongs to another year and month 13 is no month. In 2024, client 1 is billed only
        // January 500 and March 1000, which gives the 1500 total checked later.
        office.lancamento(++n, 1, QStringLiteral("12/2023"), 700);
        office.lancamento(++n, 1, QStringLiteral("13/2024"), 99);
        // Three entries whose double sum carries a binary residue against the single payment of
        // 60.60. The cent comparisons of the balances, open amounts and debtors are exercised by
        // this case.
        office.lancamento(++n, 2, QStringLiteral("03/2024"), 10.10);
        office.lancamento(++n, 2, QStringLiteral("03/2024"), 20.20);
        office.lancamento(++n, 2, QStringLiteral("03/2024"), 30.30);
        office.lancamento(++n, 2, QStringLiteral("05/2024"), 200);
        office.lancamento(++n, 3, QStringLiteral("02/2024"), 300);
        office.lancamento(++n, 4, QStringLiteral("03/2024"), 400);
        office.lancamento(++n, 5, QStringLiteral("06/2023"), 800);
        n = 0;
        office.pagamento(++n, 1, QStringLiteral("03/2024"), 500);
        // Two equal payments for one month must add up to NCRE_MAR = 1000 rather than collapse
        // into one.
        office.pagamento(++n, 1, QStringLiteral("03/2024"), 500);
        office.pagamento(++n, 1, QStringLiteral("01/2024"), 200);
        // A payment for a month with no billing. It becomes a credit column with an empty debit
        // column, and a current-account line billed 0.
        office.pagamento(++n, 1, QStringLiteral("04/2024"), 150);
        office.pagamento(++n, 2, QStringLiteral("03/2024"), 60.60);
        office.pagamento(++n, 2, QStringLiteral("05/2024"), 250);
        office.pagamento(++n, 4, QStringLiteral("03/2024"), 100);
        // Client 4's payment for 12/2023 falls outside 2024. Its 2024 credit is therefore only the
        // 100 paid in March, against 400 billed.
        office.pagamento(++n, 4, QStringLiteral("12/2023"), 400);
    }

    // The column name is pasted into the SELECT as text, so callers can also pass an expression
    // such as COALESCE(NDEB_JAN, 0). There is one row per client, so the client code identifies
    // the cell.
    QVariant celula(int cliente, const QString &coluna)
    {
        return scalar(
            QStringLiteral("SELECT %1 FROM COBRANCA_APURACAO WHERE CCODREDUZIDO = %2").arg(coluna).arg(cliente), db());
    }

    // The dialog is built with its month-and-year box already filled, in the MMYYYY form the tests
    // type, for example "032024".
    std::unique_ptr<TFormDlgApuracaoCobranca> dialogo(const QString &mesAno)
    {
        auto d = std::make_unique<TFormDlgApuracaoCobranca>();
        d->MaskEditMesAno->setText(mesAno);
        return d;
    }

    // Presses `button` of the dialog and returns the pages previewed (empty when none was).
    report::ReportDocument previewDe(QPushButton *button)
    {
        // Stays default-constructed when no preview opens, for example when a check refuses the
        // click with a message.
        report::ReportDocument doc;
        (*scripted)->onDialog<ReportPreview>([&doc](ReportPreview &p) {
            doc = p.document();
            // Closes the preview once its document has been copied, so that the click below can
            // return.
            p.done(0);
        });
        // The handler has to be registered before the click, because the preview opens during the
        // click itself.
        QTest::mouseClick(button, Qt::LeftButton);
        return doc;
    }

private Q_SLOTS:
    // The office set here as current supplies the city of the statement's date line and the
    // contact and extension printed at the foot of each current-account page.
    void initTestCase()
    {
        fx = std::make_unique<ScreenFixture>();
        office.db = fx->db();
        report::ReportOffice o;
        o.name = QStringLiteral("LUMIVALE ASSESSORIA CONTÁBIL LTDA");
        o.city = QStringLiteral("Fortaleza-CE");
        o.contactPerson = QStringLiteral("Renata Moura Sales");
        o.contactExtension = QStringLiteral("204");
        report::ReportOffice::setCurrent(o);
    }
    // Dropping the fixture ends the data module that every test used.
    void cleanupTestCase() { fx.reset(); }

    void init()
    {
        // Seeding comes before the scripted interface is created, so that nothing the seeding does
        // is taken for an interface event.
        semeia();
        scripted = std::make_unique<ScopedScriptedUi>();
    }
    void cleanup()
    {
        // Anything the scripted interface did not expect, or any scripted step left unused, comes
        // back as text. A non-empty list fails the test with all entries joined.
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    // --- Calcular ---

    void calcularSumsEachMonth_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");  // "(vazio)": NULL
        QTest::newRow("one entry") << 1 << "NDEB_JAN"
                                   << "500";
        QTest::newRow("a payment") << 1 << "NCRE_JAN"
                                   << "200";
        QTest::newRow("two payments of a month") << 1 << "NCRE_MAR"
                                                 << "1000";
        QTest::newRow("paid, not billed") << 1 << "NCRE_ABR"
                                          << "150";
        QTest::newRow("its debit is empty") << 1 << "NDEB_ABR" << vazio();
        QTest::newRow("December of another year left out") << 1 << "NDEB_DEZ" << vazio();
        // 10.10 + 20.20 + 30.30 may not equal 60.6 exactly in doubles, which is why the comparison
        // below allows 1e-9.
        QTest::newRow("three entries of a month") << 2 << "NDEB_MAR"
                                                  << "60.6";
        QTest::newRow("overpaid month") << 2 << "NCRE_MAI"
                                        << "250";
        QTest::newRow("inactive client") << 3 << "NDEB_FEV"
                                         << "300";
        QTest::newRow("billed only in 2023") << 5 << "NDEB_JUN" << vazio();
        QTest::newRow("credit of another year left out") << 4 << "NCRE_DEZ" << vazio();
    }
    void calcularSumsEachMonth()
    {
        QFETCH(int, cliente);
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        // compute returns 5: one row for each client, counting the inactive client 3 and client 5,
        // who was billed only in 2023.
        QCOMPARE(BillingReconciliation(db()).compute(QStringLiteral("2024")), 5);
        const QVariant v = celula(cliente, coluna);
        if (esperado == vazio())
            QVERIFY2(v.isNull(), qPrintable(v.toString()));
        else
            QVERIFY2(qAbs(v.toDouble() - esperado.toDouble()) < 1e-9, qPrintable(v.toString()));
    }

    // Month 13 counts nowhere; a client without movement in the year has a row of empty months.
    void calcularLeavesOtherMonthsOut()
    {
        BillingReconciliation(db()).compute(QStringLiteral("2024"));
        double total = 0;
        // Sums all twelve debit columns of client 1. COALESCE turns empty months into 0, so a NULL
        // cannot void the sum.
        for (const QString &s : BillingReconciliation::monthSuffixes())
            total += celula(1, QStringLiteral("COALESCE(NDEB_%1, 0)").arg(s)).toDouble();
        // Only January 500 plus March 1000. Adding the 700 of 12/2023 would give 2200, and adding
        // month 13 would add 99.
        QCOMPARE(total, 1500.0);
        for (const QString &s : BillingReconciliation::monthSuffixes()) {
            QVERIFY(celula(5, QStringLiteral("NDEB_") + s).isNull());
            QVERIFY(celula(5, QStringLiteral("NCRE_") + s).isNull());
        }
        // The rows are stamped with the year computed, which gives 5 rows with CANO '2024'.
        QCOMPARE(rowCount(QStringLiteral("COBRANCA_APURACAO"), QStringLiteral("CANO = '2024'"), db()), 5);
    }

    // The table is rebuilt whole as one job of a few statements, whatever the number of clients.
    void calcularIsOneJob()
    {
        BillingReconciliation apuracao(db());
        apuracao.compute(QStringLiteral("2023"));
        QCOMPARE(apuracao.computedYear(), QStringLiteral("2023"));
        QCOMPARE(celula(5, QStringLiteral("NDEB_JUN")).toDouble(), 800.0);
        // Created after the first compute, so it counts only the statements of the 2024 run.
        const StatementCounter statements(db());
        apuracao.compute(QStringLiteral("2024"));
        // The bound of 5 does not depend on the client count, so a loop issuing one statement per
        // client would exceed it.
        QVERIFY2(statements.count() <= 5, qPrintable(QString::number(statements.count())));
        QCOMPARE(apuracao.computedYear(), QStringLiteral("2024"));
        QVERIFY(celula(5, QStringLiteral("NDEB_JUN")).isNull());
        // Rebuilding the table whole leaves no 2023 row behind. Client 5's June is now empty and
        // there are still 5 rows.
        QCOMPARE(rowCount(QStringLiteral("COBRANCA_APURACAO"), QString(), db()), 5);
    }

    // While another workstation holds the job, "Calcular" waits; when the wait runs out it
    // changes nothing.
    void calcularThatCannotRunChangesNothing()
    {
        // The 2023 result is the state that the refused 2024 run must leave untouched.
        BillingReconciliation(db()).compute(QStringLiteral("2023"));
        {
            const QSqlDatabase outra = openExtraConnection(QStringLiteral("outra"));
            // The connection that runs out of waiting quickly, so that the test does not wait as
            // long as a normal one would.
            const QSqlDatabase impaciente = openImpatientConnection(QStringLiteral("impaciente"));
            // Held on the other connection under the same lock name that compute takes, standing
            // for another workstation in the middle of a calculation.
            JobLock ocupado(outra, BillingReconciliation::lockName());
            bool recusado = false;
            try {
                // The refusal has to surface as a DbError. Any other outcome leaves recusado false
                // and fails the test.
                BillingReconciliation(impaciente).compute(QStringLiteral("2024"));
            } catch (const DbError &) {
                recusado = true;
            }
            QVERIFY(recusado);
            // Releases the lock before the block ends.
            ocupado.rollback();
        }
        // Closed by name only after the block has ended, when the handles opened inside it no
        // longer exist.
        closeExtraConnection(QStringLiteral("impaciente"));
        closeExtraConnection(QStringLiteral("outra"));
        // Both the recorded year and client 5's June 800 show that the 2023 table was neither
        // cleared nor half rewritten.
        QCOMPARE(BillingReconciliation(db()).computedYear(), QStringLiteral("2023"));
        QCOMPARE(celula(5, QStringLiteral("NDEB_JUN")).toDouble(), 800.0);
    }

    // --- balances ---

    void balancesAreCreditsMinusDebits_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<double>("saldo");
        // A balance is credit minus debit: January gives 200 - 500 = -300.
        QTest::newRow("January: paid 200 of 500") << 1 << "NSAL_JAN" << -300.0;
        QTest::newRow("March paid in full") << 1 << "NSAL_MAR" << 0.0;
        QTest::newRow("April paid, not billed") << 1 << "NSAL_ABR" << 150.0;
        QTest::newRow("empty month counts 0") << 1 << "NSAL_JUL" << 0.0;
        // Year credits 200 + 1000 + 150 = 1350 minus debits 500 + 1000 = 1500 gives -150. The 99
        // of month 13 is not in it.
        QTest::newRow("final balance") << 1 << "NSALDO_FINAL" << -150.0;
        QTest::newRow("overpaid May") << 2 << "NSAL_MAI" << 50.0;
        // Credits 60.60 + 250 minus debits 60.6 + 200 give 50, the residue of the three March
        // entries cancelling at cents.
        QTest::newRow("final with cents summed apart") << 2 << "NSALDO_FINAL" << 50.0;
        QTest::newRow("inactive client owes") << 3 << "NSALDO_FINAL" << -300.0;
        QTest::newRow("no movement in the year") << 5 << "NSALDO_FINAL" << 0.0;
    }
    void balancesAreCreditsMinusDebits()
    {
        QFETCH(int, cliente);
        QFETCH(QString, coluna);
        QFETCH(double, saldo);
        BillingReconciliation(db()).compute(QStringLiteral("2024"));
        QSqlQuery q(db());
        // The query's :CANO placeholder is rewritten to a positional "?" so that runStatement can
        // bind the year as a list.
        runStatement(q,
            QString(BillingReconciliation::sqlYearRows()).replace(QStringLiteral(":CANO"), QStringLiteral("?")),
            {QStringLiteral("2024")});
        bool achou = false;
        while (q.next()) {
            // The query returns every client of the year. Column 0 is read as the client code, and
            // the other rows are skipped.
            if (q.value(0).toInt() != cliente)
                continue;
            achou = true;
            const double v = q.value(coluna).toDouble();
            // The tolerance is half a cent, matching the cent comparisons the balances are meant
            // to keep.
            QVERIFY2(qAbs(v - saldo) < 0.005, qPrintable(QString::number(v, 'g', 17)));
        }
        QVERIFY(achou);
    }

    // --- the year check ---

    void yearlyReportsNeedTheTableOfTheirYear_data()
    {
        // "nulo" is a table computed for 2024 whose year was then erased, which must count as
        // never computed.
        QTest::addColumn<QString>("calculado");  // "": never computed; "nulo": rows without a year
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("aviso");  // empty: the report is shown
        QTest::newRow("same year") << "2024"
                                   << "032024" << QString();
        QTest::newRow("another year") << "2023"
                                      << "032024"
                                      << BillingReconciliation::msgOutroAno(
                                             QStringLiteral("2024"), QStringLiteral("2023"));
        QTest::newRow("never computed") << ""
                                        << "032024"
                                        << BillingReconciliation::msgOutroAno(QStringLiteral("2024"), QString());
        QTest::newRow("rows without a year")
            << "nulo"
            << "032024" << BillingReconciliation::msgOutroAno(QStringLiteral("2024"), QString());
        QTest::newRow("no year typed") << "2024"
                                       << "03" << TFormDlgApuracaoCobranca::msgAnoInvalido();
    }
    void yearlyReportsNeedTheTableOfTheirYear()
    {
        QFETCH(QString, calculado);
        QFETCH(QString, caixa);
        QFETCH(QString, aviso);
        // Computing first and then nulling CANO keeps the rows themselves, so only the missing
        // year can explain the warning.
        if (calculado == QLatin1String("nulo")) {
            BillingReconciliation(db()).compute(QStringLiteral("2024"));
            exec(QStringLiteral("UPDATE COBRANCA_APURACAO SET CANO = NULL"), db());
        } else if (!calculado.isEmpty()) {
            BillingReconciliation(db()).compute(calculado);
        }
        auto d = dialogo(caixa);
        // The detailed and the balances report share the year check. Each is clicked with the same
        // table and box.
        for (QPushButton *botao : {d->BitBtnEmitir, d->BitBtnSaldos}) {
            (*scripted)->clearMessages();
            if (aviso.isEmpty()) {
                const report::ReportDocument doc = previewDe(botao);
                QVERIFY(doc.allTexts().contains(QStringLiteral("Ano 2024")));
                QCOMPARE((*scripted)->messageTexts(), QStringList());
            } else {
                QTest::mouseClick(botao, Qt::LeftButton);
                QCOMPARE((*scripted)->messageTexts(), QStringList {aviso});
                // Besides the warning, no preview or other dialog may open when the year check
                // fails.
                QCOMPARE((*scripted)->dialogCount(), 0);
            }
        }
    }

    void reconciliationReportPrintsDebitsCreditsAndBalance()
    {
        auto d = dialogo(QStringLiteral("012024"));
        // The box "012024" computes 2024, the year part. The month part does not limit the
        // calculation.
        QTest::mouseClick(d->BitBtnCalcular, Qt::LeftButton);
        // A calculation that finished leaves the progress bar at its maximum.
        QCOMPARE(d->ProgressBar->value(), d->ProgressBar->maximum());
        const report::ReportDocument doc = previewDe(d->BitBtnEmitir);
        QCOMPARE(doc.paperSize(), QSizeF(1344, 816));  // legal, landscape
        const QStringList textos = doc.allTexts();
        // "-700,00" is the sum of the final balances: -150 + 50 - 300 - 300 + 0 for clients 1 to
        // 5. "CARLOS INATIVO" shows the inactive client is printed.
        for (const QString &t : {QStringLiteral("Relatório de Apuração Cobrança"), QStringLiteral("Ano 2024"),
                 QStringLiteral("Cód."), QStringLiteral("Nome Cliente"), QStringLiteral("Janeiro"),
                 QStringLiteral("Dezembro"), QStringLiteral("Débito"), QStringLiteral("Crédito"),
                 QStringLiteral("Saldo Final"), QStringLiteral("CARLOS INATIVO"), QStringLiteral("-700,00")})
            QVERIFY2(textos.contains(t), qPrintable(t));
        // Named elements on the first page belong to client 1, the first line, so first() reads
        // client 1's cells.
        const report::ReportPage &pagina = doc.pages.first();
        // Client 1, the first line: April billed nothing (blank) and was paid 150.
        QCOMPARE(pagina.named(QStringLiteral("NCRE_ABR")).first()->text, QStringLiteral("150,00"));
        QVERIFY(pagina.named(QStringLiteral("NDEB_ABR")).isEmpty()
            || pagina.named(QStringLiteral("NDEB_ABR")).first()->text.isEmpty());
        QCOMPARE(pagina.named(QStringLiteral("NSALDO_FINAL")).first()->text, QStringLiteral("-150,00"));

        // Uses the same dialog and table. Only the report printed differs, with balances in place
        // of debits and credits.
        const report::ReportDocument saldos = previewDe(d->BitBtnSaldos);
        const QStringList textosSaldos = saldos.allTexts();
        QVERIFY(textosSaldos.contains(QStringLiteral("Apuração da Cobrança (Saldos)")));
        QCOMPARE(saldos.pages.first().named(QStringLiteral("NSAL_JAN")).first()->text, QStringLiteral("-300,00"));
        // An empty month prints 0,00 in the balances report, while the detailed report leaves an
        // empty debit blank.
        QCOMPARE(saldos.pages.first().named(QStringLiteral("NSAL_JUL")).first()->text, QStringLiteral("0,00"));
    }

    // --- the current account ---

    void currentAccountListsBilledAndPaidMonths()
    {
        // Unlike the reconciliation table, these lines include month 13, and they include months
        // only paid, such as 04/2024 billed 0.
        const QList<CurrentAccountLine> linhas = CurrentAccount(db()).lines(QStringLiteral("2024"));
        QList<Linha> obtidas;
        for (const CurrentAccountLine &l : linhas)
            obtidas << Linha {
                l.client, l.reference, qRound64(l.billed * 100) / 100.0, qRound64(l.paid * 100) / 100.0, l.open};
        // Each tuple is (client, reference, billed, paid, open). Billed and paid are rounded to
        // cents before the comparison, but open is compared exactly because openAmount already
        // settles it.
        const QList<Linha> esperadas {{1, QStringLiteral("01/2024"), 500, 200, 300},
            {1, QStringLiteral("03/2024"), 1000, 1000, 0}, {1, QStringLiteral("04/2024"), 0, 150, -150},
            {1, QStringLiteral("13/2024"), 99, 0, 99}, {2, QStringLiteral("03/2024"), 60.6, 60.6, 0},
            {2, QStringLiteral("05/2024"), 200, 250, -50}, {3, QStringLiteral("02/2024"), 300, 0, 300},
            {4, QStringLiteral("03/2024"), 400, 100, 300}};
        QCOMPARE(obtidas, esperadas);
        // An exact payment of entries summed with a residue is no debt at all, not -0,00.
        QCOMPARE(linhas.at(4).open, 0.0);
        QCOMPARE(linhas.first().name, QStringLiteral("ALFA COMERCIO LTDA"));
        QCOMPARE(linhas.first().document, QStringLiteral("11.222.333/0001-81"));
        // Passing a client code restricts the lines to that client: client 4 has one line,
        // 03/2024.
        const QList<CurrentAccountLine> um = CurrentAccount(db()).lines(QStringLiteral("2024"), 4);
        QCOMPARE(um.size(), 1);
        QCOMPARE(um.first().client, 4);
    }

    void openAmountComparesAtCents_data()
    {
        QTest::addColumn<double>("cobrado");
        QTest::addColumn<double>("pago");
        QTest::addColumn<double>("aberto");
        // The sum carries a binary residue, yet it is below half a cent and must come out as
        // exactly 0.0.
        QTest::newRow("summed with a residue") << 10.10 + 20.20 + 30.30 << 60.60 << 0.0;
        // 0.004 is under half a cent, so it is treated as paid.
        QTest::newRow("under half a cent") << 100.004 << 100.0 << 0.0;
        // From half a cent up, the raw difference is returned unrounded, as the expected
        // expression shows.
        QTest::newRow("six tenths of a cent") << 100.006 << 100.0 << 100.006 - 100.0;
        QTest::newRow("one cent owed") << 100.01 << 100.0 << 100.01 - 100.0;
        QTest::newRow("one cent overpaid") << 100.0 << 100.01 << 100.0 - 100.01;
    }
    void openAmountComparesAtCents()
    {
        QFETCH(double, cobrado);
        QFETCH(double, pago);
        QFETCH(double, aberto);
        QCOMPARE(CurrentAccount::openAmount(cobrado, pago), aberto);
    }

    void currentAccountStatementHasAPagePerClient()
    {
        // The box's year, 2024, chooses the lines. The month part plays no role in this report.
        auto d = dialogo(QStringLiteral("122024"));
        QCOMPARE(d->ComboBoxCliente->itemText(0), QString());
        QCOMPARE(d->ComboBoxCliente->itemText(1), QStringLiteral("1 ALFA COMERCIO LTDA"));
        // Index 0 is the blank "all clients" entry, so client n sits at index n, client 5
        // included.
        QCOMPARE(d->ComboBoxCliente->itemText(5), QStringLiteral("5 EPSILON LTDA"));
        const report::ReportDocument todos = previewDe(d->BitBtnContaCorrente);
        // Client 5 has no 2024 line and gets no page, so clients 1 to 4 give 4 pages.
        QCOMPARE(todos.pageCount(), 4);
        const QStringList primeira = todos.pages.first().texts();
        for (const QString &t : {QStringLiteral("Demonstrativo de Serviços Realizados"), QStringLiteral("Ano 2024"),
                 QStringLiteral("Cliente:"), QStringLiteral("1 - ALFA COMERCIO LTDA"), QStringLiteral("RUA UM, 10"),
                 QStringLiteral("Descrição "), QStringLiteral("Vr. Serviços"), QStringLiteral("Pgto.Efetuado"),
                 QStringLiteral("Em Aberto"), QStringLiteral("Assessoria/Serviços Ref:"), QStringLiteral("04/2024"),
                 QStringLiteral("-150,00"), QStringLiteral("TOTAIS:"), QStringLiteral("1.599,00"),
                 QStringLiteral("1.350,00"), QStringLiteral("249,00"),
                 QStringLiteral("Comunicamos por meio deste resumo, o valor total de débito existente com"),
                 QStringLiteral("referência aos serviços prestados por nosso escritório."),
                 QStringLiteral("Entrar em contato o mais breve possível para acordo dos valores aqui expostos."),
                 QStringLiteral("Contato: Renata Moura Sales - Ramal 204"),
                 QStringLiteral("Assinatura do Responsável pela Empresa"), QStringLiteral("CNPJ:"),
                 QStringLiteral("11.222.333/0001-81")})
            QVERIFY2(primeira.contains(t), qPrintable(t));
        // Client 2 paid March exactly: 0,00 open, never -0,00.
        QVERIFY(!todos.allTexts().contains(QStringLiteral("-0,00")));

        // Index 4 is client 4, per the combo layout checked above.
        d->ComboBoxCliente->setCurrentIndex(4);
        const report::ReportDocument um = previewDe(d->BitBtnContaCorrente);
        QCOMPARE(um.pageCount(), 1);
        QVERIFY(um.allTexts().contains(QStringLiteral("4 - DELTA SERVICOS ME")));
    }

    void currentAccountDateLine()
    {
        // City and date are joined by a comma with no space, and the month is written out in
        // Portuguese.
        QCOMPARE(TFormRelContaCobranca::linhaData(QStringLiteral("Fortaleza-CE"), QDate(2024, 3, 5)),
            QStringLiteral("Fortaleza-CE,5 de março de 2024."));
        TFormRelContaCobranca relatorio;
        // A fixed print time makes the date line predictable. carrega must take it from the
        // report's print time.
        relatorio.report().setPrintDateTime(QDateTime(QDate(2024, 11, 30), QTime(9, 0)));
        relatorio.carrega(QStringLiteral("2024"), CurrentAccount(db()).lines(QStringLiteral("2024"), 3));
        QVERIFY(relatorio.layout().allTexts().contains(QStringLiteral("Fortaleza-CE,30 de novembro de 2024.")));
    }

    // --- the debtors of a month ---

    void debtorsOfAMonth_data()
    {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QList<int>>("clientes");
        QTest::addColumn<QList<double>>("abertos");
        // Client 1 paid March exactly and client 2's residue falls under half a cent, so only
        // client 4 remains with 400 - 100.
        QTest::newRow("March: exact payments out, a residue out") << "03/2024" << QList<int> {4} << QList<double> {300};
        QTest::newRow("May: overpaid listed negative") << "05/2024" << QList<int> {2} << QList<double> {-50};
        // A month that was paid but not billed produces no debtor, even with a negative open
        // amount.
        QTest::newRow("April: paid, not billed, not listed") << "04/2024" << QList<int>() << QList<double>();
        QTest::newRow("February: inactive client unpaid") << "02/2024" << QList<int> {3} << QList<double> {300};
    }
    void debtorsOfAMonth()
    {
        QFETCH(QString, referencia);
        QFETCH(QList<int>, clientes);
        QFETCH(QList<double>, abertos);
        QList<int> obtidos;
        QList<double> valores;
        // Both lists follow the order that list returns, and both must equal the expected lists.
        for (const MonthDebtor &d : MonthDebtors(db()).list(referencia)) {
            obtidos << d.client;
            valores << d.open;
        }
        QCOMPARE(obtidos, clientes);
        QCOMPARE(valores, abertos);
    }

    void debtorsReportFromTheDialog()
    {
        auto d = dialogo(QStringLiteral("032024"));
        const report::ReportDocument doc = previewDe(d->BitBtnEmAberto);
        const QStringList textos = doc.allTexts();
        for (const QString &t : {QStringLiteral("Clientes em Débito"), QStringLiteral("Referência 032024"),
                 QStringLiteral("Cód"), QStringLiteral("Cliente"), QStringLiteral("Fone"),
                 QStringLiteral("Vr. Serviços"), QStringLiteral("Vr. Pagtos."), QStringLiteral("Em Aberto"),
                 QStringLiteral("DELTA SERVICOS ME"), QStringLiteral("32610004"), QStringLiteral("TOTAIS:"),
                 QStringLiteral("400,00"), QStringLiteral("100,00"), QStringLiteral("300,00")})
            QVERIFY2(textos.contains(t), qPrintable(t));
        // Neither client 1, who paid in full, nor client 2, whose open amount is a residue, may
        // appear among the March debtors.
        QVERIFY(!textos.contains(QStringLiteral("ALFA COMERCIO LTDA")));
        QVERIFY(!textos.contains(BillingOffice::nomeLongo()));
    }

    void boxMustHoldAMonthAndAYear_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("aviso");
        // A bad year takes precedence in the empty and "0320" cases. A month of 13 or of blanks
        // gives the month warning.
        const QString ano = TFormDlgApuracaoCobranca::msgAnoInvalido();
        const QString mes = TFormDlgApuracaoCobranca::msgMesInvalido();
        QTest::newRow("Calcular, empty box") << ""
                                             << "BitBtnCalcular" << ano;
        QTest::newRow("Calcular, half a year") << "0320"
                                               << "BitBtnCalcular" << ano;
        QTest::newRow("Conta Corrente, empty box") << ""
                                                   << "BitBtnContaCorrente" << ano;
        QTest::newRow("Em Aberto, month 13") << "132024"
                                             << "BitBtnEmAberto" << mes;
        QTest::newRow("Em Aberto, no month") << "  2024"
                                             << "BitBtnEmAberto" << mes;
    }
    void boxMustHoldAMonthAndAYear()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, botao);
        QFETCH(QString, aviso);
        // A 2023 table is set up beforehand, so a refused Calcular that rewrote it would show up
        // below.
        BillingReconciliation(db()).compute(QStringLiteral("2023"));
        auto d = dialogo(caixa);
        // Buttons are looked up by object name, so each row names the member exactly as the form
        // declares it.
        QTest::mouseClick(d->findChild<QPushButton *>(botao), Qt::LeftButton);
        QCOMPARE((*scripted)->messageTexts(), QStringList {aviso});
        // None of the refused buttons may start a calculation.
        QCOMPARE(BillingReconciliation(db()).computedYear(), QStringLiteral("2023"));
    }

    // --- the schema ---

    // A database whose reconciliation table predates the recorded year gets the column and
    // keeps its rows.
    void upgradeAddsTheYearKeepingRows()
    {
        // The rows are emptied first so that the column drop cannot hit values held in it.
        exec(QStringLiteral("DELETE FROM COBRANCA_APURACAO"), db());
        exec(QStringLiteral("ALTER TABLE COBRANCA_APURACAO DROP COLUMN CANO"), db());
        // Removing the recorded versions from 7 up makes ensureSchema treat the database as older
        // than those steps and run them again.
        exec(QStringLiteral("DELETE FROM %1 WHERE IVERSAO >= 7").arg(QLatin1String(kSchemaVersionTable)), db());
        exec(QStringLiteral("INSERT INTO COBRANCA_APURACAO (CCODREDUZIDO, NDEB_JAN) VALUES (1, 10)"), db());
        // Must add CANO without recreating the table, so the pre-existing row for client 1
        // survives.
        ensureSchema(db());
        QCOMPARE(storedSchemaVersion(db()), schemaVersion());
        QCOMPARE(celula(1, QStringLiteral("NDEB_JAN")).toDouble(), 10.0);
        QVERIFY(celula(1, QStringLiteral("CANO")).isNull());
        // With the only row's CANO left NULL, the computed year reads as empty, the same as never
        // computed.
        QCOMPARE(BillingReconciliation(db()).computedYear(), QString());
    }
    // On request (QUINTOR_SCREENSHOT_DIR), the dialog and the reports as PDF for a person to
    // look at.
    void screenshotsWhenAsked()
    {
        // Without the variable the test is skipped, and nothing is written.
        const QString pasta = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR");
        if (pasta.isEmpty())
            QSKIP("QUINTOR_SCREENSHOT_DIR not set");
        auto d = dialogo(QStringLiteral("032024"));
        // Showing the dialog and waiting briefly lets it paint before grab captures it.
        showActive(d.get());
        QTest::qWait(100);
        QVERIFY(d->grab().save(QDir(pasta).filePath(QStringLiteral("apuracao.png"))));
        // The box holds 032024, and the yearly reports need a 2024 table to pass their year check.
        BillingReconciliation(db()).compute(QStringLiteral("2024"));
        const struct {
            QPushButton *botao;
            const char *arquivo;
        } relatorios[] = {{d->BitBtnEmitir, "apuracao.pdf"},
                          {d->BitBtnSaldos, "saldos.pdf"},
                          {d->BitBtnContaCorrente, "contacorrente.pdf"},
                          {d->BitBtnEmAberto, "emaberto.pdf"}};
        // Each preview is rendered to its own PDF file. A failed write fails the test.
        for (const auto &r : relatorios)
            QVERIFY(report::ReportRenderer::writePdf(previewDe(r.botao), QDir(pasta).filePath(QLatin1String(r.arquivo))));
    }
};

// Expands to the test program's entry point, which runs TestApuracaoCobranca.
QUINTOR_DB_TEST_MAIN(TestApuracaoCobranca)
#include "tst_apuracaocobranca.moc"
