/*
 * Builds, once, the table of routine-form commands. Each command pairs a menu item with a report
 * class, a WHERE clause, extra columns, a title and a subtitle; the three follow-up sheets also
 * carry column titles. statement() joins the common client columns, the extras and the conditions
 * into one SELECT ordered by code. routineFormCommand looks a menu item up in that table through
 * findByMenuItem.
 */
#include "control/RoutineFormCommands.h"

#include "control/MenuCommandLookup_p.h"

namespace quintor {

namespace {

// The three department filters. Each also requires CSITUACAO = 'A', and the fortnightly variants
// append further AND terms, so these must stay whole WHERE clauses that begin with the keyword.
const QString kContabeis = QStringLiteral("WHERE CCONTABIL = 'S' AND CSITUACAO = 'A'");
const QString kFiscais = QStringLiteral("WHERE CFISCAL = 'S' AND CSITUACAO = 'A'");
const QString kPessoal = QStringLiteral("WHERE CPESSOAL = 'S' AND CSITUACAO = 'A'");

// Splits each entry at '|' and keeps empty parts. "IRRF|0588" gives {"IRRF","0588"}, "ICMS|" gives
// {"ICMS",""} and "|" gives two empty lines, so every entry here yields two title lines.
QList<QStringList> titles(std::initializer_list<const char *> pairs)
{
    QList<QStringList> out;
    for (const char *p : pairs)
        out << QString::fromUtf8(p).split(QLatin1Char('|'));
    return out;
}

QList<RoutineFormCommand> build()
{
    // Builds one command. extraColumns defaults to none, and columnTitles stays empty unless it is
    // set afterwards, as the follow-up sheets below do.
    auto cmd = [](const char *item, const char *report, const QString &conditions, const char *title,
                   const char *subtitle, QStringList extra = {}) {
        RoutineFormCommand c;
        c.menuItem = QString::fromUtf8(item);
        c.report = QString::fromUtf8(report);
        c.conditions = conditions;
        c.extraColumns = std::move(extra);
        c.title = QString::fromUtf8(title);
        c.subtitle = QString::fromUtf8(subtitle);
        return c;
    };
    // Payroll delivery columns read besides the common ones; the fortnightly and the monthly
    // payroll commands share this list.
    const QStringList folha = {QStringLiteral("CRESPONSAVEL_CONTABIL"), QStringLiteral("CRESPONSAVEL_FISCAL"),
        QStringLiteral("CRESPONSAVEL_PESSOAL"), QStringLiteral("CRESPONSAVEL_ENTREGA")};
    const QStringList separacao = {QStringLiteral("CSEPQUINZENAL")};
    // Insertion order is menu order, which routineFormCommands hands out unchanged.
    QList<RoutineFormCommand> c;
    c << cmd("ColetadeNFdeCompraevendaeNFdeServios1", "TFormRelColetaDespesas", kContabeis, "Contábil",
        "Coleta de Documentos de Despesas + Extrato Bancários")
      << cmd("EnviodeBalanoeDemonstraes1", "TFormRelEnvioBalanco", kContabeis, "Contábil",
             "Envio de Balanço e Demostrações",
             {QStringLiteral("CCODCLIENTE"), QStringLiteral("CRESPONSAVEL_CONTABIL")})
      << cmd("ColetadeNFdeCompraevendaeNFdeServios2", "TFormRelColetaNotas", kFiscais, "Fiscal",
             "Coleta de NF de Compra e Venda e NF de Serviços + Livros Fiscais + Impostos ")
      << cmd("ColetadeNFdeCompraeVendaeNFdeServiosquinzenal1", "TFormRelColetaNotas",
             kFiscais + QStringLiteral(" AND CESCRQUINZENAL = 'S'"), "Fiscal",
             "Coleta de NF de Compra e Venda e NF de Serviços + Livros Fiscais + Impostos (quinzenal)")
      << cmd("EnviodeImpostosNFCompraVendaNFdeServiosLivrosFiscais1", "TFormRelEnvioImpostos", kFiscais, "Fiscal",
             "Envio de Impostos + NF Compra Venda + NF de Serviços + Livros Fiscais")
      << cmd("Quinzenal1", "TFormRelEnvioFolha", kPessoal, "Pessoal",
             "Envio de Folha de Pagamento - CAGED/Férias Vencidas", folha)
      << cmd("Mensal1", "TFormRelEnvioFolha", kPessoal, "Pessoal", "Envio de Folha de Pagamento/GPS/FGTS - Mensal",
             folha)
      << cmd("ColetadeDocumentosdeDespesasExtratoBancrios1", "TFormRelColetaDespesasArquivo", kContabeis, "Arquivo",
             "Coleta x Separação")
      << cmd("EnviodeBalanoeDemonstraes2", "TFormRelEnvioBalancoArquivo", kContabeis, "Arquivo",
             "Controle de Livros Diário e Razão", {QStringLiteral("CRESPONSAVEL_CONTABIL")})
      << cmd("ColetadeNFdeCompraevendaeNFdeServios3", "TFormRelColetaNotasArquivo", kFiscais, "Arquivo",
             "Separação NF’s de Compra e venda e NF de Serviços")
      << cmd("SeparaodeNFsdeCompraseVendasQuinzenais1", "TFormSeparacaoNFArquivo",
             kFiscais + QStringLiteral(" AND CSEPQUINZENAL = 'S'"), "Arquivo",
             "Separação de NFs de Compra e Venda (Quinzenal)", separacao)
      << cmd("SeparaodeNFsdeCompraseVendasMensais1", "TFormSeparacaoNFArquivo",
             kFiscais + QStringLiteral(" AND CSEPQUINZENAL = 'N'"), "Arquivo",
             "Separação de NFs de Compra e Venda (Mensal)", separacao);

    // The departments' follow-up sheets.
    const QList<QStringList> pessoal = titles({"GPS|", "FGTS|", "IRRF|0588", "IRRF|0561", "|", "|", "|"});
    // This sheet requires both the accounting and the tax flags together with active status,
    // unlike the single-department filters above.
    RoutineFormCommand contabilFiscal = cmd("ContabileFiscal1", "TFormRelAcompanhamento",
        QStringLiteral("WHERE CCONTABIL = 'S' AND CFISCAL = 'S' AND CSITUACAO = 'A'"), "Contábil",
        "Relatório de Acompanhamento");
    contabilFiscal.columnTitles = titles(
        {"CONT.SEG|SOCIAL", "PIS SOB FATU|RAMENTO", "CONTRIB|SOCIAL", "IMPOSTO DE|RENDA", "ICMS|", "ISS|", "|"});
    // This sheet and lucroReal share the pessoal titles and differ only in their WHERE clause and
    // title.
    RoutineFormCommand departamentoPessoal = cmd("Pessoal2", "TFormRelAcompanhamento",
        QStringLiteral("WHERE ( CSITUACAO = 'A' ) AND CCONTABIL = 'S'"), "PESSOAL", "Departamento de Pessoal");
    departamentoPessoal.columnTitles = pessoal;
    RoutineFormCommand lucroReal = cmd("DepartamentoPessoalLucroReal1", "TFormRelAcompanhamento",
        QStringLiteral("WHERE ( CSITUACAO = 'A' ) AND CTIPO_FEDERAL = '7'"), "Contábil", "Departamento de Pessoal");
    lucroReal.columnTitles = pessoal;
    c << contabilFiscal << departamentoPessoal << lucroReal;
    return c;
}

}  // namespace

// With extraColumns {CSEPQUINZENAL}, the column list ends ", CSITUACAO, CSEPQUINZENAL". The
// conditions sit on their own line between FROM and ORDER BY, so empty conditions leave a blank
// line and no filter.
QString RoutineFormCommand::statement() const
{
    QString columns = QStringLiteral("CCODREDUZIDO, CNOME, CFONE, CCONTABIL, CNOME_RESPONSAVEL, CTIPO_FEDERAL, "
                                     "CTIPO_ESTADUAL, CTIPO_MUNICIPAL, CSITUACAO");
    for (const QString &extra : extraColumns)
        columns += QStringLiteral(", ") + extra;
    return QStringLiteral("SELECT %1\nFROM CLIENTES\n%2\nORDER BY CCODREDUZIDO").arg(columns, conditions);
}

const QList<RoutineFormCommand> &routineFormCommands()
{
    // Built on first use. A function-local static is initialised once, even when the first calls
    // run concurrently, and the reference stays valid for the rest of the program.
    static const QList<RoutineFormCommand> commands = build();
    return commands;
}

const RoutineFormCommand *routineFormCommand(const QString &menuItem)
{
    return findByMenuItem(routineFormCommands(), menuItem);
}

}  // namespace quintor
