#pragma once
// The preview window of a laid-out report: opens maximised, zoomed to the page width; page
// navigation, zoom, print (with the printer set-up dialog), and save as PDF (the default),
// spreadsheet or HTML. Shown modally through the UI seam.

#include "framework/report/ReportDocument.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QSpinBox;
class QAction;

namespace quintor::report {

class ReportPageView;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(ReportDocument doc, QWidget *parent = nullptr);

    // Shows `doc` modally (through the UI seam) and returns when the window closes.
    static void preview(const ReportDocument &doc, QWidget *parent = nullptr);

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
    // Writes to `fileName` by its extension: .xlsx, .htm/.html, otherwise PDF.
    bool saveTo(const QString &fileName);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyZoom();
    ReportDocument m_doc;
    int m_page = 0;
    bool m_fitWidth = true;
    qreal m_zoom = 1.0;
    QScrollArea *m_scroll = nullptr;
    ReportPageView *m_view = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCount = nullptr;
};

} // namespace quintor::report
