/*
 * Builds the billing notice's layout once, in the constructor, and fills it per client in abre.
 * The constructor wires QueryLancamentos through a DataSetReportSource as the report's data, so
 * the detail band repeats once per entry row. The montagem methods then place the header, the
 * client block, the entry lines, the total and the page foot. The items showing the client's
 * fields, the due line, the total and today's date are expressions that capture this and read
 * m_cliente, m_total and m_hoje only when the layout is rendered, so abre must run before Preview
 * or ExportToPdf for them to show anything.
 */
#include "billing/TQRNotCob.h"

#include "billing/LancamentosCobranca.h"
#include "core/BrFormat.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/ServerClock.h"
#include "framework/report/DataSetReportSource.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportContext.h"
#include "report/ReportRenderer.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace quintor {

using namespace report;

namespace {

constexpr qreal kLargura = 720;  // Letter paper inside half-inch margins
const QString kMascaraValor = QStringLiteral("#,##0.00");

// One row, looked up by the client's short code bound as the single positional parameter; its
// column names become the keys of m_cliente.
QString sqlCliente()
{
    return QStringLiteral("SELECT CCODREDUZIDO, CNOME, CCODCLIENTE, CCGF, CENDERECO, CNUMERO, CCOMPLEMENTO, CCIDADE, "
                          "CUF, CCEP, CFONE, CDIA_VENCIMENTO FROM CLIENTES WHERE CCODREDUZIDO = ?");
}

// Columns of the entry lines: code, service, catalogue value, quantity, entry value.
constexpr QRectF kColCodigo{0, 0, 40, 13};
constexpr QRectF kColServico{45, 0, 330, 13};
constexpr QRectF kColOriginal{380, 0, 100, 13};
constexpr QRectF kColQuantidade{490, 0, 80, 13};
// 580 + 140 ends at 720, the same right edge as kLargura, so the right-aligned entry values, the
// heading VR. SERVIÇO and the total line up.
constexpr QRectF kColValor{580, 0, 140, 13};

// The column arrives by value, so the constant is untouched: em(kColValor, 6) gives {580, 6, 140,
// 13}, with the same x, width and height at the new top.
QRectF em(QRectF coluna, qreal y)
{
    coluna.moveTop(y);
    return coluna;
}

} // namespace

TQRNotCob::TQRNotCob(const QSqlDatabase &db, const ReportOffice &office)
    : m_db(db), m_lancamentos(std::make_unique<DataSet>(db))
{
    // A raw view of the dataset that m_lancamentos owns; it stays valid for the life of this
    // object and is the one abre reopens with new parameters.
    QueryLancamentos = m_lancamentos.get();
    QueryLancamentos->setObjectName(QStringLiteral("QueryLancamentos"));
    QueryLancamentos->setSql(LancamentosCobranca::sqlLancamentosComServico());
    QueryLancamentos->setReadOnly(true);
    m_fonte = std::make_unique<DataSetReportSource>(QueryLancamentos);

    ReportPageSetup &ps = m_report.pageSetup();
    ps.paper = QPageSize::Letter;
    ps.orientation = QPageLayout::Portrait;
    ps.setMargins(48);
    m_report.setTitle(QStringLiteral("Aviso de Cobrança"));
    m_report.setDataSource(m_fonte.get());
    m_report.setPrintIfEmpty(false);

    montaCabecalho(office);
    montaCliente();
    montaLancamentos();
    montaRodape(office);
}

TQRNotCob::~TQRNotCob() = default;

void TQRNotCob::abre(int cliente, const RefMonth &referencia)
{
    m_referencia = referencia;
    // Cleared first so that a code with no row leaves every client field empty instead of showing
    // the previous client's; the due line then gets day 0 and no date.
    m_cliente.clear();
    {
        QSqlQuery q(m_db);
        runStatement(q, sqlCliente(), {cliente});
        if (q.next()) {
            const QSqlRecord r = q.record();
            // Names are upper-cased here and in cliente(), so lookups match whatever case the
            // driver reports.
            for (int i = 0; i < r.count(); ++i)
                m_cliente.insert(r.fieldName(i).toUpper(), q.value(i));
        }
    }
    // The same dataset serves every call, so it is closed before the new parameters are bound and
    // then opened again to read them.
    QueryLancamentos->close();
    QueryLancamentos->setParam(QStringLiteral("CCODREDUZIDO"), cliente);
    QueryLancamentos->setParam(QStringLiteral("CREFERENCIA"), referencia.slashed());
    QueryLancamentos->open();
    // The total comes from its own statement rather than from summing the dataset's rows; the
    // summary band prints this value.
    m_total = LancamentosCobranca::total(m_db, cliente, referencia);
    // Today is taken from the database server's clock, so the printed date does not depend on the
    // workstation's.
    m_hoje = ServerClock::today(m_db);
}

void TQRNotCob::Preview(QWidget *parent) const
{
    ReportPreview::preview(layout(), parent);
}

bool TQRNotCob::ExportToPdf(const QString &fileName) const
{
    return ReportRenderer::writePdf(layout(), fileName);
}

QString TQRNotCob::linhaVencimento() const
{
    const int dia = cliente(QStringLiteral("CDIA_VENCIMENTO")).toInt();
    // Both a due day above zero and a valid month are needed. A day of 0, which is what a missing
    // or non-numeric CDIA_VENCIMENTO gives, leaves the line ending in "até o dia " with no date;
    // otherwise the day is placed in the month after the reference.
    const QString data = dia > 0 && m_referencia.isValid() ? m_referencia.next().dueDateText(dia) : QString();
    return QStringLiteral("Pagamento sem multa até o dia ") + data;
}

QString TQRNotCob::textoConcordancia(const QString &nomeEscritorio)
{
    return QStringLiteral("Concordamos que os serviços acima descritos foram realizados por ") + nomeEscritorio
        + QStringLiteral(", e que o valor deste demonstrativo está perfeitamente correto.");
}

QString TQRNotCob::linhaData(const QString &cidade, const QDate &data)
{
    return cidade + QStringLiteral(", ") + formatDate(QStringLiteral("dd\" de \"mmmm\" de \"yyyy\".\""), data);
}

void TQRNotCob::montaCabecalho(const ReportOffice &office)
{
    ReportBand &ph = m_report.band(BandType::PageHeader);
    ph.setName(QStringLiteral("PageHeaderBand")).setHeight(78);
    qreal x = 0;
    qreal y = 0;
    // With a logo, the three address lines sit to the right of the 120-point image, from x 130 and
    // y 0. Without one, the office name spans the width and the lines start at y 20, so the CNPJ
    // line runs from 52 to 66, just above the rule at 76.
    if (!office.logo.isNull()) {
        ph.addImage(office.logo, {0, 0, 120, 64}).setName(QStringLiteral("QRImageLogo"));
        x = 130;
    } else {
        ph.addLabel(office.name, {0, 0, kLargura, 18}).setFontSize(12).setBold().setName(QStringLiteral("QRLabelEmpresa"));
        y = 20;
    }
    QString endereco = office.address;
    // The phones are appended only when there are any, so no dangling " - Fones: " is printed.
    if (!office.phones.isEmpty())
        endereco += QStringLiteral(" - Fones: ") + office.phones;
    ph.addLabel(endereco, {x, y, kLargura - x, 14}).setName(QStringLiteral("QRLabelEndereco"));
    ph.addLabel(office.postalLine, {x, y + 16, kLargura - x, 14}).setName(QStringLiteral("QRLabelCEP"));
    ph.addLabel(QStringLiteral("CNPJ: ") + office.cnpj, {x, y + 32, kLargura - x, 14}).setName(QStringLiteral("QRLabelCNPJ"));
    ph.addHLine(0, 76, kLargura);
}

void TQRNotCob::montaCliente()
{
    // One client: its block heads the entries (and each page they run onto).
    ReportBand &cab = m_report.band(BandType::ColumnHeader);
    cab.setName(QStringLiteral("ClienteBand")).setHeight(124);
    const auto rotulo = [&cab](const QString &texto, qreal x, qreal y, qreal w) {
        cab.addLabel(texto, {x, y, w, 14}).setBold();
    };
    // Each value is an expression re-evaluated at render time through cliente(), trimmed, and
    // named "QR" plus the column, e.g. QRCNOME.
    const auto valor = [this, &cab](const char *campo, qreal x, qreal y, qreal w) {
        const QString nome = QLatin1String(campo);
        cab.addExpression([this, nome](const ReportContext &) { return cliente(nome).toString().trimmed(); },
                          {x, y, w, 14})
            .setName(QStringLiteral("QR") + nome);
    };
    rotulo(QStringLiteral("Cliente:"), 0, 4, 60);
    valor("CNOME", 62, 4, 480);
    rotulo(QStringLiteral("Código:"), 560, 4, 50);
    valor("CCODREDUZIDO", 612, 4, 108);
    rotulo(QStringLiteral("Endereço:"), 0, 20, 60);
    valor("CENDERECO", 62, 20, 300);
    rotulo(QStringLiteral("Número:"), 370, 20, 50);
    valor("CNUMERO", 422, 20, 60);
    rotulo(QStringLiteral("Compl.:"), 490, 20, 50);
    valor("CCOMPLEMENTO", 542, 20, 178);
    rotulo(QStringLiteral("Cidade:"), 0, 36, 60);
    valor("CCIDADE", 62, 36, 300);
    rotulo(QStringLiteral("Estado:"), 370, 36, 50);
    valor("CUF", 422, 36, 60);
    rotulo(QStringLiteral("CEP:"), 490, 36, 50);
    valor("CCEP", 542, 36, 178);
    rotulo(QStringLiteral("C.G.C.:"), 0, 52, 60);
    valor("CCODCLIENTE", 62, 52, 200);
    rotulo(QStringLiteral("C.G.F.:"), 270, 52, 50);
    valor("CCGF", 322, 52, 160);
    rotulo(QStringLiteral("Fone:"), 490, 52, 50);
    valor("CFONE", 542, 52, 178);
    cab.addExpression([this](const ReportContext &) { return linhaVencimento(); }, {0, 76, kLargura, 16})
        .setFontSize(10)
        .setBold()
        .setName(QStringLiteral("QRLabelVencimento"));
    // The column headings go at y 104 and use the same column rectangles as the detail fields; the
    // rule at 120 stays inside the 124-point band.
    const qreal y = 104;
    cab.addLabel(QStringLiteral("CÓD"), em(kColCodigo, y)).setBold();
    cab.addLabel(QStringLiteral("DESCRIÇÃO DO SERVIÇO"), em(kColServico, y)).setBold();
    cab.addLabel(QStringLiteral("VR. ORIGINAL"), em(kColOriginal, y)).setBold().setAlignment(Qt::AlignRight | Qt::AlignTop);
    cab.addLabel(QStringLiteral("QUANT."), em(kColQuantidade, y)).setBold().setAlignment(Qt::AlignRight | Qt::AlignTop);
    cab.addLabel(QStringLiteral("VR. SERVIÇO"), em(kColValor, y)).setBold().setAlignment(Qt::AlignRight | Qt::AlignTop);
    cab.addHLine(0, 120, kLargura);
}

void TQRNotCob::montaLancamentos()
{
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    ReportBand &det = m_report.band(BandType::Detail);
    // Fields sit at y 1, 13 points high, inside the 15-point band, leaving a point above and below
    // each line.
    det.setName(QStringLiteral("DetailBand")).setHeight(15);
    det.addField(QStringLiteral("CCODSERVICO"), em(kColCodigo, 1)).setName(QStringLiteral("QRDBTextCodigo"));
    det.addField(QStringLiteral("CSERVICO"), em(kColServico, 1)).setName(QStringLiteral("QRDBTextServico"));
    det.addField(QStringLiteral("NVALORORIGINAL"), em(kColOriginal, 1)).setMask(kMascaraValor).setAlignment(direita)
        .setName(QStringLiteral("QRDBTextOriginal"));
    det.addField(QStringLiteral("NQUANTIDADE"), em(kColQuantidade, 1)).setMask(kMascaraValor).setAlignment(direita)
        .setName(QStringLiteral("QRDBTextQuantidade"));
    det.addField(QStringLiteral("NVALOR"), em(kColValor, 1)).setMask(kMascaraValor).setAlignment(direita)
        .setName(QStringLiteral("QRDBTextValor"));

    ReportBand &soma = m_report.band(BandType::Summary);
    soma.setName(QStringLiteral("SummaryBand")).setHeight(26);
    soma.addHLine(380, 2, kLargura - 380);
    soma.addLabel(QStringLiteral("Valor Total dos Serviços:"), {380, 6, 190, 14}).setBold().setAlignment(direita);
    // The summary shows m_total as read in abre, formatted with the same mask as the entry values.
    soma.addExpression([this](const ReportContext &) { return m_total; }, em(kColValor, 6))
        .setMask(kMascaraValor)
        .setBold()
        .setAlignment(direita)
        .setName(QStringLiteral("QRLabelTotal"));
}

void TQRNotCob::montaRodape(const ReportOffice &office)
{
    ReportBand &pf = m_report.band(BandType::PageFooter);
    pf.setName(QStringLiteral("PageFooterBand")).setHeight(120);
    // The acknowledgement is fixed at construction with the office name. The city is copied into
    // the date expression, while the date itself is m_hoje, read when the layout is rendered.
    pf.addText(textoConcordancia(office.name), {0, 4, kLargura, 30}).setItalic().setName(QStringLiteral("QRLabelConcordancia"));
    const QString cidade = office.city;
    pf.addExpression([this, cidade](const ReportContext &) { return linhaData(cidade, m_hoje); }, {0, 40, kLargura, 14})
        .setName(QStringLiteral("QRLabelData"));
    pf.addLabel(QStringLiteral("_____________________________________"), {210, 80, 300, 14})
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pf.addLabel(textoAssinatura(), {210, 96, 300, 14}).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace quintor
