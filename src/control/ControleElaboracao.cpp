/*
 * Builds the client statements of the elaboration checklists and the short texts of the regime
 * codes. The checklist commands come as a table, with no '?' marks and no bound values. A
 * command's condition lines are appended verbatim by sqlControle(), after the fixed column list
 * and the FROM clause and before the ordering. The DIRF command is built separately. ListaDIRF
 * collects and checks the typed client codes, and comandoDIRF() adds their IN or NOT IN condition
 * to the active clients. The desc…() functions turn a regime code into its text for the report's
 * calculated columns.
 */
#include "control/ControleElaboracao.h"

#include "db/SqlDialect.h"

#include <limits>

namespace quintor {

namespace {

// There is no FROM here: layout B appends one more column first, so the leading comma in
// sqlControle() completes this list.
const char *const kColunas =
    "SELECT CCODREDUZIDO , CNOME , CFONE , CCONTABIL, cCGF, cCodCliente, CINSCRICAO_MUNICIPAL, CCIDADE, "
    "CNOME_RESPONSAVEL, CTIPO_FEDERAL, CTIPO_ESTADUAL, CTIPO_MUNICIPAL, CSITUACAO";

QString u8(const char *text) { return QString::fromUtf8(text); }

// Codes are compared as text, so a numeric 3 and the string "3" both match. A NULL value or a code
// missing from the table gives an empty string.
QString desc(const QVariant &codigo, std::initializer_list<std::pair<const char *, const char *>> tabela)
{
    if (codigo.isNull())
        return {};
    const QString c = codigo.toString();
    for (const auto &[chave, texto] : tabela)
        if (c == QLatin1String(chave))
            return u8(texto);
    return {};
}

} // namespace

QString descTipoEstadual(const QVariant &codigo)
{
    // For example, "5" gives "Substituição", while "2" is not listed and gives an empty text.
    return desc(codigo, {{"1", "Normal"}, {"3", "Especial"}, {"5", "Substituição"}, {"6", "Outros"},
                         {"7", "MicroEmpresa"}, {"8", "Órgão Público"}, {"9", "EPP"}, {"0", "Subst.Interna"},
                         {"X", "Não Contrib."}});
}

QString descTipoMunicipal(const QVariant &codigo)
{
    return desc(codigo, {{"1", "Normal"}, {"2", "Estimado"}, {"3", "Não Contribuinte"}});
}

QString descTipoFederal(const QVariant &codigo)
{
    return desc(codigo, {{"1", "ME"}, {"2", "EPP"}, {"3", "L.Presumido"}, {"4", "L.Real-Est.Anual"},
                         {"5", "L.Real-Trimestral"}, {"6", "L.Real-Suspensão"}, {"7", "Lucro Real"}});
}

QString sqlControle(LayoutControle layout, const QStringList &linhas)
{
    QString sql = QLatin1String(kColunas);
    // Layout B adds the fiscal responsible's column, which its report prints beside the company.
    sql += layout == LayoutControle::A ? QStringLiteral(" FROM CLIENTES CLIENTES")
                                       : QStringLiteral(", cresponsavel_fiscal FROM CLIENTES CLIENTES");
    // Each line is joined as it is, so the first one must start with WHERE and the rest with AND.
    // For example, {"WHERE CSITUACAO = 'A'"} with layout A gives "…CSITUACAO FROM CLIENTES
    // CLIENTES\nWHERE CSITUACAO = 'A'\norder by ccodreduzido ".
    for (const QString &linha : linhas)
        sql += QLatin1Char('\n') + linha;
    return sql + QStringLiteral("\norder by ccodreduzido ");
}

QList<ComandoControle> comandosControle(const SqlDialect &d)
{
    const QString fiscal = QStringLiteral("WHERE CFISCAL = 'S' AND CSITUACAO = 'A'");
    const QString ativos = QStringLiteral("WHERE CSITUACAO = 'A'");
    const QString federaisDctf = QStringLiteral("AND  CTIPO_FEDERAL IN ('3','4','5','6','7') ");
    // The Simples number: filled and not the placeholder; NULL is in neither this nor its opposite.
    const QString optanteSimples =
        QStringLiteral("AND ( %1>0 and CREC_SIM <> '0000' )").arg(d.length(QStringLiteral("CREC_SIM ")));
    const QString naoOptante =
        QStringLiteral("AND ( %1=0 or CREC_SIM = '0000' )").arg(d.length(QStringLiteral("CREC_SIM ")));
    const QString estadual = QStringLiteral("CDESCTIPOESTADUAL");
    const QString federal = QStringLiteral("cDescTipoFederal");
    const QString cgf = QStringLiteral("CCGF");
    const QString cnpj = QStringLiteral("cCodCliente");
    const QString contabil = u8("Contábil");
    using L = LayoutControle;
    // Menu names are plain ASCII and are read as Latin-1. Subtitles carry accented letters, so
    // they are decoded as UTF-8.
    auto c = [](const char *transacao, L layout, QStringList linhas, QString tipo, QString registro, QString titulo,
                const char *subtitulo) {
        return ComandoControle{QLatin1String(transacao), layout, std::move(linhas), std::move(tipo),
                               std::move(registro), std::move(titulo), u8(subtitulo)};
    };
    // Fourteen commands, matched by menu name. "ControledeElaboraodeDCTF1", "Controle2" and
    // "ControledeElaboraoEFD1" select the same clients and differ only in their subtitles.
    return {
        c("ControledeElaboraodeGIM1", L::A, {fiscal, QStringLiteral("AND  CTIPO_ESTADUAL not IN ( 'X' )")}, estadual,
          cgf, QStringLiteral("FISCAL"), "Controle de Elaboração de DIEF"),
        c("ControledeElaboraodeDDIMSDDEC1", L::A, {fiscal, QStringLiteral("AND ( CTIPO_MUNICIPAL <> '3' )")},
          QStringLiteral("cDESCTIPOMUNICIPAL"), QStringLiteral("CINSCRICAO_MUNICIPAL"), QStringLiteral("FISCAL"),
          "Controle de Elaboração de DDS"),
        c("ControledeElaboraodeDCTF1", L::B, {fiscal, federaisDctf}, federal, cnpj, contabil,
          "Controle de Elaboração de DCTF"),
        c("Controle2", L::B, {fiscal, federaisDctf}, federal, cnpj, contabil, "Controle de Elaboração de DACON"),
        c("ControledeElaboraodeDACON1", L::B, {fiscal, QStringLiteral("AND  CTIPO_FEDERAL IN ('7')")}, federal, cnpj,
          contabil, "Controle de Elaboração de DACON  - Lucro Real"),
        c("ControledeElaboraoEFD1", L::B, {fiscal, federaisDctf}, federal, cnpj, contabil,
          "Controle de Elaboração de EFD - Contribuições"),
        c("Controle1", L::A, {fiscal, QStringLiteral("AND  CTIPO_FEDERAL IN ('3','7')"), optanteSimples}, federal,
          cnpj, contabil, "Controle de DACON/DCTF"),
        c("DIPJLucroReal1", L::A, {ativos, QStringLiteral("AND  CTIPO_FEDERAL IN ('7')")}, federal, cnpj, contabil,
          "Controle de DIPJ (Lucro Real)"),
        c("DIPJLucroPresumido1", L::A, {ativos, QStringLiteral("AND  CTIPO_FEDERAL IN ('3')")}, federal, cnpj,
          contabil, "Controle de DIPJ (Lucro Presumido)"),
        c("DIPJOptantedosimples1", L::A, {ativos, optanteSimples}, federal, cnpj, contabil,
          "Controle de DIPJ (Optante do Simples)"),
        c("DIPJInativas1", L::A, {ativos, QStringLiteral("AND  CTIPO_FEDERAL IN ('9')")}, federal, cnpj, contabil,
          "Controle de DIPJ (Inativas)"),
        c("ControledeElaboraodeRAIS1", L::A, {ativos}, estadual, cgf, QStringLiteral("PESSOAL"),
          "Controle de Elaboração de RAIS"),
        c("ControledeElaboraoPatronal1", L::A, {QStringLiteral("WHERE CPESSOAL = 'S' AND CSITUACAO = 'A'"), naoOptante},
          estadual, cgf, QStringLiteral("PESSOAL"), "Controle de Elaboração de Patronal"),
        c("ControledeElaboraoSindical1", L::A, {QStringLiteral("WHERE CLABORAL = 'S' AND CSITUACAO = 'A'")}, estadual,
          cgf, QStringLiteral("PESSOAL"), "Controle de Elaboração de Laboral"),
    };
}

std::optional<ComandoControle> comandoControle(const QString &transacao, const SqlDialect &dialect)
{
    // The whole table is rebuilt on each call and searched in order, so the first command with the
    // name is returned. Moving out of the temporary list is possible because the list is discarded
    // afterwards.
    for (ComandoControle &c : comandosControle(dialect))
        if (c.transacao == transacao)
            return std::move(c);
    return std::nullopt;
}

ListaDIRF::Resultado ListaDIRF::adiciona(const QString &texto)
{
    // Surrounding spaces are dropped first, so " 42 " is accepted as 42.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Resultado::Ignorado;
    // Only ASCII digits pass this check, so a sign, an inner space or a decimal point is refused
    // before any conversion.
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return Resultado::Recusado;
    bool ok = false;
    // A digit string too long for qlonglong fails to convert (ok is false) and is refused, as are
    // 0 and anything above the int range.
    const qlonglong valor = t.toLongLong(&ok);
    if (!ok || valor <= 0 || valor > std::numeric_limits<int>::max())
        return Resultado::Recusado;
    // A repeated code leaves the list unchanged. For example, adding "7" twice gives Incluido and
    // then Ignorado.
    if (m_codigos.contains(int(valor)))
        return Resultado::Ignorado;
    m_codigos << int(valor);
    return Resultado::Incluido;
}

QString ListaDIRF::texto() const
{
    QStringList linhas;
    // Codes {5, 12, 7} give "5\n,12\n,7", because every line after the first starts with a comma.
    for (const int codigo : m_codigos)
        linhas << (linhas.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(codigo);
    return linhas.join(QLatin1Char('\n'));
}

QString listaInteiros(const QList<int> &codigos)
{
    QStringList textos;
    textos.reserve(codigos.size());
    for (const int codigo : codigos)
        textos << QString::number(codigo);
    // For example, {1, 2, 3} gives "IN (1, 2, 3)". The caller adds NOT and the column name in
    // front.
    return QStringLiteral("IN (") + textos.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString ListaDIRF::condicao(bool exceto) const
{
    // An empty selection gives no condition at all, rather than an empty IN list.
    if (m_codigos.isEmpty())
        return {};
    // For example, codes {4, 9} with exceto give "AND  CCODREDUZIDO NOT IN (4, 9)". The double
    // space matches the other command lines.
    return (exceto ? QStringLiteral("AND  CCODREDUZIDO NOT ") : QStringLiteral("AND  CCODREDUZIDO ")) +
           listaInteiros(m_codigos);
}

ComandoControle comandoDIRF(const ListaDIRF &lista, bool exceto)
{
    ComandoControle c{QStringLiteral("ControledeDIRF1"), LayoutControle::A, {QStringLiteral("WHERE CSITUACAO = 'A'")},
                      QStringLiteral("cDescTipoFederal"), QStringLiteral("cCodCliente"), u8("Contábil"),
                      u8("Controle de DIRF (Seleção)")};
    // With nothing selected, every active client is listed, whatever exceto says.
    if (!lista.isEmpty())
        c.linhas << lista.condicao(exceto);
    return c;
}

} // namespace quintor
