// The normal-regime DARF screen driven as a user does: selecting the code fills the client
// list, the grid and the last dates; "Gerar Impostos" stops at the box of the first failed
// check; the grid's commands (change of payment, deduction, cancel, mark printed, re-print)
// reach the row under the cursor; "Imprimir Darfs" prints the ready rows.
#include "DarfFixture.h"

#include "db/DataSet.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/ScriptedUi.h"
#include "framework/TConfigRel.h"
#include "taxes/TFormDlgAlterarDataPagto.h"
#include "taxes/TFormDlgInformarDeducao.h"
#include "taxes/TFormMovParametrosReceita.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using namespace quintor;
using namespace quintor::test;

// Each test builds the office data in init(), opens a fresh screen through abre() and scripts the
// boxes and dialogs it brings up; dir holds the PDF from printButton for the life of the test
// object.
class TestParametrosReceita : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    // Replaced on each abre() and destroyed in cleanup() before the script is ended.
    std::unique_ptr<TFormMovParametrosReceita> form;
    QTemporaryDir dir;

    // Opens the screen, types the code and the reference and selects the code.
    void abre(const QString &codigo, const QString &referencia)
    {
        form = std::make_unique<TFormMovParametrosReceita>();
        showActive(form.get());
        // The reference is typed first, so it is already in place when Return in the code box
        // makes the selection.
        replaceText(form->MaskEditReferencia, referencia);
        replaceText(form->EditCodigo, codigo);
        QTest::keyClick(form->EditCodigo, Qt::Key_Return);
    }
    // Empty strings clear a box, as generationStopsAtTheBox does for the apuração date.
    void datas(const QString &vencimento, const QString &apuracao, const QString &correcao)
    {
        replaceText(form->MaskEditVencimento, vencimento);
        replaceText(form->MaskEditApuracao, apuracao);
        replaceText(form->MaskEditCorrecao, correcao);
    }
    // Selects the grid row of the client and type.
    void linha(int cliente, const QString &tipo = QStringLiteral("N"))
    {
        // Locates on client and tax type together; a failed locate records the failure and returns
        // from this helper only, so the caller goes on.
        QVERIFY(form->QueryDarf->locate(QStringLiteral("CCOD_EMP;CTIP_IMP"), {cliente, tipo}));
    }
    // The grid's position column, read as "Pronto!", "Acumulado!" or "Impresso!" in these tests.
    QString posicaoNaGrade()
    {
        return form->QueryDarf->fieldValue(QStringLiteral("POSICAO")).toString();
    }

private Q_SLOTS:
    // Runs before each test and data row: clients 7 and 3 with March 2024 revenue of 5000 and 500.
    // In these tests, client 3's row comes out accumulated (CPOS_IMP "A") and client 7's comes out
    // ready.
    void init()
    {
        recriaEscritorioDarf();
        cliente(7, QStringLiteral("ALFA COMERCIO E REPRESENTACOES DE PRODUTOS LTDA"));
        cliente(3, QStringLiteral("BETA"));
        receita(7, QStringLiteral("032024"), 5000);
        receita(3, QStringLiteral("032024"), 500);
        scripted = std::make_unique<ScopedScriptedUi>();
    }
    void cleanup()
    {
        form.reset();
        // endScript returns the problems the scripted UI collected; they fail the test with their
        // texts joined.
        const QStringList problems = endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    void selectionFillsListGridAndDates()
    {
        // Generated first, so the screen has saved dates and rows to show.
        gera(QStringLiteral("03/2024"), kMensal);
        abre(kMensal, QStringLiteral("032024"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Parâmetros de Tributos da Receita Federal - Darf Normal"));
        QCOMPARE(form->PanelTopo->title(), QStringLiteral("Normal "));
        QCOMPARE(form->EditDescricao->text(), QStringLiteral("PIS FATURAMENTO MENSAL"));
        QCOMPARE(form->CheckListBoxEmpresas->count(), 2);
        // Each entry is the code padded to six digits, two spaces and the name padded or cut to 30
        // characters: "BETA" gets 26 spaces, and the 38-character ALFA line ends at
        // "REPRESENTACOES".
        QCOMPARE(form->CheckListBoxEmpresas->item(0)->text(), QStringLiteral("000003  BETA") + QString(26, QLatin1Char(' ')));
        QCOMPARE(form->CheckListBoxEmpresas->item(1)->text(), QStringLiteral("000007  ALFA COMERCIO E REPRESENTACOES"));
        QCOMPARE(form->CheckListBoxEmpresas->item(1)->checkState(), Qt::Checked);
        // Two columns: the second client beside the first.
        QCoreApplication::processEvents();
        const QRect first = form->CheckListBoxEmpresas->visualItemRect(form->CheckListBoxEmpresas->item(0));
        const QRect second = form->CheckListBoxEmpresas->visualItemRect(form->CheckListBoxEmpresas->item(1));
        QCOMPARE(second.top(), first.top());
        QVERIFY(second.left() > first.left());
        QCOMPARE(form->QueryDarf->recordCount(), 2);
        // The three date boxes come back filled from the earlier generation.
        QCOMPARE(form->MaskEditVencimento->text(), QStringLiteral("15/04/2024"));
        QCOMPARE(form->MaskEditApuracao->text(), QStringLiteral("31/03/2024"));
        QCOMPARE(form->MaskEditCorrecao->text(), QStringLiteral("01/04/2024"));
        // After a successful selection, focus waits in the vencimento box.
        QCOMPARE(QApplication::focusWidget(), form->MaskEditVencimento);
        form->QueryDarf->first();
        QCOMPARE(posicaoNaGrade(), QStringLiteral("Acumulado!"));
        form->QueryDarf->next();
        QCOMPARE(posicaoNaGrade(), QStringLiteral("Pronto!"));
        // QUINTOR_SCREENSHOT_DIR: where to leave a picture of the screen, to look at it.
        if (const QString shots = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR"); !shots.isEmpty())
            form->grab().save(shots + QStringLiteral("/parametrosreceita.png"));
    }

    void selectionRefusals_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("unknown code") << QStringLiteral("1234") << QStringLiteral("Código não encontrado no cadastro!");
        // A code that is found but has no clients, so the selection stops at the second check.
        QTest::newRow("code without clients") << kTrimestral << QStringLiteral("Não existem empresas referenciadas para o tributo!");
    }
    void selectionRefusals()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        abre(codigo, QStringLiteral("032024"));
        // Exactly one box with the row's text; the code stays selected in its box for retyping,
        // and the list stays empty.
        QCOMPARE((*scripted)->messageTexts(), QStringList{mensagem});
        QCOMPARE(QApplication::focusWidget(), form->EditCodigo);
        QCOMPARE(form->EditCodigo->selectedText(), codigo);
        QCOMPARE(form->CheckListBoxEmpresas->count(), 0);
    }

    // The generation stops at the box of the first check that fails, with its text selected.
    void generationStopsAtTheBox()
    {
        abre(kMensal, QStringLiteral("032024"));
        // The apuração is left empty, which is the first check to fail.
        datas(QStringLiteral("15/04/2024"), QString(), QStringLiteral("01/04/2024"));
        QTest::mouseClick(form->BitBtnGerar, Qt::LeftButton);
        QCOMPARE((*scripted)->messageTexts(), QStringList{QStringLiteral("Não foi informado a apuração!")});
        QCOMPARE(QApplication::focusWidget(), form->MaskEditApuracao);
        (*scripted)->clearMessages();
        // The apuração is filled now; 16/04/2024 has no quote, so the vencimento check fails and
        // its text is left selected.
        datas(QStringLiteral("16/04/2024"), QStringLiteral("31/03/2024"), QStringLiteral("01/04/2024"));
        QTest::mouseClick(form->BitBtnGerar, Qt::LeftButton);
        QCOMPARE((*scripted)->messageTexts(), QStringList{QStringLiteral("Não existe cotação para a data do vencimento!")});
        QCOMPARE(QApplication::focusWidget(), form->MaskEditVencimento);
        QCOMPARE(form->MaskEditVencimento->selectedText(), QStringLiteral("16/04/2024"));
        // Neither attempt wrote any parameters.
        QCOMPARE(rowCount(QStringLiteral("PARAMETROS_RECEITA")), 0);
    }

    // Generating from the screen: the unticked client gets nothing, the grid shows the rest.
    void generationWithUntickedClient()
    {
        abre(kMensal, QStringLiteral("032024"));
        // Entry 0 is client 3, since the list is ordered by code as selectionFillsListGridAndDates
        // shows.
        form->CheckListBoxEmpresas->item(0)->setCheckState(Qt::Unchecked);
        datas(QStringLiteral("15/04/2024"), QStringLiteral("31/03/2024"), QStringLiteral("01/04/2024"));
        QTest::mouseClick(form->BitBtnGerar, Qt::LeftButton);
        QCOMPARE((*scripted)->messageTexts(), QStringList{QStringLiteral("Impostos Gerados!")});
        // One ticked client gives a maximum of 1; the value is back at 0 once generation ends.
        QCOMPARE(form->ProgressBar1->maximum(), 1);
        QCOMPARE(form->ProgressBar1->value(), 0);
        QCOMPARE(form->QueryDarf->recordCount(), 1);
        QCOMPARE(form->QueryDarf->fieldValue(QStringLiteral("CCOD_EMP")).toInt(), 7);
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CCOD_EMP = 3")), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT CMOE_COR FROM PARAMETROS_RECEITA WHERE CMES_REF = '032024'")).toString(),
                 QStringLiteral("U"));
    }

    // A change of payment makes a printed row ready again, keeps an accumulated one
    // accumulated, and is refused without a quote on the new date.
    void paymentChange_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("mensagem");
        // An empty depois is the ready state; an empty mensagem means no box is expected.
        QTest::newRow("printed becomes ready") << 7 << QStringLiteral("N") << QStringLiteral("01042024") << QString() << QString();
        QTest::newRow("accumulated stays so") << 3 << QStringLiteral("A") << QStringLiteral("01042024") << QStringLiteral("A")
                                              << QString();
        QTest::newRow("no quote on the new date") << 7 << QStringLiteral("N") << QStringLiteral("02042024")
                                                  << QStringLiteral("N")
                                                  << QStringLiteral("Não existe cotação para a data do pagamento!");
    }
    void paymentChange()
    {
        QFETCH(int, cliente);
        QFETCH(QString, antes);
        QFETCH(QString, data);
        QFETCH(QString, depois);
        QFETCH(QString, mensagem);
        gera(QStringLiteral("03/2024"), kMensal);
        // Marks client 7's row printed before the screen opens, so its grid row starts at "N".
        exec(QStringLiteral("UPDATE DARF_EMPRESA SET CPOS_IMP = 'N' WHERE CCOD_EMP = 7"));
        abre(kMensal, QStringLiteral("032024"));
        linha(cliente);
        QCOMPARE(form->QueryDarf->fieldValue(QStringLiteral("CPOS_IMP")).toString(), antes);
        (*scripted)->onDialog<TFormDlgAlterarDataPagto>([&](TFormDlgAlterarDataPagto &d) {
            replaceText(d.DBEditPagamento, data);
            replaceText(d.DBEditJuros, QStringLiteral("1,5"));
            d.BitBtnOK->click();
        });
        form->ActionAlterarPagto->trigger();
        QCOMPARE((*scripted)->messageTexts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // With a quote, a printed row becomes ready ("") and an accumulated one stays "A"; when
        // refused, nothing is saved: CPOS_IMP stays "N" and NJUR_PER reads 0.0, not 1.5.
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), cliente, QStringLiteral("032024"), kMensal).toString(), depois);
        QCOMPARE(colunaDarf(QStringLiteral("NJUR_PER"), cliente, QStringLiteral("032024"), kMensal).toDouble(),
                 mensagem.isEmpty() ? 1.5 : 0.0);
        // Either way, the screen's query is not left in edit.
        QVERIFY(!form->QueryDarf->isEditing());
    }

    // The deduction is saved on the row and copied into its log line.
    void deductionReachesRowAndLog()
    {
        gera(QStringLiteral("03/2024"), kMensal);
        abre(kMensal, QStringLiteral("032024"));
        linha(7);
        (*scripted)->onDialog<TFormDlgInformarDeducao>([&](TFormDlgInformarDeducao &d) {
            replaceText(d.DBEditValor, QStringLiteral("4,25"));
            replaceText(d.DBEditHistorico, QStringLiteral("compensacao"));
            d.BitBtnOK->click();
        });
        QTest::mouseClick(form->BitBtnDeducao, Qt::LeftButton);
        // "4,25" is saved as 4.25, the history reaches IMPOSTOS_CALCULADOS upper-cased, and the
        // row stays ready.
        QCOMPARE(colunaDarf(QStringLiteral("NDED_IMP"), 7, QStringLiteral("032024"), kMensal).toDouble(), 4.25);
        QCOMPARE(scalar(QStringLiteral("SELECT CHIS_DED FROM IMPOSTOS_CALCULADOS WHERE CCOD_EMP = 7")).toString(),
                 QStringLiteral("COMPENSACAO"));
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 7, QStringLiteral("032024"), kMensal).toString(), QString());
    }

    // Ctrl+D and the "Cancelar Cálculo" button cancel the row under the cursor, with the code
    // of the row whatever the code box holds.
    void cancelFromTheRow()
    {
        gera(QStringLiteral("03/2024"), kMensal);
        abre(kMensal, QStringLiteral("032024"));
        // A code that is not the row's: the cancel must take the code from the row, not from this
        // box.
        replaceText(form->EditCodigo, QStringLiteral("9999"));
        linha(7);
        QTest::mouseClick(form->BitBtnCancelarCalculo, Qt::LeftButton);
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA"), QStringLiteral("CCOD_EMP = 7")), 0);
        QCOMPARE(rowCount(QStringLiteral("IMPOSTOS_CALCULADOS"), QStringLiteral("CCOD_EMP = 7")), 0);
        // Client 3's row is the one left in the grid.
        QCOMPARE(form->QueryDarf->recordCount(), 1);
        form->DBGridDarf->setFocus();
        // With the grid focused, Ctrl+D cancels client 3's row, the last one, clearing
        // DARF_EMPRESA and IMPOSTO_ACUMULADO without any box.
        pressKey(form.get(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(rowCount(QStringLiteral("DARF_EMPRESA")), 0);
        QCOMPARE(rowCount(QStringLiteral("IMPOSTO_ACUMULADO")), 0);
        QVERIFY((*scripted)->messageTexts().isEmpty());
    }

    // Ctrl+I marks a ready row and moves on; Ctrl+R makes printed rows from the cursor ready.
    void markPrintedAndReprint()
    {
        cliente(9, QStringLiteral("GAMA"));
        receita(9, QStringLiteral("032024"), 3000);
        gera(QStringLiteral("03/2024"), kMensal);
        abre(kMensal, QStringLiteral("032024"));
        linha(7);
        form->DBGridDarf->setFocus();
        pressKey(form.get(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 7, QStringLiteral("032024"), kMensal).toString(), QStringLiteral("N"));
        // The cursor has moved on from client 7 to client 9.
        QCOMPARE(form->QueryDarf->fieldValue(QStringLiteral("CCOD_EMP")).toInt(), 9);
        // Marks client 9 printed too, so the Ctrl+R below finds a printed row under the cursor.
        form->ActionMarcarImpresso->trigger();
        linha(3);  // accumulated: nothing
        form->ActionMarcarImpresso->trigger();
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 3, QStringLiteral("032024"), kMensal).toString(), QStringLiteral("A"));
        linha(9);
        // Works from client 9 onwards: 9 becomes ready, while 7, above the cursor, stays "N".
        pressKey(form.get(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 7, QStringLiteral("032024"), kMensal).toString(), QStringLiteral("N"));
        QCOMPARE(colunaDarf(QStringLiteral("CPOS_IMP"), 9, QStringLiteral("032024"), kMensal).toString(), QString());
        QCOMPARE(posicaoNaGrade(), QStringLiteral("Pronto!"));
    }

    // "Imprimir Darfs" prints the ready rows through the program's text engine.
    void printButton()
    {
        gera(QStringLiteral("03/2024"), kMensal);
        TConfigRel config;
        setConfigRel(&config);
        // Output and PDF path are set on a local config, which setConfigRel installs for the
        // screen.
        config.Config.Saida = QStringLiteral("P");
        config.Config.ArquivoPdf = dir.filePath(QStringLiteral("tela.pdf"));
        int jobs = 0;
        // Counts the report documents sent to the engine.
        config.setJobObserver([&](const report::ReportDocument &) { ++jobs; });
        abre(kMensal, QStringLiteral("032024"));
        QTest::mouseClick(form->BitBtnImprimir, Qt::LeftButton);
        // Uninstalled right after the click, before the local config goes out of scope.
        setConfigRel(nullptr);
        // One job for the ready rows, after which client 7's row shows "Impresso!".
        QCOMPARE(jobs, 1);
        linha(7);
        QCOMPARE(posicaoNaGrade(), QStringLiteral("Impresso!"));
        (*scripted)->answerPrinterSetup(false);
        QTest::mouseClick(form->BitBtnConfigurar, Qt::LeftButton);
    }
};

QUINTOR_DB_TEST_MAIN(TestParametrosReceita)
#include "tst_parametrosreceita.moc"
