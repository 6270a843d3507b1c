/*
 * Seeds and inspects an office database for the normal-regime DARF tests. recriaEscritorioDarf
 * drops and recreates the test database, builds the schema, and inserts tax types, currencies,
 * revenue types, the two tax codes with one sub-revenue each, and two quotes. cliente, receita and
 * cotacao then add rows whose literals come from SqlDialect, so the same text runs on either
 * backend. gera drives DarfNormal in the screen's order, and colunaDarf and pendente read back
 * what a generation left in DARF_EMPRESA and IMPOSTO_ACUMULADO.
 */
#pragma once
// A small office for the normal-regime DARF tests: two tax codes (monthly 8109 and quarterly
// 2089) in the correction currency "U", sub-revenues taxing 1 % of revenue type "01", quotes
// of 1,00 on the dates the tests use, and helpers that add clients, revenue and run a
// generation as the screen does.

#include "TestDb.h"
#include "UiTestHelpers.h"

#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "taxes/DarfNormal.h"

#include <QSqlDatabase>

namespace quintor::test {

inline const QString kMensal = QStringLiteral("8109");
inline const QString kTrimestral = QStringLiteral("2089");

// Declared ahead because recriaEscritorioDarf calls it before the definition below; the default
// currency can be given only once, so it lives on this declaration.
inline void cotacao(const QDate &dia, double valor, const QString &moeda = QStringLiteral("U"));
// The due, assessment and correction dates typed into every generation; setup quotes only the due
// and correction dates.
inline const QDate kVencimento(2024, 4, 15);
inline const QDate kApuracao(2024, 3, 31);
inline const QDate kCorrecao(2024, 4, 1);

inline void recriaEscritorioDarf()
{
    TestDatabase::recreate();
    ensureSchema(QSqlDatabase::database());
    exec(QStringLiteral("INSERT INTO TIPO_IMPOSTO (CCODIGO, CDESCRICAO, CAMBITO) VALUES ('0001', 'PIS', 'F'), "
                        "('0002', 'IRPJ', 'F')"));
    exec(QStringLiteral("INSERT INTO MOEDAS (CCODMOEDA, CMOEDA) VALUES ('R', 'REAL'), ('U', 'UFIR')"));
    exec(QStringLiteral("INSERT INTO TIPOS_RECEITA (CCOD_TIP, CDES_TIP, CTIPO) VALUES ('01', 'VENDAS', 'M'), "
                        "('02', 'SERVICOS', 'S')"));
    // Both codes are issued in R and corrected in U; CTRIMESTRAL 'S' marks 2089 as the quarterly
    // code and 'N' marks 8109 as monthly.
    exec(QStringLiteral("INSERT INTO RECEITAS (CCOD_REC, CDES_REC, CMOE_DAR, CMOE_COR, CTIP_IMP, CTRIMESTRAL) VALUES "
                        "('8109', 'PIS FATURAMENTO MENSAL', 'R', 'U', '0001', 'N'), "
                        "('2089', 'IRPJ LUCRO PRESUMIDO', 'R', 'U', '0002', 'S')"));
    // Both sub-revenues tax revenue type '01' at the 1 % described above: P1 under the monthly
    // code and I1 under the quarterly one. Every excess column is zero.
    exec(QStringLiteral("INSERT INTO SUB_RECEITAS (CCOD_SUB, CCOD_REC, CDES_SUB, CTIP_REC, NBAS_CAL, NALI_SUB, "
                        "CDIV_MUL, NREC_EXC, NBAS_EXC, NALI_EXC) VALUES "
                        "('P1', '8109', 'PIS VENDAS', '01', 100, 1, '2', 0, 0, 0), "
                        "('I1', '2089', 'IRPJ VENDAS', '01', 100, 1, '2', 0, 0, 0)"));
    // Only these two dates get a quote; a test that needs another date adds one with cotacao.
    cotacao(kVencimento, 1);
    cotacao(kCorrecao, 1);
}

inline void cotacao(const QDate &dia, double valor, const QString &moeda)
{
    // The date literal comes from the dialect of the default connection, so the same statement
    // runs on SQLite and PostgreSQL.
    exec(QStringLiteral("INSERT INTO COTACAO_MOEDA (CCODMOEDA, CDATA_COTACAO, CVALOR_COTACAO) VALUES (%1, %2, %3)")
             .arg(SqlDialect::quote(moeda), SqlDialect::of(QSqlDatabase::database()).dateLiteral(dia))
             .arg(valor));
}

inline void cliente(int codigo, const QString &nome, bool trimestral = false, const QString &sub = QStringLiteral("P1"))
{
    // CCODCLIENTE is CNPJ-shaped and ends in the code modulo 100, zero-padded. Code 7 gives
    // 11.222.333/0001-07, code 123 gives ...-23, so codes equal modulo 100 share it.
    exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CCODCLIENTE, CNOME, CTRIMESTRAL) VALUES (%1, %2, %3, %4)")
             .arg(codigo)
             .arg(SqlDialect::quote(QStringLiteral("11.222.333/0001-%1").arg(codigo % 100, 2, 10, QLatin1Char('0'))),
                  SqlDialect::quote(nome), SqlDialect::quote(trimestral ? QStringLiteral("S") : QStringLiteral("N"))));
    // The client is linked to a single sub-revenue, P1 of the monthly code unless `sub` names
    // another.
    exec(QStringLiteral("INSERT INTO RECEITAS_EMPRESA (CCOD_EMP, CCOD_SUB) VALUES (%1, %2)")
             .arg(codigo)
             .arg(SqlDialect::quote(sub)));
}

inline void receita(int cliente, const QString &ref, double valor, const QString &tipo = QStringLiteral("01"))
{
    // The amount is written with 17 significant digits so the stored value matches the double;
    // arg()'s default 'g' format keeps only six.
    exec(QStringLiteral("INSERT INTO RECEITAS_BRUTAS (CCOD_EMP, CMES_REF, CTIP_REC, NVAL_REC) VALUES (%1, %2, %3, %4)")
             .arg(cliente)
             .arg(SqlDialect::quote(ref), SqlDialect::quote(tipo))
             .arg(valor, 0, 'g', 17));
}

inline DarfNormal::Digitado digitado(const QString &ref, const QString &codigo)
{
    // The dates are typed as the screen shows them: 15/04/2024, 31/03/2024 and 01/04/2024.
    return {ref, codigo, kVencimento.toString(QStringLiteral("dd/MM/yyyy")),
            kApuracao.toString(QStringLiteral("dd/MM/yyyy")), kCorrecao.toString(QStringLiteral("dd/MM/yyyy"))};
}

// Generates `codigo` for `ref` ("mm/aaaa") for every referenced client, all ticked except
// those in `desmarcados`, as the screen does.
inline DarfNormal::Resultado gera(const QString &ref, const QString &codigo, const QList<int> &desmarcados = {},
                                  const std::function<void(int)> &progresso = {})
{
    // Follows the screen's order: carrega, then confere on the typed fields, then gera with one
    // choice per referenced client.
    DarfNormal calculo(QSqlDatabase::database());
    calculo.carrega();
    const auto checked = calculo.confere(digitado(ref, codigo));
    // qFatal aborts the whole test process with the refusal message, not just the current test
    // function.
    if (!std::holds_alternative<DarfNormal::Pedido>(checked))
        qFatal("generation refused: %s", qPrintable(std::get<DarfNormal::Recusa>(checked).mensagem));
    QList<DarfNormal::Escolha> escolhas;
    // Every client referenced by the code is listed and ticked unless its code is in desmarcados;
    // for example, {2} leaves client 2 unticked.
    for (const ClienteReferenciado &c : calculo.clientesReferenciados(codigo))
        escolhas.append({c.codigo, !desmarcados.contains(c.codigo)});
    return calculo.gera(std::get<DarfNormal::Pedido>(checked), escolhas, progresso);
}

inline DarfKey chave(const QString &ref, const QString &codigo, int cliente, const QString &tipo = QStringLiteral("N"))
{
    return {RefMonth::fromText(ref), codigo, cliente, tipo};
}

// A DARF row's column, NULL as an invalid variant.
inline QVariant colunaDarf(const QString &column, int cliente, const QString &refCompact, const QString &codigo,
                     const QString &tipo = QStringLiteral("N"))
{
    // refCompact is the reference in the form CMES_REF stores it, unlike the "mm/aaaa" text gera
    // and chave take. The column name is inserted into the query as given.
    return scalar(QStringLiteral("SELECT %1 FROM DARF_EMPRESA WHERE CCOD_EMP = %2 AND CMES_REF = '%3' AND CREC_EMP = "
                                 "'%4' AND CTIP_IMP = '%5'")
                      .arg(column)
                      .arg(cliente)
                      .arg(refCompact, codigo, tipo));
}

inline QVariant pendente(int cliente, const QString &refCompact, const QString &codigo)
{
    return scalar(QStringLiteral("SELECT NPOS_ACU FROM IMPOSTO_ACUMULADO WHERE CCOD_EMP = %1 AND CMES_REF = '%2' AND "
                                 "CREC_EMP = '%3'")
                      .arg(cliente)
                      .arg(refCompact, codigo));
}

} // namespace quintor::test
