// Printing the normal-regime DARFs: one job per ready row with the form's texts at their
// lines and columns, the carried-over amounts settled by the printed DARF, the quotes and
// parameters read when printing, a failed job that leaves the row ready, a PDF whose amounts
// line up, and two workstations printing at once.
#include "DarfFixture.h"

#include "framework/ScriptedUi.h"
#include "framework/TConfigRel.h"
#include "report/ReportOffice.h"
#include "taxes/DarfPrinter.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace quintor;
using namespace quintor::test;

namespace {

// The texts of one printed page keyed "line,column", as the text engine names them.
QMap<QString, QString> textsOf(const report::ReportDocument &doc)
{
    QMap<QString, QString> out;
    for (const report::ReportPage &page : doc.pages)
        for (const report::ReportElement &e : page.elements)
            out.insert(e.name, e.text);
    return out;
}

} // namespace

class TestDarfImpressao : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<TConfigRel> config;
    QList<report::ReportDocument> jobs;

    DarfPrinter::Resultado imprime(const QString &ref, const QString &codigo)
    {
        DarfNormal calculo(QSqlDatabase::database());
        calculo.carrega();
        return DarfPrinter(calculo, *config).imprime(RefMonth::fromText(ref), codigo);
    }

    // Client 1 with a DARF of 100,00 for 03/2024, ready, paid on the due date.
    void umaDarf()
    {
        cliente(1, QStringLiteral("ALFA COMÉRCIO LTDA"));
        receita(1, QStringLiteral("032024"), 10000);
        gera(QStringLiteral("03/2024"), kMensal);
    }

private Q_SLOTS:
    void init()
    {
        recriaEscritorioDarf();
        config = std::make_unique<TConfigRel>();
        config->Config.Saida = QStringLiteral("P");
        config->Config.ArquivoPdf = dir.filePath(QStringLiteral("darf.pdf"));
        jobs.clear();
        config->setJobObserver([this](const report::ReportDocument &doc) { jobs.append(doc); });
        report::ReportOffice office = report::ReportOffice::current();
        office.initials = QStringLiteral("R&M");
        report::ReportOffice::setCurrent(office);
    }

    // Quotes of 2,00 at the correction date and 2,50 on the payment date; a deduction of
    // 10,00 (correction currency), a fine of 2 % and interest of 1,5 %.
    void printedPlacements()
    {
        umaDarf();
        exec(QStringLiteral("DELETE FROM COTACAO_MOEDA"));
        cotacao(kCorrecao, 2.0);
        cotacao(kVencimento, 2.5);
        exec(QStringLiteral("UPDATE DARF_EMPRESA SET NDED_IMP = 10, NMUL_PER = 2, NJUR_PER = 1.5"));
        const auto r = imprime(QStringLiteral("03/2024"), kMensal);
        QCOMPARE(r.impressos, 1);
        QCOMPARE(r.parada, QString());
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().title, QStringLiteral("Impressao dos Darfs"));
        QCOMPARE(jobs.first().pages.size(), 1);
        QCOMPARE(config->Status.LarguraRelatorio, 60);
        const QMap<QString, QString> expected{
            {QStringLiteral("1,60"), QStringLiteral("31/03/2024")},
            {QStringLiteral("3,60"), QStringLiteral("11.222.333/0001-01")},
            {QStringLiteral("5,60"), QStringLiteral("8109-PIS FATURAMENTO")},
            {QStringLiteral("9,2"), QStringLiteral("ALFA COMÉRCIO LTDA") + QString(47, QLatin1Char(' ')) + QStringLiteral("15/04/2024")},
            {QStringLiteral("11,60"), QStringLiteral("         100,00")},
            {QStringLiteral("13,60"), QStringLiteral("           2,00")},
            {QStringLiteral("15,60"), QStringLiteral("           1,50")},
            {QStringLiteral("17,60"), QStringLiteral("         103,50")},
            {QStringLiteral("24,30"), QStringLiteral("R&M")},
        };
        QCOMPARE(textsOf(jobs.first()), expected);
        // The deduction changes only what is printed.
        QCOMPARE(colunaDarf(QStringLiteral("NVAL_IMP"), 1, QStringLiteral("032024"), kMensal).toDouble(), 100.0);
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 1, QStringLiteral("032024"), kMensal).toString(), QStringLiteral("N"));
    }

    // Only ready rows print, in the grid's order, one job each; printing again prints nothing.
    void printsReadyRowsOnce()
    {
        for (int c : {3, 1, 2}) {
            cliente(c, QStringLiteral("CLIENTE %1").arg(c));
            receita(c, QStringLiteral("032024"), c == 2 ? 100 : 5000);
        }
        gera(QStringLiteral("03/2024"), kMensal);
        QCOMPARE(imprime(QStringLiteral("03/2024"), kMensal).impressos, 2);
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(textsOf(jobs.at(0)).value(QStringLiteral("9,2")).left(9), QStringLiteral("CLIENTE 1"));
        QCOMPARE(textsOf(jobs.at(1)).value(QStringLiteral("9,2")).left(9), QStringLiteral("CLIENTE 3"));
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 2, QStringLiteral("032024"), kMensal).toString(), QStringLiteral("A"));
        QCOMPARE(imprime(QStringLiteral("03/2024"), kMensal).impressos, 0);
        QCOMPARE(jobs.size(), 2);
    }

    // 9,99 carried from February is paid by March's printed DARF, with March's reference.
    void printingConsumesCarriedAmounts()
    {
        cliente(1, QStringLiteral("ALFA"));
        receita(1, QStringLiteral("022024"), 999);
        receita(1, QStringLiteral("032024"), 2);
        gera(QStringLiteral("02/2024"), kMensal);
        gera(QStringLiteral("03/2024"), kMensal);
        QCOMPARE(imprime(QStringLiteral("02/2024"), kMensal).impressos, 0);  // accumulated: not printed
        QVERIFY(pendente(1, QStringLiteral("022024"), kMensal).isNull());
        QCOMPARE(imprime(QStringLiteral("03/2024"), kMensal).impressos, 1);
        QCOMPARE(textsOf(jobs.last()).value(QStringLiteral("11,60")), QStringLiteral("          10,01"));
        QCOMPARE(pendente(1, QStringLiteral("022024"), kMensal).toString(), QStringLiteral("032024"));
    }

    // A quote missing (or of zero) stops the run before the row, which stays ready.
    void missingQuoteStopsBeforeTheRow_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("correction quote zero") << QStringLiteral("UPDATE COTACAO_MOEDA SET CVALOR_COTACAO = 0 WHERE CVALOR_COTACAO = 1 AND %1")
                                               << QStringLiteral("Não existe cotação para a data de correção informada!");
        QTest::newRow("payment date without quote") << QStringLiteral("UPDATE DARF_EMPRESA SET DDAT_PAG = %2")
                                                    << QStringLiteral("Não existe cotação para a data do pagamento!");
    }
    void missingQuoteStopsBeforeTheRow()
    {
        QFETCH(QString, sql);
        QFETCH(QString, mensagem);
        umaDarf();
        const SqlDialect &d = SqlDialect::of(QSqlDatabase::database());
        exec(QString(sql)
                 .replace(QStringLiteral("%1"), QStringLiteral("CDATA_COTACAO = ") + d.dateLiteral(kCorrecao))
                 .replace(QStringLiteral("%2"), d.dateLiteral(QDate(2024, 5, 2))));
        const auto r = imprime(QStringLiteral("03/2024"), kMensal);
        QCOMPARE(r.impressos, 0);
        QCOMPARE(r.parada, mensagem);
        QCOMPARE(jobs.size(), 0);
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 1, QStringLiteral("032024"), kMensal).toString(), QString());
    }

    // The parameters are read when printing: dates changed after the generation are printed.
    void parametersReadWhenPrinting()
    {
        umaDarf();
        exec(QStringLiteral("UPDATE PARAMETROS_RECEITA SET DPER_APU = %1")
                 .arg(SqlDialect::of(QSqlDatabase::database()).dateLiteral(QDate(2024, 3, 29))));
        imprime(QStringLiteral("03/2024"), kMensal);
        QCOMPARE(textsOf(jobs.first()).value(QStringLiteral("1,60")), QStringLiteral("29/03/2024"));
        exec(QStringLiteral("DELETE FROM PARAMETROS_RECEITA"));
        exec(QStringLiteral("UPDATE DARF_EMPRESA SET CPOS_IMP = ''"));
        const auto r = imprime(QStringLiteral("03/2024"), kMensal);
        QCOMPARE(r.impressos, 0);
        QVERIFY(r.parada.startsWith(QStringLiteral("Não foram encontrados os parâmetros do código 8109 na referência 03/2024")));
    }

    // A job that fails stops the run: the row is neither marked nor consumes anything.
    void failedJobLeavesRowReady()
    {
        cliente(1, QStringLiteral("ALFA"));
        cliente(2, QStringLiteral("BETA"));
        receita(1, QStringLiteral("022024"), 999);
        receita(1, QStringLiteral("032024"), 2);
        receita(2, QStringLiteral("032024"), 5000);
        gera(QStringLiteral("02/2024"), kMensal);
        gera(QStringLiteral("03/2024"), kMensal);
        config->Config.ArquivoPdf = dir.filePath(QStringLiteral("nao/existe/darf.pdf"));
        ScopedScriptedUi scripted;
        const auto r = imprime(QStringLiteral("03/2024"), kMensal);
        QCOMPARE(r.impressos, 0);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(scripted->messages().size(), 1);
        QVERIFY(scripted->messages().first().text.startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CPOS_IMP = 'N'")), 0);
        QVERIFY(pendente(1, QStringLiteral("022024"), kMensal).isNull());
    }

    // The PDF of one DARF: the amounts end in the same column.
    void pdfAmountsLineUp()
    {
        umaDarf();
        exec(QStringLiteral("UPDATE DARF_EMPRESA SET NMUL_PER = 20, NJUR_PER = 1"));
        imprime(QStringLiteral("03/2024"), kMensal);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), config->Config.ArquivoPdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // QUINTOR_SCREENSHOT_DIR: where to leave the PDF, to look at it.
        if (const QString shots = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR"); !shots.isEmpty())
            QFile::copy(config->Config.ArquivoPdf, shots + QStringLiteral("/darf.pdf"));
        QStringList amounts;
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (QRegularExpression(QStringLiteral("\\d,\\d\\d\\s*$")).match(line).hasMatch())
                amounts << line.trimmed();
        QCOMPARE(amounts, (QStringList{QStringLiteral("100,00"), QStringLiteral("20,00"), QStringLiteral("1,00"),
                                       QStringLiteral("121,00")}));
        // Where each amount ends on the page: the same right edge (pdftotext -layout spaces
        // its lines by its own guess, so the words' boxes are read).
        QProcess boxes;
        boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), config->Config.ArquivoPdf, QStringLiteral("-")});
        QVERIFY(boxes.waitForFinished(30000));
        const QRegularExpression word(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([0-9.]+,\\d\\d)</word>"));
        QStringList rightEdges;
        for (auto m = word.globalMatch(QString::fromUtf8(boxes.readAllStandardOutput())); m.hasNext();)
            rightEdges << m.next().captured(1);
        QCOMPARE(rightEdges.size(), 4);
        QCOMPARE(rightEdges.count(rightEdges.first()), 4);
        QVERIFY(text.contains(QStringLiteral("ALFA COMÉRCIO LTDA")));
        QVERIFY(text.contains(QStringLiteral("R&M")));
    }

    // Another workstation prints a row while this one is printing: it is not printed twice
    // and pays its carried-over amounts once.
    void rowPrintedElsewhereIsSkipped()
    {
        if (backendUnderTest() == Backend::SQLite)
            QSKIP("the embedded database has one writer at a time: a second workstation waits for the first");
        cliente(1, QStringLiteral("ALFA"));
        cliente(2, QStringLiteral("BETA"));
        receita(1, QStringLiteral("032024"), 5000);
        receita(2, QStringLiteral("022024"), 500);
        receita(2, QStringLiteral("032024"), 5000);
        gera(QStringLiteral("02/2024"), kMensal);
        gera(QStringLiteral("03/2024"), kMensal);
        QSqlDatabase other = openExtraConnection(QStringLiteral("outra"));
        config->setJobObserver([&, other](const report::ReportDocument &doc) {
            jobs.append(doc);
            if (jobs.size() == 1) {
                DarfNormal elsewhere(other);
                elsewhere.carrega();
                QCOMPARE(elsewhere.marcaImpresso(chave(QStringLiteral("03/2024"), kMensal, 2)), SettleResult::Settled);
            }
        });
        const auto r = imprime(QStringLiteral("03/2024"), kMensal);
        config->setJobObserver({});
        other = QSqlDatabase();
        closeExtraConnection(QStringLiteral("outra"));
        QCOMPARE(r.impressos, 1);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(pendente(2, QStringLiteral("022024"), kMensal).toString(), QStringLiteral("032024"));
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CPOS_IMP = 'N'")), 2);
    }
};

QUINTOR_DB_TEST_MAIN(TestDarfImpressao)
#include "tst_darfimpressao.moc"
