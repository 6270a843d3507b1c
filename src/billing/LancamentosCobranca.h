#pragma once
// Billing entries (LANCAMENTOS_COBRANCA) of one client and reference month, and the one rule
// that values them. Screens, transports and the billing documents read the entries and value
// them through here, so the statement and the rule exist once.
//
// Valuation (an entry is valued only when its value is 0 or empty; a value typed, or given
// by a fixed service, is written unchanged):
//   - a "Volume" service (CTIPO 'V'): quantity x the service's value;
//   - any other type ("Percentual"): the latest quote of the service's currency x the
//     service's value x quantity / 100; without a quote the entry is not written.
// "The latest quote" is the quote of the latest date (never the entry's date). No rounding.

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace quintor {

class RefMonth;

// A service of the catalogue as the billing values it.
struct ServicoCobrado {
    QString codigo;
    QString descricao;
    QString tipo;    // "V" volume, "P" percentage of a currency's quote
    QString moeda;   // CCODMOEDA
    double valor = 0.0;
    double quantidade = 0.0;  // the catalogue's default quantity

    bool porVolume() const { return tipo == QLatin1String("V"); }
};

// What valuing an entry gave.
struct Valoracao {
    enum Falha { Nenhuma, ServicoNaoCadastrado, SemCotacao };
    Falha falha = Nenhuma;
    double valor = 0.0;

    bool ok() const { return falha == Nenhuma; }
    // The warning shown for the failure ("" when there is none).
    QString mensagem() const;
};

class LancamentosCobranca {
public:
    static QString msgServicoNaoCadastrado();  // "Serviço Não Cadastrado no Sistema!"
    static QString msgSemCotacao();            // "Não existe cotação para calcular o serviço!"

    // The value of an entry of `quantidade` of `servico` (nullptr: a code not in the catalogue)
    // whose value so far is `valorInformado`, with `cotacao` the latest quote of the service's
    // currency (nothing when it has none).
    static Valoracao valora(const ServicoCobrado *servico, double quantidade, double valorInformado,
                            std::optional<double> cotacao);

    // The entries of (:CCODREDUZIDO, :CREFERENCIA), every column, no ordering of their own.
    static QString sqlLancamentos();
    // Their sum, as "TOTAL".
    static QString sqlTotal();
    // The same entries with their service's description, type and catalogue value and
    // quantity (CSERVICO, CTIPO, NVALORORIGINAL, NQUANTIDADEORIGINAL), by entry number: what the
    // billing documents print.
    static QString sqlLancamentosComServico();

    // The sum of the entries of a client and month (0 without entries).
    static double total(const QSqlDatabase &db, int cliente, const RefMonth &referencia);

    // A service by its code (blanks around the code ignored); nothing when it does not exist.
    static std::optional<ServicoCobrado> servico(const QSqlDatabase &db, const QString &codigo);
    // Every service of the catalogue, by code.
    static QHash<QString, ServicoCobrado> servicos(const QSqlDatabase &db);

    // The latest quote of each currency that has one (one statement), and of one currency.
    static QHash<QString, double> ultimasCotacoes(const QSqlDatabase &db);
    static std::optional<double> ultimaCotacao(const QSqlDatabase &db, const QString &moeda);

    // Values an entry as it is about to be written: its service read by key, and the latest
    // quote of the service's currency read only when the rule needs it.
    static Valoracao valoraGravacao(const QSqlDatabase &db, const QString &codigoServico, double quantidade,
                                    double valorInformado);
};

} // namespace quintor
