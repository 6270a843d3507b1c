/*
 * Moves a DBGrid's header sections into the order of a list of field names. The move is repeated
 * after every model reset or layout change, so reopened data keeps that order.
 */
#include "clients/ColunasGrade.h"

#include "db/DataSetTableModel.h"
#include "framework/DBGrid.h"

#include <QHeaderView>

namespace quintor {

void ordenaColunas(DBGrid *grid, const QStringList &campos)
{
    auto aplica = [grid, campos] {
        DataSetTableModel *model = grid->tableModel();
        QHeaderView *header = grid->horizontalHeader();
        if (!model)
            return;
        int visual = 0;
        for (const QString &campo : campos) {
            const int logical = model->columnOf(campo);
            // A name the model lacks is skipped without taking a position, so the next field that
            // is found takes that position.
            if (logical < 0)
                continue;
            const int from = header->visualIndex(logical);
            if (from != visual)
                header->moveSection(from, visual);
            ++visual;
        }
    };
    aplica();
    // Only the model present at this call is watched. The grid is the connection context, so the
    // connections end when the grid is destroyed.
    if (DataSetTableModel *model = grid->tableModel()) {
        QObject::connect(model, &QAbstractItemModel::modelReset, grid, aplica);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, grid, aplica);
    }
}

} // namespace quintor
