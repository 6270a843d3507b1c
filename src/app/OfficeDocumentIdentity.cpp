/*
 * Builds the office identity printed on reports from the [Empresa] section of the INI file, one
 * key per field, each read with a built-in demo value passed as its fallback. The mail sender's
 * name falls back to the office name read just before it, so it follows a configured Nome. The
 * logo is loaded only when a Logotipo key gives a path.
 */
#include "app/OfficeDocumentIdentity.h"

#include "db/IniFile.h"

#include <QDir>

namespace quintor {

report::ReportOffice officeDocumentIdentity(const IniFile &ini, const QString &programFolder)
{
    const QString section = QStringLiteral("Empresa");
    // Every key is read from the same section, so each field line only names its key and its demo
    // default.
    auto get = [&](const char *key, const QString &fallback) { return ini.value(section, QLatin1String(key), fallback); };
    report::ReportOffice office;
    office.name = get("Nome", QStringLiteral("LUMIVALE ASSESSORIA CONTÁBIL LTDA"));
    office.address = get("Endereco", QStringLiteral("Av. Santos Dumont, 1510, sala 804 - Aldeota"));
    office.cnpj = get("CNPJ", QStringLiteral("07.526.557/0001-00"));
    office.postalLine = get("CEP", QStringLiteral("60150-160 - Fortaleza - CE"));
    office.phones = get("Fones", QStringLiteral("(085) 3261-4400"));
    office.email = get("Email", QStringLiteral("contabil@lumivale.com.br"));
    office.city = get("Cidade", QStringLiteral("Fortaleza-CE"));
    office.fax = get("Fax", QStringLiteral("(085) 3261-4401"));
    office.lineOfBusiness = get("Ramo", QStringLiteral("Assessoria Contábil, Fiscal e Trabalhista"));
    office.initials = get("Iniciais", QStringLiteral("R&M"));
    office.contactPerson = get("Contato", QStringLiteral("Renata Moura Sales"));
    office.contactExtension = get("Ramal", QStringLiteral("204"));
    // The sender of the office's mail is the office's name in upper case unless told otherwise.
    office.mailDisplayName = get("NomeRemetente", office.name.toUpper());
    const QString logo = get("Logotipo", QString());
    // An empty Logotipo leaves the logo as constructed; a relative path is taken from the program
    // folder, so "logo.png" with folder "C:/Prog" loads "C:/Prog/logo.png", while an absolute path
    // is used as it stands.
    if (!logo.isEmpty())
        office.logo.load(QDir::isAbsolutePath(logo) ? logo : QDir(programFolder).filePath(logo));
    return office;
}

} // namespace quintor
