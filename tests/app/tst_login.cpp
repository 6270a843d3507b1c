// The login: its refusals and their messages, the forced password change, the menu state
// that follows the user's permission rows, a second login, a cancelled change of user, and
// passwords set through the dialogs that compare equal at the next login on both backends.
#include "AppTestSupport.h"

#include "app/MainMenu.h"
#include "app/Permissoes.h"
#include "app/QuintorApplication.h"
#include "app/TFormDlgAlterarSenha.h"
#include "framework/ComFuncoes.h"
#include "framework/TFormCadPadrao.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>

using namespace quintor;
using test::AppFixture;
using test::scalar;

// One AppFixture serves every test. init rebuilds the users before each test, while permission
// rows added by a test stay in place for the tests after it.
class TestLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // Object names of the enabled, non-separator actions at every menu level, in menu order. This
    // is the same order transacoesDoMenu gives, so lists compare directly.
    QStringList enabledNames() const
    {
        QStringList names;
        for (QAction *a : allMenuActions(f->mdi->menuBar()))
            if (!isSeparatorItem(a) && a->isEnabled())
                names << a->objectName();
        return names;
    }

    // Fills and confirms the password change dialog.
    static void alterarSenha(TFormDlgAlterarSenha &d, const QString &atual, const QString &nova, const QString &conf)
    {
        // Clicking OK either closes the dialog or leaves it open with a message, and callers check
        // visibility to tell which.
        d.EditSenhaAtual->setText(atual);
        d.EditNovaSenha->setText(nova);
        d.EditConfirmacao->setText(conf);
        QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { f = std::make_unique<AppFixture>(); }
    void cleanupTestCase() { f.reset(); }

    // Recreated before each test so password changes and flags from one test do not leak into the
    // next.
    void init()
    {
        f->clearUsers();
        const QDate today = QDate::currentDate();
        // A user without an explicit group gets G1; the acceptance checks rely on this.
        f->addUser({QStringLiteral("000001"), QStringLiteral("segredo")});
        f->addUser({QStringLiteral("000002"), QStringLiteral("outra"), QStringLiteral("G2")});
        // The fourth value is the blocked flag, the fifth the forced-change flag, and the sixth
        // the password's expiry date.
        f->addUser({QStringLiteral("BLOQ"), QStringLiteral("segredo"), QStringLiteral("G1"), QStringLiteral("S")});
        f->addUser({QStringLiteral("ONTEM"), QStringLiteral("segredo"), QStringLiteral("G1"), QStringLiteral("N"),
                    QStringLiteral("N"), today.addDays(-1)});
        f->addUser({QStringLiteral("HOJE"), QStringLiteral("segredo"), QStringLiteral("G1"), QStringLiteral("N"),
                    QStringLiteral("N"), today});
        f->addUser({QStringLiteral("TROCA"), QStringLiteral("antiga"), QStringLiteral("G1"), QStringLiteral("N"),
                    QStringLiteral("S")});
        // Clears the login, so each test starts with nobody logged in.
        f->dm->setLoginIdentity({});
    }

    void refusalsAndAcceptance_data()
    {
        QTest::addColumn<QString>("matricula");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::newRow("unknown user") << "999999" << "segredo" << "Matrícula do usuário inválida!";
        // The registration is not trimmed, so "BLOQ " matches no user.
        QTest::newRow("registration with a trailing blank") << "BLOQ " << "segredo" << "Matrícula do usuário inválida!";
        // Password comparison is case-sensitive: "Segredo" is refused.
        QTest::newRow("wrong password") << "000001" << "Segredo" << "Senha do usuário inválida!";
        QTest::newRow("blocked") << "BLOQ" << "segredo" << "Acesso não permitido!";
        // The password is checked before the blocked flag, so a blocked user with a wrong password
        // hears about the password.
        QTest::newRow("blocked, wrong password first") << "BLOQ" << "x" << "Senha do usuário inválida!";
        QTest::newRow("expired yesterday") << "ONTEM" << "segredo" << "Senha do usuário expirou.";
        // A password is valid through its expiry day and refused only the day after.
        QTest::newRow("expires today") << "HOJE" << "segredo" << "";
        // Blanks and tabs around the typed password are ignored.
        QTest::newRow("blanks around the password") << "000001" << "  segredo \t" << "";
        QTest::newRow("plain") << "000001" << "segredo" << "";
    }
    void refusalsAndAcceptance()
    {
        QFETCH(QString, matricula);
        QFETCH(QString, senha);
        QFETCH(QString, message);
        // A marker value, so a refused login can be shown to leave the status panel untouched.
        f->mdi->Panel0->setText(QStringLiteral("antes"));
        ScopedScriptedUi ui;
        const bool ok = f->login(*ui, matricula, senha);
        QUINTOR_VERIFY_UI(*ui);
        if (message.isEmpty()) {
            QVERIFY(ok);
            QVERIFY(ui->messages().isEmpty());
            QCOMPARE(f->dm->loginIdentity().matricula, matricula);
            QCOMPARE(f->dm->loginIdentity().codGrupo, QStringLiteral("G1"));
            QCOMPARE(f->mdi->Panel0->text(), matricula);
            // After a login the users query is positioned on the logged-in user.
            QCOMPARE(f->dm->QueryUsers().fieldValue(QStringLiteral("CMATRICULA")).toString(), matricula);
        } else {
            QVERIFY(!ok);
            // A refusal leaves the dialog open, and the fixture's handler then cancels it.
            QVERIFY(f->lastLoginStayedOpen());
            QCOMPARE(ui->messageTexts(), QStringList{message});
            QCOMPARE(ui->messages().first().kind, MessageKind::Warning);
            QCOMPARE(ui->messages().first().caption, QStringLiteral("Atenção"));
            QVERIFY(!f->dm->loginIdentity().isSet());
            // The panel keeps the marker, since a refused login shows no user.
            QCOMPARE(f->mdi->Panel0->text(), QStringLiteral("antes"));
        }
    }

    void forcedChange_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    void forcedChange()
    {
        QFETCH(bool, accept);
        ScopedScriptedUi ui;
        ui->onDialog<TFormSenhaAcesso>([&](TFormSenhaAcesso &d) {
            d.EditMatricula->setText(QStringLiteral("TROCA"));
            d.EditSenha->setText(QStringLiteral("antiga"));
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        });
        ui->onDialog<TFormDlgAlterarSenha>([&](TFormDlgAlterarSenha &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Alterar Senha de Acesso"));
            if (accept)
                alterarSenha(d, QStringLiteral("antiga"), QStringLiteral("nova"), QStringLiteral("nova"));
            else
                QTest::mouseClick(d.BitBtnCancelar, Qt::LeftButton);
        });
        // The login succeeds even when the forced change is cancelled. Only the flag below records
        // the difference.
        QVERIFY(f->mdi->MudardeUsuario());  // the login goes on either way
        QUINTOR_VERIFY_UI(*ui);
        QVERIFY(ui->messages().isEmpty());
        QCOMPARE(f->dm->loginIdentity().matricula, QStringLiteral("TROCA"));
        // The flag clears only when the new password was saved.
        QCOMPARE(scalar(QStringLiteral("SELECT CFLAGALTERARSENHA FROM USUARIOS WHERE CMATRICULA = 'TROCA'")).toString(),
                 accept ? QStringLiteral("N") : QStringLiteral("S"));

        // The next login: with the new password and no question, or asked again.
        const int dialogs = ui->dialogCount();
        if (accept) {
            // After an accepted change, the old password is refused like any wrong one.
            QVERIFY(!f->login(*ui, QStringLiteral("TROCA"), QStringLiteral("antiga")));
            QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Senha do usuário inválida!")});
            QVERIFY(f->login(*ui, QStringLiteral("TROCA"), QStringLiteral("nova")));
            // Two login dialogs and no change dialog: the forced change is not asked again.
            QCOMPARE(ui->dialogCount(), dialogs + 2);
        } else {
            f->queueLogin(*ui, QStringLiteral("TROCA"), QStringLiteral("antiga"));
            // reject closes the change dialog as Cancelar would, and the login still goes ahead.
            ui->onDialog<TFormDlgAlterarSenha>([](TFormDlgAlterarSenha &d) { d.reject(); });
            QVERIFY(f->mdi->MudardeUsuario());
            // One login dialog plus the change dialog again, since the flag was left set.
            QCOMPARE(ui->dialogCount(), dialogs + 2);
        }
        QUINTOR_VERIFY_UI(*ui);
    }

    void menuFollowsPermissionRows()
    {
        // 000001 has no rows; 000002 has Cadastros1 denied, Moedas1 allowed, Sobre1 denied.
        f->addPermUser(QStringLiteral("000002"), QStringLiteral("Cadastros1"), QStringLiteral("1"));
        f->addPermUser(QStringLiteral("000002"), QStringLiteral("Moedas1"), QStringLiteral("0"));
        f->addPermUser(QStringLiteral("000002"), QStringLiteral("Sobre1"), QStringLiteral("1"));
        f->addPermUser(QStringLiteral("000001"), QStringLiteral("Sobre1"), QStringLiteral("0"));
        const QStringList every = transacoesDoMenu(f->mdi->menuBar());

        ScopedScriptedUi ui;
        QVERIFY(f->login(*ui, QStringLiteral("000002"), QStringLiteral("outra")));
        QStringList expected = every;
        expected.removeAll(QStringLiteral("Cadastros1"));
        expected.removeAll(QStringLiteral("Sobre1"));
        // Only the two denied items drop out. Cadastros1's sub-items keep their own enabled state,
        // and the parent's state is what hides them.
        QCOMPARE(enabledNames(), expected);
        // The disabled top-level item hides its whole sub-menu.
        QVERIFY(!f->mdi->menuItem(QStringLiteral("Cadastros1"))->isEnabled());
        QVERIFY(f->mdi->menuItem(QStringLiteral("Cadastros1"))->menu());

        // A second login as a user without rows starts from a clean state.
        QVERIFY(f->login(*ui, QStringLiteral("000001"), QStringLiteral("segredo")));
        // Denials from the previous user are not carried over: every item is enabled again.
        QCOMPARE(enabledNames(), every);
        QCOMPARE(f->mdi->Panel0->text(), QStringLiteral("000001"));
        QUINTOR_VERIFY_UI(*ui);
    }

    // A user stored without a password (NULL, or empty) got in with an empty password and
    // could cancel the change. He must now choose a password, and cancelling ends the login.
    void userWithoutPasswordMustChooseOne_data()
    {
        QTest::addColumn<QString>("stored");  // SQL of the stored password
        QTest::addColumn<bool>("accept");
        QTest::newRow("null, cancelled") << "NULL" << false;
        QTest::newRow("null, chosen") << "NULL" << true;
        QTest::newRow("empty, cancelled") << "''" << false;
        QTest::newRow("empty, chosen") << "''" << true;
    }
    void userWithoutPasswordMustChooseOne()
    {
        QFETCH(QString, stored);
        QFETCH(bool, accept);
        // %1 is NULL or '' as SQL text, so both ways of storing "no password" are covered.
        f->exec(QStringLiteral("INSERT INTO USUARIOS (CMATRICULA, CNOME, CCODGRUPO, CSENHAACESSO, CFLAGALTERARSENHA) "
                               "VALUES ('VAZIA', 'SEM SENHA', 'G1', %1, 'N')")
                    .arg(stored));
        ScopedScriptedUi ui;
        // Logs in first, so a cancelled attempt can be shown to keep this login.
        QVERIFY(f->login(*ui, QStringLiteral("000001"), QStringLiteral("segredo")));
        // An empty password is typed, which lets the user without a password get as far as the
        // forced change.
        f->queueLogin(*ui, QStringLiteral("VAZIA"), QString());
        ui->onDialog<TFormDlgAlterarSenha>([&](TFormDlgAlterarSenha &d) {
            // An empty new password is refused.
            alterarSenha(d, QString(), QString(), QString());
            QVERIFY(d.isVisible());
            if (accept)
                alterarSenha(d, QString(), QStringLiteral("escolhida"), QStringLiteral("escolhida"));
            else
                QTest::mouseClick(d.BitBtnCancelar, Qt::LeftButton);
        });
        // MudardeUsuario reports success only when a password was chosen.
        QCOMPARE(f->mdi->MudardeUsuario(), accept);
        QUINTOR_VERIFY_UI(*ui);
        QStringList messages{QStringLiteral("Nova senha deve ser informada.")};
        if (accept) {
            QCOMPARE(f->dm->loginIdentity().matricula, QStringLiteral("VAZIA"));
            // The stored value is the CodificaSenha encoding of the chosen password, not the plain
            // text.
            QCOMPARE(scalar(QStringLiteral("SELECT CSENHAACESSO FROM USUARIOS WHERE CMATRICULA = 'VAZIA'")).toString(),
                     CodificaSenha(QStringLiteral("escolhida")));
        } else {
            messages << QStringLiteral("O usuário deve cadastrar uma senha para acessar o sistema.");
            QVERIFY(f->lastLoginStayedOpen());
            // Cancelling ends this login attempt without touching the earlier one.
            QCOMPARE(f->dm->loginIdentity().matricula, QStringLiteral("000001"));  // the previous login stays
            QCOMPARE(f->mdi->Panel0->text(), QStringLiteral("000001"));
        }
        QCOMPARE(ui->messageTexts(), messages);
        if (accept) {
            // An empty password never gets in again.
            ui->clearMessages();
            // With a password now stored, an empty one is refused like any wrong password.
            QVERIFY(!f->login(*ui, QStringLiteral("VAZIA"), QString()));
            QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Senha do usuário inválida!")});
        }
        QUINTOR_VERIFY_UI(*ui);
    }

    // When the user's permission rows cannot be read, the login grants nothing: every menu
    // item disabled, and the registry screens without record rights.
    void unreadableRightsFailClosed()
    {
        ScopedScriptedUi ui;
        QVERIFY(f->login(*ui, QStringLiteral("000001"), QStringLiteral("segredo")));  // no rows: everything
        QVERIFY(!enabledNames().isEmpty());
        // Renaming PERMUSER makes reading the user's rights fail during the next login.
        f->exec(QStringLiteral("ALTER TABLE PERMUSER RENAME TO PERMUSER_FORA"));
        const bool ok = f->login(*ui, QStringLiteral("000002"), QStringLiteral("outra"));
        // Restored before any assertion, so a failed check, which returns at once, cannot leave
        // the table renamed for later tests.
        f->exec(QStringLiteral("ALTER TABLE PERMUSER_FORA RENAME TO PERMUSER"));
        QVERIFY(!ok);
        // Exactly one message: the database error, shown as a warning.
        QCOMPARE(ui->messages().size(), 1);  // the database's error
        QCOMPARE(ui->messages().first().kind, MessageKind::Warning);
        // Every item is disabled, including those the previous login had enabled.
        QCOMPARE(enabledNames(), QStringList());
        // Registry screens also deny insert, change and delete, both with a transaction name and
        // without one.
        TFormCadPadrao screen(QStringLiteral("Cadastro"), QStringLiteral("Clientes1"));
        QVERIFY(!screen.CanInsert && !screen.CanAltera && !screen.CanDelete);
        TFormCadPadrao semTransacao(QStringLiteral("Cadastro"), QString());
        QVERIFY(!semTransacao.CanInsert && !semTransacao.CanAltera && !semTransacao.CanDelete);
        // Readable again, the next login follows the rows.
        QVERIFY(f->login(*ui, QStringLiteral("000001"), QStringLiteral("segredo")));
        QCOMPARE(enabledNames(), transacoesDoMenu(f->mdi->menuBar()));
        QUINTOR_VERIFY_UI(*ui);
    }

    void progressBarStepsOncePerMenuItem()
    {
        ScopedScriptedUi ui;
        // The sentinels of -1 reveal whether the handler ran at all.
        int maximum = -1, value = -1;
        bool visible = false;
        ui->onDialog<TFormSenhaAcesso>([&](TFormSenhaAcesso &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Senha de Acesso"));
            QCOMPARE(d.LabelTitulo->text(), QStringLiteral("Acesso ao Sistema"));
            QCOMPARE(d.EditMatricula->maxLength(), 6);
            QCOMPARE(d.EditSenha->echoMode(), QLineEdit::Password);
            d.EditSenha->setText(QStringLiteral("abc"));
            QCOMPARE(d.EditSenha->displayText(), QStringLiteral("***"));  // masked with asterisks
            QCOMPARE(d.BitBtnOK->text(), QStringLiteral("OK"));
            QVERIFY(d.BitBtnOK->isDefault());
            QCOMPARE(d.BitBtnCancelar->text(), QStringLiteral("Cancelar"));
            QVERIFY(!d.ProgressBar1->isVisible());
            d.EditMatricula->setText(QStringLiteral("000001"));
            d.EditSenha->setText(QStringLiteral("segredo"));
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
            // Read right after OK while the dialog object still exists. A successful login has by
            // then run the bar to its end.
            maximum = d.ProgressBar1->maximum();
            value = d.ProgressBar1->value();
            visible = d.LabelVerificando->isVisibleTo(&d);
        });
        QVERIFY(f->mdi->MudardeUsuario());
        // The maximum counts every menu action, separators included, and the final value equals
        // it, so there is one step per item.
        QCOMPARE(maximum, int(allMenuActions(f->mdi->menuBar()).size()));
        QVERIFY(maximum > 120);  // every item at all levels, separators included
        QCOMPARE(value, maximum);
        QVERIFY(visible);
    }

    void cancelledChangeOfUserKeepsTheLogin()
    {
        // Consultas1 is denied to 000001, so the enabled list after the first login already lacks
        // it.
        f->addPermUser(QStringLiteral("000001"), QStringLiteral("Consultas1"), QStringLiteral("1"));
        ScopedScriptedUi ui;
        QVERIFY(f->login(*ui, QStringLiteral("000001"), QStringLiteral("segredo")));
        const QStringList before = enabledNames();

        // Another user typed, refused, then the dialog cancelled.
        QVERIFY(!f->login(*ui, QStringLiteral("000002"), QStringLiteral("errada")));
        QVERIFY(!f->login(*ui, QStringLiteral("XXXX"), QStringLiteral("x")));
        QCOMPARE(f->dm->loginIdentity().matricula, QStringLiteral("000001"));
        QCOMPARE(f->mdi->Panel0->text(), QStringLiteral("000001"));
        // The users query still holds just the logged-in user's row, and the permissions query
        // still points at that user.
        QCOMPARE(f->dm->QueryUsers().recordCount(), 1);
        QCOMPARE(f->dm->QueryUsers().fieldValue(QStringLiteral("CMATRICULA")).toString(), QStringLiteral("000001"));
        QCOMPARE(f->dm->QueryPermisUser().fieldValue(QStringLiteral("CMATRICULA")).toString(), QStringLiteral("000001"));
        // The menu state is unchanged and Consultas1 stays denied.
        QCOMPARE(enabledNames(), before);
        QVERIFY(!enabledNames().contains(QStringLiteral("Consultas1")));
    }

    void passwordChangeMessages_data()
    {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("confirmacao");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        // Kinds are stored as ints so they fit a test-data column. Rows with an empty message do
        // not use the kind.
        const int warn = int(MessageKind::Warning), info = int(MessageKind::Information);
        // A new password made only of blanks counts as empty.
        QTest::newRow("new password empty") << "segredo" << "   " << "   " << "Nova senha deve ser informada." << warn;
        // Emptiness is checked before the current password, so this row reports the empty new
        // password.
        QTest::newRow("empty comes before a wrong current password")
            << "errada" << "" << "x" << "Nova senha deve ser informada." << warn;
        QTest::newRow("wrong current password") << "errada" << "nova" << "nova" << "Senha atual do usuário inválida!" << warn;
        // The confirmation is compared case-sensitively, and a mismatch is reported as
        // Information, not Warning.
        QTest::newRow("confirmation differs") << "segredo" << "nova" << "Nova" << "A senha digitada está incorreta." << info;
        // Eleven characters exceed the 10-character limit.
        QTest::newRow("longer than the column")
            << "segredo" << "12345678901" << "12345678901" << "A senha deve ter no máximo 10 caracteres." << warn;
        // Control characters, tab included, are stripped like blanks, leaving nothing.
        QTest::newRow("only control characters")
            << "segredo" << QString::fromLatin1("\x01\t\x1f") << QString::fromLatin1("\x01\t\x1f")
            << "Nova senha deve ser informada." << warn;
        // Blanks around all three fields are ignored: " segredo" matches, and "nova " equals "
        // nova".
        QTest::newRow("accepted") << " segredo" << "nova " << " nova" << "" << 0;
        // A non-breaking space is not stripped, so it is a valid one-character password.
        QTest::newRow("a non-breaking space is a character")
            << "segredo" << QString(QChar(0xA0)) << QString(QChar(0xA0)) << "" << 0;
    }
    void passwordChangeMessages()
    {
        QFETCH(QString, atual);
        QFETCH(QString, nova);
        QFETCH(QString, confirmacao);
        QFETCH(QString, message);
        QFETCH(int, kind);
        // Sets the identity directly, so the change dialog runs without a login dialog first.
        f->dm->setLoginIdentity({QStringLiteral("000001"), QStringLiteral("G1")});
        ScopedScriptedUi ui;
        bool stayedOpen = false;
        ui->onDialog<TFormDlgAlterarSenha>([&](TFormDlgAlterarSenha &d) {
            alterarSenha(d, atual, nova, confirmacao);
            stayedOpen = d.isVisible();
        });
        // Triggering the menu action opens the change dialog that the handler fills.
        f->mdi->menuItem(QStringLiteral("AlterarSenha1"))->trigger();
        QUINTOR_VERIFY_UI(*ui);
        const QString stored = scalar(QStringLiteral("SELECT CSENHAACESSO FROM USUARIOS WHERE CMATRICULA = '000001'")).toString();
        if (message.isEmpty()) {
            QVERIFY(!stayedOpen);
            QVERIFY(ui->messages().isEmpty());
            QCOMPARE(stored, CodificaSenha(nova));
            QVERIFY(!stored.isEmpty());
        } else {
            QVERIFY(stayedOpen);
            QCOMPARE(ui->messageTexts(), QStringList{message});
            QCOMPARE(int(ui->messages().first().kind), kind);
            // On any refusal the stored password is still the encoding of "segredo".
            QCOMPARE(stored, CodificaSenha(QStringLiteral("segredo")));
        }
    }

    // Passwords whose stored form holds characters above code 255 come back from the
    // database unchanged and log in.
    void passwordsRoundTrip_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::newRow("ten characters") << "abcdefghij";
        QTest::newRow("accents") << "ÁéÇõü ção";
        QTest::newRow("signs") << "!@#$%&*()~";
        QTest::newRow("euro and quote") << "€'\"\\;--";
        QTest::newRow("digits") << "0123456789";
    }
    void passwordsRoundTrip()
    {
        QFETCH(QString, senha);
        f->dm->setLoginIdentity({QStringLiteral("000001"), QStringLiteral("G1")});
        ScopedScriptedUi ui;
        ui->onDialog<TFormDlgAlterarSenha>(
            [&](TFormDlgAlterarSenha &d) { alterarSenha(d, QStringLiteral("segredo"), senha, senha); });
        // Calls the handler directly instead of triggering the menu action.
        f->mdi->AlterarSenha();
        QVERIFY(ui->messages().isEmpty());
        const QString stored = scalar(QStringLiteral("SELECT CSENHAACESSO FROM USUARIOS WHERE CMATRICULA = '000001'")).toString();
        QCOMPARE(stored, CodificaSenha(senha));
        // Every character of the stored form is above 255. Comparing it with CodificaSenha
        // therefore shows that the backend returned it unchanged.
        QVERIFY(std::all_of(stored.begin(), stored.end(), [](QChar c) { return c.unicode() > 255; }));
        // The plain password logs in, which proves the stored encoding round-trips.
        QVERIFY(f->login(*ui, QStringLiteral("000001"), senha));
        QUINTOR_VERIFY_UI(*ui);
    }

    void newPasswordRules_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("problem");
        // Exactly 10 characters is the maximum allowed.
        QTest::newRow("ten") << "1234567890" << "";
        // Surrounding blanks are trimmed before counting, so this is still 10 characters.
        QTest::newRow("ten inside blanks") << "  1234567890  " << "";
        QTest::newRow("eleven") << "12345678901" << "A senha deve ter no máximo 10 caracteres.";
        // A single character near the top of the plane's letters is refused.
        QTest::newRow("last letters of the plane")
            << QString(QChar(0xD7F0)) << "A senha contém caracteres que não podem ser usados.";
        // A character outside the Basic Multilingual Plane is refused, even after an ordinary
        // letter.
        QTest::newRow("outside the plane") << QString::fromUtf8("a\xF0\x9F\x98\x80")
                                           << "A senha contém caracteres que não podem ser usados.";
        // A Hangul syllable is accepted.
        QTest::newRow("hangul") << QString(QChar(0xAC00)) << "";
    }
    void newPasswordRules()
    {
        QFETCH(QString, senha);
        QFETCH(QString, problem);
        // An empty result means the password is acceptable; otherwise the result is the message
        // shown to the user.
        QCOMPARE(problemaNaNovaSenha(senha), problem);
    }
};

QUINTOR_DB_TEST_MAIN_WITH_APP(QuintorApplication, TestLogin)
#include "tst_login.moc"
