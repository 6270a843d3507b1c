#pragma once
// The widget that paints one page of a report in the preview.

#include "report/ReportDocument.h"

#include <QWidget>

namespace quintor::report {

class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(const ReportDocument *doc, QWidget *parent = nullptr);
    void setPage(int index);
    void setZoom(qreal zoom);  // screen pixels per report pixel
    qreal zoom() const { return m_zoom; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ReportDocument *m_doc;
    int m_page = 0;
    qreal m_zoom = 1.0;
};

} // namespace quintor::report
