#pragma once
// One PDF file per group of records (one billing notice per client): the records of one
// data source are grouped by a key field, and for each group the report the caller declares
// is laid out over that group's records alone and written to a file of its own, named from
// a pattern with the key. Progress is reported before each file; the caller may stop the
// run there, and the files finished so far stay.
//
//     GroupPdfWriter writer(&entries, "CCODREDUZIDO");
//     writer.setFolder(folder);
//     writer.setFileNamePattern("AVISO%1.PDF", "000000");
//     writer.setReportBuilder([](Report &r, const QVariant &) { r.band(BandType::Detail)...; });
//     const GroupPdfWriter::Result done = writer.run();

#include "report/Report.h"

#include <QStringList>
#include <QVariant>

#include <functional>

namespace quintor::report {

class GroupPdfWriter {
public:
    // Declares the bands of the report of one group; its data source is already set to the
    // group's records.
    using ReportBuilder = std::function<void(Report &report, const QVariant &key)>;
    // Lays out the pages of one group over its records (a report of the caller's own, the
    // standard report, ...). No page: no file for that group.
    using DocumentBuilder = std::function<ReportDocument(ReportDataSource &rows, const QVariant &key)>;
    // Called before each group's file (`done` groups of `total` dealt with) and once at the
    // end (done == total, no key); returns false to stop the run there.
    using Progress = std::function<bool(int done, int total, const QVariant &key)>;

    struct Result {
        QStringList files;      // written, in order
        int groups = 0;         // groups found in the source
        bool cancelled = false;
        QString failedFile;     // the file that could not be written (the run stopped there)
        bool complete() const { return !cancelled && failedFile.isEmpty(); }
    };

    GroupPdfWriter(ReportDataSource *source, const QString &keyField);

    void setFolder(const QString &folder) { m_folder = folder; }
    // `%1` in the pattern stands for the group's key, written with `keyMask` when given
    // ("000000" for six-digit client codes).
    void setFileNamePattern(const QString &pattern, const QString &keyMask = QString());
    void setReportBuilder(ReportBuilder builder);
    void setDocumentBuilder(DocumentBuilder builder) { m_builder = std::move(builder); }
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // The full path of the file of the group with `key`.
    QString filePathFor(const QVariant &key) const;
    // The groups' keys in the order their first records come in the source.
    QVariantList keys();

    // Writes the files. The source is left where it was. Errors of the source propagate.
    Result run();

private:
    struct Group {
        QVariant key;
        QList<int> rows;
    };
    QList<Group> groups();

    ReportDataSource *m_source;
    QString m_keyField;
    QString m_folder;
    QString m_pattern = QStringLiteral("%1.pdf");
    QString m_keyMask;
    DocumentBuilder m_builder;
    Progress m_progress;
};

} // namespace quintor::report
