// The control reports reached the way a user reaches them: every item of "&Impressão" that
// prints one previews it with its title and subtitle, and "Rotina Entrega Motoqueiros" opens
// the couriers' timetable dialog.
#include "AppTestSupport.h"
#include "app/AppScreens.h"
#include "control/ControlReports.h"
#include "control/TFormdlgFiltroColetaEntrega.h"
#include "framework/ScreenRegistry.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportRenderer.h"

#include <QAction>
#include <QComboBox>
#include <QDir>

using namespace quintor;
using namespace quintor::test;
using quintor::report::ReportPreview;

// Every test function shares one AppFixture, built in initTestCase and released in
// cleanupTestCase, so the rows inserted there stay in place for all data rows of both tests.
class TestTelasControle : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

private Q_SLOTS:
    void initTestCase()
    {
        f = std::make_unique<AppFixture>();
        // Screens are registered on the fixture's data module before any menu item is triggered;
        // cleanupTestCase clears the ScreenRegistry again before dropping the fixture.
        registraTelas(*f->dm);
        // CLIENTES is emptied before GRUPOS and SINDICATOS, whose codes its rows carry in GRUPO
        // and CODIGO_SINDICATO, so the reports see only the rows inserted below.
        for (const char *t : {"SERVICOS_FIXOS", "CLIENTES", "GRUPOS", "SINDICATOS"})
            f->exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Group 1 and union S01 are the codes that client 1 below refers to.
        f->exec(QStringLiteral("INSERT INTO GRUPOS (COD_GRU, DES_GRU) VALUES (1, 'Comércio')"));
        f->exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, NOME_SINDICATO) VALUES ('S01', 'Comerciários')"));
        // One client that every report lists.
        f->exec(QStringLiteral(
            "INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CSITUACAO, CCONTABIL, CFISCAL, CPESSOAL, CESCRQUINZENAL, "
            "CSEPQUINZENAL, CTIPO_FEDERAL, GRUPO, CODIGO_SINDICATO, CCOLETASEG, CRESPONSAVEL_ENTREGA) "
            "VALUES (1, 'Oficina São Jorge', 'A', 'S', 'S', 'S', 'S', 'S', '7', 1, 'S01', 'S', 'JOÃO')"));
        // Two more, under other groups and responsible people, for the pictures.
        f->exec(QStringLiteral("INSERT INTO GRUPOS (COD_GRU, DES_GRU) VALUES (2, 'Indústria')"));
        f->exec(QStringLiteral(
            "INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CSITUACAO, CCONTABIL, CFISCAL, CPESSOAL, CTIPO_FEDERAL, "
            "CTIPO_ESTADUAL, CTIPO_MUNICIPAL, GRUPO, CODIGO_SINDICATO, CCOLETATER, CRESPONSAVEL_CONTABIL, CFONE, "
            "CNOME_RESPONSAVEL) VALUES (1043, 'Metalúrgica Aço Forte Ltda', 'A', 'S', 'S', 'S', '4', '0', '3', 2, "
            "'S01', 'S', 'MARIA', '32614400', 'Carlos Pereira')"));
        // Of the three clients only client 1 sets CRESPONSAVEL_ENTREGA;
        // timetableItemOpensItsDialog expects the courier list to hold an empty entry and JOÃO and
        // nothing else.
        f->exec(QStringLiteral(
            "INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CSITUACAO, CCONTABIL, CFISCAL, CTIPO_FEDERAL, CTIPO_ESTADUAL, "
            "CTIPO_MUNICIPAL, GRUPO, CCOLETASEG, CRESPONSAVEL_CONTABIL) VALUES (1044, 'Padaria Pão Quente', 'A', 'S', "
            "'S', '1', 'Z', '1', 2, 'S', 'ANA')"));
    }
    // The registry is cleared before the fixture goes, so no registered screen outlives the data
    // module it was registered on.
    void cleanupTestCase()
    {
        ScreenRegistry::instance().clear();
        f.reset();
    }

    // One data row per item that controlReportItems returns, named after the item, so a failing
    // row names its menu item.
    void menuItemPreviewsItsReport_data()
    {
        QTest::addColumn<QString>("item");
        for (const QString &item : controlReportItems())
            QTest::newRow(qPrintable(item)) << item;
    }
    void menuItemPreviewsItsReport()
    {
        // The UPDATE below has no WHERE and runs again for each data row. Every row therefore sets
        // CSEPQUINZENAL on all clients itself instead of inheriting the previous row's value. With
        // 'N' for the mensal separation and 'S' elsewhere, client 1 is listed by every report.
        QFETCH(QString, item);
        // The mensal separation lists the clients with CSEPQUINZENAL "N".
        f->exec(QStringLiteral("UPDATE CLIENTES SET CSEPQUINZENAL = '%1'")
                    .arg(item == QLatin1String("SeparaodeNFsdeCompraseVendasMensais1") ? QLatin1Char('N')
                                                                                       : QLatin1Char('S')));
        // The expected subtitle comes from the first page of a report built directly by
        // criaRelatorioControle, taking the first label named QRLabelSubTit. The menu path is thus
        // compared with that report's own subtitle rather than with a fixed string per item.
        const QString expected
            = criaRelatorioControle(item)->layout().pages.first().named(QStringLiteral("QRLabelSubTit")).value(0)->text;
        ScopedScriptedUi ui;
        QStringList texts;
        // The handler is registered before the trigger because the preview opens inside trigger().
        // It copies the document's texts before accept() closes the preview and lets trigger()
        // return.
        ui->onDialog<ReportPreview>([&](ReportPreview &preview) {
            texts = preview.document().allTexts();
            // QUINTOR_SCREENSHOT_DIR: where to leave the report as PDF, to look at its pages.
            if (const QString dir = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR"); !dir.isEmpty())
                report::ReportRenderer::writePdf(preview.document(), QDir(dir).filePath(item + QStringLiteral(".pdf")));
            preview.accept();
        });
        QAction *action = f->mdi->menuItem(item);
        // Checked before the trigger so that a missing menu item fails here instead of
        // dereferencing a null action.
        QVERIFY(action);
        action->trigger();
        // Client 1 is the row every report lists; its name shows the report read the database and
        // not only its layout.
        QVERIFY(texts.contains(QStringLiteral("Oficina São Jorge")));
        QVERIFY(texts.contains(expected));
        QUINTOR_VERIFY_UI(*ui);
    }

    void timetableItemOpensItsDialog()
    {
        ScopedScriptedUi ui;
        QString caption;
        QStringList people;
        // The caption and the courier list are read inside the handler, while the dialog is still
        // open, and reject() then closes it so trigger() can return.
        ui->onDialog<TFormdlgFiltroColetaEntrega>([&](TFormdlgFiltroColetaEntrega &d) {
            caption = d.windowTitle();
            if (const QString dir = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR"); !dir.isEmpty())
                d.grab().save(QDir(dir).filePath(QStringLiteral("TabeladeColetas1.png")));
            // Every entry of the courier combo is collected in order, so the comparison below also
            // checks that the empty entry comes first.
            for (int i = 0; i < d.ComboBoxEntregador->count(); ++i)
                people << d.ComboBoxEntregador->itemText(i);
            d.reject();
        });
        f->mdi->menuItem(QStringLiteral("TabeladeColetas1"))->trigger();
        QCOMPARE(caption, QStringLiteral("Cronograma de Coleta para entregadores"));
        QCOMPARE(people, (QStringList {QString(), QStringLiteral("JOÃO")}));
        QUINTOR_VERIFY_UI(*ui);
    }
};

QUINTOR_DB_TEST_MAIN(TestTelasControle)
#include "tst_telascontrole.moc"
