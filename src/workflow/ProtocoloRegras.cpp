/*
 * Implements the protocol rules. NovoProtocolo::cria reads the server clock once and takes that
 * year's counter key, so the protocol's number and its date fall in the same year. The search
 * helpers turn typed text into where-lists, and the list statements are kept here as text with
 * named parameters.
 */
#include "workflow/ProtocoloRegras.h"

#include "core/BrFormat.h"
#include "db/DbError.h"
#include "db/Seql.h"
#include "db/ServerClock.h"
#include "db/SqlDialect.h"

namespace quintor {

QString NumeroProtocolo::chaveContador(int ano)
{
    // For example, the year 2024 gives the key "PTC2024".
    return QStringLiteral("PTC") + QString::number(ano);
}

QString NumeroProtocolo::formata(int sequencia, int ano)
{
    // Sequence 42 of 2024 gives "00042/2024". The widths are minimums, so a sequence of six digits
    // is not cut.
    return QStringLiteral("%1/%2").arg(sequencia, 5, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
}

NovoProtocolo NovoProtocolo::cria(const QSqlDatabase &db, const QString &nomeEscritorio)
{
    const QDateTime agora = ServerClock::now(db);
    const int ano = agora.date().year();
    // The year comes from the same moment that is stored in data, so a protocol made at the turn
    // of a year still matches its own series.
    const int sequencia = nextSequential(db, NumeroProtocolo::chaveContador(ano));
    // A result of zero or below counts as a failed counter, and no protocol values are returned.
    if (sequencia <= 0)
        throw QuintorError(QStringLiteral("Não foi possível obter o número do protocolo."));
    NovoProtocolo p;
    p.numero = NumeroProtocolo::formata(sequencia, ano);
    p.data = agora;
    p.hora = agora.time().toString(QStringLiteral("hh:mm"));
    p.origem = origemDoEscritorio(nomeEscritorio);
    p.assunto = QString::fromUtf8(kAssuntoPadrao);
    return p;
}

QString origemDoEscritorio(const QString &nomeEscritorio)
{
    // The name is upper-cased first and then cut, so a 40-character name keeps its first 30
    // characters.
    return nomeEscritorio.toUpper().left(kLarguraOrigem);
}

QStringList filtroNumeroProtocolo(const QString &numero, const QString &ano)
{
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return {};
    // The number is not padded: "42" with year 2024 looks only for "42/2024" exactly.
    return {QStringLiteral("NUMERO = ") + SqlDialect::quote(n + QLatin1Char('/') + ano.trimmed())};
}

QDate leDataBusca(const QString &texto)
{
    bool ok = false;
    const QDate data = parseBrDate(texto.trimmed(), &ok);
    if (!ok)
        throw ConversionError::invalidDate(texto);
    return data;
}

QStringList BuscaProtocolos::condicoes(const SqlDialect &dialect) const
{
    QDate de, ate;
    if (porPeriodo) {
        de = leDataBusca(inicio);
        ate = leDataBusca(fim);
    }
    // "2>1" is always true, so every later condition can begin with "AND".
    QStringList where {QStringLiteral("2>1")};
    if (porPeriodo) {
        where << QStringLiteral("AND DATA >= ") + dialect.dateLiteral(de);
        // DATA holds the moment of creation: the end day counts whole.
        where << QStringLiteral("AND DATA < ") + dialect.dateLiteral(ate.addDays(1));
    }
    const struct {
        const char *coluna;
        const QString &texto;
    } textos[]
        = {{"ORIGEM", remetente}, {"DESTINO", destinatario}, {"ASSUNTO", assunto}, {"PROCEDIMENTOS", procedimento}};
    for (const auto &t : textos) {
        // A text that is blank or only spaces adds no condition. The others are searched trimmed.
        if (t.texto.trimmed().isEmpty())
            continue;
        where << QStringLiteral("AND ")
                + dialect.likeInsensitive(
                    QLatin1String(t.coluna), SqlDialect::likeLiteral(t.texto.trimmed(), true, true))
                + SqlDialect::likeEscapeClause();
    }
    return where;
}

std::optional<FaixaRelacaoProtocolos> FaixaRelacaoProtocolos::de(const QString &texto1, const QString &texto2)
{
    auto completo = [](const QString &t) {
        // A full box is exactly nine digits, with no slash. For example, "000422024" gives number
        // "00042" and year "2024".
        if (t.size() != 9)
            return false;
        for (const QChar c : t) {
            if (!c.isDigit())
                return false;
        }
        return true;
    };
    if (!completo(texto1) || !completo(texto2))
        return std::nullopt;
    FaixaRelacaoProtocolos f;
    f.numi = texto1.left(5);
    f.numf = texto2.left(5);
    // The year comes only from the first box; the second box's last four digits are not used.
    f.ano = texto1.mid(5, 4);
    return f;
}

QString FaixaRelacaoProtocolos::subtitulo(const QString &texto1, const QString &texto2)
{
    return QStringLiteral("Protocolos de ") + texto1 + QStringLiteral(" Até ") + texto2;
}

QString FaixaRelacaoProtocolos::sql()
{
    // SUBSTRING(NUMERO, 7, 4) takes the four characters after "nnnnn/", counting from 1.
    return QStringLiteral(
        "SELECT NUMERO, DATA, HORA, ORIGEM, DESTINO, ASSUNTO, PENDENCIAS, PROCEDIMENTOS, RECEBIDOPOR, DATARECEBIMENTO\n"
        "FROM PROTOCOLO\n"
        "WHERE NUMERO BETWEEN :PRIMEIRO AND :ULTIMO AND SUBSTRING(NUMERO, 7, 4) = :ANO\n"
        "ORDER BY NUMERO");
}

QString sqlEmissaoProtocolo()
{
    return QStringLiteral(
        "SELECT NUMERO, DATA, HORA, ORIGEM, DESTINO, ASSUNTO, PENDENCIAS, PENDENCIAS1, PROCEDIMENTOS, PROCEDIMENTOS1,\n"
        " PROCEDIMENTOS2, PROCEDIMENTOS3, RECEBIDOPOR, DATARECEBIMENTO\n"
        "FROM PROTOCOLO WHERE NUMERO = :NUMERO");
}

}  // namespace quintor
