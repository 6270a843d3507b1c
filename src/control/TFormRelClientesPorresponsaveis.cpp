/*
 * Lays out the list by responsible people as six text columns followed by five value columns, all
 * on one detail line. Each value column also gets a report-wide sum in the summary band at the
 * same x, under a rule spanning the value columns.
 */
#include "control/TFormRelClientesPorresponsaveis.h"

namespace quintor {

using namespace report;

TFormRelClientesPorresponsaveis::TFormRelClientesPorresponsaveis() : TFormRelControle(true)
{
    struct Col {
        const char *title;
        const char *field;
        qreal width;
    };
    static const Col texts[] = {{"EMP", "CCODREDUZIDO", 36}, {"NOME", "CNOME", 200},
        {"Resp. Contábil", "CRESPONSAVEL_CONTABIL", 82}, {"Resp. Fiscal", "CRESPONSAVEL_FISCAL", 82},
        {"Resp. Pessoal", "CRESPONSAVEL_PESSOAL", 82}, {"Resp. Entrega", "CRESPONSAVEL_ENTREGA", 82}};
    static const Col values[] = {{"Contabil", "NVALOR_CONTABIL", 72}, {"Fiscal", "NVALOR_FISCAL", 72},
        {"Pessoal", "NVALOR_PESSOAL", 72}, {"Abertura", "NVALOR_ABERTURA", 72}, {"Total", "NTOTAL", 72}};
    qreal x = 0;
    for (const Col &c : texts) {
        coluna(QString::fromUtf8(c.title), QLatin1String(c.field), x, c.width);
        x += c.width + 2;
    }
    // The summary band holds the totals of the value columns and is sized for one line of sums.
    ReportBand &summary = report().band(BandType::Summary).setName(QStringLiteral("SummaryBand")).setHeight(18);
    // Here x is the left edge of the value columns: 36 + 200 + 4 × 82 plus six gaps of 2 gives
    // 576. The rule runs from there to the right margin.
    summary.addHLine(x, 1, contentWidth() - x);
    for (const Col &c : values) {
        const QString field = QLatin1String(c.field);
        coluna(QString::fromUtf8(c.title), field, x, c.width, valueMask());
        // Each sum sits 4 below the band top under its column and is named SOMA_ plus the field,
        // for example SOMA_NTOTAL. Sums use sumMask, which has no thousands separator, while
        // detail values use valueMask.
        summary.addSum(field, {x, 4, c.width, 13}, AggregateScope::Report)
            .setMask(sumMask())
            .setAlignment(Qt::AlignRight | Qt::AlignTop)
            .setBold()
            .setName(QStringLiteral("SOMA_") + field);
        x += c.width + 2;
    }
}

}  // namespace quintor
