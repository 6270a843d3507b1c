#pragma once
// Printing the normal-regime DARFs of a reference and code on the pre-printed form, through
// the text engine: one job of 60 columns per DARF, in the grid's order, only rows ready to be
// printed. Each DARF is claimed before it is printed and settled after (TaxCarryOver.h): a
// job that fails stops the run with that row still ready and nothing consumed.

#include "db/RefMonth.h"
#include "taxes/DarfNormalCalc.h"

#include <QDate>
#include <QList>
#include <QString>

namespace quintor {

class DarfNormal;
class TConfigRel;

// One text of the form at (line, column).
struct TextoDarf {
    int linha = 0;
    int coluna = 0;
    QString texto;
    bool operator==(const TextoDarf &) const = default;
};

struct DadosDarf {
    QDate apuracao;    // DPER_APU of the parameters
    QDate vencimento;  // DVEN_REC of the parameters
    QString cnpj;      // the client's CCODCLIENTE
    QString nome;
    QString codigo;
    QString descricao;
    darf::ValoresDarf valores;
    QString iniciais;  // the office's, printed at the foot
};

// The texts of one DARF, in the order they are printed.
QList<TextoDarf> textosDarf(const DadosDarf &dados);

class DarfPrinter {
public:
    static constexpr int kLargura = 60;
    static QString titulo() { return QStringLiteral("Impressao dos Darfs"); }

    DarfPrinter(DarfNormal &calculo, TConfigRel &config);

    struct Resultado {
        int impressos = 0;
        QString parada;  // why the run stopped before its end (to be shown); empty when it ran through
    };
    // Prints the ready rows of the reference and code, from the first row of the grid.
    Resultado imprime(const RefMonth &referencia, const QString &codigo);

private:
    DarfNormal &m_calculo;
    TConfigRel &m_config;
};

} // namespace quintor
