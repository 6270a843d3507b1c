#include "app/Application.h"

#include "app/AppScreens.h"
#include "app/EscritorioDemo.h"
#include "app/OfficeDocumentIdentity.h"
#include "app/QuintorApplication.h"
#include "app/TFormMdi.h"
#include "app/TraducoesQt.h"
#include "db/AppSettings.h"
#include "db/DatabaseLock.h"
#include "db/DbError.h"
#include "db/IniFile.h"
#include "db/TdmDB.h"
#include "framework/DataSetPermissionSource.h"
#include "framework/FieldFormatting.h"
#include "framework/TConfigRel.h"
#include "framework/TFormDlgFiltro.h"
#include "framework/TFormDlgPesq.h"
#include "framework/Mensagens.h"
#include "framework/PermissionSource.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace quintor {

int runApplication(int argc, char *argv[])
{
    QuintorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintor"));
    QApplication::setOrganizationName(QStringLiteral("Quintor"));
    instalaTraducoesQt();
    ensureFieldFormatting();

    const QStringList arguments = QApplication::arguments();
    TdmDB::Options options = TdmDB::optionsFromArguments(arguments);
    options.reportError = [](const QString &text) { MsgAtencao(text); };

    // Settings that cannot be used (a typo in Backend=, a file that is not the INI) stop the
    // program: it must not create or open some other database.
    const AppSettings settings = readAppSettings(options.iniPath, options.programFolder);
    if (!settings.usable()) {
        MsgAtencao(settings.problems.join(QLatin1Char('\n')));
        return 1;
    }
    // The embedded database is one program's at a time, for as long as it runs; file dialogs
    // keep away from its folder.
    std::unique_ptr<EmbeddedDatabaseLock> lock;
    if (settings.backend == Backend::SQLite) {
        const QString file = connectionSettingsFor(settings, machineName()).database;
        lock = std::make_unique<EmbeddedDatabaseLock>(file);
        if (!lock->tryLock() && lock->heldByAnotherProgram()) {
            MsgAtencao(lock->errorText());
            return 1;
        }
        setFileDialogProtectedFolder(QFileInfo(file).absolutePath());
    }
    installStatementWaitCursor();

    // --create-demo: the demo office, only in a new or empty database or over a former demo.
    if (arguments.contains(QStringLiteral("--create-demo"))) {
        try {
            criaEscritorioDemo(settings);
        } catch (...) {
            QuintorApplication::handleCurrentException();
            return 1;
        }
    }

    // The long-lived objects, in this order: the data module, the main window, the text
    // report configuration, the filter dialog and the search dialog. They live until the
    // program ends.
    TdmDB dm(options);
    report::ReportOffice::setCurrent(officeDocumentIdentity(IniFile::load(dm.iniPath()), dm.programFolder()));
    DataSetPermissionSource permissoes(&dm.QueryPermisUser());
    setPermissionSource(&permissoes);
    registraTelas(dm);

    TFormMdi mdi(dm);
    TConfigRel configRel(&mdi);
    TFormDlgFiltro::shared();
    TFormDlgPesq::shared();
    QObject::connect(&mdi, &TFormMdi::acessoRecusado, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    mdi.show();
    mdi.activateWindow();
    const int result = QApplication::exec();
    setPermissionSource(nullptr);
    removeStatementWaitCursor();
    return result;
}

} // namespace quintor
