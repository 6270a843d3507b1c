#include "app/Application.h"

#include "app/AppScreens.h"
#include "app/EscritorioDemo.h"
#include "app/OfficeDocumentIdentity.h"
#include "app/QuintorApplication.h"
#include "app/TFormMdi.h"
#include "app/TraducoesQt.h"
#include "db/AppSettings.h"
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

#include <QApplication>
#include <QStringList>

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

    // --create-demo: the demo office replaces the database named by the INI file.
    if (arguments.contains(QStringLiteral("--create-demo"))) {
        try {
            const AppSettings settings = readAppSettings(options.iniPath, options.programFolder);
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
    return result;
}

} // namespace quintor
