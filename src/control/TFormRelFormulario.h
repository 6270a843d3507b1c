#pragma once
// The base of the routine forms: the standard report with one block per client (the code and
// the company name in bold on the first line, further lines of client columns under the
// name, a rule under the block) and, at the right, the empty boxes where the staff write by
// hand. A box column has a title of one or more lines and may be split into parts, each
// with its own caption and box. Each form declares its block lines and box columns.

#include "control/TFormRelControle.h"

#include <QList>
#include <QStringList>

namespace quintor {

class TFormRelFormulario : public TFormRelControle
{
public:
    // A client column on a line of the block, with an optional caption before it.
    struct Campo {
        QString field;
        qreal width = 0;
        QString caption;
    };
    // A hand-filled column: its title lines and the parts it is split into (none: one box),
    // of equal widths unless `partWidths` gives them.
    struct Coluna {
        QStringList title;
        QStringList parts;
        qreal width = 0;
        QList<qreal> partWidths;

        // Where part `i` starts, from the column's left edge, and its width.
        qreal partLeft(int i) const;
        qreal partWidth(int i) const;
    };
    struct Layout {
        QList<QList<Campo>> lines;  // the lines under the code and name
        QList<Coluna> columns;
        bool landscape = false;
    };

    // The lines most forms print under the name: phone and contact, then the classification.
    static QList<QList<Campo>> foneResponsavelClassificacao();
    // Three columns, one per title, each split into "DIA" and "ASSINATURA".
    static QList<Coluna> tresColetas(const QStringList &titles);

protected:
    explicit TFormRelFormulario(const Layout &layout);

private:
    void montaCabecalho(const Layout &layout, qreal boxesLeft);
    void montaBloco(const Layout &layout, qreal boxesLeft);
};

}  // namespace quintor
