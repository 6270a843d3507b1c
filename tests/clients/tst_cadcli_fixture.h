/*
 * Sets up what the client register's tests share: a screen fixture built with field formatting
 * ready and a fixed login identity, a reset that empties the tables the tests write and reseeds
 * the look-up rows the register reads, and helpers that write clients straight into CLIENTES with
 * bound values. A test calls reset() before opening its screen, because reset() ends by refreshing
 * the shared lists that screens read from. escolhe() stands in for a user's choice in a combo that
 * writes only when activated.
 */
#pragma once
// What the client register's tests share: the screen fixture with a login identity, the
// look-up tables the register reads, and clients written directly.

#include "ScreenFixture.h"
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/TdmDB.h"
#include "framework/ComFuncoes.h"
#include "framework/FieldFormatting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace quintor::test {

// A valid CNPJ (14 digits, punctuated) and CPF (11 digits, punctuated) from a prefix.
inline QString cnpjValido(const QString &doze)
{
    // DigitosCNPJ supplies the two check digits that follow the twelve-digit prefix, and
    // FormataCPFCNPJ punctuates the fourteen digits as a whole.
    return FormataCPFCNPJ(doze + DigitosCNPJ(doze));
}
inline QString cpfValido(const QString &nove)
{
    // The same pattern for a CPF: nine base digits, then the two from DigitosCPF, then
    // punctuation.
    return FormataCPFCNPJ(nove + DigitosCPF(nove));
}

class ClientesFixture : public ScreenFixture {
public:
    ClientesFixture()
    {
        ensureFieldFormatting();
        dm->setLoginIdentity({QStringLiteral("GER01"), QStringLiteral("G1")});
    }

    using ScreenFixture::exec;
    // The using-declaration above keeps ScreenFixture's own exec overloads callable; without it
    // this overload would hide them. Runs the statement with positional binds on a new query over
    // db().
    void exec(const QString &sql, const QVariantList &binds)
    {
        QSqlQuery q(db());
        runStatement(q, sql, binds);
    }

    // Empties what the tests write and puts the look-up tables back.
    void reset()
    {
        // Rows that name other tables are deleted before those tables (SUB_RECEITAS before
        // RECEITAS and TIPOS_RECEITA, SOCIOS and the other client tables before CLIENTES), so no
        // reference is left pointing at a row already gone; SEQUENCIAIS is emptied too and
        // reseeded below.
        for (const char *t : {"RECEITAS_EMPRESA", "SOCIOS", "SERVICOS_FIXOS", "CLIENTES", "SUB_RECEITAS",
                              "RECEITAS", "TIPOS_RECEITA", "TABELA_SIMPLES", "SINDICATOS", "GRUPOS", "SERVICOS",
                              "SEQUENCIAIS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // SEQUENCIAIS was emptied above, so its one row is written back with its starting value.
        exec(QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('CODCLI', 41)"));
        exec(QStringLiteral("INSERT INTO TABELA_SIMPLES (CIMP_SIM, CDES_SIM) VALUES ('0000', 'NORMAL'), "
                            "('0001', 'SIMPLES COMERCIO'), ('0002', 'SIMPLES SERVICOS')"));
        exec(QStringLiteral("INSERT INTO SINDICATOS (CODIGO, NOME_SINDICATO) VALUES ('S01', 'SIND. COMERCIO'), "
                            "('S02', 'SIND. INDUSTRIA')"));
        exec(QStringLiteral("INSERT INTO GRUPOS (COD_GRU, DES_GRU) VALUES (1, 'Comércio'), (2, 'Indústria')"));
        exec(QStringLiteral("INSERT INTO SERVICOS (CCODSERVICO, CSERVICO, CTIPO) VALUES ('001', 'HONORARIOS', 'V'), "
                            "('002', 'FOLHA', 'V')"));
        exec(QStringLiteral("INSERT INTO TIPOS_RECEITA (CCOD_TIP, CDES_TIP) VALUES "
                            "('01', 'VENDAS MERCADORIAS E PRODUTOS'), ('2', 'SERVICOS')"));
        exec(QStringLiteral("INSERT INTO RECEITAS (CCOD_REC, CDES_REC) VALUES ('2089', 'IRPJ'), ('2372', 'CSLL'), "
                            "('8109', 'PIS')"));
        // Each sub-revenue points at a revenue and a revenue type seeded just above; the PIS row
        // carries a null NBAS_CAL and a fractional rate, unlike the other two.
        exec(QStringLiteral("INSERT INTO SUB_RECEITAS (CCOD_REC, CCOD_SUB, CDES_SUB, CTIP_REC, NBAS_CAL, NALI_SUB) "
                            "VALUES ('2372', '10', 'CSLL SERVICOS', '2', 32, 9), "
                            "('2089', '5', 'IRPJ COMERCIO', '01', 8, 15), "
                            "('8109', '11', 'PIS SERVICOS', '2', NULL, 0.65)"));
        // The shared lists were opened before these rows existed.
        dm->refreshSharedLists();
    }

    // Only the reduced code and name are required; the category defaults to "J", every other
    // optional column is bound as null unless given, and CSITUACAO is written as 'A' for every
    // client added here.
    void addCliente(int codigo, const QString &nome, const QVariant &cnpj = QVariant(),
                    const QString &categoria = QStringLiteral("J"), const QVariant &crecSim = QVariant(),
                    const QVariant &socios = QVariant(), const QVariant &capital = QVariant())
    {
        exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CCODCLIENTE, CCODCATEGORIA, CREC_SIM, "
                            "NQUANTIDADE_SOCIOS, NCAPITAL_SOCIAL, CSITUACAO) VALUES (?, ?, ?, ?, ?, ?, ?, 'A')"),
             {codigo, nome, cnpj, categoria, crecSim, socios, capital});
    }
};

// Chooses an entry as the user does (the bound combos write on activation).
inline void escolhe(QComboBox *combo, int index)
{
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is raised by hand with the same index.
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}


} // namespace quintor::test
