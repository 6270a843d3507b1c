// Grid export: the tab-separated text on the clipboard, the .xlsx workbook read back with
// openpyxl (sheet "Grid Data", same cells), and the grid back on its record.
#include "TestDb.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "framework/DBGrid.h"
#include "framework/ExportaGrade.h"
#include "framework/ScriptedUi.h"

#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTimer>

using namespace quintor;

// Each test gets a fresh T_EXP table from init, opens a DataSet over it, attaches it to a DBGrid
// and calls ExportaGrade. It then checks the clipboard text, the returned workbook path and the
// files recorded by the scripted UI.
class TestExportaGrade : public QObject {
    Q_OBJECT

    QSqlDatabase db() const { return QSqlDatabase::database(); }
    // The column types created in init differ between SQLite and the other backends under test.
    bool sqlite() const { return test::backendUnderTest() == Backend::SQLite; }

    // The display labels become the header cells. COBS is hidden, so every export has four columns
    // and never carries its values x, y or z. The #,##0.00 format makes 1234.5 read 1.234,50 on
    // the clipboard, while the workbook keeps the number 1234.5.
    std::unique_ptr<DataSet> dataSet()
    {
        auto ds = std::make_unique<DataSet>(db());
        ds->setSql(QStringLiteral("SELECT CCOD, CNOME, NVALOR, DDATA, COBS FROM T_EXP ORDER BY CCOD"));
        ds->setFieldSetup(QStringLiteral("CCOD"), [](Field &f) { f.displayLabel = QStringLiteral("Código"); });
        ds->setFieldSetup(QStringLiteral("CNOME"), [](Field &f) { f.displayLabel = QStringLiteral("Nome"); });
        ds->setFieldSetup(QStringLiteral("NVALOR"), [](Field &f) {
            f.displayLabel = QStringLiteral("Valor");
            f.displayFormat = QStringLiteral("#,##0.00");
        });
        ds->setFieldSetup(QStringLiteral("DDATA"), [](Field &f) { f.displayLabel = QStringLiteral("Data"); });
        ds->setFieldSetup(QStringLiteral("COBS"), [](Field &f) { f.visible = false; });
        return ds;
    }

    // The first sheet's name and cells, read by openpyxl.
    static QJsonObject readWorkbook(const QString &path)
    {
        // openpyxl returns dates as datetime objects, which json cannot write, so the script turns
        // them into text first. Empty cells come back as None, which becomes JSON null.
        const QString script = QStringLiteral(
            "import json, sys, datetime, openpyxl\n"
            "wb = openpyxl.load_workbook(sys.argv[1])\n"
            "ws = wb.worksheets[0]\n"
            "def cell(v):\n"
            "    if isinstance(v, datetime.datetime): return v.strftime('%Y-%m-%d %H:%M:%S')\n"
            "    return v\n"
            "rows = [[cell(v) for v in r] for r in ws.iter_rows(values_only=True)]\n"
            "print(json.dumps({'sheets': wb.sheetnames, 'rows': rows}))\n");
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
        // A missing interpreter, a run longer than 60 s or a failing script all give an empty
        // object, so the comparisons that follow fail instead of the test hanging.
        if (!python.waitForFinished(60000) || python.exitCode() != 0) {
            qWarning() << python.readAllStandardError();
            return {};
        }
        return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    }

private Q_SLOTS:
    void init()
    {
        // On a first run the table does not exist yet and this statement fails. Its result is not
        // checked, so setup still goes on.
        QSqlQuery(db()).exec(QStringLiteral("DROP TABLE T_EXP"));
        const QString dt = sqlite() ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
        const QString dbl = sqlite() ? QStringLiteral("DOUBLE") : QStringLiteral("DOUBLE PRECISION");
        execStatement(db(), QStringLiteral("CREATE TABLE T_EXP (CCOD VARCHAR(3) PRIMARY KEY, CNOME VARCHAR(40), "
                                           "NVALOR %1, DDATA %2, COBS VARCHAR(10))").arg(dbl, dt));
        // The rows hold double quotes, an apostrophe doubled for SQL, a tab inside a value, an
        // empty string next to NULLs, and dates both with and without a time. The export must
        // carry each of these through unchanged.
        execStatement(db(), QStringLiteral("INSERT INTO T_EXP VALUES ('001', 'João \"Zé\" d''Ávila', 1234.5, '2024-02-29', 'x'), "
                                           "('002', '', NULL, NULL, 'y'), ('003', 'Tab\tna célula', 0, '2023-12-31 08:15:00', 'z')"));
    }

    void exportsClipboardAndWorkbookAndKeepsRecord()
    {
        auto ds = dataSet();
        ds->open();
        DBGrid grid;
        grid.setDataSet(ds.get());
        // The current record is not the first one, so the test shows that the export, which walks
        // every row, puts both the DataSet and the grid row back afterwards.
        ds->setRecNo(1);
        // Files the export would hand to the spreadsheet program are only recorded here, and later
        // read through openedFiles.
        ScopedScriptedUi scripted;
        const QString path = ExportaGrade(&grid, true);

        // Every value followed by a tab, lines separated by line breaks.
        const QString nome1 = QStringLiteral("João \"Zé\" d'Ávila");
        // The last line has no trailing line break. Row 002's empty name and NULLs give empty
        // cells. The tab inside row 003's name is copied as it is, so on the clipboard it looks
        // like one extra column.
        const QString expected = QStringLiteral("Código\tNome\tValor\tData\t\n")
                                 + QStringLiteral("001\t") + nome1 + QStringLiteral("\t1.234,50\t29/02/2024\t\n")
                                 + QStringLiteral("002\t\t\t\t\n")
                                 + QStringLiteral("003\tTab\tna célula\t0,00\t31/12/2023 08:15:00\t");
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QCOMPARE(ds->recNo(), 1);  // back on its record
        QCOMPARE(grid.currentIndex().row(), 1);
        QCOMPARE(scripted->openedFiles(), QStringList{path});
        QVERIFY(path.endsWith(QLatin1String(".xlsx")));

        const QJsonObject book = readWorkbook(path);
        QCOMPARE(book.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Grid Data")});
        const QJsonArray rows = book.value(QStringLiteral("rows")).toArray();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).toArray(), QJsonArray({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Data")}));
        // A date stored without a time reads back as midnight, and the value is the plain number
        // 1234.5, not the formatted text.
        QCOMPARE(rows.at(1).toArray(), QJsonArray({QStringLiteral("001"), nome1, 1234.5, QStringLiteral("2024-02-29 00:00:00")}));
        // The empty string and the NULLs all read back as JSON null, which means the workbook
        // leaves these cells empty.
        QCOMPARE(rows.at(2).toArray(), QJsonArray({QStringLiteral("002"), QJsonValue(), QJsonValue(), QJsonValue()}));
        QCOMPARE(rows.at(3).toArray(), QJsonArray({QStringLiteral("003"), QStringLiteral("Tab\tna célula"), 0, QStringLiteral("2023-12-31 08:15:00")}));
        QFile::remove(path);
        QUINTOR_VERIFY_UI(*scripted);
    }

    void emptyListExportsHeader()
    {
        execStatement(db(), QStringLiteral("DELETE FROM T_EXP"));
        auto ds = dataSet();
        ds->open();
        DBGrid grid;
        grid.setDataSet(ds.get());
        ScopedScriptedUi scripted;
        const QString path = ExportaGrade(&grid, true);
        // With no rows, the clipboard holds only the header line, still without a trailing line
        // break. The workbook holds only the header row.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Código\tNome\tValor\tData\t"));
        const QJsonObject book = readWorkbook(path);
        QCOMPARE(book.value(QStringLiteral("sheets")).toArray(), QJsonArray{QStringLiteral("Grid Data")});
        QCOMPARE(book.value(QStringLiteral("rows")).toArray().size(), 1);
        QFile::remove(path);

        // Without the spreadsheet only the clipboard is filled.
        QCOMPARE(ExportaGrade(&grid, false), QString());
        // There is still exactly one opened file, so the call with false opened nothing.
        QCOMPARE(scripted->openedFiles().size(), 1);
    }

    // The workbooks handed to the spreadsheet program are removed when the program ends
    // (the application's event loop quits). Runs last: the loop does not start again.
    void workbooksAreRemovedWhenTheProgramEnds()
    {
        auto ds = dataSet();
        ds->open();
        DBGrid grid;
        grid.setDataSet(ds.get());
        ScopedScriptedUi scripted;
        const QString first = ExportaGrade(&grid, true);
        const QString second = ExportaGrade(&grid, true);
        // Each export writes a workbook under its own path, and each path stays listed by
        // planilhasTemporarias until the event loop ends.
        QVERIFY(first != second);
        QVERIFY(QFile::exists(first) && QFile::exists(second));
        QVERIFY(planilhasTemporarias().contains(first) && planilhasTemporarias().contains(second));
        QFile::remove(first);  // already gone (the user deleted it): no complaint
        // The quit is queued so that exec can start and then return. Leaving the loop is what
        // removes the listed workbooks.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!QFile::exists(second));
        QVERIFY(planilhasTemporarias().isEmpty());
        QUINTOR_VERIFY_UI(*scripted);
    }
};

QUINTOR_DB_TEST_MAIN(TestExportaGrade)
#include "tst_exportagrade.moc"
