// Client payments: a payment needs the code of a registered client (active or not) and a
// reference month 01-12 of a four-digit year; it is numbered from the counter skipping numbers
// typed by hand; "Selecionar" drops the payment being typed and lists one client's payments,
// or all of them when the picker is cancelled.
#include "BillingOffice.h"
#include "ScreenFixture.h"
#include "UiTestHelpers.h"
#include "billing/ClientPaymentRules.h"
#include "billing/TFormMovCobrancaPagamentos.h"
#include "clients/TFormDlgPesqClientes.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "framework/ScriptedUi.h"

#include <QPushButton>

#include <memory>

using namespace quintor;
using namespace quintor::test;

// The members fx, form, scripted and office used below are not declared here; they come from
// BillingScreenCase for this form type.
class TestPagamentosCliente : public QObject, BillingScreenCase<TFormMovCobrancaPagamentos> {
    Q_OBJECT

    TFormMovCobrancaPagamentos *abre()
    {
        // Replaces any form from an earlier call; the pointer returned is owned by form.
        form = std::make_unique<TFormMovCobrancaPagamentos>();
        showActive(form.get());
        return form.get();
    }
    // Walks QueryMain from first to eof and collects each NCONTROLE. This moves the current
    // record, so use it only where the position no longer matters.
    QList<int> controles()
    {
        QList<int> out;
        DataSet *q = form->QueryMain;
        for (q->first(); !q->eof(); q->next())
            out << q->fieldValue(QStringLiteral("NCONTROLE")).toInt();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { startCase(); }
    void cleanupTestCase() { fx.reset(); }

    void init() { beginTest(); }
    void cleanup()
    {
        // endTest returns the problems found at the end of the test; any problem fails the test
        // with all of them joined.
        const QStringList problems = endTest();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void opensWithItsTexts()
    {
        TFormMovCobrancaPagamentos *f = abre();
        QCOMPARE(f->windowTitle(), QStringLiteral("Pagamentos de Clientes"));
        QCOMPARE(f->sNomeRel, QStringLiteral("Pagamentos de Clientes"));
        // Transacao must hold exactly this text.
        QCOMPARE(f->Transacao, QStringLiteral("PagamentosdosClientes1"));
        QCOMPARE(f->BitBtnSelecionar->text(), QStringLiteral("Selecionar"));
        // The control number edit is disabled because the number comes from the counter at save.
        QVERIFY(!f->DBEditControle->isEnabled());
        // Each edit must carry the label caption paired with it.
        for (const auto &[edit, rotulo] :
            {std::pair {f->DBEditControle, "Controle"}, std::pair {f->DBEditCodigo, "Código"},
                std::pair {f->DBEditData, "Data Pagamento"}, std::pair {f->DBEditReferencia, "Mês Referencia"},
                std::pair {f->DBEditHistorico, "Histórico"}, std::pair {f->DBEditValor, "Valor do Pagamento"}})
            QCOMPARE(labelOf(edit), QString::fromUtf8(rotulo));
        QCOMPARE(labelOf(f->DBLookupCliente), QStringLiteral("Nome do Cliente"));
        // Masks as configured on the edits: the payment date with a four-digit year, the reference
        // month as two digits, then four for the year.
        QCOMPARE(f->DBEditData->effectiveEditMask(), QStringLiteral("!99/99/0000;1; "));
        QCOMPARE(f->DBEditReferencia->effectiveEditMask(), QStringLiteral("00/0000;1; "));
        // Every client, the inactive one too, by name.
        QStringList nomes;
        // Column 1 of the client query holds the name. The list includes the inactive client, and
        // names come in this order.
        for (int row = 0; row < f->QueryClientes->recordCount(); ++row)
            nomes << f->QueryClientes->valueAt(row, 1).toString();
        QCOMPARE(nomes,
            (QStringList {QStringLiteral("ALFA COMERCIO LTDA"), QStringLiteral("CARLOS INATIVO"),
                BillingOffice::nomeLongo(), QStringLiteral("DELTA SERVICOS ME")}));
    }

    void paymentNeedsAClientAndAMonth_data()
    {
        QTest::addColumn<QVariant>("cliente");
        QTest::addColumn<QString>("referencia");
        // The warning text expected at save, and the reference expected in the table when the
        // payment is saved.
        QTest::addColumn<QString>("aviso");  // empty: saved
        QTest::addColumn<QString>("gravada");
        const QString cliente = ClientPaymentRules::msgCliente();
        const QString mes = ClientPaymentRules::msgReferencia();
        QTest::newRow("active client, March")
            << QVariant(1) << QStringLiteral("03/2024") << QString() << QStringLiteral("03/2024");
        // Client 3 is the inactive one; it is still accepted.
        QTest::newRow("inactive client") << QVariant(3) << QStringLiteral("12/2023") << QString()
                                         << QStringLiteral("12/2023");
        QTest::newRow("no client") << QVariant() << QStringLiteral("03/2024") << cliente << QString();
        // Code 99 belongs to no client and gets the same warning as no code at all.
        QTest::newRow("unknown client") << QVariant(99) << QStringLiteral("03/2024") << cliente << QString();
        QTest::newRow("month 13") << QVariant(1) << QStringLiteral("13/2024") << mes << QString();
        QTest::newRow("month 00") << QVariant(1) << QStringLiteral("00/2024") << mes << QString();
        // Two year digits leave the four-digit year incomplete, so the reference is refused.
        QTest::newRow("half-typed year") << QVariant(1) << QStringLiteral("03/24") << mes << QString();
        QTest::newRow("no month") << QVariant(1) << QString() << mes << QString();
    }
    void paymentNeedsAClientAndAMonth()
    {
        QFETCH(QVariant, cliente);
        QFETCH(QString, referencia);
        QFETCH(QString, aviso);
        QFETCH(QString, gravada);
        TFormMovCobrancaPagamentos *f = abre();
        f->Incluir();
        // A null client leaves the code edit untouched, as if nothing was typed.
        if (!cliente.isNull())
            replaceText(f->DBEditCodigo, cliente.toString());
        // The slash is removed before typing, since the mask supplies it: "03/2024" is typed as
        // "032024". The saved value is then compared with the slash.
        replaceText(f->DBEditReferencia, QString(referencia).remove(QLatin1Char('/')));
        replaceText(f->DBEditValor, QStringLiteral("150,5"));
        // An empty warning means the save must succeed: no message, back to Browse, and the
        // reference stored with its slash.
        if (aviso.isEmpty()) {
            f->Gravar();
            QCOMPARE((*scripted)->messageTexts(), QStringList());
            QCOMPARE(f->QueryMain->state(), DataSet::Browse);
            QCOMPARE(
                scalar(QStringLiteral("SELECT CREFERENCIA FROM COBRANCA_PAGAMENTOS"), fx->db()).toString(), gravada);
        } else {
            // A refused save raises SilentAbort after exactly the one expected message. The record
            // stays in Insert and nothing reaches the table.
            QVERIFY_THROWS_EXCEPTION(SilentAbort, f->Gravar());
            QCOMPARE((*scripted)->messageTexts(), QStringList {aviso});
            QCOMPARE(f->QueryMain->state(), DataSet::Insert);
            QCOMPARE(rowCount(QStringLiteral("COBRANCA_PAGAMENTOS"), QString(), fx->db()), 0);
        }
    }

    void numberComesFromTheCounterSkippingTypedOnes_data()
    {
        QTest::addColumn<int>("contador");
        QTest::addColumn<QList<int>>("digitados");
        QTest::addColumn<int>("numero");
        // The counter at 4 gives payment number 5.
        QTest::newRow("next of the counter") << 4 << QList<int>() << 5;
        // Payments 5 and 6 already exist with the counter still at 4, so the next free number, 7,
        // is used.
        QTest::newRow("numbers typed ahead are skipped") << 4 << QList<int> {5, 6} << 7;
    }
    void numberComesFromTheCounterSkippingTypedOnes()
    {
        QFETCH(int, contador);
        QFETCH(QList<int>, digitados);
        QFETCH(int, numero);
        // Sets the CONPAGCOB counter, then inserts payments carrying the hand-typed numbers for
        // client 1.
        office.contador(QStringLiteral("CONPAGCOB"), contador);
        for (int n : digitados)
            office.pagamento(n, 1, QStringLiteral("01/2024"), 10);
        TFormMovCobrancaPagamentos *f = abre();
        f->Incluir();
        // Fields are set directly rather than typed, since only the numbering is under test here.
        f->QueryMain->setFieldValue(QStringLiteral("CCODREDUZIDO"), 1);
        f->QueryMain->setFieldValue(QStringLiteral("CREFERENCIA"), QStringLiteral("02/2024"));
        f->Gravar();
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("NCONTROLE")).toInt(), numero);
        // A payment that has a number keeps it.
        f->Incluir();
        // A number set before saving is kept, not replaced by the counter.
        f->QueryMain->setFieldValue(QStringLiteral("NCONTROLE"), 300);
        f->QueryMain->setFieldValue(QStringLiteral("CCODREDUZIDO"), 2);
        f->QueryMain->setFieldValue(QStringLiteral("CREFERENCIA"), QStringLiteral("02/2024"));
        f->Gravar();
        QCOMPARE(rowCount(QStringLiteral("COBRANCA_PAGAMENTOS"), QStringLiteral("NCONTROLE = 300"), fx->db()), 1);
    }

    void selecionarListsOneClientOrAll()
    {
        // Payments 1 and 3 belong to client 1, and payment 2 to client 2.
        office.pagamento(1, 1, QStringLiteral("01/2024"), 10);
        office.pagamento(2, 2, QStringLiteral("01/2024"), 20);
        office.pagamento(3, 1, QStringLiteral("02/2024"), 30);
        TFormMovCobrancaPagamentos *f = abre();
        // With nothing selected yet, all payments are listed in control order.
        QCOMPARE(controles(), (QList<int> {1, 2, 3}));
        // A payment being typed is dropped first.
        f->Incluir();
        // Leaves an unsaved insert pending when Selecionar is pressed.
        f->QueryMain->setFieldValue(QStringLiteral("CCODREDUZIDO"), 2);
        (*scripted)->onDialog<TFormDlgPesqClientes>([](TFormDlgPesqClientes &picker) {
            picker.Edit2->setText(QStringLiteral("ALFA"));
            picker.pesquisa(picker.Edit2);
            QTest::mouseClick(picker.BtnOK, Qt::LeftButton);
        });
        // Selecionar must drop the pending insert (Browse, still 3 rows stored), then list only
        // the payments 1 and 3 of the chosen client.
        QTest::mouseClick(f->BitBtnSelecionar, Qt::LeftButton);
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(controles(), (QList<int> {1, 3}));
        QCOMPARE(rowCount(QStringLiteral("COBRANCA_PAGAMENTOS"), QString(), fx->db()), 3);
        (*scripted)->onDialog<TFormDlgPesqClientes>([](TFormDlgPesqClientes &picker) { picker.reject(); });
        f->Selecionar();
        QCOMPARE(controles(), (QList<int> {1, 2, 3}));
    }
};

QUINTOR_DB_TEST_MAIN(TestPagamentosCliente)
#include "tst_pagamentoscliente.moc"
