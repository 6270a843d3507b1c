#pragma once
// The normal-regime DARF of one tax code and reference: the clients referenced to the code,
// the checks before a generation, the generation itself (one transaction per client), and the
// commands on one DARF row (cancel the computation, change of payment, deduction, mark
// printed, re-print). No widgets: the screen TFormMovParametrosReceita shows and drives it.
//
// Rows of DARF_EMPRESA are found by (CMES_REF, CREC_EMP, CCOD_EMP, CTIP_IMP), which a unique
// index keeps unique. Every command on a row takes the tax code from the row.

#include "db/RefMonth.h"
#include "taxes/CotacoesMoeda.h"
#include "taxes/DarfNormalCalc.h"
#include "taxes/TaxCarryOver.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace quintor {

struct CodigoReceita {
    QString codigo;         // CCOD_REC
    QString descricao;      // CDES_REC
    QString moedaDarf;      // CMOE_DAR
    QString moedaCorrecao;  // CMOE_COR
    QString tipoImposto;    // CTIP_IMP
    bool trimestral = false;
};

struct ClienteReferenciado {
    int codigo = 0;
    QString nome;
    int quantidade = 0;  // sub-revenues of the code the client uses
};

struct ParametrosReceita {
    QDate vencimento;  // DVEN_REC
    QDate correcao;    // DDAT_COR
    QDate apuracao;    // DPER_APU
    QString moedaDarf;
    QString moedaCorrecao;
};

struct DarfKey {
    RefMonth referencia;
    QString codigo;
    int cliente = 0;
    QString tipo;  // "N" or "E"
};

class DarfNormal {
public:
    explicit DarfNormal(const QSqlDatabase &db);

    // Reads the tax codes and the currency quotes (two statements).
    void carrega();
    QSqlDatabase database() const { return m_db; }
    const CotacoesMoeda &cotacoes() const { return m_cotacoes; }

    // The code as typed (blanks around it ignored); nullptr when it is not registered.
    const CodigoReceita *codigo(const QString &codigo) const;
    // The clients referenced to the code, by client code.
    QList<ClienteReferenciado> clientesReferenciados(const QString &codigo) const;
    std::optional<ParametrosReceita> parametros(const RefMonth &referencia, const QString &codigo) const;

    // The boxes of the screen's header, as typed, and which one a refusal stops at.
    enum class Campo { Referencia, Codigo, Vencimento, Apuracao, Correcao };
    struct Digitado {
        QString referencia;  // "mm/aaaa" or "mmaaaa"
        QString codigo;
        QString vencimento, apuracao, correcao;  // "dd/mm/aaaa"; separators alone are blank
    };
    struct Recusa {
        QString mensagem;
        Campo campo;
    };
    struct Pedido {
        RefMonth referencia;
        QString codigo;
        QDate vencimento, apuracao, correcao;
    };
    // The checks of a generation, in order; every date is converted before anything is
    // written.
    std::variant<Pedido, Recusa> confere(const Digitado &digitado) const;

    struct Escolha {
        int cliente = 0;
        bool marcado = true;
    };
    struct Resultado {
        int gerados = 0;  // clients written
        int perdidos = 0;  // clients another workstation wrote first (rolled back, skipped)
    };
    // Writes the parameters and then each ticked client in its own transaction. `progresso`
    // is called with each item's position before it is computed. A client that already has
    // its rows (read before, or written meanwhile by another workstation) is skipped.
    Resultado gera(const Pedido &pedido, const QList<Escolha> &clientes,
                   const std::function<void(int)> &progresso = {});

    // Cancels the client's computation of the row's reference and code: its DARF rows, its
    // log line and its own carried-over amount go, and the amounts its DARF consumed are
    // pending again.
    void cancelaCalculo(const DarfKey &linha);
    // A ready row becomes printed and consumes the carried-over amounts it pays, exactly as
    // printing it does.
    SettleResult marcaImpresso(const DarfKey &linha);
    // Printed rows become ready again (one transaction).
    void reabreImpressos(const QList<DarfKey> &linhas);
    // The refusal of a new payment date: no quote of the code's correction currency that day.
    std::optional<QString> confereDataPagamento(const QString &codigo, const QDate &pagamento) const;
    // The position a row takes after its payment changes: an accumulated row stays so,
    // any other is ready to be printed again.
    static QString posicaoAposPagamento(const QString &posicao);
    // Copies the row's deduction into its log line, when there is one.
    void registraDeducao(const DarfKey &linha, double deducao, const QString &historico);

    // The statement of the DARF grid of a reference (:CMES_REF) and code (:CREC_EMP), by
    // client, the normal row before the excess one.
    static QString sqlGrade();
    // The clients referenced to a code (:CCOD_REC): CCOD_REC, CCOD_EMP, CNOME and QTD, the
    // number of its sub-revenues the client uses, by client code.
    static QString sqlEmpresas();
    static QStringList chaveGrade();

private:
    QSqlDatabase m_db;
    QHash<QString, CodigoReceita> m_codigos;
    CotacoesMoeda m_cotacoes;
};

} // namespace quintor
