/*
 * Writes the document's data table (dataColumns and dataRows) as an .xlsx workbook through
 * libxlsxwriter or as a single HTML table. Both paths run each cell through brazilianNumber. In
 * the workbook a match becomes a numeric cell whose format shows as many decimals as the text had,
 * up to three. In HTML a match only right-aligns the cell. Texts are written as UTF-8.
 */
#include "report/ReportExport.h"

#include <QFile>
#include <QRegularExpression>

#include <xlsxwriter.h>

namespace quintor::report {

namespace {

bool brazilianNumber(const QString &text, double *value, int *decimals)
{
    // Accepts an optional minus, then either digits grouped by dots in threes or plain digits,
    // then an optional comma and decimals; "1.234,50" and "1234" match, "12.34" does not.
    static const QRegularExpression re(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})*|\\d+)(,(\\d+))?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    QString plain = text.trimmed();
    plain.remove(QLatin1Char('.'));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *value = plain.toDouble(&ok);
    *decimals = int(m.captured(4).size());
    return ok;
}

} // namespace

bool ReportExport::writeXlsx(const ReportDocument &doc, const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook *wb = workbook_new(path.constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Relatorio");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    // One number format for each decimal count from 0 to 3, chosen below by the cell's decimals.
    lxw_format *formats[4];
    const char *masks[4] = {"#,##0", "#,##0.0", "#,##0.00", "#,##0.000"};
    for (int i = 0; i < 4; ++i) {
        formats[i] = workbook_add_format(wb);
        format_set_num_format(formats[i], masks[i]);
    }
    // Row 0 holds the column titles in bold; data rows start at row 1.
    for (int c = 0; c < doc.dataColumns.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), doc.dataColumns.at(c).toUtf8().constData(), bold);
    for (int r = 0; r < doc.dataRows.size(); ++r) {
        const QStringList &row = doc.dataRows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            double value = 0;
            int decimals = 0;
            if (brazilianNumber(row.at(c), &value, &decimals))
                worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), value, formats[qMin(decimals, 3)]);
            else if (!row.at(c).isEmpty())
                worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), row.at(c).toUtf8().constData(), nullptr);
        }
    }
    // Closing the workbook writes the file, and its result is the only file error reported.
    return workbook_close(wb) == LXW_NO_ERROR;
}

QString ReportExport::html(const ReportDocument &doc)
{
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n")
               .arg(doc.title.toHtmlEscaped());
    if (!doc.title.isEmpty())
        out += QStringLiteral("<h1>%1</h1>\n").arg(doc.title.toHtmlEscaped());
    out += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>");
    for (const QString &c : doc.dataColumns)
        out += QStringLiteral("<th>%1</th>").arg(c.toHtmlEscaped());
    out += QStringLiteral("</tr>\n");
    for (const QStringList &row : doc.dataRows) {
        out += QStringLiteral("<tr>");
        for (const QString &v : row) {
            double value;
            int decimals;
            const bool number = brazilianNumber(v, &value, &decimals);
            // The parsed number is not used here; a match only right-aligns the cell.
            out += number ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>");
            // Line breaks inside a value become <br> after escaping, so they show in the table.
            out += v.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")) + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n</body></html>\n");
    return out;
}

bool ReportExport::writeHtml(const ReportDocument &doc, const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = html(doc).toUtf8();
    // True only when every byte was written and the flush succeeded.
    return f.write(bytes) == bytes.size() && f.flush();
}

} // namespace quintor::report
