/*
 * Lays out the elaboration checklist on layout A. The code and company fill the first 290 points
 * of each block. A second line under the name holds two unbound fields, kept in QRDBTextRegistro
 * and QRDBTextTipo, and the city. Three hand-filled boxes share the rest of the width, and a rule
 * closes each 32-high block.
 */
#include "control/TFormRelControleElaboracao.h"

namespace quintor {

using namespace report;

TFormRelControleElaboracao::TFormRelControleElaboracao(const QSqlDatabase &db, const ReportOffice &office)
    : RelatorioControle(LayoutControle::A, db, office)
{
    const qreal largura = report().pageSetup().contentRect().width();
    // Example: with 540 points between the margins, caixas is 250 and each box is about 83.33.
    const qreal caixas = largura - 290;  // three boxes share what the company leaves
    const qreal box = caixas / 3;
    ColumnHeaderBand->setHeight(16);
    tituloColuna(*ColumnHeaderBand, QStringLiteral("COD"), 0, 40, false);
    tituloColuna(*ColumnHeaderBand, QStringLiteral("EMPRESA"), 40, 250, false);
    tituloColuna(*ColumnHeaderBand, QString::fromUtf8("Elaboração"), 290, box, true);
    tituloColuna(*ColumnHeaderBand, QString::fromUtf8("Emissão"), 290 + box, box, true);
    // The last title takes what is left after two boxes, so the three end exactly at the right
    // margin however box rounds.
    tituloColuna(*ColumnHeaderBand, QStringLiteral("Controle Entrega"), 290 + 2 * box, caixas - 2 * box, true);

    DetailBand->setHeight(32);
    DetailBand->addField(QStringLiteral("CCODREDUZIDO"), {0, 2, 38, 13}).setBold().setName(QStringLiteral("QRDBTextCod"));
    DetailBand->addField(QStringLiteral("CNOME"), {40, 2, 248, 13}).setBold().setName(QStringLiteral("QRDBTextNome"));
    QRDBTextRegistro = &DetailBand->addField(QString(), {40, 16, 100, 13}).setBold().setName(QStringLiteral("QRDBTextRegistro"));
    QRDBTextTipo = &DetailBand->addField(QString(), {142, 16, 70, 13}).setName(QStringLiteral("QRDBTextTipo"));
    DetailBand->addField(QStringLiteral("CCIDADE"), {214, 16, 74, 13}).setName(QStringLiteral("QRDBTextCidade"));
    for (int i = 0; i < 3; ++i)
        caixa(*DetailBand, 290 + i * box, 2, i == 2 ? caixas - 2 * box : box, 27);
    // The rule at y 31 is the last point of the 32-high band and spans the full content width.
    DetailBand->addHLine(0, 31, largura).setName(QStringLiteral("QRShapeLinha"));
}

} // namespace quintor
