/*
 * Exports a grid's field columns. textoGrade builds tab-separated text, and gravaPlanilhaGrade
 * writes the same cells with libxlsxwriter; both read each record by row index through valueAt.
 * ExportaGrade runs them under an ExportGuard, which shows a busy cursor, suspends the data set's
 * controls and returns to the bookmarked record afterwards. Each workbook path is registered with
 * TemporaryWorkbooks, which deletes the files when the application is about to quit or when its
 * static instance is destroyed.
 */
#include "framework/ExportaGrade.h"

#include "db/DataSet.h"
#include "framework/FieldFormatting.h"
#include "db/DataSetTableModel.h"
#include "db/DbError.h"
#include "framework/DBGrid.h"
#include "framework/Ui.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryFile>

#include "framework/WaitCursor.h"

#include <xlsxwriter.h>

namespace quintor {

namespace {

// Busy cursor and suspended display for the duration of the export, put back on any exit.
class ExportGuard {
public:
    explicit ExportGuard(DataSet *ds) : m_ds(ds), m_suspended(ds)
    {
        // A closed or empty data set has no record to return to, so m_bookmark stays 0 and the
        // destructor skips the move.
        if (m_ds && m_ds->isActive() && !m_ds->isEmpty())
            m_bookmark = m_ds->bookmark();
    }
    ~ExportGuard()
    {
        if (m_ds) {
            // Errors are swallowed because the destructor may run while an export exception is
            // already propagating, and a second throw would end the program.
            try {
                if (m_bookmark && m_ds->bookmarkValid(m_bookmark))
                    m_ds->gotoBookmark(m_bookmark);
            } catch (...) {
            }
        }
    }  // then m_suspended shows the controls again, on the record found back

private:
    // Declared first, so it is destroyed last: the busy cursor is put back after the record and
    // the controls.
    WaitCursor m_busy;
    DataSet *m_ds;
    DataSet::ControlsDisabled m_suspended;
    DataSet::Bookmark m_bookmark = 0;
};

// Columns without a field are skipped, so the export can have fewer columns than the grid.
QList<Field *> gridFields(DBGrid *grid)
{
    QList<Field *> fields;
    DataSetTableModel *model = grid->tableModel();
    if (!model)
        return fields;
    for (int c = 0; c < model->columnCount(); ++c)
        if (Field *f = model->fieldAt(c))
            fields << f;
    return fields;
}

// A closed data set gives zero rows, so the export holds only the header.
int rowsOf(DBGrid *grid)
{
    DataSet *ds = grid->dataSet();
    return ds && ds->isActive() ? ds->recordCount() : 0;
}

// The workbooks written for the spreadsheet program, removed when the application quits or,
// failing that, when the program's static objects go.
class TemporaryWorkbooks {
public:
    // A function-local static, made at first use; its destructor removes whatever files are still
    // listed.
    static TemporaryWorkbooks &instance()
    {
        static TemporaryWorkbooks owner;
        return owner;
    }
    ~TemporaryWorkbooks() { removeAll(); }

    void add(const QString &path)
    {
        QCoreApplication *app = QCoreApplication::instance();
        // Connects to aboutToQuit once per application object; the QPointer goes null if that
        // object is destroyed, so a later application would be connected again.
        if (app && m_watchedApp != app) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { instance().removeAll(); });
            m_watchedApp = app;
        }
        m_paths << path;
    }
    QStringList paths() const { return m_paths; }
    void removeAll()
    {
        // Failed removals are ignored and the list is cleared anyway, so a file that could not be
        // deleted is no longer tracked.
        for (const QString &path : std::as_const(m_paths))
            QFile::remove(path);
        m_paths.clear();
    }

private:
    TemporaryWorkbooks() = default;
    QStringList m_paths;
    QPointer<QCoreApplication> m_watchedApp;
};

} // namespace

QStringList planilhasTemporarias() { return TemporaryWorkbooks::instance().paths(); }

void removePlanilhasTemporarias() { TemporaryWorkbooks::instance().removeAll(); }

QString textoGrade(DBGrid *grid)
{
    ensureFieldFormatting();
    const QList<Field *> fields = gridFields(grid);
    DataSet *ds = grid->dataSet();
    QStringList lines;
    QString header;
    for (Field *f : fields)
        header += f->displayLabel + QLatin1Char('\t');
    lines << header;
    for (int row = 0; row < rowsOf(grid); ++row) {
        QString line;
        for (Field *f : fields)
            line += f->displayText(ds->valueAt(row, f->index())) + QLatin1Char('\t');
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

void gravaPlanilhaGrade(DBGrid *grid, const QString &filePath)
{
    const QList<Field *> fields = gridFields(grid);
    DataSet *ds = grid->dataSet();
    // libxlsxwriter takes a C path, given here with native separators in the local 8-bit encoding.
    const QByteArray path = QDir::toNativeSeparators(filePath).toLocal8Bit();
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook)
        throw QuintorError(QStringLiteral("Não foi possível criar a planilha %1.").arg(filePath));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Grid Data");
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    QHash<QString, lxw_format *> formats;
    // One format per distinct pattern, cached in formats; an empty pattern gives nullptr, which is
    // the default cell format.
    auto numberFormat = [&](const QString &pattern) -> lxw_format * {
        if (pattern.isEmpty())
            return nullptr;
        auto it = formats.find(pattern);
        if (it != formats.end())
            return it.value();
        lxw_format *format = workbook_add_format(workbook);
        format_set_num_format(format, pattern.toUtf8().constData());
        formats.insert(pattern, format);
        return format;
    };
    // Row 0 holds the bold labels, so record n goes to sheet row n + 1.
    for (int c = 0; c < fields.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), fields.at(c)->displayLabel.toUtf8().constData(), bold);
    for (int row = 0; row < rowsOf(grid); ++row) {
        for (int c = 0; c < fields.size(); ++c) {
            Field *f = fields.at(c);
            const QVariant v = ds->valueAt(row, f->index());
            const lxw_row_t r = lxw_row_t(row + 1);
            const lxw_col_t col = lxw_col_t(c);
            // A null value leaves the cell empty instead of writing 0 or an empty string.
            if (v.isNull())
                continue;
            switch (f->type()) {
            case FieldType::Integer:
            case FieldType::Float:
                // Numbers stay numeric, and the field's display format becomes the cell's number
                // format.
                worksheet_write_number(sheet, r, col, v.toDouble(), numberFormat(f->displayFormat));
                break;
            case FieldType::DateTime: {
                const QDateTime dt = v.toDateTime();
                lxw_datetime when = {dt.date().year(), dt.date().month(), dt.date().day(),
                                     dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                // A value whose time is exactly 00:00:00 is written with a date-only format, so a
                // real midnight time also shows without its time.
                const QString pattern = dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                                 : QStringLiteral("dd/mm/yyyy hh:mm:ss");
                worksheet_write_datetime(sheet, r, col, &when, numberFormat(pattern));
                break;
            }
            default:
                worksheet_write_string(sheet, r, col, f->displayText(v).toUtf8().constData(), nullptr);
                break;
            }
        }
    }
    for (int c = 0; c < fields.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qMax(8, fields.at(c)->displayWidth) + 2, nullptr);
    // The file is written when the workbook is closed, so the write error is known only here and
    // is reported with libxlsxwriter's message.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR)
        throw QuintorError(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                               .arg(filePath, QString::fromUtf8(lxw_strerror(error))));
}

QString ExportaGrade(DBGrid *grid, bool abreExcel)
{
    // The guard is made first, so the record, the controls and the cursor are put back even when
    // writing or opening throws.
    ExportGuard guard(grid->dataSet());
    const QString text = textoGrade(grid);
    // The clipboard is set before any workbook step, so it keeps the text when those steps fail.
    QApplication::clipboard()->setText(text);
    if (!abreExcel)
        return QString();
    // QTemporaryFile replaces XXXXXX with a unique part; the file is created to reserve the name,
    // kept after the object goes, and closed so libxlsxwriter can write it.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("Quintor_Grade_XXXXXX.xlsx")));
    file.setAutoRemove(false);
    if (!file.open())
        throw QuintorError(QStringLiteral("Não foi possível criar a planilha na pasta temporária."));
    const QString path = file.fileName();
    file.close();
    // Registered before writing, so a partly written file is still removed later.
    TemporaryWorkbooks::instance().add(path);
    gravaPlanilhaGrade(grid, path);
    if (!ui().openExternally(path))
        throw QuintorError(QStringLiteral("Não foi possível abrir a planilha %1.").arg(QDir::toNativeSeparators(path)));
    return path;
}

} // namespace quintor
