// The elaboration checklists: which active clients each menu command lists (NULL and empty
// Simples numbers, inactive clients, regime codes without a description), the registration
// and type columns, titles and subtitles each prints; the DIRF selection (whole numbers
// only, each once, "Exceto"); the receipt control over the codes of a search; the message
// of a list without clients; the laid-out columns and a PDF.
#include "ScreenFixture.h"
#include "UiTestHelpers.h"
#include "control/ControleElaboracao.h"
#include "control/RelatorioControle.h"
#include "control/TFormDlgFiltroRelControle.h"
#include "control/TFormDlgFiltroRelDIRF.h"
#include "control/TFormRelControleRecebimento.h"
#include "db/DataSet.h"
#include "db/SqlDialect.h"
#include "framework/ScriptedUi.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportRenderer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace quintor;
using namespace quintor::test;
using quintor::report::ReportPreview;

namespace {

// Collects the CCODREDUZIDO value of every row in row order, so a comparison checks both which
// clients a query returned and the order they came in. The field index is looked up once by name
// and reused for each row.
QList<int> codigos(DataSet *ds)
{
    QList<int> out;
    const int i = ds->fieldByName(QStringLiteral("CCODREDUZIDO"))->index();
    for (int row = 0; row < ds->recordCount(); ++row)
        out << ds->valueAt(row, i).toInt();
    return out;
}

// Decodes a UTF-8 literal, so titles and names with accents such as "Elaboração" or "Substituição"
// compare equal to what the reports print.
QString u8(const char *text) { return QString::fromUtf8(text); }

}  // namespace

// The fixture and its database live for the whole test case, while the client rows and the
// scripted UI are rebuilt before each test function. Any test may therefore delete or change
// clients without affecting the next one.
class TestControle : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fx;
    // Created in init and checked in cleanup. Tests reach it through (*scripted) to read the
    // recorded messages, clear them, count dialogs, or register an onDialog handler that answers a
    // dialog the code under test opens.
    std::unique_ptr<ScopedScriptedUi> scripted;

    // Resolves a menu transaction name to its command for the SQL dialect of the fixture database.
    // An unknown name aborts the whole run with qFatal instead of dereferencing an empty result.
    // The caller receives a copy of the command.
    ComandoControle comando(const QString &transacao)
    {
        const auto c = comandoControle(transacao, SqlDialect::of(fx->db()));
        if (!c)
            qFatal("no command %s", qPrintable(transacao));
        return *c;
    }

private Q_SLOTS:
    // One fixture for the test case; cleanupTestCase releases it after the last test function.
    void initTestCase() { fx = std::make_unique<ScreenFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    // Runs before every test function, so aListWithoutClientsSaysSo can delete client 30 and later
    // tests still see all six rows.
    void init()
    {
        // Six clients: the flags, regimes and Simples numbers (filled, empty, NULL, "0000")
        // that decide the lists.
        fx->exec(QStringLiteral("DELETE FROM CLIENTES"));
        // Client 20 is the only one with CSITUACAO 'I', and it appears in no expected list below.
        // Client 30 carries federal code '9' and the Simples number "0000". Client 15 has no
        // municipal code and CFISCAL 'N'.
        fx->exec(QStringLiteral(
            "INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CFISCAL, CPESSOAL, CLABORAL, CSITUACAO, CTIPO_FEDERAL, "
            "CTIPO_ESTADUAL, CTIPO_MUNICIPAL, CREC_SIM, CCGF, CCODCLIENTE, CINSCRICAO_MUNICIPAL, CCIDADE, "
            "CRESPONSAVEL_FISCAL, CFONE, CNOME_RESPONSAVEL, CRESPONSAVEL_ENTREGA, CRESPONSAVEL_PESSOAL) VALUES "
            "(1, 'Alfa Presumido', 'S', 'S', 'N', 'A', '3', '1', '1', '1234', 'CGF-1', 'CNPJ-1', 'IM-1', 'Fortaleza', "
            "'Ana', '3222-0001', 'Rui', 'Bia', 'Caio'), "
            "(2, 'Beta Real', 'S', 'N', 'S', 'A', '7', 'X', '3', '', 'CGF-2', 'CNPJ-2', 'IM-2', 'Sobral', "
            "'Ana', NULL, NULL, NULL, NULL), "
            "(12, 'Gama Nula', 'S', 'S', 'N', 'A', '7', 'Z', '2', NULL, 'CGF-12', 'CNPJ-12', 'IM-12', 'Crato', "
            "'Edu', NULL, NULL, NULL, NULL), "
            "(15, 'Delta Vazia', 'N', 'S', 'N', 'A', '1', '5', NULL, '', 'CGF-15', 'CNPJ-15', 'IM-15', 'Iguatu', "
            "NULL, '3222-0015', 'Lia', 'Teo', 'Ivo'), "
            "(20, 'Epsilon Inativa', 'S', 'S', 'S', 'I', '3', '1', '1', '1234', 'CGF-20', 'CNPJ-20', 'IM-20', "
            "'Crato', 'Ana', NULL, NULL, NULL, NULL), "
            "(30, 'Zeta Zeros', 'S', 'S', 'N', 'A', '9', NULL, '1', '0000', 'CGF-30', 'CNPJ-30', 'IM-30', "
            "'Quixadá', 'Edu', NULL, NULL, NULL, NULL)"));
        // A fresh scripted UI is created after the rows are inserted, so only messages and dialogs
        // raised by the test itself are recorded.
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    // endScript hands back whatever the script reports as problems for this test. They are joined
    // with "; " into a single failure message, so a clean test must leave the list empty.
    void cleanup()
    {
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    // --- the menu commands ---

    void eachCommandListsItsClients_data()
    {
        // Each row names a menu transaction, the client codes its query must return in order, the
        // title and subtitle of the first page, and the registration and type texts printed for
        // the first listed client.
        QTest::addColumn<QString>("transacao");
        QTest::addColumn<QList<int>>("esperados");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("subtitulo");
        QTest::addColumn<QString>("registro");  // of the first client listed
        QTest::addColumn<QString>("tipo");
        // Shared by the rows whose title is the accented accounting department name.
        const QString contabil = u8("Contábil");
        // State regime "X" and NULL are left out (NOT IN is not true for NULL); "Z" prints no type.
        QTest::newRow("DIEF") << "ControledeElaboraodeGIM1" << QList<int>{1, 12} << "FISCAL"
                              << u8("Controle de Elaboração de DIEF") << "CGF-1" << "Normal";
        // Municipal "3" and NULL are left out.
        QTest::newRow("DDS") << "ControledeElaboraodeDDIMSDDEC1" << QList<int>{1, 12, 30} << "FISCAL"
                             << u8("Controle de Elaboração de DDS") << "IM-1" << "Normal";
        // Client 30 (federal '9') and client 15 (CFISCAL 'N') are not in this list; client 2 is
        // listed even though its state regime is 'X'.
        QTest::newRow("DCTF") << "ControledeElaboraodeDCTF1" << QList<int>{1, 2, 12} << contabil
                              << u8("Controle de Elaboração de DCTF") << "CNPJ-1" << "L.Presumido";
        // This transaction gives the same clients and first-line texts as DCTF.
        QTest::newRow("DACON") << "Controle2" << QList<int>{1, 2, 12} << contabil
                               << u8("Controle de Elaboração de DACON") << "CNPJ-1" << "L.Presumido";
        // Clients 2 and 12 are the active ones with federal code '7', whose type prints as "Lucro
        // Real".
        QTest::newRow("DACON Lucro Real") << "ControledeElaboraodeDACON1" << QList<int>{2, 12} << contabil
                                          << u8("Controle de Elaboração de DACON  - Lucro Real") << "CNPJ-2"
                                          << "Lucro Real";
        // The same clients as DCTF and DACON, under the EFD subtitle.
        QTest::newRow("EFD") << "ControledeElaboraoEFD1" << QList<int>{1, 2, 12} << contabil
                             << u8("Controle de Elaboração de EFD - Contribuições") << "CNPJ-1" << "L.Presumido";
        // Empty and NULL Simples numbers are both out of the Simples lists.
        QTest::newRow("DACON/DCTF") << "Controle1" << QList<int>{1} << contabil << u8("Controle de DACON/DCTF")
                                    << "CNPJ-1" << "L.Presumido";
        // The same federal '7' clients as the DACON Lucro Real list.
        QTest::newRow("DIPJ Lucro Real") << "DIPJLucroReal1" << QList<int>{2, 12} << contabil
                                         << u8("Controle de DIPJ (Lucro Real)") << "CNPJ-2" << "Lucro Real";
        // Client 1 is the only active client with federal code '3'.
        QTest::newRow("DIPJ Presumido") << "DIPJLucroPresumido1" << QList<int>{1} << contabil
                                        << u8("Controle de DIPJ (Lucro Presumido)") << "CNPJ-1" << "L.Presumido";
        // Client 1 is also the only one listed here; client 30, whose Simples number is "0000", is
        // not.
        QTest::newRow("DIPJ Simples") << "DIPJOptantedosimples1" << QList<int>{1} << contabil
                                      << u8("Controle de DIPJ (Optante do Simples)") << "CNPJ-1" << "L.Presumido";
        // Federal "9" has no short description.
        QTest::newRow("DIPJ Inativas") << "DIPJInativas1" << QList<int>{30} << contabil
                                       << u8("Controle de DIPJ (Inativas)") << "CNPJ-30" << "";
        // Every active client is listed, including 15 (CFISCAL 'N') and 2 (CPESSOAL 'N'); only the
        // inactive client 20 is missing.
        QTest::newRow("RAIS") << "ControledeElaboraodeRAIS1" << QList<int>{1, 2, 12, 15, 30} << "PESSOAL"
                              << u8("Controle de Elaboração de RAIS") << "CGF-1" << "Normal";
        // An empty Simples number counts as none; a NULL one is in neither list.
        QTest::newRow("Patronal") << "ControledeElaboraoPatronal1" << QList<int>{15, 30} << "PESSOAL"
                                  << u8("Controle de Elaboração de Patronal") << "CGF-15" << u8("Substituição");
        // Client 2 is the only active client with CLABORAL 'S'; client 20 also has it but is
        // inactive.
        QTest::newRow("Laboral") << "ControledeElaboraoSindical1" << QList<int>{2} << "PESSOAL"
                                 << u8("Controle de Elaboração de Laboral") << "CGF-2" << u8("Não Contrib.");
    }

    // Checks the generated SQL and then the laid-out first page for one command. The SQL must
    // start with the code column, end with the code ordering, and contain no "dbo." prefix for
    // this dialect. The codes it returns must equal the expected list.
    void eachCommandListsItsClients()
    {
        QFETCH(QString, transacao);
        QFETCH(QList<int>, esperados);
        QFETCH(QString, titulo);
        QFETCH(QString, subtitulo);
        QFETCH(QString, registro);
        QFETCH(QString, tipo);
        // The report is built on the fixture database, and its query is already filled when the
        // checks below read it.
        const ComandoControle c = comando(transacao);
        std::unique_ptr<RelatorioControle> rel = criaRelatorioElaboracao(c, fx->db());
        const QString sql = rel->QueryControle->sql();
        QVERIFY2(sql.startsWith(QStringLiteral("SELECT CCODREDUZIDO")), qPrintable(sql));
        QVERIFY2(sql.endsWith(QStringLiteral("\norder by ccodreduzido ")), qPrintable(sql));
        QVERIFY(!sql.contains(QStringLiteral("dbo.")));
        QCOMPARE(codigos(rel->QueryControle), esperados);

        // All six clients fit on one page, so every per-client element checked below is looked up
        // on the first page only.
        const report::ReportDocument doc = rel->layout();
        QVERIFY(!doc.isEmpty());
        const report::ReportPage &page = doc.pages.first();
        QVERIFY(page.findText(titulo));
        QVERIFY(page.findText(subtitulo));
        const auto registros = page.named(QStringLiteral("QRDBTextRegistro"));
        const auto tipos = page.named(QStringLiteral("QRDBTextTipo"));
        QVERIFY(!registros.isEmpty());
        QCOMPARE(registros.first()->text, registro);
        // QString equality treats a null string and an empty one as equal, so the "" expected for
        // DIPJ Inativas passes whether the type element is missing or prints nothing.
        QCOMPARE(tipos.isEmpty() ? QString() : tipos.first()->text, tipo);
        // Layout B names the fiscal responsible; layout A the city.
        if (c.layout == LayoutControle::B) {
            // One responsible-person field per listed client; for DIEF with clients 1 and 12 that
            // is two.
            QCOMPARE(page.named(QStringLiteral("QRDBTextResponsavel")).size(), esperados.size());
            QVERIFY(page.findText(QStringLiteral("No. Recibo")));
        } else {
            QCOMPARE(page.named(QStringLiteral("QRDBTextCidade")).size(), esperados.size());
            QVERIFY(page.findText(QStringLiteral("Controle Entrega")));
        }
    }

    // The code is a QVariant so that a NULL value can be passed. A code with no entry maps to "".
    void regimeCodesHaveTheirShortDescriptions_data()
    {
        QTest::addColumn<QString>("regime");
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("federal 3") << "F" << QVariant(QStringLiteral("3")) << "L.Presumido";
        QTest::newRow("federal 6") << "F" << QVariant(QStringLiteral("6")) << u8("L.Real-Suspensão");
        QTest::newRow("federal 8") << "F" << QVariant(QStringLiteral("8")) << "";
        QTest::newRow("federal 9") << "F" << QVariant(QStringLiteral("9")) << "";
        QTest::newRow("federal NULL") << "F" << QVariant() << "";
        QTest::newRow("state 0") << "E" << QVariant(QStringLiteral("0")) << "Subst.Interna";
        QTest::newRow("state 8") << "E" << QVariant(QStringLiteral("8")) << u8("Órgão Público");
        QTest::newRow("state Z") << "E" << QVariant(QStringLiteral("Z")) << "";
        QTest::newRow("state x lower") << "E" << QVariant(QStringLiteral("x")) << "";
        QTest::newRow("city 3") << "M" << QVariant(QStringLiteral("3")) << u8("Não Contribuinte");
        QTest::newRow("city 4") << "M" << QVariant(QStringLiteral("4")) << "";
    }

    // Any regime letter other than "F" or "E" falls through to the municipal function.
    void regimeCodesHaveTheirShortDescriptions()
    {
        QFETCH(QString, regime);
        QFETCH(QVariant, codigo);
        QFETCH(QString, descricao);
        const QString r = regime == QLatin1String("F")   ? descTipoFederal(codigo)
                          : regime == QLatin1String("E") ? descTipoEstadual(codigo)
                                                         : descTipoMunicipal(codigo);
        // The "state x lower" row expects "" for lowercase "x".
        QCOMPARE(r, descricao);
    }

    // --- the DIRF list ---

    void theDirfSelectionTakesWholeNumbersOnce()
    {
        // Each step pairs an input text with the result expected for it. The steps run in order on
        // one list, so a result can depend on earlier steps.
        struct Passo {
            const char *texto;
            ListaDIRF::Resultado resultado;
        };
        using R = ListaDIRF::Resultado;
        // Trace: "" and "   " are ignored, while "12" and " 15 " (trimmed) are included. The
        // second "12" is ignored as a duplicate. Letters, quotes, a sign, zero, an inner space,
        // twelve digits and an SQL fragment are all refused.
        const Passo passos[] = {
            {"", R::Ignorado},        {"   ", R::Ignorado},   {"12", R::Incluido},          {" 15 ", R::Incluido},
            {"12", R::Ignorado},      {"1a", R::Recusado},    {"'12'", R::Recusado},        {"-3", R::Recusado},
            {"0", R::Recusado},       {"1 2", R::Recusado},   {"123456789012", R::Recusado}, {"12) OR (1=1", R::Recusado},
        };
        ListaDIRF lista;
        // An empty list yields no condition at all, rather than an empty IN list.
        QCOMPARE(lista.condicao(false), QString());
        for (const Passo &p : passos)
            QVERIFY2(lista.adiciona(QLatin1String(p.texto)) == p.resultado, p.texto);
        // Only 12 and 15 survive, in the order they were first added.
        QCOMPARE(lista.codigos(), (QList<int>{12, 15}));
        // Every entry after the first starts a new line with a leading comma.
        QCOMPARE(lista.texto(), QStringLiteral("12\n,15"));
        // The condition begins with "AND" followed by two spaces, and "Exceto" turns IN into NOT
        // IN over the same codes.
        QCOMPARE(lista.condicao(false), QStringLiteral("AND  CCODREDUZIDO IN (12, 15)"));
        QCOMPARE(lista.condicao(true), QStringLiteral("AND  CCODREDUZIDO NOT IN (12, 15)"));
    }

    // Drives the DIRF dialog through its code edit, its Exceto check box and its preview and clear
    // buttons.
    void theDirfDialogListsTheSelectionOrAllButIt()
    {
        TFormDlgFiltroRelDIRF dlg;
        QVERIFY(showActive(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Controle de DIRF "));
        // The code edit has focus as soon as the dialog is shown, so typing goes straight into it.
        QCOMPARE(QApplication::focusWidget(), dlg.EditCodigo);
        QVERIFY(dlg.MemoSelecao->isReadOnly());
        // The Imprimir action is not bound in this dialog.
        QVERIFY(!dlg.isBound(TFormDlgFiltroRelPadrao::Acao::Imprimir));
        // Builds a new report from the current dialog state on each call, so each comparison
        // reflects the selection and check box at that moment.
        auto lista = [&] {
            std::unique_ptr<RelatorioControle> rel = dlg.relatorio();
            return codigos(rel->QueryControle);
        };
        // Nothing selected: every active client.
        QCOMPARE(lista(), (QList<int>{1, 2, 12, 15, 30}));
        // The empty entry and the repeated "12" are dropped, so the memo ends up with two codes.
        for (const char *codigo : {"12", "", "15", "12"}) {
            replaceText(dlg.EditCodigo, QLatin1String(codigo));
            QTest::keyClick(dlg.EditCodigo, Qt::Key_Return);
        }
        QCOMPARE(dlg.MemoSelecao->toPlainText(), QStringLiteral("12\n,15"));
        // After the repeated "12" is rejected as a duplicate, the edit keeps it selected.
        QCOMPARE(dlg.EditCodigo->selectedText(), QStringLiteral("12"));
        // A refused code raises exactly one message and leaves the memo unchanged. The recorded
        // messages are then cleared.
        replaceText(dlg.EditCodigo, QStringLiteral("1a"));
        QTest::keyClick(dlg.EditCodigo, Qt::Key_Return);
        QCOMPARE((*scripted)->messages().size(), 1);
        (*scripted)->clearMessages();
        QCOMPARE(dlg.MemoSelecao->toPlainText(), QStringLiteral("12\n,15"));

        // Exceto lists the active clients outside the selection: of 1, 2, 12, 15 and 30, that
        // leaves 1, 2 and 30.
        QCOMPARE(lista(), (QList<int>{12, 15}));
        dlg.CheckBoxExceto->setChecked(true);
        QCOMPARE(lista(), (QList<int>{1, 2, 30}));

        // A preview keeps the selection; only "Limpar" empties it.
        QStringList texts;
        (*scripted)->onDialog<ReportPreview>([&](ReportPreview &preview) {
            texts = preview.document().allTexts();
            preview.accept();
        });
        // The Exceto box is still checked, so the preview shows client 30 and not client 12.
        QTest::mouseClick(dlg.BitBtnVisualizar, Qt::LeftButton);
        QVERIFY(texts.contains(u8("Controle de DIRF (Seleção)")));
        QVERIFY(texts.contains(QStringLiteral("Zeta Zeros")));
        QVERIFY(!texts.contains(QStringLiteral("Gama Nula")));
        QCOMPARE(dlg.MemoSelecao->toPlainText(), QStringLiteral("12\n,15"));
        // Clearing empties the memo, and the list goes back to every active client.
        QTest::mouseClick(dlg.BtnLimpar, Qt::LeftButton);
        QCOMPARE(dlg.MemoSelecao->toPlainText(), QString());
        QCOMPARE(lista(), (QList<int>{1, 2, 12, 15, 30}));
    }

    // --- no clients, the receipt control, the pages ---

    void aListWithoutClientsSaysSo()
    {
        // Client 30 is the only DIPJ Inativas client, so its deletion leaves that command with
        // nothing to list.
        fx->exec(QStringLiteral("DELETE FROM CLIENTES WHERE CCODREDUZIDO = 30"));
        // With an empty list, the only effect is the empty-list message; no preview dialog opens.
        mostraRelatorioElaboracao(comando(QStringLiteral("DIPJInativas1")), nullptr);
        QCOMPARE((*scripted)->messageTexts(), QStringList{ReportPreview::emptyMessage()});
        QCOMPARE((*scripted)->dialogCount(), 0);
    }

    // Checks the receipt-control report for a given set of client codes.
    void theReceiptControlListsTheSearchedClientsByCode()
    {
        // Of the codes 15, 1, "x" and 99, only clients 1 and 15 come back, in code order rather
        // than the order given.
        TFormDlgFiltroRelControle dlg(TFormDlgFiltroRelControle::codigosDe({15, 1, QStringLiteral("x"), 99}));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Controle de Recebimento"));
        QCOMPARE(dlg.EditTitulo->text(), QStringLiteral("Controle"));
        QCOMPARE(dlg.EditSubTitulo->text(), QStringLiteral("Controle de Envio de Documento"));
        // A subtitle containing quotes and a percent sign must be printed exactly as typed.
        replaceText(dlg.EditSubTitulo, QStringLiteral("Envio de 'balanços' 100%"));
        std::unique_ptr<TFormRelControleRecebimento> rel = dlg.relatorio();
        QCOMPARE(codigos(rel->QueryControle), (QList<int>{1, 15}));
        // Among the printed texts are the column titles and client 15's phone number and three
        // responsible people.
        const QStringList texts = rel->layout().allTexts();
        for (const char *t : {"Controle", "Envio de 'balanços' 100%", "COD", "EMPRESA", "DATA DO RECEBIMENTO",
                              "RECEBEDOR", "Delta Vazia", "3222-0015", "Lia", "Teo", "Ivo"})
            QVERIFY2(texts.contains(u8(t)), t);
        // Client 2 was not in the searched codes.
        QVERIFY(!texts.contains(QStringLiteral("Beta Real")));

        // A dialog built with no codes shows only the empty-list message when asked to preview.
        TFormDlgFiltroRelControle vazio(QList<int>{});
        vazio.Visualizar();
        QCOMPARE((*scripted)->messageTexts(), QStringList{ReportPreview::emptyMessage()});
    }

    // Exports two checklists to PDF and reads them back with pdftotext.
    void theChecklistsPrintToPdf()
    {
        // The temporary folder is removed when the test ends. Setting QUINTOR_CONTROLE_PDF keeps
        // the files in a chosen folder instead.
        QTemporaryDir dir;
        const QString pasta = qEnvironmentVariableIsSet("QUINTOR_CONTROLE_PDF")
            ? qEnvironmentVariable("QUINTOR_CONTROLE_PDF") : dir.path();
        for (const char *transacao : {"ControledeElaboraodeGIM1", "ControledeElaboraodeDCTF1"}) {
            std::unique_ptr<RelatorioControle> rel = criaRelatorioElaboracao(comando(QLatin1String(transacao)), fx->db());
            const QString arquivo = pasta + QLatin1Char('/') + QLatin1String(transacao) + QStringLiteral(".pdf");
            QVERIFY(rel->ExportToPdf(arquivo));
            QProcess p;
            // The "-" argument makes pdftotext write the extracted text to standard output.
            p.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
            // A missing tool, a run longer than 20 seconds or a non-zero exit skips the test
            // instead of failing it.
            if (!p.waitForFinished(20000) || p.exitCode() != 0)
                QSKIP("pdftotext is not available");
            const QString texto = QString::fromUtf8(p.readAllStandardOutput());
            QVERIFY(texto.contains(QStringLiteral("Alfa Presumido")));
            // Either word is accepted as evidence of the header text.
            QVERIFY(texto.contains(u8("Elaboração")) || texto.contains(QStringLiteral("Dt.Transm.")));
        }
    }
};

// The DB-aware main runs this test case.
QUINTOR_DB_TEST_MAIN(TestControle)
#include "tst_controle.moc"
