/*
 * Measures text on one shared 1×1 image set to report resolution, so widths and heights come out
 * in report pixels on any screen.
 */
#include "report/ReportMetrics.h"

#include "report/ReportPageSetup.h"

#include <QImage>

namespace quintor::report {

QPaintDevice *referenceDevice()
{
    static QImage *device = [] {
        auto *img = new QImage(1, 1, QImage::Format_ARGB32);
        // 96 / 0.0254 ≈ 3779.5, rounded to 3780 dots per metre.
        const int dpm = qRound(kPixelsPerInch / 0.0254);
        img->setDotsPerMeterX(dpm);
        img->setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

QFontMetricsF reportFontMetrics(const QFont &font)
{
    return QFontMetricsF(font, referenceDevice());
}

qreal reportTextWidth(const QFont &font, const QString &text)
{
    return reportFontMetrics(font).horizontalAdvance(text);
}

} // namespace quintor::report
