/*
 * Holds the statements and texts of the client lists and the routine lists as two static tables,
 * looked up by menu item. clientList fixes the columns and the active-client filter and takes only
 * the ORDER BY. routineList joins CLIENTES with GRUPOS or SINDICATOS, filters on a department flag
 * and appends the client code as the last sort key.
 */
#include "control/RoutineListCommands.h"

#include "control/MenuCommandLookup_p.h"

namespace quintor {

namespace {

// The order text is placed verbatim after ORDER BY, and no client code is appended here, unlike in
// routineList.
QString clientList(const char *order)
{
    return QStringLiteral("SELECT CCODREDUZIDO, CCODCLIENTE, CNOME, CENDERECO, CCIDADE, CUF, CFONE, CCGF, CBAIRRO\n"
                          "FROM CLIENTES\n"
                          "WHERE CLIENTES.CSITUACAO = 'A'\n"
                          "ORDER BY %1")
        .arg(QLatin1String(order));
}

// The clients of a department with their group (GRUPOS) or union (SINDICATOS): clients whose
// group or union has no row there are not listed.
QString routineList(bool byUnion, const char *department, const char *order)
{
    // The join chooses the extra pair of columns and the FROM clause together. Its text ends with
    // a newline so that the template's WHERE starts on a line of its own.
    const QString join = byUnion
        ? QStringLiteral("CLIENTES.CODIGO_SINDICATO, SINDICATOS.NOME_SINDICATO\n"
                         "FROM CLIENTES INNER JOIN SINDICATOS ON SINDICATOS.CODIGO = "
                         "CLIENTES.CODIGO_SINDICATO\n")
        : QStringLiteral("CLIENTES.GRUPO, GRUPOS.DES_GRU\n"
                         "FROM CLIENTES INNER JOIN GRUPOS ON GRUPOS.COD_GRU = CLIENTES.GRUPO\n");
    // Only the department flag is tested, so inactive clients appear too. For example, CCONTABIL
    // with order CLIENTES.GRUPO gives WHERE CLIENTES.CCONTABIL = 'S' and ORDER BY CLIENTES.GRUPO,
    // CLIENTES.CCODREDUZIDO.
    return QStringLiteral("SELECT CLIENTES.CCODREDUZIDO, CLIENTES.CNOME, CLIENTES.CRESPONSAVEL_CONTABIL, "
                          "CLIENTES.CRESPONSAVEL_FISCAL, CLIENTES.CRESPONSAVEL_PESSOAL, %1"
                          "WHERE CLIENTES.%2 = 'S'\n"
                          "ORDER BY %3, CLIENTES.CCODREDUZIDO")
        .arg(join, QLatin1String(department), QLatin1String(order));
}

}  // namespace

const QList<ClientListCommand> &clientListCommands()
{
    // The by-name ordering adds CLIENTES.CCODREDUZIDO itself, because clientList appends no
    // tie-breaker.
    static const QList<ClientListCommand> commands = {
        {QStringLiteral("PorCdigo1"), clientList("CLIENTES.CCODREDUZIDO"), QStringLiteral("Relatório de Clientes"),
            QStringLiteral("Por Código")},
        {QStringLiteral("PorNomeCliente1"), clientList("CLIENTES.CNOME NULLS FIRST, CLIENTES.CCODREDUZIDO"),
            QStringLiteral("Relatório de Clientes"), QStringLiteral("Por Código")},
    };
    return commands;
}

const ClientListCommand *clientListCommand(const QString &menuItem)
{
    return findByMenuItem(clientListCommands(), menuItem);
}

const QList<RoutineListCommand> &routineListCommands()
{
    // Only the two Pessoal entries read SINDICATOS. The other three join GRUPOS, including the
    // by-responsible ones, so a client whose group has no row is dropped from those lists as well.
    static const QList<RoutineListCommand> commands = {
        {QStringLiteral("PorGrupo1"), QStringLiteral("TFormRelRotinaContabilFiscal"),
            routineList(false, "CCONTABIL",
                "CLIENTES.GRUPO, CLIENTES.CRESPONSAVEL_CONTABIL NULLS FIRST, CLIENTES.CNOME NULLS FIRST"),
            QStringLiteral("Contábil")},
        {QStringLiteral("PorResponsvel1"), QStringLiteral("TFormRelRotinaContabilFiscalPorResponsavel"),
            routineList(false, "CCONTABIL", "CLIENTES.CRESPONSAVEL_CONTABIL NULLS FIRST, CLIENTES.CNOME NULLS FIRST"),
            QStringLiteral("Contábil  (Por responsável)")},
        {QStringLiteral("PorSindicato1"), QStringLiteral("TFormRelRotinaPessoal"),
            routineList(true, "CPESSOAL",
                "CLIENTES.CODIGO_SINDICATO, CLIENTES.CRESPONSAVEL_PESSOAL NULLS FIRST, CLIENTES.CNOME NULLS FIRST"),
            QStringLiteral("Pessoal")},
        {QStringLiteral("PorResponsvel2"), QStringLiteral("TFormRelRotinaPessoalPorResponsavel"),
            routineList(true, "CPESSOAL", "CLIENTES.CRESPONSAVEL_PESSOAL NULLS FIRST, CLIENTES.CNOME NULLS FIRST"),
            QStringLiteral("Pessoal")},
        {QStringLiteral("PorResponsvel3"), QStringLiteral("TFormRelRotinaFiscalPorResponsavel"),
            routineList(false, "CFISCAL", "CLIENTES.CRESPONSAVEL_FISCAL NULLS FIRST, CLIENTES.CNOME NULLS FIRST"),
            QStringLiteral("Fiscal (Por responsável)")},
    };
    return commands;
}

const RoutineListCommand *routineListCommand(const QString &menuItem)
{
    return findByMenuItem(routineListCommands(), menuItem);
}

// The title shared by every routine list; the table entries hold only their subtitles.
QString routineListTitle()
{
    return QStringLiteral("Rotina de Atendimento");
}

}  // namespace quintor
