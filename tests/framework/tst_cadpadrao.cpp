// What a registry screen builds on: the hooks through which QueryMain's events reach it, the
// refusal of a screen that assigned one of those events itself, and the buttons of its own
// in the button column.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/ScriptedUi.h"
#include "framework/TFormCadPadrao.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

using namespace quintor;
using test::exec;
using test::scalar;

namespace {


// A registry over REGIOES that writes down every hook that runs.
class FormRegistro : public TFormCadPadrao {
public:
    // Sets up QueryMain as a keyed select of CCODREGIAO and CNOME from REGIOES, ordered by code.
    // It adds a one-character calculated field INICIAL and binds an edit to CNOME.
    FormRegistro() : TFormCadPadrao(QStringLiteral("Registro")) {
        setObjectName(QStringLiteral("FormRegistro"));
        QueryMain->setSQLFields({QStringLiteral("CCODREGIAO"), QStringLiteral("CNOME")});
        QueryMain->setSQLTables({QStringLiteral("REGIOES")});
        QueryMain->setSQLOrder({QStringLiteral("CCODREGIAO")});
        QueryMain->setKeyFields({QStringLiteral("CCODREGIAO")});
        QueryMain->addCalculatedField(QStringLiteral("INICIAL"), FieldType::String, 1);
        edit = addDBEdit(QStringLiteral("Nome"), QStringLiteral("CNOME"), 25);
    }

    // calls records hook names in the order they ran. calcs counts QueryMainCalcFields runs, so a
    // test can see that a recalculation happened.
    QStringList calls;
    int calcs = 0;
    DBEdit *edit = nullptr;

    using TFormCadPadrao::addButton;

protected:
    // Runs when a record is inserted and writes a default CNOME. The test then overwrites that
    // name, which shows the hook ran on the new row.
    void QueryMainNewRecord(DataSet &ds) override
    {
        calls << QStringLiteral("newRecord");
        ds.setFieldValue(QStringLiteral("CNOME"), QStringLiteral("Nova"));
    }
    void QueryMainBeforePost(DataSet &) override { calls << QStringLiteral("beforePost"); }
    void QueryMainAfterPost(DataSet &) override { calls << QStringLiteral("afterPost"); }
    void QueryMainBeforeDelete(DataSet &) override { calls << QStringLiteral("beforeDelete"); }
    void QueryMainAfterDelete(DataSet &) override { calls << QStringLiteral("afterDelete"); }
    void QueryMainAfterScroll(DataSet &ds) override
    {
        calls << QStringLiteral("afterScroll ") + ds.fieldValue(QStringLiteral("CCODREGIAO")).toString();
    }
    // Fills INICIAL with the first letter of CNOME, so "Norte" gives "N" and "Leste" gives "L".
    void QueryMainCalcFields(DataSet &ds) override
    {
        ++calcs;
        ds.setFieldValue(QStringLiteral("INICIAL"), ds.fieldValue(QStringLiteral("CNOME")).toString().left(1));
    }
    // Logs only real transitions, as the state's integer value, so repeated calls with an
    // unchanged state add nothing. m_lastState starts at Inactive, so the first opening is logged.
    void QueryMainStateChange() override
    {
        const DataSet::State state = QueryMain->state();
        if (state != m_lastState)
            calls << QStringLiteral("state ") + QString::number(int(state));
        m_lastState = state;
    }

private:
    DataSet::State m_lastState = DataSet::Inactive;
};

} // namespace

class TestCadPadrao : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;

private Q_SLOTS:
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }

    // Each test starts with REGIOES holding exactly 001 Norte and 002 Sul, with CLIENTES emptied
    // first. A fresh scripted UI is created to answer dialogs.
    void init()
    {
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        exec(QStringLiteral("DELETE FROM REGIOES"));
        exec(QStringLiteral("INSERT INTO REGIOES (CCODREGIAO, CNOME) VALUES ('001', 'Norte'), ('002', 'Sul')"));
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        // Checks the scripted UI, then drops it so the next init builds a new one.
        QUINTOR_VERIFY_UI(**scripted);
        scripted.reset();
    }

    void everyEventReachesItsHook()
    {
        FormRegistro f;
        f.FormShow();
        // Opening logs a single state change and lands on the first row by code, 001, whose
        // INICIAL is already computed as "N".
        QCOMPARE(f.calls, (QStringList{QStringLiteral("state 1"), QStringLiteral("afterScroll 001")}));
        QCOMPARE(f.QueryMain->fieldValue(QStringLiteral("INICIAL")).toString(), QStringLiteral("N"));
        f.calls.clear();

        f.QueryMain->next();
        QCOMPARE(f.calls, QStringList{QStringLiteral("afterScroll 002")});
        f.calls.clear();

        // Enters insert state and runs the new-record hook. calls is not cleared until after
        // Gravar, so the list at 522 covers both the insert and the post, in that order.
        f.Incluir();
        f.QueryMain->setFieldValue(QStringLiteral("CCODREGIAO"), QStringLiteral("003"));
        const int calcsBefore = f.calcs;
        f.QueryMain->setFieldValue(QStringLiteral("CNOME"), QStringLiteral("Leste"));
        // Changing CNOME must recalculate INICIAL at once, before the post.
        QVERIFY(f.calcs > calcsBefore);
        QCOMPARE(f.QueryMain->fieldValue(QStringLiteral("INICIAL")).toString(), QStringLiteral("L"));
        f.Gravar();
        QCOMPARE(f.calls, (QStringList{QStringLiteral("state 3"), QStringLiteral("newRecord"), QStringLiteral("beforePost"), QStringLiteral("state 1"), QStringLiteral("afterPost")}));
        QCOMPARE(scalar(QStringLiteral("SELECT CNOME FROM REGIOES WHERE CCODREGIAO = '003'")).toString(),
                 QStringLiteral("Leste"));
        f.calls.clear();

        (*scripted)->answer(QMessageBox::Yes);
        // The scripted Yes confirms the delete prompt. The table then shrinks from three rows back
        // to two, and the dataset scrolls to a remaining record.
        f.Deletar();
        QCOMPARE(f.calls.mid(0, 2), (QStringList{QStringLiteral("beforeDelete"), QStringLiteral("afterDelete")}));
        QVERIFY(f.calls.value(2).startsWith(QStringLiteral("afterScroll")));
        QCOMPARE(test::rowCount(QStringLiteral("REGIOES")), 2);
    }

    // A screen that assigns one of QueryMain's events itself cuts the form's handling off
    // without a word; the form refuses to open it.
    void aScreenThatAssignsAnEventIsRefused_data()
    {
        QTest::addColumn<QString>("event");
        // One row per DataSet event the form hooks into; each name must be a key of the map in the
        // test below.
        for (const char *name : {"onNewRecord", "beforePost", "afterPost", "beforeDelete", "afterDelete",
                                 "afterScroll", "onCalcFields", "onStateChange"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void aScreenThatAssignsAnEventIsRefused()
    {
        QFETCH(QString, event);
        FormRegistro f;
        DataSet &q = *f.QueryMain;
        // Maps each row's name to the matching event member of QueryMain. at() throws for a name
        // that is not listed, so the rows and the keys must match.
        const std::map<QString, DataSet::Event *> events = {
            {QStringLiteral("onNewRecord"), &q.onNewRecord},   {QStringLiteral("beforePost"), &q.beforePost},     {QStringLiteral("afterPost"), &q.afterPost},
            {QStringLiteral("beforeDelete"), &q.beforeDelete}, {QStringLiteral("afterDelete"), &q.afterDelete},   {QStringLiteral("afterScroll"), &q.afterScroll},
            {QStringLiteral("onCalcFields"), &q.onCalcFields}, {QStringLiteral("onStateChange"), &q.onStateChange}};
        *events.at(event) = [](DataSet &) {};
        // FormShow must throw a QuintorError whose text names the event. Reaching QFAIL means the
        // form opened anyway.
        try {
            f.FormShow();
            QFAIL("the screen opened");
        } catch (const QuintorError &e) {
            QVERIFY2(e.text().contains(event), qPrintable(e.text()));
        }
        // QueryMain must not be active after the refusal.
        QVERIFY(!f.QueryMain->isActive());
    }

    void ownButtonsGoBelowDeletarInTabOrder()
    {
        FormRegistro f;
        int pressed = 0;
        // addButton takes an object name, a caption and a click callback. An empty callback is
        // accepted, as for "Dois".
        QPushButton *um = f.addButton(QStringLiteral("BitBtnUm"), QStringLiteral("Um"), [&pressed] { ++pressed; });
        QPushButton *dois = f.addButton(QStringLiteral("BitBtnDois"), QStringLiteral("Dois"), {});
        // The form is shown so the layout assigns real geometry and the focus chain can be
        // compared.
        f.show();
        QCOMPARE(um->objectName(), QStringLiteral("BitBtnUm"));
        QCOMPARE(um->parentWidget(), f.PanelBotoes);
        QVERIFY(!um->autoDefault());
        // Top to bottom: ..., "Deletar", the screen's own in the order added, then "&Fechar".
        QVERIFY(f.BitBtnDeletar->y() < um->y());
        QVERIFY(um->y() < dois->y());
        QVERIFY(dois->y() + dois->height() <= f.BitBtnFechar->y());
        QCOMPARE(f.BitBtnDeletar->nextInFocusChain(), static_cast<QWidget *>(um));
        QCOMPARE(um->nextInFocusChain(), static_cast<QWidget *>(dois));
        QCOMPARE(dois->nextInFocusChain(), static_cast<QWidget *>(f.BitBtnFechar));
        QTest::mouseClick(um, Qt::LeftButton);
        QCOMPARE(pressed, 1);
        f.hide();
    }
};

QUINTOR_DB_TEST_MAIN(TestCadPadrao)
#include "tst_cadpadrao.moc"
