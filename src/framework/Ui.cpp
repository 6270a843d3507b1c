/*
 * Implements the ui() seam and the real Qt-based version behind it. ui() returns the Ui installed
 * by setUi or, when none is, a RealUi created on first use. RealUi's three file dialogs all go
 * through runFileDialog, which calls prepareFileDialog; that applies the name-only icon provider
 * and takes its start from fileDialogStartPath. The protected folder is process-wide state set by
 * setFileDialogProtectedFolder and read again by each dialog.
 */
#include "framework/Ui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace quintor {

Ui::~Ui() = default;

namespace {

// Not owned; setUi only swaps the pointer.
Ui *g_installed = nullptr;

RealUi &realUi()
{
    static RealUi instance;
    return instance;
}

// Only these four buttons get new texts; any other button gets an empty string and keeps Qt's
// text.
QString buttonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Yes: return QStringLiteral("&Sim");
    case QMessageBox::No: return QStringLiteral("&Não");
    case QMessageBox::Cancel: return QStringLiteral("Cancelar");
    default: return QString();
    }
}

QString &protectedFolder()
{
    // Empty means nothing is protected, because isInside returns false for an empty folder.
    static QString folder;
    return folder;
}

// Icons and type names from the name alone: Qt's default provider reads the first bytes of a
// file whose name it does not recognise (a database's -wal or -shm file, for one).
class NameOnlyIconProvider : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo &info) const override
    {
        return QFileIconProvider::icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
    }
    using QFileIconProvider::icon;
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QStringLiteral("Pasta");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo %1").arg(suffix.toUpper());
    }
};

bool isInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // Both paths are made absolute and cleaned so relative or "a/../b" forms compare equal to the
    // folder.
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The added "/" stops a sibling with a longer name matching: "/data/db2" is not inside
    // "/data/db".
    return p.compare(f, Qt::CaseInsensitive) == 0 || p.startsWith(f + QLatin1Char('/'), Qt::CaseInsensitive);
}

} // namespace

void setFileDialogProtectedFolder(const QString &folder)
{
    protectedFolder() = folder;
}

QString fileDialogStartPath(const QString &requested)
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the documents folder itself is missing or inside the protected folder, the home folder
    // is used instead.
    if (documents.isEmpty() || isInside(documents, protectedFolder()))
        documents = QDir::homePath();
    if (requested.isEmpty())
        return documents;
    const QFileInfo info(requested);
    // A relative request is resolved against the documents folder, so "relatorio.pdf" becomes
    // documents/relatorio.pdf.
    const QString wanted = info.isRelative() ? QDir(documents).filePath(requested) : requested;
    if (!isInside(wanted, protectedFolder()))
        return wanted;
    // Keep a proposed file name, in the documents folder.
    const QFileInfo asked(wanted);
    // With "/data/db" protected, a request for "/data/db/x.csv" starts at documents/x.csv, while a
    // folder inside it starts at the documents folder.
    return asked.isDir() || asked.fileName().isEmpty() ? documents : QDir(documents).filePath(asked.fileName());
}

void prepareFileDialog(QFileDialog &dialog, const QString &requested)
{
    // Static so it outlives every dialog: the dialog keeps only a pointer to its icon provider.
    static NameOnlyIconProvider provider;
    // The icon provider and the name-only listing apply only to Qt's own dialog, not to a native
    // one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    dialog.setIconProvider(&provider);
    const QString start = fileDialogStartPath(requested);
    const QFileInfo info(start);
    if (info.isDir()) {
        dialog.setDirectory(start);
    } else {
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
}

Ui &ui()
{
    return g_installed ? *g_installed : realUi();
}

Ui *setUi(Ui *ui)
{
    // The previous Ui is returned so a test can put it back when it finishes.
    Ui *previous = g_installed;
    g_installed = ui;
    return previous;
}

QMessageBox::StandardButton RealUi::message(MessageKind kind, const QString &caption,
                                            const QString &text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case MessageKind::Warning: icon = QMessageBox::Warning; break;
    case MessageKind::Information: icon = QMessageBox::Information; break;
    case MessageKind::Question: icon = QMessageBox::Question; break;
    case MessageKind::Critical: icon = QMessageBox::Critical; break;
    }
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);  // database and typed texts are shown as they are, never as markup
    // The office's Windows boxes show Portuguese buttons whatever Qt's translations are.
    for (QAbstractButton *b : box.buttons()) {
        const QString t = buttonText(box.standardButton(b));
        if (!t.isEmpty())
            b->setText(t);
    }
    // NoButton leaves the default to Qt.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // Esc answers Cancel when present; a box with only OK closes with OK; other sets get no escape
    // button here.
    if (buttons.testFlag(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons == QMessageBox::Ok)
        box.setEscapeButton(QMessageBox::Ok);
    const int answer = box.exec();
    // For standard buttons exec() returns the value of the button clicked, so the cast gives that
    // button back.
    return static_cast<QMessageBox::StandardButton>(answer);
}

int RealUi::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

namespace {

QString runFileDialog(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                      QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode,
                      QString *selectedFilter = nullptr)
{
    // No folder is given here; prepareFileDialog sets the start after the protected-folder check.
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    prepareFileDialog(dialog, dir);
    // An empty filter text leaves Qt's first filter selected.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // A cancel returns an empty string and leaves *selectedFilter unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    // value(0) gives an empty string if nothing was selected.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString RealUi::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter)
{
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString RealUi::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter, QString *selectedFilter)
{
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile, selectedFilter);
}

QString RealUi::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return runFileDialog(parent, caption, dir, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
}

bool RealUi::printerSetup(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool RealUi::openExternally(const QString &filePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

void RealUi::beep()
{
    QApplication::beep();
}

} // namespace quintor
