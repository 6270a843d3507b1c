#pragma once
// Measuring texts in report pixels (96 to the inch), the same on every machine whatever
// its screen: layout measures here, painters scale to their device.

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>

namespace quintor::report {

// A paint device of 96 dots per inch.
QPaintDevice *referenceDevice();
QFontMetricsF reportFontMetrics(const QFont &font);
// Width of `text` in report pixels.
qreal reportTextWidth(const QFont &font, const QString &text);

} // namespace quintor::report
