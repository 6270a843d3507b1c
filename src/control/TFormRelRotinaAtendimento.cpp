/*
 * Adds one report group per Grupo, outermost first. Each group has a 16-high header that prints
 * its `printed` column in bold. The EMP and NOME columns follow, indented past the headers.
 */
#include "control/TFormRelRotinaAtendimento.h"

namespace quintor {

using namespace report;

TFormRelRotinaAtendimento::TFormRelRotinaAtendimento(const QList<Grupo> &grupos) : TFormRelControle(true)
{
    qreal indent = 0;
    for (const Grupo &g : grupos) {
        ReportBand &header = report().addGroup(g.field).header().setHeight(16);
        header.setName(QStringLiteral("GroupHeader") + g.field);
        header.addField(g.printed, {indent, 2, 500, 13}).setBold().setName(QStringLiteral("GRUPO_") + g.field);
        // Each level shifts 20 to the right, so with two groups the inner header starts at 20 and
        // the columns at 40.
        indent += 20;
    }
    coluna(QStringLiteral("EMP"), QStringLiteral("CCODREDUZIDO"), indent, 50);
    coluna(QStringLiteral("NOME"), QStringLiteral("CNOME"), indent + 56, 500);
}

}  // namespace quintor
