/*
 * Fills the database with the data every quote test starts from, and writes single quotes on top
 * of it. escritorioDeOrcamentos empties the workflow tables. It then inserts clients,
 * collaborators, currencies with dated quotes, catalogue services, procedure types with their
 * hours, and the documents linked to them; date literals come from the connection's SqlDialect.
 * orcamento must run after it: it writes one quote and its items using client 10, collaborator 1
 * and service codes from that catalogue, and leaves the quote total to Orcamentos::atualizaTotal.
 */
#pragma once
// The office the quote tests share: clients, collaborators, currencies with their quotes,
// services with procedures and required documents, and quotes written directly.
#include "ScreenFixture.h"
#include "db/SqlDialect.h"
#include "workflow/OrcamentoRegras.h"
#include "workflow/Orcamentos.h"

#include <QDateTime>

#include <tuple>

namespace quintor::test {

// Builds a local date-time at 10:00 unless an hour and minute are given; the tests use it both to
// set the test clock and to compare stored moments.
inline QDateTime momento(int ano, int mes, int dia, int hora = 10, int minuto = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto));
}

// The office's catalogue and quotes every test starts from.
inline void escritorioDeOrcamentos(ScreenFixture &fx)
{
    // Empties every table the quote tests write to, SEQUENCIAIS included, so each test starts from
    // the same rows and its first new quote number is 1, as numbersFollowTheServerYear expects.
    for (const char *t : {"PROCESSOS", "ORCAMENTO_ITENS", "ORCAMENTO", "PROCEDIMENTO_DOCUMENTOS",
             "SERVICOS_PROCEDIMENTOS", "TIPO_DOCUMENTO", "TIPO_PROCEDIMENTO", "SERVICOS_FIXOS", "LANCAMENTOS_COBRANCA",
             "SERVICOS", "COTACAO_MOEDA", "COLABORADORES", "SEQUENCIAIS"})
        fx.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // Only clients 10 and 11 are deleted, so other CLIENTES rows stay; the same two codes are
    // written again just below.
    fx.exec(QStringLiteral("DELETE FROM CLIENTES WHERE CCODREDUZIDO IN (10, 11)"));
    const SqlDialect &d = SqlDialect::of(fx.db());
    fx.exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CCODCLIENTE, CCODCATEGORIA) VALUES "
                           "(10, 'ALFA COMERCIO LTDA', '12.345.678/0001-95', 'J'), (11, 'beta serviços', "
                           "'123.456.789-09', 'F')"));
    fx.exec(QStringLiteral("INSERT INTO COLABORADORES (CCODCOLABORADOR, CNOMECOLABORADOR) VALUES (1, 'MARIA SOUZA'), "
                           "(2, 'JOAO LIMA')"));
    fx.exec(QStringLiteral("DELETE FROM MOEDAS"));
    fx.exec(QStringLiteral("INSERT INTO MOEDAS (CCODMOEDA, CMOEDA, CTIPO_CORRECAO) VALUES ('1', 'REAL', '0'), "
                           "('2', 'SALARIO MINIMO', '7'), ('3', 'UFIR', '0')"));
    // The latest quote of any currency is of 01/03/2024; UFIR was last quoted before it.
    fx.exec(
        QStringLiteral("INSERT INTO COTACAO_MOEDA (CCODMOEDA, CDATA_COTACAO, CVALOR_COTACAO) VALUES "
                       "('2', %1, 1320), ('2', %2, 1412), ('3', %3, 1.0641)")
            .arg(d.dateLiteral(QDate(2023, 5, 1)), d.dateLiteral(QDate(2024, 3, 1)), d.dateLiteral(QDate(2024, 2, 1))));
    // The tests expect a 'V' service to cost NVALOR. A 'P' service costs NVALOR percent of its
    // currency's quote on the latest quote date, times NQUANTIDADE: 003 gives 50% of 1412 = 706,
    // 006 gives 100% of 1412 × 2 = 2824, and 004 gives 0 because UFIR has no quote on 01/03/2024.
    fx.exec(QStringLiteral(
        "INSERT INTO SERVICOS (CCODSERVICO, CSERVICO, CTIPO, NQUANTIDADE, CMOEDA, NVALOR, CCLASSIFICACAO) VALUES "
        "('001', 'ABERTURA DE EMPRESA', 'V', 1, '1', 1500, 'S'), "
        "('002', 'TAXA DA JUNTA COMERCIAL', 'V', 1, '1', 180.5, 'T'), "
        "('003', 'HONORARIO 50% SAL MINIMO', 'P', 1, '2', 50, 'S'), "
        "('004', 'CERTIDAO EM UFIR', 'P', 1, '3', 100, 'T'), "
        "('005', 'CONSULTORIA AVULSA', 'V', 1, '1', 300, NULL), "
        "('006', 'DOIS SALARIOS', 'P', 2, '2', 100, 'S')"));
    // Hours with halves, so approval shows the half-to-even rounding: 2.5 becomes 2 and 3.5
    // becomes 4.
    fx.exec(QStringLiteral("INSERT INTO TIPO_PROCEDIMENTO (NCODPROCEDIMENTO, CDESCRICAO, NTEMPOHORAS) VALUES "
                           "(1, 'Consulta prévia', 2.5), (2, 'Registro na junta', 3.5), (3, 'Alvará', 1), "
                           "(4, 'Pagamento da taxa', 0.5)"));
    // 001 has three procedures in order and 002 to 004 have one each; 005 and 006 have none, which
    // is what aServiceWithoutProceduresIsNamed finds.
    fx.exec(QStringLiteral("INSERT INTO SERVICOS_PROCEDIMENTOS (CCODSERVICO, NORDEM, NCODPROCEDIMENTO) VALUES "
                           "('001', 1, 1), ('001', 2, 2), ('001', 3, 3), ('002', 1, 4), ('003', 1, 3), ('004', 1, 4)"));
    fx.exec(QStringLiteral("INSERT INTO TIPO_DOCUMENTO (NCODDOC, CDESCRICAODOC) VALUES (1, 'Contrato social'), "
                           "(2, 'RG e CPF dos sócios'), (3, 'Comprovante de endereço')"));
    fx.exec(QStringLiteral("INSERT INTO PROCEDIMENTO_DOCUMENTOS (NCODPROCEDIMENTO, NCODTIPODOCUMENTO) VALUES "
                           "(1, 2), (1, 1), (2, 3), (4, 1)"));
}

// A quote written directly, with its items (service, quantity, price, discount).
inline void orcamento(ScreenFixture &fx, const QString &numero, const QString &status,
    const QList<std::tuple<QString, double, double, double>> &itens, int cliente = 10, int colaborador = 1)
{
    const SqlDialect &d = SqlDialect::of(fx.db());
    // Every quote written here has the same date, 05/03/2024 09:30, and the same payment, delivery
    // and note texts; only the number, client, collaborator and status vary.
    fx.exec(
        QStringLiteral("INSERT INTO ORCAMENTO (CNUMORCAMENTO, DDATAORCAMENTO, CCODREDUZIDO, CCODCOLABORADOR, CSTATUS, "
                       "CFORMAPAGAMENTO, CPRAZOENTREGA, CDOCUMENTOS, COBSERVACOES, CLANCACOBRANCA) VALUES "
                       "(%1, %2, %3, %4, %5, '50% na aprovação', '30 dias', 'Sr. Carlos', 'Trazer originais', 'S')")
            .arg(SqlDialect::quote(numero), d.dateTimeLiteral(momento(2024, 3, 5, 9, 30)))
            .arg(cliente)
            .arg(colaborador)
            .arg(SqlDialect::quote(status)));
    int n = 0;
    // Items are numbered 1, 2, … in list order, and each NTOTAL comes from totalItem, the rounding
    // that itemTotalsRoundAsShown checks.
    for (const auto &[servico, qtd, preco, desconto] : itens) {
        fx.exec(QStringLiteral("INSERT INTO ORCAMENTO_ITENS (CNUMORCAMENTO, NITEM, CCODSERVICO, NQUANTIDADE, NPRECO, "
                               "NPERCDESCONTO, NTOTAL) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                    .arg(SqlDialect::quote(numero))
                    .arg(++n)
                    .arg(SqlDialect::quote(servico))
                    .arg(qtd)
                    .arg(preco)
                    .arg(desconto)
                    .arg(totalItem(qtd, preco, desconto)));
    }
    // Runs after all items are in, and for an empty list too, so NTOTALORCAMENTO is the sum the
    // item tests compare with.
    Orcamentos(fx.db()).atualizaTotal(numero);
}

}  // namespace quintor::test
