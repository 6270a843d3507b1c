#pragma once
// A UI seam for tests: records every message, answers questions and file/printer dialogs
// from queues, and runs modal dialogs through callbacks instead of blocking in exec().
//
//   quintor::ScopedScriptedUi scripted;                // installed until the end of scope
//   scripted->answer(QMessageBox::Yes);                // the next question gets "Sim"
//   scripted->onDialog<TFormDlgFiltro>([](TFormDlgFiltro &d) { ...; d.accept(); });
//   ... drive the screen ...
//   QCOMPARE(scripted->messages().last().text, "Registro gravado.");
//   QUINTOR_VERIFY_UI(*scripted);                      // no unexpected question or dialog
//
// A question, dialog or file dialog that arrives with nothing queued for it is a failure
// of the test: it is recorded (failures()), written to the log at once, answered with the
// safest choice (Cancel/No, rejected, cancelled) and reported by QUINTOR_VERIFY_UI and by
// the scope guard's destructor. Nothing is thrown, because an exception must not cross
// Qt's event dispatch (the test usually reaches the box through a simulated click).

#include "framework/Ui.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace quintor {

struct UiMessage {
    MessageKind kind = MessageKind::Information;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton answer = QMessageBox::NoButton; // what the box returned
};

class ScriptedUi : public Ui {
public:
    using DialogHandler = std::function<void(QDialog &)>;

    // --- the script ---
    // The answer to the next question (a box with more than one button).
    void answer(QMessageBox::StandardButton button);
    // The handler of the next modal dialog. It runs with the dialog shown; it fills
    // controls and presses buttons. execDialog() returns the dialog's result afterwards
    // (a dialog the handler leaves open is rejected).
    void onDialog(DialogHandler handler);
    // Same, checking that the dialog is a T (a failure otherwise).
    template <typename T>
    void onDialog(std::function<void(T &)> handler)
    {
        onDialog([handler, this](QDialog &dialog) {
            if (T *typed = qobject_cast<T *>(&dialog))
                handler(*typed);
            else
                fail(QStringLiteral("dialog of class %1 arrived where %2 was expected")
                         .arg(QString::fromLatin1(dialog.metaObject()->className()),
                              QString::fromLatin1(T::staticMetaObject.className())));
        });
    }
    // The next file name a file or folder dialog returns ("" = the user cancelled). A save
    // dialog reports `selectedFilter` as the file type chosen (the first type of its list
    // when empty).
    void answerFileName(const QString &fileName, const QString &selectedFilter = QString());
    // The next answer of the printer set-up dialog.
    void answerPrinterSetup(bool accepted);

    // --- what happened ---
    const QList<UiMessage> &messages() const { return m_messages; }
    QStringList messageTexts() const;
    void clearMessages() { m_messages.clear(); }
    const QStringList &openedFiles() const { return m_opened; }
    const QStringList &fileDialogCaptions() const { return m_fileDialogCaptions; }
    int dialogCount() const { return m_dialogCount; }
    int beepCount() const { return m_beeps; }
    // Script errors: questions or dialogs with nothing queued, answers that are not among
    // the buttons offered. takeFailures() returns and forgets them.
    const QStringList &failures() const { return m_failures; }
    QStringList takeFailures();
    // Answers and handlers queued and never used.
    QStringList unusedScript() const;

    // --- Ui ---
    QMessageBox::StandardButton message(MessageKind kind, const QString &caption,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    int execDialog(QDialog &dialog) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter, QString *selectedFilter = nullptr) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    bool printerSetup(QPrinter &printer, QWidget *parent) override;
    bool openExternally(const QString &filePath) override;
    void beep() override;

    void fail(const QString &what);

private:
    QString nextFileName(const QString &caption);

    std::deque<QMessageBox::StandardButton> m_answers;
    std::deque<DialogHandler> m_dialogHandlers;
    std::deque<QString> m_fileNames;
    std::deque<QString> m_selectedFilters;  // beside m_fileNames, one per name
    QString m_lastSelectedFilter;
    std::deque<bool> m_printerAnswers;
    QList<UiMessage> m_messages;
    QStringList m_opened;
    QStringList m_fileDialogCaptions;
    QStringList m_failures;
    int m_dialogCount = 0;
    int m_beeps = 0;
};

// Installs a ScriptedUi for the lifetime of the object and restores the previous seam.
class ScopedScriptedUi {
public:
    ScopedScriptedUi();
    ~ScopedScriptedUi();
    ScopedScriptedUi(const ScopedScriptedUi &) = delete;
    ScopedScriptedUi &operator=(const ScopedScriptedUi &) = delete;

    ScriptedUi &get() { return m_ui; }
    ScriptedUi *operator->() { return &m_ui; }
    ScriptedUi &operator*() { return m_ui; }

private:
    ScriptedUi m_ui;
    Ui *m_previous;
};

} // namespace quintor

// In a Qt test: fails the test when the scripted seam met a question or dialog it had no
// answer for, or holds answers that were never asked for.
#define QUINTOR_VERIFY_UI(scripted)                                                          \
    do {                                                                                     \
        const QStringList quintorUiProblems_ = (scripted).takeFailures() + (scripted).unusedScript(); \
        QVERIFY2(quintorUiProblems_.isEmpty(), qPrintable(quintorUiProblems_.join(QLatin1String("; ")))); \
    } while (false)
