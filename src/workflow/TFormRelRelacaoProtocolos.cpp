/*
 * Lays out a boxed table over a read-only DataSet, which the base report receives through a
 * DataSetReportSource. The constructor places one header cell and one detail cell per column side
 * by side. abre binds the range and reopens the query. PROCEDIMENTOS alone becomes a memo when
 * detalharProcedimentos is set; every other column is a plain field.
 */
#include "workflow/TFormRelRelacaoProtocolos.h"

#include "db/DataSet.h"
#include "framework/report/DataSetReportSource.h"

namespace quintor {

using namespace report;

TFormRelRelacaoProtocolos::TFormRelRelacaoProtocolos(
    bool detalharProcedimentos, const QSqlDatabase &db, const ReportOffice &office)
    : TFormRelPadrao(office), m_relacao(std::make_unique<DataSet>(db))
{
    // Non-owning alias of m_relacao, which owns the DataSet that m_fonte also points at.
    QueryRelacao = m_relacao.get();
    QueryRelacao->setSql(FaixaRelacaoProtocolos::sql());
    QueryRelacao->setReadOnly(true);
    m_fonte = std::make_unique<DataSetReportSource>(QueryRelacao);
    setDataSource(m_fonte.get());
    setTitulo(QStringLiteral("Relação de Protocolos"));

    struct Coluna {
        const char *titulo;
        const char *campo;
        qreal largura;
        const char *mascara;
    };
    // The widths add up to 72+66+170+236+110+66 = 720, so the table spans that width. Only the two
    // date columns carry a mask.
    static const Coluna colunas[] = {
        {"Número", "NUMERO", 72, ""},
        {"Data", "DATA", 66, "dd/mm/yyyy"},
        {"Empresa", "DESTINO", 170, ""},
        {"Procedimentos", "PROCEDIMENTOS", 236, ""},
        {"Entrega", "RECEBIDOPOR", 110, ""},
        {"Data", "DATARECEBIMENTO", 66, "dd/mm/yyyy"},
    };
    ColumnHeaderBand->setHeight(16);
    DetailBand->setHeight(16);
    qreal x = 0;
    for (const Coluna &c : colunas) {
        const QString campo = QLatin1String(c.campo);
        ColumnHeaderBand->addLabel(QString::fromUtf8(c.titulo), {x, 0, c.largura, 16})
            .setFrame(ReportFrame::all())
            .setBold()
            .setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        // Header and detail cells share x and width, so borders line up. x accumulates: the second
        // column starts at 72, the third at 138.
        const QRectF celula(x, 0, c.largura, 16);
        ReportItem &item = campo == QLatin1String("PROCEDIMENTOS") && detalharProcedimentos
            ? DetailBand->addMemo(campo, celula)
            : DetailBand->addField(campo, celula);
        item.setFrame(ReportFrame::all()).setMask(QLatin1String(c.mascara)).setName(campo);
        x += c.largura;
    }
}

TFormRelRelacaoProtocolos::~TFormRelRelacaoProtocolos() = default;

void TFormRelRelacaoProtocolos::abre(const FaixaRelacaoProtocolos &faixa, const QString &subtitulo)
{
    setSubTitulo(subtitulo);
    // The query is closed before the new parameters are set, so open reads the new range. Calling
    // abre again replaces the previous listing.
    QueryRelacao->close();
    QueryRelacao->setParam(QStringLiteral("PRIMEIRO"), faixa.primeiro());
    QueryRelacao->setParam(QStringLiteral("ULTIMO"), faixa.ultimo());
    QueryRelacao->setParam(QStringLiteral("ANO"), faixa.ano);
    QueryRelacao->open();
}

}  // namespace quintor
