// The follow-up of a client: the log newest first, an entry refused when empty, asked for,
// saved with the client's date of last contact in one transaction, and its texts cut to the
// columns.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "clients/TFormDlgFollowUpCliente.h"
#include "core/Clock.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Schema.h"
#include "framework/DBGrid.h"
#include "framework/ScriptedUi.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <memory>

using namespace quintor;
using test::exec;
using test::rowCount;
using test::scalar;
using test::typeText;

namespace {

// Fixed moment that init installs as the test clock; later checks compare both the saved DATA_HORA
// and the client's DDATACONTATO against it, so saving must read the time from the clock and keep
// it to the second.
const QDateTime kAgora(QDate(2024, 3, 10), QTime(15, 20, 45));

// Reads the HISTORICO column of every row in the data set's current order, so a comparison with it
// also checks the sort the dialog's query applies.
QStringList historicos(DataSet *ds)
{
    QStringList out;
    for (int row = 0; row < ds->recordCount(); ++row)
        out << ds->valueAt(row, ds->fieldByName(QStringLiteral("HISTORICO"))->index()).toString();
    return out;
}

// Gives an invalid QDateTime when the client has no row or no contact date. The value is accepted
// either as a date-time or as ISO text, so the comparison holds whichever form the driver returns.
QDateTime dataContato(int cliente)
{
    QSqlQuery q(QSqlDatabase::database());
    q.exec(QStringLiteral("SELECT DDATACONTATO FROM CLIENTES WHERE CCODREDUZIDO = %1").arg(cliente));
    if (!q.next() || q.value(0).isNull())
        return {};
    const QVariant v = q.value(0);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime::fromString(v.toString(), Qt::ISODate);
}

} // namespace

class TestFollowUp : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    // Owns the test clock for one test; it is created in init and released in cleanup.
    std::unique_ptr<ScopedTestTime> clock;

private Q_SLOTS:
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }

    // Rebuilds the same data before each test. Client 15 has two entries and client 16 has one,
    // which lets tests show that only one client's log is listed and updated. The FOLLOWUP
    // sequence starts at 40, so the next saved entry is expected as CONTROLE 41. USERNAME set to
    // joana is the user that saving is expected to record.
    void init()
    {
        exec(QStringLiteral("DELETE FROM CLIENTES_FOLLOW_UP"));
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        exec(QStringLiteral("DELETE FROM SEQUENCIAIS"));
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME) VALUES (15, 'Padaria'), (16, 'Outro')"));
        exec(QStringLiteral("INSERT INTO CLIENTES_FOLLOW_UP (CONTROLE, CLIENTE, DATA_HORA, HISTORICO, USUARIO) VALUES "
                            "(1, 15, '2024-01-05 10:00:00', 'PRIMEIRO', 'ana'), "
                            "(2, 15, '2024-02-05 10:00:00', 'SEGUNDO', 'ana'), "
                            "(3, 16, '2024-02-06 10:00:00', 'DE OUTRO', 'ana')"));
        exec(QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('FOLLOWUP', 40)"));
        qputenv("USERNAME", "joana");
        // A fresh scripted UI for each test keeps queued answers and recorded messages from one
        // test out of the next.
        scripted = std::make_unique<ScopedScriptedUi>();
        clock = std::make_unique<ScopedTestTime>(kAgora);
    }

    void cleanup()
    {
        clock.reset();
        // Any problem the script reports at the end fails the test, and the problems are joined
        // into one message.
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void listsTheClientsLogNewestFirst()
    {
        TFormDlgFollowUpCliente d(15);
        test::showActive(&d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Follow Up - Entregas"));
        // SEGUNDO, dated in February, comes before PRIMEIRO from January. The DE OUTRO entry
        // belongs to client 16 and must not appear.
        QCOMPARE(historicos(d.QueryFollowUp), (QStringList {QStringLiteral("SEGUNDO"), QStringLiteral("PRIMEIRO")}));
        QStringList titulos;
        for (int c = 0; c < d.DBGrid1->model()->columnCount(); ++c)
            titulos << d.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList {QStringLiteral("Data e Hora"), QStringLiteral("Histórico do Atendimento"),
                                       QStringLiteral("Nome Usuário")}));
        QVERIFY(d.DBGrid1->rowSelect());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.EditHistorico));
        QCOMPARE(d.EditHistorico->maxLength(), 100);
    }

    // Enter saves the entry after the question; the client's last contact takes its moment.
    void enterSavesTheEntryAndTheLastContact()
    {
        TFormDlgFollowUpCliente d(15);
        test::showActive(&d);
        // Lower-case input comes out upper case, while the quote, percent sign and underscore are
        // kept as typed.
        typeText(d.EditHistorico, QStringLiteral("entregue guia d'água 50%_"));
        QCOMPARE(d.EditHistorico->text(), QStringLiteral("ENTREGUE GUIA D'ÁGUA 50%_"));
        (*scripted)->answer(QMessageBox::Yes);
        QTest::keyClick(d.EditHistorico, Qt::Key_Return);
        const UiMessage &pergunta = (*scripted)->messages().first();
        QCOMPARE(pergunta.text, QStringLiteral("Confirma informação para o Cliente?"));
        // No is the default button, so pressing Return at the question does not save.
        QCOMPARE(pergunta.defaultButton, QMessageBox::No);
        QVERIFY(d.isVisible());

        QSqlQuery q(QSqlDatabase::database());
        // 41 is the seeded sequence value 40 plus one.
        QVERIFY(q.exec(QStringLiteral("SELECT CLIENTE, HISTORICO, USUARIO FROM CLIENTES_FOLLOW_UP WHERE CONTROLE = 41")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 15);
        QCOMPARE(q.value(1).toString(), QStringLiteral("ENTREGUE GUIA D'ÁGUA 50%_"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("joana"));
        QCOMPARE(dataContato(15), kAgora);
        // Client 16 had no contact date and must still have none, so only the chosen client is
        // updated.
        QVERIFY(!dataContato(16).isValid());
        QCOMPARE(historicos(d.QueryFollowUp).first(), QStringLiteral("ENTREGUE GUIA D'ÁGUA 50%_"));
        QCOMPARE(d.QueryFollowUp->fieldByName(QStringLiteral("DATA_HORA"))->asDateTime(), kAgora);
        QVERIFY(d.EditHistorico->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.EditHistorico));
    }

    void emptyTextIsRefused_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("nothing") << "";
        QTest::newRow("blanks only") << "    ";
    }
    // A text of blanks only is refused like an empty one, so the text is trimmed before the check.
    void emptyTextIsRefused()
    {
        QFETCH(QString, texto);
        TFormDlgFollowUpCliente d(15);
        test::showActive(&d);
        typeText(d.EditHistorico, texto);
        QTest::keyClick(d.EditHistorico, Qt::Key_Return);
        QCOMPARE((*scripted)->messageTexts(), QStringList {QStringLiteral("Não informado nada!")});
        QCOMPARE((*scripted)->messages().first().kind, MessageKind::Warning);
        // Still the three rows seeded in init.
        QCOMPARE(rowCount(QStringLiteral("CLIENTES_FOLLOW_UP")), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.EditHistorico));
        QVERIFY(d.isVisible());
    }

    void answeredNoSavesNothing()
    {
        TFormDlgFollowUpCliente d(15);
        test::showActive(&d);
        typeText(d.EditHistorico, QStringLiteral("ligar amanhã"));
        (*scripted)->answer(QMessageBox::No);
        QTest::keyClick(d.EditHistorico, Qt::Key_Return);
        QCOMPARE(rowCount(QStringLiteral("CLIENTES_FOLLOW_UP")), 3);
        // After a No, neither the entry nor the contact date is written, and the typed text stays
        // for editing.
        QVERIFY(!dataContato(15).isValid());
        QCOMPARE(d.EditHistorico->text(), QStringLiteral("LIGAR AMANHÃ"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.EditHistorico));
    }

    // A long workstation user is cut to the column's six characters; a history longer than
    // the column cannot be typed.
    void textsAreCutToTheirColumns()
    {
        qputenv("USERNAME", "administrador.do.escritorio");
        TFormDlgFollowUpCliente d(15);
        test::showActive(&d);
        // 120 characters are typed, but the field's maximum length of 100 stops the rest, so only
        // 100 reach the database.
        typeText(d.EditHistorico, QString(120, QLatin1Char('x')));
        QCOMPARE(d.EditHistorico->text(), QString(100, QLatin1Char('X')));
        (*scripted)->answer(QMessageBox::Yes);
        QTest::keyClick(d.EditHistorico, Qt::Key_Return);
        // The workstation user administrador.do.escritorio keeps only its first six characters,
        // admini.
        QCOMPARE(scalar(QStringLiteral("SELECT USUARIO FROM CLIENTES_FOLLOW_UP WHERE CONTROLE = 41")).toString(),
                 QStringLiteral("admini"));
        QCOMPARE(scalar(QStringLiteral("SELECT HISTORICO FROM CLIENTES_FOLLOW_UP WHERE CONTROLE = 41")).toString(),
                 QString(100, QLatin1Char('X')));
    }

    // The entry and the last contact go together: when the entry is refused (its number
    // taken), the client's date stays as it was.
    void entryAndLastContactAreOneTransaction()
    {
        // With the sequence at 1 the next number is 2, which the seeded SEGUNDO entry already
        // uses, so the insert fails.
        exec(QStringLiteral("UPDATE SEQUENCIAIS SET ISEQL = 1 WHERE CTIPO = 'FOLLOWUP'"));
        TFormDlgFollowUpCliente d(15);
        test::showActive(&d);
        // registra is called directly rather than through a key press, so the DbError reaches the
        // test; the text is set without typing.
        d.EditHistorico->setText(QStringLiteral("REPETIDO"));
        (*scripted)->answer(QMessageBox::Yes);
        QVERIFY_THROWS_EXCEPTION(DbError, d.registra());
        // The contact date would have been written in the same transaction; it stays null because
        // of the rollback.
        QVERIFY(!dataContato(15).isValid());
        QCOMPARE(rowCount(QStringLiteral("CLIENTES_FOLLOW_UP")), 3);
        QCOMPARE(d.EditHistorico->text(), QStringLiteral("REPETIDO"));
    }

    void buttonsClose_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Fechar") << false;
    }
    // OK and Fechar both hide the dialog, and neither one saves an entry.
    void buttonsClose()
    {
        QFETCH(bool, ok);
        TFormDlgFollowUpCliente d(15);
        test::showActive(&d);
        QTest::mouseClick(ok ? d.BitBtnOK : d.BitBtnFechar, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(rowCount(QStringLiteral("CLIENTES_FOLLOW_UP")), 3);
    }
};

QUINTOR_DB_TEST_MAIN(TestFollowUp)
#include "tst_followup.moc"
