/*
 * Landscape timetable with one equal-width slot per weekday column listed by CollectionTimetable.
 * Each slot holds the day's title in the header and, in the detail, the client's code field and
 * the matching _NOME field.
 */
#include "control/TFormRelColetaEntregadores.h"

#include "control/CollectionTimetable.h"

namespace quintor {

TFormRelColetaEntregadores::TFormRelColetaEntregadores() : TFormRelControle(true)
{
    const QStringList &columns = CollectionTimetable::dayColumns();
    const QStringList &titles = CollectionTimetable::dayTitles();
    // If the content width were 760, each of five slots would be 152 wide. The code field takes
    // 36, and the name starts 38 in and is 152 − 44 = 108 wide, leaving a gap before the next
    // slot.
    const qreal dayWidth = contentWidth() / columns.size();
    for (int d = 0; d < columns.size(); ++d) {
        const qreal x = d * dayWidth;
        ColumnHeaderBand->addLabel(titles.at(d), {x, 0, dayWidth - 4, 13}).setBold();
        DetailBand->addField(columns.at(d), {x, 0, 36, 13}).setName(columns.at(d));
        const QString name = columns.at(d) + QStringLiteral("_NOME");
        DetailBand->addField(name, {x + 38, 0, dayWidth - 44, 13}).setName(name);
    }
}

}  // namespace quintor
