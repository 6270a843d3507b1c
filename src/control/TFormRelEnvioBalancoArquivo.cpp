/*
 * Declares the landscape book-filing form. CRESPONSAVEL_CONTABIL fills the line under the name.
 * Six hand-filled columns take 540 points in all: two are split into send and return date boxes,
 * and the other four are single boxes with two-line titles.
 */
#include "control/TFormRelEnvioBalancoArquivo.h"

namespace quintor {

namespace {

TFormRelFormulario::Layout formLayout()
{
    TFormRelFormulario::Layout l;
    l.lines = {{{QStringLiteral("CRESPONSAVEL_CONTABIL"), 0, QString()}}};
    l.columns = {{{QStringLiteral("ENT."), QStringLiteral("ARQ.")}, {}, 50},
        {{QStringLiteral("Livro"), QStringLiteral("Diário")}, {}, 60},
        {{QStringLiteral("Livro"), QStringLiteral("Razão")}, {}, 60},
        {{QStringLiteral("Encadernação")}, {QStringLiteral("Dt.Envio"), QStringLiteral("Dt.Retorno")}, 140},
        {{QStringLiteral("Cliente Assinar")}, {QStringLiteral("Dt. Envio"), QStringLiteral("Dt. Retorno")}, 140},
        {{QStringLiteral("No. Protocolo"), QStringLiteral("Registro")}, {}, 90}};
    l.landscape = true;
    return l;
}

}  // namespace

TFormRelEnvioBalancoArquivo::TFormRelEnvioBalancoArquivo() : TFormRelFormulario(formLayout()) { }

}  // namespace quintor
