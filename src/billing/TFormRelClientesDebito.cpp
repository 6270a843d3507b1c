/*
 * Builds the debtor list over a table source it owns. The constructor declares six fields, then
 * adds header titles, detail fields and report-wide sums for the three amounts. carrega refills
 * the rows and sets the subtitle. Each row's values must follow the order of the addField calls.
 */
#include "billing/TFormRelClientesDebito.h"

#include "report/ReportTableSource.h"

namespace quintor {

using namespace report;

TFormRelClientesDebito::TFormRelClientesDebito(const ReportOffice &office)
    : TFormRelPadrao(office), m_linhas(std::make_unique<ReportTableSource>())
{
    m_linhas->addField(QStringLiteral("CCODREDUZIDO"), ReportFieldType::Integer);
    m_linhas->addField(QStringLiteral("CNOME"));
    m_linhas->addField(QStringLiteral("CFONE"));
    for (const char *campo : {"NDEBITO", "NCREDITO", "NABERTO"})
        m_linhas->addField(QLatin1String(campo), ReportFieldType::Float);
    setDataSource(m_linhas.get());
    setTitulo(QStringLiteral("Clientes em Débito"));

    QFont negrito(QStringLiteral("Arial"));
    negrito.setPointSizeF(8);
    negrito.setBold(true);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const QString mascara = QStringLiteral("#,##0.00");
    // Each entry gives a header title and a detail field. An amount entry (valor true) also gets a
    // mask, a rule and a report sum named "QRExprTotal" plus the field, such as
    // QRExprTotalNABERTO.
    const struct {
        const char *titulo;
        const char *campo;
        qreal x, largura;
        bool valor;
    } colunas[] = {{"Cód", "CCODREDUZIDO", 0, 40, false}, {"Cliente", "CNOME", 46, 280, false},
        {"Fone", "CFONE", 330, 80, false}, {"Vr. Serviços", "NDEBITO", 414, 100, true},
        {"Vr. Pagtos.", "NCREDITO", 518, 100, true}, {"Em Aberto", "NABERTO", 622, 98, true}};
    ReportBand &total = report().band(BandType::Summary);
    total.setName(QStringLiteral("SummaryBand")).setHeight(18);
    total.addLabel(QStringLiteral("TOTAIS:"), {46, 3, 100, 13}).setFont(negrito);
    for (const auto &c : colunas) {
        const QString campo = QLatin1String(c.campo);
        // Amounts and the numeric code are right-aligned, while name and phone are left-aligned.
        // The header title takes the same alignment as its column.
        const Qt::Alignment alinhamento
            = c.valor || campo == QLatin1String("CCODREDUZIDO") ? direita : Qt::AlignLeft | Qt::AlignTop;
        ColumnHeaderBand->addLabel(QString::fromUtf8(c.titulo), {c.x, 0, c.largura, 13})
            .setFont(negrito)
            .setAlignment(alinhamento);
        ReportItem &item
            = DetailBand->addField(campo, {c.x, 0, c.largura, 13}).setAlignment(alinhamento).setName(campo);
        // The code, name and phone get no total.
        if (!c.valor)
            continue;
        item.setMask(mascara);
        total.addHLine(c.x, 1, c.largura);
        total.addSum(campo, {c.x, 3, c.largura, 13}, AggregateScope::Report)
            .setMask(mascara)
            .setFont(negrito)
            .setAlignment(direita)
            .setName(QStringLiteral("QRExprTotal") + campo);
    }
}

TFormRelClientesDebito::~TFormRelClientesDebito() = default;

void TFormRelClientesDebito::carrega(const QString &boxText, const QList<MonthDebtor> &debtors)
{
    setSubTitulo(QStringLiteral("Referência ") + boxText);
    // Clearing first makes a second call replace the list instead of appending to it.
    m_linhas->clearRows();
    for (const MonthDebtor &d : debtors)
        m_linhas->addRow({d.client, d.name, d.phone, d.billed, d.paid, d.open});
}

} // namespace quintor
