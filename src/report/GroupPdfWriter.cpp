/*
 * Writes one PDF per key value of a data source. groups() scans the source once and collects each
 * key's row positions. For each group, run() reports progress, has the document builder lay out
 * pages over a ReportRowsSource limited to those rows, and renders them to a file named from the
 * pattern. KeptInPlace in keys() and run() brings the source back to where it was.
 */
#include "report/GroupPdfWriter.h"

#include "report/ReportRenderer.h"
#include "report/ReportRowsSource.h"

#include <QDir>
#include <QHash>

#include <stdexcept>

namespace quintor::report {

GroupPdfWriter::GroupPdfWriter(ReportDataSource *source, const QString &keyField)
    : m_source(source), m_keyField(keyField)
{
}

void GroupPdfWriter::setFileNamePattern(const QString &pattern, const QString &keyMask)
{
    m_pattern = pattern;
    m_keyMask = keyMask;
}

void GroupPdfWriter::setReportBuilder(ReportBuilder builder)
{
    // Wraps a ReportBuilder as a DocumentBuilder that makes a fresh Report over each group's rows.
    m_builder = [builder = std::move(builder)](ReportDataSource &rows, const QVariant &key) {
        Report report;
        report.setDataSource(&rows);
        builder(report, key);
        return report.layout();
    };
}

QString GroupPdfWriter::filePathFor(const QVariant &key) const
{
    // The formatted key is trimmed before it replaces %1; without a folder the name stays
    // relative.
    const QString name = m_pattern.arg(formatReportValue(key, m_keyMask).trimmed());
    return m_folder.isEmpty() ? name : QDir(m_folder).filePath(name);
}

QList<GroupPdfWriter::Group> GroupPdfWriter::groups()
{
    // One pass over the source; records of a key need not be next to each other.
    m_source->open();
    const int keyIndex = m_source->fieldIndex(m_keyField);
    if (keyIndex < 0)
        throw std::invalid_argument("GroupPdfWriter: the source has no key field " + m_keyField.toStdString());
    QList<Group> out;
    QHash<QString, int> byKey;
    for (m_source->first(); !m_source->eof(); m_source->next()) {
        const QVariant key = m_source->value(keyIndex);
        // Keys are compared by their text: a null and an empty string fall in one group, as do 1
        // and "1".
        const QString hashKey = key.isNull() ? QString() : key.toString();
        auto it = byKey.constFind(hashKey);
        if (it == byKey.constEnd()) {
            // A new key takes the next index in out, so groups keep the order of their first
            // record.
            it = byKey.insert(hashKey, int(out.size()));
            out.append({key, {}});
        }
        // These positions are what ReportRowsSource later limits the group's report to.
        out[*it].rows.append(m_source->position());
    }
    return out;
}

QVariantList GroupPdfWriter::keys()
{
    const ReportDataSource::KeptInPlace kept(m_source);
    QVariantList out;
    for (const Group &g : groups())
        out << g.key;
    return out;
}

GroupPdfWriter::Result GroupPdfWriter::run()
{
    const ReportDataSource::KeptInPlace kept(m_source);
    const QList<Group> all = groups();
    Result result;
    result.groups = int(all.size());
    for (int i = 0; i < all.size(); ++i) {
        const Group &group = all.at(i);
        // Asked before each group with i groups done, so a cancel keeps every file already
        // written.
        if (m_progress && !m_progress(i, result.groups, group.key)) {
            result.cancelled = true;
            return result;
        }
        ReportRowsSource rows(m_source, group.rows);
        // With no builder set, every group gets an empty document, so no file is written.
        const ReportDocument doc = m_builder ? m_builder(rows, group.key) : ReportDocument();
        if (doc.isEmpty())
            continue;  // the builder's report prints nothing for this group
        const QString path = filePathFor(group.key);
        // The first failed write stops the run; the files written before it stay listed in
        // result.files.
        if (!ReportRenderer::writePdf(doc, path)) {
            result.failedFile = path;
            return result;
        }
        result.files << path;
    }
    // The return value of this final call is ignored.
    if (m_progress)
        m_progress(result.groups, result.groups, QVariant());
    return result;
}

} // namespace quintor::report
