#pragma once
// Some rows of another data source, in a given order, seen as a data source of their own:
// a report laid out over one group of records (one client's) of a larger source. Moving
// through it moves the underlying source.

#include "report/ReportDataSource.h"

#include <QList>

namespace quintor::report {

class ReportRowsSource : public ReportDataSource {
public:
    ReportRowsSource(ReportDataSource *source, QList<int> rows);

    void first() override { setPosition(0); }
    void next() override { setPosition(m_current + 1); }
    bool eof() const override { return m_current >= m_rows.size(); }
    int recordCount() const override { return int(m_rows.size()); }
    int fieldCount() const override { return m_source->fieldCount(); }
    ReportFieldInfo fieldInfo(int index) const override { return m_source->fieldInfo(index); }
    int fieldIndex(const QString &name) const override { return m_source->fieldIndex(name); }
    QVariant value(int index) const override { return eof() ? QVariant() : m_source->value(index); }
    int position() const override { return int(m_current); }
    void setPosition(int position) override;

private:
    ReportDataSource *m_source;
    QList<int> m_rows;  // positions in m_source
    qsizetype m_current = 0;
};

} // namespace quintor::report
