// The billing windows show every column of their lists when they open: nothing hides behind
// a horizontal scroll bar. With QUINTOR_SCREENSHOTS set to a folder, each window is also
// saved there as a PNG, for a person to look at.
#include "ScreenFixture.h"
#include "UiTestHelpers.h"

#include "billing/TFormDlgProcedimentoServico.h"
#include "billing/TFormDlgSelEmpresaCobranca.h"
#include "billing/TFormMovLancamentoCobranca.h"
#include "db/DataSet.h"
#include "framework/DBGrid.h"
#include "framework/ScriptedUi.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>

#include <functional>
#include <memory>

using namespace quintor;
using namespace quintor::test;

class TestJanelasLargura : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fx;

    // Writes a PNG of the window only when QUINTOR_SCREENSHOTS names a folder; with the variable
    // unset or empty nothing is saved, so the checks never depend on it.
    static void guarda(QWidget *janela, const QString &nome)
    {
        const QString pasta = qEnvironmentVariable("QUINTOR_SCREENSHOTS");
        if (!pasta.isEmpty())
            janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
    }

private Q_SLOTS:
    // All the slots share one fixture built here, with a single currency, service, procedure,
    // active client and entry, so each list opens with at least one row to size its columns from.
    void initTestCase()
    {
        fx = std::make_unique<ScreenFixture>();
        fx->exec(QStringLiteral("INSERT INTO MOEDAS (CCODMOEDA, CMOEDA, CTIPO_CORRECAO) VALUES ('1', 'REAL', '0')"));
        // The long service name and remark below give the list columns wide content to lay out.
        fx->exec(QStringLiteral("INSERT INTO SERVICOS (CCODSERVICO, CSERVICO, CTIPO, NQUANTIDADE, CMOEDA, NVALOR) VALUES "
                                "('001', 'ESCRITURAÇÃO FISCAL E APURAÇÃO DO ICMS', 'V', 1, '1', 1350)"));
        fx->exec(QStringLiteral("INSERT INTO TIPO_PROCEDIMENTO (NCODPROCEDIMENTO, CDESCRICAO) VALUES "
                                "(10, 'CONFERIR DOCUMENTOS DE ENTRADA E SAÍDA')"));
        fx->exec(QStringLiteral("INSERT INTO SERVICOS_PROCEDIMENTOS (CCODSERVICO, NORDEM, NCODPROCEDIMENTO, COBSERVACOES) "
                                "VALUES ('001', 1, 10, 'CONFERIR AS NOTAS COM O LIVRO DE ENTRADAS E O SPED DO MES')"));
        fx->exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CSITUACAO) VALUES "
                                "(1, 'ALFA COMERCIO DE PECAS E SERVICOS LTDA', 'A')"));
        fx->exec(QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO, CCODSERVICO, CREFERENCIA, "
                                "DDATA, NQUANTIDADE, NVALOR, CHISTORICO) VALUES "
                                "(1, 1, '001', '03/2024', '2024-03-01', 1, 1350, 'REFERENTE A MARCO DE 2024')"));
        // Called after every insert, so whatever it reloads already holds the rows above.
        fx->dm->refreshSharedLists();
    }
    void cleanupTestCase() { fx.reset(); }

    // Each row key is used twice: to choose the window and to name its screenshot file.
    void everyColumnShows_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::newRow("procedures of a service") << QStringLiteral("procedimentos");
        QTest::newRow("billing entries") << QStringLiteral("lancamentos");
    }

    void everyColumnShows()
    {
        QFETCH(QString, janela);
        ScopedScriptedUi scripted;
        std::unique_ptr<QDialog> w;
        DBGrid *grade = nullptr;
        // Only the two keys of the data table are expected; any other key falls into the
        // billing-entries branch.
        if (janela == QLatin1String("procedimentos")) {
            auto *p = new TFormDlgProcedimentoServico(fx->db(), QStringLiteral("001"));
            grade = p->DBGrid1;
            w.reset(p);
        } else {
            // Client 1 and 03/2024 match the entry inserted in initTestCase, so the list is not
            // empty.
            auto *l = new TFormMovLancamentoCobranca(*fx->dm, 1, RefMonth::fromText(QStringLiteral("03/2024")));
            grade = l->DBGrid1;
            w.reset(l);
        }
        showActive(w.get());
        // Pending events run before measuring, so the header and viewport widths are read after
        // the window's layout has been applied.
        QCoreApplication::processEvents();
        guarda(w.get(), janela);
        // The header length is the sum of the visible column widths. For example, columns
        // totalling 640 px in a 600 px viewport fail with "columns 640 px in a list of 600 px".
        QVERIFY2(grade->horizontalHeader()->length() <= grade->viewport()->width(),
                 qPrintable(QStringLiteral("columns %1 px in a list of %2 px")
                                .arg(grade->horizontalHeader()->length())
                                .arg(grade->viewport()->width())));
        // Both checks must hold, so a scroll bar shown for any reason still fails the case.
        QVERIFY(!grade->horizontalScrollBar()->isVisible());
        w->hide();
    }

    void selectionDialog()
    {
        ScopedScriptedUi scripted;
        TFormDlgSelEmpresaCobranca d(*fx->dm);
        showActive(&d);
        guarda(&d, QStringLiteral("selecionar_cliente"));
        // The code box must fit six digits in its own font, measured as rendered text rather than
        // by a character count.
        QVERIFY(d.EditCodigo->width() >= d.EditCodigo->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    }
};

QUINTOR_DB_TEST_MAIN(TestJanelasLargura)
#include "tst_janelaslargura.moc"
