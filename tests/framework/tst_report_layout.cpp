// Layout of banded reports into pages: band order, groups and sums, page breaks, page
// columns, stretching texts, masks, page numbers and the hooks that suppress bands.

#include "framework/report/Report.h"
#include "framework/report/ReportTableSource.h"

#include <QApplication>
#include <QTest>

using namespace quintor::report;

namespace {

// Entries of two clients: code, name, value.
void fillEntries(ReportTableSource &src, int perClient = 3, int clients = 2)
{
    // The fourth argument is a width; the third is the display label.
    src.addField("CCODREDUZIDO", ReportFieldType::Integer, "Código", 6);
    src.addField("CNOME", ReportFieldType::String, "Nome", 30);
    src.addField("NVALOR", ReportFieldType::Float, "Valor", 12);
    // Each value is 100 × client + index, so client 1 has 101, 102, 103 and client 2 has 201, 202,
    // 203.
    for (int c = 1; c <= clients; ++c)
        for (int i = 1; i <= perClient; ++i)
            src.addRow({c, QStringLiteral("Cliente %1").arg(c), 100.0 * c + i});
}

// Reduces a page to the sequence of its band types, so tests can check order and counts.
QList<BandType> bandTypes(const ReportPage &page)
{
    QList<BandType> out;
    for (const ReportBandPlacement &b : page.bands)
        out << b.type;
    return out;
}

// A fixed print time makes the Date system data print as "05/03/2024" on every run.
const QDateTime kWhen(QDate(2024, 3, 5), QTime(14, 30, 15));

} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bandOrderWithGroupsAndSums();
    void groupFooterSeesLastRecordOfItsGroup();
    void pageBreaksCarryHeadersFootersAndPageSums();
    void groupNewPageAndDetailNewPage();
    void emptySource_data();
    void emptySource();
    void pageColumnsFlowDownThenAcross();
    void wordWrapStretchesBand();
    void masksAndAlignment();
    void hooksSuppressBandsAndChangeItems();
    void subDetailPrintsRecordsOfSecondSource();
    void pageCountAndFrames();
};

void TestReportLayout::bandOrderWithGroupsAndSums()
{
    ReportTableSource src;
    fillEntries(src);
    Report r;
    r.setDataSource(&src);
    r.setPrintDateTime(kWhen);
    r.band(BandType::PageHeader).setHeight(20).addSystemData(SystemData::PageNumber, {600, 2, 100, 13}, "Página: ");
    r.band(BandType::Title).setHeight(20).addLabel("Título", {2, 2, 200, 13});
    r.band(BandType::ColumnHeader).setHeight(15).addLabel("Valor", {300, 1, 80, 13});
    ReportGroup &g = r.addGroup("CCODREDUZIDO");
    g.header().setHeight(16).addField("CNOME", {2, 1, 200, 13}).setName("nome");
    r.band(BandType::Detail).setHeight(14).addField("NVALOR", {300, 1, 80, 13}).setMask("#,##0.00").setName("valor");
    // The group sum restarts per group (101+102+103 = 306, then 606); the report sum in the
    // summary covers all six (912).
    g.footer().setHeight(16).addSum("NVALOR", {300, 1, 80, 13}, AggregateScope::Group).setMask("#,##0.00").setName("sub");
    r.band(BandType::Summary).setHeight(16).addSum("NVALOR", {300, 1, 80, 13}, AggregateScope::Report).setMask("#,##0.00").setName("total");
    r.band(BandType::PageFooter).setHeight(16).addSystemData(SystemData::Date, {2, 1, 100, 13});

    const ReportDocument doc = r.layout();
    QCOMPARE(doc.pageCount(), 1);
    const ReportPage &p = doc.pages.at(0);
    using B = BandType;
    QCOMPARE(bandTypes(p), (QList<BandType>{B::PageHeader, B::Title, B::ColumnHeader, B::GroupHeader, B::Detail, B::Detail,
                                            B::Detail, B::GroupFooter, B::GroupHeader, B::Detail, B::Detail, B::Detail,
                                            B::GroupFooter, B::Summary, B::PageFooter}));
    QCOMPARE(p.texts(), (QStringList{"Página: 1", "Título", "Valor", "Cliente 1", "101,00", "102,00", "103,00", "306,00",
                                     "Cliente 2", "201,00", "202,00", "203,00", "606,00", "912,00", "05/03/2024"}));
    // Bands stack from the top margin; the page footer sits on the bottom margin.
    const QRectF content = r.pageSetup().contentRect();
    // Stacking: the page header (20) puts the title at +20. The title (20) plus the column header
    // (15) put the first group header at +55.
    QCOMPARE(p.bands.first().rect.top(), content.top());
    QCOMPARE(p.bands.at(1).rect.top(), content.top() + 20);
    QCOMPARE(p.bands.at(3).rect.top(), content.top() + 55);
    QCOMPARE(p.bands.last().rect.bottom(), content.bottom());
    // Each item sits at its position inside its band.
    const ReportElement *first = p.findText("101,00");
    QVERIFY(first);
    // The first detail band starts below the 16-high group header, at +71. The item's own offsets
    // (300, 1) then put it at x +300, y +72 from the content corner.
    QCOMPARE(first->rect.topLeft(), QPointF(content.left() + 300, content.top() + 55 + 16 + 1));
    QCOMPARE(first->band, BandType::Detail);
    // The exported data holds one row per detail band.
    QCOMPARE(doc.dataColumns, QStringList{"valor"});
    QCOMPARE(doc.dataRows.size(), 6);
    QCOMPARE(doc.dataRows.at(3), QStringList{"201,00"});
}

void TestReportLayout::groupFooterSeesLastRecordOfItsGroup()
{
    ReportTableSource src;
    // Two records for each of three clients. The footer prints the group's name once per group,
    // after its records.
    fillEntries(src, 2, 3);
    Report r;
    r.setDataSource(&src);
    r.addGroup("CCODREDUZIDO").footer().setHeight(14).addField("CNOME", {2, 0, 200, 13});
    r.band(BandType::Detail).setHeight(14);
    // Starts the source at position 1, to check that the layout restores it afterwards.
    src.setPosition(1);
    const ReportDocument doc = r.layout();
    QCOMPARE(doc.allTexts(), (QStringList{"Cliente 1", "Cliente 2", "Cliente 3"}));
    QCOMPARE(src.position(), 1);  // the source is put back where it was
}

void TestReportLayout::pageBreaksCarryHeadersFootersAndPageSums()
{
    ReportTableSource src;
    fillEntries(src, 100, 1);
    Report r;
    // Page arithmetic in this test assumes Letter: 960 of content height.
    r.pageSetup().paper = QPageSize::Letter;  // 1056 high, 48 margins: 960 of content
    r.setDataSource(&src);
    r.band(BandType::PageHeader).setHeight(60).addSystemData(SystemData::PageNumber, {0, 0, 100, 13}, "Página: ");
    r.band(BandType::ColumnHeader).setHeight(20).addLabel("Cab", {0, 0, 100, 13});
    r.band(BandType::Detail).setHeight(20).addField("NVALOR", {0, 0, 100, 13}).setMask("0");
    r.band(BandType::PageFooter).setHeight(40).addSum("NVALOR", {0, 0, 100, 13}, AggregateScope::Page).setMask("0");
    const ReportDocument doc = r.layout();
    // 960 - 60 - 20 - 40 = 840 of body: 42 details a page.
    QCOMPARE(doc.pageCount(), 3);
    int detailCount = 0;
    for (int i = 0; i < 3; ++i) {
        const ReportPage &p = doc.pages.at(i);
        QCOMPARE(p.texts().first(), QStringLiteral("Página: %1").arg(i + 1));
        QCOMPARE(p.texts().at(1), QStringLiteral("Cab"));
        const int details = int(bandTypes(p).count(BandType::Detail));
        QCOMPARE(details, i < 2 ? 42 : 16);
        // The page footer sums only the records of its page.
        double expected = 0;
        for (int k = detailCount; k < detailCount + details; ++k)
            expected += 100 + k + 1;
        QCOMPARE(p.texts().last(), QString::number(expected, 'f', 0));
        detailCount += details;
        // No detail may reach into the 40-high footer at the page bottom: 48 + 960 − 40 = 968,
        // with 0.01 allowed for rounding.
        for (const ReportBandPlacement &b : p.bands)
            if (b.type == BandType::Detail)
                QVERIFY(b.rect.bottom() <= 48 + 960 - 40 + 0.01);
    }
}

void TestReportLayout::groupNewPageAndDetailNewPage()
{
    ReportTableSource src;
    fillEntries(src, 2, 3);
    {
        Report r;
        r.setDataSource(&src);
        r.band(BandType::Title).setHeight(30).addLabel("T", {0, 0, 10, 10});
        // Forcing a new page per group starts each group after the first on a fresh page, so three
        // clients give three pages.
        r.addGroup("CCODREDUZIDO").setForceNewPage(true).header().setHeight(14).addField("CNOME", {0, 0, 100, 13});
        r.band(BandType::Detail).setHeight(14);
        const ReportDocument doc = r.layout();
        QCOMPARE(doc.pageCount(), 3);  // the first group shares the title's page
        QCOMPARE(doc.pages.at(0).texts(), (QStringList{"T", "Cliente 1"}));
        QCOMPARE(doc.pages.at(2).texts(), (QStringList{"Cliente 3"}));
    }
    {
        Report r;
        r.setDataSource(&src);
        // Forcing a new page per detail puts each of the six records on its own page.
        r.band(BandType::Detail).setHeight(14).setForceNewPage(true).addField("NVALOR", {0, 0, 100, 13});
        QCOMPARE(r.layout().pageCount(), 6);
    }
}

void TestReportLayout::emptySource_data()
{
    QTest::addColumn<bool>("printIfEmpty");
    QTest::addColumn<int>("pages");
    // Without printIfEmpty an empty source gives no pages. With it, one page holds only the page
    // header: neither the detail nor the group footer prints.
    QTest::newRow("nothing when empty") << false << 0;
    QTest::newRow("fixed bands when empty") << true << 1;
}

void TestReportLayout::emptySource()
{
    QFETCH(bool, printIfEmpty);
    QFETCH(int, pages);
    ReportTableSource src;
    // Zero clients: the fields are declared but no rows are added.
    fillEntries(src, 0, 0);
    Report r;
    r.setDataSource(&src);
    r.setPrintIfEmpty(printIfEmpty);
    r.band(BandType::PageHeader).setHeight(20).addLabel("Cabeçalho", {0, 0, 100, 13});
    r.band(BandType::Detail).setHeight(20).addField("CNOME", {0, 0, 100, 13});
    r.addGroup("CCODREDUZIDO").footer().setHeight(10).addLabel("rodapé do grupo", {0, 0, 100, 10});
    const ReportDocument doc = r.layout();
    QCOMPARE(doc.pageCount(), pages);
    if (pages)
        QCOMPARE(doc.allTexts(), QStringList{"Cabeçalho"});
}

void TestReportLayout::pageColumnsFlowDownThenAcross()
{
    ReportTableSource src;
    fillEntries(src, 10, 1);
    Report r;
    r.setDataSource(&src);
    r.pageSetup().paper = QPageSize::Letter;
    r.pageSetup().columns = 2;
    r.pageSetup().columnSpace = 16;
    r.band(BandType::PageHeader).setHeight(60);
    r.band(BandType::ColumnHeader).setHeight(100).addLabel("Col", {0, 0, 50, 13});
    r.band(BandType::Detail).setHeight(200).addField("NVALOR", {0, 0, 100, 13}).setMask("0");
    // 960 - 60 - 100 = 800 of body per column: four details per column, eight per page.
    const ReportDocument doc = r.layout();
    QCOMPARE(doc.pageCount(), 2);
    const ReportPage &p = doc.pages.at(0);
    QCOMPARE(p.texts(), (QStringList{"Col", "101", "102", "103", "104", "Col", "105", "106", "107", "108"}));
    // Column width: (816 − 2 × 48 − 16) / 2 = 352. The second column starts at 48 + 352 + 16 =
    // 416, and its first detail sits below the 60 page header and the 100 column header.
    const qreal colW = (816 - 96 - 16) / 2.0;
    QCOMPARE(p.findText("105")->rect.left(), 48 + colW + 16);
    QCOMPARE(p.findText("105")->rect.top(), 48 + 60 + 100);
    QCOMPARE(doc.pages.at(1).texts(), (QStringList{"Col", "109", "110"}));
}

void TestReportLayout::wordWrapStretchesBand()
{
    ReportTableSource src;
    src.addField("COBS", ReportFieldType::Memo);
    src.addField("CNOME");
    const QString longText = QStringLiteral("Pendências de documentos fiscais do mês anterior a entregar com urgência "
                                            "ao escritório antes do fechamento\nSegunda linha");
    src.addRow({longText, "A"});
    src.addRow({"curto", "B"});
    Report r;
    r.setDataSource(&src);
    ReportBand &d = r.band(BandType::Detail).setHeight(20);
    // The memo wraps within 150 points and also breaks at the embedded newline. Each visual line
    // is a separate element named "obs".
    d.addMemo("COBS", {10, 2, 150, 14}).setName("obs");
    d.addField("CNOME", {200, 2, 50, 14});
    const ReportDocument doc = r.layout();
    const ReportPage &p = doc.pages.at(0);
    QCOMPARE(p.bands.size(), 2);
    QList<const ReportElement *> lines = p.named("obs");
    QCOMPARE(lines.last()->text, QStringLiteral("curto"));
    lines.removeLast();
    // The long first paragraph needs several lines, plus one for "Segunda linha", so at least four
    // lines are expected for the first record.
    QVERIFY2(lines.size() >= 4, qPrintable(QString::number(lines.size())));
    QCOMPARE(lines.last()->text, QStringLiteral("Segunda linha"));
    QString joined;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        QVERIFY(lines.at(i)->origin.y() < lines.at(i + 1)->origin.y());
        QVERIFY(lines.at(i)->rect.left() == 48 + 10);
        // Lines stack downward at the item's left edge (48 + 10). Joining them with single spaces
        // rebuilds the first paragraph, so wrapping splits only at spaces.
        joined += (joined.isEmpty() ? "" : " ") + lines.at(i)->text;
    }
    QCOMPARE(joined + "\n" + lines.last()->text, longText);
    // The band grew by what the text needs beyond the item's height; the next band follows it.
    const qreal grown = p.bands.at(0).rect.height();
    // The first band grows past twice its set height of 20. The second record's band starts at the
    // first one's bottom and keeps its height of 20.
    QVERIFY(grown > 20 * 2);
    QCOMPARE(p.bands.at(1).rect.top(), p.bands.at(0).rect.bottom());
    QCOMPARE(p.bands.at(1).rect.height(), 20.0);
    // Without stretching the text is cut at the item's height.
    Report cut;
    cut.setDataSource(&src);
    // With stretching off, each record prints only the line that fits in the 14-high item, and the
    // band keeps its height of 20.
    cut.band(BandType::Detail).setHeight(20).addMemo("COBS", {10, 2, 150, 14}).setStretch(false).setName("obs");
    const ReportDocument cutDoc = cut.layout();
    QCOMPARE(cutDoc.pages.at(0).named("obs").size(), 2);  // one line of each record
    QCOMPARE(cutDoc.pages.at(0).bands.at(0).rect.height(), 20.0);
}

void TestReportLayout::masksAndAlignment()
{
    ReportTableSource src;
    src.addField("NVALOR", ReportFieldType::Float);
    src.addField("DDATA", ReportFieldType::DateTime);
    ReportFieldInfo f;
    f.name = "NFMT";
    f.type = ReportFieldType::Float;
    f.displayFormat = "R$ #,##0.00";
    src.addField(f);
    src.addField("CNOME");
    src.addRow({1234567.891, QDateTime(QDate(2024, 1, 31), QTime(0, 0)), 15.5, "Um nome bem comprido que não cabe"});
    src.addRow({QVariant(), QVariant(), -2.0, ""});
    Report r;
    r.setDataSource(&src);
    ReportBand &d = r.band(BandType::Detail).setHeight(14);
    d.addField("NVALOR", {0, 0, 100, 13}).setMask("#,##0.00").setAlignment(Qt::AlignRight).setName("v");
    // Quoted text in the mask prints literally, and mmmm gives the month's full name.
    d.addField("DDATA", {110, 0, 110, 13}).setMask("dd \"de\" mmmm \"de\" yyyy").setName("d");
    // No mask on the item, so the field's display format "R$ #,##0.00" applies. A negative value
    // puts the minus before the prefix: "-R$ 2,00".
    d.addField("NFMT", {230, 0, 100, 13}).setAlignment(Qt::AlignHCenter).setName("f");
    d.addField("CNOME", {330, 0, 60, 13}).setName("n");
    // With neither mask nor display format, the value prints in full with a decimal comma and no
    // grouping. A width of 0 still prints the text.
    d.addField("NVALOR", {400, 0, 0, 13}).setName("plain");
    const ReportDocument doc = r.layout();
    const ReportPage &p = doc.pages.at(0);
    QCOMPARE(p.named("v").at(0)->text, QStringLiteral("1.234.567,89"));
    QCOMPARE(p.named("d").at(0)->text, QStringLiteral("31 de janeiro de 2024"));
    QCOMPARE(p.named("f").at(0)->text, QStringLiteral("R$ 15,50"));
    QCOMPARE(p.named("f").at(1)->text, QStringLiteral("-R$ 2,00"));
    QCOMPARE(p.named("plain").at(0)->text, QStringLiteral("1234567,891"));
    QCOMPARE(p.named("v").at(1)->text, QString());  // a NULL prints nothing, not 0
    // Right-aligned text ends at the item's right edge; centred text sits in the middle.
    const ReportElement *v = p.named("v").at(0);
    // The right-aligned text's rectangle ends at the item's right edge, 48 + 100, while its origin
    // lies inside the item.
    QVERIFY(qAbs(v->rect.right() - (48 + 100)) < 0.01);
    QVERIFY(v->origin.x() > 48 && v->origin.x() < 48 + 100);
    const ReportElement *c = p.named("f").at(0);
    QVERIFY(c->origin.x() > 48 + 230 + 10);
    // A text wider than its item is cut to what fits.
    const QString name = p.named("n").at(0)->text;
    // The 60-wide item cuts the long name to a prefix of fewer than 20 characters.
    QVERIFY(name.size() < 20 && QStringLiteral("Um nome bem comprido que não cabe").startsWith(name));
}

void TestReportLayout::hooksSuppressBandsAndChangeItems()
{
    ReportTableSource src;
    fillEntries(src, 3, 1);
    Report r;
    r.setDataSource(&src);
    ReportBand &d = r.band(BandType::Detail).setHeight(14);
    // Returning false for the record worth 102 suppresses it. Its band and child band are skipped,
    // and the summary sums only 101 + 103 = 204.
    d.setBeforePrint([](const ReportContext &ctx) { return ctx.value("NVALOR").toDouble() != 102.0; });
    d.addField("NVALOR", {0, 0, 100, 13}).setMask("0.00");
    // The print hook sets the box's fill from the record number. Only record 1 is black; the third
    // record, the second printed, gets white.
    d.addShape(ShapeKind::Rectangle, {120, 0, 8, 8}).setName("box").onPrint([](const ReportContext &ctx, ItemOutput &o) {
        o.fill = ctx.recordNumber() == 1 ? QColor(Qt::black) : QColor(Qt::white);
    });
    // A 12-high child band that follows each printed detail.
    d.addChild(12).addLabel("filho", {0, 0, 50, 12});
    r.band(BandType::Summary).setHeight(14).addSum("NVALOR", {0, 0, 100, 13}, AggregateScope::Report).setMask("0.00");
    const ReportDocument doc = r.layout();
    const ReportPage &p = doc.pages.at(0);
    // The suppressed record prints neither its band nor its child, and is not summed.
    QCOMPARE(p.texts(), (QStringList{"101,00", "filho", "103,00", "filho", "204,00"}));
    QCOMPARE(p.named("box").size(), 2);
    QCOMPARE(QColor::fromRgba(p.named("box").at(0)->fill), QColor(Qt::black));
    QCOMPARE(QColor::fromRgba(p.named("box").at(1)->fill), QColor(Qt::white));
    QCOMPARE(bandTypes(p), (QList<BandType>{BandType::Detail, BandType::Child, BandType::Detail, BandType::Child,
                                            BandType::Summary}));
}

void TestReportLayout::subDetailPrintsRecordsOfSecondSource()
{
    ReportTableSource clients;
    clients.addField("CCODREDUZIDO", ReportFieldType::Integer);
    clients.addField("CNOME");
    clients.addRow({1, "Alfa"});
    clients.addRow({2, "Beta"});
    ReportTableSource allPartners;
    ReportTableSource partners;  // the partners of the current client
    for (ReportTableSource *s : {&allPartners, &partners}) {
        s->addField("CCODREDUZIDO", ReportFieldType::Integer);
        s->addField("CNOME");
    }
    allPartners.addRow({1, "Sócio A1"});
    allPartners.addRow({1, "Sócio A2"});
    Report r;
    r.setDataSource(&clients);
    r.band(BandType::Detail).setHeight(14).addField("CNOME", {0, 0, 100, 13});
    ReportSubDetail &sub = r.addSubDetail(&partners);
    // Runs before the sub-detail opens for each client, refilling partners with the matching rows
    // of allPartners. Alfa (1) gets A1 and A2. Beta (2) gets none.
    sub.beforeOpen = [&](const ReportContext &ctx) {
        partners.clearRows();
        for (allPartners.first(); !allPartners.eof(); allPartners.next())
            if (allPartners.value(0) == ctx.value("CCODREDUZIDO"))
                partners.addRow({allPartners.value(0), allPartners.value(1)});
    };
    sub.band().setHeight(12).addField("CNOME", {20, 0, 100, 12});
    // An aggregate count per group, prefixed by the text. For Alfa it prints "Sócios: 2". The
    // expected texts show neither sub-detail rows nor this footer for Beta, whose set is empty.
    sub.footer().setHeight(12).addAggregate(Aggregate::Count, {}, {20, 0, 100, 12}, AggregateScope::Group).setText("Sócios: ");
    const ReportDocument doc = r.layout();
    QCOMPARE(doc.allTexts(), (QStringList{"Alfa", "Sócio A1", "Sócio A2", "Sócios: 2", "Beta"}));
    // Sub-detail items are placed from the left margin plus their own offset: 48 + 20.
    QCOMPARE(doc.pages.at(0).findText("Sócio A1")->rect.left(), 48 + 20.0);
}

void TestReportLayout::pageCountAndFrames()
{
    ReportTableSource src;
    fillEntries(src, 60, 1);
    Report r;
    r.setDataSource(&src);
    // All four page frame sides at pen width 3, with the left one then turned off, leave three
    // frame lines on each page.
    r.pageSetup().frame = ReportFrame::all(3);
    r.pageSetup().frame.left = false;
    // PageNumberOfCount needs the total page count, so it reads "Página 1 de 2" and "Página 2 de
    // 2".
    r.band(BandType::PageFooter).setHeight(14).addSystemData(SystemData::PageNumberOfCount, {0, 0, 200, 13}, "Página ");
    ReportFrame f;
    f.bottom = true;
    f.right = true;
    f.width = 2;
    // Each detail band is framed at its bottom and right edges in pen width 2, which gives two
    // lines per detail on the page.
    r.band(BandType::Detail).setHeight(20).setFrame(f);
    const ReportDocument doc = r.layout();
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.pages.at(0).texts(), QStringList{"Página 1 de 2"});
    QCOMPARE(doc.pages.at(1).texts(), QStringList{"Página 2 de 2"});
    int pageFrameLines = 0, detailLines = 0;
    for (const ReportElement &e : doc.pages.at(1).elements) {
        if (e.kind != ReportElement::Line)
            continue;
        if (e.penWidth == 3)
            ++pageFrameLines;
        if (e.penWidth == 2 && e.band == BandType::Detail)
            ++detailLines;
    }
    QCOMPARE(pageFrameLines, 3);
    const int detailsOnPage2 = int(bandTypes(doc.pages.at(1)).count(BandType::Detail));
    QCOMPARE(detailLines, detailsOnPage2 * 2);
}

QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
