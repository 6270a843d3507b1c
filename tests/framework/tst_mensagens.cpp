// The standard message boxes and the scripted UI seam that tests drive screens with.

#include "framework/Mensagens.h"
#include "framework/ScriptedUi.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace quintor;

namespace {

// A small dialog as screens build them: a line edit and OK/Cancel.
class NameDialog : public QDialog {
    Q_OBJECT
public:
    // The OK button does not close the dialog directly. An empty name raises a warning and the
    // dialog stays open. Otherwise the user is asked to confirm, and the dialog accepts only if
    // that question returns true. A test driving it therefore sees one or two boxes recorded in
    // order.
    NameDialog()
    {
        setWindowTitle(QStringLiteral("Nome"));
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(edit);
        layout->addWidget(buttons);
        // The accepted signal only calls this lambda, so after an empty-name warning, or a false
        // answer to "Gravar?", the dialog stays visible.
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (edit->text().isEmpty())
                MsgAtencao(QStringLiteral("Informe o nome."));
            else if (MsgConfirma(QStringLiteral("Gravar?")))
                accept();
        });
        // Cancel rejects straight away and asks no question.
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    // Counts show events so a handler can check that the dialog was shown exactly once before the
    // handler ran, as a real exec() would do.
    void showEvent(QShowEvent *e) override
    {
        ++shown;
        QDialog::showEvent(e);
    }
    // Tests click this button to run the accepted lambda above.
    QPushButton *ok() const { return buttons->button(QDialogButtonBox::Ok); }

    QLineEdit *edit;
    QDialogButtonBox *buttons;
    // Starts at zero and increases by one on every show, including each later execDialog of the
    // same object.
    int shown = 0;
};

} // namespace

// Each slot builds its own ScopedScriptedUi, so every box, dialog and file request in that slot is
// recorded by the scripted UI and nothing is shown on screen.
class TstMensagens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boxes_data();
    void boxes();
    void msgConfirmaAnswers_data();
    void msgConfirmaAnswers();
    void msgConfirmaCancelaAnswers_data();
    void msgConfirmaCancelaAnswers();
    void unansweredQuestionFailsSafely();
    void answerNotOffered();
    void unusedScriptIsReported();
    void dialogDrivenByHandler();
    void dialogLeftOpenIsRejected();
    void dialogWithoutHandler();
    void dialogOfWrongClass();
    void deleteOnCloseDialog();
    void fileAndPrinterDialogs();
    void scopeRestoresPreviousUi();
};

// Each row names the function to call, the flags to pass, and the expected kind, caption, button
// set and default button. With flags 0 the first button (Yes) is the default. MsgDefButton2 moves
// it to No, and for MsgConfirmaCancela MsgDefButton3 moves it to Cancel.
void TstMensagens::boxes_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    // Button sets are kept as ints so they compare directly with m.buttons.toInt() in boxes().
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    const int yesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QTest::newRow("MsgAtencao") << "MsgAtencao" << 0 << int(MessageKind::Warning)
                                << QString::fromUtf8("Atenção") << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("MsgInformacao") << "MsgInformacao" << 0 << int(MessageKind::Information)
                                   << QString::fromUtf8("Informação") << int(QMessageBox::Ok)
                                   << int(QMessageBox::Ok);
    QTest::newRow("MsgConfirma as callers call it")
        << "MsgConfirma" << int(MsgDefButton2) << int(MessageKind::Question)
        << QString::fromUtf8("Confirmação") << yesNo << int(QMessageBox::No);
    QTest::newRow("MsgConfirma without flag") << "MsgConfirma" << 0 << int(MessageKind::Question)
                                              << QString::fromUtf8("Confirmação") << yesNo
                                              << int(QMessageBox::Yes);
    QTest::newRow("MsgConfirmaCancela as callers call it")
        << "MsgConfirmaCancela" << 0 << int(MessageKind::Question) << QString::fromUtf8("Confirmação")
        << yesNoCancel << int(QMessageBox::Yes);
    QTest::newRow("MsgConfirmaCancela second default")
        << "MsgConfirmaCancela" << int(MsgDefButton2) << int(MessageKind::Question)
        << QString::fromUtf8("Confirmação") << yesNoCancel << int(QMessageBox::No);
    QTest::newRow("MsgConfirmaCancela third default")
        << "MsgConfirmaCancela" << int(MsgDefButton3) << int(MessageKind::Question)
        << QString::fromUtf8("Confirmação") << yesNoCancel << int(QMessageBox::Cancel);
}

void TstMensagens::boxes()
{
    QFETCH(QString, function);
    QFETCH(int, flags);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    // The scripted UI exists only until the end of this scope. It records each box as a UiMessage.
    ScopedScriptedUi scripted;
    // Runs of blanks, a newline and non-ASCII letters check that the text is recorded exactly as
    // passed.
    const QString text = QString::fromUtf8("Texto mostrado   sem mudança\nsegunda linha ção");
    if (function == QStringLiteral("MsgAtencao")) {
        MsgAtencao(text);
    } else if (function == QStringLiteral("MsgInformacao")) {
        MsgInformacao(text);
    } else if (function == QStringLiteral("MsgConfirma")) {
        // Question boxes need a scripted answer. Yes is a button of both Yes/No and Yes/No/Cancel,
        // so it is accepted whatever the flags are.
        scripted->answer(QMessageBox::Yes);
        MsgConfirma(text, flags);
    } else {
        scripted->answer(QMessageBox::Yes);
        MsgConfirmaCancela(text, flags);
    }
    // One call records exactly one message, including for the one-button boxes, which get no
    // scripted answer.
    QCOMPARE(scripted->messages().size(), 1);
    const UiMessage &m = scripted->messages().first();
    QCOMPARE(int(m.kind), kind);
    QCOMPARE(m.caption, caption);
    QCOMPARE(m.text, text);
    QCOMPARE(int(m.buttons.toInt()), buttons);
    QCOMPARE(int(m.defaultButton), defaultButton);
    QUINTOR_VERIFY_UI(*scripted);
}

void TstMensagens::msgConfirmaAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

void TstMensagens::msgConfirmaAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, result);
    ScopedScriptedUi scripted;
    scripted->answer(QMessageBox::StandardButton(answer));
    // MsgConfirma maps Yes to true and No to false. The record keeps the button that was actually
    // answered.
    QCOMPARE(MsgConfirma(QStringLiteral("Excluir?")), result);
    QCOMPARE(int(scripted->messages().first().answer), answer);
    QUINTOR_VERIFY_UI(*scripted);
}

void TstMensagens::msgConfirmaCancelaAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
    QTest::newRow("cancel") << int(QMessageBox::Cancel);
}

void TstMensagens::msgConfirmaCancelaAnswers()
{
    QFETCH(int, answer);
    ScopedScriptedUi scripted;
    scripted->answer(QMessageBox::StandardButton(answer));
    // MsgConfirmaCancela returns the chosen button itself, so each of the three scripted answers
    // comes back unchanged.
    QCOMPARE(int(MsgConfirmaCancela(QStringLiteral("Salvar as alterações?"))), answer);
    QUINTOR_VERIFY_UI(*scripted);
}

// With no scripted answer, a question logs an "unexpected question" warning, records a failure and
// returns the cautious result: false for MsgConfirma and Cancel for MsgConfirmaCancela.
void TstMensagens::unansweredQuestionFailsSafely()
{
    ScopedScriptedUi scripted;
    // ignoreMessage must be registered before the call that emits the warning; otherwise QTest
    // treats the warning as unexpected.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected question")));
    QCOMPARE(MsgConfirma(QStringLiteral("Excluir?")), false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected question")));
    QCOMPARE(MsgConfirmaCancela(QStringLiteral("Salvar?")), QMessageBox::Cancel);
    // Boxes with one button need no answer.
    MsgAtencao(QStringLiteral("Aviso"));
    // takeFailures drains the list. There are two failures, one per unanswered question, and the
    // first names its text. The warning box adds none but is still counted among the three
    // messages.
    const QStringList failures = scripted->takeFailures();
    QCOMPARE(failures.size(), 2);
    QVERIFY(failures.first().contains(QStringLiteral("Excluir?")));
    QCOMPARE(scripted->messages().size(), 3);
}

void TstMensagens::answerNotOffered()
{
    ScopedScriptedUi scripted;
    // Cancel is not a button of a Yes/No box. The mismatch is logged and recorded as a failure,
    // and MsgConfirma returns false.
    scripted->answer(QMessageBox::Cancel);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not a button")));
    QCOMPARE(MsgConfirma(QStringLiteral("Excluir?")), false);
    QCOMPARE(scripted->takeFailures().size(), 1);
}

// Answers, dialog handlers and file names are queued separately. unusedScript lists all three
// until each is consumed by a matching call below.
void TstMensagens::unusedScriptIsReported()
{
    ScopedScriptedUi scripted;
    scripted->answer(QMessageBox::Yes);
    scripted->onDialog([](QDialog &d) { d.accept(); });
    scripted->answerFileName(QStringLiteral("/tmp/a.pdf"));
    const QStringList unused = scripted->unusedScript();
    QCOMPARE(unused.size(), 3);
    // Used up, nothing is left over.
    QVERIFY(MsgConfirma(QStringLiteral("?")));
    NameDialog d;
    // execDialog consumes the queued handler, which accepts the dialog.
    QCOMPARE(ui().execDialog(d), int(QDialog::Accepted));
    // The queued file name is returned whatever caption, directory or filter is passed.
    QCOMPARE(ui().saveFileName(nullptr, QStringLiteral("Salvar"), QString(), QString()), QStringLiteral("/tmp/a.pdf"));
    QUINTOR_VERIFY_UI(*scripted);
}

void TstMensagens::dialogDrivenByHandler()
{
    ScopedScriptedUi scripted;
    NameDialog dialog;
    // The typed overload gives the handler a NameDialog directly. It runs while the dialog is
    // visible, at the point where exec() would block.
    scripted->onDialog<NameDialog>([&](NameDialog &d) {
        QCOMPARE(d.shown, 1);       // shown as exec() would
        QVERIFY(d.isVisible());
        // An empty name makes the OK lambda show the warning box. A one-button box needs no
        // answer, and the dialog stays open.
        QTest::mouseClick(d.ok(), Qt::LeftButton); // empty name: warning, stays open
        QVERIFY(d.isVisible());
        QTest::keyClicks(d.edit, QStringLiteral("Maria"));
        // The answer is queued inside the handler, just before the click that asks "Gravar?", so
        // that question is the one that consumes it.
        scripted->answer(QMessageBox::Yes);
        QTest::mouseClick(d.ok(), Qt::LeftButton);
    });
    QCOMPARE(ui().execDialog(dialog), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.edit->text(), QStringLiteral("Maria"));
    // messageTexts lists the boxes in the order they were shown, nested ones included.
    QCOMPARE(scripted->messageTexts(), QStringList({QStringLiteral("Informe o nome."), QStringLiteral("Gravar?")}));
    QCOMPARE(scripted->dialogCount(), 1);
    QUINTOR_VERIFY_UI(*scripted);

    // Answering No to the nested question keeps the dialog open; Cancel rejects it.
    scripted->onDialog([&](QDialog &) {
        scripted->answer(QMessageBox::No);
        QTest::mouseClick(dialog.ok(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(dialog.buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QCOMPARE(ui().execDialog(dialog), int(QDialog::Rejected));
    QUINTOR_VERIFY_UI(*scripted);
}

void TstMensagens::dialogLeftOpenIsRejected()
{
    ScopedScriptedUi scripted;
    NameDialog dialog;
    // This handler returns without closing the dialog. execDialog then rejects it and hides it.
    scripted->onDialog([](QDialog &d) { static_cast<NameDialog &>(d).edit->setText(QStringLiteral("x")); });
    QCOMPARE(ui().execDialog(dialog), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    // A custom code from done() is returned unchanged by execDialog.
    scripted->onDialog([](QDialog &d) { d.done(7); });
    QCOMPARE(ui().execDialog(dialog), 7);
    QUINTOR_VERIFY_UI(*scripted);
}

void TstMensagens::dialogWithoutHandler()
{
    ScopedScriptedUi scripted;
    NameDialog dialog;
    // With no handler queued, the warning names the dialog's window title, the dialog is rejected,
    // and one failure is recorded.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected modal dialog.*Nome")));
    QCOMPARE(ui().execDialog(dialog), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(scripted->takeFailures().size(), 1);
}

void TstMensagens::dialogOfWrongClass()
{
    ScopedScriptedUi scripted;
    bool ran = false;
    // A handler registered for NameDialog does not run on a plain QDialog. The mismatch is warned
    // about and recorded as a failure, and the dialog is rejected.
    scripted->onDialog<NameDialog>([&](NameDialog &) { ran = true; });
    QDialog plain;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("where NameDialog was expected")));
    QCOMPARE(ui().execDialog(plain), int(QDialog::Rejected));
    QVERIFY(!ran);
    QCOMPARE(scripted->takeFailures().size(), 1);
}

void TstMensagens::deleteOnCloseDialog()
{
    ScopedScriptedUi scripted;
    auto *dialog = new NameDialog;
    // Accepting this dialog closes it, which posts a deferred delete. execDialog must still return
    // Accepted.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QDialog> guard(dialog);
    scripted->onDialog([](QDialog &d) { d.accept(); });
    QCOMPARE(ui().execDialog(*dialog), int(QDialog::Accepted));
    // The DeferredDelete events are delivered here, so the QPointer turning null shows the dialog
    // was actually deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    QUINTOR_VERIFY_UI(*scripted);
}

void TstMensagens::fileAndPrinterDialogs()
{
    ScopedScriptedUi scripted;
    // File names are consumed in queue order by any file dialog: the first by saveFileName, the
    // second by openFileName. An empty string reads as a cancelled dialog.
    scripted->answerFileName(QStringLiteral("/tmp/planilha.xlsx"));
    scripted->answerFileName(QString()); // cancelled
    // Printer answers are queued the same way: true for the first printerSetup, false for the
    // second.
    scripted->answerPrinterSetup(true);
    scripted->answerPrinterSetup(false);
    QCOMPARE(ui().saveFileName(nullptr, QStringLiteral("Exportar"), QString(), QStringLiteral("*.xlsx")), QStringLiteral("/tmp/planilha.xlsx"));
    QCOMPARE(ui().openFileName(nullptr, QStringLiteral("Abrir"), QString(), QString()), QString());
    QPrinter printer;
    QVERIFY(ui().printerSetup(printer, nullptr));
    QVERIFY(!ui().printerSetup(printer, nullptr));
    // openExternally and beep need no scripted answer. They are only recorded: the path in
    // openedFiles and the beep in beepCount.
    QVERIFY(ui().openExternally(QStringLiteral("/tmp/planilha.xlsx")));
    ui().beep();
    QCOMPARE(scripted->fileDialogCaptions(), QStringList({QStringLiteral("Exportar"), QStringLiteral("Abrir")}));
    QCOMPARE(scripted->openedFiles(), QStringList({QStringLiteral("/tmp/planilha.xlsx")}));
    QCOMPARE(scripted->beepCount(), 1);
    QUINTOR_VERIFY_UI(*scripted);

    // Both queues are now empty. A further file or printer request warns, returns an empty name or
    // false, and adds a failure.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected file dialog")));
    QCOMPARE(ui().existingDirectory(nullptr, QStringLiteral("Pasta"), QString()), QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected printer")));
    QVERIFY(!ui().printerSetup(printer, nullptr));
    QCOMPARE(scripted->takeFailures().size(), 2);
}

void TstMensagens::scopeRestoresPreviousUi()
{
    // Outside any scope, ui() is the real implementation.
    QVERIFY(dynamic_cast<RealUi *>(&ui()));
    {
        // Scopes nest like a stack. Each one makes itself the current ui(), and on destruction
        // hands back the one it replaced.
        ScopedScriptedUi outer;
        QCOMPARE(&ui(), &outer.get());
        {
            ScopedScriptedUi inner;
            QCOMPARE(&ui(), &inner.get());
            // The message goes only to the innermost scope, so the outer scope still has none
            // after the inner one ends.
            MsgAtencao(QStringLiteral("interno"));
            QCOMPARE(inner->messages().size(), 1);
        }
        QCOMPARE(&ui(), &outer.get());
        QVERIFY(outer->messages().isEmpty());
    }
    QVERIFY(dynamic_cast<RealUi *>(&ui()));
}

QTEST_MAIN(TstMensagens)
#include "tst_mensagens.moc"
