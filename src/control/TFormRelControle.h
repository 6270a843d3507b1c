#pragma once
// The base of the control reports: the standard report over rows read in memory, which it
// keeps for as long as it lives, on portrait or landscape paper.

#include "framework/TFormRelPadrao.h"
#include "report/ReportTableSource.h"

#include <memory>

class QWidget;

namespace quintor {

class TFormRelControle : public TFormRelPadrao
{
public:
    ~TFormRelControle() override;

    void setRows(std::unique_ptr<report::ReportTableSource> rows);
    report::ReportTableSource *rows() const { return m_rows.get(); }

    // Sets the title and subtitle and shows the preview.
    void mostra(const QString &titulo, const QString &subtitulo, QWidget *parent);

protected:
    explicit TFormRelControle(bool landscape = false);

    // The width between the margins.
    qreal contentWidth() const;
    // A column of a one-line list: `title` in the column header, `field` in the detail band
    // (right-aligned when it has a display mask). Returns the detail's item.
    report::ReportItem &coluna(
        const QString &title, const QString &field, qreal x, qreal width, const QString &mask = QString());

private:
    std::unique_ptr<report::ReportTableSource> m_rows;
};

}  // namespace quintor
