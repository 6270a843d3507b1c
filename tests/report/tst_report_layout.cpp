// Layout of banded reports into pages: band order, groups and sums, page breaks, page
// columns, stretching texts, masks, page numbers and the hooks that suppress bands.

#include "report/Report.h"
#include "report/ReportTableSource.h"

#include <QApplication>
#include <QTest>

using namespace quintor::report;

namespace {

// Entries of two clients: code, name, value.
void fillEntries(ReportTableSource &src, int perClient = 3, int clients = 2)
{
    // The defaults give two clients of three entries each. Each value is 100 × client + entry, so
    // the values are 101, 102, 103, 201, 202 and 203.
    src.addField(QStringLiteral("CCODREDUZIDO"), ReportFieldType::Integer, QStringLiteral("Código"), 6);
    src.addField(QStringLiteral("CNOME"), ReportFieldType::String, QStringLiteral("Nome"), 30);
    src.addField(QStringLiteral("NVALOR"), ReportFieldType::Float, QStringLiteral("Valor"), 12);
    for (int c = 1; c <= clients; ++c)
        for (int i = 1; i <= perClient; ++i)
            src.addRow({c, QStringLiteral("Cliente %1").arg(c), 100.0 * c + i});
}

// The band types of a page, in the order they were placed.
QList<BandType> bandTypes(const ReportPage &page)
{
    QList<BandType> out;
    for (const ReportBandPlacement &b : page.bands)
        out << b.type;
    return out;
}

// A fixed print moment, which the page footer's date prints as "05/03/2024".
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
    void itemsBelowAStretchedItemMoveDown();
    void bandTallerThanThePageIsSplit_data();
    void bandTallerThanThePageIsSplit();
    void richTextTallerThanThePageIsContinued();
    void anchoredItemsFollowTheBandsWidth();
};

void TestReportLayout::bandOrderWithGroupsAndSums()
{
    ReportTableSource src;
    fillEntries(src);
    Report r;
    r.setDataSource(&src);
    r.setPrintDateTime(kWhen);
    // The page number goes in the page header, the date in the page footer; both use the report's
    // print settings.
    r.band(BandType::PageHeader).setHeight(20).addSystemData(SystemData::PageNumber, {600, 2, 100, 13}, QStringLiteral("Página: "));
    r.band(BandType::Title).setHeight(20).addLabel(QStringLiteral("Título"), {2, 2, 200, 13});
    r.band(BandType::ColumnHeader).setHeight(15).addLabel(QStringLiteral("Valor"), {300, 1, 80, 13});
    ReportGroup &g = r.addGroup(QStringLiteral("CCODREDUZIDO"));
    g.header().setHeight(16).addField(QStringLiteral("CNOME"), {2, 1, 200, 13}).setName(QStringLiteral("nome"));
    r.band(BandType::Detail).setHeight(14).addField(QStringLiteral("NVALOR"), {300, 1, 80, 13}).setMask(QStringLiteral("#,##0.00")).setName(QStringLiteral("valor"));
    g.footer().setHeight(16).addSum(QStringLiteral("NVALOR"), {300, 1, 80, 13}, AggregateScope::Group).setMask(QStringLiteral("#,##0.00")).setName(QStringLiteral("sub"));
    r.band(BandType::Summary).setHeight(16).addSum(QStringLiteral("NVALOR"), {300, 1, 80, 13}, AggregateScope::Report).setMask(QStringLiteral("#,##0.00")).setName(QStringLiteral("total"));
    r.band(BandType::PageFooter).setHeight(16).addSystemData(SystemData::Date, {2, 1, 100, 13});

    const ReportDocument doc = r.layout();
    QCOMPARE(doc.pageCount(), 1);
    const ReportPage &p = doc.pages.at(0);
    using B = BandType;
    // Page header, title and column header come first. Each client opens with its group header and
    // closes with its group footer after its three details. The summary follows the last group,
    // and the page footer ends the page.
    QCOMPARE(bandTypes(p), (QList<BandType>{B::PageHeader, B::Title, B::ColumnHeader, B::GroupHeader, B::Detail, B::Detail,
                                            B::Detail, B::GroupFooter, B::GroupHeader, B::Detail, B::Detail, B::Detail,
                                            B::GroupFooter, B::Summary, B::PageFooter}));
    // The group sums are 101 + 102 + 103 = 306 and 201 + 202 + 203 = 606, and the report sum is
    // 912. The mask prints a decimal comma, as in "306,00".
    QCOMPARE(p.texts(), (QStringList{QStringLiteral("Página: 1"), QStringLiteral("Título"), QStringLiteral("Valor"), QStringLiteral("Cliente 1"), QStringLiteral("101,00"), QStringLiteral("102,00"), QStringLiteral("103,00"), QStringLiteral("306,00"),
                                     QStringLiteral("Cliente 2"), QStringLiteral("201,00"), QStringLiteral("202,00"), QStringLiteral("203,00"), QStringLiteral("606,00"), QStringLiteral("912,00"), QStringLiteral("05/03/2024")}));
    // Bands stack from the top margin; the page footer sits on the bottom margin.
    const QRectF content = r.pageSetup().contentRect();
    QCOMPARE(p.bands.first().rect.top(), content.top());
    QCOMPARE(p.bands.at(1).rect.top(), content.top() + 20);
    // Band 3 is the first group header, below page header, title and column header: 20 + 20 + 15 =
    // 55.
    QCOMPARE(p.bands.at(3).rect.top(), content.top() + 55);
    QCOMPARE(p.bands.last().rect.bottom(), content.bottom());
    // Each item sits at its position inside its band.
    const ReportElement *first = p.findText(QStringLiteral("101,00"));
    QVERIFY(first);
    // The first detail starts below the 16-high group header, at 55 + 16, and its item adds its
    // own offsets of 300 and 1.
    QCOMPARE(first->rect.topLeft(), QPointF(content.left() + 300, content.top() + 55 + 16 + 1));
    QCOMPARE(first->band, BandType::Detail);
    // The exported data holds one row per detail band.
    // Titled by the field's label, not by the item's name.
    QCOMPARE(doc.dataColumns, QStringList{QStringLiteral("Valor")});
    QCOMPARE(doc.dataRows.size(), 6);
    // Row 3, counting from 0, is the first entry of client 2: 201,00.
    QCOMPARE(doc.dataRows.at(3), QStringList{QStringLiteral("201,00")});
}

void TestReportLayout::groupFooterSeesLastRecordOfItsGroup()
{
    ReportTableSource src;
    // Three clients of two entries. The source is moved to row 1 before layout, to check that
    // layout puts it back.
    fillEntries(src, 2, 3);
    Report r;
    r.setDataSource(&src);
    r.addGroup(QStringLiteral("CCODREDUZIDO")).footer().setHeight(14).addField(QStringLiteral("CNOME"), {2, 0, 200, 13});
    // A detail band without items still walks the records, so each group ends at its last record.
    r.band(BandType::Detail).setHeight(14);
    src.setPosition(1);
    const ReportDocument doc = r.layout();
    // Each group footer prints the name read at that group's last record, one line per client.
    QCOMPARE(doc.allTexts(), (QStringList{QStringLiteral("Cliente 1"), QStringLiteral("Cliente 2"), QStringLiteral("Cliente 3")}));
    QCOMPARE(src.position(), 1);  // the source is put back where it was
}

void TestReportLayout::pageBreaksCarryHeadersFootersAndPageSums()
{
    ReportTableSource src;
    // One hundred entries of one client, valued 101 to 200.
    fillEntries(src, 100, 1);
    Report r;
    r.pageSetup().paper = QPageSize::Letter;  // 1056 high, 48 margins: 960 of content
    r.setDataSource(&src);
    r.band(BandType::PageHeader).setHeight(60).addSystemData(SystemData::PageNumber, {0, 0, 100, 13}, QStringLiteral("Página: "));
    r.band(BandType::ColumnHeader).setHeight(20).addLabel(QStringLiteral("Cab"), {0, 0, 100, 13});
    r.band(BandType::Detail).setHeight(20).addField(QStringLiteral("NVALOR"), {0, 0, 100, 13}).setMask(QStringLiteral("0"));
    r.band(BandType::PageFooter).setHeight(40).addSum(QStringLiteral("NVALOR"), {0, 0, 100, 13}, AggregateScope::Page).setMask(QStringLiteral("0"));
    const ReportDocument doc = r.layout();
    // 960 - 60 - 20 - 40 = 840 of body: 42 details a page.
    QCOMPARE(doc.pageCount(), 3);
    // The 100 details fill 42 + 42 + 16. Page 1's footer sum is 101 + … + 142 = 5103, printed with
    // mask "0" as "5103".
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
        // No detail reaches below 48 + 960 - 40 = 968, where the page footer begins.
        for (const ReportBandPlacement &b : p.bands)
            if (b.type == BandType::Detail)
                QVERIFY(b.rect.bottom() <= 48 + 960 - 40 + 0.01);
    }
}

void TestReportLayout::groupNewPageAndDetailNewPage()
{
    ReportTableSource src;
    // Three clients of two entries: six records in three groups.
    fillEntries(src, 2, 3);
    {
        Report r;
        r.setDataSource(&src);
        r.band(BandType::Title).setHeight(30).addLabel(QStringLiteral("T"), {0, 0, 10, 10});
        r.addGroup(QStringLiteral("CCODREDUZIDO")).setForceNewPage(true).header().setHeight(14).addField(QStringLiteral("CNOME"), {0, 0, 100, 13});
        r.band(BandType::Detail).setHeight(14);
        const ReportDocument doc = r.layout();
        QCOMPARE(doc.pageCount(), 3);  // the first group shares the title's page
        QCOMPARE(doc.pages.at(0).texts(), (QStringList{QStringLiteral("T"), QStringLiteral("Cliente 1")}));
        QCOMPARE(doc.pages.at(2).texts(), (QStringList{QStringLiteral("Cliente 3")}));
    }
    {
        Report r;
        r.setDataSource(&src);
        // Forcing a new page before every detail gives one page per record, six in all.
        r.band(BandType::Detail).setHeight(14).setForceNewPage(true).addField(QStringLiteral("NVALOR"), {0, 0, 100, 13});
        QCOMPARE(r.layout().pageCount(), 6);
    }
}

void TestReportLayout::emptySource_data()
{
    QTest::addColumn<bool>("printIfEmpty");
    QTest::addColumn<int>("pages");
    // With no records, nothing is laid out at all unless printIfEmpty asks for the fixed bands.
    QTest::newRow("nothing when empty") << false << 0;
    QTest::newRow("fixed bands when empty") << true << 1;
}

void TestReportLayout::emptySource()
{
    QFETCH(bool, printIfEmpty);
    QFETCH(int, pages);
    ReportTableSource src;
    fillEntries(src, 0, 0);
    Report r;
    r.setDataSource(&src);
    r.setPrintIfEmpty(printIfEmpty);
    r.band(BandType::PageHeader).setHeight(20).addLabel(QStringLiteral("Cabeçalho"), {0, 0, 100, 13});
    r.band(BandType::Detail).setHeight(20).addField(QStringLiteral("CNOME"), {0, 0, 100, 13});
    r.addGroup(QStringLiteral("CCODREDUZIDO")).footer().setHeight(10).addLabel(QStringLiteral("rodapé do grupo"), {0, 0, 100, 10});
    const ReportDocument doc = r.layout();
    QCOMPARE(doc.pageCount(), pages);
    if (pages)
        QCOMPARE(doc.allTexts(), QStringList{QStringLiteral("Cabeçalho")});
}

void TestReportLayout::pageColumnsFlowDownThenAcross()
{
    ReportTableSource src;
    // Ten records of one client, valued 101 to 110.
    fillEntries(src, 10, 1);
    Report r;
    r.setDataSource(&src);
    r.pageSetup().paper = QPageSize::Letter;
    r.pageSetup().columns = 2;
    r.pageSetup().columnSpace = 16;
    r.band(BandType::PageHeader).setHeight(60);
    // The column header is repeated at the top of each page column, so "Col" appears twice on page
    // 1.
    r.band(BandType::ColumnHeader).setHeight(100).addLabel(QStringLiteral("Col"), {0, 0, 50, 13});
    // Each detail is 200 high, so the page columns fill after few records.
    r.band(BandType::Detail).setHeight(200).addField(QStringLiteral("NVALOR"), {0, 0, 100, 13}).setMask(QStringLiteral("0"));
    // 960 - 60 - 100 = 800 of body per column: four details per column, eight per page.
    const ReportDocument doc = r.layout();
    QCOMPARE(doc.pageCount(), 2);
    const ReportPage &p = doc.pages.at(0);
    QCOMPARE(p.texts(), (QStringList{QStringLiteral("Col"), QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("104"), QStringLiteral("Col"), QStringLiteral("105"), QStringLiteral("106"), QStringLiteral("107"), QStringLiteral("108")}));
    // Letter is 816 wide. Less two 48 margins and the 16 between columns, that leaves 704, or 352
    // per column.
    const qreal colW = (816 - 96 - 16) / 2.0;
    // Record 105 opens the second column: its left is 48 + 352 + 16 = 416, and its top, below page
    // header and column header, is 48 + 60 + 100 = 208.
    QCOMPARE(p.findText(QStringLiteral("105"))->rect.left(), 48 + colW + 16);
    QCOMPARE(p.findText(QStringLiteral("105"))->rect.top(), 48 + 60 + 100);
    QCOMPARE(doc.pages.at(1).texts(), (QStringList{QStringLiteral("Col"), QStringLiteral("109"), QStringLiteral("110")}));
}

void TestReportLayout::wordWrapStretchesBand()
{
    ReportTableSource src;
    src.addField(QStringLiteral("COBS"), ReportFieldType::Memo);
    src.addField(QStringLiteral("CNOME"));
    const QString longText = QStringLiteral("Pendências de documentos fiscais do mês anterior a entregar com urgência "
                                            "ao escritório antes do fechamento\nSegunda linha");
    src.addRow({longText, QStringLiteral("A")});
    src.addRow({QStringLiteral("curto"), QStringLiteral("B")});
    Report r;
    r.setDataSource(&src);
    ReportBand &d = r.band(BandType::Detail).setHeight(20);
    // The memo named obs yields one element per printed line; the name field beside it does not
    // stretch.
    d.addMemo(QStringLiteral("COBS"), {10, 2, 150, 14}).setName(QStringLiteral("obs"));
    d.addField(QStringLiteral("CNOME"), {200, 2, 50, 14});
    const ReportDocument doc = r.layout();
    const ReportPage &p = doc.pages.at(0);
    QCOMPARE(p.bands.size(), 2);
    // The elements of both records come in print order, so the last one is the short second
    // record, which is then taken off.
    QList<const ReportElement *> lines = p.named(QStringLiteral("obs"));
    QCOMPARE(lines.last()->text, QStringLiteral("curto"));
    lines.removeLast();
    QVERIFY2(lines.size() >= 4, qPrintable(QString::number(lines.size())));
    QCOMPARE(lines.last()->text, QStringLiteral("Segunda linha"));
    QString joined;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        QVERIFY(lines.at(i)->origin.y() < lines.at(i + 1)->origin.y());
        QVERIFY(lines.at(i)->rect.left() == 48 + 10);
        // Rejoining the wrapped pieces with single spaces gives the first paragraph back, so
        // wrapping breaks only at spaces and drops them.
        joined += (joined.isEmpty() ? QStringLiteral("") : QStringLiteral(" ")) + lines.at(i)->text;
    }
    QCOMPARE(joined + QStringLiteral("\n") + lines.last()->text, longText);
    // The band grew by what the text needs beyond the item's height; the next band follows it.
    const qreal grown = p.bands.at(0).rect.height();
    // The first band grew to more than twice its 20 pixels, while the second record's band keeps
    // the height it was given.
    QVERIFY(grown > 20 * 2);
    QCOMPARE(p.bands.at(1).rect.top(), p.bands.at(0).rect.bottom());
    QCOMPARE(p.bands.at(1).rect.height(), 20.0);
    // Without stretching the text is cut at the item's height.
    Report cut;
    cut.setDataSource(&src);
    cut.band(BandType::Detail).setHeight(20).addMemo(QStringLiteral("COBS"), {10, 2, 150, 14}).setStretch(false).setName(QStringLiteral("obs"));
    const ReportDocument cutDoc = cut.layout();
    QCOMPARE(cutDoc.pages.at(0).named(QStringLiteral("obs")).size(), 2);  // one line of each record
    QCOMPARE(cutDoc.pages.at(0).bands.at(0).rect.height(), 20.0);
}

void TestReportLayout::masksAndAlignment()
{
    ReportTableSource src;
    src.addField(QStringLiteral("NVALOR"), ReportFieldType::Float);
    src.addField(QStringLiteral("DDATA"), ReportFieldType::DateTime);
    // A field with its own display format, used when the item sets no mask.
    ReportFieldInfo f;
    f.name = QStringLiteral("NFMT");
    f.type = ReportFieldType::Float;
    f.displayFormat = QStringLiteral("R$ #,##0.00");
    src.addField(f);
    src.addField(QStringLiteral("CNOME"));
    src.addRow({1234567.891, QDateTime(QDate(2024, 1, 31), QTime(0, 0)), 15.5, QStringLiteral("Um nome bem comprido que não cabe")});
    // The second row holds a NULL value and date, a negative formatted number and an empty name.
    src.addRow({QVariant(), QVariant(), -2.0, QStringLiteral("")});
    Report r;
    r.setDataSource(&src);
    ReportBand &d = r.band(BandType::Detail).setHeight(14);
    d.addField(QStringLiteral("NVALOR"), {0, 0, 100, 13}).setMask(QStringLiteral("#,##0.00")).setAlignment(Qt::AlignRight).setName(QStringLiteral("v"));
    d.addField(QStringLiteral("DDATA"), {110, 0, 110, 13}).setMask(QStringLiteral("dd \"de\" mmmm \"de\" yyyy")).setName(QStringLiteral("d"));
    d.addField(QStringLiteral("NFMT"), {230, 0, 100, 13}).setAlignment(Qt::AlignHCenter).setName(QStringLiteral("f"));
    d.addField(QStringLiteral("CNOME"), {330, 0, 60, 13}).setName(QStringLiteral("n"));
    // An item 0 wide, with neither mask nor display format.
    d.addField(QStringLiteral("NVALOR"), {400, 0, 0, 13}).setName(QStringLiteral("plain"));
    const ReportDocument doc = r.layout();
    const ReportPage &p = doc.pages.at(0);
    // Grouping uses points and a decimal comma: 1234567.891 rounds to 1.234.567,89.
    QCOMPARE(p.named(QStringLiteral("v")).at(0)->text, QStringLiteral("1.234.567,89"));
    // The quoted "de" prints as written, and mmmm gives the month's name, here janeiro.
    QCOMPARE(p.named(QStringLiteral("d")).at(0)->text, QStringLiteral("31 de janeiro de 2024"));
    QCOMPARE(p.named(QStringLiteral("f")).at(0)->text, QStringLiteral("R$ 15,50"));
    // The minus sign goes before the format's prefix: -2 gives "-R$ 2,00".
    QCOMPARE(p.named(QStringLiteral("f")).at(1)->text, QStringLiteral("-R$ 2,00"));
    // With neither mask nor display format, the value prints in full with a decimal comma.
    QCOMPARE(p.named(QStringLiteral("plain")).at(0)->text, QStringLiteral("1234567,891"));
    QCOMPARE(p.named(QStringLiteral("v")).at(1)->text, QString());  // a NULL prints nothing, not 0
    // Right-aligned text ends at the item's right edge; centred text sits in the middle.
    const ReportElement *v = p.named(QStringLiteral("v")).at(0);
    QVERIFY(qAbs(v->rect.right() - (48 + 100)) < 0.01);
    QVERIFY(v->origin.x() > 48 && v->origin.x() < 48 + 100);
    const ReportElement *c = p.named(QStringLiteral("f")).at(0);
    // Centred text begins past the first 10 pixels of its 100-wide item at 230.
    QVERIFY(c->origin.x() > 48 + 230 + 10);
    // A text wider than its item is cut to what fits.
    const QString name = p.named(QStringLiteral("n")).at(0)->text;
    QVERIFY(name.size() < 20 && QStringLiteral("Um nome bem comprido que não cabe").startsWith(name));
}

void TestReportLayout::hooksSuppressBandsAndChangeItems()
{
    ReportTableSource src;
    fillEntries(src, 3, 1);
    Report r;
    r.setDataSource(&src);
    ReportBand &d = r.band(BandType::Detail).setHeight(14);
    // The hook returns false for 102, so the second record is dropped.
    d.setBeforePrint([](const ReportContext &ctx) { return ctx.value(QStringLiteral("NVALOR")).toDouble() != 102.0; });
    d.addField(QStringLiteral("NVALOR"), {0, 0, 100, 13}).setMask(QStringLiteral("0.00"));
    // onPrint sets the box's fill per record: record 1 black, any other white. With 102 dropped,
    // the two boxes are black, then white.
    d.addShape(ShapeKind::Rectangle, {120, 0, 8, 8}).setName(QStringLiteral("box")).onPrint([](const ReportContext &ctx, ItemOutput &o) {
        o.fill = ctx.recordNumber() == 1 ? QColor(Qt::black) : QColor(Qt::white);
    });
    // A 12-high child band follows each printed detail and holds a fixed label.
    d.addChild(12).addLabel(QStringLiteral("filho"), {0, 0, 50, 12});
    // Only the printed records are summed: 101 + 103 gives 204,00.
    r.band(BandType::Summary).setHeight(14).addSum(QStringLiteral("NVALOR"), {0, 0, 100, 13}, AggregateScope::Report).setMask(QStringLiteral("0.00"));
    const ReportDocument doc = r.layout();
    const ReportPage &p = doc.pages.at(0);
    // The suppressed record prints neither its band nor its child, and is not summed.
    QCOMPARE(p.texts(), (QStringList{QStringLiteral("101,00"), QStringLiteral("filho"), QStringLiteral("103,00"), QStringLiteral("filho"), QStringLiteral("204,00")}));
    QCOMPARE(p.named(QStringLiteral("box")).size(), 2);
    QCOMPARE(QColor::fromRgba(p.named(QStringLiteral("box")).at(0)->fill), QColor(Qt::black));
    QCOMPARE(QColor::fromRgba(p.named(QStringLiteral("box")).at(1)->fill), QColor(Qt::white));
    QCOMPARE(bandTypes(p), (QList<BandType>{BandType::Detail, BandType::Child, BandType::Detail, BandType::Child,
                                            BandType::Summary}));
}

void TestReportLayout::subDetailPrintsRecordsOfSecondSource()
{
    ReportTableSource clients;
    clients.addField(QStringLiteral("CCODREDUZIDO"), ReportFieldType::Integer);
    clients.addField(QStringLiteral("CNOME"));
    clients.addRow({1, QStringLiteral("Alfa")});
    clients.addRow({2, QStringLiteral("Beta")});
    ReportTableSource allPartners;
    ReportTableSource partners;  // the partners of the current client
    for (ReportTableSource *s : {&allPartners, &partners}) {
        s->addField(QStringLiteral("CCODREDUZIDO"), ReportFieldType::Integer);
        s->addField(QStringLiteral("CNOME"));
    }
    allPartners.addRow({1, QStringLiteral("Sócio A1")});
    allPartners.addRow({1, QStringLiteral("Sócio A2")});
    Report r;
    r.setDataSource(&clients);
    r.band(BandType::Detail).setHeight(14).addField(QStringLiteral("CNOME"), {0, 0, 100, 13});
    ReportSubDetail &sub = r.addSubDetail(&partners);
    // Refilled before each client: Alfa, code 1, gets A1 and A2; Beta, code 2, gets none.
    sub.beforeOpen = [&](const ReportContext &ctx) {
        partners.clearRows();
        for (allPartners.first(); !allPartners.eof(); allPartners.next())
            if (allPartners.value(0) == ctx.value(QStringLiteral("CCODREDUZIDO")))
                partners.addRow({allPartners.value(0), allPartners.value(1)});
    };
    sub.band().setHeight(12).addField(QStringLiteral("CNOME"), {20, 0, 100, 12});
    sub.footer().setHeight(12).addAggregate(Aggregate::Count, {}, {20, 0, 100, 12}, AggregateScope::Group).setText(QStringLiteral("Sócios: "));
    const ReportDocument doc = r.layout();
    // Beta has no partners, and neither partner rows nor the footer's count print after it.
    QCOMPARE(doc.allTexts(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Sócio A1"), QStringLiteral("Sócio A2"), QStringLiteral("Sócios: 2"), QStringLiteral("Beta")}));
    // Sub-detail items are placed from the content's left, as detail items are: 48 + 20.
    QCOMPARE(doc.pages.at(0).findText(QStringLiteral("Sócio A1"))->rect.left(), 48 + 20.0);
}

void TestReportLayout::pageCountAndFrames()
{
    ReportTableSource src;
    // Sixty records of 20 pixels each make two pages on the default paper.
    fillEntries(src, 60, 1);
    Report r;
    r.setDataSource(&src);
    // A page frame of width 3 with the left side turned off leaves three lines per page.
    r.pageSetup().frame = ReportFrame::all(3);
    r.pageSetup().frame.left = false;
    // Prints "Página N de M", with M the final page count, on each page.
    r.band(BandType::PageFooter).setHeight(14).addSystemData(SystemData::PageNumberOfCount, {0, 0, 200, 13}, QStringLiteral("Página "));
    ReportFrame f;
    f.bottom = true;
    f.right = true;
    f.width = 2;
    // Only the bottom and right sides, 2 wide: two lines per detail.
    r.band(BandType::Detail).setHeight(20).setFrame(f);
    const ReportDocument doc = r.layout();
    QCOMPARE(doc.pageCount(), 2);
    QCOMPARE(doc.pages.at(0).texts(), QStringList{QStringLiteral("Página 1 de 2")});
    QCOMPARE(doc.pages.at(1).texts(), QStringList{QStringLiteral("Página 2 de 2")});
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

namespace {

QString memoOfLines(int lines)
{
    QStringList out;
    for (int i = 1; i <= lines; ++i)
        out << QStringLiteral("Linha %1 da observação").arg(i);
    return out.join(QLatin1Char('\n'));
}

} // namespace

void TestReportLayout::itemsBelowAStretchedItemMoveDown()
{
    ReportTableSource src;
    src.addField(QStringLiteral("COBS"), ReportFieldType::Memo);
    src.addField(QStringLiteral("CNOME"));
    // Five memo lines stretch the 14-high item; the other items test which of them follow it down.
    src.addRow({memoOfLines(5), QStringLiteral("Abaixo")});
    Report r;
    r.setDataSource(&src);
    ReportBand &d = r.band(BandType::Detail).setHeight(40);
    d.addMemo(QStringLiteral("COBS"), {10, 2, 300, 14}).setName(QStringLiteral("obs"));
    d.addField(QStringLiteral("CNOME"), {10, 20, 100, 14}).setName(QStringLiteral("below"));     // under the memo: moves
    d.addLabel(QStringLiteral("Ao lado"), {320, 2, 60, 14}).setName(QStringLiteral("beside"));    // beside it: stays
    d.addLabel(QStringLiteral("Sobreposto"), {320, 10, 60, 14}).setName(QStringLiteral("overlap"));  // starts above its bottom: stays
    d.addHLine(0, 38, 400).setName(QStringLiteral("rule"));                        // the band's closing rule moves too
    const ReportDocument doc = r.layout();
    const ReportPage &p = doc.pages.at(0);
    const QList<const ReportElement *> obs = p.named(QStringLiteral("obs"));
    QCOMPARE(obs.size(), 5);
    const qreal memoBottom = obs.last()->rect.bottom();
    // The growth is the memo's printed span less the item's designed 14.
    const qreal growth = (memoBottom - obs.first()->rect.top()) - 14;
    QVERIFY(growth > 40);
    const ReportElement *below = p.named(QStringLiteral("below")).value(0);
    QVERIFY(below);
    QVERIFY2(below->rect.top() >= memoBottom - 0.01, qPrintable(QStringLiteral("%1 < %2").arg(below->rect.top()).arg(memoBottom)));
    // Moved by what the memo grew (its lines' height beyond the item's 14 pixels).
    const qreal shift = below->rect.top() - (48 + 20);
    QVERIFY2(shift >= growth - 0.01 && shift < growth + 2, qPrintable(QStringLiteral("%1 / %2").arg(shift).arg(growth)));
    // The beside label at y 2 and the overlap label at y 10 both start above the memo's designed
    // bottom, 2 + 14 = 16, so neither moves. The below field at 20 starts under it, so it does
    // move.
    QCOMPARE(p.named(QStringLiteral("beside")).value(0)->rect.top(), 48.0 + 2);
    QCOMPARE(p.named(QStringLiteral("overlap")).value(0)->rect.top(), 48.0 + 10);
    // The rule at 38 is also under the memo and moves by the same shift.
    QCOMPARE(p.named(QStringLiteral("rule")).value(0)->rect.top(), 48 + 38 + shift);
    // The band holds the moved items with the room it had below them.
    QCOMPARE(p.bands.at(0).rect.height(), 40 + shift);
}

void TestReportLayout::bandTallerThanThePageIsSplit_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("one column") << 1;
    QTest::newRow("two page columns") << 2;
}

void TestReportLayout::bandTallerThanThePageIsSplit()
{
    QFETCH(int, columns);
    ReportTableSource src;
    src.addField(QStringLiteral("COBS"), ReportFieldType::Memo);
    // 150 memo lines, then a short record that must follow the last of them.
    src.addRow({memoOfLines(150)});
    src.addRow({QStringLiteral("Depois")});
    Report r;
    r.pageSetup().paper = QPageSize::A4;
    r.pageSetup().columns = columns;
    r.setDataSource(&src);
    r.band(BandType::PageHeader).setHeight(20).addLabel(QStringLiteral("Cabeçalho"), {0, 0, 200, 14});
    r.band(BandType::PageFooter).setHeight(20).addSystemData(SystemData::PageNumber, {0, 2, 100, 14}, QStringLiteral("Página "));
    ReportBand &d = r.band(BandType::Detail).setHeight(18).setFrame(ReportFrame::all());
    d.addMemo(QStringLiteral("COBS"), {4, 2, 250, 14}).setName(QStringLiteral("obs"));
    const ReportDocument doc = r.layout();
    const QRectF content = r.pageSetup().contentRect();
    // The body lies between the 20-high page header and the 20-high page footer.
    const qreal bodyTop = content.top() + 20, bodyBottom = content.bottom() - 20;
    // Every line printed once, in order, none outside the body of its page.
    QStringList printed;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const ReportPage &page = doc.pages.at(i);
        QVERIFY(page.findText(QStringLiteral("Cabeçalho")));
        QVERIFY(page.findText(QStringLiteral("Página %1").arg(i + 1)));
        // Collects the memo lines page by page, in print order.
        for (const ReportElement *e : page.named(QStringLiteral("obs"))) {
            printed << e->text;
            QVERIFY2(e->rect.top() >= bodyTop - 0.01 && e->rect.bottom() <= bodyBottom + 0.01,
                     qPrintable(QStringLiteral("page %1: %2 at %3").arg(i + 1).arg(e->text).arg(e->rect.top())));
        }
        // Nothing at all runs below the body (frames included).
        for (const ReportElement &e : page.elements)
            if (e.band == BandType::Detail)
                QVERIFY2(qMax(e.rect.top(), e.rect.bottom()) <= bodyBottom + 0.01, qPrintable(e.text));
    }
    const QStringList expected = memoOfLines(150).split(QLatin1Char('\n')) + QStringList{QStringLiteral("Depois")};
    QCOMPARE(printed, expected);
    // 150 lines need three page bodies of A4; with two page columns they fill the columns first.
    QCOMPARE(doc.pageCount(), columns == 1 ? 3 : 2);
    // The frame's sides are cut with the band on each page: left side pieces reach the body's bottom.
    const ReportPage &first = doc.pages.at(0);
    bool sideToBottom = false;
    for (const ReportElement &e : first.elements)
        if (e.kind == ReportElement::Line && e.band == BandType::Detail && e.rect.left() == e.rect.right()
            && qAbs(e.rect.bottom() - bodyBottom) < 15)
            sideToBottom = true;
    QVERIFY(sideToBottom);
}

void TestReportLayout::richTextTallerThanThePageIsContinued()
{
    // 120 paragraphs, far more than one A5 page holds.
    QString html;
    for (int i = 1; i <= 120; ++i)
        html += QStringLiteral("<p>Parágrafo %1</p>").arg(i);
    Report r;
    r.pageSetup().paper = QPageSize::A5;
    // No data source is set; one stretched rich-text item sits on a 20-high detail.
    r.band(BandType::Detail).setHeight(20).addRichText(html, {0, 0, 300, 20}).setStretch().setName(QStringLiteral("rich"));
    const ReportDocument doc = r.layout();
    QVERIFY(doc.pageCount() >= 3);
    const QRectF content = r.pageSetup().contentRect();
    // The sum of the heights already printed, which each piece's offset must equal: if page 1
    // shows 500 pixels, page 2's piece has offset 500.
    qreal continued = 0;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QList<const ReportElement *> pieces = doc.pages.at(i).named(QStringLiteral("rich"));
        QCOMPARE(pieces.size(), 1);
        const ReportElement *e = pieces.first();
        QCOMPARE(e->offset, continued);  // each page goes on where the last one stopped
        QVERIFY(e->rect.bottom() <= content.bottom() + 0.01);
        continued += e->rect.height();
    }
}

void TestReportLayout::anchoredItemsFollowTheBandsWidth()
{
    auto layOut = [](QPageLayout::Orientation orientation) {
        Report r;
        r.pageSetup().paper = QPageSize::Letter;
        r.pageSetup().orientation = orientation;
        Report portrait;
        portrait.pageSetup().paper = QPageSize::Letter;
        // The portrait content width of Letter is the design width in both orientations, so in
        // portrait nothing has to move and in landscape the anchored items must.
        const qreal designed = portrait.pageSetup().contentRect().width();
        ReportBand &h = r.band(BandType::PageHeader).setHeight(40).setDesignWidth(designed);
        h.addLabel(QStringLiteral("Esquerda"), {0, 0, 100, 14}).setName(QStringLiteral("left"));
        h.addLabel(QStringLiteral("Direita"), {designed - 100, 0, 100, 14}).setAlignment(Qt::AlignRight).setAnchor(ItemAnchor::Right)
            .setName(QStringLiteral("right"));
        h.addLabel(QStringLiteral("Título"), {0, 16, designed, 14}).setAlignment(Qt::AlignHCenter).setAnchor(ItemAnchor::LeftAndRight)
            .setName(QStringLiteral("title"));
        return r.layout();
    };
    for (auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const ReportDocument doc = layOut(orientation);
        const QRectF content = doc.pageSetup.contentRect();
        const ReportPage &p = doc.pages.at(0);
        // The unanchored label stays at the content's left, the right-anchored one ends at its
        // right, and the title keeps its centre within 1 pixel.
        QCOMPARE(p.named(QStringLiteral("left")).value(0)->rect.left(), content.left());
        QCOMPARE(p.named(QStringLiteral("right")).value(0)->rect.right(), content.right());
        const ReportElement *title = p.named(QStringLiteral("title")).value(0);
        QVERIFY(qAbs(title->rect.center().x() - content.center().x()) < 1);
    }
}

QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
