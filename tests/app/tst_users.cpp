// The user and group registries and both permission editors, driven through the real screens
// opened from the main menu: new users and their passwords, the CPF check, the rows the
// editors create, the group update that reaches only the rows of that group, and the
// messages of the global error handler for errors raised by real screens.
#include "AppTestSupport.h"

#include "app/AppScreens.h"
#include "app/Permissoes.h"
#include "app/QuintorApplication.h"
#include "app/TFormCadGrpUsers.h"
#include "app/TFormCadUsers.h"
#include "app/TFormDlgConfirmaSenha.h"
#include "app/TFormDlgAlterarSenha.h"
#include "app/TFormPermisGrp.h"
#include "app/TFormPermisUsr.h"
#include "clients/TFormCadRegioes.h"
#include "db/TCOQueryFD.h"
#include "framework/ComFuncoes.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTreeWidget>

using namespace quintor;
using test::AppFixture;
using test::rowCount;
using test::scalar;

// Each test function starts from the users and groups that init creates; the helpers drive the
// screens through keys and clicks and read permission rows back from the database.
class TestUsers : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // The focus and selectAll come first so the typed keys replace the field's current text
    // instead of being appended to it, going through the edit as a user's keys would.
    static void type(DBEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Joins the four permission columns of the first matching row into one string, for example
    // "T","F","F","1" gives "TFF1"; returns "none" when no row matches. The multi-argument arg
    // fills %1 to %4 in one pass.
    QString perm(const QString &table, const QString &owner, const QString &ownerValue, const QString &transacao)
    {
        QSqlQuery q(f->db());
        q.exec(QStringLiteral("SELECT CPODEINCLUIR, CPODEALTERAR, CPODEAPAGAR, CNIVELACESSO FROM %1 WHERE %2 = '%3' "
                              "AND CNOMETRANSACAO = '%4'")
                   .arg(table, owner, ownerValue, transacao));
        if (!q.next())
            return QStringLiteral("none");
        // The order is CPODEINCLUIR, CPODEALTERAR, CPODEAPAGAR, CNIVELACESSO, the same as the
        // SELECT above.
        return q.value(0).toString() + q.value(1).toString() + q.value(2).toString() + q.value(3).toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        f = std::make_unique<AppFixture>();
        registraTelas(*f->dm);
    }
    void cleanupTestCase()
    {
        ScreenRegistry::instance().clear();
        f.reset();
    }
    // Runs before every test function and every data row: clears the users, then adds groups G1
    // and G2 and three users. Only 000003 gets an explicit group, G2. Tests that count USUARIOS
    // expect exactly these three.
    void init()
    {
        f->clearUsers();
        f->exec(QStringLiteral("INSERT INTO GRPUSERS (CCODGRUPO, CNOME, CFLAGBLOQUEADO) VALUES ('G1', 'Fiscal', 'N'), "
                               "('G2', 'Contábil', 'N')"));
        f->addUser({QStringLiteral("000001"), QStringLiteral("segredo")});
        f->addUser({QStringLiteral("000002"), QStringLiteral("outra")});
        f->addUser({QStringLiteral("000003"), QStringLiteral("outra"), QStringLiteral("G2")});
    }

    // Adds a user through the registry screen, sets its password twice through the confirmation
    // dialog, then logs in as that user and goes through the forced password change.
    void newUserPasswordAndFirstLogin()
    {
        ScopedScriptedUi ui;
        ui->onDialog<TFormCadUsers>([&](TFormCadUsers &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Cadastro de Usuários"));
            QCOMPARE(d.sNomeRel, QStringLiteral("Relação de Usuários"));
            // Both buttons are enabled while browsing and become disabled once Incluir puts the
            // record in insert state, as the checks after the click show.
            QVERIFY(d.BitBtnSenha->isEnabled());
            QVERIFY(d.BitBtnPermissoes->isEnabled());
            click(d.BitBtnIncluir);
            QCOMPARE(d.windowTitle(), QStringLiteral("Cadastro de Usuários (Incluindo)"));
            QVERIFY(!d.BitBtnSenha->isEnabled());
            QVERIFY(!d.BitBtnPermissoes->isEnabled());
            // The defaults of a new record: not a manager, must change the password, not blocked;
            // the check box shows the CFLAGALTERARSENHA default.
            QCOMPARE(d.QueryMain->fieldValue(QStringLiteral("CUSUARIO_GERENTE")).toString(), QStringLiteral("N"));
            QCOMPARE(d.QueryMain->fieldValue(QStringLiteral("CFLAGALTERARSENHA")).toString(), QStringLiteral("S"));
            QCOMPARE(d.QueryMain->fieldValue(QStringLiteral("CFLAGBLOQUEADA")).toString(), QStringLiteral("N"));
            QVERIFY(d.DBCheckAlterarSenha->isChecked());
            type(d.DBEditMatricula, QStringLiteral("000010"));
            type(d.DBEditNome, QStringLiteral("CARLA NUNES"));
            type(d.DBEditCEP, QStringLiteral("60115170"));
            // The group is set on the query field directly, not through a widget; the login at the
            // end expects the identity's group to be G2.
            d.QueryMain->setFieldValue(QStringLiteral("CCODGRUPO"), QStringLiteral("G2"));
            // A new user is saved with a password: the first save asks for it.
            ui->onDialog<TFormDlgConfirmaSenha>([&](TFormDlgConfirmaSenha &c) {
                // This handler is queued before Gravar is clicked because the confirmation dialog
                // opens inside the save of a new user.
                c.EditNovaSenha->setText(QStringLiteral("inicial"));
                c.EditConfirmacao->setText(QStringLiteral("inicial"));
                click(c.BitBtnOK);
            });
            click(d.BitBtnGravar);
            QCOMPARE(d.QueryMain->state(), DataSet::Browse);
            // The stored value is CodificaSenha of the typed text, not the text itself.
            QCOMPARE(d.QueryMain->fieldValue(QStringLiteral("CSENHAACESSO")).toString(),
                     CodificaSenha(QStringLiteral("inicial")));
            QCOMPARE(d.QueryMain->fieldValue(QStringLiteral("CMATRICULA")).toString(), QStringLiteral("000010"));
            // The new password, typed twice; the administrator saves it.
            ui->onDialog<TFormDlgConfirmaSenha>([&](TFormDlgConfirmaSenha &c) {
                c.EditNovaSenha->setText(QStringLiteral("primeira"));
                // "primeiro" differs from "primeira", so the first OK keeps the dialog open and
                // shows "A senha digitada está incorreta.", which is the only message the check
                // after the trigger expects. The second OK, with matching text, closes it.
                c.EditConfirmacao->setText(QStringLiteral("primeiro"));
                click(c.BitBtnOK);
                QVERIFY(c.isVisible());
                c.EditConfirmacao->setText(QStringLiteral("primeira"));
                click(c.BitBtnOK);
            });
            click(d.BitBtnSenha);
            // Setting the password leaves the record in Edit; it reaches the database only through
            // the Gravar click that follows.
            QCOMPARE(d.QueryMain->state(), DataSet::Edit);
            click(d.BitBtnGravar);
        });
        f->mdi->menuItem(QStringLiteral("Cadastrodeusurios1"))->trigger();
        QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("A senha digitada está incorreta.")});
        // Read from the database and not from the form, so these prove the saves were written.
        QCOMPARE(scalar(QStringLiteral("SELECT CCEP FROM USUARIOS WHERE CMATRICULA = '000010'")).toString(),
                 QStringLiteral("60115170"));
        QCOMPARE(scalar(QStringLiteral("SELECT CSENHAACESSO FROM USUARIOS WHERE CMATRICULA = '000010'")).toString(),
                 CodificaSenha(QStringLiteral("primeira")));

        // The new user must choose a password at the first login.
        ui->clearMessages();
        // CFLAGALTERARSENHA kept its default "S", so this login is expected to open
        // TFormDlgAlterarSenha; the current password typed there is the one saved by the second
        // Gravar.
        f->queueLogin(*ui, QStringLiteral("000010"), QStringLiteral("primeira"));
        ui->onDialog<TFormDlgAlterarSenha>([](TFormDlgAlterarSenha &d) {
            d.EditSenhaAtual->setText(QStringLiteral("primeira"));
            d.EditNovaSenha->setText(QStringLiteral("minha"));
            d.EditConfirmacao->setText(QStringLiteral("minha"));
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        });
        // The messages were cleared just before, so the isEmpty check below covers only this login
        // and its password change.
        QVERIFY(f->mdi->MudardeUsuario());
        QCOMPARE(f->dm->loginIdentity().codGrupo, QStringLiteral("G2"));
        QVERIFY(ui->messages().isEmpty());
        QUINTOR_VERIFY_UI(*ui);
    }

    // A valid CPF is committed first, so the refused one can be seen to leave the earlier value in
    // place rather than an empty field.
    void invalidCpfIsRefused()
    {
        ScopedScriptedUi ui;
        ui->onDialog<TFormCadUsers>([&](TFormCadUsers &d) {
            QVERIFY(d.QueryMain->locate(QStringLiteral("CMATRICULA"), {QStringLiteral("000001")}));
            click(d.BitBtnAlterar);
            type(d.DBEditCPF, QStringLiteral("52998224725"));  // valid
            // updateRecord writes the edit's text to the field now, without waiting for the focus
            // to leave; each of the two values is checked at that moment.
            d.DBEditCPF->updateRecord();
            type(d.DBEditCPF, QStringLiteral("12345678900"));  // invalid
            d.DBEditCPF->updateRecord();
            QCOMPARE(d.QueryMain->fieldValue(QStringLiteral("CCPF")).toString(), QStringLiteral("52998224725"));
            click(d.BitBtnGravar);
        });
        f->mdi->menuItem(QStringLiteral("Cadastrodeusurios1"))->trigger();
        // Exactly one message, for the invalid value; the valid one and the save raised none.
        QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Número do CPF inválido.")});
        QCOMPARE(ui->messages().first().kind, MessageKind::Information);
        QCOMPARE(scalar(QStringLiteral("SELECT CCPF FROM USUARIOS WHERE CMATRICULA = '000001'")).toString(),
                 QStringLiteral("52998224725"));
        QUINTOR_VERIFY_UI(*ui);
    }

    void userPermissionEditorCreatesRows()
    {
        // The only existing row for 000001, on Clientes1; the checks below expect its node to
        // start not allowed while Moedas1, with no row, starts allowed.
        f->addPermUser(QStringLiteral("000001"), QStringLiteral("Clientes1"), QStringLiteral("1"), QStringLiteral("G1"));
        ScopedScriptedUi ui;
        ui->onDialog<TFormCadUsers>([&](TFormCadUsers &d) {
            QVERIFY(d.QueryMain->locate(QStringLiteral("CMATRICULA"), {QStringLiteral("000001")}));
            ui->onDialog<TFormPermisUsr>([&](TFormPermisUsr &p) {
                QCOMPARE(p.windowTitle(), QStringLiteral("Permissões do Usuário"));
                QCOMPARE(p.LabelTitulo->text(), QStringLiteral("Itens do Menu Principal"));
                // The tree mirrors the main menu: eight top-level items, the first Movimentação,
                // and Cadastros with fourteen children once separators are left out.
                QCOMPARE(p.TreeView1->topLevelItemCount(), 8);
                QCOMPARE(p.TreeView1->topLevelItem(0)->text(0), QStringLiteral("Movimentação"));
                QCOMPARE(p.TreeView1->topLevelItem(1)->childCount(), 14);  // Cadastros, without separators
                QVERIFY(!p.node(QStringLiteral("Clientes1"))->data(0, TFormPermisUsr::kPermitidoRole).toBool());
                QVERIFY(p.node(QStringLiteral("Moedas1"))->data(0, TFormPermisUsr::kPermitidoRole).toBool());
                // Opening the editor created no rows: only the seeded Clientes1 row exists.
                QCOMPARE(rowCount(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA = '000001'")), 1);

                // Selecting an item without a row creates it: allowed, no record rights.
                p.TreeView1->setCurrentItem(p.node(QStringLiteral("Moedas1")));
                // Selecting Moedas1 created its row at once: no record rights and a fourth
                // character of 0 while access is allowed.
                QCOMPARE(perm(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA"), QStringLiteral("000001"),
                              QStringLiteral("Moedas1")),
                         QStringLiteral("FFF0"));
                QVERIFY(p.DBCheckAcesso->isChecked());
                QVERIFY(!p.DBCheckIncluir->isChecked());
                // "Permite Acesso" released: the node follows; the change is saved on moving.
                click(p.DBCheckAcesso);
                // With access released and Incluir checked, leaving the item saves "TFF1"; the
                // fourth character went from 0 to 1 when "Permite Acesso" was released.
                click(p.DBCheckIncluir);
                // The node's role changes with the check box, before the row is saved.
                QVERIFY(!p.node(QStringLiteral("Moedas1"))->data(0, TFormPermisUsr::kPermitidoRole).toBool());
                p.TreeView1->setCurrentItem(p.node(QStringLiteral("Clientes1")));
                QCOMPARE(perm(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA"), QStringLiteral("000001"),
                              QStringLiteral("Moedas1")),
                         QStringLiteral("TFF1"));
                // Moving to Clientes1 loads its row into the check boxes, which show it as not
                // allowed, matching its node.
                QVERIFY(!p.DBCheckAcesso->isChecked());
                click(p.DBCheckAcesso);  // Clientes1 allowed again, saved on closing
                // OK saves the row of the current item, Clientes1, which the check after the
                // trigger reads back as "TTT0".
                click(p.BitBtnOK);
            });
            click(d.BitBtnPermissoes);
        });
        f->mdi->menuItem(QStringLiteral("Cadastrodeusurios1"))->trigger();
        QUINTOR_VERIFY_UI(*ui);
        // No message at all, so neither the saves on moving nor the save on OK raised an error.
        QVERIFY(ui->messages().isEmpty());
        QCOMPARE(perm(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA"), QStringLiteral("000001"),
                      QStringLiteral("Clientes1")),
                 QStringLiteral("TTT0"));
        // The rows the editor creates carry the user's group.
        QCOMPARE(scalar(QStringLiteral("SELECT CCODGRUPO FROM PERMUSER WHERE CMATRICULA = '000001' AND "
                                       "CNOMETRANSACAO = 'Moedas1'")).toString(),
                 QStringLiteral("G1"));
        // The next login follows the rows.
        QVERIFY(f->login(*ui, QStringLiteral("000001"), QStringLiteral("segredo")));
        // Logged in again as 000001, the menu follows the saved rows: Moedas1 is disabled and
        // Clientes1 enabled.
        QVERIFY(!f->mdi->menuItem(QStringLiteral("Moedas1"))->isEnabled());
        QVERIFY(f->mdi->menuItem(QStringLiteral("Clientes1"))->isEnabled());
    }

    // Opens G1's permission editor and checks that its changes reach only the PERMUSER rows that
    // carry G1 for the chosen item.
    void groupEditorUpdatesOnlyRowsOfTheGroup()
    {
        // Users 000001 and 000002 in G1 (rows carry G1), 000003 in G2, and a row without group.
        for (const char *m : {"000001", "000002"})
            f->addPermUser(QString::fromLatin1(m), QStringLiteral("Moedas1"), QStringLiteral("0"), QStringLiteral("G1"));
        // A row for another item of the same user, which the group change on Moedas1 must leave
        // alone.
        f->addPermUser(QStringLiteral("000001"), QStringLiteral("Servios1"), QStringLiteral("0"), QStringLiteral("G1"));
        f->addPermUser(QStringLiteral("000003"), QStringLiteral("Moedas1"), QStringLiteral("0"), QStringLiteral("G2"));
        // User 000004 belongs to G1, but its row below is added without a group code, so only the
        // row's own code decides whether the update reaches it.
        f->exec(QStringLiteral("INSERT INTO USUARIOS (CMATRICULA, CNOME, CCODGRUPO) VALUES ('000004', 'SEM', 'G1')"));
        f->addPermUser(QStringLiteral("000004"), QStringLiteral("Moedas1"), QStringLiteral("0"));
        ScopedScriptedUi ui;
        ui->onDialog<TFormCadGrpUsers>([&](TFormCadGrpUsers &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Cadastro de Grupos de Usuários"));
            QCOMPARE(d.sNomeRel, QStringLiteral("Relação de Grupos de Usuários"));
            QVERIFY(d.QueryMain->locate(QStringLiteral("CCODGRUPO"), {QStringLiteral("G1")}));
            ui->onDialog<TFormPermisGrp>([&](TFormPermisGrp &p) {
                QCOMPARE(p.windowTitle(), QStringLiteral("Permissões do Grupo de Usuários"));
                // Choosing Moedas1 creates G1's row and copies it to the G1 rows of its users, as
                // the two checks below show for 000002.
                p.TreeView1->setCurrentItem(p.node(QStringLiteral("Moedas1")));
                // A new group row, lower-case "f", saved at once and copied to the group's users.
                QCOMPARE(perm(QStringLiteral("PERMGRP"), QStringLiteral("CCODGRUPO"), QStringLiteral("G1"),
                              QStringLiteral("Moedas1")),
                         QStringLiteral("fff0"));
                QCOMPARE(perm(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA"), QStringLiteral("000002"),
                              QStringLiteral("Moedas1")),
                         QStringLiteral("fff0"));
                // Releasing access and checking Apagar gives "ffT1": Apagar becomes "T" and the
                // fourth character 1, while the two untouched columns keep their lower-case "f".
                click(p.DBCheckAcesso);
                click(p.DBCheckApagar);
                click(p.BitBtnOK);
            });
            click(d.BitBtnPermissoes);
        });
        // The editor saves on OK, so the group row and its copies are read only after the screens
        // have closed.
        f->mdi->menuItem(QStringLiteral("CadastrodeGruposdeUsurios1"))->trigger();
        QUINTOR_VERIFY_UI(*ui);
        QVERIFY(ui->messages().isEmpty());
        const QString grupo = perm(QStringLiteral("PERMGRP"), QStringLiteral("CCODGRUPO"), QStringLiteral("G1"),
                                   QStringLiteral("Moedas1"));
        QCOMPARE(grupo, QStringLiteral("ffT1"));
        // Both users whose Moedas1 rows carry G1 now hold exactly the group's values.
        for (const char *m : {"000001", "000002"})
            QCOMPARE(perm(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA"), QString::fromLatin1(m),
                          QStringLiteral("Moedas1")),
                     grupo);
        // Other groups, other items and rows without a group code keep their values.
        QCOMPARE(perm(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA"), QStringLiteral("000003"),
                      QStringLiteral("Moedas1")),
                 QStringLiteral("TTT0"));
        // "TTT0" is what addPermUser with "0" left in the row, so an unchanged value shows the
        // update skipped it.
        QCOMPARE(perm(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA"), QStringLiteral("000001"),
                      QStringLiteral("Servios1")),
                 QStringLiteral("TTT0"));
        QCOMPARE(perm(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA"), QStringLiteral("000004"),
                      QStringLiteral("Moedas1")),
                 QStringLiteral("TTT0"));
    }

    // Errors raised by real screens reach the global handler through notify(): the message
    // shown, and the screen goes on in the same state.
    void errorsFromRealScreens_data()
    {
        // Each row names the case and the text the shown message must end with; only the date text
        // has nothing before it.
        QTest::addColumn<QString>("caseName");
        QTest::addColumn<QString>("ending");
        QTest::newRow("duplicate key") << "duplicate" << "\nRegistro Duplicado!";
        QTest::newRow("value too long") << "invalid" << "\nValor inválido para este campo!";
        QTest::newRow("date") << "date" << "Data inválida! Digite uma data no formato dd/mm/aaaa";
        QTest::newRow("referenced row")
            << "referenced"
            << "\nRegistro não pode ser deletado ou alterado porque existem outros itens que dependem dele!";
    }
    // Causes each error through a real screen and checks the warning the global handler shows and
    // the state the data set is left in.
    void errorsFromRealScreens()
    {
        QFETCH(QString, caseName);
        QFETCH(QString, ending);
        ScopedScriptedUi ui;
        // Starts as Inactive so that, in the insert cases, a handler that never ran fails the
        // comparison with Insert below.
        DataSet::State stateAfter = DataSet::Inactive;
        // Region R1 is referenced by one client, so deleting it is refused by the database.
        if (caseName == QLatin1String("referenced")) {
            f->exec(QStringLiteral("DELETE FROM CLIENTES"));
            f->exec(QStringLiteral("DELETE FROM REGIOES"));
            f->exec(QStringLiteral("INSERT INTO REGIOES (CCODREGIAO, CNOME) VALUES ('R1', 'CENTRO')"));
            f->exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CCODREGIAO, CSITUACAO) VALUES "
                                   "(1, 'CLIENTE', 'R1', 'A')"));
            ui->onDialog<TFormCadRegioes>([&](TFormCadRegioes &d) {
                // The answer is queued before the click because the delete first asks for
                // confirmation, which the first message must be.
                ui->answer(QMessageBox::Yes);
                click(d.BitBtnDeletar);
                // The refused delete leaves the region in the data set as well as in the table.
                stateAfter = d.QueryMain->state();
                QCOMPARE(d.QueryMain->recordCount(), 1);
            });
            f->mdi->menuItem(QStringLiteral("Regies1"))->trigger();
            QCOMPARE(rowCount(QStringLiteral("REGIOES")), 1);
            // The first message is the delete confirmation; the error checked below is the last
            // one.
            QCOMPARE(ui->messages().first().text, QStringLiteral("O registro selecionado será deletado."));
            ui->messages();
        } else {
            ui->onDialog<TFormCadUsers>([&](TFormCadUsers &d) {
                click(d.BitBtnIncluir);
                // An encoded password is set first, so the save does not stop at the password
                // dialog and reaches the database, where the error is raised.
                d.QueryMain->setFieldValue(QStringLiteral("CSENHAACESSO"), CodificaSenha(QStringLiteral("x")));
                if (caseName == QLatin1String("duplicate")) {
                    // 000001 already exists from init, so the insert breaks the key.
                    type(d.DBEditMatricula, QStringLiteral("000001"));
                } else if (caseName == QLatin1String("invalid")) {
                    type(d.DBEditMatricula, QStringLiteral("000020"));
                    // A name of 40 characters, the case the data row calls a value too long.
                    d.QueryMain->setFieldValue(QStringLiteral("CNOME"), QString(40, QLatin1Char('X')));
                } else {
                    type(d.DBEditMatricula, QStringLiteral("000021"));
                    // 31 February does not exist, so the date field refuses it.
                    type(d.DBEditDtNascto, QStringLiteral("31/02/2024"));
                }
                click(d.BitBtnGravar);
                // Read right after the failed save: the record is still in Insert, not lost.
                stateAfter = d.QueryMain->state();
                // The program goes on: the record is still there to be fixed or dropped.
                click(d.BitBtnCancelar);
            });
            f->mdi->menuItem(QStringLiteral("Cadastrodeusurios1"))->trigger();
            // Still the three users from init, so none of the failed saves or the cancel wrote a
            // row.
            QCOMPARE(rowCount(QStringLiteral("USUARIOS")), 3);
            QCOMPARE(stateAfter, DataSet::Insert);
        }
        const UiMessage &shown = ui->messages().last();
        QCOMPARE(shown.kind, MessageKind::Warning);
        QCOMPARE(shown.caption, QStringLiteral("Atenção"));
        QVERIFY2(shown.text.endsWith(ending), qPrintable(shown.text));
        // The date text is the whole message, so only the other cases are checked for the
        // backend's text in front of the ending.
        if (caseName != QLatin1String("date"))
            QVERIFY2(shown.text.size() > ending.size(), "the backend's own text comes first");
        // The refusal of a referenced row names the tables in Portuguese, never the marker
        // the database's triggers raise.
        if (caseName == QLatin1String("referenced"))
            QCOMPARE(shown.text, QStringLiteral("Este registro de REGIOES é referenciado em CLIENTES (CCODREGIAO).")
                                     + ending);
        // Runs for both branches, after the message checks.
        QUINTOR_VERIFY_UI(*ui);
    }

    // The same error reads the same whether the save runs on F5 (the global handler) or
    // on a change of tab that saves first (the registry form's own handling).
    void sameErrorSameTextOnEveryPath()
    {
        // Causes the same duplicate key twice in one form, once through Gravar and once through
        // the tab button that saves first, and compares the two texts.
        ScopedScriptedUi ui;
        QString onF5, onTabChange;
        ui->onDialog<TFormCadUsers>([&](TFormCadUsers &d) {
            // Starts an insert with an encoded password and an existing registration number, so a
            // save fails only on the duplicate key.
            auto duplicate = [&] {
                click(d.BitBtnIncluir);
                d.QueryMain->setFieldValue(QStringLiteral("CSENHAACESSO"), CodificaSenha(QStringLiteral("x")));
                type(d.DBEditMatricula, QStringLiteral("000001"));
            };
            duplicate();
            click(d.BitBtnGravar);  // "F5 Gravar"
            onF5 = ui->messages().last().text;
            // Cancelling drops the failed insert, so the second attempt starts again from Incluir.
            click(d.BitBtnCancelar);
            duplicate();
            // Answers Yes to the save prompt the tab button shows, queued before the click that
            // shows it.
            ui->answer(QMessageBox::Yes);  // "Salvar as alterações do Cadastro de Usuários?"
            click(d.BitBtnPagina);
            // The save failed, so the tab did not change.
            QCOMPARE(d.PageControl->currentIndex(), 0);
            onTabChange = ui->messages().last().text;
            click(d.BitBtnCancelar);
        });
        f->mdi->menuItem(QStringLiteral("Cadastrodeusurios1"))->trigger();
        QUINTOR_VERIFY_UI(*ui);
        QVERIFY2(onF5.endsWith(QStringLiteral("\nRegistro Duplicado!")), qPrintable(onF5));
        QCOMPARE(onTabChange, onF5);
        // Neither attempt left a row: only init's three users remain.
        QCOMPARE(rowCount(QStringLiteral("USUARIOS")), 3);
    }

    // A user is never saved without a password: saving a new user (or one stored without a
    // password) asks for it; an empty one is refused, and cancelling keeps the record unsaved.
    void userIsNeverSavedWithoutAPassword()
    {
        // A user inserted without a password, to be edited later in the same form.
        f->exec(QStringLiteral("INSERT INTO USUARIOS (CMATRICULA, CNOME, CCODGRUPO) VALUES ('000009', 'SEM SENHA', 'G1')"));
        ScopedScriptedUi ui;
        ui->onDialog<TFormCadUsers>([&](TFormCadUsers &d) {
            click(d.BitBtnIncluir);
            type(d.DBEditMatricula, QStringLiteral("000010"));
            type(d.DBEditNome, QStringLiteral("NOVO"));
            ui->onDialog<TFormDlgConfirmaSenha>([&](TFormDlgConfirmaSenha &c) {
                // With both fields empty, OK shows "Nova senha deve ser informada." and keeps the
                // dialog open; blanks only give the same message again.
                click(c.BitBtnOK);  // both empty
                QVERIFY(c.isVisible());
                c.EditNovaSenha->setText(QStringLiteral("   "));
                c.EditConfirmacao->setText(QStringLiteral("   "));
                click(c.BitBtnOK);
                QVERIFY(c.isVisible());
                // Cancelling shows "A senha do usuário deve ser informada." and aborts the save,
                // which leaves the record in Insert.
                click(c.BitBtnCancelar);
            });
            click(d.BitBtnGravar);
            QCOMPARE(d.QueryMain->state(), DataSet::Insert);
            ui->onDialog<TFormDlgConfirmaSenha>([&](TFormDlgConfirmaSenha &c) {
                c.EditNovaSenha->setText(QStringLiteral("novo1"));
                c.EditConfirmacao->setText(QStringLiteral("novo1"));
                click(c.BitBtnOK);
            });
            // The second save opens a new confirmation dialog, answered by the handler queued just
            // above, and this time the record is saved.
            click(d.BitBtnGravar);
            QCOMPARE(d.QueryMain->state(), DataSet::Browse);

            // A user stored without a password gets one at the next save.
            QVERIFY(d.QueryMain->locate(QStringLiteral("CMATRICULA"), {QStringLiteral("000009")}));
            // Editing 000009, which has no password, asks for one at this save just as a new user
            // does.
            click(d.BitBtnAlterar);
            type(d.DBEditNome, QStringLiteral("AGORA COM SENHA"));
            ui->onDialog<TFormDlgConfirmaSenha>([&](TFormDlgConfirmaSenha &c) {
                c.EditNovaSenha->setText(QStringLiteral("nove"));
                c.EditConfirmacao->setText(QStringLiteral("nove"));
                click(c.BitBtnOK);
            });
            click(d.BitBtnGravar);
            QCOMPARE(d.QueryMain->state(), DataSet::Browse);
        });
        f->mdi->menuItem(QStringLiteral("Cadastrodeusurios1"))->trigger();
        QUINTOR_VERIFY_UI(*ui);
        // The list holds exactly these three messages, so the two successful saves raised none.
        QCOMPARE(ui->messageTexts(),
                 (QStringList{QStringLiteral("Nova senha deve ser informada."), QStringLiteral("Nova senha deve ser informada."),
                              QStringLiteral("A senha do usuário deve ser informada.")}));
        // Both passwords reach the database encoded by CodificaSenha.
        QCOMPARE(scalar(QStringLiteral("SELECT CSENHAACESSO FROM USUARIOS WHERE CMATRICULA = '000010'")).toString(),
                 CodificaSenha(QStringLiteral("novo1")));
        QCOMPARE(scalar(QStringLiteral("SELECT CSENHAACESSO FROM USUARIOS WHERE CMATRICULA = '000009'")).toString(),
                 CodificaSenha(QStringLiteral("nove")));
    }

    // Opening a permission editor and closing it without choosing an item writes nothing,
    // though the focus makes the first item of the tree current: the group editor used to
    // create the group's row for that item and copy it over the rows of the group's users.
    void permissionEditorsWriteOnlyAChosenItem_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::newRow("user") << false;
        QTest::newRow("group") << true;
    }
    // Opens the user or group permission editor, makes an item current only through focus, closes
    // with OK, and checks that no permission row was written.
    void permissionEditorsWriteOnlyAChosenItem()
    {
        QFETCH(bool, grupo);
        // The first transaction of the main menu, which the focus is expected to make current;
        // user 000001's seeded row for it reads "TTT0".
        const QString primeiro = transacoesDoMenu(f->mdi->menuBar()).first();
        f->addPermUser(QStringLiteral("000001"), primeiro, QStringLiteral("0"), QStringLiteral("G1"));
        ScopedScriptedUi ui;
        QString current;
        // One handler serves both editors.
        auto closeWithoutChoosing = [&](TFormPermisUsr &p) {
            // A FocusIn event sent directly, as Tab would give, is what makes the first item
            // current without any click.
            QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(p.TreeView1, &focus);
            // The current item is recorded, so the check after the trigger can show the focus did
            // make it current.
            if (p.TreeView1->currentItem())
                current = p.TreeView1->currentItem()->data(0, TFormPermisUsr::kNomeRole).toString();
            click(p.BitBtnOK);
        };
        if (grupo) {
            ui->onDialog<TFormCadGrpUsers>([&](TFormCadGrpUsers &d) {
                QVERIFY(d.QueryMain->locate(QStringLiteral("CCODGRUPO"), {QStringLiteral("G1")}));
                ui->onDialog<TFormPermisGrp>(closeWithoutChoosing);
                click(d.BitBtnPermissoes);
            });
            f->mdi->menuItem(QStringLiteral("CadastrodeGruposdeUsurios1"))->trigger();
        } else {
            ui->onDialog<TFormCadUsers>([&](TFormCadUsers &d) {
                // 000002 has no row of its own, so any row the editor wrote would raise the
                // PERMUSER count above one.
                QVERIFY(d.QueryMain->locate(QStringLiteral("CMATRICULA"), {QStringLiteral("000002")}));
                ui->onDialog<TFormPermisUsr>(closeWithoutChoosing);
                click(d.BitBtnPermissoes);
            });
            f->mdi->menuItem(QStringLiteral("Cadastrodeusurios1"))->trigger();
        }
        QUINTOR_VERIFY_UI(*ui);
        // PERMGRP stays empty and PERMUSER keeps its single row with its original values, so
        // closing wrote nothing for the focused item.
        QCOMPARE(current, primeiro);  // the focus made it current
        QCOMPARE(rowCount(QStringLiteral("PERMGRP")), 0);
        QCOMPARE(rowCount(QStringLiteral("PERMUSER")), 1);
        QCOMPARE(perm(QStringLiteral("PERMUSER"), QStringLiteral("CMATRICULA"), QStringLiteral("000001"), primeiro),
                 QStringLiteral("TTT0"));
    }

    // Edits of fixed-form content are as wide as that content, not as wide as the form.
    void maskedEditsFitTheirContent()
    {
        ScopedScriptedUi ui;
        ui->onDialog<TFormCadUsers>([&](TFormCadUsers &d) {
            // Each edit is paired with the text it holds in full, written with 9 for any digit.
            const QList<QPair<DBEdit *, QString>> edits{{d.DBEditCEP, QStringLiteral("99.999-999")},
                                                        {d.DBEditTelefone, QStringLiteral("(999) 999-9999")},
                                                        {d.DBEditCPF, QStringLiteral("999.999.999-99")},
                                                        {d.DBEditDtNascto, QStringLiteral("99/99/9999")},
                                                        {d.DBEditDataExpiracao, QStringLiteral("99/99/9999")}};
            for (const auto &[edit, content] : edits) {
                const int text = edit->fontMetrics().horizontalAdvance(content);
                // The maximum width must exceed the content's advance but stay under twice it, for
                // example between 70 and 140 pixels for a text 70 pixels wide; the edit's name is
                // reported on failure.
                QVERIFY2(edit->maximumWidth() > text && edit->maximumWidth() < 2 * text, qPrintable(edit->objectName()));
            }
        });
        f->mdi->menuItem(QStringLiteral("Cadastrodeusurios1"))->trigger();
        QUINTOR_VERIFY_UI(*ui);
    }
};

// The tests run under QuintorApplication rather than the plain main of the other files;
// errorsFromRealScreens relies on the global handler that errors reach through its notify().
QUINTOR_DB_TEST_MAIN_WITH_APP(QuintorApplication, TestUsers)
#include "tst_users.moc"
