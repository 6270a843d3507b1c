/*
 * Builds the receipt control list over its own read-only query. The constructor makes a DataSet on
 * the given database, wraps it as the report's data source, and lays out three lines of client
 * fields beside two equal boxes. The constructor sets no SQL. abre supplies it: it rereads the
 * query for the chosen codes and sets the title and subtitle.
 */
#include "control/TFormRelControleRecebimento.h"

#include "control/ControleElaboracao.h"
#include "db/DataSet.h"
#include "framework/report/DataSetReportSource.h"

namespace quintor {

using namespace report;

TFormRelControleRecebimento::TFormRelControleRecebimento(const QSqlDatabase &db, const ReportOffice &office)
    : TFormRelPadrao(office), m_query(std::make_unique<DataSet>(db))
{
    // QueryControle is a public alias of the DataSet that m_query owns, valid for this object's
    // lifetime.
    QueryControle = m_query.get();
    QueryControle->setReadOnly(true);
    // m_fonte reads from QueryControle, so it is declared after m_query and destroyed before it.
    m_fonte = std::make_unique<DataSetReportSource>(QueryControle);
    setDataSource(m_fonte.get());

    const qreal largura = report().pageSetup().contentRect().width();
    // Everything right of x 290 is split into two equal boxes; for example, 540 of content gives
    // caixas 250, so two boxes of 125.
    const qreal caixas = largura - 290;
    ColumnHeaderBand->setHeight(16);
    // Boxed titles get a full frame and are centred; COD and EMPRESA stay left-aligned without a
    // frame.
    auto titulo = [this](const QString &texto, qreal x, qreal w, bool emCaixa) {
        ReportItem &item = ColumnHeaderBand->addLabel(texto, {x, 0, w, 16}).setBold();
        if (emCaixa)
            item.setFrame(ReportFrame::all()).setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else
            item.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    };
    titulo(QStringLiteral("COD"), 0, 40, false);
    titulo(QStringLiteral("EMPRESA"), 40, 250, false);
    titulo(QStringLiteral("DATA DO RECEBIMENTO"), 290, caixas / 2, true);
    titulo(QStringLiteral("RECEBEDOR"), 290 + caixas / 2, caixas / 2, true);

    DetailBand->setHeight(46);
    struct Campo {
        const char *nome;
        qreal x, y, w;
        bool negrito;
    };
    // Each entry is a column name, its x, y and width on a 13-high line, and whether it is bold;
    // the name also becomes the item's name. The three lines sit at y 2, 16 and 30.
    static const Campo campos[] = {
        {"CCODREDUZIDO", 0, 2, 38, true},          {"CNOME", 40, 2, 248, true},
        {"CFONE", 40, 16, 100, false},              {"CNOME_RESPONSAVEL", 142, 16, 146, false},
        {"CRESPONSAVEL_ENTREGA", 40, 30, 100, false}, {"CRESPONSAVEL_PESSOAL", 142, 30, 146, false},
    };
    for (const Campo &c : campos)
        DetailBand->addField(QLatin1String(c.nome), {c.x, c.y, c.w, 13}).setBold(c.negrito).setName(QLatin1String(c.nome));
    // The two boxes run from y 2 to 43, and the rule at 45 sits at the bottom of the 46-high band.
    DetailBand->addShape(ShapeKind::Rectangle, {290, 2, caixas / 2, 41});
    DetailBand->addShape(ShapeKind::Rectangle, {290 + caixas / 2, 2, caixas / 2, 41});
    DetailBand->addHLine(0, 45, largura);
}

TFormRelControleRecebimento::~TFormRelControleRecebimento() = default;

void TFormRelControleRecebimento::abre(const QList<int> &codigos, const QString &titulo, const QString &subtitulo)
{
    // The query is closed first so the new SQL takes effect on open.
    QueryControle->close();
    // An empty list yields the condition 1 = 0, which matches no client, so the report has no
    // rows. Otherwise the code column is compared with the text listaInteiros builds from the
    // codes.
    const QString onde = codigos.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("CCODREDUZIDO ") + listaInteiros(codigos);
    QueryControle->setSql(QStringLiteral("SELECT CCODREDUZIDO, CNOME, CFONE, CNOME_RESPONSAVEL, CRESPONSAVEL_ENTREGA, "
                                         "CRESPONSAVEL_PESSOAL FROM CLIENTES WHERE ") +
                          onde + QStringLiteral(" ORDER BY CCODREDUZIDO"));
    QueryControle->open();
    setTitulo(titulo);
    setSubTitulo(subtitulo);
}

} // namespace quintor
