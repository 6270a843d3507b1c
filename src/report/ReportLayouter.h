#pragma once
// Lays a Report out into a ReportDocument (used by Report::layout()).

#include "report/Report.h"
#include "report/ReportContext.h"

#include <QFontMetricsF>
#include <unordered_map>

namespace quintor::report {

class ReportLayouter {
public:
    explicit ReportLayouter(const Report &report);
    ReportDocument run();

private:
    // An element of `kind` at `rect` in the band being laid out, named after its item.
    ReportElement bandElement(ReportElement::Kind kind, const QRectF &rect, const QString &name) const;

    struct Accumulator {
        const ReportItem *item = nullptr;
        const ReportGroup *group = nullptr;          // reset at this group's header (Group scope)
        const ReportSubDetail *over = nullptr;       // records it counts: the sub-detail's, or the report's
        double sum = 0, min = 0, max = 0;
        int count = 0;
        QVariant result() const;
        void reset() { sum = min = max = 0; count = 0; }
    };
    struct ItemCache {
        ReportDataSource *source = nullptr;  // the band's source the index was looked up for
        ReportDataSource *owner = nullptr;   // the source that has the field
        int fieldIndex = -1;
        QString displayFormat;
        quint16 font = 0;
        Accumulator *acc = nullptr;
        bool pageCount = false;
    };
    struct Line {
        QString text;
        qreal top;
    };
    struct Prepared {
        const ReportItem *item;
        ItemOutput out;
        qreal height;
        QList<Line> lines;  // word-wrapped texts
        bool wrapped = false;
        QRectF geometry;    // in the band, after anchoring to the band's width
        qreal shift = 0;    // moved down by stretched items above it
    };

    struct SplitBand;

    // Items and aggregates of the bands, once before the layout.
    void collectAll();
    void collect(const ReportBand *band, const ReportGroup *group, const ReportSubDetail *sub);
    ItemCache &cache(const ReportItem *item);
    QVariant fieldValue(const ReportItem &item, const QString &field);
    ItemOutput evaluate(const ReportItem &item);
    QString systemText(SystemData data) const;

    // An item's place and size in its band.
    qreal prepare(const ReportBand &band, qreal width, std::vector<Prepared> &out);
    static QRectF anchoredGeometry(const ReportItem &item, qreal widthChange);
    static void wrapText(Prepared &p);
    static qreal richTextHeight(const Prepared &p);
    static qreal stretchedHeight(const ReportBand &band, std::vector<Prepared> &items);
    static void shiftBelowStretched(std::vector<Prepared> &items);

    // Bands on the page.
    qreal bandWidth(bool columnBand) const;
    qreal bandLeft(bool columnBand) const;
    bool printBand(const ReportBand *band, bool columnBand, bool checkFit = true);
    void layBand(const ReportBand &band, BandType type, bool columnBand, bool checkFit);
    void emitBand(const ReportBand &band, const QRectF &rect, const std::vector<Prepared> &prepared);
    void appendDataRow(const std::vector<Prepared> &prepared);
    void moveToNextColumnOrPage(const ReportBand &band, bool columnBand);
    void spreadOverPages(const ReportBand *band, bool columnBand, int firstElement, int firstPending, qreal height);
    static qreal cutAboveWholeElements(const SplitBand &split, qreal done, qreal cut);
    void placeAboveCut(SplitBand &split, qreal done, qreal cut);

    // Page elements.
    void emitPrepared(const Prepared &p, const QPointF &origin);
    void emitTexts(const Prepared &p, const QRectF &rect, quint16 font);
    void emitShape(const Prepared &p, const QRectF &rect);
    void emitFill(const QRectF &rect, const QColor &color);
    int imageIndex(const QImage &image);
    void emitText(const Prepared &p, const QRectF &rect, const QString &text, quint16 font, qreal top);
    void placeText(ReportElement &e, const QRectF &rect, const QString &text, quint16 font, Qt::Alignment align,
                   bool autoSize, qreal top);
    void emitLine(const QPointF &a, const QPointF &b, qreal width, const QColor &color, Qt::PenStyle style,
                  const QString &name = QString());
    void emitFrame(const QRectF &rect, const ReportFrame &frame);
    void placePageCounts();

    // Records, groups and pages.
    void accumulate(const ReportSubDetail *over);
    void resetGroup(const ReportGroup *group);
    void printRecords(ReportDataSource &src);
    QVariantList groupKeys() const;
    static size_t firstChangedGroup(const QVariantList &previous, const QVariantList &keys);
    void printGroupHeaders(size_t from);
    void printGroupFooters(int from, int position);
    void printRecord();
    void startPage();
    void finishPage(bool last);
    void newPage();
    void nextColumn();
    const QFontMetricsF &metrics(quint16 font);
    bool isBody(BandType t) const;
    QString columnCaption(const ReportItem &item) const;

    const Report &m_report;
    ReportDocument m_doc;
    ReportContext m_ctx;
    QRectF m_content;
    qreal m_y = 0;
    qreal m_bodyBottom = 0;
    qreal m_colTop = 0;
    int m_col = 0;
    bool m_columnEmpty = true;
    bool m_pageBodyEmpty = true;
    BandType m_currentBand = BandType::Detail;
    std::vector<Accumulator> m_accs;
    std::unordered_map<const ReportItem *, ItemCache> m_cache;
    std::unordered_map<const ReportBand *, bool> m_bandHasAggregates;
    std::unordered_map<quint16, QFontMetricsF> m_metrics;
    struct PendingCount { int page; int element; const ReportItem *item; QRectF rect; quint16 font; };
    QList<PendingCount> m_pendingCounts;
};

} // namespace quintor::report
