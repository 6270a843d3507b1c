// The arithmetic of the normal-regime DARF without the database: a month's tax by calculation
// form, the excess, the due month of quarterly clients, what a generation writes for a client
// (carry-over below the minimum compared in cents) and the amounts printed on the form.
#include "taxes/DarfNormalCalc.h"
#include "taxes/DarfPrinter.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace quintor;
using namespace quintor::darf;

// Registers SubReceita with the meta-type system so monthTax_data can use it as a QTest data
// column.
Q_DECLARE_METATYPE(quintor::darf::SubReceita)

namespace {

// A sub-revenue coded S1 in the given calculation form; the defaults mean no excess threshold and
// revenue type 01, the only type monthTax gives revenue.
SubReceita sub(const QString &forma, double base, double aliquota, double limite = 0, double baseExc = 0,
               double aliquotaExc = 0, const QString &tipo = QStringLiteral("01"))
{
    return {QStringLiteral("S1"), tipo, base, aliquota, forma, limite, baseExc, aliquotaExc};
}

} // namespace

class TestDarfCalc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void monthTax_data()
    {
        QTest::addColumn<SubReceita>("s");
        QTest::addColumn<double>("receita");
        QTest::addColumn<double>("acumulada");
        QTest::addColumn<double>("imposto");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("excesso");
        QTest::addColumn<double>("baseExcesso");
        // Form 1 takes a base of 32 % of 1000 = 320 and divides by the rate: 320 / 50 % = 640.
        // Form 2 multiplies instead: 320 × 15 % = 48.
        QTest::newRow("form 1: base over rate") << sub(QStringLiteral("1"), 32, 50) << 1000.0 << 1000.0 << 640.0 << 320.0 << 0.0 << 0.0;
        QTest::newRow("form 2: base times rate") << sub(QStringLiteral("2"), 32, 15) << 1000.0 << 1000.0 << 48.0 << 320.0 << 0.0 << 0.0;
        // Forms 3 and 4 use no base. Form 3 divides the revenue by the rate (1000 / 50 % = 2000),
        // and form 4 multiplies it (1000 × 0,65 % = 6,5).
        QTest::newRow("form 3: 1.000,00 at 50") << sub(QStringLiteral("3"), 0, 50) << 1000.0 << 1000.0 << 2000.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("form 4: times rate") << sub(QStringLiteral("4"), 0, 0.65) << 1000.0 << 1000.0 << 6.5 << 0.0 << 0.0 << 0.0;
        // An unknown form, and a zero rate under a dividing form, give no tax and no base.
        QTest::newRow("unknown form") << sub(QStringLiteral("9"), 32, 15) << 1000.0 << 1000.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("form 1 at rate zero") << sub(QStringLiteral("1"), 32, 0) << 1000.0 << 1000.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("form 3 at rate zero") << sub(QStringLiteral("3"), 0, 0) << 1000.0 << 1000.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("no revenue") << sub(QStringLiteral("2"), 100, 1) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // acumulada is the revenue accumulated for the threshold check; a threshold of 0 keeps
        // normal rates even at 90000.
        QTest::newRow("threshold zero: never in excess")
            << sub(QStringLiteral("2"), 100, 1, 0, 100, 2) << 600.0 << 90000.0 << 6.0 << 600.0 << 0.0 << 0.0;
        // At 1200 accumulated, the 1000 threshold is passed this month: tax is 600 × 2 % = 12 and
        // the excess comes out as 6 on base 600. At 1800 it was passed earlier, so only the rates
        // change.
        QTest::newRow("threshold passed this month")
            << sub(QStringLiteral("2"), 100, 1, 1000, 100, 2) << 600.0 << 1200.0 << 12.0 << 600.0 << 6.0 << 600.0;
        QTest::newRow("threshold passed earlier: excess rates, no excess tax")
            << sub(QStringLiteral("2"), 100, 1, 1000, 100, 2) << 600.0 << 1800.0 << 12.0 << 600.0 << 0.0 << 0.0;
        // 1000,004 counts as reaching 1000, not passing it, so the normal rate applies: 600 × 1 %
        // = 6.
        QTest::newRow("threshold reached, not passed") << sub(QStringLiteral("2"), 100, 1, 1000, 100, 2) << 600.0
                                                       << 1000.004 << 6.0 << 600.0 << 0.0 << 0.0;
        // Past the threshold, form 3 divides by the excess rate: 100 / 25 % = 400; the excess base
        // stays 0 because form 3 uses none.
        QTest::newRow("form 3 in excess") << sub(QStringLiteral("3"), 0, 50, 100, 0, 25) << 100.0 << 150.0 << 400.0 << 0.0
                                          << 100.0 << 0.0;
        // With a zero normal dividing rate everything comes out zero, even though excess rates are
        // set.
        QTest::newRow("excess with a zero dividing rate") << sub(QStringLiteral("1"), 32, 0, 100, 32, 10) << 100.0 << 150.0
                                                          << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void monthTax()
    {
        QFETCH(SubReceita, s);
        QFETCH(double, receita);
        QFETCH(double, acumulada);
        QFETCH(double, imposto);
        QFETCH(double, base);
        QFETCH(double, excesso);
        QFETCH(double, baseExcesso);
        // Only type 01 has revenue here; acumulada feeds the threshold checks.
        const ImpostoMes m = calculaImpostoMes({s}, {{QStringLiteral("01"), receita}}, acumulada);
        QCOMPARE(m.imposto, imposto);
        QCOMPARE(m.base, base);
        QCOMPARE(m.excesso, excesso);
        QCOMPARE(m.baseExcesso, baseExcesso);
    }

    // Each sub-revenue reads the month's revenue of its own type; amounts that are not finite
    // never come out.
    void subRevenuesAddUp()
    {
        // Type 01 gives 100 × 100 % × 1 % = 1 and type 02 gives 50 × 2 % = 1. Type 03 has no
        // revenue and adds nothing, so the total is 2.
        const ImpostoMes m = calculaImpostoMes(
            {sub(QStringLiteral("2"), 100, 1), sub(QStringLiteral("4"), 0, 2, 0, 0, 0, QStringLiteral("02")),
             sub(QStringLiteral("4"), 0, 2, 0, 0, 0, QStringLiteral("03"))},
            {{QStringLiteral("01"), 100.0}, {QStringLiteral("02"), 50.0}}, 150);
        QCOMPARE(m.imposto, 2.0);
        // An infinite form 4 rate would make an infinite tax; it comes out as 0.
        const ImpostoMes inf = calculaImpostoMes({sub(QStringLiteral("4"), 0, std::numeric_limits<double>::infinity())},
                                                 {{QStringLiteral("01"), 100.0}}, 100);
        QCOMPARE(inf.imposto, 0.0);
    }

    void dueMonth_data()
    {
        QTest::addColumn<bool>("cliente");
        QTest::addColumn<bool>("codigo");
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("vence");
        // Only when client and code are both quarterly is the tax due just in quarter-end months
        // (March and December yes, January and November no). If either one is monthly, every month
        // is due.
        QTest::newRow("both quarterly, January") << true << true << 1 << false;
        QTest::newRow("both quarterly, March") << true << true << 3 << true;
        QTest::newRow("both quarterly, December") << true << true << 12 << true;
        QTest::newRow("both quarterly, November") << true << true << 11 << false;
        QTest::newRow("quarterly client, monthly code") << true << false << 1 << true;
        QTest::newRow("monthly client, quarterly code") << false << true << 1 << true;
    }
    void dueMonth()
    {
        QFETCH(bool, cliente);
        QFETCH(bool, codigo);
        QFETCH(int, mes);
        QFETCH(bool, vence);
        QCOMPARE(venceNoMes(cliente, codigo, RefMonth(2024, mes)), vence);
    }

    void clientGeneration_data()
    {
        QTest::addColumn<double>("imposto");
        QTest::addColumn<double>("pendente");
        QTest::addColumn<bool>("trimestral");  // client and code
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("gera");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("posicao");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<double>("acumulado");  // -1: nothing carried
        QTest::addColumn<double>("log");
        // Monthly, 9,99 with nothing pending stays below the minimum: it is written with position
        // A and all of it is carried. The next month, 0,02 plus the 9,99 pending makes 10,01,
        // which is generated with nothing carried.
        QTest::newRow("9,99 carried") << 9.99 << 0.0 << false << 1 << true << 9.99 << QStringLiteral("A") << QString() << 9.99 << 9.99;
        QTest::newRow("0,02 with 9,99 pending") << 0.02 << 9.99 << false << 2 << true << 10.01 << QString() << QString() << -1.0 << 10.01;
        // The three amounts are compared in cents, so together they reach the minimum and nothing
        // is carried.
        QTest::newRow("sums in cents: 0,01 + 8,04 + 1,95") << 1.95 << (0.01 + 8.04) << false << 2 << true << 0.01 + 8.04 + 1.95
                                                          << QString() << QString() << -1.0 << 0.01 + 8.04 + 1.95;
        // 9,994 counts as 9,99 in cents and stays below the minimum, but it is carried at its
        // unrounded value.
        QTest::newRow("9,994 rounds below") << 9.994 << 0.0 << false << 1 << true << 9.994 << QStringLiteral("A") << QString()
                                           << 9.994 << 9.994;
        // In a quarterly month 1 the tax is not due, so 40 is written as A with history
        // ACUM.TRIMESTRAL and carried whole.
        QTest::newRow("quarter, month 1") << 40.0 << 0.0 << true << 1 << true << 40.0 << QStringLiteral("A")
                                          << QStringLiteral("ACUM.TRIMESTRAL") << 40.0 << 40.0;
        // At quarter end, 5 + 7 pending = 12 is written with history TRIMESTRAL and nothing
        // carried. With 1 + 7 = 8, below the minimum, the month's 1 is carried while the log shows
        // 8.
        QTest::newRow("quarter end") << 5.0 << 7.0 << true << 3 << true << 12.0 << QString() << QStringLiteral("TRIMESTRAL")
                                     << -1.0 << 12.0;
        QTest::newRow("quarter end below the minimum") << 1.0 << 7.0 << true << 3 << true << 1.0 << QStringLiteral("A")
                                                       << QString() << 1.0 << 8.0;
        // At quarter end with no tax, 11 pending is still generated alone, but 9 pending generates
        // nothing.
        QTest::newRow("quarter end without tax, pending paid") << 0.0 << 11.0 << true << 6 << true << 11.0 << QString()
                                                               << QStringLiteral("TRIMESTRAL") << -1.0 << 11.0;
        QTest::newRow("quarter end without tax, little pending") << 0.0 << 9.0 << true << 6 << false << 0.0 << QString()
                                                                 << QString() << -1.0 << 0.0;
        // A monthly client with no tax generates nothing even with 20 pending, and 0,004 of tax
        // counts as none.
        QTest::newRow("no tax, monthly") << 0.0 << 20.0 << false << 6 << false << 0.0 << QString() << QString() << -1.0 << 0.0;
        QTest::newRow("half a cent of tax is none") << 0.004 << 0.0 << false << 1 << false << 0.0 << QString() << QString()
                                                    << -1.0 << 0.0;
    }
    void clientGeneration()
    {
        QFETCH(double, imposto);
        QFETCH(double, pendente);
        QFETCH(bool, trimestral);
        QFETCH(int, mes);
        QFETCH(bool, gera);
        QFETCH(double, valor);
        QFETCH(QString, posicao);
        QFETCH(QString, historico);
        QFETCH(double, acumulado);
        QFETCH(double, log);
        ImpostoMes m;
        m.imposto = imposto;
        // The one flag is passed for both client and code, so true means both are quarterly.
        const GeracaoCliente g = geraCliente(m, pendente, trimestral, trimestral, RefMonth(2024, mes));
        QCOMPARE(g.normal.has_value(), gera);
        if (!gera) {
            // Without a normal row there must be no log, carried amount or excess row either.
            QVERIFY(!g.valorLog && !g.acumulado && !g.excedente);
            return;
        }
        QCOMPARE(g.normal->valor, valor);
        QCOMPARE(g.normal->posicao, posicao);
        QCOMPARE(g.normal->historico, historico);
        // -1 stands for no carried amount.
        QCOMPARE(g.acumulado.value_or(-1.0), acumulado);
        QCOMPARE(*g.valorLog, log);
    }

    // The excess row is ready whatever happens to the normal one.
    void excessRowIsNeverCarried()
    {
        // Tax 1 goes to position A as below the minimum, yet the excess of 3 on base 300 gets its
        // own row with no position and history EXCEDENTE.
        ImpostoMes m;
        m.imposto = 1;
        m.excesso = 3;
        m.baseExcesso = 300;
        const GeracaoCliente g = geraCliente(m, 0, false, false, RefMonth(2024, 5));
        QCOMPARE(g.normal->posicao, QStringLiteral("A"));
        QVERIFY(g.excedente);
        QCOMPARE(g.excedente->posicao, QString());
        QCOMPARE(g.excedente->historico, QStringLiteral("EXCEDENTE"));
        QCOMPARE(g.excedente->base, 300.0);
    }

    void printedAmounts_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("deducao");
        QTest::addColumn<double>("q1");
        QTest::addColumn<double>("q2");
        QTest::addColumn<double>("multa");
        QTest::addColumn<double>("juros");
        QTest::addColumn<double>("principal");
        QTest::addColumn<double>("valorMulta");
        QTest::addColumn<double>("valorJuros");
        QTest::newRow("same quote") << 123.45 << 0.0 << 1.0 << 1.0 << 0.0 << 0.0 << 123.45 << 0.0 << 0.0;
        // The deduction is in the correction currency: (100 / 2 - 10) × 2,5 = 100. With the same
        // trace, a deduction of 15 against 10 gives -5.
        QTest::newRow("deduction in correction currency") << 100.0 << 10.0 << 2.0 << 2.5 << 0.0 << 0.0 << 100.0 << 0.0 << 0.0;
        // 0,125 rounds half away from zero to 0,13, and 1 × 1,005 becomes 1,01.
        QTest::newRow("halves away from zero") << 0.125 << 0.0 << 1.0 << 1.0 << 0.0 << 0.0 << 0.13 << 0.0 << 0.0;
        QTest::newRow("principal rounded") << 1.0 << 0.0 << 1.0 << 1.005 << 0.0 << 0.0 << 1.01 << 0.0 << 0.0;
        // Fine and interest are unrounded percentages of the principal: 100,33 × 2 % = 2,0066 and
        // 100,33 × 0,33 % = 0,331089. Negative percentages give 0.
        QTest::newRow("fine and interest unrounded") << 100.33 << 0.0 << 1.0 << 1.0 << 2.0 << 0.33 << 100.33 << 2.0066 << 0.331089;
        QTest::newRow("negative percentages ignored") << 100.0 << 0.0 << 1.0 << 1.0 << -2.0 << -1.0 << 100.0 << 0.0 << 0.0;
        QTest::newRow("deduction larger than the tax") << 10.0 << 15.0 << 1.0 << 1.0 << 0.0 << 0.0 << -5.0 << 0.0 << 0.0;
    }
    void printedAmounts()
    {
        QFETCH(double, valor);
        QFETCH(double, deducao);
        QFETCH(double, q1);
        QFETCH(double, q2);
        QFETCH(double, multa);
        QFETCH(double, juros);
        QFETCH(double, principal);
        QFETCH(double, valorMulta);
        QFETCH(double, valorJuros);
        const ValoresDarf v = valoresDarf(valor, deducao, q1, q2, multa, juros);
        QCOMPARE(v.principal, principal);
        // Fine and interest are unrounded products, so they are compared within 1e-9 rather than
        // exactly.
        QVERIFY(std::abs(v.multa - valorMulta) < 1e-9);
        QVERIFY(std::abs(v.juros - valorJuros) < 1e-9);
    }

    void formTexts()
    {
        DadosDarf d;
        d.apuracao = QDate(2024, 3, 31);
        d.vencimento = QDate(2024, 4, 15);
        d.cnpj = QStringLiteral("11.222.333/0001-81");
        d.nome = QStringLiteral("ALFA COMÉRCIO LTDA");
        d.codigo = QStringLiteral("8109");
        d.descricao = QStringLiteral("PIS FATURAMENTO MENSAL");
        // The total line must show 1.234,50 + 24,69 + 0,50 = 1.259,69.
        d.valores = {1234.5, 24.69, 0.5};
        d.iniciais = QStringLiteral("R&M");
        // Each text is line, column and string. Amounts are right-aligned in 15 characters with
        // Brazilian separators, and "code-description" is cut to 20 characters. The 18-character
        // name plus 22 spaces fills 40, then 25 more spaces precede the due date.
        const QList<TextoDarf> expected{
            {1, 60, QStringLiteral("31/03/2024")},
            {3, 60, QStringLiteral("11.222.333/0001-81")},
            {5, 60, QStringLiteral("8109-PIS FATURAMENTO")},
            {9, 2, QStringLiteral("ALFA COMÉRCIO LTDA") + QString(22 + 25, QLatin1Char(' ')) + QStringLiteral("15/04/2024")},
            {11, 60, QStringLiteral("       1.234,50")},
            {13, 60, QStringLiteral("          24,69")},
            {15, 60, QStringLiteral("           0,50")},
            {17, 60, QStringLiteral("       1.259,69")},
            {24, 30, QStringLiteral("R&M")},
        };
        const QList<TextoDarf> got = textosDarf(d);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].linha, expected[i].linha);
            QCOMPARE(got[i].coluna, expected[i].coluna);
            QCOMPARE(got[i].texto, expected[i].texto);
        }
        // A name longer than 40 characters is not cut: the date moves right.
        d.nome = QString(45, QLatin1Char('N'));
        // The 45-character name is followed directly by the 25-space gap and the date.
        QCOMPARE(textosDarf(d).at(3).texto, QString(45, QLatin1Char('N')) + QString(25, QLatin1Char(' ')) + QStringLiteral("15/04/2024"));
    }
};

// A GUI-less main, since these checks need neither QApplication nor the database.
QTEST_GUILESS_MAIN(TestDarfCalc)
#include "tst_darfcalc.moc"
