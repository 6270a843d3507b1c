/*
 * Lays out a report of fixed character cells. IniciaRelatorio starts an empty document and sizes a
 * cell from the chosen monospace font measured at printer resolution. ImprimeTexto places each
 * text by line and column on the last page. FinalizaRelatorio hands the document to the preview, a
 * PDF file or the report printer. Status carries the cursor and page count between these calls,
 * and ImprimeTexto and NovaPagina start a report themselves when none is open. ConfigRel() hands
 * out one shared instance, created on first use unless setConfigRel installed another.
 */
#include "framework/TConfigRel.h"

#include "framework/Mensagens.h"
#include "report/ReportMetrics.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportPrinter.h"
#include "report/ReportRenderer.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QImage>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>

namespace quintor {

using namespace report;

namespace {

QPaintDevice *printerDevice()
{
    // A 1x1 image whose dots per metre match kPrinterDpi (dots per inch over 0.0254 metres per
    // inch), so font metrics taken on it come out in printer dots without a real printer.
    static QImage *device = [] {
        auto *img = new QImage(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(TConfigRel::kPrinterDpi / 0.0254);
        img->setDotsPerMeterX(dpm);
        img->setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

qreal dotsToPixels(qreal dots)
{
    return dots * kPixelsPerInch / TConfigRel::kPrinterDpi;
}

ReportPageSetup defaultSetup()
{
    ReportPageSetup s;
    s.paper = QPageSize::A4;
    s.setMargins(0);
    // With no default printer the setup stays A4 with zero margins; a printer's custom paper is
    // also replaced by A4.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        const QPageLayout layout = printer.pageLayout();
        s.paper = layout.pageSize().id() == QPageSize::Custom ? QPageSize::A4 : layout.pageSize().id();
        const QMarginsF m = layout.margins(QPageLayout::Inch);
        s.marginLeft = m.left() * kPixelsPerInch;
        s.marginTop = m.top() * kPixelsPerInch;
        s.marginRight = m.right() * kPixelsPerInch;
        s.marginBottom = m.bottom() * kPixelsPerInch;
    }
    return s;
}

QPointer<TConfigRel> g_config;

} // namespace

TConfigRel::TConfigRel(QWidget *parent) : QDialog(parent), m_setup(defaultSetup())
{
    setObjectName(QStringLiteral("ConfigRel"));
    setWindowTitle(QStringLiteral("Configuração de relatórios"));
    ComboBoxTamanho = new QComboBox(this);
    ComboBoxTamanho->setObjectName(QStringLiteral("ComboBoxTamanho"));
    ComboBoxTamanho->addItems({QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"),
                               QStringLiteral("12")});
    ComboBoxTamanho->setCurrentIndex(0);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Tamanho da fonte"), ComboBoxTamanho);
    Config.Saida = QStringLiteral("I");
    // The font size starts at the combo's first entry, "08", which reads as 8.
    Config.TamanhoFonte = ComboBoxTamanho->currentText().toInt();
}

void TConfigRel::IniciaRelatorio(const QString &titulo, int largura)
{
    Status = TStatusImpressora();
    Status.Linha = 0;
    Status.Coluna = 0;
    Status.Pagina = 1;
    Status.LarguraRelatorio = largura;
    Status.Titulo = titulo;

    m_doc = ReportDocument();
    m_doc.title = titulo;
    m_doc.pageSetup = m_setup;
    m_font = QFont(QStringLiteral("Courier New"));
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setPointSizeF(Config.TamanhoFonte);
    m_doc.fontIndex(m_font);
    m_doc.pages.append(ReportPage());
    m_open = true;

    // The character cell as the printer measures it: the text "A" at the chosen font.
    const QFontMetrics printerMetrics(m_font, printerDevice());
    // qMax(1, ...) keeps the divisions below from dividing by zero.
    Status.LarguraCaracter = qMax(1, printerMetrics.horizontalAdvance(QStringLiteral("A")));
    Status.AlturaCaracter = qMax(1, printerMetrics.height());
    const QRectF area = m_setup.contentRect();
    const int pageWidthDots = int(area.width() * kPrinterDpi / kPixelsPerInch);
    const int pageHeightDots = int(area.height() * kPrinterDpi / kPixelsPerInch);
    // The form size is counted in whole cells: a content area 2000 dots high with 50-dot lines
    // holds 40 lines, and partial cells are dropped.
    Status.AlturaFormulario = pageHeightDots / Status.AlturaCaracter;
    Status.LarguraFormulario = pageWidthDots / Status.LarguraCaracter;
    m_ascent = reportFontMetrics(m_font).ascent();
}

void TConfigRel::ImprimeTexto(int linha, int coluna, const QString &texto)
{
    if (!m_open)
        IniciaRelatorio(Status.Titulo, Status.LarguraRelatorio);
    // A position is the cell count times the cell size in dots, converted to pixels; the left
    // margin is added as extra columns.
    const qreal y = dotsToPixels(qreal(Status.AlturaCaracter) * linha);
    const qreal x = dotsToPixels(qreal(Status.LarguraCaracter) * (coluna + Config.MargemEsquerda));
    // Writing above the last text, or left of its end on the same line, starts a new page; the
    // same or a later position continues the current one.
    if (linha < Status.Linha || (linha == Status.Linha && coluna < Status.Coluna))
        NovaPagina();
    if (!texto.isEmpty()) {
        const QRectF area = m_setup.contentRect();
        ReportElement e;
        e.kind = ReportElement::Text;
        e.band = BandType::Detail;
        e.font = 0;
        e.text = texto;
        // The box is one cell wide per character: 10 characters in 50-dot cells take 500 dots
        // before conversion.
        e.rect = QRectF(area.left() + x, area.top() + y, dotsToPixels(qreal(Status.LarguraCaracter) * texto.size()),
                        dotsToPixels(Status.AlturaCaracter));
        e.origin = QPointF(e.rect.left(), e.rect.top() + m_ascent);
        e.name = QStringLiteral("%1,%2").arg(linha).arg(coluna);
        m_doc.pages.last().elements.append(std::move(e));
    }
    Status.Linha = linha;
    // Coluna becomes the column just past the text, so the next text on this line must start there
    // or further right to stay on this page.
    Status.Coluna = coluna + int(texto.size());
    Status.Pagina = int(m_doc.pages.size());
}

void TConfigRel::NovaPagina()
{
    if (!m_open)
        IniciaRelatorio(Status.Titulo, Status.LarguraRelatorio);
    m_doc.pages.append(ReportPage());
    Status.Pagina = int(m_doc.pages.size());
    Status.Linha = 0;
    Status.Coluna = 0;
}

bool TConfigRel::FinalizaRelatorio()
{
    // With no open report there is nothing to output; m_open is cleared before the output, so a
    // second call returns false.
    if (!m_open)
        return false;
    m_open = false;
    if (m_observer)
        m_observer(m_doc);
    // After trimming and upper-casing, "V" previews and "P" writes Config.ArquivoPdf; any other
    // value, such as the "I" the constructor sets, prints.
    const QString saida = Config.Saida.trimmed().toUpper();
    if (saida == QLatin1String("V")) {
        ReportPreview::preview(m_doc, parentWidget());
        return true;
    }
    if (saida == QLatin1String("P")) {
        if (ReportRenderer::writePdf(m_doc, Config.ArquivoPdf))
            return true;
        MsgAtencao(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(Config.ArquivoPdf));
        return false;
    }
    // The printer: the default one, unless the set-up dialog chose another.
    const QPrinter &printer = reportPrinter();
    // A native printer must be valid; a printer set to write a file must have a file name.
    const bool noPrinter = printer.outputFormat() == QPrinter::NativeFormat ? !printer.isValid()
                                                                            : printer.outputFileName().isEmpty();
    if (noPrinter) {
        MsgAtencao(QStringLiteral("Não foi possível imprimir: nenhuma impressora disponível."));
        return false;
    }
    if (!printOnReportPrinter(m_doc, Status.Titulo)) {
        MsgAtencao(QStringLiteral("Não foi possível imprimir o documento %1.").arg(Status.Titulo));
        return false;
    }
    return true;
}

TConfigRel &ConfigRel()
{
    // g_config is a QPointer, so once the instance is destroyed, the next call creates a new one.
    if (!g_config)
        g_config = new TConfigRel();
    return *g_config;
}

void setConfigRel(TConfigRel *config)
{
    g_config = config;
}

} // namespace quintor
