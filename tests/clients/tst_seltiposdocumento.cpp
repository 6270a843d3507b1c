// "Documentos" of the procedure types: the document types a procedure needs, ticked in a
// list and written at once; a procedure not saved yet has none; a click another workstation
// got to first leaves the list as the database holds it.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "clients/TFormCadTipoProcedimentos.h"
#include "clients/TFormDlgSelTiposDocumento.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/ScriptedUi.h"

#include <QListWidget>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

using namespace quintor;
using test::exec;
using test::typeText;
using test::rowCount;
using test::scalar;

namespace {

// A statement as the server's own tools send it (a function body holds its own ';').
void execBruto(const QString &sql, const QSqlDatabase &db = QSqlDatabase::database())
{
    // Runs the text through one QSqlQuery as given. A failure records a test failure showing the
    // driver error and the statement.
    QSqlQuery q(db);
    if (!q.exec(sql))
        QFAIL(qPrintable(q.lastError().text() + QLatin1String(": ") + sql));
}

// One line of the check list: its text and whether it is ticked. operator== and the toString below
// let QCOMPARE compare lists of lines and print them.
struct Linha {
    QString texto;
    bool marcada;
    bool operator==(const Linha &o) const { return texto == o.texto && marcada == o.marcada; }
};

QList<Linha> linhas(const QListWidget *list)
{
    QList<Linha> out;
    for (int i = 0; i < list->count(); ++i)
        out.append({list->item(i)->text(), list->item(i)->checkState() == Qt::Checked});
    return out;
}

// First line whose text starts with the prefix. Codes are padded to four digits, so "0007" finds
// only code 7, and 12345 needs all five digits.
QListWidgetItem *itemOf(QListWidget *list, const QString &prefix)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(prefix))
            return list->item(i);
    return nullptr;
}

// Document type codes linked to a procedure, read on the default connection in ascending code
// order for comparison.
QList<int> ligados(int procedimento)
{
    QList<int> out;
    QSqlQuery q(QSqlDatabase::database());
    q.exec(QStringLiteral("SELECT NCODTIPODOCUMENTO FROM PROCEDIMENTO_DOCUMENTOS WHERE NCODPROCEDIMENTO = %1 "
                          "ORDER BY NCODTIPODOCUMENTO").arg(procedimento));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

} // namespace

namespace QTest {
// Lets QCOMPARE print a Linha as its text followed by [x] or [ ].
template <>
char *toString(const Linha &l)
{
    return qstrdup(qPrintable(l.texto + (l.marcada ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"))));
}
} // namespace QTest

class TestSelTiposDocumento : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;

private Q_SLOTS:
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }

    // Links are removed first, then procedure and document types. The fixture has procedures 4 and
    // 9, types 7, 12345, 3 and 50 (50 holds a quote, % and _), and links 4→12345 and 9→7.
    void init()
    {
        exec(QStringLiteral("DELETE FROM PROCEDIMENTO_DOCUMENTOS"));
        exec(QStringLiteral("DELETE FROM TIPO_PROCEDIMENTO"));
        exec(QStringLiteral("DELETE FROM TIPO_DOCUMENTO"));
        exec(QStringLiteral("INSERT INTO TIPO_PROCEDIMENTO (NCODPROCEDIMENTO, CDESCRICAO) VALUES (4, 'Abertura'), "
                            "(9, 'Baixa')"));
        exec(QStringLiteral("INSERT INTO TIPO_DOCUMENTO (NCODDOC, CDESCRICAODOC) VALUES (7, 'Certidão'), "
                            "(12345, 'Alvará'), (3, 'Balanço'), (50, 'Contrato ''social'' %_')"));
        exec(QStringLiteral("INSERT INTO PROCEDIMENTO_DOCUMENTOS VALUES (4, 12345), (9, 7)"));
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void linesShowTheCodeInFourDigits_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("linha");
        // Codes below 10000 are zero-padded to four digits; 12345 is shown whole.
        QTest::newRow("7") << 7 << "0007 - X";
        QTest::newRow("0") << 0 << "0000 - X";
        QTest::newRow("9999") << 9999 << "9999 - X";
        QTest::newRow("12345 keeps every digit") << 12345 << "12345 - X";
    }
    void linesShowTheCodeInFourDigits()
    {
        QFETCH(int, codigo);
        QFETCH(QString, linha);
        QCOMPARE(TFormDlgSelTiposDocumento::linha(codigo, QStringLiteral("X")), linha);
    }

    // The types by description, the procedure's ones ticked, read with two statements
    // whatever the number of types.
    void listsEveryTypeWithTheProceduresTicked()
    {
        TFormDlgSelTiposDocumento d(4);
        // The counter starts after construction, so only statements issued by show are counted:
        // two for four types.
        StatementCounter statements(QSqlDatabase::database());
        d.show();
        QCOMPARE(statements.count(), quint64(2));
        QCOMPARE(d.windowTitle(), QStringLiteral("Selecionar tipos de documentos Necessários"));
        // Lines are sorted by description, not by code, and only 12345 is linked to procedure 4.
        const QList<Linha> esperado = {{QStringLiteral("12345 - Alvará"), true},
                                       {QStringLiteral("0003 - Balanço"), false},
                                       {QStringLiteral("0007 - Certidão"), false},
                                       {QStringLiteral("0050 - Contrato 'social' %_"), false}};
        QCOMPARE(linhas(d.CheckListBoxDocumentos), esperado);
    }

    // Each click is written at once, with the code of the line (never read back from its text).
    void eachClickIsWrittenAtOnce()
    {
        TFormDlgSelTiposDocumento d(4);
        d.show();
        // Changing the check state writes at once, so the database is read right after each click.
        itemOf(d.CheckListBoxDocumentos, QStringLiteral("0007"))->setCheckState(Qt::Checked);
        QCOMPARE(ligados(4), (QList<int> {7, 12345}));
        itemOf(d.CheckListBoxDocumentos, QStringLiteral("12345"))->setCheckState(Qt::Unchecked);
        QCOMPARE(ligados(4), QList<int> {7});
        // Code 50 has quotes and wildcards in its description; the stored link must still be 50.
        itemOf(d.CheckListBoxDocumentos, QStringLiteral("0050"))->setCheckState(Qt::Checked);
        QCOMPARE(ligados(4), (QList<int> {7, 50}));
        QCOMPARE(ligados(9), QList<int> {7});  // another procedure's links stay
        QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY((*scripted)->messages().isEmpty());
    }

    // Another workstation ticked the same line first: the insert is refused, the error
    // shown, and the list shows what the database holds (its other changes too).
    void tickAnotherWorkstationGotToFirst()
    {
        TFormDlgSelTiposDocumento d(4);
        d.show();
        // A second connection stands in for another workstation: it links 7 and 3 to procedure 4
        // behind the dialog's back.
        QSqlDatabase outra = test::openExtraConnection(QStringLiteral("outra"));
        exec(QStringLiteral("INSERT INTO PROCEDIMENTO_DOCUMENTOS VALUES (4, 7), (4, 3)"), outra);
        // Ticking 7 now collides with the other station's row. The one message must say "Registro
        // Duplicado!", and the list is read again, so 3 shows ticked too.
        itemOf(d.CheckListBoxDocumentos, QStringLiteral("0007"))->setCheckState(Qt::Checked);
        QCOMPARE((*scripted)->messages().size(), 1);
        QVERIFY2((*scripted)->messages().first().text.contains(QStringLiteral("Registro Duplicado!")),
                 qPrintable((*scripted)->messages().first().text));
        const QList<Linha> esperado = {{QStringLiteral("12345 - Alvará"), true},
                                       {QStringLiteral("0003 - Balanço"), true},
                                       {QStringLiteral("0007 - Certidão"), true},
                                       {QStringLiteral("0050 - Contrato 'social' %_"), false}};
        QCOMPARE(linhas(d.CheckListBoxDocumentos), esperado);
        QCOMPARE(ligados(4), (QList<int> {3, 7, 12345}));
    }

    // Another workstation removed the link first: the delete finds nothing and the list is
    // read again.
    void untickAnotherWorkstationGotToFirst()
    {
        TFormDlgSelTiposDocumento d(4);
        d.show();
        QSqlDatabase outra = test::openExtraConnection(QStringLiteral("outra2"));
        // The other station drops every link of procedure 4 and adds 50; the dialog still shows
        // 12345 ticked and 50 unticked.
        exec(QStringLiteral("DELETE FROM PROCEDIMENTO_DOCUMENTOS WHERE NCODPROCEDIMENTO = 4"), outra);
        exec(QStringLiteral("INSERT INTO PROCEDIMENTO_DOCUMENTOS VALUES (4, 50)"), outra);
        // Unticking 12345 deletes nothing, yet no message appears, and the reread list shows 50
        // ticked.
        itemOf(d.CheckListBoxDocumentos, QStringLiteral("12345"))->setCheckState(Qt::Unchecked);
        QVERIFY((*scripted)->messages().isEmpty());
        QCOMPARE(itemOf(d.CheckListBoxDocumentos, QStringLiteral("12345"))->checkState(), Qt::Unchecked);
        QCOMPARE(itemOf(d.CheckListBoxDocumentos, QStringLiteral("0050"))->checkState(), Qt::Checked);
    }

    // A tick the database refuses (here a trigger of the office's server) is undone on the
    // screen, with the error shown.
    void refusedTickIsUndone()
    {
        // The refusing trigger is written per backend: PostgreSQL needs a function and a trigger,
        // while SQLite's trigger body holds its own ';' and so goes through execBruto.
        const bool pg = test::backendUnderTest() == Backend::PostgreSQL;
        if (pg) {
            execBruto(QStringLiteral("CREATE OR REPLACE FUNCTION recusa_ligacao() RETURNS trigger AS $$ BEGIN "
                                "RAISE EXCEPTION 'ligacao recusada'; END $$ LANGUAGE plpgsql"));
            exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON PROCEDIMENTO_DOCUMENTOS "
                                "FOR EACH ROW EXECUTE FUNCTION recusa_ligacao()"));
        } else {
            execBruto(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON PROCEDIMENTO_DOCUMENTOS "
                                "BEGIN SELECT RAISE(ABORT, 'ligacao recusada'); END"));
        }
        TFormDlgSelTiposDocumento d(4);
        d.show();
        itemOf(d.CheckListBoxDocumentos, QStringLiteral("0003"))->setCheckState(Qt::Checked);
        // Dropped right after the click and before any comparison, so a failed check cannot leave
        // the trigger behind for later tests.
        exec(pg ? QStringLiteral("DROP TRIGGER recusa ON PROCEDIMENTO_DOCUMENTOS") : QStringLiteral("DROP TRIGGER recusa"));
        QCOMPARE((*scripted)->messages().size(), 1);
        QVERIFY2((*scripted)->messages().first().text.contains(QStringLiteral("ligacao recusada")),
                 qPrintable((*scripted)->messages().first().text));
        // The refused tick is reverted on screen, the existing tick stays, and the database keeps
        // only the link to 12345.
        QCOMPARE(itemOf(d.CheckListBoxDocumentos, QStringLiteral("0003"))->checkState(), Qt::Unchecked);
        QCOMPARE(itemOf(d.CheckListBoxDocumentos, QStringLiteral("12345"))->checkState(), Qt::Checked);
        QCOMPARE(ligados(4), QList<int> {12345});
    }

    // "Documentos" opens the dialog only for a saved procedure.
    void documentosNeedsASavedProcedure_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::newRow("empty list") << "vazia";
        QTest::newRow("inserting, code left empty") << "incluindo";
        QTest::newRow("inserting, code typed") << "digitado";
        QTest::newRow("stored with code 0") << "zero";
    }
    void documentosNeedsASavedProcedure()
    {
        QFETCH(QString, situacao);
        // "vazia" leaves no procedure at all; "zero" leaves one stored with code 0, which must
        // also count as not saved.
        if (situacao == QLatin1String("vazia"))
        {
            exec(QStringLiteral("DELETE FROM PROCEDIMENTO_DOCUMENTOS"));
            exec(QStringLiteral("DELETE FROM TIPO_PROCEDIMENTO"));
        }
        if (situacao == QLatin1String("zero")) {
            exec(QStringLiteral("DELETE FROM PROCEDIMENTO_DOCUMENTOS"));
            exec(QStringLiteral("DELETE FROM TIPO_PROCEDIMENTO"));
            exec(QStringLiteral("INSERT INTO TIPO_PROCEDIMENTO (NCODPROCEDIMENTO, CDESCRICAO) VALUES (0, 'Zero')"));
        }
        TFormCadTipoProcedimentos f;
        f.show();
        // While inserting, a typed 77 is not stored yet, so it must not open the dialog either.
        if (situacao == QLatin1String("incluindo") || situacao == QLatin1String("digitado")) {
            f.Incluir();
            if (situacao == QLatin1String("digitado"))
                typeText(f.DBEditCodigo, QStringLiteral("77"));
        }
        QTest::mouseClick(f.BitBtnDocumentos, Qt::LeftButton);
        // Every case shows exactly this one information message, opens no dialog and writes no
        // link for 77.
        QCOMPARE((*scripted)->messageTexts(), QStringList {QStringLiteral("Primeiro faça a inclusão do procedimento")});
        QCOMPARE((*scripted)->messages().first().kind, MessageKind::Information);
        QCOMPARE((*scripted)->dialogCount(), 0);
        QCOMPARE(rowCount(QStringLiteral("PROCEDIMENTO_DOCUMENTOS"), QStringLiteral("NCODPROCEDIMENTO = 77")), 0);
        // Cancel so a pending insert is dropped before the form is destroyed.
        f.QueryMain->cancel();
    }

    void documentosOpensTheCurrentProcedure()
    {
        TFormCadTipoProcedimentos f;
        f.show();
        QVERIFY(f.QueryMain->locate(QStringLiteral("NCODPROCEDIMENTO"), {9}));
        QList<Linha> listed;
        int procedimento = 0;
        (*scripted)->onDialog<TFormDlgSelTiposDocumento>([&](TFormDlgSelTiposDocumento &d) {
            procedimento = d.nCodProcedimento;
            listed = linhas(d.CheckListBoxDocumentos);
            d.accept();
        });
        QTest::mouseClick(f.BitBtnDocumentos, Qt::LeftButton);
        QCOMPARE(procedimento, 9);
        QCOMPARE(listed.size(), 4);
        // In description order Certidão is the third line; it is ticked because 9→7 is linked.
        QCOMPARE(listed.at(2), (Linha {QStringLiteral("0007 - Certidão"), true}));

        // While the procedure is altered (its code too), the links stay those of the stored code.
        f.Alterar();
        f.DBEditCodigo->selectAll();
        typeText(f.DBEditCodigo, QStringLiteral("99"));
        // Pushes 99 into the field before the click; the dialog must still receive 9, the stored
        // code.
        f.DBEditCodigo->updateRecord();
        (*scripted)->onDialog<TFormDlgSelTiposDocumento>([&](TFormDlgSelTiposDocumento &d) {
            procedimento = d.nCodProcedimento;
            d.accept();
        });
        QTest::mouseClick(f.BitBtnDocumentos, Qt::LeftButton);
        QCOMPARE(procedimento, 9);
        // Cancelling discards the change of code to 99.
        f.QueryMain->cancel();
    }
};

QUINTOR_DB_TEST_MAIN(TestSelTiposDocumento)
#include "tst_seltiposdocumento.moc"
