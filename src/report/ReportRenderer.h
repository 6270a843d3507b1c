#pragma once
// Paints laid-out report pages: one painter for the preview, the printer and PDF files.

#include "report/ReportDocument.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace quintor::report {

class ReportRenderer {
public:
    // Paints page `pageIndex` with its top-left corner at the painter's origin, `scale`
    // device pixels to the report pixel (the device's resolution / 96 for paper).
    static void paintPage(QPainter &painter, const ReportDocument &doc, int pageIndex, qreal scale);

    // Writes every page to a PDF file (fonts embedded). False when the file cannot be written.
    static bool writePdf(const ReportDocument &doc, const QString &fileName);
    // Prints every page on `printer` (already set up) with the document's paper and orientation.
    static bool print(const ReportDocument &doc, QPrinter &printer);
    // One page as a picture at `dpi` (thumbnails, checks).
    static QImage renderPage(const ReportDocument &doc, int pageIndex, qreal dpi = 96);
};

} // namespace quintor::report
