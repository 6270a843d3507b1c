/*
 * Implements the test UI seam: each Ui call takes the front of its own FIFO queue (answers, dialog
 * handlers, file names with their filters, printer answers) and records what it was asked. A call
 * that finds its queue empty is logged through fail() and given a cancelling result.
 * ScopedScriptedUi installs its seam through setUi on construction, restores the previous one on
 * destruction, and logs failures nobody took.
 */
#include "framework/ScriptedUi.h"

#include <QDebug>
#include <QPointer>

namespace quintor {

namespace {

QString kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("warning");
    case MessageKind::Information: return QStringLiteral("information");
    case MessageKind::Question: return QStringLiteral("question");
    case MessageKind::Critical: return QStringLiteral("critical");
    }
    return QString();
}

int buttonCount(QMessageBox::StandardButtons buttons)
{
    int n = 0;
    // Each pass clears the lowest set bit, so the loop runs once per button: Yes|No
    // (0x4000|0x10000) counts 2.
    for (unsigned v = buttons.toInt(); v; v &= v - 1)
        ++n;
    return n;
}

QMessageBox::StandardButton safestButton(QMessageBox::StandardButtons buttons)
{
    // Prefers the answer that backs out: Yes|No|Cancel gives Cancel, Yes|No gives No, and a set
    // holding none of the four gives NoButton.
    for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort,
                                          QMessageBox::Ok})
        if (buttons.testFlag(b))
            return b;
    return QMessageBox::NoButton;
}

} // namespace

void ScriptedUi::answer(QMessageBox::StandardButton button) { m_answers.push_back(button); }

void ScriptedUi::onDialog(DialogHandler handler) { m_dialogHandlers.push_back(std::move(handler)); }

void ScriptedUi::answerFileName(const QString &fileName, const QString &selectedFilter)
{
    m_fileNames.push_back(fileName);
    m_selectedFilters.push_back(selectedFilter);
}

void ScriptedUi::answerPrinterSetup(bool accepted) { m_printerAnswers.push_back(accepted); }

QStringList ScriptedUi::messageTexts() const
{
    QStringList texts;
    for (const UiMessage &m : m_messages)
        texts << m.text;
    return texts;
}

QStringList ScriptedUi::takeFailures()
{
    QStringList f = m_failures;
    m_failures.clear();
    return f;
}

QStringList ScriptedUi::unusedScript() const
{
    QStringList unused;
    if (!m_answers.empty())
        unused << QStringLiteral("%1 answer(s) to questions never asked").arg(m_answers.size());
    if (!m_dialogHandlers.empty())
        unused << QStringLiteral("%1 dialog handler(s) never used").arg(m_dialogHandlers.size());
    if (!m_fileNames.empty())
        unused << QStringLiteral("%1 file name(s) never asked for").arg(m_fileNames.size());
    if (!m_printerAnswers.empty())
        unused << QStringLiteral("%1 printer answer(s) never used").arg(m_printerAnswers.size());
    return unused;
}

void ScriptedUi::fail(const QString &what)
{
    m_failures << what;
    qWarning().noquote() << "ScriptedUi:" << what;
}

QMessageBox::StandardButton ScriptedUi::message(MessageKind kind, const QString &caption,
                                                const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    UiMessage m{kind, caption, text, buttons, defaultButton, QMessageBox::NoButton};
    // A box with zero or one button is a notice, not a question: it takes no queued answer and
    // returns its own buttons value (Ok for Ok alone, NoButton for none).
    if (buttonCount(buttons) <= 1) {
        m.answer = static_cast<QMessageBox::StandardButton>(buttons.toInt());
    } else if (m_answers.empty()) {
        fail(QStringLiteral("unexpected %1 \"%2\": %3 (no answer queued)")
                 .arg(kindName(kind), caption, text));
        m.answer = safestButton(buttons);
    } else {
        const QMessageBox::StandardButton a = m_answers.front();
        m_answers.pop_front();
        // An answer the box does not offer is still used up, so later answers stay matched to
        // later questions.
        if (!buttons.testFlag(a)) {
            fail(QStringLiteral("answer %1 is not a button of the question: %2")
                     .arg(int(a))
                     .arg(text));
            m.answer = safestButton(buttons);
        } else {
            m.answer = a;
        }
    }
    m_messages << m;
    return m.answer;
}

int ScriptedUi::execDialog(QDialog &dialog)
{
    ++m_dialogCount;
    if (m_dialogHandlers.empty()) {
        fail(QStringLiteral("unexpected modal dialog %1 \"%2\" (no handler queued)")
                 .arg(QString::fromLatin1(dialog.metaObject()->className()), dialog.windowTitle()));
        return QDialog::Rejected;
    }
    DialogHandler handler = std::move(m_dialogHandlers.front());
    m_dialogHandlers.pop_front();

    // The guard lets the steps below skip a dialog the handler destroyed.
    QPointer<QDialog> guard(&dialog);
    int result = QDialog::Rejected;
    const QMetaObject::Connection c =
        QObject::connect(&dialog, &QDialog::finished, [&result](int r) { result = r; });
    dialog.setResult(QDialog::Rejected);
    dialog.show(); // what exec() does first: the dialog's show handlers run
    handler(dialog);
    if (guard) {
        // Rejecting a dialog that is still open emits finished while the connection is live, so
        // result turns Rejected; disconnecting afterwards keeps later closes from writing to this
        // finished local.
        if (guard->isVisible())
            guard->reject();
        QObject::disconnect(c);
    }
    return result;
}

QString ScriptedUi::nextFileName(const QString &caption)
{
    m_fileDialogCaptions << caption;
    if (m_fileNames.empty()) {
        fail(QStringLiteral("unexpected file dialog \"%1\" (no file name queued)").arg(caption));
        // Cleared so that saveFileName falls back to the first filter of its list after an
        // unanswered dialog.
        m_lastSelectedFilter.clear();
        return QString();
    }
    const QString name = m_fileNames.front();
    m_fileNames.pop_front();
    // Filters are queued in step with names, so the front filter belongs to the name just taken.
    m_lastSelectedFilter = m_selectedFilters.front();
    m_selectedFilters.pop_front();
    return name;
}

QString ScriptedUi::openFileName(QWidget *, const QString &caption, const QString &, const QString &)
{
    return nextFileName(caption);
}

QString ScriptedUi::saveFileName(QWidget *, const QString &caption, const QString &, const QString &filter,
                                 QString *selectedFilter)
{
    const QString name = nextFileName(caption);
    if (selectedFilter)
        *selectedFilter = m_lastSelectedFilter.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0)
                                                         : m_lastSelectedFilter;
    return name;
}

QString ScriptedUi::existingDirectory(QWidget *, const QString &caption, const QString &)
{
    return nextFileName(caption);
}

bool ScriptedUi::printerSetup(QPrinter &, QWidget *)
{
    if (m_printerAnswers.empty()) {
        fail(QStringLiteral("unexpected printer set-up dialog (no answer queued)"));
        // A set-up dialog with no queued answer counts as cancelled.
        return false;
    }
    const bool a = m_printerAnswers.front();
    m_printerAnswers.pop_front();
    return a;
}

bool ScriptedUi::openExternally(const QString &filePath)
{
    // Only records the path; nothing is launched, and the call always reports success.
    m_opened << filePath;
    return true;
}

void ScriptedUi::beep() { ++m_beeps; }

ScopedScriptedUi::ScopedScriptedUi() : m_previous(setUi(&m_ui)) {}

ScopedScriptedUi::~ScopedScriptedUi()
{
    setUi(m_previous);
    const QStringList problems = m_ui.failures();
    // Failures already taken by QUINTOR_VERIFY_UI are gone by now, so only the unreported ones are
    // logged.
    if (!problems.isEmpty())
        qCritical().noquote() << "ScriptedUi: unreported script failures:" << problems.join(QLatin1String("; "));
}

} // namespace quintor
