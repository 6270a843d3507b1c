/*
 * Base of the two elaboration checklist layouts. Its read-only data set gains three calculated
 * fields, filled from the regime codes of each row. abre() swaps in a command's statement, reopens
 * the data, points the type and registration columns at the command's fields, and sets the titles.
 * criaRelatorioElaboracao() picks the class by layout before calling abre(), and
 * mostraRelatorioElaboracao() previews the result.
 */
#include "control/RelatorioControle.h"

#include "control/TFormRelControleElaboracao.h"
#include "control/TFormRelControleElaboracaoDacon.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "framework/WaitCursor.h"
#include "framework/report/DataSetReportSource.h"

namespace quintor {

using namespace report;

RelatorioControle::RelatorioControle(LayoutControle layout, const QSqlDatabase &db, const ReportOffice &office)
    : TFormRelPadrao(office), m_layout(layout), m_query(std::make_unique<DataSet>(db))
{
    QueryControle = m_query.get();
    QueryControle->setReadOnly(true);
    // These three names must match the colunaTipo values of the commands exactly, because abre()
    // binds the type column to them.
    QueryControle->addCalculatedField(QStringLiteral("CDESCTIPOESTADUAL"), FieldType::String, 30);
    QueryControle->addCalculatedField(QStringLiteral("cDESCTIPOMUNICIPAL"), FieldType::String, 30);
    QueryControle->addCalculatedField(QStringLiteral("cDescTipoFederal"), FieldType::String, 30);
    QueryControle->onCalcFields = [](DataSet &ds) {
        ds.setFieldValue(QStringLiteral("CDESCTIPOESTADUAL"),
                         descTipoEstadual(ds.fieldValue(QStringLiteral("CTIPO_ESTADUAL"))));
        ds.setFieldValue(QStringLiteral("cDESCTIPOMUNICIPAL"),
                         descTipoMunicipal(ds.fieldValue(QStringLiteral("CTIPO_MUNICIPAL"))));
        ds.setFieldValue(QStringLiteral("cDescTipoFederal"),
                         descTipoFederal(ds.fieldValue(QStringLiteral("CTIPO_FEDERAL"))));
    };
    // The report receives a raw pointer, so m_fonte keeps the source alive for as long as the
    // report.
    m_fonte = std::make_unique<DataSetReportSource>(QueryControle);
    setDataSource(m_fonte.get());
    // This default title stays when the command's title is empty.
    setTitulo(QString::fromUtf8("Contábil"));
}

RelatorioControle::~RelatorioControle() = default;

void RelatorioControle::abre(const ComandoControle &comando)
{
    // The data set is closed first, so one report can be reopened with another command's
    // statement.
    QueryControle->close();
    QueryControle->setSql(sqlControle(m_layout, comando.linhas));
    QueryControle->open();
    QRDBTextTipo->setField(comando.colunaTipo);
    QRDBTextRegistro->setField(comando.colunaRegistro);
    if (!comando.titulo.isEmpty())
        setTitulo(comando.titulo);
    setSubTitulo(comando.subtitulo);
}

void RelatorioControle::caixa(ReportBand &band, qreal x, qreal y, qreal largura, qreal altura)
{
    band.addShape(ShapeKind::Rectangle, {x, y, largura, altura});
}

void RelatorioControle::tituloColuna(ReportBand &band, const QString &texto, qreal x, qreal largura, bool emCaixa)
{
    // The label fills the band's full height. A boxed title is framed and centred, while an open
    // one is left-aligned.
    ReportItem &item = band.addLabel(texto, {x, 0, largura, band.height()}).setBold();
    if (emCaixa)
        item.setFrame(ReportFrame::all()).setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else
        item.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

std::unique_ptr<RelatorioControle> criaRelatorioElaboracao(const ComandoControle &comando, const QSqlDatabase &db,
                                                         const ReportOffice &office)
{
    std::unique_ptr<RelatorioControle> rel;
    // Layout A uses TFormRelControleElaboracao and layout B uses TFormRelControleElaboracaoDacon.
    if (comando.layout == LayoutControle::A)
        rel = std::make_unique<TFormRelControleElaboracao>(db, office);
    else
        rel = std::make_unique<TFormRelControleElaboracaoDacon>(db, office);
    rel->abre(comando);
    return rel;
}

void mostraRelatorioElaboracao(const ComandoControle &comando, QWidget *parent)
{
    std::unique_ptr<RelatorioControle> rel;
    {
        // The statement runs under the wait cursor, which is restored before the preview opens.
        WaitCursor busy;
        rel = criaRelatorioElaboracao(comando);
    }
    rel->Preview(parent);
}

} // namespace quintor
