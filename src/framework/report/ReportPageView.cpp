/*
 * Paints one page of a ReportDocument it does not own, at a zoom that also sizes the widget to the
 * scaled paper size, so a scroll area around it can scroll.
 */
#include "framework/report/ReportPageView.h"

#include "report/ReportRenderer.h"

#include <QPainter>

namespace quintor::report {

ReportPageView::ReportPageView(const ReportDocument *doc, QWidget *parent) : QWidget(parent), m_doc(doc)
{
    // Holds because paintEvent fills the whole rect with white before painting the page.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPageView::setPage(int index)
{
    m_page = index;
    update();
}

void ReportPageView::setZoom(qreal zoom)
{
    m_zoom = zoom;
    resize(sizeHint());
    update();
}

QSize ReportPageView::sizeHint() const
{
    return (m_doc->paperSize() * m_zoom).toSize();
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    ReportRenderer::paintPage(p, *m_doc, m_page, m_zoom);
}

} // namespace quintor::report
