// Reports over a real data set: the print-options dialog lists its fields with their display
// labels, and the report prints its rows with their display formats, grouped, and leaves the
// data set on the record where it was.
#include "TestDb.h"

#include "db/DataSet.h"
#include "framework/ScriptedUi.h"
#include "framework/TFormDlgRel.h"
#include "framework/TFormRelPadrao.h"
#include "framework/report/DataSetReportSource.h"
#include "report/Report.h"

#include <QListWidget>
#include <QSqlQuery>

using namespace quintor;
using namespace quintor::report;

class TestReportDataSet : public QObject {
    Q_OBJECT

    QSqlDatabase db() const { return QSqlDatabase::database(); }

    // Builds T_LANC from scratch on each call. The DROP comes first so that a table left by an
    // earlier test cannot make CREATE fail. Its result is not checked, so a missing table does no
    // harm.
    std::unique_ptr<DataSet> lancamentos()
    {
        QSqlQuery q(db());
        q.exec(QStringLiteral("DROP TABLE T_LANC"));
        // SQLite takes DOUBLE for the value column; the other backends get DOUBLE PRECISION.
        const bool sqlite = test::backendUnderTest() == Backend::SQLite;
        const QString dbl = sqlite ? QStringLiteral("DOUBLE") : QStringLiteral("DOUBLE PRECISION");
        execStatement(db(), QStringLiteral("CREATE TABLE T_LANC (NCONTROLE INTEGER NOT NULL PRIMARY KEY, "
                                           "CCODREDUZIDO INTEGER, CNOME VARCHAR(30), NVALOR %1)").arg(dbl));
        // Three rows: two for code 1 (100.5 and 1000) and one for code 2 (20.25). Grouping on
        // CCODREDUZIDO therefore yields two groups.
        execStatement(db(), QStringLiteral("INSERT INTO T_LANC VALUES (1, 1, 'Padaria São José', 100.5), "
                                           "(2, 1, 'Padaria São José', 1000), (3, 2, 'Ótica Central', 20.25)"));
        auto ds = std::make_unique<DataSet>(db());
        ds->setSql(QStringLiteral("SELECT NCONTROLE, CCODREDUZIDO, CNOME, NVALOR FROM T_LANC ORDER BY NCONTROLE"));
        // The field setups are what both tests depend on. NVALOR gets a label and a display mask,
        // NCONTROLE is hidden, and CNOME gets a label. CCODREDUZIDO is left untouched.
        ds->setFieldSetup(QStringLiteral("NVALOR"), [](Field &f) {
            f.displayLabel = QStringLiteral("Valor");
            f.displayFormat = QStringLiteral("#,##0.00");
        });
        ds->setFieldSetup(QStringLiteral("NCONTROLE"), [](Field &f) { f.visible = false; });
        ds->setFieldSetup(QStringLiteral("CNOME"), [](Field &f) { f.displayLabel = QStringLiteral("Nome"); });
        return ds;
    }

private Q_SLOTS:
    // Opens the data set and puts it on record 1 before the layout, so the checks at the end can
    // show that laying out the report moves it back there.
    void groupedReportOverDataSet()
    {
        auto ds = lancamentos();
        ds->open();
        ds->setRecNo(1);
        DataSetReportSource src(ds.get());
        Report r;
        r.setDataSource(&src);
        // The group key and the header field are written in lower case, while the columns are
        // upper case; the expected texts show the source finds them anyway.
        ReportGroup &g = r.addGroup(QStringLiteral("ccodreduzido"));
        g.header().setHeight(14).addField(QStringLiteral("cnome"), {0, 0, 200, 13});
        // The detail item sets no mask, yet it prints "100,50": the field's display format
        // "#,##0.00" is applied with a comma for decimals and a dot for thousands.
        r.band(BandType::Detail).setHeight(14).addField(QStringLiteral("NVALOR"), {0, 0, 100, 13});
        // The group footer sums NVALOR within each group: 100.5 + 1000 prints "1.100,50", and the
        // second group's lone 20.25 prints "20,25".
        g.footer().setHeight(14).addSum(QStringLiteral("NVALOR"), {0, 0, 100, 13}, AggregateScope::Group).setMask(QStringLiteral("#,##0.00"));
        const ReportDocument doc = r.layout();
        QCOMPARE(doc.allTexts(), (QStringList{QStringLiteral("Padaria São José"), QStringLiteral("100,50"), QStringLiteral("1.000,00"),
                                              QStringLiteral("1.100,50"), QStringLiteral("Ótica Central"), QStringLiteral("20,25"),
                                              QStringLiteral("20,25")}));
        // The layout returns the data set to the record it was on and leaves its controls enabled.
        QCOMPARE(ds->recNo(), 1);
        QVERIFY(!ds->controlsDisabled());
    }

    void printOptionsOverDataSet()
    {
        ScopedScriptedUi scripted;
        auto ds = lancamentos();
        TFormDlgRel dlg;
        QStringList labels;
        std::unique_ptr<TFormRelPadrao> rel;
        // The callback runs while Imprimir's dialog is up. It records each listed field's text and
        // checks every item, so the report built from the dialog holds every listed field.
        scripted->onDialog([&](QDialog &) {
            for (int i = 0; i < dlg.CheckListBoxCamposSelecionados->count(); ++i) {
                labels << dlg.CheckListBoxCamposSelecionados->item(i)->text();
                dlg.CheckListBoxCamposSelecionados->item(i)->setCheckState(Qt::Checked);
            }
            // The report is built while the dialog is still open and kept in rel. reject() then
            // closes the dialog.
            rel = dlg.CriaRelatorio();
            dlg.reject();
        });
        dlg.Imprimir(ds.get(), QStringLiteral("Lançamentos"), QStringLiteral("Março"));
        // NCONTROLE is absent because it is not visible. CCODREDUZIDO has no display label, so it
        // is listed by its name. The other two show their labels.
        QCOMPARE(labels, (QStringList{QStringLiteral("CCODREDUZIDO"), QStringLiteral("Nome"), QStringLiteral("Valor")}));
        QVERIFY(rel);
        const QStringList texts = rel->layout().allTexts();
        QVERIFY(texts.contains(QStringLiteral("1.000,00")));
        QVERIFY(texts.contains(QStringLiteral("Ótica Central")));
        // The title passed to Imprimir appears among the report's texts.
        QVERIFY(texts.contains(QStringLiteral("Lançamentos")));
        QUINTOR_VERIFY_UI(*scripted);
    }
};

QUINTOR_DB_TEST_MAIN(TestReportDataSet)
#include "tst_report_dataset.moc"
