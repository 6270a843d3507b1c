#pragma once
// A group of a report: consecutive records with the same value of the group expression
// (a field or a function of the record) get one header before them and one footer after.

#include "report/ReportBand.h"

namespace quintor::report {

class ReportGroup {
public:
    explicit ReportGroup(const QString &field);
    explicit ReportGroup(ReportItem::ValueFunction expression);

    QString field() const { return m_field; }
    const ReportItem::ValueFunction &expression() const { return m_expression; }

    ReportBand &header() { return *m_header; }
    const ReportBand &header() const { return *m_header; }
    // Created on first use; a group without one prints no footer.
    ReportBand &footer();
    ReportBand *footerOrNull() const { return m_footer.get(); }

    // Each group starts on a new page (the first one too, when something is on the page).
    ReportGroup &setForceNewPage(bool force) { m_header->setForceNewPage(force); return *this; }

private:
    QString m_field;
    ReportItem::ValueFunction m_expression;
    std::unique_ptr<ReportBand> m_header;
    std::unique_ptr<ReportBand> m_footer;
};

} // namespace quintor::report
