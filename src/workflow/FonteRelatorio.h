#pragma once
// The font of the office's documents (the protocol sheet, the quote): Arial at a size.

#include <QFont>
#include <QString>

namespace quintor {

inline QFont fonteDocumento(qreal pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

}  // namespace quintor
