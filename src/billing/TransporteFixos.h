#pragma once
// The transport of fixed services: the services a client is charged every month
// (SERVICOS_FIXOS) copied into billing entries of a reference month, for one client or for
// every active client at once.
//
// Per fixed service, in the order of the client's fixed rows (by service code):
//   - the month's entry of the same service (the first by entry number) is updated: quantity
//     and value replaced, its date and remark kept; without one, a new entry is made, dated
//     today, numbered from the counter "CONCOB";
//   - the value: a fixed value other than zero gives quantity x fixed value; otherwise the
//     entry is valued by the billing rule (LancamentosCobranca), from the catalogue;
//   - a service missing from the catalogue, or a percentage service whose currency has no
//     quote, is skipped and listed; the entry it would update stays as it was;
//   - a service fixed twice for a client ends as one entry with the last row's values.
// That is the same result as taking the fixed rows one by one through the billing window.
//
// The whole run is one transaction under the lock of the reference month (two workstations
// copying the same month take turns, so each client and service ends with one entry):
// read the fixed rows, the month's entries and the latest quotes (one statement each),
// compute in memory, reserve the numbers of the new entries as one block and write in
// batches. A progress callback that answers false gives the run up: nothing is written.

#include "billing/LancamentosCobranca.h"
#include "db/RefMonth.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace quintor {

// A fixed service as the transport reads it, with its client and its catalogue service.
struct FixoDoCliente {
    int cliente = 0;
    QString nomeCliente;
    QString servico;
    double quantidade = 0.0;
    double valorFixo = 0.0;                // NULL counts as 0
    std::optional<ServicoCobrado> cadastro;  // nothing: the code is not in the catalogue
};

// An entry of the month that a fixed service may update.
struct LancamentoDoMes {
    int controle = 0;
    int cliente = 0;
    QString servico;
};

struct PlanoTransporte {
    struct Linha {
        int controle = 0;  // the entry updated; 0 for a new one (numbered when written)
        int cliente = 0;
        QString servico;
        double quantidade = 0.0;
        double valor = 0.0;
    };
    struct Omissao {
        int cliente = 0;
        QString nomeCliente;
        QString servico;
        Valoracao::Falha falha = Valoracao::Nenhuma;
    };
    QList<Linha> novos;
    QList<Linha> alterados;
    QList<Omissao> omissoes;
    int clientes = 0;  // clients with at least one fixed service

    int linhas() const { return int(novos.size() + alterados.size()); }
};

class TransporteFixos {
public:
    // Called after each batch written with the rows written so far and the rows to write;
    // false gives the run up.
    using Progresso = std::function<bool(int feitos, int total)>;

    struct Resultado {
        PlanoTransporte plano;
        bool cancelado = false;
        int primeiroControle = 0;  // the first number of the block of new entries (0: none)
    };

    explicit TransporteFixos(const QSqlDatabase &db) : m_db(db) {}
    void setProgresso(Progresso progresso) { m_progresso = std::move(progresso); }

    // Every active client (no `cliente`) or the one client. Throws DbError (nothing written);
    // an invalid reference month is refused (QuintorError) before anything is read.
    Resultado executa(const RefMonth &referencia, std::optional<int> cliente = std::nullopt);

    // The computation alone: `fixos` in the order they apply, `existentes` by entry number.
    static PlanoTransporte planeja(const QList<FixoDoCliente> &fixos, const QList<LancamentoDoMes> &existentes,
                                   const QHash<QString, double> &cotacoes);

    // The statements of the reading.
    static QString sqlFixos(bool umCliente);
    static QString sqlExistentes(bool umCliente);
    // The name of the lock the transports of a month share.
    static QString nomeDoBloqueio(const RefMonth &referencia);

    // After a run: each distinct warning of the rows skipped, once, in the order met.
    static QStringList avisos(const PlanoTransporte &plano);
    // One text listing the clients and services skipped ("" when none was).
    static QString resumoOmissoes(const PlanoTransporte &plano);

private:
    QList<FixoDoCliente> leFixos(std::optional<int> cliente) const;
    QList<LancamentoDoMes> leExistentes(const RefMonth &referencia, std::optional<int> cliente) const;
    bool continua(int feitos, int total) const { return !m_progresso || m_progresso(feitos, total); }

    QSqlDatabase m_db;
    Progresso m_progresso;
};

} // namespace quintor
