/*
 * Builds the preview dialog around its own copy of the document: a ReportPageView in a scroll area
 * and a toolbar of zoom, page, print, save and close actions. Page changes all go through
 * showPage, which clamps the index and keeps the spin box in step. Zoom changes go through
 * applyZoom, and page-width fitting is redone on dialog and viewport resizes while m_fitWidth is
 * set. Printing and saving add flags to m_outcome, which done() passes out as the dialog's result
 * however the window closes.
 */
#include "framework/report/ReportPreview.h"

#include "framework/Mensagens.h"
#include "framework/Ui.h"
#include "report/ReportExport.h"
#include "framework/report/ReportPageView.h"
#include "report/ReportPrinter.h"
#include "report/ReportRenderer.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace quintor::report {

ReportPreview::ReportPreview(ReportDocument doc, QWidget *parent) : QDialog(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_doc.title.isEmpty() ? QStringLiteral("Visualização") : m_doc.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    // Each action calls a slot on this dialog and gets an object name, shortcut and tooltip; an
    // empty key sequence leaves it without a shortcut.
    auto add = [&](const QString &name, const QString &text, const QKeySequence &key, auto slot) {
        QAction *a = bar->addAction(text, this, slot);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setToolTip(text);
        return a;
    };
    add(QStringLiteral("ActionLargura"), QStringLiteral("Largura da página"), QKeySequence(), &ReportPreview::zoomToWidth);
    add(QStringLiteral("ActionPaginaInteira"), QStringLiteral("Página inteira"), QKeySequence(), &ReportPreview::zoomWholePage);
    add(QStringLiteral("ActionAmpliar"), QStringLiteral("Ampliar"), QKeySequence(Qt::Key_Plus), &ReportPreview::zoomIn);
    add(QStringLiteral("ActionReduzir"), QStringLiteral("Reduzir"), QKeySequence(Qt::Key_Minus), &ReportPreview::zoomOut);
    bar->addSeparator();
    add(QStringLiteral("ActionPrimeira"), QStringLiteral("Primeira página"), QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportPreview::firstPage);
    add(QStringLiteral("ActionAnterior"), QStringLiteral("Página anterior"), QKeySequence(Qt::Key_PageUp), &ReportPreview::priorPage);
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("SpinPagina"));
    // A document with no pages still gets the range 1..1, keeping the spin box's minimum no
    // greater than its maximum.
    m_pageBox->setRange(1, qMax(1, m_doc.pageCount()));
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(QStringLiteral(" de %1 ").arg(m_doc.pageCount()), this);
    bar->addWidget(m_pageCount);
    add(QStringLiteral("ActionProxima"), QStringLiteral("Próxima página"), QKeySequence(Qt::Key_PageDown), &ReportPreview::nextPage);
    add(QStringLiteral("ActionUltima"), QStringLiteral("Última página"), QKeySequence(Qt::CTRL | Qt::Key_End), &ReportPreview::lastPage);
    bar->addSeparator();
    add(QStringLiteral("ActionImprimir"), QStringLiteral("Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P), &ReportPreview::printDocument);
    add(QStringLiteral("ActionSalvar"), QStringLiteral("Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S), &ReportPreview::saveDocument);
    bar->addSeparator();
    add(QStringLiteral("ActionFechar"), QStringLiteral("Fechar"), QKeySequence(), &QDialog::accept);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollArea"));
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The view points at m_doc, the dialog's own copy, so the pointer stays valid for the dialog's
    // lifetime.
    m_view = new ReportPageView(&m_doc, m_scroll);
    m_scroll->setWidget(m_view);
    // The viewport is watched because it is resized after the dialog itself; see eventFilter.
    m_scroll->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);

    // The spin box counts pages from 1, while showPage counts from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    resize(900, 700);
    setWindowState(Qt::WindowMaximized);
    showPage(0);
    zoomToWidth();
}

PreviewResult ReportPreview::preview(const ReportDocument &doc, QWidget *parent)
{
    if (doc.isEmpty()) {
        // A report set to print nothing when its data is empty: say so instead of an empty window.
        MsgInformacao(emptyMessage());
        return PreviewResult::Closed;
    }
    ReportPreview window(doc, parent);
    // The exec result is the m_outcome that done() passed to QDialog, turned back into a
    // PreviewResult.
    return PreviewResult(ui().execDialog(window));
}

QString ReportPreview::emptyMessage()
{
    return QStringLiteral("Não há dados para imprimir.");
}

void ReportPreview::done(int)
{
    // However the window is closed (Fechar, Esc, the title bar), its result is what was done.
    QDialog::done(int(m_outcome));
}

void ReportPreview::addOutcome(PreviewResult r)
{
    // Flags accumulate: printing then saving gives 1 | 2 = PrintedAndSaved (3), and repeating an
    // action leaves the value unchanged.
    m_outcome = PreviewResult(int(m_outcome) | int(r));
}

qreal ReportPreview::zoom() const
{
    return m_view->zoom();
}

void ReportPreview::showPage(int index)
{
    if (m_doc.pages.isEmpty())
        return;
    // Requests out of range are clamped, so priorPage on the first page and nextPage on the last
    // leave the page unchanged.
    index = qBound(0, index, int(m_doc.pages.size()) - 1);
    m_page = index;
    m_view->setPage(index);
    // Stops the spin box's valueChanged from calling showPage again while its value is set here.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(index + 1);
    // Each newly shown page starts at its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::applyZoom()
{
    m_view->setZoom(m_zoom);
}

void ReportPreview::zoomToWidth()
{
    m_fitWidth = true;
    // Leaves 8 pixels on each side: a 916-pixel viewport over paper 900 wide gives zoom 1.0, and
    // the zoom never drops below 0.1.
    const qreal available = m_scroll->viewport()->width() - 2 * 8;
    m_zoom = qMax(0.1, available / m_doc.paperSize().width());
    applyZoom();
}

void ReportPreview::zoomWholePage()
{
    m_fitWidth = false;
    const QSizeF vp = m_scroll->viewport()->size();
    const QSizeF paper = m_doc.paperSize();
    // The smaller of the width and height fits wins, so the whole page is visible with the same
    // 8-pixel margins.
    m_zoom = qMax(0.1, qMin((vp.width() - 16) / paper.width(), (vp.height() - 16) / paper.height()));
    applyZoom();
}

void ReportPreview::zoomIn()
{
    m_fitWidth = false;
    // Each step multiplies the zoom by 1.25, up to 8 (zoomOut divides, down to 0.1); a manual zoom
    // stops page-width fitting until zoomToWidth is chosen again.
    m_zoom = qMin(8.0, m_zoom * 1.25);
    applyZoom();
}

void ReportPreview::zoomOut()
{
    m_fitWidth = false;
    m_zoom = qMax(0.1, m_zoom / 1.25);
    applyZoom();
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_fitWidth)
        zoomToWidth();
}

// The viewport takes its size from the layout after the window's own resize: the page-width
// zoom follows the viewport, or a maximised preview would keep the zoom of its first size.
bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fitWidth)
        zoomToWidth();
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Home and End without Ctrl also go to the first and last page; every other key, Esc included,
    // goes to QDialog.
    case Qt::Key_Home: firstPage(); return;
    case Qt::Key_End: lastPage(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void ReportPreview::printDocument()
{
    QPrinter &printer = reportPrinter();
    printer.setDocName(m_doc.title);
    // Setting 0, 0 clears any page range left on the shared printer, so the set-up dialog starts
    // with all pages.
    printer.setFromTo(0, 0);
    if (!ui().printerSetup(printer, this)) {
        resetReportPrinter();  // the page range of a cancelled dialog does not stay
        return;
    }
    if (printOnReportPrinter(m_doc))
        addOutcome(PreviewResult::Printed);
    else
        MsgAtencao(QStringLiteral("Não foi possível imprimir o relatório."));
}

namespace {

// The save dialog's file types, PDF first (the default).
const QString kPdfFilter = QStringLiteral("Arquivo PDF (*.pdf)");
const QString kSpreadsheetFilter = QStringLiteral("Planilha (*.xlsx)");
const QString kHtmlFilter = QStringLiteral("Página HTML (*.html *.htm)");

// Any filter text that matches neither constant, an empty one included, means PDF.
SaveFormat formatOfFilter(const QString &filter)
{
    if (filter == kSpreadsheetFilter)
        return SaveFormat::Spreadsheet;
    if (filter == kHtmlFilter)
        return SaveFormat::Html;
    return SaveFormat::Pdf;
}

} // namespace

void ReportPreview::saveDocument()
{
    QString chosen;
    const QString name = ui().saveFileName(this, QStringLiteral("Salvar relatório"), m_doc.title,
                                           QStringList{kPdfFilter, kSpreadsheetFilter, kHtmlFilter}.join(QStringLiteral(";;")),
                                           &chosen);
    if (name.isEmpty())
        return;
    QString target = name;
    // Run on a copy only to learn the name with the extension that will be written, for the error
    // message; saveTo works it out again on its own copy.
    formatFor(target, formatOfFilter(chosen));
    if (saveTo(name, formatOfFilter(chosen)))
        addOutcome(PreviewResult::Saved);
    else
        MsgAtencao(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QFileInfo(target).fileName()));
}

SaveFormat ReportPreview::formatFor(QString &fileName, SaveFormat chosen)
{
    // The extension test ignores case, so "Relatorio.PDF" is written as PDF whatever type was
    // chosen; an unknown one such as "notas.txt" is kept and gets the chosen extension after it,
    // giving "notas.txt.pdf".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return SaveFormat::Pdf;
    if (suffix == QLatin1String("xlsx"))
        return SaveFormat::Spreadsheet;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return SaveFormat::Html;
    switch (chosen) {
    case SaveFormat::Pdf: fileName += QStringLiteral(".pdf"); break;
    case SaveFormat::Spreadsheet: fileName += QStringLiteral(".xlsx"); break;
    case SaveFormat::Html: fileName += QStringLiteral(".html"); break;
    }
    return chosen;
}

bool ReportPreview::saveTo(const QString &fileName, SaveFormat chosen)
{
    QString target = fileName;
    switch (formatFor(target, chosen)) {
    case SaveFormat::Spreadsheet: return ReportExport::writeXlsx(m_doc, target);
    case SaveFormat::Html: return ReportExport::writeHtml(m_doc, target);
    case SaveFormat::Pdf: break;
    }
    // PDF leaves the switch and goes to the renderer.
    return ReportRenderer::writePdf(m_doc, target);
}

} // namespace quintor::report
