// Whole layouts compared with text files kept in tests/report/data: every page, band and
// element (kind, band, rectangle, text, font, colours) of a few typical reports, so that any
// change to where the engine puts things shows up as a difference of lines.
//
// After an intended change of layout, rewrite the files and read their diff before committing:
//     QUINTOR_UPDATE_GOLDEN=1 build/tests/report/tst_report_golden

#include "report/Report.h"
#include "report/ReportTableSource.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

using namespace quintor::report;

namespace {

// A fixed print moment handed to setPrintDateTime, so the date in the standard header reads the
// same on every run and the text files need no rewrite from day to day.
const QDateTime kWhen(QDate(2024, 3, 5), QTime(14, 30, 15));

// Every coordinate and size goes through here with two decimals, which hides sub-pixel noise;
// anything within 0.005 of zero is forced to 0 first, so -0.004 prints "0.00" and not a signed
// zero.
QString number(qreal v)
{
    if (qAbs(v) < 0.005)
        v = 0;  // no "-0.00"
    return QString::number(v, 'f', 2);
}

QString rectText(const QRectF &r)
{
    return number(r.x()) + QLatin1Char(' ') + number(r.y()) + QLatin1Char(' ') + number(r.width()) + QLatin1Char(' ')
        + number(r.height());
}

// Keeps any text on a single dump line. Backslashes are doubled first, so the backslashes added
// next for quotes and line breaks are not doubled again. A text a"b, a line break, then c comes
// out as "a\"b\nc".
QString quoted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A fixed word for each element kind; a value matching no case falls through to "?" instead of
// leaving the line without a kind.
QString kindName(ReportElement::Kind kind)
{
    switch (kind) {
    case ReportElement::Text:
        return QStringLiteral("text");
    case ReportElement::Line:
        return QStringLiteral("line");
    case ReportElement::Box:
        return QStringLiteral("box");
    case ReportElement::Ellipse:
        return QStringLiteral("ellipse");
    case ReportElement::Image:
        return QStringLiteral("image");
    case ReportElement::RichText:
        return QStringLiteral("richtext");
    }
    return QStringLiteral("?");
}

// One element per line, indented two spaces under its page line. Kind, band and rectangle are
// always printed; each other attribute is printed only when it differs from its usual value. Plain
// elements stay short, and a changed colour or pen shows up as a line that gained or lost a part.
QString elementLine(const ReportElement &e)
{
    QString line = QStringLiteral("  ") + kindName(e.kind) + QLatin1Char(' ') + bandTypeName(e.band) + QLatin1Char(' ')
        + rectText(e.rect);
    // Only text elements carry their drawing origin. The font is printed as a number for both text
    // kinds, to be read against the numbered font lines at the top of the dump.
    if (e.kind == ReportElement::Text)
        line += QStringLiteral(" at ") + number(e.origin.x()) + QLatin1Char(' ') + number(e.origin.y());
    if (e.kind == ReportElement::Text || e.kind == ReportElement::RichText)
        line += QStringLiteral(" font ") + QString::number(e.font);
    if (e.kind == ReportElement::Image)
        line += QStringLiteral(" image ") + QString::number(e.index);
    // Opaque black, 0xff000000, is left out. Any other colour prints as hexadecimal with its
    // alpha, e.g. opaque red gives " color #ffff0000".
    if (e.color != 0xff000000)
        line += QStringLiteral(" color #") + QString::number(e.color, 16);
    // A fill is printed only when its alpha is non-zero, so a fully transparent fill is left out
    // whatever its colour channels hold.
    if (qAlpha(e.fill) != 0)
        line += QStringLiteral(" fill #") + QString::number(e.fill, 16);
    if (e.penWidth != 0)
        line += QStringLiteral(" pen ") + number(e.penWidth);
    // The pen style prints as the number of its Qt::PenStyle value, e.g. Qt::DashLine gives "
    // style 2".
    if (e.penStyle != Qt::SolidLine)
        line += QStringLiteral(" style ") + QString::number(int(e.penStyle));
    if (e.offset != 0)
        line += QStringLiteral(" offset ") + number(e.offset);
    if (!e.name.isEmpty())
        line += QStringLiteral(" name ") + e.name;
    // The quoted text comes last because it is the one part that may hold spaces.
    if (e.kind == ReportElement::Text || e.kind == ReportElement::RichText)
        line += QLatin1Char(' ') + quoted(e.text);
    return line;
}

// The laid-out document as lines of text, stable from run to run (two decimals everywhere).
QStringList textDump(const ReportDocument &doc)
{
    QStringList out;
    // The first line gives paper width, height and page count, so a change of paper or of page
    // count shows on the very first line.
    out << QStringLiteral("paper ") + number(doc.paperSize().width()) + QLatin1Char(' ')
            + number(doc.paperSize().height()) + QStringLiteral(" pages ") + QString::number(doc.pageCount());
    // Fonts are numbered from 0 in the order the document keeps them; bold, italic and underline
    // are added only when set.
    for (int i = 0; i < doc.fonts.size(); ++i) {
        const QFont &f = doc.fonts.at(i);
        out << QStringLiteral("font %1 %2 %3%4%5%6")
                   .arg(i)
                   .arg(f.family(), number(f.pointSizeF()), f.bold() ? QStringLiteral(" bold") : QString(),
                       f.italic() ? QStringLiteral(" italic") : QString(),
                       f.underline() ? QStringLiteral(" underline") : QString());
    }
    // Pages are numbered from 1 here, and each page lists all its bands before all its elements.
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage &page = doc.pages.at(p);
        out << QStringLiteral("page %1").arg(p + 1);
        for (const ReportBandPlacement &b : page.bands)
            out << QStringLiteral(" band ") + bandTypeName(b.type) + QLatin1Char(' ') + rectText(b.rect)
                    + (b.name.isEmpty() ? QString() : QStringLiteral(" name ") + b.name);
        for (const ReportElement &e : page.elements)
            out << elementLine(e);
    }
    // The exported data rows close the dump, one "data" line per row with each cell quoted.
    for (const QStringList &row : doc.dataRows) {
        QStringList cells;
        for (const QString &cell : row)
            cells << quoted(cell);
        out << QStringLiteral("data ") + cells.join(QLatin1Char(' '));
    }
    return out;
}

// Numbered lines joined by line breaks, with none after the last; 2 gives "Linha 1 da
// observação\nLinha 2 da observação".
QString memoOfLines(int lines)
{
    QStringList out;
    for (int i = 1; i <= lines; ++i)
        out << QStringLiteral("Linha %1 da observação").arg(i);
    return out.join(QLatin1Char('\n'));
}

// Entries of a few clients: code, name, city, value.
void fillEntries(ReportTableSource &src, int clients, int perClient)
{
    // Besides name and type, each field carries a label and a width.
    src.addField(QStringLiteral("CCODREDUZIDO"), ReportFieldType::Integer, QStringLiteral("Código"), 6);
    src.addField(QStringLiteral("CNOME"), ReportFieldType::String, QStringLiteral("Nome"), 30);
    src.addField(QStringLiteral("CCIDADE"), ReportFieldType::String, QStringLiteral("Cidade"), 20);
    src.addField(QStringLiteral("NVALOR"), ReportFieldType::Float, QStringLiteral("Valor"), 12);
    // Rows come client by client, so equal codes and names are adjacent. The value is 100 × client
    // + entry + 0.25, e.g. client 2, entry 3 gives 203.25.
    for (int c = 1; c <= clients; ++c)
        for (int i = 1; i <= perClient; ++i)
            src.addRow({c, QStringLiteral("Cliente %1 Comércio Ltda").arg(c), QStringLiteral("São Luís"),
                100.0 * c + i + 0.25});
}

// A font of the Arial family at the given point size, bold only when asked.
QFont arial(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The header of the standard reports: office on the left, date and page on the right, the
// title centred, a rule below; placed for portrait paper and anchored to follow a wider page.
void standardHeader(Report &r, const QString &title)
{
    // A second, empty report on the same paper gives the width of the portrait content area. The
    // header is designed for that width, so on landscape paper the anchored items are carried over
    // by the extra width while the unanchored ones keep their places.
    Report portrait;
    portrait.pageSetup().paper = r.pageSetup().paper;
    const qreal width = portrait.pageSetup().contentRect().width();
    ReportBand &ph = r.band(BandType::PageHeader).setHeight(72).setDesignWidth(width);
    ph.addLabel(QStringLiteral("ESCRITÓRIO MODELO"), {0, 2, 260, 14}).setName(QStringLiteral("empresa"));
    ph.addLabel(QStringLiteral("CNPJ: 12.345.678/0001-95"), {0, 34, 260, 14});
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    // The date and page number sit in a 150-wide column ending at the design width's right edge.
    // They are anchored right, so they stay flush with the right margin on wider paper.
    ph.addSystemData(SystemData::Date, {width - 150, 18, 150, 14}, QStringLiteral("Data: "))
        .setAlignment(right)
        .setAnchor(ItemAnchor::Right);
    ph.addSystemData(SystemData::PageNumberOfCount, {width - 150, 50, 150, 14}, QStringLiteral("Página: "))
        .setAlignment(right)
        .setAnchor(ItemAnchor::Right);
    // The title spans the whole design width and is anchored on both sides, so its centred text
    // stays centred when the band is wider.
    ph.addLabel(title, {0, 18, width, 24})
        .setFont(arial(14, true))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
        .setAnchor(ItemAnchor::LeftAndRight)
        .setName(QStringLiteral("titulo"));
    // The rule lies on the header's last pixel row (72 high, drawn at 71) and stretches with the
    // band.
    ph.addHLine(0, 71, width).setAnchor(ItemAnchor::LeftAndRight);
}

void columnsOfEntries(Report &r)
{
    ReportFrame underline;
    underline.bottom = true;
    // A 14-high grey column header with only the bottom side of its frame, drawn under the
    // captions.
    ReportBand &ch
        = r.band(BandType::ColumnHeader).setHeight(14).setBackground(QColor(0xe0, 0xe0, 0xe0)).setFrame(underline);
    // Column captions and detail fields share x positions 0, 60, 290 and 420 with the same widths,
    // so each caption sits over its column.
    ch.addLabel(QStringLiteral("Código"), {0, 0, 50, 13}).setBold();
    ch.addLabel(QStringLiteral("Nome"), {60, 0, 220, 13}).setBold();
    ch.addLabel(QStringLiteral("Cidade"), {290, 0, 120, 13}).setBold();
    ch.addLabel(QStringLiteral("Valor"), {420, 0, 90, 13}).setBold().setAlignment(Qt::AlignRight);
    ReportBand &d = r.band(BandType::Detail).setHeight(14);
    d.addField(QStringLiteral("CCODREDUZIDO"), {0, 0, 50, 13}).setMask(QStringLiteral("00000"));
    d.addField(QStringLiteral("CNOME"), {60, 0, 220, 13});
    d.addField(QStringLiteral("CCIDADE"), {290, 0, 120, 13});
    d.addField(QStringLiteral("NVALOR"), {420, 0, 90, 13})
        .setMask(QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight);
}

// The name is both the data row's tag and the base name of its text file; layOut builds and lays
// out a fresh report on each call.
struct GoldenCase {
    const char *name;
    std::function<ReportDocument()> layOut;
};

// A list of entries over two pages: header, column header, details, page footer, summary.
ReportDocument standardList()
{
    ReportTableSource src;
    // Six clients of twelve entries each give 72 detail rows on Letter paper.
    fillEntries(src, 6, 12);
    Report r;
    r.pageSetup().paper = QPageSize::Letter;
    r.setDataSource(&src);
    r.setPrintDateTime(kWhen);
    standardHeader(r, QStringLiteral("Lançamentos por Cliente"));
    columnsOfEntries(r);
    // The page footer sums only its own page's values, while the summary sums all 72.
    r.band(BandType::PageFooter)
        .setHeight(16)
        .addSum(QStringLiteral("NVALOR"), {420, 1, 90, 13}, AggregateScope::Page)
        .setMask(QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight);
    r.band(BandType::Summary)
        .setHeight(20)
        .addSum(QStringLiteral("NVALOR"), {420, 3, 90, 13}, AggregateScope::Report)
        .setMask(QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight)
        .setBold();
    return r.layout();
}

// Word-wrapped notes that stretch their band; the items and rule below them move down.
ReportDocument stretchedBand()
{
    ReportTableSource src;
    src.addField(QStringLiteral("COBS"), ReportFieldType::Memo);
    src.addField(QStringLiteral("CNOME"));
    // The first note wraps inside its 200-wide item and also holds a line break; the second fits
    // one line; the third has four explicit lines.
    src.addRow({QStringLiteral("Pendências de documentos fiscais do mês anterior a entregar com urgência ao escritório "
                               "antes do fechamento da folha\nSegunda linha da observação"),
        QStringLiteral("Alfa")});
    src.addRow({QStringLiteral("curta"), QStringLiteral("Beta")});
    src.addRow({memoOfLines(4), QStringLiteral("Gama")});
    Report r;
    r.pageSetup().paper = QPageSize::A4;
    r.setDataSource(&src);
    ReportBand &d = r.band(BandType::Detail).setHeight(40).setFrame(ReportFrame::all());
    // The memo sits at the top. The name field at y 20 lies below the memo's designed bottom (2 +
    // 14), while the label and square at y 2 lie beside it, and the rule at 38 is near the band's
    // bottom. The dump thus shows which items move when the memo grows.
    d.addMemo(QStringLiteral("COBS"), {10, 2, 200, 14}).setName(QStringLiteral("obs"));
    d.addField(QStringLiteral("CNOME"), {10, 20, 100, 14}).setName(QStringLiteral("abaixo"));
    d.addLabel(QStringLiteral("Ao lado"), {230, 2, 60, 14});
    d.addShape(ShapeKind::Rectangle, {300, 2, 10, 10}).setFill(QColor(Qt::gray));
    d.addHLine(0, 38, 400);
    return r.layout();
}

// The standard header on landscape paper: right column and centred title follow the width.
ReportDocument landscapeHeader()
{
    ReportTableSource src;
    // Six entries, two clients of three each.
    fillEntries(src, 2, 3);
    Report r;
    r.pageSetup().paper = QPageSize::Letter;
    // Landscape Letter is wider than the portrait width the header was designed for.
    r.pageSetup().orientation = QPageLayout::Landscape;
    r.setDataSource(&src);
    r.setPrintDateTime(kWhen);
    standardHeader(r, QStringLiteral("Relatório em Paisagem"));
    columnsOfEntries(r);
    return r.layout();
}

// One record's notes taller than the page: the band goes on over the next pages, its frame
// cut with it, page header and footer on every page.
ReportDocument bandSplitAcrossPages()
{
    ReportTableSource src;
    src.addField(QStringLiteral("COBS"), ReportFieldType::Memo);
    src.addRow({QStringLiteral("Antes")});
    // Seventy lines in a memo on A5. The short records before and after it show where the split
    // band starts and where the next record resumes.
    src.addRow({memoOfLines(70)});
    src.addRow({QStringLiteral("Depois")});
    Report r;
    r.pageSetup().paper = QPageSize::A5;
    r.setDataSource(&src);
    r.band(BandType::PageHeader).setHeight(20).addLabel(QStringLiteral("Cabeçalho"), {0, 0, 200, 14});
    r.band(BandType::PageFooter)
        .setHeight(20)
        .addSystemData(SystemData::PageNumber, {0, 2, 100, 14}, QStringLiteral("Página "));
    ReportBand &d = r.band(BandType::Detail).setHeight(18).setFrame(ReportFrame::all());
    d.addMemo(QStringLiteral("COBS"), {4, 2, 250, 14}).setName(QStringLiteral("obs"));
    return r.layout();
}

// Clients grouped by city, each with the partners of a second source and their count.
ReportDocument groupWithSubDetails()
{
    ReportTableSource clients;
    clients.addField(QStringLiteral("CCODREDUZIDO"), ReportFieldType::Integer);
    clients.addField(QStringLiteral("CNOME"));
    clients.addField(QStringLiteral("CCIDADE"));
    clients.addField(QStringLiteral("NVALOR"), ReportFieldType::Float);
    // Rows already come in city order: Fortaleza holds Alfa and Beta, and Natal holds Gama. The
    // group sums are 30.50 and 30.25, and the report total is 60.75.
    clients.addRow({1, QStringLiteral("Alfa"), QStringLiteral("Fortaleza"), 10.5});
    clients.addRow({2, QStringLiteral("Beta"), QStringLiteral("Fortaleza"), 20.0});
    clients.addRow({3, QStringLiteral("Gama"), QStringLiteral("Natal"), 30.25});
    ReportTableSource allPartners;
    // Both sources get the same two fields, so rows copied from allPartners fit partners
    // unchanged.
    ReportTableSource partners;  // the partners of the current client
    for (ReportTableSource *s : {&allPartners, &partners}) {
        s->addField(QStringLiteral("CCODREDUZIDO"), ReportFieldType::Integer);
        s->addField(QStringLiteral("CNOME"));
    }
    allPartners.addRow({1, QStringLiteral("Sócio A1")});
    allPartners.addRow({1, QStringLiteral("Sócio A2")});
    allPartners.addRow({3, QStringLiteral("Sócio G1")});
    Report r;
    r.setDataSource(&clients);
    ReportGroup &city = r.addGroup(QStringLiteral("CCIDADE"));
    city.header().setHeight(18).addField(QStringLiteral("CCIDADE"), {0, 2, 200, 14}).setBold();
    city.footer()
        .setHeight(16)
        .addSum(QStringLiteral("NVALOR"), {300, 1, 80, 13}, AggregateScope::Group)
        .setMask(QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight);
    ReportBand &d = r.band(BandType::Detail).setHeight(14);
    d.addField(QStringLiteral("CNOME"), {10, 0, 200, 13});
    d.addField(QStringLiteral("NVALOR"), {300, 0, 80, 13})
        .setMask(QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight);
    ReportSubDetail &sub = r.addSubDetail(&partners);
    // Before each client's sub-details, partners is emptied and refilled with the rows of
    // allPartners whose code matches the client's: code 1 gets A1 and A2, code 2 gets none, and
    // code 3 gets G1. The lambda captures these local sources by reference, which holds only
    // because layout runs before the function returns.
    sub.beforeOpen = [&](const ReportContext &ctx) {
        partners.clearRows();
        for (allPartners.first(); !allPartners.eof(); allPartners.next())
            if (allPartners.value(0) == ctx.value(QStringLiteral("CCODREDUZIDO")))
                partners.addRow({allPartners.value(0), allPartners.value(1)});
    };
    sub.header().setHeight(12).addLabel(QStringLiteral("Sócios"), {20, 0, 100, 12}).setItalic();
    sub.band().setHeight(12).addField(QStringLiteral("CNOME"), {30, 0, 150, 12});
    // A count with an empty field name, scoped to the group, prints the number of partner rows
    // after the prefix.
    sub.footer()
        .setHeight(12)
        .addAggregate(Aggregate::Count, {}, {30, 0, 100, 12}, AggregateScope::Group)
        .setText(QStringLiteral("Total de sócios: "));
    r.band(BandType::Summary)
        .setHeight(16)
        .addSum(QStringLiteral("NVALOR"), {300, 1, 80, 13}, AggregateScope::Report)
        .setMask(QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight)
        .setBold();
    return r.layout();
}

const QList<GoldenCase> &goldenCases()
{
    // Built once on first use; the order here gives each case its index in the data rows.
    static const QList<GoldenCase> cases {
        {"standard_list", standardList},
        {"stretched_band", stretchedBand},
        {"landscape_header", landscapeHeader},
        {"band_split_across_pages", bandSplitAcrossPages},
        {"group_with_sub_details", groupWithSubDetails},
    };
    return cases;
}

QString goldenPath(const QString &name)
{
    // The data directory macro is joined to "/" as adjacent string literals inside QStringLiteral,
    // so it has to expand to a literal.
    return QStringLiteral(QUINTOR_REPORT_TEST_DATA "/") + name + QStringLiteral(".txt");
}

}  // namespace

class TestReportGolden : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layoutMatchesItsTextFile_data();
    void layoutMatchesItsTextFile();
};

void TestReportGolden::layoutMatchesItsTextFile_data()
{
    // Rows carry only an index; the case itself is looked up again in the test function.
    QTest::addColumn<int>("index");
    for (int i = 0; i < goldenCases().size(); ++i)
        QTest::newRow(goldenCases().at(i).name) << i;
}

void TestReportGolden::layoutMatchesItsTextFile()
{
    QFETCH(int, index);
    const GoldenCase &c = goldenCases().at(index);
    const QStringList actual = textDump(c.layOut());
    const QString path = goldenPath(QString::fromLatin1(c.name));
    // In update mode the file is rewritten from the current layout, and the test returns without
    // comparing.
    if (qEnvironmentVariableIsSet("QUINTOR_UPDATE_GOLDEN")) {
        QFile out(path);
        QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
        // Lines are joined with a closing line break, which the reading side below drops again.
        out.write((actual.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }
    QFile in(path);
    QVERIFY2(in.open(QIODevice::ReadOnly),
        qPrintable(path + QStringLiteral(" is missing (QUINTOR_UPDATE_GOLDEN=1 writes it)")));
    QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    // Splitting text that ends in a line break leaves an empty last piece: "a\nb\n" gives a, b and
    // an empty string. Removing that piece lets the file match the dump line for line.
    if (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    // The first line that differs, with its number, says more than two whole dumps.
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i)
        QVERIFY2(actual.at(i) == expected.at(i),
            qPrintable(QStringLiteral("line %1 of %2\n   expected: %3\n   actual:   %4")
                           .arg(i + 1)
                           .arg(path, expected.at(i), actual.at(i))));
    // The loop compares only the common length; this check catches lines added or lost at the end.
    QCOMPARE(actual.size(), expected.size());
}

QTEST_MAIN(TestReportGolden)
#include "tst_report_golden.moc"
