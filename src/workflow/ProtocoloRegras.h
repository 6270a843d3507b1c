#pragma once
// The rules of the protocol register, without widgets: the yearly numbering, the values of a
// new protocol, the number filter, the search by period and texts, and the range of the list.
// The screens only collect what the user typed and hand it here.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace quintor {

class SqlDialect;

// Protocol numbers: five digits of the year's series, a slash and the year ("00042/2024").
// Each year has its own counter, "PTC" followed by the year, which starts at 1.
struct NumeroProtocolo {
    static QString chaveContador(int ano);
    static QString formata(int sequencia, int ano);
};

// The values a new protocol starts with.
struct NovoProtocolo {
    QString numero;
    QDateTime data;  // the server's date and time
    QString hora;  // "hh:mm" of that moment
    QString origem;  // the office, as ORIGEM holds it
    QString assunto;

    // Reads the server clock and takes the next number of that year's series. A counter that
    // cannot hand out a number throws (DbError with its message): the insert does not start.
    static NovoProtocolo cria(const QSqlDatabase &db, const QString &nomeEscritorio);
};

// The sender of a new protocol: the office's name in upper case, cut to the width of ORIGEM
// (30): the name printed on documents may be longer than the column.
QString origemDoEscritorio(const QString &nomeEscritorio);
inline constexpr int kLarguraOrigem = 30;
inline constexpr char kAssuntoPadrao[] = "ENVIO DE DOCUMENTOS";

// The where-list of the number filter of the list page: nothing (every protocol) when the
// number box is blank, else the protocol "<number>/<year>" as typed (five digits expected).
QStringList filtroNumeroProtocolo(const QString &numero, const QString &ano);

// A date typed as day/month/two-digit year ("!99/99/00"); a text that is not a date throws
// ConversionError::invalidDate.
QDate leDataBusca(const QString &texto);

// What "Localizar Protocolos" asks for.
struct BuscaProtocolos {
    bool porPeriodo = false;
    QString inicio;  // dd/mm/yy
    QString fim;
    QString remetente;
    QString destinatario;
    QString assunto;
    QString procedimento;

    // The where-list: "2>1", the period (from the start day to the whole end day) and a
    // case-insensitive "contains" for each text given, in the order sender, recipient,
    // subject, first procedures block. Both dates are read before anything is built: a bad
    // date throws ConversionError and the caller's query is left alone.
    QStringList condicoes(const SqlDialect &dialect) const;
};

// The range of "Relação de Protocolos": two boxes of nine digits (number and year, the mask
// hides the slash). The first box gives the year; the second only the last number.
struct FaixaRelacaoProtocolos {
    QString numi;
    QString numf;
    QString ano;

    // Nothing when a box does not hold its nine digits.
    static std::optional<FaixaRelacaoProtocolos> de(const QString &texto1, const QString &texto2);
    QString primeiro() const { return numi + QLatin1Char('/') + ano; }
    QString ultimo() const { return numf + QLatin1Char('/') + ano; }
    // "Protocolos de <texto1> Até <texto2>".
    static QString subtitulo(const QString &texto1, const QString &texto2);
    // The list's statement; parameters :PRIMEIRO, :ULTIMO (first and last number with the
    // year) and :ANO. The range on NUMERO walks its key; the year condition keeps numbers of
    // other years that sort inside the range out.
    static QString sql();
};
inline constexpr char kMsgFaixaIncompleta[]
    = "Informe os dois números de protocolo completos: cinco dígitos do número e quatro do ano.";

// The statement of the protocol sheet (one protocol, parameter :NUMERO).
QString sqlEmissaoProtocolo();

}  // namespace quintor
