#pragma once
// Paper, orientation, margins, page columns and page frame of a report. Lengths are
// report pixels: 96 to the inch, the unit every report position is written in.

#include <QColor>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

namespace quintor::report {

constexpr qreal kPixelsPerInch = 96.0;
constexpr qreal mmToPixels(qreal mm) { return mm * kPixelsPerInch / 25.4; }

// Lines along the sides of a rectangle (page frame, band frame, item frame).
struct ReportFrame {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    qreal width = 1;          // pixels
    QColor color = Qt::black;

    bool any() const { return top || bottom || left || right; }
    static ReportFrame all(qreal width = 1) { ReportFrame f; f.top = f.bottom = f.left = f.right = true; f.width = width; return f; }
};

struct ReportPageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    qreal marginLeft = 48, marginTop = 48, marginRight = 48, marginBottom = 48;  // 0.5 inch
    int columns = 1;
    qreal columnSpace = 0;
    ReportFrame frame;          // drawn around the printable area of every page

    // The paper as laid on the desk (landscape swaps the sides), in pixels.
    QSizeF paperSize() const
    {
        const QSizeF in = QPageSize(paper).size(QPageSize::Inch);
        QSizeF px(in.width() * kPixelsPerInch, in.height() * kPixelsPerInch);
        return orientation == QPageLayout::Landscape ? px.transposed() : px;
    }
    // The area inside the margins.
    QRectF contentRect() const
    {
        const QSizeF p = paperSize();
        return QRectF(marginLeft, marginTop, p.width() - marginLeft - marginRight,
                      p.height() - marginTop - marginBottom);
    }
    qreal columnWidth() const
    {
        const int n = qMax(1, columns);
        return (contentRect().width() - (n - 1) * columnSpace) / n;
    }
    void setMargins(qreal all) { marginLeft = marginTop = marginRight = marginBottom = all; }
    QPageLayout pageLayout() const
    {
        return QPageLayout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }
};

} // namespace quintor::report
