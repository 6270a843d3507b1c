#pragma once
// The small office the payment, receipt and reconciliation tests share: a few clients (one
// with a name longer than a receipt's payee, one inactive) and helpers that write billing
// entries, client payments and receipts straight into the database.

#include "ScreenFixture.h"
#include "UiTestHelpers.h"

#include "framework/ScriptedUi.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace quintor::test {

struct BillingOffice {
    QSqlDatabase db;

    static QString nomeLongo() { return QStringLiteral("COMERCIAL DE PECAS E SERVICOS AUTOMOTIVOS DO CEARA"); }

    void limpa() const
    {
        for (const char *t : {"COBRANCA_APURACAO", "LANCAMENTOS_COBRANCA", "COBRANCA_PAGAMENTOS", "PAGAMENTOS",
                 "SEQUENCIAIS", "CLIENTES"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)), db);
    }

    // Clients 1 to 4; 3 is inactive, 2 has a 50-character name.
    void clientes() const
    {
        exec(QStringLiteral(
                 "INSERT INTO CLIENTES (CCODREDUZIDO, CCODCLIENTE, CCODCATEGORIA, CNOME, CENDERECO, CNUMERO, CBAIRRO, "
                 "CCIDADE, CUF, CCEP, CFONE, CSITUACAO) VALUES "
                 "(1, '11.222.333/0001-81', 'J', 'ALFA COMERCIO LTDA', 'RUA UM', '10', 'CENTRO', 'FORTALEZA', 'CE', "
                 "'60000000', '32610001', 'A'), "
                 "(2, '22.333.444/0001-90', 'J', '%1', 'RUA DOIS', '20', 'ALDEOTA', 'FORTALEZA', 'CE', '60150000', "
                 "'32610002', 'A'), "
                 "(3, '123.456.789-09', 'F', 'CARLOS INATIVO', 'RUA TRES', NULL, 'MEIRELES', 'FORTALEZA', 'CE', "
                 "'60160000', '32610003', 'I'), "
                 "(4, '33.444.555/0001-01', 'J', 'DELTA SERVICOS ME', 'RUA QUATRO', '40', 'CENTRO', 'CAUCAIA', 'CE', "
                 "'61600000', '32610004', 'A')")
                 .arg(nomeLongo()),
            db);
    }

    void lancamento(int controle, int cliente, const QString &referencia, double valor) const
    {
        exec(QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO, CREFERENCIA, NVALOR) "
                            "VALUES (%1, %2, '%3', %4)")
                 .arg(controle)
                 .arg(cliente)
                 .arg(referencia, QString::number(valor, 'g', 17)),
            db);
    }

    void pagamento(int controle, int cliente, const QString &referencia, double valor) const
    {
        exec(QStringLiteral("INSERT INTO COBRANCA_PAGAMENTOS (NCONTROLE, CCODREDUZIDO, CREFERENCIA, NVALOR) "
                            "VALUES (%1, %2, '%3', %4)")
                 .arg(controle)
                 .arg(cliente)
                 .arg(referencia, QString::number(valor, 'g', 17)),
            db);
    }

    void recibo(int numero, int cliente, double valor, const QString &emitido,
        const QString &data = QStringLiteral("2024-03-05")) const
    {
        exec(QStringLiteral(
                 "INSERT INTO PAGAMENTOS (NNUMEROPAGAMENTO, CCODREDUZIDO, DDATA_PAGAMENTO, CFAVORECIDO, "
                 "CREFERENCIA_PAGAMENTO, NVALOR_PRINCIPAL, NVALOR_DESCONTO, NVALOR_ACRESCIMO, NVALOR_PAGAMENTO, "
                 "RECIBO_EMITIDO) VALUES (%1, %2, '%3', 'ALFA COMERCIO LTDA', 'HONORARIOS 02/2024', %4, 0, 0, "
                 "%4, '%5')")
                 .arg(numero)
                 .arg(cliente)
                 .arg(data, QString::number(valor, 'g', 17), emitido),
            db);
    }

    void contador(const QString &tipo, int numero) const
    {
        exec(QStringLiteral("DELETE FROM SEQUENCIAIS WHERE CTIPO = '%1'").arg(tipo), db);
        exec(QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('%1', %2)").arg(tipo).arg(numero), db);
    }
};

// What a test of one registry screen over the office holds: the data module, the office (clients
// written again before each test), a scripted interface per test and the screen under test,
// closed after each test.
template <typename Screen>
struct BillingScreenCase {
    std::unique_ptr<ScreenFixture> fx;
    std::unique_ptr<ScopedScriptedUi> scripted;
    std::unique_ptr<Screen> form;
    BillingOffice office;

    void startCase()
    {
        fx = std::make_unique<ScreenFixture>();
        office.db = fx->db();
    }
    void beginTest()
    {
        office.limpa();
        office.clientes();
        fx->dm->refreshSharedLists();
        scripted = std::make_unique<ScopedScriptedUi>();
    }
    // What went wrong under the scripted interface.
    QStringList endTest()
    {
        if (form) {
            form->QueryMain->cancel();
            form->hide();
        }
        form.reset();
        return test::endScript(scripted);
    }
};

} // namespace quintor::test
