/*
 * Builds the shared layout of the yearly reconciliation reports. The constructor owns a read-only
 * DataSet over the year's rows and feeds it to the report through a DataSetReportSource.
 * Subclasses call colunasCliente first, which sets both fonts, then colunaValor for each amount
 * column. abre() binds the year and reopens the data.
 */
#include "billing/ReconciliationYearReport.h"

#include "billing/BillingReconciliation.h"
#include "db/DataSet.h"
#include "framework/report/DataSetReportSource.h"

namespace quintor {

ReconciliationYearReport::ReconciliationYearReport(const QSqlDatabase &db, const report::ReportOffice &office)
    : TFormRelPadrao(office), m_apuracao(std::make_unique<DataSet>(db))
{
    // QueryApuracao is a non-owning alias; m_apuracao owns the DataSet. The source is declared
    // after it, so it is destroyed first.
    QueryApuracao = m_apuracao.get();
    QueryApuracao->setSql(BillingReconciliation::sqlYearRows());
    QueryApuracao->setReadOnly(true);
    m_fonte = std::make_unique<report::DataSetReportSource>(QueryApuracao);
    setDataSource(m_fonte.get());
}

ReconciliationYearReport::~ReconciliationYearReport() = default;

// The code column is 34 points wide and the name column 150, with the widths reduced to leave gaps
// between columns. The return value is 184, where the first amount column starts.
qreal ReconciliationYearReport::colunasCliente(qreal points, qreal titleY)
{
    constexpr qreal codigo = 34;
    constexpr qreal nome = 150;
    m_fonteLinhas = QFont(QStringLiteral("Arial"));
    m_fonteLinhas.setPointSizeF(points);
    m_fonteTitulos = m_fonteLinhas;
    m_fonteTitulos.setBold(true);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    ColumnHeaderBand->addLabel(QStringLiteral("Cód."), {0, titleY, codigo - 2, 12})
        .setFont(m_fonteTitulos)
        .setAlignment(direita);
    ColumnHeaderBand->addLabel(QStringLiteral("Nome Cliente"), {codigo + 2, titleY, nome - 4, 12})
        .setFont(m_fonteTitulos);
    DetailBand->setHeight(12);
    DetailBand->addField(QStringLiteral("CCODREDUZIDO"), {0, 0, codigo - 2, 12})
        .setFont(m_fonteLinhas)
        .setAlignment(direita);
    DetailBand->addField(QStringLiteral("CNOME"), {codigo + 2, 0, nome - 4, 12})
        .setFont(m_fonteLinhas)
        .setName(QStringLiteral("CNOME"));
    return codigo + nome;
}

void ReconciliationYearReport::colunaValor(
    const QString &title, const QString &field, qreal x, qreal width, qreal titleY, const QString &mask)
{
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    // This uses the fonts colunasCliente set, so that method must run before any amount column is
    // added.
    ColumnHeaderBand->addLabel(title, {x, titleY, width - 2, 12}).setFont(m_fonteTitulos).setAlignment(direita);
    DetailBand->addField(field, {x, 0, width - 2, 12})
        .setMask(mask)
        .setFont(m_fonteLinhas)
        .setAlignment(direita)
        .setName(field);
}

void ReconciliationYearReport::abre(const QString &year)
{
    setSubTitulo(QStringLiteral("Ano ") + year);
    // The DataSet is closed before the parameter changes and reopened, so a second call reads the
    // new year.
    QueryApuracao->close();
    QueryApuracao->setParam(QStringLiteral("CANO"), year);
    QueryApuracao->open();
}

} // namespace quintor
