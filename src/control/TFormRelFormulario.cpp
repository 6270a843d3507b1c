/*
 * Turns a Layout into the two bands of a routine form. The constructor sums the box column widths,
 * so the boxes end at the right margin and start at boxesLeft. montaCabecalho draws each column's
 * framed title and part captions in the column header. montaBloco places the client fields left of
 * boxesLeft and repeats each column's empty boxes in the detail band. Both use the same boxesLeft,
 * so the header frames line up over the detail boxes.
 */
#include "control/TFormRelFormulario.h"

namespace quintor {

using namespace report;

namespace {

constexpr qreal kLinha = 13;  // a line of the block
constexpr qreal kLinhaTitulo = 11;  // a line of a column title
constexpr qreal kCodigo = 44;  // where the company name starts

qreal totalWidth(const QList<TFormRelFormulario::Coluna> &columns)
{
    qreal total = 0;
    for (const auto &c : columns)
        total += c.width;
    return total;
}

// Gives the title rows the header needs: the most title lines of any column, plus one when any
// column has parts. Example: tresColetas columns have one title line and parts, giving 2; the
// filing form's two-line titles with parts give 3.
int titleLines(const QList<TFormRelFormulario::Coluna> &columns)
{
    int lines = 1;
    bool parts = false;
    for (const auto &c : columns) {
        lines = std::max(lines, int(c.title.size()));
        parts = parts || !c.parts.isEmpty();
    }
    return lines + (parts ? 1 : 0);
}

}  // namespace

TFormRelFormulario::TFormRelFormulario(const Layout &layout) : TFormRelControle(layout.landscape)
{
    // Example: 540 of content and the tax form's 380 of columns put the boxes at x 160.
    const qreal boxesLeft = contentWidth() - totalWidth(layout.columns);
    montaCabecalho(layout, boxesLeft);
    montaBloco(layout, boxesLeft);
}

// Explicit widths win for the indices they cover, and the rest share the width equally; for
// example, 190 split into two parts gives 95 each. With no parts the divisor is 1, so the part
// gets the whole width.
qreal TFormRelFormulario::Coluna::partWidth(int i) const
{
    if (i < partWidths.size())
        return partWidths.at(i);
    return width / std::max(qsizetype(1), parts.size());
}

// Sums the widths of the parts before i; the tresColetas widths {36, 74} give partLeft(1) = 36.
qreal TFormRelFormulario::Coluna::partLeft(int i) const
{
    qreal left = 0;
    for (int p = 0; p < i; ++p)
        left += partWidth(p);
    return left;
}

QList<QList<TFormRelFormulario::Campo>> TFormRelFormulario::foneResponsavelClassificacao()
{
    return {{{QStringLiteral("CFONE"), 90, QString()}, {QStringLiteral("CNOME_RESPONSAVEL"), 0, QString()}},
        {{QStringLiteral("CCLASSIFICACAO"), 0, QString()}}};
}

// Each column is 110 wide, split into a 36-wide DIA box and a 74-wide ASSINATURA box, so the part
// widths add up to the column.
QList<TFormRelFormulario::Coluna> TFormRelFormulario::tresColetas(const QStringList &titles)
{
    QList<Coluna> columns;
    for (const QString &title : titles)
        columns << Coluna {{title}, {QStringLiteral("DIA"), QStringLiteral("ASSINATURA")}, 110, {36, 74}};
    return columns;
}

void TFormRelFormulario::montaCabecalho(const Layout &layout, qreal boxesLeft)
{
    const int lines = titleLines(layout.columns);
    // Each title row is 11 high, plus 4 of padding: two rows give a 26-high header and three give
    // 37.
    const qreal height = lines * kLinhaTitulo + 4;
    ReportBand &band = ColumnHeaderBand->setHeight(height);
    band.addLabel(QStringLiteral("COD"), {0, 2, kCodigo - 4, kLinhaTitulo})
        .setBold()
        .setName(QStringLiteral("QRLabelCod"));
    band.addLabel(QStringLiteral("EMPRESA"), {kCodigo, 2, 120, kLinhaTitulo})
        .setBold()
        .setName(QStringLiteral("QRLabelEmpresa"));
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    qreal x = boxesLeft;
    for (const Coluna &c : layout.columns) {
        // A column with parts gives its last row to the part captions, so its title gets one row
        // fewer; unsplit columns may use every row.
        const int titleRows = c.parts.isEmpty() ? lines : lines - 1;
        band.addShape(ShapeKind::Rectangle, {x, 0, c.width, height});
        for (int i = 0; i < c.title.size(); ++i)
            band.addLabel(c.title.at(i), {x + 1, 2 + i * kLinhaTitulo, c.width - 2, kLinhaTitulo})
                .setAlignment(centre)
                .setFontSize(7)
                .setBold();
        if (!c.parts.isEmpty()) {
            // The line under the title sits right after the column's title rows; with 2 rows and
            // parts, partsTop is 13 and the captions start at 14.
            const qreal partsTop = titleRows * kLinhaTitulo + 2;
            band.addHLine(x, partsTop, c.width);
            for (int i = 0; i < c.parts.size(); ++i) {
                const qreal px = x + c.partLeft(i);
                // No divider is drawn before the first part, whose left edge is the column's own
                // frame.
                if (i > 0)
                    band.addShape(ShapeKind::VerticalLine, {px, partsTop, 0, height - partsTop});
                band.addLabel(c.parts.at(i), {px + 1, partsTop + 1, c.partWidth(i) - 2, kLinhaTitulo})
                    .setAlignment(centre)
                    .setFontSize(7);
            }
        }
        x += c.width;
    }
}

void TFormRelFormulario::montaBloco(const Layout &layout, qreal boxesLeft)
{
    // The height is the name line plus one 13-high row per Layout line, plus 6: two lines give (1
    // + 2) * 13 + 6 = 45.
    const qreal height = (1 + layout.lines.size()) * kLinha + 6;
    ReportBand &band = DetailBand->setHeight(height);
    // This is the room for the name and the lines under it, from x 44 up to 4 points before the
    // boxes; for example, boxesLeft 160 leaves 112.
    const qreal blockWidth = boxesLeft - kCodigo - 4;
    band.addField(QStringLiteral("CCODREDUZIDO"), {0, 2, kCodigo - 4, kLinha})
        .setBold()
        .setName(QStringLiteral("CCODREDUZIDO"));
    band.addField(QStringLiteral("CNOME"), {kCodigo, 2, blockWidth, kLinha}).setBold().setName(QStringLiteral("CNOME"));
    for (int l = 0; l < layout.lines.size(); ++l) {
        const qreal y = 2 + (l + 1) * kLinha;
        qreal x = kCodigo;
        for (const Campo &campo : layout.lines.at(l)) {
            if (!campo.caption.isEmpty()) {
                // A rough width of 6 per character plus 6, so a 4-character caption takes 30.
                const qreal captionWidth = 6 + campo.caption.size() * 6;
                band.addLabel(campo.caption, {x, y, captionWidth, kLinha}).setFontSize(7);
                x += captionWidth;
            }
            // A width of 0 fills the rest of the block. Example: on the payroll form's first line,
            // CFONE takes 90 from x 44, x becomes 140, and CNOME_RESPONSAVEL gets blockWidth - 96.
            const qreal w = campo.width > 0 ? campo.width : blockWidth - (x - kCodigo);
            band.addField(campo.field, {x, y, w, kLinha}).setName(campo.field);
            // Leaves 6 points of gap before the next field on the same line.
            x += w + 6;
        }
    }
    qreal x = boxesLeft;
    for (const Coluna &c : layout.columns) {
        // An unsplit column gets one box. A split column gets one box per part, at the same
        // offsets as its header captions, so the detail boxes line up under them.
        if (c.parts.isEmpty())
            band.addShape(ShapeKind::Rectangle, {x, 0, c.width, height});
        for (int i = 0; i < c.parts.size(); ++i)
            band.addShape(ShapeKind::Rectangle, {x + c.partLeft(i), 0, c.partWidth(i), height});
        x += c.width;
    }
    // The rule spans only the text area left of the boxes, which are full-height rectangles of
    // their own.
    band.addHLine(0, height - 1, boxesLeft).setName(QStringLiteral("QRShapeBloco"));
}

}  // namespace quintor
