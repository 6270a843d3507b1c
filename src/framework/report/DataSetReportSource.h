#pragma once
// A DataSet seen by the report engine: its fields with their display metadata and its rows.

#include "report/ReportDataSource.h"

namespace quintor {
class DataSet;
}

namespace quintor::report {

class DataSetReportSource : public ReportDataSource {
public:
    explicit DataSetReportSource(DataSet *dataSet) : m_ds(dataSet) {}
    DataSet *dataSet() const { return m_ds; }

    void open() override;
    void first() override;
    void next() override;
    bool eof() const override;
    int recordCount() const override;
    int fieldCount() const override;
    ReportFieldInfo fieldInfo(int index) const override;
    int fieldIndex(const QString &name) const override;
    QVariant value(int index) const override;
    int position() const override;
    void setPosition(int position) override;
    void disableControls() override;
    void enableControls() override;

private:
    DataSet *m_ds;
    bool m_past = false;  // moved past the last record
};

} // namespace quintor::report
