#include "framework/Ui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace quintor {

Ui::~Ui() = default;

namespace {

Ui *g_installed = nullptr;

RealUi &realUi()
{
    static RealUi instance;
    return instance;
}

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

} // namespace

Ui &ui()
{
    return g_installed ? *g_installed : realUi();
}

Ui *setUi(Ui *ui)
{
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
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (buttons.testFlag(QMessageBox::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons == QMessageBox::Ok)
        box.setEscapeButton(QMessageBox::Ok);
    const int answer = box.exec();
    return static_cast<QMessageBox::StandardButton>(answer);
}

int RealUi::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

QString RealUi::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString RealUi::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter, QString *selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString RealUi::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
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
