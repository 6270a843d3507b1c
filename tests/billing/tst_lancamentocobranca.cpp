// The billing window and its dialog: the client and month asked for (inactive clients and
// impossible months refused, the code box wide enough for every code), the entries valued as
// they are saved (volume, percentage of the latest quote, quantity, typed values, no quote,
// unknown service, an edit valued again), new entries numbered at once, the delete question,
// the transport of one client from the window with its messages, and the billing notice.
#include "ScreenFixture.h"
#include "UiTestHelpers.h"

#include "billing/LancamentosCobranca.h"
#include "billing/TFormDlgSelEmpresaCobranca.h"
#include "billing/TFormMovLancamentoCobranca.h"
#include "billing/TQRNotCob.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/ServerClock.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBNavigator.h"
#include "framework/ScriptedUi.h"
#include "framework/report/ReportPreview.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <memory>

using namespace quintor;
using namespace quintor::test;

namespace {

// This is the fixed "today" for the server clock. New entries take this date, the dialog starts at
// 03/2024, and the notice is signed on 20 de março de 2024.
const QDate kHoje(2024, 3, 20);

// Walks the header in screen order and maps each visual index to its logical one, since headerData
// is addressed logically. Hidden columns are skipped, so a moved or hidden column changes the list
// returned.
QStringList titulosVisiveis(DBGrid *grid)
{
    QStringList out;
    QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            out << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return out;
}

} // namespace

// Each case starts from the rows init writes: three currencies, two quotes, three services, two
// active clients and an inactive one, and the CONCOB counter at 40.
class TestLancamentoCobranca : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fx;
    // This is rebuilt in init and ended in cleanup, so messages and scripted answers never carry
    // over from one case to the next.
    std::unique_ptr<ScopedScriptedUi> scripted;
    std::unique_ptr<TFormMovLancamentoCobranca> janela;

    // The window is kept in a member so that cleanup can cancel its pending entry and hide it even
    // when a check fails halfway.
    TFormMovLancamentoCobranca *abre(int cliente = 1, const QString &ref = QStringLiteral("03/2024"))
    {
        janela = std::make_unique<TFormMovLancamentoCobranca>(*fx->dm, cliente, RefMonth::fromText(ref));
        showActive(janela.get());
        return janela.get();
    }
    QVariant valor(const QString &sql) { return scalar(sql, fx->db()); }
    int linhas(const QString &where) { return rowCount(QStringLiteral("LANCAMENTOS_COBRANCA"), where, fx->db()); }
    // Replaces the CONCOB counter row. With 40, the next entry the window creates is numbered 41,
    // as the cases below expect.
    void contadorEm(int numero)
    {
        fx->exec(QStringLiteral("DELETE FROM SEQUENCIAIS WHERE CTIPO = 'CONCOB'"));
        fx->exec(QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('CONCOB', %1)").arg(numero));
    }
    // Posts as the navigator does; a refusal the window shows itself ends quietly.
    static void grava(DataSet *ds)
    {
        // SilentAbort means the window already told the user. Catching it lets the case go on to
        // compare the messages and the dataset state.
        try {
            ds->post();
        } catch (const SilentAbort &) {
        }
    }
    QStringList mensagens() { return (*scripted)->messageTexts(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The clock is fixed before the fixture is built, so everything that reads the server time
        // sees 20/03/2024 09:00.
        ServerClock::setFixedTime(QDateTime(kHoje, QTime(9, 0)));
        fx = std::make_unique<ScreenFixture>();
    }
    void cleanupTestCase()
    {
        fx.reset();
        // Undone last, after the fixture is gone, which reverses the order of initTestCase.
        ServerClock::clearTestTime();
    }

    void init()
    {
        // Entries and fixed services are emptied before the services, currencies and clients they
        // name.
        for (const char *t : {"LANCAMENTOS_COBRANCA", "SERVICOS_FIXOS", "SERVICOS", "COTACAO_MOEDA", "MOEDAS",
                              "CLIENTES", "SEQUENCIAIS"})
            fx->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Only currency 2 gets quotes; currency 3 has none, which drives every no-quote case
        // below.
        fx->exec(QStringLiteral("INSERT INTO MOEDAS (CCODMOEDA, CMOEDA, CTIPO_CORRECAO) VALUES ('1', 'REAL', '0'), "
                                "('2', 'SALARIO MINIMO', '7'), ('3', 'UFIR', '0')"));
        // The later date counts, whatever the order the quotes were typed in.
        fx->exec(QStringLiteral("INSERT INTO COTACAO_MOEDA (CCODMOEDA, CDATA_COTACAO, CVALOR_COTACAO) VALUES "
                                "('2', '2024-01-01', 1412), ('2', '2023-01-01', 1320)"));
        // 001 is valued by volume, quantity × 150. 002 is a percentage: 50% of the latest quote of
        // currency 2, which is 1412, gives 706 per unit. 003 uses the currency that has no quotes.
        fx->exec(QStringLiteral(
            "INSERT INTO SERVICOS (CCODSERVICO, CSERVICO, CTIPO, NQUANTIDADE, CMOEDA, NVALOR, CDEPARTAMENTO) VALUES "
            "('001', 'ESCRITA FISCAL', 'V', 1, '1', 150, 'F'), ('002', 'HONORARIOS', 'P', 1, '2', 50, 'C'), "
            "('003', 'TAXA EM UFIR', 'P', 1, '3', 10, 'C')"));
        // Client 1 has every field the notice prints and due day 10. Client 3 is inactive ('I'),
        // so the dialog refuses it and the run for every active client skips it.
        fx->exec(QStringLiteral(
            "INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CSITUACAO, CCODCATEGORIA, CCODCLIENTE, CENDERECO, CNUMERO, "
            "CCIDADE, CUF, CCEP, CCGF, CFONE, CDIA_VENCIMENTO) VALUES "
            "(1, 'ALFA COMERCIO LTDA', 'A', 'J', '07.526.557/0001-00', 'RUA DAS FLORES', '10', 'FORTALEZA', 'CE', "
            "'60000000', '06.123.456-7', '3261-0000', 10), "
            "(2, 'BETA SERVICOS', 'A', 'J', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 5), "
            "(3, 'GAMA INATIVA', 'I', 'J', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 5)"));
        // Reset in every case, so numbering restarts at 41 whatever the previous case used up.
        contadorEm(40);
        fx->dm->refreshSharedLists();
        // The script starts only after the data is in place, so the setup itself can raise no
        // message.
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        // Any entry still being typed is cancelled before the window is destroyed, so a case that
        // stopped halfway leaves nothing pending.
        if (janela) {
            janela->QueryLancamentos->cancel();
            janela->hide();
        }
        janela.reset();
        // Any problem reported when the script ends fails the case that just ran, with all of them
        // joined into one message.
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    // --- the window ---

    void opensWithItsTexts()
    {
        TFormMovLancamentoCobranca *w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Cobrança de ALFA COMERCIO LTDA Rerefência: 03/2024"));
        // Only visible columns count, in the order the user sees them.
        QCOMPARE(titulosVisiveis(w->DBGrid1),
                 (QStringList{QStringLiteral("Cód"), QStringLiteral("Descrição do Serviço"), QStringLiteral("Data"),
                              QStringLiteral("Quant"), QStringLiteral("Vr.Original"), QStringLiteral("Vr.Total"),
                              QStringLiteral("Histórico")}));
        // Hints are read for six of the navigator's buttons in this order and compared one to one
        // with the captions below.
        const DBNavigator::Button botoes[] = {DBNavigator::Prior, DBNavigator::Next, DBNavigator::Insert,
                                              DBNavigator::Delete, DBNavigator::Post, DBNavigator::Cancel};
        QStringList dicas;
        for (const DBNavigator::Button b : botoes)
            dicas << w->DBNavigator1->hint(b);
        QCOMPARE(dicas, (QStringList{QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("Inserir"),
                                     QStringLiteral("Apagar"), QStringLiteral("Confirmar"), QStringLiteral("Cancelar")}));
        // The navigator's own delete confirmation is off; the question checked in deleteAsksFirst
        // is asked anyway, so it does not come from this flag.
        QVERIFY(!w->DBNavigator1->confirmDelete());
        QCOMPARE(w->BitBtnFixos->text(), QStringLiteral("Fixos"));
        const QList<QAction *> itens = w->BitBtnFixos->menu()->actions();
        QCOMPARE(itens.size(), 2);
        QCOMPARE(itens.at(0)->text(), QStringLiteral("Somente o cliente atual"));
        QCOMPARE(itens.at(0)->toolTip(), QStringLiteral("Transporta somente os lançamento do cliente atual"));
        QCOMPARE(itens.at(1)->text(), QStringLiteral("Todos os Clientes Ativos"));
        QCOMPARE(itens.at(1)->toolTip(), QStringLiteral("Transporta os lançamentos de todos os clientes ativos do cadastro"));
        QCOMPARE(w->BitBtnVisualizar->text(), QStringLiteral("Visualizar"));
        QCOMPARE(w->BitBtnFechar->text(), QStringLiteral("&Fechar"));
        QCOMPARE(w->LabelTotal->text(), QStringLiteral("TOTAL >>>"));
        QVERIFY(!w->ProgressBar1->isVisible());
        // The remark box takes at most 30 characters and upper-cases them;
        // enterInTheRemarkSavesTheEntry relies on the upper-casing.
        QCOMPARE(w->DBEditHistorico->maxLength(), 30);
        QCOMPARE(w->DBEditHistorico->charCase(), DBEdit::UpperCase);
        QVERIFY(!w->DBEditValorOriginal->isEnabled());
    }

    void entriesOfTheClientAndMonthWithTheirTotal()
    {
        // Of four entries, only 1 and 2 are client 1 in 03/2024. Entry 3 is another month and
        // entry 4 another client, so neither may appear.
        fx->exec(QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO, CCODSERVICO, CREFERENCIA, "
                                "NQUANTIDADE, NVALOR) VALUES (1, 1, '001', '03/2024', 1, 150), (2, 1, '002', '03/2024', 1, 706), "
                                "(3, 1, '001', '02/2024', 1, 150), (4, 2, '001', '03/2024', 1, 150)"));
        TFormMovLancamentoCobranca *w = abre();
        QCOMPARE(w->QueryLancamentos->recordCount(), 2);
        // 150 + 706 = 856, shown with the Brazilian decimal comma as "856,00".
        QCOMPARE(w->total(), 856.0);
        QCOMPARE(w->LabelValorTotal->text(), QStringLiteral("856,00"));
        QVERIFY(w->QueryLancamentos->locate(QStringLiteral("NCONTROLE"), {2}));
        // CServico and NValorOriginal are not in the rows inserted; they are read from the service
        // 002 row of the catalogue (HONORARIOS, 50).
        QCOMPARE(w->QueryLancamentos->fieldValue(QStringLiteral("CServico")).toString(), QStringLiteral("HONORARIOS"));
        QCOMPARE(w->QueryLancamentos->fieldValue(QStringLiteral("NValorOriginal")).toDouble(), 50.0);
    }

    void newEntryIsNumberedAtOnceAndACancelLeavesAGap()
    {
        TFormMovLancamentoCobranca *w = abre();
        DataSet *ds = w->QueryLancamentos;
        // append numbers the entry at once: counter 40 gives 41. It also fills in the window's
        // client, the month, today's date and quantity 1.
        ds->append();
        QCOMPARE(ds->fieldValue(QStringLiteral("NCONTROLE")).toInt(), 41);
        QCOMPARE(ds->fieldValue(QStringLiteral("CCODREDUZIDO")).toInt(), 1);
        QCOMPARE(ds->fieldValue(QStringLiteral("CREFERENCIA")).toString(), QStringLiteral("03/2024"));
        QCOMPARE(ds->fieldValue(QStringLiteral("DDATA")).toDateTime().date(), kHoje);
        QCOMPARE(ds->fieldValue(QStringLiteral("NQUANTIDADE")).toDouble(), 1.0);
        // Focus goes to the code box, ready for the service to be typed.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->DBEditCodigo));
        ds->cancel();
        // The cancelled entry still used its number, so the next append gets 42, leaving 41 as a
        // gap.
        ds->append();
        QCOMPARE(ds->fieldValue(QStringLiteral("NCONTROLE")).toInt(), 42);
        ds->cancel();
    }

    // Each case types an entry (or edits the one stored) and saves it.
    void valuedWhenSaved_data()
    {
        QTest::addColumn<QString>("armazenado");  // "servico:valor" of an entry edited, "" for a new one
        QTest::addColumn<QString>("servico");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("digitado");     // the value typed (0: none)
        QTest::addColumn<QVariant>("gravado");    // the value stored; null: nothing written
        QTest::addColumn<QStringList>("avisos");

        const QStringList nenhum;
        // These are the exact warning texts, so the cases below compare the full message list,
        // order included.
        const QStringList semCotacao{LancamentosCobranca::msgSemCotacao()};
        const QStringList desconhecido{LancamentosCobranca::msgServicoNaoCadastrado()};
        QTest::newRow("volume: quantity x value") << QString() << QStringLiteral("001") << 2.0 << 0.0 << QVariant(300.0) << nenhum;
        QTest::newRow("percentage of the latest quote") << QString() << QStringLiteral("002") << 1.0 << 0.0 << QVariant(706.0) << nenhum;
        QTest::newRow("percentage, half a quantity") << QString() << QStringLiteral("002") << 0.5 << 0.0 << QVariant(353.0) << nenhum;
        QTest::newRow("a typed value stays") << QString() << QStringLiteral("002") << 3.0 << 99.9 << QVariant(99.9) << nenhum;
        QTest::newRow("code with blanks after it") << QString() << QStringLiteral("001 ") << 1.0 << 0.0 << QVariant(150.0) << nenhum;
        QTest::newRow("currency without quotes") << QString() << QStringLiteral("003") << 1.0 << 0.0 << QVariant() << semCotacao;
        // One save of an unknown service raises the same warning twice.
        QTest::newRow("service not in the catalogue") << QString() << QStringLiteral("999") << 1.0 << 0.0 << QVariant()
                                                      << (desconhecido + desconhecido);
        // Edit rows store entry 7 as "service:value". The stored 123 is cleared on edit and valued
        // again at save: 150 for 001 with quantity 1, while a typed 80 is kept as it is.
        QTest::newRow("edit values it again") << QStringLiteral("001:123") << QStringLiteral("001") << 1.0 << 0.0
                                              << QVariant(150.0) << nenhum;
        QTest::newRow("edit with a value typed") << QStringLiteral("002:123") << QStringLiteral("002") << 2.0 << 80.0
                                                 << QVariant(80.0) << nenhum;
        // With no quote for 003, the edit is refused with a warning and the stored 55 stays in the
        // table.
        QTest::newRow("edit without a quote keeps the entry") << QStringLiteral("003:55") << QStringLiteral("003") << 2.0
                                                              << 0.0 << QVariant(55.0) << semCotacao;
    }

    void valuedWhenSaved()
    {
        QFETCH(QString, armazenado);
        QFETCH(QString, servico);
        QFETCH(double, quantidade);
        QFETCH(double, digitado);
        QFETCH(QVariant, gravado);
        QFETCH(QStringList, avisos);
        // armazenado is split at the colon: for example, "002:123" inserts entry 7 with service
        // '002' and NVALOR 123.
        if (!armazenado.isEmpty())
            fx->exec(QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO, CCODSERVICO, CREFERENCIA, "
                                    "NQUANTIDADE, NVALOR, CHISTORICO) VALUES (7, 1, '%1', '03/2024', 1, %2, 'DIGITADO')")
                         .arg(armazenado.section(QLatin1Char(':'), 0, 0), armazenado.section(QLatin1Char(':'), 1)));
        TFormMovLancamentoCobranca *w = abre();
        DataSet *ds = w->QueryLancamentos;
        if (armazenado.isEmpty()) {
            ds->append();
        } else {
            ds->edit();
            // Opening the edit empties NVALOR, so a save without a typed value computes it again.
            QCOMPARE(ds->fieldValue(QStringLiteral("NVALOR")).toDouble(), 0.0);  // to be valued again
        }
        ds->setFieldValue(QStringLiteral("CCODSERVICO"), servico);
        ds->setFieldValue(QStringLiteral("NQUANTIDADE"), quantidade);
        // Zero means nothing was typed; the field stays as append or edit left it, and the save
        // computes the value.
        if (digitado != 0.0)
            ds->setFieldValue(QStringLiteral("NVALOR"), digitado);
        // Saving through grava lets a refused save reach the checks below instead of ending the
        // case.
        grava(ds);
        QCOMPARE(mensagens(), avisos);
        // New entries are numbered 41 from the counter; edited ones are entry 7.
        const QString onde = armazenado.isEmpty() ? QStringLiteral("NCONTROLE = 41") : QStringLiteral("NCONTROLE = 7");
        if (gravado.isNull()) {
            QCOMPARE(linhas(onde), 0);
            // An unknown service keeps the entry in the window to be corrected; no quote gives it up.
            QCOMPARE(ds->isEditing(), servico == QLatin1String("999"));
            // Drops whatever is still pending before returning early.
            ds->cancel();
            return;
        }
        // A written entry leaves the dataset browsing rather than editing.
        QCOMPARE(ds->state(), DataSet::Browse);
        QCOMPARE(valor(QStringLiteral("SELECT NVALOR FROM LANCAMENTOS_COBRANCA WHERE %1").arg(onde)).toDouble(),
                 gravado.toDouble());
        // A code typed with trailing blanks, such as "001 ", is stored trimmed as "001".
        QCOMPARE(valor(QStringLiteral("SELECT CCODSERVICO FROM LANCAMENTOS_COBRANCA WHERE %1").arg(onde)).toString(),
                 servico.trimmed());
        // The total follows the entries written.
        QCOMPARE(w->total(), gravado.toDouble());
    }

    void enterInTheRemarkSavesTheEntry()
    {
        TFormMovLancamentoCobranca *w = abre();
        w->QueryLancamentos->append();
        // Text is typed into the boxes rather than set on the fields, so the boxes' own handling
        // runs.
        replaceText(w->DBEditCodigo, QStringLiteral("001"));
        replaceText(w->DBEditHistorico, QStringLiteral("referente a marco"));
        // Return in the remark box saves the entry. The lower-case remark is stored upper-cased,
        // and the value is computed as for 001 with quantity 1, giving 150.
        QTest::keyClick(w->DBEditHistorico, Qt::Key_Return);
        QCOMPARE(w->QueryLancamentos->state(), DataSet::Browse);
        QCOMPARE(valor(QStringLiteral("SELECT CHISTORICO FROM LANCAMENTOS_COBRANCA WHERE NCONTROLE = 41")).toString(),
                 QStringLiteral("REFERENTE A MARCO"));
        QCOMPARE(valor(QStringLiteral("SELECT NVALOR FROM LANCAMENTOS_COBRANCA WHERE NCONTROLE = 41")).toDouble(), 150.0);
    }

    void unknownCodeIsWarnedAsSoonAsTyped()
    {
        TFormMovLancamentoCobranca *w = abre();
        w->QueryLancamentos->append();
        replaceText(w->DBEditCodigo, QStringLiteral("555"));
        w->DBEditQuantidade->setFocus();  // leaving the box writes the code
        QCoreApplication::processEvents();
        // The warning comes as soon as the code is written, with no save attempted.
        QCOMPARE(mensagens(), QStringList{LancamentosCobranca::msgServicoNaoCadastrado()});
        // Focus goes back to the code box with "555" selected, so the next typing replaces it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->DBEditCodigo));
        QCOMPARE(w->DBEditCodigo->selectedText(), QStringLiteral("555"));
    }

    void deleteAsksFirst()
    {
        fx->exec(QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO, CCODSERVICO, CREFERENCIA, "
                                "NQUANTIDADE, NVALOR) VALUES (1, 1, '001', '03/2024', 1, 150), (2, 1, '001', '03/2024', 1, 20)"));
        TFormMovLancamentoCobranca *w = abre();
        QVERIFY(w->QueryLancamentos->locate(QStringLiteral("NCONTROLE"), {1}));
        (*scripted)->answer(QMessageBox::No);
        // Answering No aborts with SilentAbort, which is caught here; the Yes path below is not
        // wrapped, so it must finish normally.
        try {
            w->DBNavigator1->btnClick(DBNavigator::Delete);
        } catch (const SilentAbort &) {
        }
        QCOMPARE(linhas(QStringLiteral("NCONTROLE = 1")), 1);
        const UiMessage pergunta = (*scripted)->messages().last();
        QCOMPARE(pergunta.text, QStringLiteral("O registro selecionado será deletado."));
        QCOMPARE(pergunta.caption, QStringLiteral("Confirmação"));
        // With No as the default button, a plain Enter does not delete.
        QCOMPARE(pergunta.defaultButton, QMessageBox::No);
        (*scripted)->answer(QMessageBox::Yes);
        w->DBNavigator1->btnClick(DBNavigator::Delete);
        QCOMPARE(linhas(QStringLiteral("NCONTROLE = 1")), 0);
        // Only entry 2 is left, so the total drops to its 20.
        QCOMPARE(w->total(), 20.0);
        QCOMPARE(w->QueryLancamentos->recordCount(), 1);
    }

    // --- "Fixos" from the window ---

    void transportOfTheClientTwiceKeepsOneEntryPerService()
    {
        // Client 1 has 001 at 2 × 80 and 002 with no value. Client 2's 001 must stay untouched by
        // a transport of one client.
        fx->exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE, NVALOR) VALUES "
                                "(1, '001', 2, 80), (1, '002', 1, NULL), (2, '001', 1, NULL)"));
        // Entry 5 already holds 002 with an old value. Entry 6 is 003, which is not a fixed
        // service of client 1.
        fx->exec(QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO, CCODSERVICO, CREFERENCIA, "
                                "DDATA, NQUANTIDADE, NVALOR, CHISTORICO) VALUES "
                                "(5, 1, '002', '03/2024', '2024-03-02', 1, 1, 'VALOR ANTIGO'), "
                                "(6, 1, '003', '03/2024', '2024-03-02', 1, 33, 'DIGITADO')"));
        TFormMovLancamentoCobranca *w = abre();
        w->SomenteClienteAtual->trigger();
        // The second run must find the entries of the first and value them again rather than add
        // copies.
        w->SomenteClienteAtual->trigger();
        QVERIFY(mensagens().isEmpty());
        // Three entries for 03/2024: the two fixed services plus entry 6, and none for client 2.
        QCOMPARE(linhas(QStringLiteral("CREFERENCIA = '03/2024'")), 3);  // the other client is not touched
        // 001 comes out at 160, that is 2 × 80: the fixed value is used per unit instead of the
        // catalogue's 150.
        QCOMPARE(valor(QStringLiteral("SELECT NVALOR FROM LANCAMENTOS_COBRANCA WHERE CCODREDUZIDO = 1 AND CCODSERVICO = '001'"))
                     .toDouble(),
                 160.0);
        // The entry found keeps its date and remark and is valued again; the one typed by hand
        // for a service that is not fixed stays.
        QCOMPARE(valor(QStringLiteral("SELECT NVALOR FROM LANCAMENTOS_COBRANCA WHERE NCONTROLE = 5")).toDouble(), 706.0);
        QCOMPARE(valor(QStringLiteral("SELECT CHISTORICO FROM LANCAMENTOS_COBRANCA WHERE NCONTROLE = 5")).toString(),
                 QStringLiteral("VALOR ANTIGO"));
        QCOMPARE(valor(QStringLiteral("SELECT NVALOR FROM LANCAMENTOS_COBRANCA WHERE NCONTROLE = 6")).toDouble(), 33.0);
        QCOMPARE(w->QueryLancamentos->recordCount(), 3);
        // 160 + 706 + 33 = 899, so the list is reread after the transport.
        QCOMPARE(w->total(), 160.0 + 706.0 + 33.0);
        // The progress bar is hidden again when the run ends.
        QVERIFY(!w->ProgressBar1->isVisible());
    }

    void transportMessages_data()
    {
        QTest::addColumn<QString>("fixos");
        QTest::addColumn<QStringList>("avisos");
        // A client with no fixed services gets only this warning and no entry.
        QTest::newRow("client without fixed services") << QString()
                                                      << QStringList{TFormMovLancamentoCobranca::msgSemFixos()};
        // Two lines of 003 still give one no-quote warning and 888 one unknown-service warning;
        // only the 001 line is written.
        QTest::newRow("each warning once, then the list")
            << QStringLiteral("(1, '003', 1, NULL), (1, '003', 2, NULL), (1, '888', 1, NULL), (1, '001', 1, NULL)")
            << QStringList{LancamentosCobranca::msgSemCotacao(), LancamentosCobranca::msgServicoNaoCadastrado()};
    }

    void transportMessages()
    {
        QFETCH(QString, fixos);
        QFETCH(QStringList, avisos);
        if (!fixos.isEmpty())
            fx->exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE, NVALOR) VALUES %1")
                         .arg(fixos));
        TFormMovLancamentoCobranca *w = abre();
        w->SomenteClienteAtual->trigger();
        // Only warnings are collected, in the order shown; the closing information is checked
        // apart.
        const QList<UiMessage> &m = (*scripted)->messages();
        QStringList avisados;
        for (const UiMessage &u : m)
            if (u.kind == MessageKind::Warning)
                avisados << u.text;
        QCOMPARE(avisados, avisos);
        if (!fixos.isEmpty()) {
            QCOMPARE(m.last().kind, MessageKind::Information);
            // The closing information gives the count as "3 lançamento(s) fixo(s) de 1 cliente(s)"
            // and names 888 with its reason.
            QVERIFY2(m.last().text.contains(QStringLiteral("3 lançamento(s) fixo(s) de 1 cliente(s)")), qPrintable(m.last().text));
            QVERIFY(m.last().text.contains(QStringLiteral("serviço 888 (serviço não cadastrado)")));
            // Only the 001 line became an entry; the 003 and 888 lines left nothing.
            QCOMPARE(linhas(QStringLiteral("CCODREDUZIDO = 1")), 1);
        }
    }

    // --- the notice ---

    void noticeOfTheWindowsClientAfterTheTransportOfEveryone()
    {
        // The inactive client 3 also has a fixed service, so its absence below shows the run skips
        // inactive clients.
        fx->exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE, NVALOR) VALUES "
                                "(1, '001', 2, NULL), (2, '002', 1, NULL), (3, '001', 1, NULL)"));
        TFormMovLancamentoCobranca *w = abre();
        // Running for every active client writes one entry for client 1 and one for client 2.
        w->TodosClientesAtivos->trigger();
        QCOMPARE(linhas(QStringLiteral("CREFERENCIA = '03/2024'")), 2);  // the inactive client has none
        // A pending entry is saved before the notice is read.
        w->QueryLancamentos->append();
        // The 002 entry is left unsaved; clicking Visualizar must save it first, or its 706 would
        // be missing from the total.
        w->QueryLancamentos->setFieldValue(QStringLiteral("CCODSERVICO"), QStringLiteral("002"));
        QStringList textos;
        (*scripted)->onDialog<report::ReportPreview>([&](report::ReportPreview &preview) {
            textos = preview.document().allTexts();
            preview.accept();
        });
        w->BitBtnVisualizar->click();
        QCOMPARE(w->QueryLancamentos->state(), DataSet::Browse);
        QVERIFY(textos.contains(QStringLiteral("ALFA COMERCIO LTDA")));
        QVERIFY(!textos.contains(QStringLiteral("BETA SERVICOS")));
        // 300 from 001 × 2 plus 706 from the new 002 entry. Client 2's entry belongs on its own
        // notice, not this one.
        QVERIFY(textos.contains(QStringLiteral("1.006,00")));  // 300 + 706
        // Client 1's due day 10, in the month after 03/2024, gives 10/04/2024.
        QVERIFY(textos.contains(QStringLiteral("Pagamento sem multa até o dia 10/04/2024")));
    }

    void noticeLayout()
    {
        // December entries: 3 × 150 = 450, plus 706, total 1.156,00. The due date 10/01/2025 falls
        // in the next year.
        fx->exec(QStringLiteral("INSERT INTO LANCAMENTOS_COBRANCA (NCONTROLE, CCODREDUZIDO, CCODSERVICO, CREFERENCIA, "
                                "NQUANTIDADE, NVALOR) VALUES (1, 1, '001', '12/2024', 3, 450), (2, 1, '002', '12/2024', 1, 706)"));
        // The office fields fill the header lines. The address and phones are joined into one
        // text, as the expected list shows.
        report::ReportOffice office;
        office.name = QStringLiteral("ESCRITORIO MODELO LTDA");
        office.address = QStringLiteral("Av. Central, 100");
        office.phones = QStringLiteral("(085) 3000-0000");
        office.postalLine = QStringLiteral("60000-000 - Fortaleza - CE");
        office.cnpj = QStringLiteral("07.526.557/0001-00");
        office.city = QStringLiteral("Fortaleza-CE");
        TQRNotCob nota(fx->db(), office);
        nota.abre(1, RefMonth::fromText(QStringLiteral("12/2024")));
        const report::ReportDocument doc = nota.layout();
        QCOMPARE(doc.pageCount(), 1);
        // The PDF is written only when QUINTOR_SCREENSHOTS names a folder.
        if (const QString pasta = qEnvironmentVariable("QUINTOR_SCREENSHOTS"); !pasta.isEmpty())
            QVERIFY(nota.ExportToPdf(QDir(pasta).filePath(QStringLiteral("aviso_cobranca.pdf"))));
        const QStringList t = doc.allTexts();
        for (const QString &esperado :
             {QStringLiteral("Av. Central, 100 - Fones: (085) 3000-0000"), QStringLiteral("60000-000 - Fortaleza - CE"),
              QStringLiteral("CNPJ: 07.526.557/0001-00"), QStringLiteral("Cliente:"), QStringLiteral("C.G.C.:"),
              QStringLiteral("07.526.557/0001-00"), QStringLiteral("C.G.F.:"), QStringLiteral("06.123.456-7"),
              QStringLiteral("Pagamento sem multa até o dia 10/01/2025"), QStringLiteral("CÓD"),
              QStringLiteral("DESCRIÇÃO DO SERVIÇO"), QStringLiteral("VR. ORIGINAL"), QStringLiteral("QUANT."),
              QStringLiteral("VR. SERVIÇO"), QStringLiteral("ESCRITA FISCAL"), QStringLiteral("150,00"),
              QStringLiteral("3,00"), QStringLiteral("450,00"), QStringLiteral("HONORARIOS"), QStringLiteral("706,00"),
              QStringLiteral("Valor Total dos Serviços:"), QStringLiteral("1.156,00"),
              QStringLiteral("Fortaleza-CE, 20 de março de 2024."),
              QStringLiteral("Assinatura do Responsável pela Empresa")})
            QVERIFY2(t.contains(esperado), qPrintable(esperado));
        QVERIFY(!t.contains(QStringLiteral("Bairro:")));
        QStringList concordancia;  // word-wrapped, one text per line
        // The agreement text is word-wrapped into one element per line; joined with spaces, the
        // lines must give back the whole text for the office name.
        for (const report::ReportElement *e : doc.pages.first().named(QStringLiteral("QRLabelConcordancia")))
            concordancia << e->text;
        QCOMPARE(concordancia.join(QLatin1Char(' ')), TQRNotCob::textoConcordancia(office.name));

        // The same report object is reopened for a month with no entries of client 1.
        nota.abre(1, RefMonth::fromText(QStringLiteral("01/2024")));
        QVERIFY(nota.layout().isEmpty());  // a month without entries prints nothing
    }

    // --- the dialog ---

    void dialogRefusesWhatCannotBeBilled_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("aviso");
        // All three client rows expect the same message, so an inactive client is refused just
        // like one that does not exist or has no code.
        const QString naoEncontrado = TFormDlgSelEmpresaCobranca::msgClienteNaoEncontrado();
        QTest::newRow("inactive client") << QStringLiteral("3") << QStringLiteral("03/2024") << naoEncontrado;
        QTest::newRow("unknown client") << QStringLiteral("77") << QStringLiteral("03/2024") << naoEncontrado;
        QTest::newRow("no code") << QString() << QStringLiteral("03/2024") << naoEncontrado;
        // Month 13 and an empty reference are checked by their opening words only.
        QTest::newRow("month 13") << QStringLiteral("1") << QStringLiteral("13/2024") << QString();
        QTest::newRow("empty reference") << QStringLiteral("1") << QString() << QString();
    }

    void dialogRefusesWhatCannotBeBilled()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, referencia);
        QFETCH(QString, aviso);
        TFormDlgSelEmpresaCobranca d(*fx->dm);
        showActive(&d);
        // The reference starts at the month of the fixed clock.
        QCOMPARE(d.MaskEditReferencia->text(), QStringLiteral("03/2024"));  // this month
        d.EditCodigo->setText(codigo);
        d.MaskEditReferencia->setText(referencia);
        d.BitBtnOK->click();
        // A refusal opens no billing window.
        QCOMPARE((*scripted)->dialogCount(), 0);  // no window opened
        QCOMPARE(mensagens().size(), 1);
        if (!aviso.isEmpty()) {
            QCOMPARE(mensagens().first(), aviso);
            // Focus goes to the box at fault: the code box for a client, the reference box
            // otherwise.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.EditCodigo));
        } else {
            QVERIFY2(mensagens().first().startsWith(QStringLiteral("Referência inválida"))
                         || mensagens().first().startsWith(QStringLiteral("Informe a referência")),
                     qPrintable(mensagens().first()));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.MaskEditReferencia));
        }
        // A refusal writes no entries at all.
        QCOMPARE(linhas(QString()), 0);
    }

    void dialogOpensTheWindowAndStaysForTheNextClient()
    {
        TFormDlgSelEmpresaCobranca d(*fx->dm);
        showActive(&d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Selecionar Cliente"));
        // OK is the default button, so Enter in the boxes confirms.
        QVERIFY(d.BitBtnOK->isDefault());
        d.EditCodigo->setText(QStringLiteral("2"));
        d.MaskEditReferencia->setText(QStringLiteral("11/2024"));
        QString legenda;
        (*scripted)->onDialog<TFormMovLancamentoCobranca>([&](TFormMovLancamentoCobranca &w) {
            legenda = w.windowTitle();
            QCOMPARE(w.cliente(), 2);
            QCOMPARE(w.referencia().slashed(), QStringLiteral("11/2024"));
            w.reject();
        });
        d.BitBtnOK->click();
        QCOMPARE(legenda, QStringLiteral("Cobrança de BETA SERVICOS Rerefência: 11/2024"));
        // The selection dialog stays open with the code selected, so the next client can be typed
        // over it.
        QVERIFY(d.isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.EditCodigo));
        QCOMPARE(d.EditCodigo->selectedText(), QStringLiteral("2"));
    }

    void codeBoxHoldsTheLargestClientCode()
    {
        {
            TFormDlgSelEmpresaCobranca d(*fx->dm);
            // With codes of one digit in the table, the box still allows 6 characters.
            QCOMPARE(d.EditCodigo->maxLength(), 6);
        }
        // An eight-digit code widens the box to 8 the next time the dialog is built.
        fx->exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CNOME, CSITUACAO) VALUES (12345678, 'OITO DIGITOS', 'A')"));
        TFormDlgSelEmpresaCobranca d(*fx->dm);
        showActive(&d);
        QCOMPARE(d.EditCodigo->maxLength(), 8);
        d.EditCodigo->setFocus();
        // The text is typed key by key: characters past the eighth are dropped, leaving
        // "12345678".
        typeText(d.EditCodigo, QStringLiteral("12345678x9"));
        QCOMPARE(d.EditCodigo->text(), QStringLiteral("12345678"));
        (*scripted)->onDialog<TFormMovLancamentoCobranca>([](TFormMovLancamentoCobranca &w) {
            QCOMPARE(w.cliente(), 12345678);
            w.reject();
        });
        d.BitBtnOK->click();
    }
};

QUINTOR_DB_TEST_MAIN(TestLancamentoCobranca)
#include "tst_lancamentocobranca.moc"
