/*
 * Turns the command's column titles into a landscape form of 80-wide columns. Each column is
 * headed by its two title lines, then "DATA VENC" and a blank date.
 */
#include "control/TFormRelAcompanhamento.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout(const QList<QStringList> &titulos)
{
    TFormRelFormulario::Layout l;
    for (QStringList title : titulos) {
        // Pads each title to two lines so that "DATA VENC" is always the third line. For example,
        // {"GPS"} becomes {"GPS", "", "DATA VENC", "___/___/___"}.
        while (title.size() < 2)
            title << QString();
        l.columns << TFormRelFormulario::Coluna {
            title << QStringLiteral("DATA VENC") << QStringLiteral("___/___/___"), {}, 80};
    }
    l.landscape = true;
    return l;
}

}  // namespace

TFormRelAcompanhamento::TFormRelAcompanhamento(const QList<QStringList> &titulos)
    : TFormRelFormulario(formLayout(titulos))
{ }

}  // namespace quintor
