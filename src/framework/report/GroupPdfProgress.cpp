/*
 * Puts a per-group PDF run on screen. runGroupPdfWithProgress installs a writer callback that
 * drives a modal progress window and returns false once Cancelar is pressed. It then runs the
 * writer and reports the result through groupPdfResultMessage, as a warning when a file failed.
 */
#include "framework/report/GroupPdfProgress.h"

#include "framework/Mensagens.h"

#include <QFileInfo>
#include <QProgressDialog>

namespace quintor::report {

QString groupPdfResultMessage(const GroupPdfWriter::Result &result)
{
    const int n = int(result.files.size());
    const QString written = n == 1 ? QStringLiteral("1 arquivo PDF gravado") : QStringLiteral("%1 arquivos PDF gravados").arg(n);
    // A failed file takes precedence over cancellation, since the run stopped at it.
    if (!result.failedFile.isEmpty())
        return QStringLiteral("Não foi possível gravar o arquivo %1. %2 antes dele.")
            .arg(QFileInfo(result.failedFile).fileName(), written);
    if (result.cancelled)
        return QStringLiteral("Exportação cancelada: %1.").arg(written);
    return written + QLatin1Char('.');
}

GroupPdfWriter::Result runGroupPdfWithProgress(GroupPdfWriter &writer, QWidget *parent)
{
    QProgressDialog progress(QStringLiteral("Gravando arquivos PDF..."), QStringLiteral("Cancelar"), 0, 1, parent);
    progress.setObjectName(QStringLiteral("ProgressPdf"));
    progress.setWindowTitle(QStringLiteral("Exportar PDF"));
    progress.setWindowModality(Qt::WindowModal);  // the window keeps events flowing, so Cancelar is heard
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // The callback refers to this window: the writer forgets it however the run ends.
    struct Detach {
        GroupPdfWriter &writer;
        // Runs when the function returns or run() throws, so the writer never keeps a callback to
        // the destroyed window.
        ~Detach() { writer.setProgress({}); }
    } detach{writer};
    writer.setProgress([&progress](int done, int total, const QVariant &key) {
        // At least 1, so a run with no groups still has a valid range.
        progress.setMaximum(qMax(1, total));
        if (key.isValid())
            progress.setLabelText(QStringLiteral("Gravando arquivo %1 de %2...").arg(done + 1).arg(total));
        progress.setValue(done);
        return !progress.wasCanceled();
    });
    const GroupPdfWriter::Result result = writer.run();
    progress.close();
    if (result.failedFile.isEmpty())
        MsgInformacao(groupPdfResultMessage(result));
    else
        MsgAtencao(groupPdfResultMessage(result));
    return result;
}

} // namespace quintor::report
