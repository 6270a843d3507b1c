#pragma once
// A report laid out into pages: every page a list of positioned elements (texts, lines,
// boxes, images, rich texts) in report pixels from the paper's top-left corner. The
// preview, the printer and PDF all paint these same pages; tests read them.

#include "report/ReportPageSetup.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

namespace quintor::report {

enum class BandType {
    Title, PageHeader, ColumnHeader, GroupHeader, Detail, SubDetail, GroupFooter, Summary,
    Child, PageFooter
};
QString bandTypeName(BandType type);

struct ReportElement {
    enum Kind : quint8 { Text, Line, Box, Ellipse, Image, RichText };
    Kind kind = Text;
    BandType band = BandType::Detail;
    quint16 font = 0;          // index into ReportDocument::fonts (Text, RichText)
    int index = -1;            // image index (Image)
    QRectF rect;               // the item's box; a line runs from topLeft() to bottomRight()
    QPointF origin;            // Text: start of the baseline
    QString text;              // Text: one line as printed; RichText: its HTML
    QRgb color = 0xff000000;   // text or line colour
    QRgb fill = 0;             // box fill (alpha 0 = none)
    qreal penWidth = 0;        // lines and box outlines; 0 draws no outline
    qreal offset = 0;          // RichText: where in the text this piece starts (a text continued over pages)
    Qt::PenStyle penStyle = Qt::SolidLine;
    QString name;              // the item's name when it was given one (tests, exports)
};

// One band as it landed on a page, in printing order.
struct ReportBandPlacement {
    BandType type;
    QString name;
    QRectF rect;
};

struct ReportPage {
    QList<ReportElement> elements;
    QList<ReportBandPlacement> bands;

    // Texts of the page in printing order (tests, search in the preview).
    QStringList texts() const;
    // The first text element whose text is `text`, or nullptr.
    const ReportElement *findText(const QString &text) const;
    // Text elements of items named `name`.
    QList<const ReportElement *> named(const QString &name) const;
};

class ReportDocument {
public:
    QString title;
    ReportPageSetup pageSetup;
    QList<ReportPage> pages;
    QList<QFont> fonts;
    QList<QImage> images;

    // The data as printed, for the spreadsheet and HTML exports of the preview: one row per
    // detail band, one column per data item of the detail band.
    QStringList dataColumns;
    QList<QStringList> dataRows;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
    QSizeF paperSize() const { return pageSetup.paperSize(); }

    // Index of `font` in fonts, adding it when new.
    quint16 fontIndex(const QFont &font);
    // All texts of all pages, page by page.
    QStringList allTexts() const;

private:
    QHash<QString, quint16> m_fontIndex;
};

} // namespace quintor::report
