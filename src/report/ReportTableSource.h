#pragma once
// A report data source held in memory: fields declared up front, rows appended. Reports
// over computed lists use it, and so do the tests of the engine.

#include "report/ReportDataSource.h"

#include <QHash>
#include <QList>
#include <QVariantList>

namespace quintor::report {

class ReportTableSource : public ReportDataSource {
public:
    ReportTableSource() = default;

    // Declares a field; returns its index.
    int addField(const ReportFieldInfo &info);
    int addField(const QString &name, ReportFieldType type = ReportFieldType::String,
                 const QString &displayLabel = QString(), int displayWidth = 0);
    ReportFieldInfo &fieldInfoRef(int index) { return m_fields[index]; }
    void addRow(const QVariantList &values);
    void clearRows() { m_rows.clear(); m_current = 0; }

    void first() override { m_current = 0; }
    void next() override { if (m_current < m_rows.size()) ++m_current; }
    bool eof() const override { return m_current >= m_rows.size(); }
    int recordCount() const override { return int(m_rows.size()); }

    int fieldCount() const override { return int(m_fields.size()); }
    ReportFieldInfo fieldInfo(int index) const override { return m_fields.at(index); }
    int fieldIndex(const QString &name) const override;
    QVariant value(int index) const override;

    int position() const override { return int(m_current); }
    void setPosition(int position) override { m_current = qBound(qsizetype(0), qsizetype(position), m_rows.size()); }

private:
    QList<ReportFieldInfo> m_fields;
    QHash<QString, int> m_byName;  // lower-case name -> index
    QList<QVariantList> m_rows;
    qsizetype m_current = 0;
};

} // namespace quintor::report
