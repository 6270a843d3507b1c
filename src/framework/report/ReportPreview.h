#pragma once
// The preview window of a laid-out report: opens maximised, zoomed to the page width; page
// navigation, zoom, print (with the printer set-up dialog), and save as PDF (the default),
// spreadsheet or HTML. Shown modally through the UI seam.

#include "report/ReportDocument.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QSpinBox;
class QAction;

namespace quintor::report {

class ReportPageView;

// What the user did in the preview before closing it (callers mark a document as sent).
enum class PreviewResult { Closed = 0, Printed = 1, Saved = 2, PrintedAndSaved = 3 };
inline bool wasPrinted(PreviewResult r) { return int(r) & int(PreviewResult::Printed); }
inline bool wasSaved(PreviewResult r) { return int(r) & int(PreviewResult::Saved); }

// The formats the preview saves in.
enum class SaveFormat { Pdf, Spreadsheet, Html };

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(ReportDocument doc, QWidget *parent = nullptr);

    // Shows `doc` modally (through the UI seam) and returns what the user did once the
    // window closes. A document without pages is not shown: the user is told there is
    // nothing to print.
    static PreviewResult preview(const ReportDocument &doc, QWidget *parent = nullptr);
    // The message shown in place of an empty report.
    static QString emptyMessage();

    // What the user did so far; the dialog's result code carries it too when it closes.
    PreviewResult outcome() const { return m_outcome; }
    void done(int r) override;

    // The format to write `fileName` in: its extension decides; a name without one (or with
    // one we do not write) takes `chosen`, the type picked in the save dialog, and gets that
    // type's extension appended.
    static SaveFormat formatFor(QString &fileName, SaveFormat chosen);

    const ReportDocument &document() const { return m_doc; }
    int currentPage() const { return m_page; }  // 0-based
    qreal zoom() const;
    bool fitsWidth() const { return m_fitWidth; }

public Q_SLOTS:
    void showPage(int index);
    void firstPage() { showPage(0); }
    void priorPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage() { showPage(int(m_doc.pages.size()) - 1); }
    void zoomToWidth();
    void zoomWholePage();
    void zoomIn();
    void zoomOut();
    // The printer set-up dialog, then printing on the chosen printer.
    void printDocument();
    // Asks for a file name (PDF offered first) and writes the pages or the data there.
    void saveDocument();
    // Writes to `fileName` by its extension (.pdf, .xlsx, .htm/.html), or in `chosen` with
    // its extension appended when the name has none.
    bool saveTo(const QString &fileName, SaveFormat chosen = SaveFormat::Pdf);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyZoom();
    void addOutcome(PreviewResult r);
    ReportDocument m_doc;
    PreviewResult m_outcome = PreviewResult::Closed;
    int m_page = 0;
    bool m_fitWidth = true;
    qreal m_zoom = 1.0;
    QScrollArea *m_scroll = nullptr;
    ReportPageView *m_view = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCount = nullptr;
};

} // namespace quintor::report
