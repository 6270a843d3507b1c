/*
 * Loads Qt's pt_BR base translation from the first folder that holds it and installs it on the
 * application.
 */
#include "app/TraducoesQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace quintor {

QTranslator *instalaTraducoesQt()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString name = QStringLiteral("qtbase_pt_BR");
    const QStringList folders{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    // The folder beside the program is tried first; a file that loads but fails to install moves
    // on to the next folder.
    for (const QString &folder : folders) {
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
            return translator;
    }
    // With nothing installed, the unused translator is freed.
    delete translator;
    return nullptr;
}

} // namespace quintor
