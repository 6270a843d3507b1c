#pragma once
// The seam between the program and everything that waits for the person at the desk:
// message boxes, modal dialogs, file and printer dialogs, and opening a file in the
// desktop's own program. Screens never call QMessageBox, QDialog::exec(), QFileDialog,
// QPrintDialog or QDesktopServices directly; they call quintor::ui().
//
// The program runs on the real implementation (installed by default). Tests install a
// ScriptedUi (framework/ScriptedUi.h) that records every message, answers questions from
// a queue and drives modal dialogs through callbacks, so any screen runs offscreen.

#include <QMessageBox>
#include <QString>

class QDialog;
class QFileDialog;
class QPrinter;
class QWidget;

namespace quintor {

enum class MessageKind { Warning, Information, Question, Critical };

class Ui {
public:
    virtual ~Ui();

    // A modal message box. Returns the button pressed; a box with a single button returns
    // that button.
    virtual QMessageBox::StandardButton message(MessageKind kind, const QString &caption,
                                                const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;

    // Runs a dialog modally (in place of dialog.exec()) and returns its result
    // (QDialog::Accepted, QDialog::Rejected or the code given to done()).
    virtual int execDialog(QDialog &dialog) = 0;

    // File dialogs; an empty text means the user cancelled. `selectedFilter`, when given,
    // receives the file type the user chose (one entry of `filter`).
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter = nullptr) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption,
                                      const QString &dir) = 0;

    // The printer set-up dialog on `printer`; true when the user confirmed it.
    virtual bool printerSetup(QPrinter &printer, QWidget *parent) = 0;

    // Opens a file (a spreadsheet, a PDF) in the program the desktop associates with it.
    virtual bool openExternally(const QString &filePath) = 0;

    // The error beep of an edit that refuses a value.
    virtual void beep() = 0;
};

// The real implementation: Qt's dialogs, owned by the active window.
class RealUi : public Ui {
public:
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
};

// File dialogs never open the embedded database's files: on Linux a close() of such a file
// by the program drops its database locks. So a dialog never starts in the database's
// folder (nor in a relative or empty folder: those start in the user's documents folder),
// and it tells files apart by name only, never by reading their contents.
void setFileDialogProtectedFolder(const QString &folder);
// The folder (or file path) a dialog asked to start at `requested` really starts at.
QString fileDialogStartPath(const QString &requested);
// Prepares a (non-native) file dialog as above; RealUi's dialogs all go through it.
void prepareFileDialog(QFileDialog &dialog, const QString &requested);

// The installed implementation (the real one until setUi() installs another).
Ui &ui();
// Installs `ui` (not owned; nullptr restores the real one) and returns the previous one.
Ui *setUi(Ui *ui);

} // namespace quintor
