// Receipts: the amount following its components (worked out again after any change, a typed
// amount kept until one), a negative amount refused, the payee and identification copied from
// an active client (cut to the payee's width, cleared for a code of no active client), numbers
// from the counter skipping hand-typed ones, the amount in words over two asterisk lines, and
// the print queue: the question only after the preview was printed or saved, and only the
// receipts of that preview marked.
#include "BillingOffice.h"
#include "ScreenFixture.h"
#include "UiTestHelpers.h"
#include "billing/ReceiptPrintText.h"
#include "billing/ReceiptRules.h"
#include "billing/TFormMovCobrancaPagamentos.h"
#include "billing/TFormMovPagamentos.h"
#include "billing/TFormRelReciboPagamento.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/ServerClock.h"
#include "db/TCOQueryFD.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/ScriptedUi.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportRenderer.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace quintor;
using namespace quintor::test;
using report::ReportPreview;

namespace {

// Office data given to the receipt report. The city field starts the printed date line, and the
// CNPJ is printed after "CNPJ: ".
report::ReportOffice escritorio()
{
    report::ReportOffice o;
    o.name = QStringLiteral("LUMIVALE ASSESSORIA CONTÁBIL LTDA");
    o.address = QStringLiteral("Av. Santos Dumont, 1510");
    o.postalLine = QStringLiteral("60150-160 - Fortaleza - CE");
    o.cnpj = QStringLiteral("07.526.557/0001-00");
    o.phones = QStringLiteral("(085) 3261-4400");
    o.city = QStringLiteral("Fortaleza-CE");
    return o;
}

} // namespace

// The members fx, form, scripted and office used below come from BillingScreenCase for the receipt
// form.
class TestRecibos : public QObject, BillingScreenCase<TFormMovPagamentos> {
    Q_OBJECT

    TFormMovPagamentos *abre()
    {
        form = std::make_unique<TFormMovPagamentos>(*fx->dm);
        showActive(form.get());
        return form.get();
    }
    // First column of the first row of a query on the fixture's connection.
    QVariant valor(const QString &sql) { return scalar(sql, fx->db()); }
    // The RECIBO_EMITIDO flag of one receipt, 'S' or 'N' as the queue tests store it.
    QString emitido(int numero)
    {
        return valor(QStringLiteral("SELECT RECIBO_EMITIDO FROM PAGAMENTOS WHERE NNUMEROPAGAMENTO = %1").arg(numero))
            .toString();
    }
    // Applies "P=500" (principal), "D=" (discount), "A=" (increase), "V=" (amount typed) to the
    // record being edited, as the edits write them.
    static void aplica(DataSet *ds, const QStringList &passos)
    {
        // Maps each step letter to the field it writes.
        const QHash<QChar, QString> campos {{QLatin1Char('P'), QStringLiteral("NVALOR_PRINCIPAL")},
            {QLatin1Char('D'), QStringLiteral("NVALOR_DESCONTO")},
            {QLatin1Char('A'), QStringLiteral("NVALOR_ACRESCIMO")},
            {QLatin1Char('V'), QStringLiteral("NVALOR_PAGAMENTO")}};
        for (const QString &p : passos) {
            // The text after "X=" is the value. "D=" writes null, clearing the discount, and
            // "D=50" writes 50.0.
            const QString v = p.mid(2);
            ds->setFieldValue(campos.value(p.at(0)), v.isEmpty() ? QVariant() : QVariant(v.toDouble()));
        }
    }

private Q_SLOTS:
    void initTestCase() { startCase(); }
    void cleanupTestCase() { fx.reset(); }

    void init() { beginTest(); }
    void cleanup()
    {
        const QStringList problems = endTest();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    // --- the amount ---

    void newReceiptAmountFollowsItsComponents_data()
    {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<double>("gravado");
        // 500 - 50 + 10 = 460.
        QTest::newRow("500 - 50 + 10") << QStringList {QStringLiteral("P=500"), QStringLiteral("D=50"),
            QStringLiteral("A=10")} << 460.0;
        QTest::newRow("empty components count as 0") << QStringList {QStringLiteral("P=300")} << 300.0;
        QTest::newRow("an amount typed after the components stays")
            << QStringList {QStringLiteral("P=500"), QStringLiteral("D=50"), QStringLiteral("V=455")} << 455.0;
        QTest::newRow("a component changed after a typed amount counts again")
            << QStringList {QStringLiteral("P=500"), QStringLiteral("V=455"), QStringLiteral("D=50")} << 450.0;
        QTest::newRow("a component written again unchanged keeps the typed amount")
            << QStringList {QStringLiteral("P=500"), QStringLiteral("V=455"), QStringLiteral("P=500")} << 455.0;
        QTest::newRow("a cleared component counts as 0")
            << QStringList {QStringLiteral("P=500"), QStringLiteral("D=50"), QStringLiteral("D=")} << 500.0;
    }
    void newReceiptAmountFollowsItsComponents()
    {
        QFETCH(QStringList, passos);
        QFETCH(double, gravado);
        TFormMovPagamentos *f = abre();
        f->Incluir();
        // The client code is set directly so that only the amount rule decides the saved value.
        f->QueryMain->setFieldValue(QStringLiteral("CCODREDUZIDO"), 1);
        aplica(f->QueryMain, passos);
        f->Gravar();
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(valor(QStringLiteral("SELECT NVALOR_PAGAMENTO FROM PAGAMENTOS")).toDouble(), gravado);
    }

    // A receipt read back keeps the amount it was saved with until one of its components
    // changes; then the amount agrees with the components again.
    void savedReceiptKeepsItsAmountUntilAComponentChanges_data()
    {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<double>("gravado");
        // Only the payee changes, so the stored 90 is kept.
        QTest::newRow("only the payee changed") << QStringList() << 90.0;
        QTest::newRow("the same principal typed again") << QStringList {QStringLiteral("P=100")} << 90.0;
        // A discount of 20 changes a component, so the amount becomes 100 - 20 = 80.
        QTest::newRow("the discount changed") << QStringList {QStringLiteral("D=20")} << 80.0;
    }
    void savedReceiptKeepsItsAmountUntilAComponentChanges()
    {
        QFETCH(QStringList, passos);
        QFETCH(double, gravado);
        // The stored amount of 90 does not match the components (100 - 0 + 0 = 100), so the test
        // can see whether it is kept or worked out again.
        fx->exec(
            QStringLiteral("INSERT INTO PAGAMENTOS (NNUMEROPAGAMENTO, CCODREDUZIDO, NVALOR_PRINCIPAL, NVALOR_DESCONTO, "
                           "NVALOR_ACRESCIMO, NVALOR_PAGAMENTO, RECIBO_EMITIDO) VALUES (1, 1, 100, 0, 0, 90, 'N')"));
        TFormMovPagamentos *f = abre();
        f->Alterar();
        f->QueryMain->setFieldValue(QStringLiteral("CFAVORECIDO"), QStringLiteral("OUTRO NOME"));
        aplica(f->QueryMain, passos);
        f->Gravar();
        QCOMPARE(valor(QStringLiteral("SELECT NVALOR_PAGAMENTO FROM PAGAMENTOS")).toDouble(), gravado);
    }

    // A component written where the screen did not see it (its controls held still) still
    // counts when the receipt is saved.
    void componentChangedUnseenCountsAtSave()
    {
        TFormMovPagamentos *f = abre();
        f->Incluir();
        aplica(f->QueryMain, {QStringLiteral("P=500"), QStringLiteral("V=500")});
        {
            // While this guard lives, the dataset's controls are held still, so the screen does
            // not react to the discount written inside the block.
            const DataSet::ControlsDisabled quiet(f->QueryMain);
            aplica(f->QueryMain, {QStringLiteral("D=50")});
        }
        // The unseen discount has not changed the amount yet; it is still the 500 written before.
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("NVALOR_PAGAMENTO")).toDouble(), 500.0);
        f->Gravar();
        // The save works the amount out from the components, 500 - 50 = 450, even though no
        // control saw the change.
        QCOMPARE(valor(QStringLiteral("SELECT NVALOR_PAGAMENTO FROM PAGAMENTOS")).toDouble(), 450.0);
    }

    // Entering "Valor Recibo" while it is empty works it out (500, 50 and 10 give 460,00).
    void enteringTheEmptyAmountWorksItOut()
    {
        TFormMovPagamentos *f = abre();
        f->Incluir();
        {
            // The components are written quietly, so the amount stays null until the edit is
            // entered.
            const DataSet::ControlsDisabled quiet(f->QueryMain);
            aplica(f->QueryMain, {QStringLiteral("P=500"), QStringLiteral("D=50"), QStringLiteral("A=10")});
        }
        QVERIFY(f->QueryMain->fieldByName(QStringLiteral("NVALOR_PAGAMENTO"))->isNull());
        f->DBEditValorRecibo->setFocus();
        // Waits until the focus change has been handled, since the amount is filled in when the
        // edit gains focus.
        QTRY_COMPARE(f->QueryMain->fieldValue(QStringLiteral("NVALOR_PAGAMENTO")).toDouble(), 460.0);
        // While being edited, the amount shows without decimals.
        QCOMPARE(f->DBEditValorRecibo->text(), QStringLiteral("460"));
    }

    void negativeAmountIsRefused()
    {
        TFormMovPagamentos *f = abre();
        f->Incluir();
        // 10 - 50 = -40, so the save is refused with one message, the record stays in Insert and
        // nothing is stored.
        aplica(f->QueryMain, {QStringLiteral("P=10"), QStringLiteral("D=50")});
        QVERIFY_THROWS_EXCEPTION(SilentAbort, f->Gravar());
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        QCOMPARE((*scripted)->messageTexts(), QStringList {ReceiptAmount::negativeMessage()});
        QCOMPARE(rowCount(QStringLiteral("PAGAMENTOS"), QString(), fx->db()), 0);
        // Lowering the discount to 5 gives 10 - 5 = 5, and the same insert now saves.
        aplica(f->QueryMain, {QStringLiteral("D=5")});
        f->Gravar();
        QCOMPARE(valor(QStringLiteral("SELECT NVALOR_PAGAMENTO FROM PAGAMENTOS")).toDouble(), 5.0);
    }

    // --- the record ---

    void newReceiptIsDatedTodayAndQueued()
    {
        TFormMovPagamentos *f = abre();
        QCOMPARE(f->windowTitle(), QStringLiteral("Lançamento de Recibos"));
        QCOMPARE(f->sNomeRel, QStringLiteral("Relação de Pagamentos"));
        // This screen has no Transacao text.
        QVERIFY(f->Transacao.isEmpty());
        QCOMPARE(f->BitBtnRecibo->text(), QStringLiteral("Recibo"));
        QCOMPARE(f->BitBtnRetirarFila->text(), QStringLiteral("Retirar Fila"));
        QCOMPARE(f->DBCheckBoxEmitido->text(), QStringLiteral("Recibo já foi emitido"));
        f->Incluir();
        // A new receipt is dated from the server's clock, not the test clock.
        const QDate hoje = ServerClock::today(fx->db());
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("DDATA_PAGAMENTO")).toDateTime().date(), hoje);
        // A new receipt starts as 'N' (not yet printed), which keeps it in the print queue.
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("RECIBO_EMITIDO")).toString(), QStringLiteral("N"));
        QVERIFY(!f->DBCheckBoxEmitido->isChecked());
        // The date is typed with a two-digit year.
        QCOMPARE(f->DBEditData->text(), hoje.toString(QStringLiteral("dd/MM/yy")));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBEditCliente));
        // "050324" is read as day 05, month 03 and a two-digit year 24, which the checks below
        // expect as 2024. updateRecord writes the edit into the field.
        replaceText(f->DBEditData, QStringLiteral("050324"));
        f->DBEditData->updateRecord();
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("DDATA_PAGAMENTO")).toDateTime().date(), QDate(2024, 3, 5));
        // Ticking the box stores 'S'.
        f->DBCheckBoxEmitido->click();
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("RECIBO_EMITIDO")).toString(), QStringLiteral("S"));
    }

    // The client's code fills payee and identification from the active clients: a long name
    // is cut to the payee's 30 characters (the save used to fail), and a code of no active
    // client leaves both empty rather than the previous client's.
    void clientCodeFillsPayee_data()
    {
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<QVariant>("favorecido");
        QTest::addColumn<QVariant>("identificacao");
        QTest::newRow("active client") << QVariant(1) << QVariant(QStringLiteral("ALFA COMERCIO LTDA"))
                                       << QVariant(QStringLiteral("11.222.333/0001-81"));
        // Client 2's name is longer than the payee field, so only its first 30 characters are
        // copied.
        QTest::newRow("name longer than the payee") << QVariant(2) << QVariant(BillingOffice::nomeLongo().left(30))
                                                    << QVariant(QStringLiteral("22.333.444/0001-90"));
        // Inactive and unknown codes both leave payee and identification null.
        QTest::newRow("inactive client") << QVariant(3) << QVariant() << QVariant();
        QTest::newRow("no such client") << QVariant(99) << QVariant() << QVariant();
    }
    void clientCodeFillsPayee()
    {
        QFETCH(QVariant, codigo);
        QFETCH(QVariant, favorecido);
        QFETCH(QVariant, identificacao);
        TFormMovPagamentos *f = abre();
        f->Incluir();
        // Client 4 is entered first so that each case checks the previous client's payee is
        // replaced or cleared, not kept.
        replaceText(f->DBEditCliente, QStringLiteral("4"));
        // Leaving the code edit fills the payee.
        f->DBEditPrincipal->setFocus();  // leaving the code box
        QCOMPARE(
            f->QueryMain->fieldValue(QStringLiteral("CFAVORECIDO")).toString(), QStringLiteral("DELTA SERVICOS ME"));
        replaceText(f->DBEditCliente, codigo.toString());
        f->DBEditPrincipal->setFocus();
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CFAVORECIDO")), favorecido);
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CDOCUMENTO")), identificacao);
        aplica(f->QueryMain, {QStringLiteral("P=100")});
        f->Gravar();
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        // A null payee compares as an empty string after save.
        QCOMPARE(valor(QStringLiteral("SELECT CFAVORECIDO FROM PAGAMENTOS")).toString(), favorecido.toString());
    }

    void numberComesFromTheCounterSkippingTypedOnes_data()
    {
        QTest::addColumn<int>("contador");
        QTest::addColumn<QList<int>>("digitados");
        QTest::addColumn<int>("numero");
        // The counter at 6 gives receipt number 7.
        QTest::newRow("next of the counter") << 6 << QList<int>() << 7;
        // Receipts 7 and 8 already exist, so the first free number above the counter, 9, is used.
        QTest::newRow("numbers typed ahead are skipped") << 6 << QList<int> {7, 8} << 9;
        // Receipt 2 lies below the counter and is not reused. Only 7 is skipped, which gives 8.
        QTest::newRow("a gap below is not reused") << 6 << QList<int> {2, 7} << 8;
    }
    void numberComesFromTheCounterSkippingTypedOnes()
    {
        QFETCH(int, contador);
        QFETCH(QList<int>, digitados);
        QFETCH(int, numero);
        office.contador(QStringLiteral("NUMPAGTO"), contador);
        // Each hand-typed receipt is inserted for client 1 with an amount of 10 and already marked
        // printed.
        for (int n : digitados)
            office.recibo(n, 1, 10, QStringLiteral("S"));
        TFormMovPagamentos *f = abre();
        f->Incluir();
        aplica(f->QueryMain, {QStringLiteral("P=100")});
        f->Gravar();
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("NNUMEROPAGAMENTO")).toInt(), numero);
        // A number typed by hand is kept.
        f->Incluir();
        // A number set before saving is kept.
        f->QueryMain->setFieldValue(QStringLiteral("NNUMEROPAGAMENTO"), 500);
        aplica(f->QueryMain, {QStringLiteral("P=100")});
        f->Gravar();
        QCOMPARE(rowCount(QStringLiteral("PAGAMENTOS"), QStringLiteral("NNUMEROPAGAMENTO = 500"), fx->db()), 1);
    }

    // --- the printed receipt ---

    void amountInWordsFillsTwoLines_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("linha1");
        QTest::addColumn<QString>("linha2");
        const QString words460 = QStringLiteral("QUATROCENTOS E SESSENTA REAIS");
        // Each line is 80 characters wide. The words fill the start of the first line and
        // asterisks fill the rest, while the second line is all asterisks.
        QTest::newRow("460,00") << 460.0 << words460 + QString(80 - words460.size(), QLatin1Char('*'))
                                << QString(80, QLatin1Char('*'));
        // "UM CENTAVO" has 10 characters, plus 70 asterisks, makes 80.
        QTest::newRow("one centavo") << 0.01 << QStringLiteral("UM CENTAVO") + QString(70, QLatin1Char('*'))
                                     << QString(80, QLatin1Char('*'));
        const QString longas = QStringLiteral("SETECENTOS E SETENTA E SETE MIL, SETECENTOS E SETENTA E SETE REAIS E "
                                              "SETENTA E SETE CENTAVOS");
        QTest::newRow("words longer than a line")
            << 777777.77 << longas.left(80) << longas.mid(80) + QString(160 - longas.size(), QLatin1Char('*'));
    }
    void amountInWordsFillsTwoLines()
    {
        QFETCH(double, valor);
        QFETCH(QString, linha1);
        QFETCH(QString, linha2);
        const ReceiptWordLines linhas = ReceiptWordLines::of(valor);
        QCOMPARE(linhas.first, linha1);
        QCOMPARE(linhas.second, linha2);
    }

    void receiptPrintsItsTexts()
    {
        // Receipt 7 is queued ('N'), while receipt 8 is already printed ('S') and must not be
        // picked up.
        fx->exec(QStringLiteral(
            "INSERT INTO PAGAMENTOS (NNUMEROPAGAMENTO, CCODREDUZIDO, DDATA_PAGAMENTO, CFAVORECIDO, "
            "CREFERENCIA_PAGAMENTO, NVALOR_PRINCIPAL, NVALOR_DESCONTO, NVALOR_ACRESCIMO, "
            "NVALOR_PAGAMENTO, RECIBO_EMITIDO) VALUES (7, 1, '2024-03-05', 'ALFA COMERCIO LTDA', "
            "'HONORARIOS 02/2024', 500, 50, 10, 460, 'N'), (8, 1, '2024-03-06', 'X', 'Y', 1, 0, 0, 1, 'S')"));
        TFormRelReciboPagamento relatorio(fx->db(), escritorio());
        relatorio.abre();
        // Only the queued receipt is selected.
        QCOMPARE(relatorio.numeros(), QList<double> {7});
        const report::ReportDocument doc = relatorio.layout();
        QCOMPARE(doc.pageCount(), 1);
        // 816 x 1056 is a letter page of 8.5 x 11 inches at 96 units per inch.
        QCOMPARE(doc.paperSize(), QSizeF(816, 1056));  // letter
        // Every expected text must appear somewhere in the layout. The number prints padded to six
        // digits, and the amount with a decimal comma.
        const QStringList textos = doc.allTexts();
        for (const QString &t :
            {QStringLiteral("Recibo:"), QStringLiteral("RECIBO Nº"), QStringLiteral("000007"),
                QStringLiteral("R$ 460,00"), QStringLiteral("Favorecido:"), QStringLiteral("ALFA COMERCIO LTDA"),
                QStringLiteral("Referente a:"), QStringLiteral("HONORARIOS 02/2024"),
                QStringLiteral("Confirmo(amos) o recebimento da importância e referência supra citada, assinando este"),
                QStringLiteral("documento."), QStringLiteral("Fortaleza-CE, 5 de março de 2024"),
                QStringLiteral("Setor Financeiro"), QStringLiteral("Valor Principal:"), QStringLiteral("Descontos:"),
                QStringLiteral("Acréscimos:"), QStringLiteral("500,00"), QStringLiteral("50,00"),
                QStringLiteral("10,00"), QStringLiteral("CNPJ: 07.526.557/0001-00")})
            QVERIFY2(textos.contains(t), qPrintable(t));
        const ReceiptWordLines linhas = ReceiptWordLines::of(460);
        // The two labels carry the same lines that ReceiptWordLines gives for 460.
        QCOMPARE(doc.pages.first().named(QStringLiteral("QRLabelExtenso1")).first()->text, linhas.first);
        QCOMPARE(doc.pages.first().named(QStringLiteral("QRLabelExtenso2")).first()->text, linhas.second);
    }

    void dateLineHasNoFullStop()
    {
        // The day prints without a leading zero and the month in lowercase words. Nothing follows
        // the year.
        QCOMPARE(receiptDateLine(QStringLiteral("Fortaleza-CE"), QDate(2024, 3, 5)),
            QStringLiteral("Fortaleza-CE, 5 de março de 2024"));
        QCOMPARE(receiptDateLine(QStringLiteral("Caucaia-CE"), QDate(2023, 12, 25)),
            QStringLiteral("Caucaia-CE, 25 de dezembro de 2023"));
    }

    // --- the queue ---

    // The question comes only when the preview was printed or saved; "Sim" marks the
    // receipts printed, "Não" or a preview merely closed leaves them queued.
    void queueQuestionOnlyAfterPrintOrSave_data()
    {
        // Whether the preview saves its document before it is closed.
        QTest::addColumn<bool>("grava");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("depois");
        // NoButton means no answer is scripted, because no question should be asked.
        QTest::newRow("closed without printing") << false << int(QMessageBox::NoButton) << QStringLiteral("N");
        QTest::newRow("saved, Não") << true << int(QMessageBox::No) << QStringLiteral("N");
        QTest::newRow("saved, Sim") << true << int(QMessageBox::Yes) << QStringLiteral("S");
    }
    void queueQuestionOnlyAfterPrintOrSave()
    {
        QFETCH(bool, grava);
        QFETCH(int, resposta);
        QFETCH(QString, depois);
        // Receipts 1 and 2 are queued, and 3 is already printed.
        office.recibo(1, 1, 100, QStringLiteral("N"));
        office.recibo(2, 1, 200, QStringLiteral("N"));
        office.recibo(3, 1, 300, QStringLiteral("S"));
        TFormMovPagamentos *f = abre();
        QTemporaryDir pasta;
        int paginas = 0;
        // The file name is scripted only when the preview will save.
        if (grava)
            (*scripted)->answerFileName(pasta.filePath(QStringLiteral("recibos.pdf")));
        (*scripted)->onDialog<ReportPreview>([&](ReportPreview &p) {
            paginas = p.document().pageCount();
            if (grava)
                p.saveDocument();
            p.done(0);
        });
        // An answer is scripted only when a question is expected; an unused or missing answer
        // would show up as a problem at cleanup.
        if (resposta != int(QMessageBox::NoButton))
            (*scripted)->answer(QMessageBox::StandardButton(resposta));
        f->Recibo();
        // The two queued receipts share one page.
        QCOMPARE(paginas, 1);  // two receipts to a page
        QCOMPARE(emitido(1), depois);
        QCOMPARE(emitido(2), depois);
        // The printed receipt is never touched.
        QCOMPARE(emitido(3), QStringLiteral("S"));
        const QList<UiMessage> perguntas = (*scripted)->messages();
        // A question is asked only when the preview was saved, with No as its default button.
        QCOMPARE(perguntas.size(), grava ? 1 : 0);
        if (grava) {
            QCOMPARE(perguntas.first().text, TFormMovPagamentos::msgRetirarImpressos());
            QCOMPARE(perguntas.first().defaultButton, QMessageBox::No);
        }
        // The register was read again.
        QVERIFY(f->QueryMain->locate(QStringLiteral("NNUMEROPAGAMENTO"), {1}));
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("RECIBO_EMITIDO")).toString(), depois);
    }

    // A receipt queued by another workstation while the preview was open was not printed: it
    // stays in the queue.
    void printingMarksOnlyTheReceiptsPrinted()
    {
        office.recibo(1, 1, 100, QStringLiteral("N"));
        TFormMovPagamentos *f = abre();
        QTemporaryDir pasta;
        (*scripted)->answerFileName(pasta.filePath(QStringLiteral("recibos.pdf")));
        (*scripted)->onDialog<ReportPreview>([&](ReportPreview &p) {
            p.saveDocument();
            // While the preview is open, a second connection queues receipt 2.
            const QSqlDatabase outra = openExtraConnection(QStringLiteral("outra"));
            BillingOffice {outra}.recibo(2, 1, 200, QStringLiteral("N"));
            closeExtraConnection(QStringLiteral("outra"));
            p.done(0);
        });
        (*scripted)->answer(QMessageBox::Yes);
        f->Recibo();
        QCOMPARE(emitido(1), QStringLiteral("S"));
        // Only the receipts shown in the preview are marked. Receipt 2, queued later, stays 'N'
        // even though the answer was Yes.
        QCOMPARE(emitido(2), QStringLiteral("N"));
    }

    void emptyQueuePrintsNothing()
    {
        // Nothing is queued, so Recibo only shows the empty-queue message.
        office.recibo(1, 1, 100, QStringLiteral("S"));
        TFormMovPagamentos *f = abre();
        f->Recibo();
        QCOMPARE((*scripted)->messageTexts(), QStringList {ReportPreview::emptyMessage()});
    }

    void negativeReceiptKeepsTheQueueFromPrinting()
    {
        office.recibo(1, 1, 100, QStringLiteral("N"));
        // A queued receipt with a negative amount blocks the whole print.
        office.recibo(2, 1, -30, QStringLiteral("N"));
        TFormMovPagamentos *f = abre();
        f->Recibo();
        // The message names the negative receipt with its six-digit number, no preview opens, and
        // receipt 1 stays queued.
        QCOMPARE((*scripted)->messageTexts(), QStringList {TFormRelReciboPagamento::msgNegativos({2})});
        QVERIFY((*scripted)->messageTexts().first().contains(QStringLiteral("000002")));
        QCOMPARE((*scripted)->dialogCount(), 0);
        QCOMPARE(emitido(1), QStringLiteral("N"));
    }

    void retirarFilaMarksEveryQueuedReceipt_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("depois");
        QTest::newRow("Sim") << int(QMessageBox::Yes) << QStringLiteral("S");
        QTest::newRow("Não") << int(QMessageBox::No) << QStringLiteral("N");
    }
    void retirarFilaMarksEveryQueuedReceipt()
    {
        QFETCH(int, resposta);
        QFETCH(QString, depois);
        office.recibo(1, 1, 100, QStringLiteral("N"));
        office.recibo(2, 1, 200, QStringLiteral("N"));
        TFormMovPagamentos *f = abre();
        (*scripted)->answer(QMessageBox::StandardButton(resposta));
        f->RetirarFila();
        // The question carries the caption "Confirmação" and defaults to No.
        const UiMessage pergunta = (*scripted)->messages().first();
        QCOMPARE(pergunta.text, TFormMovPagamentos::msgRetirarFila());
        QCOMPARE(pergunta.caption, QStringLiteral("Confirmação"));
        QCOMPARE(pergunta.defaultButton, QMessageBox::No);
        // Yes marks every queued receipt as printed, and No leaves them all queued. The form's
        // current record follows the stored flag.
        QCOMPARE(emitido(1), depois);
        QCOMPARE(emitido(2), depois);
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("RECIBO_EMITIDO")).toString(), depois);
    }
    // On request (QUINTOR_SCREENSHOT_DIR), pictures of the two registers and the queue's PDF
    // for a person to look at.
    void screenshotsWhenAsked()
    {
        // Runs only when the variable names a folder; otherwise the test is skipped.
        const QString pasta = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR");
        if (pasta.isEmpty())
            QSKIP("QUINTOR_SCREENSHOT_DIR not set");
        // The second receipt has an amount in the millions and a long payee, so the pictures show
        // how wide values are laid out.
        fx->exec(QStringLiteral("INSERT INTO PAGAMENTOS (NNUMEROPAGAMENTO, CCODREDUZIDO, DDATA_PAGAMENTO, CFAVORECIDO, "
                                "CDOCUMENTO, CREFERENCIA_PAGAMENTO, NVALOR_PRINCIPAL, NVALOR_DESCONTO, NVALOR_ACRESCIMO, "
                                "NVALOR_PAGAMENTO, RECIBO_EMITIDO) VALUES (7, 1, '2024-03-05', 'ALFA COMERCIO LTDA', "
                                "'11.222.333/0001-81', 'HONORARIOS 02/2024', 500, 50, 10, 460, 'N'), "
                                "(8, 2, '2024-03-06', 'COMERCIAL DE PECAS E SERVICOS', '22.333.444/0001-90', "
                                "'CONSULTORIA TRIBUTARIA', 1777777.77, 0, 0, 1777777.77, 'N')"));
        TFormMovPagamentos *f = abre();
        // Lets pending events, such as painting, run before each grab.
        QTest::qWait(100);
        QVERIFY(f->grab().save(QDir(pasta).filePath(QStringLiteral("recibos_dados.png"))));
        // Switches the receipt register to page 1 before grabbing the second picture.
        f->mudarPagina(1);
        QTest::qWait(100);
        QVERIFY(f->grab().save(QDir(pasta).filePath(QStringLiteral("recibos_pesquisa.png"))));
        TFormRelReciboPagamento relatorio(fx->db(), escritorio());
        relatorio.abre();
        // Writes the queue's report straight to PDF through the renderer, with no preview dialog.
        QVERIFY(report::ReportRenderer::writePdf(relatorio.layout(), QDir(pasta).filePath(QStringLiteral("recibos.pdf"))));
        // The client payments screen is built with no data module argument, unlike the receipt
        // screen.
        TFormMovCobrancaPagamentos pagamentos;
        showActive(&pagamentos);
        QTest::qWait(100);
        QVERIFY(pagamentos.grab().save(QDir(pasta).filePath(QStringLiteral("pagamentos_dados.png"))));
    }
};

QUINTOR_DB_TEST_MAIN(TestRecibos)
#include "tst_recibos.moc"
