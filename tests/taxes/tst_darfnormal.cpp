// The normal-regime DARF on the database: generation with carry-over of amounts below the
// minimum, quarterly clients, the accumulated revenue and the excess, cancelling a
// computation, marking printed, the deduction's log line, the checks before a generation, the
// grid's order and two workstations at once.
#include "DarfFixture.h"

#include "db/DataSet.h"
#include "db/Transaction.h"
#include "taxes/DarfNormal.h"

#include <QSqlQuery>

using namespace quintor;
using namespace quintor::test;

// Tests the normal-regime DARF through the fixture's helpers on the default connection. The helper
// db() is a shorthand for that connection, so every DarfNormal built here reads the same rows the
// helpers write.
class TestDarfNormal : public QObject {
    Q_OBJECT

    static QSqlDatabase db() { return QSqlDatabase::database(); }

private Q_SLOTS:
    // QtTest calls init before every test function and before every data row, so rebuilding the
    // office here gives each case and row the same starting tables.
    void init() { recriaEscritorioDarf(); }

    // 9,99 is carried over; next month 0,02 makes a DARF of 10,01 that pays it.
    void carryOverPaidByLaterDarf()
    {
        // With this fixture's default code, 999 of revenue yields 9,99 and 2 yields 0,02. That
        // tells the reader how the cents in the comparisons below come out.
        cliente(1, QStringLiteral("ALFA LTDA"));
        receita(1, QStringLiteral("012024"), 999);
        receita(1, QStringLiteral("022024"), 2);
        // The accumulated row still counts as generated: gerados is 1 although the row is not
        // ready to print.
        QCOMPARE(gera(QStringLiteral("01/2024"), kMensal).gerados, 1);
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 1, QStringLiteral("012024"), kMensal).toDouble(), 9.99);
        // Position 'A' means accumulated: 9,99 is below the 10,00 minimum, so the row exists but
        // is not printable.
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 1, QStringLiteral("012024"), kMensal).toString(), QStringLiteral("A"));
        // pendente gives the reference that paid a carried amount. Null means January's 9,99 is
        // still open.
        QVERIFY(pendente(1, QStringLiteral("012024"), kMensal).isNull());
        // The only carried row is January's own 9,99.
        QCOMPARE(rowCount(QStringLiteral("IMPOSTO_ACUMULADO")), 1);

        // February adds the open 9,99 to its own 0,02 for 10,01. That reaches the minimum, so the
        // row is left ready with a blank position.
        gera(QStringLiteral("02/2024"), kMensal);
        // qFuzzyCompare is used because 10,01 comes from adding doubles.
        QVERIFY(qFuzzyCompare(colunaDarf(QStringLiteral("NVAL_IMP"), 1, QStringLiteral("022024"), kMensal).toDouble(), 10.01));
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 1, QStringLiteral("022024"), kMensal).toString(), QString());
        // The log line in IMPOSTOS_CALCULADOS holds the same total as the DARF row, carried amount
        // included.
        QVERIFY(qFuzzyCompare(scalar(QStringLiteral("SELECT NVAL_IMP FROM IMPOSTOS_CALCULADOS WHERE CMES_REF = "
                                                    "'022024' AND CCOD_EMP = 1 AND CCODIGO = '0001'"))
                                  .toDouble(),
                              10.01));
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CTIP_IMP = 'E'")), 0);  // threshold 0

        // A DarfNormal must be loaded with carrega before it can settle a row.
        DarfNormal calculo(db());
        calculo.carrega();
        // Settling sets the position to 'N' and stamps January's carried amount with February's
        // reference as the one that paid it.
        QCOMPARE(calculo.marcaImpresso(chave(QStringLiteral("02/2024"), kMensal, 1)), SettleResult::Settled);
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 1, QStringLiteral("022024"), kMensal).toString(), QStringLiteral("N"));
        QCOMPARE(pendente(1, QStringLiteral("012024"), kMensal).toString(), QStringLiteral("022024"));
        // Marked once: a second mark finds it printed and consumes nothing more.
        QCOMPARE(calculo.marcaImpresso(chave(QStringLiteral("02/2024"), kMensal, 1)), SettleResult::NotReady);
    }

    // The minimum compares cents: 0,01 + 8,04 carried and 1,95 of the month are a DARF of 10,00.
    void minimumComparedInCents()
    {
        // The 10,00 minimum is reached exactly by 0,01 + 8,04 + 1,95. Added as doubles, the sum
        // may land a hair under 10,00, which would wrongly carry it over.
        cliente(1, QStringLiteral("ALFA"));
        // These carried amounts are inserted with no paying reference, so the generation treats
        // both as open.
        exec(QStringLiteral("INSERT INTO IMPOSTO_ACUMULADO (CCOD_EMP, CMES_REF, CREC_EMP, NVAL_IMP) VALUES "
                            "(1, '112023', '8109', 0.01), (1, '122023', '8109', 8.04)"));
        // 195 of revenue makes 1,95, which completes the 10,00.
        receita(1, QStringLiteral("012024"), 195);
        gera(QStringLiteral("01/2024"), kMensal);
        // A blank position means the row is ready, not accumulated.
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 1, QStringLiteral("012024"), kMensal).toString(), QString());
        // No new carried amount is written for January, because its DARF reached the minimum.
        QCOMPARE(rowCount(QStringLiteral("IMPOSTO_ACUMULADO"), QStringLiteral("CMES_REF = '012024'")), 0);
    }

    // A quarterly client on the quarterly code: 4,00, 3,00 and 5,00 of tax over January to March.
    void quarterlySequence()
    {
        // The third argument marks the client quarterly; the fourth is the subcode its revenue
        // uses.
        cliente(2, QStringLiteral("BETA LTDA"), true, QStringLiteral("I1"));
        receita(2, QStringLiteral("012024"), 400);
        receita(2, QStringLiteral("022024"), 300);
        receita(2, QStringLiteral("032024"), 500);
        // References are generated in calendar order, so March sees what January and February
        // carried.
        for (const QString &ref : {QStringLiteral("01/2024"), QStringLiteral("02/2024"), QStringLiteral("03/2024")})
            gera(ref, kTrimestral);
        // Inside the quarter, each month is accumulated whatever its amount, with the history
        // ACUM.TRIMESTRAL.
        for (const QString &ref : {QStringLiteral("012024"), QStringLiteral("022024")}) {
            QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 2, ref, kTrimestral).toString(), QStringLiteral("A"));
            QCOMPARE(colunaDarf(QStringLiteral("CHIS_DED"), 2, ref, kTrimestral).toString(), QStringLiteral("ACUM.TRIMESTRAL"));
        }
        // February holds only its own 3,00. Months inside the quarter do not absorb each other's
        // carried amounts.
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 2, QStringLiteral("022024"), kTrimestral).toDouble(), 3.0);
        // The quarter-end month pays all three: 4,00 + 3,00 + 5,00 = 12,00.
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 2, QStringLiteral("032024"), kTrimestral).toDouble(), 12.0);
        // The quarter-end row is ready to print.
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 2, QStringLiteral("032024"), kTrimestral).toString(), QString());
        QCOMPARE(colunaDarf(QStringLiteral("CHIS_DED"), 2, QStringLiteral("032024"), kTrimestral).toString(),
                 QStringLiteral("TRIMESTRAL"));
    }

    // A quarterly DARF accumulates only when both the client and the code are quarterly. The other
    // two combinations are due monthly.
    void dueMonthlyUnlessBothQuarterly_data()
    {
        QTest::addColumn<bool>("clienteTrimestral");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("posicao");
        QTest::addColumn<QString>("historico");
        // In each row the tax is 12,00, above the minimum. A blank position therefore comes from
        // being due monthly, not from the amount.
        QTest::newRow("quarterly client, monthly code") << true << kMensal << QString() << QString();
        QTest::newRow("monthly client, quarterly code") << false << kTrimestral << QString() << QString();
        // Both quarterly: January accumulates even at 12,00, because it is not the quarter's last
        // month.
        QTest::newRow("both quarterly") << true << kTrimestral << QStringLiteral("A") << QStringLiteral("ACUM.TRIMESTRAL");
    }
    void dueMonthlyUnlessBothQuarterly()
    {
        QFETCH(bool, clienteTrimestral);
        QFETCH(QString, codigo);
        QFETCH(QString, posicao);
        QFETCH(QString, historico);
        // The subcode follows the code: P1 for the monthly code, I1 for the quarterly one.
        cliente(3, QStringLiteral("GAMA"), clienteTrimestral, codigo == kMensal ? QStringLiteral("P1") : QStringLiteral("I1"));
        receita(3, QStringLiteral("012024"), 1200);
        gera(QStringLiteral("01/2024"), codigo);
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 3, QStringLiteral("012024"), codigo).toString(), posicao);
        QCOMPARE(colunaDarf(QStringLiteral("CHIS_DED"), 3, QStringLiteral("012024"), codigo).toString(), historico);
        // The amount is the same in every row; only the position and the history differ.
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 3, QStringLiteral("012024"), codigo).toDouble(), 12.0);
    }

    // An unticked client gets nothing; a second generation adds nothing.
    void untickedAndRepeatedGeneration()
    {
        cliente(1, QStringLiteral("ALFA"));
        cliente(2, QStringLiteral("BETA"));
        receita(1, QStringLiteral("012024"), 5000);
        receita(2, QStringLiteral("012024"), 5000);
        // The list {2} leaves client 2 out, so only client 1's DARF is generated.
        QCOMPARE(gera(QStringLiteral("01/2024"), kMensal, {2}).gerados, 1);
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CCOD_EMP = 2")), 0);
        // An unticked client gets neither a DARF row nor a log line.
        QCOMPARE(rowCount(QStringLiteral("IMPOSTOS_CALCULADOS"), QStringLiteral("CCOD_EMP = 2")), 0);
        // A second run over the same reference and code finds client 1 already generated. It
        // counts nothing and writes no duplicates.
        QCOMPARE(gera(QStringLiteral("01/2024"), kMensal, {2}).gerados, 0);
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA")), 1);
        QCOMPARE(rowCount(QStringLiteral("IMPOSTOS_CALCULADOS")), 1);
    }

    // The accumulated revenue is the reference's calendar year up to its month; the excess
    // DARF is due only in the month the threshold is first passed, and later months keep the
    // excess rates.
    void accumulatedRevenueAndExcess()
    {
        // Subcode X1 is a revenue of type '02' with an excess threshold of 1000. Its rates are
        // checked below through the amounts they produce.
        exec(QStringLiteral("INSERT INTO SUB_RECEITAS (CCOD_SUB, CCOD_REC, CDES_SUB, CTIP_REC, NBAS_CAL, NALI_SUB, "
                            "CDIV_MUL, NREC_EXC, NBAS_EXC, NALI_EXC) VALUES ('X1', '8109', 'PIS SERV', '02', 100, 1, "
                            "'2', 1000, 100, 2)"));
        cliente(3, QStringLiteral("GAMA"), false, QStringLiteral("X1"));
        // Earlier and later years that a comparison of the texts would count.
        receita(3, QStringLiteral("012023"), 5000, QStringLiteral("02"));
        // If either of these 5000 counted, January's accumulated revenue would pass 1000. January
        // would then already have an excess row, which the checks below deny.
        receita(3, QStringLiteral("012025"), 5000, QStringLiteral("02"));
        // The 2024 revenue accumulates as 600, 1200 and 2200, so the 1000 threshold is first
        // passed in February.
        receita(3, QStringLiteral("012024"), 600, QStringLiteral("02"));
        receita(3, QStringLiteral("022024"), 600, QStringLiteral("02"));
        receita(3, QStringLiteral("032024"), 1000, QStringLiteral("02"));
        gera(QStringLiteral("01/2024"), kMensal);
        // January: 600 at 1 % gives 6,00, which is below the minimum and is carried.
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 3, QStringLiteral("012024"), kMensal).toDouble(), 6.0);
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CTIP_IMP = 'E'")), 0);

        gera(QStringLiteral("02/2024"), kMensal);
        // 600 at the excess rate of 2 % plus the 6,00 carried from January.
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 3, QStringLiteral("022024"), kMensal).toDouble(), 18.0);
        // The excess DARF is a separate row of type 'E'; the fifth argument of colunaDarf selects
        // it.
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 3, QStringLiteral("022024"), kMensal, QStringLiteral("E")).toDouble(), 6.0);
        // The excess row's base is February's 600, not the accumulated 1200.
        QCOMPARE(colunaDarf(QStringLiteral("NBAS_CAL"), 3, QStringLiteral("022024"), kMensal, QStringLiteral("E")).toDouble(), 600.0);
        QCOMPARE(colunaDarf(QStringLiteral("CHIS_DED"), 3, QStringLiteral("022024"), kMensal, QStringLiteral("E")).toString(),
                 QStringLiteral("EXCEDENTE"));
        // The excess row is ready to print even though its 6,00 is under the 10,00 minimum.
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 3, QStringLiteral("022024"), kMensal, QStringLiteral("E")).toString(),
                 QString());

        // March stays at the excess rate of 2 % although it is not the month the threshold was
        // passed.
        gera(QStringLiteral("03/2024"), kMensal);
        // 1.000,00 at 2 %, and January's 6,00 still pending (February's DARF is not printed).
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 3, QStringLiteral("032024"), kMensal).toDouble(), 26.0);
        // Only February has an excess row; March adds none.
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CTIP_IMP = 'E'")), 1);
    }

    // A dividing rate of zero taxes nothing: no row, and nothing that is not a number stored.
    void zeroDividingRateContributesNothing()
    {
        // Z1 has a rate of zero. The test checks that nothing taxable comes of it.
        exec(QStringLiteral("INSERT INTO SUB_RECEITAS (CCOD_SUB, CCOD_REC, CDES_SUB, CTIP_REC, NBAS_CAL, NALI_SUB, "
                            "CDIV_MUL, NREC_EXC, NBAS_EXC, NALI_EXC) VALUES ('Z1', '8109', 'ZERO', '01', 100, 0, '1', 0, "
                            "0, 0)"));
        cliente(4, QStringLiteral("DELTA"), false, QStringLiteral("Z1"));
        receita(4, QStringLiteral("012024"), 1000);
        // No DARF is counted and no row is written, so no zero or non-numeric amount is stored.
        QCOMPARE(gera(QStringLiteral("01/2024"), kMensal).gerados, 0);
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA")), 0);
    }

    // A quarter-end month without tax of its own pays what the quarter carried.
    void quarterEndPaysPendingWithoutOwnTax()
    {
        // January's 6,00 and February's 5,00 are carried, and March has no revenue.
        cliente(2, QStringLiteral("BETA"), true, QStringLiteral("I1"));
        receita(2, QStringLiteral("012024"), 600);
        receita(2, QStringLiteral("022024"), 500);
        for (const QString &ref : {QStringLiteral("01/2024"), QStringLiteral("02/2024"), QStringLiteral("03/2024")})
            gera(ref, kTrimestral);
        // March has no tax of its own, yet still gets a ready 11,00 row (6,00 + 5,00) with the
        // TRIMESTRAL history.
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 2, QStringLiteral("032024"), kTrimestral).toDouble(), 11.0);
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 2, QStringLiteral("032024"), kTrimestral).toString(), QString());
        QCOMPARE(colunaDarf(QStringLiteral("CHIS_DED"), 2, QStringLiteral("032024"), kTrimestral).toString(),
                 QStringLiteral("TRIMESTRAL"));
        DarfNormal calculo(db());
        calculo.carrega();
        // Printing the quarter-end DARF stamps both carried months with March's reference in
        // NPOS_ACU.
        calculo.marcaImpresso(chave(QStringLiteral("03/2024"), kTrimestral, 2));
        QCOMPARE(rowCount(QStringLiteral("IMPOSTO_ACUMULADO"), QStringLiteral("NPOS_ACU = '032024'")), 2);
    }

    // A printed normal DARF consumes the pending amounts of calendar-earlier references only;
    // an excess DARF consumes nothing.
    void consumesOnlyEarlierPending()
    {
        cliente(1, QStringLiteral("ALFA"));
        // The carried amounts are December 2 and January 3 (earlier), March 4 (later), all on
        // 8109, plus January 5 on code 2089.
        exec(QStringLiteral("INSERT INTO IMPOSTO_ACUMULADO (CCOD_EMP, CMES_REF, CREC_EMP, NVAL_IMP) VALUES "
                            "(1, '122023', '8109', 2), (1, '012024', '8109', 3), (1, '032024', '8109', 4), "
                            "(1, '012024', '2089', 5)"));
        receita(1, QStringLiteral("022024"), 900);
        // Only December and January are included: 9,00 + 2,00 + 3,00 = 14,00. March is later, and
        // the 5 belongs to another code.
        gera(QStringLiteral("02/2024"), kMensal);
        // 9,00 of its own and 5,00 of December and January.
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 1, QStringLiteral("022024"), kMensal).toDouble(), 14.0);
        // A ready excess row of 50,00 for the same client and reference, so it can be settled
        // apart from the normal row.
        exec(QStringLiteral("INSERT INTO DARF_EMPRESA (CMES_REF, CREC_EMP, CCOD_EMP, CTIP_IMP, NVAL_IMP, CPOS_IMP) "
                            "VALUES ('022024', '8109', 1, 'E', 50, '')"));
        DarfNormal calculo(db());
        calculo.carrega();
        // Settling the excess row succeeds but stamps no carried amount.
        QCOMPARE(calculo.marcaImpresso(chave(QStringLiteral("02/2024"), kMensal, 1, QStringLiteral("E"))),
                 SettleResult::Settled);
        QCOMPARE(rowCount(QStringLiteral("IMPOSTO_ACUMULADO"), QStringLiteral("NPOS_ACU IS NOT NULL")), 0);
        // Settling the normal row stamps December and January with February's reference.
        calculo.marcaImpresso(chave(QStringLiteral("02/2024"), kMensal, 1));
        QCOMPARE(pendente(1, QStringLiteral("122023"), kMensal).toString(), QStringLiteral("022024"));
        QCOMPARE(pendente(1, QStringLiteral("012024"), kMensal).toString(), QStringLiteral("022024"));
        // March's 4,00 stays open, because it is not earlier than February.
        QVERIFY(pendente(1, QStringLiteral("032024"), kMensal).isNull());
        // The January amount looked up under kTrimestral stays unstamped.
        QVERIFY(pendente(1, QStringLiteral("012024"), kTrimestral).isNull());
    }

    // Cancelling removes the client's rows, log and own pending amount of that reference and
    // code, and opens again what its printed DARF consumed; a new generation includes it.
    void cancelReopensWhatItsDarfConsumed()
    {
        // Client 1 carries 9,99 from January into a ready 10,01 in February. Client 2 accumulates
        // 3,00 in February.
        cliente(1, QStringLiteral("ALFA"));
        cliente(2, QStringLiteral("BETA"));
        receita(1, QStringLiteral("012024"), 999);
        receita(1, QStringLiteral("022024"), 2);
        receita(2, QStringLiteral("022024"), 300);
        gera(QStringLiteral("01/2024"), kMensal);
        gera(QStringLiteral("02/2024"), kMensal);
        exec(QStringLiteral("INSERT INTO DARF_EMPRESA (CMES_REF, CREC_EMP, CCOD_EMP, CTIP_IMP, NVAL_IMP, CPOS_IMP) "
                            "VALUES ('022024', '8109', 1, 'E', 50, '')"));
        // February's normal row is printed first, so its cancellation has something to reopen.
        DarfNormal calculo(db());
        calculo.carrega();
        calculo.marcaImpresso(chave(QStringLiteral("02/2024"), kMensal, 1));
        QCOMPARE(pendente(1, QStringLiteral("012024"), kMensal).toString(), QStringLiteral("022024"));

        // From the excess row: the code and the client come from the row.
        calculo.cancelaCalculo(chave(QStringLiteral("02/2024"), kMensal, 1, QStringLiteral("E")));
        // Cancelling through the excess row's key removed client 1's February rows of both types,
        // and its log lines.
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CCOD_EMP = 1 AND CMES_REF = '022024'")), 0);
        QCOMPARE(rowCount(QStringLiteral("IMPOSTOS_CALCULADOS"), QStringLiteral("CCOD_EMP = 1 AND CMES_REF = '022024'")), 0);
        // January's carried 9,99 is open again once the DARF that paid it is gone.
        QVERIFY(pendente(1, QStringLiteral("012024"), kMensal).isNull());
        // Client 2 (accumulated, 3,00 pending of February) is untouched; then cancelled alone.
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CCOD_EMP = 2")), 1);
        // Client 2's February held only its own carried 3,00. Cancelling it removes that amount.
        calculo.cancelaCalculo(chave(QStringLiteral("02/2024"), kMensal, 2));
        QCOMPARE(rowCount(QStringLiteral("IMPOSTO_ACUMULADO"), QStringLiteral("CCOD_EMP = 2")), 0);

        // Generating February again takes in the reopened 9,99, rebuilding the same ready 10,01.
        gera(QStringLiteral("02/2024"), kMensal);
        QVERIFY(qFuzzyCompare(colunaDarf(QStringLiteral("NVAL_IMP"), 1, QStringLiteral("022024"), kMensal).toDouble(), 10.01));
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 1, QStringLiteral("022024"), kMensal).toString(), QString());
    }

    // The deduction reaches the log line when there is one, and creates none.
    void deductionUpdatesExistingLogOnly()
    {
        cliente(1, QStringLiteral("ALFA"));
        receita(1, QStringLiteral("012024"), 5000);
        gera(QStringLiteral("01/2024"), kMensal);
        DarfNormal calculo(db());
        calculo.carrega();
        // registraDeducao takes a key, an amount and a history text, and writes them into that
        // key's log line.
        calculo.registraDeducao(chave(QStringLiteral("01/2024"), kMensal, 1), 7.5, QStringLiteral("COMPENSACAO"));
        // February has no log line for client 1, so this call changes nothing and adds no row.
        calculo.registraDeducao(chave(QStringLiteral("02/2024"), kMensal, 1), 1, QStringLiteral("X"));
        QCOMPARE(scalar(QStringLiteral("SELECT NDED_IMP FROM IMPOSTOS_CALCULADOS WHERE CMES_REF = '012024'")).toDouble(), 7.5);
        QCOMPARE(scalar(QStringLiteral("SELECT CHIS_DED FROM IMPOSTOS_CALCULADOS WHERE CMES_REF = '012024'")).toString(),
                 QStringLiteral("COMPENSACAO"));
        // Still one log line: the deduction did not create one.
        QCOMPARE(rowCount(QStringLiteral("IMPOSTOS_CALCULADOS")), 1);
    }

    // Each row fails one check. The message and field show which check ran first: reference, code,
    // due date, assessment, correction, then the due-date quote before the correction-date quote.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("apuracao");
        QTest::addColumn<QString>("correcao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("campo");
        // The ok dates pass every check, including the quote checks, so any later failure comes
        // from the row's own field.
        const QString ok = QStringLiteral("15/04/2024");
        const QString okCor = QStringLiteral("01/04/2024");
        using C = DarfNormal::Campo;
        // An unfilled mask counts as blank. The code is not checked here because the reference
        // fails first.
        QTest::newRow("reference blank") << QStringLiteral("  /    ") << QStringLiteral("xxxx") << QString() << QString()
                                         << QString() << QStringLiteral("Não foi informado a referência!") << int(C::Referencia);
        // A partly typed reference gets the same message as a blank one.
        QTest::newRow("reference half typed") << QStringLiteral("03/20  ") << kMensal << ok << ok << okCor
                                              << QStringLiteral("Não foi informado a referência!") << int(C::Referencia);
        QTest::newRow("unknown code") << QStringLiteral("03/2024") << QStringLiteral("9999") << QString() << ok << okCor
                                      << QStringLiteral("Código não encontrado no cadastro!") << int(C::Codigo);
        // Blank masks come in several shapes, such as spaces, underscores or bare slashes, and all
        // are read as not informed.
        QTest::newRow("due blank") << QStringLiteral("03/2024") << kMensal << QStringLiteral("  /  /    ") << QString()
                                   << okCor << QStringLiteral("Não foi informado o vencimento!") << int(C::Vencimento);
        // A date that does not exist is reported with the text as typed.
        QTest::newRow("due invalid") << QStringLiteral("03/2024") << kMensal << QStringLiteral("31/02/2024") << ok << okCor
                                     << QStringLiteral("'31/02/2024' não é uma data válida.") << int(C::Vencimento);
        QTest::newRow("assessment blank") << QStringLiteral("03/2024") << kMensal << ok << QStringLiteral("__/__/____")
                                          << QString() << QStringLiteral("Não foi informado a apuração!") << int(C::Apuracao);
        QTest::newRow("correction blank") << QStringLiteral("03/2024") << kMensal << ok << ok << QStringLiteral("/ /")
                                          << QStringLiteral("Não foi informado a data da correção!") << int(C::Correcao);
        // The correction date is only checked for validity after the due and assessment dates have
        // passed.
        QTest::newRow("correction invalid after valid quotes")
            << QStringLiteral("03/2024") << kMensal << ok << ok << QStringLiteral("32/01/2024")
            << QStringLiteral("'32/01/2024' não é uma data válida.") << int(C::Correcao);
        // Neither 16/04 nor 02/04 has a quote, and the due-date message wins. The due-date quote
        // is therefore checked first.
        QTest::newRow("no quote on due date") << QStringLiteral("03/2024") << kMensal << QStringLiteral("16/04/2024") << ok
                                              << QStringLiteral("02/04/2024")
                                              << QStringLiteral("Não existe cotação para a data do vencimento!")
                                              << int(C::Vencimento);
        QTest::newRow("no quote on correction date") << QStringLiteral("03/2024") << kMensal << ok << ok
                                                     << QStringLiteral("02/04/2024")
                                                     << QStringLiteral("Não existe cotação para a data de correção informada!")
                                                     << int(C::Correcao);
        // 03/04/2024 gets a quote of zero in checksInOrder, and zero is treated the same as no
        // quote.
        QTest::newRow("quote of zero counts as missing")
            << QStringLiteral("03/2024") << kMensal << ok << ok << QStringLiteral("03/04/2024")
            << QStringLiteral("Não existe cotação para a data de correção informada!") << int(C::Correcao);
    }
    void checksInOrder()
    {
        QFETCH(QString, referencia);
        QFETCH(QString, codigo);
        QFETCH(QString, vencimento);
        QFETCH(QString, apuracao);
        QFETCH(QString, correcao);
        QFETCH(QString, mensagem);
        QFETCH(int, campo);
        // Each row starts from a fresh office, so the zero quote is inserted again for every row.
        cotacao(QDate(2024, 4, 3), 0);
        DarfNormal calculo(db());
        calculo.carrega();
        // confere takes the typed texts in field order and returns either a Recusa or a Pedido.
        const auto r = calculo.confere({referencia, codigo, vencimento, apuracao, correcao});
        QVERIFY(std::holds_alternative<DarfNormal::Recusa>(r));
        QCOMPARE(std::get<DarfNormal::Recusa>(r).mensagem, mensagem);
        QCOMPARE(int(std::get<DarfNormal::Recusa>(r).campo), campo);
        // A refused check leaves PARAMETROS_RECEITA empty.
        QCOMPARE(rowCount(QStringLiteral("PARAMETROS_RECEITA")), 0);
    }

    // The grid: by client code, the normal row before the excess one.
    void gridOrder()
    {
        // Rows are inserted out of order and mix client 12 with 1 and 3, so text ordering would be
        // caught.
        for (const auto &[c, t] : QList<std::pair<int, QString>>{{3, QStringLiteral("E")},
                                                                 {1, QStringLiteral("E")},
                                                                 {3, QStringLiteral("N")},
                                                                 {12, QStringLiteral("N")},
                                                                 {1, QStringLiteral("N")}})
            exec(QStringLiteral("INSERT INTO DARF_EMPRESA (CMES_REF, CREC_EMP, CCOD_EMP, CTIP_IMP, NVAL_IMP) VALUES "
                                "('012024', '8109', %1, '%2', 1)")
                     .arg(c)
                     .arg(t));
        DataSet grade(db());
        // The grid SQL is filtered by reference and revenue code, passed as named parameters.
        grade.setSql(DarfNormal::sqlGrade());
        grade.setParam(QStringLiteral("CMES_REF"), QStringLiteral("012024"));
        grade.setParam(QStringLiteral("CREC_EMP"), kMensal);
        grade.open();
        QStringList order;
        for (grade.first(); !grade.eof(); grade.next())
            order << grade.fieldValue(QStringLiteral("CCOD_EMP")).toString() + grade.fieldValue(QStringLiteral("CTIP_IMP")).toString();
        // Clients come in numeric order (12 after 3), with the normal row before the excess row of
        // the same client.
        QCOMPARE(order, (QStringList{QStringLiteral("1N"), QStringLiteral("1E"), QStringLiteral("3N"), QStringLiteral("3E"),
                                     QStringLiteral("12N")}));
    }

    // A client written by another workstation while this one generates is skipped whole.
    void generationSkipsClientWrittenMeanwhile()
    {
        cliente(1, QStringLiteral("ALFA"));
        cliente(2, QStringLiteral("BETA"));
        // Each client alone would carry 9,99.
        receita(1, QStringLiteral("012024"), 999);
        receita(2, QStringLiteral("012024"), 999);
        DarfNormal::Resultado r;
        {
            // The inner scope releases this handle before the extra connection is closed.
            QSqlDatabase other = openExtraConnection(QStringLiteral("outra"));
            // gera's last argument is called per client index. At index 0, the other connection
            // writes a row for client 2, which lands before client 2 is generated, as the counts
            // show.
            r = gera(QStringLiteral("01/2024"), kMensal, {}, [&](int i) {
                if (i == 0)
                    exec(QStringLiteral("INSERT INTO DARF_EMPRESA (CMES_REF, CREC_EMP, CCOD_EMP, CTIP_IMP, NVAL_IMP, "
                                        "CPOS_IMP) VALUES ('012024', '8109', 2, 'N', 1, 'A')"),
                         other);
            });
        }
        closeExtraConnection(QStringLiteral("outra"));
        QCOMPARE(r.gerados, 1);
        // Client 2 is counted as lost, not generated.
        QCOMPARE(r.perdidos, 1);
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CCOD_EMP = 2")), 1);
        // The other workstation's 1,00 row is kept as it was.
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 2, QStringLiteral("012024"), kMensal).toDouble(), 1.0);
        // Nothing of client 2 is written by this run, neither a carried amount nor a log line.
        QCOMPARE(rowCount(QStringLiteral("IMPOSTO_ACUMULADO"), QStringLiteral("CCOD_EMP = 2")), 0);
        QCOMPARE(rowCount(QStringLiteral("IMPOSTOS_CALCULADOS"), QStringLiteral("CCOD_EMP = 2")), 0);
        // Client 1 still gets its carried 9,99.
        QCOMPARE(rowCount(QStringLiteral("IMPOSTO_ACUMULADO"), QStringLiteral("CCOD_EMP = 1")), 1);
    }

    // The reads of a generation are a fixed number of statements whatever the number of
    // clients; each client adds only its own writes.
    void statementsDoNotGrowWithClients()
    {
        // Each count rebuilds the office, so the two runs differ only in the number of clients.
        const auto statementsFor = [](int clients) {
            recriaEscritorioDarf();
            for (int c = 1; c <= clients; ++c) {
                cliente(c, QStringLiteral("CLIENTE %1").arg(c));
                receita(c, QStringLiteral("012024"), 5000);
            }
            DarfNormal calculo(QSqlDatabase::database());
            calculo.carrega();
            // confere must return a Pedido for these typed inputs; std::get would throw on a
            // Recusa.
            const auto pedido = std::get<DarfNormal::Pedido>(calculo.confere(digitado(QStringLiteral("01/2024"), kMensal)));
            QList<DarfNormal::Escolha> escolhas;
            // Every referenced client is ticked, so every one is generated.
            for (const ClienteReferenciado &c : calculo.clientesReferenciados(kMensal))
                escolhas.append({c.codigo, true});
            // The counter is created after the checks and the client list, so only gera's
            // statements are counted.
            StatementCounter counter(QSqlDatabase::database());
            calculo.gera(pedido, escolhas);
            return qint64(counter.count());
        };
        const qint64 few = statementsFor(3);
        const qint64 many = statementsFor(9);
        // few = fixed + 3p and many = fixed + 9p, so their difference over 6 is p. For example, 18
        // and 42 give p = 4 and fixed = 6.
        const qint64 perClient = (many - few) / 6;
        // A remainder would mean the cost per client is not constant.
        QCOMPARE((many - few) % 6, 0);
        // A ready DARF: its row and its log line, inside the client's transaction.
        QVERIFY2(perClient <= 4, qPrintable(QStringLiteral("%1 statements per client").arg(perClient)));
        // The parameters and at most five reads.
        QVERIFY2(few - 3 * perClient <= 6, qPrintable(QStringLiteral("%1 fixed statements").arg(few - 3 * perClient)));
    }
};

QUINTOR_DB_TEST_MAIN(TestDarfNormal)
#include "tst_darfnormal.moc"
