/*
 * Lays out the checklist on layout B with the fiscal responsible. Code, company and
 * CRESPONSAVEL_FISCAL fill the first line up to x 310. The two unbound fields kept in
 * QRDBTextRegistro and QRDBTextTipo sit under the name, with no city. Three boxes titled
 * Dt.Transm., No. Recibo and Conclusão share the width right of 310.
 */
#include "control/TFormRelControleElaboracaoDacon.h"

namespace quintor {

using namespace report;

TFormRelControleElaboracaoDacon::TFormRelControleElaboracaoDacon(const QSqlDatabase &db, const ReportOffice &office)
    : RelatorioControle(LayoutControle::B, db, office)
{
    const qreal largura = report().pageSetup().contentRect().width();
    const qreal inicioCaixas = 310;
    // Example: 540 points of content leave caixas at 230, so box is about 76.67.
    const qreal caixas = largura - inicioCaixas;
    const qreal box = caixas / 3;
    ColumnHeaderBand->setHeight(16);
    tituloColuna(*ColumnHeaderBand, QStringLiteral("COD"), 0, 40, false);
    tituloColuna(*ColumnHeaderBand, QStringLiteral("EMPRESA"), 40, 190, false);
    tituloColuna(*ColumnHeaderBand, QString::fromUtf8("Responsável"), 230, 80, false);
    tituloColuna(*ColumnHeaderBand, QStringLiteral("Dt.Transm."), inicioCaixas, box, true);
    tituloColuna(*ColumnHeaderBand, QStringLiteral("No. Recibo"), inicioCaixas + box, box, true);
    // The third title and box take caixas - 2 * box, so the row reaches the right margin however
    // box rounds.
    tituloColuna(*ColumnHeaderBand, QString::fromUtf8("Conclusão"), inicioCaixas + 2 * box, caixas - 2 * box, true);

    DetailBand->setHeight(32);
    DetailBand->addField(QStringLiteral("CCODREDUZIDO"), {0, 2, 38, 13}).setBold().setName(QStringLiteral("QRDBTextCod"));
    // A name width of 188 stops 2 short of the responsible column at 230, the same gap left
    // between the other fields.
    DetailBand->addField(QStringLiteral("CNOME"), {40, 2, 188, 13}).setBold().setName(QStringLiteral("QRDBTextNome"));
    DetailBand->addField(QStringLiteral("CRESPONSAVEL_FISCAL"), {230, 2, 78, 13})
        .setName(QStringLiteral("QRDBTextResponsavel"));
    QRDBTextRegistro = &DetailBand->addField(QString(), {40, 16, 100, 13}).setBold().setName(QStringLiteral("QRDBTextRegistro"));
    // This field is 100 wide and runs to x 242, since this line has no city field after it.
    QRDBTextTipo = &DetailBand->addField(QString(), {142, 16, 100, 13}).setName(QStringLiteral("QRDBTextTipo"));
    for (int i = 0; i < 3; ++i)
        caixa(*DetailBand, inicioCaixas + i * box, 2, i == 2 ? caixas - 2 * box : box, 27);
    DetailBand->addHLine(0, 31, largura).setName(QStringLiteral("QRShapeLinha"));
}

} // namespace quintor
