// The couriers' timetable: five independent weekday lists side by side, in code or name
// order, for every delivery person or one (bound, so a name with an apostrophe works), any
// client code (1000 and more), and the dialog that previews it.
#include "ControlTestSupport.h"
#include "control/CollectionTimetable.h"
#include "control/TFormdlgFiltroColetaEntrega.h"
#include "db/Schema.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportRenderer.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

using namespace quintor;
using namespace quintor::report;
using test::exec;
using test::insereCliente;
using test::printed;
using test::textos;

namespace {

// Days as "SEG..." letters: S marks the days the client is visited, Monday to Friday.
QVariantMap days(const char *pattern, const char *entregador = nullptr)
{
    static const char *const columns[] = {"CCOLETASEG", "CCOLETATER", "CCOLETAQUA", "CCOLETAQUI", "CCOLETASEX"};
    QVariantMap m;
    for (int i = 0; i < 5; ++i)
        m.insert(QLatin1String(columns[i]),
            pattern[i] == 'S'       ? QStringLiteral("S")
                : pattern[i] == '-' ? QVariant()
                                    : QVariant(QStringLiteral("N")));
    if (entregador)
        m.insert(QStringLiteral("CRESPONSAVEL_ENTREGA"), QString::fromUtf8(entregador));
    return m;
}

// The column of one weekday: its codes, line by line, "" where the day's list has ended.
QStringList column(ReportTableSource &rows, const QString &day)
{
    QStringList out;
    const int index = rows.fieldIndex(day);
    for (rows.first(); !rows.eof(); rows.next())
        out << rows.value(index).toString();
    return out;
}

}  // namespace

class TestCronograma : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;

private Q_SLOTS:
    void initTestCase()
    {
        ensureSchema(QSqlDatabase::database());
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        insereCliente(7, QStringLiteral("Zeta Móveis"), days("SNSNN", "D'ÁVILA"));
        insereCliente(3, QStringLiteral("Alfa Peças"), days("NSNNN", "CARLOS"));
        insereCliente(1204, QStringLiteral("Beta Tintas"), days("SNNNN", "D'ÁVILA"));
        insereCliente(12, QStringLiteral("Ômega Bar"), days("--SN-", "  "));
        insereCliente(15, QStringLiteral("Inativa Ltda"), [] {
            QVariantMap m = days("SSSSS", "CARLOS");
            m.insert(QStringLiteral("CSITUACAO"), QStringLiteral("I"));
            return m;
        }());
        insereCliente(20, QStringLiteral("Sem Coleta"), days("NNNNN", "ANA"));
        insereCliente(21, QVariant(), days("NNNSN"));
    }

    void init() { scripted = std::make_unique<ScopedScriptedUi>(); }
    void cleanup()
    {
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void weekdayListsSideBySide_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("entregador");
        QTest::addColumn<QList<QStringList>>("colunas");  // Monday to Friday
        // Client 7 (Monday and Wednesday) is in both columns, on different lines than its
        // neighbours; 12 has NULL flags on Monday and Tuesday; nobody is visited on Friday;
        // the inactive client never shows.
        QTest::newRow("by code, everybody") << int(CollectionTimetable::Order::ByCode) << QString()
                                            << QList<QStringList> {textos({"7", "1204"}), textos({"3", ""}),
                                                   textos({"7", "12"}), textos({"21", ""}), textos({"", ""})};
        // The client without a name first on both backends; "Ô" after "Z", by bytes.
        QTest::newRow("by name, everybody") << int(CollectionTimetable::Order::ByName) << QString()
                                            << QList<QStringList> {textos({"1204", "7"}), textos({"3", ""}),
                                                   textos({"7", "12"}), textos({"21", ""}), textos({"", ""})};
        QTest::newRow("delivery person with an apostrophe")
            << int(CollectionTimetable::Order::ByCode) << QStringLiteral("D'ÁVILA")
            << QList<QStringList> {
                   textos({"7", "1204"}), textos({"", ""}), textos({"7", ""}), textos({"", ""}), textos({"", ""})};
        QTest::newRow("a person without clients to visit")
            << int(CollectionTimetable::Order::ByCode) << QStringLiteral("ANA")
            << QList<QStringList> {textos({}), textos({}), textos({}), textos({}), textos({})};
    }
    void weekdayListsSideBySide()
    {
        QFETCH(int, ordem);
        QFETCH(QString, entregador);
        QFETCH(QList<QStringList>, colunas);
        auto rows = CollectionTimetable::read(QSqlDatabase::database(), CollectionTimetable::Order(ordem), entregador);
        for (int d = 0; d < 5; ++d)
            QCOMPARE(column(*rows, CollectionTimetable::dayColumns().at(d)), colunas.at(d));
    }

    // Names travel with their codes: the line of Monday's 1204 names Beta Tintas.
    void namesBesideTheirCodes()
    {
        auto rows = CollectionTimetable::read(QSqlDatabase::database(), CollectionTimetable::Order::ByCode, QString());
        QCOMPARE(column(*rows, QStringLiteral("CSEGUNDA_NOME")), textos({"Zeta Móveis", "Beta Tintas"}));
        QCOMPARE(column(*rows, QStringLiteral("CQUARTA_NOME")), textos({"Zeta Móveis", "Ômega Bar"}));
    }

    // The drop-down: an empty first entry (everybody), then the names without blanks, sorted.
    void deliveryPeopleForTheDropDown()
    {
        QCOMPARE(CollectionTimetable::deliveryPeople(QSqlDatabase::database()),
            QStringList {QString()} + textos({"ANA", "CARLOS", "D'ÁVILA"}));
    }

    // The dialog: only "Visualizar", "Configurar" and "&Fechar" act; "Visualizar" previews
    // the chosen person's timetable in the chosen order, the person as the subtitle.
    void dialogPreviewsTheChosenTimetable()
    {
        TFormdlgFiltroColetaEntrega dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Cronograma de Coleta para entregadores"));
        QVERIFY(dialog.RadioPorCodigo->isChecked());
        QVERIFY(dialog.BitBtnVisualizar->isEnabled());
        QVERIFY(!dialog.BitBtnImprimir->isEnabled());
        QVERIFY(!dialog.BitBtnEnviarEmail->isEnabled());
        QCOMPARE(dialog.ComboBoxEntregador->count(), 4);
        dialog.ComboBoxEntregador->setCurrentIndex(dialog.ComboBoxEntregador->findText(QStringLiteral("D'ÁVILA")));
        dialog.RadioPorNome->setChecked(true);
        ReportDocument doc;
        (*scripted)->onDialog<ReportPreview>([&](ReportPreview &preview) {
            doc = preview.document();
            // QUINTOR_SCREENSHOT_DIR: where to leave the timetable as PDF, to look at its pages.
            if (const QString dir = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR"); !dir.isEmpty())
                ReportRenderer::writePdf(doc, QDir(dir).filePath(QStringLiteral("cronograma.pdf")));
            preview.accept();
        });
        QTest::mouseClick(dialog.BitBtnVisualizar, Qt::LeftButton);
        QVERIFY(!doc.isEmpty());
        QVERIFY(doc.paperSize().width() > doc.paperSize().height());
        QCOMPARE(
            printed(doc, QStringLiteral("QRLabelTit")).value(0), QStringLiteral("Cronograma de Coleta de Documentos"));
        QCOMPARE(printed(doc, QStringLiteral("QRLabelSubTit")).value(0), QStringLiteral("D'ÁVILA"));
        QCOMPARE(printed(doc, QStringLiteral("CSEGUNDA")), textos({"1204", "7"}));
        QCOMPARE(printed(doc, QStringLiteral("CSEGUNDA_NOME")), textos({"Beta Tintas", "Zeta Móveis"}));
        QCOMPARE(printed(doc, QStringLiteral("CQUARTA")), textos({"7", ""}));
        for (const QString &title : textos({"SEGUNDA", "TERÇA", "QUARTA", "QUINTA", "SEXTA"}))
            QVERIFY2(doc.pages.first().findText(title), qPrintable(title));
    }
};

QUINTOR_DB_TEST_MAIN(TestCronograma)
#include "tst_cronograma.moc"
