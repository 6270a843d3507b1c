// The client group registry: its fields, insert and edit with a typed integer code, the
// database's refusals (a code left empty, a group in use) reaching the error handler.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "clients/TFormCadGrupos.h"
#include "db/DataSetTableModel.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/ScriptedUi.h"
#include "framework/TFormDlgRel.h"

#include <QFormLayout>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>

#include <memory>

using namespace quintor;
using test::exec;
using test::labelOf;
using test::rowCount;
using test::scalar;
using test::typeText;

// Tests the group registry against a GRUPOS table reseeded before every test with codes 1, 2 and
// 30, so a fresh form counts three records; each test opens its own form and gets a new scripted
// UI that answers its dialogs and messages.
class TestCadGrupos : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    std::unique_ptr<TFormCadGrupos> form;

    // Replaces any form opened earlier in the same test, destroying it, and shows the new one as
    // the active window so key presses reach it.
    TFormCadGrupos *openForm()
    {
        form = std::make_unique<TFormCadGrupos>();
        test::showActive(form.get());
        return form.get();
    }

private Q_SLOTS:
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }

    void init()
    {
        // CLIENTES is emptied first because a client can name a group, and a group in use cannot
        // be deleted (see the delete test).
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        exec(QStringLiteral("DELETE FROM GRUPOS"));
        exec(QStringLiteral("INSERT INTO GRUPOS (COD_GRU, DES_GRU) VALUES (1, 'Comércio'), (2, 'Indústria'), "
                            "(30, 'Serviços')"));
        // A new scripted UI per test; cleanup ends it and fails the test on any problem it
        // reports.
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        if (form) {
            // The pending insert or edit is cancelled before the form is hidden and destroyed, so
            // the form goes away in browse state whatever the test left it in.
            form->QueryMain->cancel();
            form->hide();
        }
        form.reset();
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void showsTheGroupsTable()
    {
        TFormCadGrupos *f = openForm();
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Grupos"));
        QCOMPARE(f->sNomeRel, QStringLiteral("Relação de Grupos"));
        QVERIFY(f->Transacao.isEmpty());
        QVERIFY(f->CanInsert && f->CanAltera && f->CanDelete);
        // The SELECT is composed from the query's field and table lists, one item per line.
        QCOMPARE(f->QueryMain->compose(), QStringLiteral("SELECT\nCOD_GRU\n, DES_GRU\nFROM\nGRUPOS"));
        QCOMPARE(f->QueryMain->recordCount(), 3);
        QCOMPARE(f->QueryMain->fieldByName(QStringLiteral("COD_GRU"))->type(), FieldType::Integer);
        QCOMPARE(f->QueryMain->fieldByName(QStringLiteral("COD_GRU"))->displayLabel, QStringLiteral("Código"));
        QCOMPARE(f->QueryMain->fieldByName(QStringLiteral("DES_GRU"))->displayLabel, QStringLiteral("Descrição"));
        QCOMPARE(f->DBGrid1->tableModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        QCOMPARE(labelOf(f->DBEditCodigo), QStringLiteral("Código"));
        QCOMPARE(labelOf(f->DBEditDescricao), QStringLiteral("Descrição do Grupo"));
        QCOMPARE(f->DBEditDescricao->maxLength(), 30);
        QCOMPARE(f->oFocusControl, static_cast<QWidget *>(f->DBEditCodigo));
    }

    // The code edit is as wide as the nine digits it takes, not the width of the form.
    void codeEditSuitsItsContent()
    {
        TFormCadGrupos *f = openForm();
        QLineEdit *code = f->DBEditCodigo;
        // The lower bound is nine digits in the edit's own font plus 8 pixels; the upper bound is
        // twelve widths of 'M'.
        QVERIFY(code->width() >= code->fontMetrics().horizontalAdvance(QStringLiteral("999999999")) + 8);
        QVERIFY2(code->width() < f->DBEditDescricao->width(),
                 qPrintable(QStringLiteral("%1 / %2").arg(code->width()).arg(f->DBEditDescricao->width())));
        QVERIFY(code->width() <= code->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 12);
    }

    void insertsAndEditsAGroup()
    {
        TFormCadGrupos *f = openForm();
        QTest::keyClick(f, Qt::Key_F3);
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Grupos (Incluindo)"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBEditCodigo));
        typeText(f->DBEditCodigo, QStringLiteral("4x5,"));  // the code takes digits only
        QCOMPARE(f->DBEditCodigo->text(), QStringLiteral("45"));
        // Return moves focus on to the description edit, which the next typeText reaches through
        // focusWidget.
        QTest::keyClick(f->DBEditCodigo, Qt::Key_Return);
        typeText(QApplication::focusWidget(), QStringLiteral("Agronegócio"));
        // F5 saves; the query returning to browse state shows the insert went through.
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(scalar(QStringLiteral("SELECT DES_GRU FROM GRUPOS WHERE COD_GRU = 45")).toString(),
            QStringLiteral("Agronegócio"));

        QTest::keyClick(f, Qt::Key_F4);
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Grupos (Alterando)"));
        f->DBEditDescricao->setFocus();
        f->DBEditDescricao->selectAll();
        QTest::keyClick(f->DBEditDescricao, Qt::Key_Backspace);
        typeText(f->DBEditDescricao, QStringLiteral("Agro"));
        QTest::mouseClick(f->BitBtnGravar, Qt::LeftButton);
        QCOMPARE(
            scalar(QStringLiteral("SELECT DES_GRU FROM GRUPOS WHERE COD_GRU = 45")).toString(), QStringLiteral("Agro"));
        // Four rows: the three seeded groups and 45, which the edit changed rather than
        // duplicated.
        QCOMPARE(rowCount(QStringLiteral("GRUPOS")), 4);
    }

    void refusalsOfTheDatabaseReachTheErrorHandler_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("category");
        // An empty code is refused as an invalid value and the seeded code 2 as a duplicate key.
        QTest::newRow("code left empty") << "" << int(DbErrorCategory::InvalidValue);
        QTest::newRow("code taken") << "2" << int(DbErrorCategory::DuplicateKey);
    }

    void refusalsOfTheDatabaseReachTheErrorHandler()
    {
        QFETCH(QString, code);
        QFETCH(int, category);
        TFormCadGrupos *f = openForm();
        f->Incluir();
        typeText(f->DBEditCodigo, code);
        typeText(f->DBEditDescricao, QStringLiteral("Outro"));
        try {
            // Called directly, Gravar lets the DbError out to the caller; afterwards the record is
            // still being inserted and GRUPOS keeps its three rows.
            f->Gravar();
            QFAIL("the database took the record");
        } catch (const DbError &e) {
            QCOMPARE(int(e.category()), category);
        }
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        QCOMPARE(rowCount(QStringLiteral("GRUPOS")), 3);
    }

    void printHandsTheListToThePrintOptions()
    {
        TFormCadGrupos *f = openForm();
        QStringList listed;
        QString title, subtitle;
        (*scripted)->onDialog<TFormDlgRel>([&](TFormDlgRel &d) {
            title = d.sNomeRel;
            subtitle = d.sSubtit;
            for (int i = 0; i < d.CheckListBoxCamposSelecionados->count(); ++i)
                listed << d.CheckListBoxCamposSelecionados->item(i)->text();
            d.reject();
        });
        QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE((*scripted)->dialogCount(), 1);
        QCOMPARE(title, QStringLiteral("Relação de Grupos"));
        QCOMPARE(subtitle, QStringLiteral(" "));
        QCOMPARE(listed, (QStringList {QStringLiteral("Código"), QStringLiteral("Descrição")}));
        // Not while a record is being edited.
        f->Alterar();
        QVERIFY(!f->BitBtnImprimir->isEnabled());
        QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE((*scripted)->dialogCount(), 1);
    }

    void deleteOfAGroupInUseIsRefused()
    {
        // Client ACME is placed in group 30, which the database then refuses to let go.
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, GRUPO) VALUES (1, 'ACME', 30)"));
        TFormCadGrupos *f = openForm();
        QVERIFY(f->QueryMain->locate(QStringLiteral("COD_GRU"), {30}));
        (*scripted)->answer(QMessageBox::Yes);
        QVERIFY_THROWS_EXCEPTION(DbError, f->Deletar());
        QCOMPARE(rowCount(QStringLiteral("GRUPOS"), QStringLiteral("COD_GRU = 30")), 1);
        // A group nobody uses goes.
        QVERIFY(f->QueryMain->locate(QStringLiteral("COD_GRU"), {2}));
        (*scripted)->answer(QMessageBox::Yes);
        f->Deletar();
        QCOMPARE(rowCount(QStringLiteral("GRUPOS")), 2);
        // Both the table and the open query drop to two rows: groups 1 and 30 remain.
        QCOMPARE(f->QueryMain->recordCount(), 2);
    }
};

QUINTOR_DB_TEST_MAIN(TestCadGrupos)
#include "tst_cadgrupos.moc"
