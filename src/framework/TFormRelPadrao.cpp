/*
 * Builds one fixed banded report layout in the constructor, then lets callers fill in its title,
 * subtitle and data before previewing, printing or exporting it. The page setup is done first
 * because the content width it yields places every page-header item. The band and label pointers
 * point into m_report, so they stay valid for the object's lifetime. Preview, Print and
 * ExportToPdf each render m_report.layout() at the moment of the call, so changes made before the
 * call appear in the output.
 */
#include "framework/TFormRelPadrao.h"

#include "framework/report/ReportPreview.h"
#include "report/ReportPrinter.h"
#include "report/ReportRenderer.h"

#include <QPrinter>

namespace quintor {

using namespace report;

TFormRelPadrao::TFormRelPadrao(const ReportOffice &office)
{
    ReportPageSetup &ps = m_report.pageSetup();
    ps.paper = QPageSize::Letter;
    ps.orientation = QPageLayout::Portrait;
    ps.setMargins(48);  // 0.5 inch
    ps.columnSpace = 0;
    m_report.setPrintIfEmpty(false);

    // Read after the margins are set, so this is the width between the margins; every x position
    // and item width below derives from it.
    const qreal width = ps.contentRect().width();
    PageHeaderBand = &m_report.band(BandType::PageHeader);
    // Placed for portrait paper; laid out at the page's final width (landscape), the right
    // column and the centred titles follow the right edge.
    PageHeaderBand->setName(QStringLiteral("PageHeaderBand")).setHeight(72).setDesignWidth(width);
    ReportBand &ph = *PageHeaderBand;
    ph.addLabel(office.name, {0, 2, 260, 14}).setName(QStringLiteral("QRLabelEmpresa"));
    ph.addLabel(office.address, {0, 18, 260, 14}).setName(QStringLiteral("QRLabelEndereco"));
    ph.addLabel(QStringLiteral("CNPJ: ") + office.cnpj, {0, 34, 260, 14}).setName(QStringLiteral("QRLabelCNPJ"));
    // The right column is 150 wide and ends exactly at the content edge: rightX + 150 == width.
    const qreal rightX = width - 150;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    ph.addLabel(QStringLiteral("Quintor XE"), {rightX, 2, 150, 14}).setAlignment(right).setName(QStringLiteral("QRLabelSistema"))
        .setAnchor(ItemAnchor::Right);
    ph.addSystemData(SystemData::Date, {rightX, 18, 150, 14}, QStringLiteral("Data: ")).setAlignment(right)
        .setName(QStringLiteral("QRSysDataData")).setAnchor(ItemAnchor::Right);
    ph.addSystemData(SystemData::Time, {rightX, 34, 150, 14}, QStringLiteral("Hora:")).setAlignment(right)
        .setName(QStringLiteral("QRSysDataHora")).setAnchor(ItemAnchor::Right);
    ph.addSystemData(SystemData::PageNumber, {rightX, 50, 150, 14}, QStringLiteral("Página: ")).setAlignment(right)
        .setName(QStringLiteral("QRSysDataPagina")).setAnchor(ItemAnchor::Right);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(14);
    titleFont.setBold(true);
    // The title spans the full content width from x 0, so centring the text centres it on the
    // page; the pointer is kept so setTitulo can change the text later.
    QRLabelTit = &ph.addLabel(QString(), {0, 18, width, 24}).setFont(titleFont).setAlignment(Qt::AlignHCenter | Qt::AlignTop)
                      .setName(QStringLiteral("QRLabelTit")).setAnchor(ItemAnchor::LeftAndRight);
    QFont subFont(QStringLiteral("Arial"));
    subFont.setPointSizeF(10);
    QRLabelSubTit = &ph.addLabel(QString(), {0, 44, width, 16}).setFont(subFont).setAlignment(Qt::AlignHCenter | Qt::AlignTop)
                         .setName(QStringLiteral("QRLabelSubTit")).setAnchor(ItemAnchor::LeftAndRight);
    // The band is 72 high, so y 71 is its last row and the line runs along the header's bottom
    // edge.
    ph.addHLine(0, 71, width).setName(QStringLiteral("QRShapeCabecalho")).setAnchor(ItemAnchor::LeftAndRight);

    ColumnHeaderBand = &m_report.band(BandType::ColumnHeader);
    ColumnHeaderBand->setName(QStringLiteral("ColumnHeaderBand")).setHeight(13).setBackground(headerColor());
    // Only the bottom edge is set, so just one rule is drawn under the column titles.
    ReportFrame bottomLine;
    bottomLine.bottom = true;
    ColumnHeaderBand->setFrame(bottomLine);

    DetailBand = &m_report.band(BandType::Detail);
    DetailBand->setName(QStringLiteral("DetailBand")).setHeight(13);
}

TFormRelPadrao::~TFormRelPadrao() = default;

void TFormRelPadrao::setTitulo(const QString &title)
{
    // The report title is stored too because Print uses it as the document name, or passes it to
    // the report printer when no printer is given.
    QRLabelTit->setText(title);
    m_report.setTitle(title);
}

void TFormRelPadrao::setSubTitulo(const QString &subtitle)
{
    QRLabelSubTit->setText(subtitle);
}

void TFormRelPadrao::Preview(QWidget *parent) const
{
    ReportPreview::preview(m_report.layout(), parent);
}

bool TFormRelPadrao::Print(QPrinter *printer) const
{
    // A null printer goes to the program's report printer with the title; otherwise the document
    // name is set before rendering so the print job carries the title.
    if (!printer)
        return printOnReportPrinter(m_report.layout(), m_report.title());
    printer->setDocName(m_report.title());
    return ReportRenderer::print(m_report.layout(), *printer);
}

bool TFormRelPadrao::ExportToPdf(const QString &fileName) const
{
    return ReportRenderer::writePdf(m_report.layout(), fileName);
}

} // namespace quintor
