// The quote window driven as a user drives it: it opens on a new quote, refuses the first
// save without a client and a collaborator, prices and writes items from their boxes, reads
// the stored status before every change, approves, closes and cancels through "Opções >>",
// deletes, finds quotes by client name, asks before losing typing; and the quote report.
#include "EscritorioOrcamentos.h"
#include "UiTestHelpers.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/ServerClock.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/ScriptedUi.h"
#include "framework/TNumberEdit.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportRenderer.h"
#include "workflow/TFormDlgPesqOrcamento.h"
#include "workflow/TFormMovOrcamento.h"
#include "workflow/TFormRelOrcamento.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quintor;
using namespace quintor::test;

// Qt Test runs each private slot as one test; init rebuilds the office data, logs in a fully
// entitled user and starts a fresh scripted UI before every test, and cleanup tears the window
// down and fails the test if the script reports problems.
class TestTelaOrcamento : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fx;
    // Holds the queued answers and the captured messages for one test; init creates it, and
    // endScript consumes it in cleanup.
    std::unique_ptr<ScopedScriptedUi> scripted;
    // Owned here so cleanup can cancel pending edits on the window under test; each call to abre
    // replaces it, destroying any earlier window.
    std::unique_ptr<TFormMovOrcamento> form;

    // Builds a new window on the fixture's data module and shows it through showActive; tests then
    // compare QApplication::focusWidget, which only reports a widget of an active window.
    TFormMovOrcamento *abre()
    {
        form = std::make_unique<TFormMovOrcamento>(*fx->dm);
        showActive(form.get());
        return form.get();
    }
    // Reads what the database actually stored, as opposed to what the window shows.
    QVariant valor(const QString &sql) { return scalar(sql, fx->db()); }
    // Valid only after init has created scripted.
    ScriptedUi &ui() { return **scripted; }
    // Replaces every user with GER01 alone, gives it one permission row on this window's
    // transaction with the given rights string, and logs in as it; the string init passes is the
    // one under which the other tests can insert, change and approve.
    void comDireitos(const QString &direitos)
    {
        fx->clearUsers();
        fx->addUser({QStringLiteral("GER01"), QStringLiteral("gerente")});
        fx->addPermUser(QStringLiteral("GER01"), TFormMovOrcamento::transacao(), QStringLiteral("1"),
            QStringLiteral("G1"), direitos);
        fx->loginAs(QStringLiteral("GER01"));
    }
    // A saved new quote of client 10 and collaborator 1, its first item waiting.
    TFormMovOrcamento *novoOrcamentoGravado()
    {
        TFormMovOrcamento *f = abre();
        f->QueryOrcamento->setFieldValue(QStringLiteral("CCODREDUZIDO"), 10);
        f->QueryOrcamento->setFieldValue(QStringLiteral("CCODCOLABORADOR"), 1);
        // A refused save returns null, so callers QVERIFY the pointer and stop instead of
        // dereferencing it.
        if (!f->Gravar())
            return nullptr;
        return f;
    }
    // Return is what triggers the catalogue lookup: in itemsArePricedFromTheCatalogueAndWritten it
    // fills quantity, price and service and moves focus to EditQtd.
    void digitaCodigo(TFormMovOrcamento *f, const QString &codigo)
    {
        replaceText(f->EditCodigoServico, codigo);
        QTest::keyClick(f->EditCodigoServico, Qt::Key_Return);
    }
    // applyText commits the typed number without a key press, so nothing else fires; on
    // EditDesconto, Return would also write the item.
    void digita(TNumberEdit *e, const QString &texto)
    {
        replaceText(e, texto);
        e->applyText();
    }
    // Walks every loaded item row by index without moving the current record; after an item of 3 ×
    // 100 at 10 it returns {"270"}.
    QStringList colunaItens(TFormMovOrcamento *f, const QString &campo)
    {
        QStringList out;
        // The field is dereferenced unchecked, so campo must name a column of QueryItens.
        const int i = f->QueryItens->fieldByName(campo)->index();
        for (int row = 0; row < f->QueryItens->recordCount(); ++row)
            out << f->QueryItens->valueAt(row, i).toString();
        return out;
    }

private Q_SLOTS:
    // One fixture serves the whole test case; per-test data comes from init.
    void initTestCase() { fx = std::make_unique<ScreenFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    // Runs before every test; the scripted UI is made last, so the messages each test counts are
    // only its own.
    void init()
    {
        escritorioDeOrcamentos(*fx);
        comDireitos(QStringLiteral("TTT"));
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        // Drops any fixed test time so it cannot reach the next test.
        LocalClock::clearTestTime();
        // The header edit and any pending item are cancelled, and the window is hidden rather than
        // closed, because closing with pending typing asks a question (see
        // closingWithUnsavedTypingAsks).
        if (form) {
            form->QueryOrcamento->cancel();
            form->CancelarItem();
            form->hide();
        }
        form.reset();
        // Any problems endScript reports fail the test, joined with "; ".
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    // --- opening ---

    void opensOnANewQuote()
    {
        // The clock is fixed so the default quote date can be compared exactly with 5 March 2024,
        // 09:30.
        ScopedTestTime relogio(momento(2024, 3, 5, 9, 30));
        TFormMovOrcamento *f = abre();
        // A fresh window starts inserting, stamped with the logged-in operator and the clock time,
        // and shows "Aberto".
        QCOMPARE(f->QueryOrcamento->state(), DataSet::Insert);
        QCOMPARE(f->windowTitle(), QStringLiteral("Orçamento/Processo No."));
        QCOMPARE(f->LabelStatus->text(), QStringLiteral("Aberto"));
        QCOMPARE(f->QueryOrcamento->fieldValue(QStringLiteral("COPERADOR")).toString(), QStringLiteral("GER01"));
        QCOMPARE(
            f->QueryOrcamento->fieldValue(QStringLiteral("DDATAORCAMENTO")).toDateTime(), momento(2024, 3, 5, 9, 30));
        QVERIFY(f->DBCheckLancaCobranca->isChecked());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBEditCliente));
        QVERIFY(f->BitBtnGravar->isEnabled());
        // Search, delete and approve stay off while the quote is not yet saved.
        QVERIFY(!f->BitBtnPesquisar->isEnabled());
        QVERIFY(!f->BitBtnDeletar->isEnabled());
        QVERIFY(!f->Aprovar1->isEnabled());
        QStringList botoes;
        // Captions are compared in order, accelerators and F-key prefixes included.
        for (QPushButton *b : {f->BitBtnIncluir, f->BitBtnAlterar, f->BitBtnGravar, f->BitBtnCancelar,
                 f->BitBtnPesquisar, f->BitBtnImprimir, f->BitBtnDeletar, f->BitBtnOpcoes, f->BitBtnFechar})
            botoes << b->text();
        QCOMPARE(botoes,
            (QStringList {QStringLiteral("F3 &Incluir"), QStringLiteral("F4 &Alterar"), QStringLiteral("F5 &Gravar"),
                QStringLiteral("F6 &Cancelar"), QStringLiteral("F7 &Pesquisar"), QStringLiteral("Im&primir"),
                QStringLiteral("Deletar"), QStringLiteral("Opções >>"), QStringLiteral("&Fechar")}));
        QStringList opcoes;
        // Separators are skipped; note the trailing space in "Aprovar ".
        for (QAction *a : f->MenuOpcoes->actions()) {
            if (!a->isSeparator())
                opcoes << a->text();
        }
        QCOMPARE(opcoes,
            (QStringList {QStringLiteral("Aprovar "), QStringLiteral("Encerrar"), QStringLiteral("Cancelar"),
                QStringLiteral("Arquivar"), QStringLiteral("Re-Abrir")}));
        // The item menu works by key: Insert adds an item, Shift+Delete deletes one.
        QCOMPARE(f->IncluirItem1->shortcut(), QKeySequence(Qt::Key_Insert));
        QCOMPARE(f->DeletarItem1->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    }

    // A user with no permission row for this transaction gets every Can flag false, and the window
    // does not even start in Insert.
    void withoutAPermissionRowNothingIsAllowed()
    {
        fx->clearUsers();
        fx->addUser({QStringLiteral("AUX01"), QStringLiteral("auxiliar")});
        fx->loginAs(QStringLiteral("AUX01"));
        // The helper stores a quote by number and status with items given as service code,
        // quantity, unit price and a fourth value.
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"), {{QStringLiteral("001"), 1, 1, 0}});
        TFormMovOrcamento *f = abre();
        QVERIFY(!f->CanInsert && !f->CanAltera && !f->CanDelete);
        QVERIFY(!f->QueryOrcamento->isEditing());
        f->abreOrcamento(QStringLiteral("0000012024"));
        for (QPushButton *b : {f->BitBtnIncluir, f->BitBtnAlterar, f->BitBtnDeletar})
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
        QVERIFY(!f->Aprovar1->isEnabled());
        QVERIFY(!f->IncluirItem1->isEnabled());
        // Alterar and IncluirItem are called directly, past the disabled buttons, to show the
        // methods themselves refuse.
        f->Alterar();
        f->IncluirItem();
        QVERIFY(!f->QueryOrcamento->isEditing());
        QCOMPARE(f->estadoItem(), TFormMovOrcamento::EstadoItem::Nenhum);
    }

    // --- the first save ---

    void theFirstSaveNeedsAClientAndACollaborator_data()
    {
        // Each row sets client and collaborator; the expected message is the single one shown, and
        // an empty message means the save must succeed.
        QTest::addColumn<QVariant>("cliente");
        QTest::addColumn<QVariant>("colaborador");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem cliente") << QVariant() << QVariant(1) << QString::fromUtf8(kMsgClienteObrigatorio);
        // A client code with no record counts as missing and gets the same message as no client.
        QTest::newRow("cliente inexistente")
            << QVariant(999) << QVariant(1) << QString::fromUtf8(kMsgClienteObrigatorio);
        QTest::newRow("sem colaborador") << QVariant(10) << QVariant() << QString::fromUtf8(kMsgColaboradorObrigatorio);
        QTest::newRow("completo") << QVariant(10) << QVariant(1) << QString();
    }
    void theFirstSaveNeedsAClientAndACollaborator()
    {
        QFETCH(QVariant, cliente);
        QFETCH(QVariant, colaborador);
        QFETCH(QString, mensagem);
        ScopedTestTime relogio(momento(2024, 12, 31, 18, 0));
        TFormMovOrcamento *f = abre();
        f->QueryOrcamento->setFieldValue(QStringLiteral("CCODREDUZIDO"), cliente);
        f->QueryOrcamento->setFieldValue(QStringLiteral("CCODCOLABORADOR"), colaborador);
        const bool gravou = f->Gravar();
        // Gravar's result must agree with whether a message is expected.
        QCOMPARE(gravou, mensagem.isEmpty());
        if (!gravou) {
            QCOMPARE(ui().messageTexts(), QStringList {mensagem});
            QCOMPARE(f->QueryOrcamento->state(), DataSet::Insert);
            // A refused save writes nothing, not even a row in SEQUENCIAIS.
            QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO")).toInt(), 0);
            QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM SEQUENCIAIS")).toInt(), 0);
            return;
        }
        // The first number is 0000012024 and ends in the clock's year, 2024; the window title then
        // carries it.
        QCOMPARE(f->numeroAtual(), QStringLiteral("0000012024"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Orçamento/Processo No.0000012024"));
        // Stored status is "A", shown as "Aberto"; the default-checked billing box is stored as
        // "S".
        QCOMPARE(valor(QStringLiteral("SELECT CSTATUS FROM ORCAMENTO")).toString(), QStringLiteral("A"));
        QCOMPARE(valor(QStringLiteral("SELECT CLANCACOBRANCA FROM ORCAMENTO")).toString(), QStringLiteral("S"));
        // Items follow at once.
        QCOMPARE(f->estadoItem(), TFormMovOrcamento::EstadoItem::Novo);
        QVERIFY(f->EditCodigoServico->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->EditCodigoServico));
    }

    // Return in the remarks field saves the quote as Gravar does, here with collaborator 2 instead
    // of 1.
    void enterInTheRemarksSavesAndTheQuotePrints()
    {
        ScopedTestTime relogio(momento(2024, 6, 3));
        TFormMovOrcamento *f = abre();
        f->QueryOrcamento->setFieldValue(QStringLiteral("CCODREDUZIDO"), 10);
        f->QueryOrcamento->setFieldValue(QStringLiteral("CCODCOLABORADOR"), 2);
        f->DBEditObservacoes->setFocus();
        typeText(f->DBEditObservacoes, QStringLiteral("Trazer as certidões"));
        QTest::keyClick(f->DBEditObservacoes, Qt::Key_Return);
        QCOMPARE(f->numeroAtual(), QStringLiteral("0000012024"));
        QCOMPARE(valor(QStringLiteral("SELECT COBSERVACOES FROM ORCAMENTO")).toString(),
            QStringLiteral("Trazer as certidões"));
        // The save opens a new item; dropping it leaves the window in a state where Imprimir is
        // enabled.
        f->CancelarItem();
        QVERIFY(f->BitBtnImprimir->isEnabled());
        QStringList texts;
        // The handler is registered before the click; it copies every text of the preview and
        // accepts it, so the click returns.
        ui().onDialog<report::ReportPreview>([&](report::ReportPreview &preview) {
            texts = preview.document().allTexts();
            preview.accept();
        });
        QTest::mouseClick(f->BitBtnImprimir, Qt::LeftButton);
        // The printed quote carries the client's name, collaborator 2's name and the remarks just
        // saved.
        QVERIFY(texts.contains(QStringLiteral("ALFA COMERCIO LTDA")));
        QVERIFY(texts.contains(QStringLiteral("JOAO LIMA")));
        QVERIFY(texts.contains(QStringLiteral("Trazer as certidões")));
    }

    // --- items ---

    void itemsArePricedFromTheCatalogueAndWritten()
    {
        // Null means the first save was refused; QVERIFY stops there.
        TFormMovOrcamento *f = novoOrcamentoGravado();
        QVERIFY(f);
        digitaCodigo(f, QStringLiteral("001"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->EditQtd));
        QCOMPARE(f->EditQtd->value(), 1.0);
        // Code 001 fills quantity 1, price 1500 and the service name from the catalogue.
        QCOMPARE(f->EditUnitario->value(), 1500.0);
        QCOMPARE(f->ComboServico->currentText(), QStringLiteral("ABERTURA DE EMPRESA"));
        digita(f->EditQtd, QStringLiteral("3"));
        digita(f->EditUnitario, QStringLiteral("100"));
        replaceText(f->EditDesconto, QStringLiteral("10"));
        QTest::keyClick(f->EditDesconto, Qt::Key_Return);  // writes the item and starts the next
        // Total = 3 × 100 less 10 percent = 270; the total box shows it with a decimal comma,
        // "270,00".
        QCOMPARE(colunaItens(f, QStringLiteral("NTOTAL")), QStringList {QStringLiteral("270")});
        QCOMPARE(f->DBEditTotal->text(), QStringLiteral("270,00"));
        // After writing, a new item is already open for the next code.
        QCOMPARE(f->estadoItem(), TFormMovOrcamento::EstadoItem::Novo);

        // A code the catalogue does not have.
        digitaCodigo(f, QStringLiteral("999"));
        QCOMPARE(ui().messageTexts(), QStringList {QString::fromUtf8(kMsgServicoNaoCadastrado)});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->EditCodigoServico));
        // An unknown code shows one message and puts focus back on the code with its text
        // selected, ready to retype.
        QCOMPARE(f->EditCodigoServico->selectedText(), QStringLiteral("999"));

        // A service priced in a currency.
        digitaCodigo(f, QStringLiteral("003"));
        // Code 003 comes out at 706; writing it gives item 2 and a stored total of 270 + 706 =
        // 976.
        QCOMPARE(f->EditUnitario->value(), 706.0);
        QVERIFY(f->GravarItem());
        // Items are numbered 1 and 2 in the order written.
        QCOMPARE(colunaItens(f, QStringLiteral("NITEM")), (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(valor(QStringLiteral("SELECT NTOTALORCAMENTO FROM ORCAMENTO")).toDouble(), 976.0);

        // Without a service the pending item is dropped, never written.
        f->IncluirItem();
        // With no service chosen, Return in the discount box moves focus to the service combo, and
        // GravarItem still returns true while writing no row: the count stays 2.
        QTest::keyClick(f->EditDesconto, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->ComboServico));
        QVERIFY(f->GravarItem());
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO_ITENS")).toInt(), 2);
    }

    void itemChecksBeforeWriting_data()
    {
        // Each row breaks one rule, a discount outside 0..100 or a negative quantity or price, and
        // expects exactly one message with no item row written.
        QTest::addColumn<QString>("qtd");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("desconto acima de 100") << "1"
                                               << "10"
                                               << "101" << QString::fromUtf8(kMsgDescontoInvalido);
        QTest::newRow("desconto negativo") << "1"
                                           << "10"
                                           << "-1" << QString::fromUtf8(kMsgDescontoInvalido);
        QTest::newRow("quantidade negativa") << "-1"
                                             << "10"
                                             << "0" << QString::fromUtf8(kMsgValorNegativo);
        QTest::newRow("preço negativo") << "1"
                                        << "-10"
                                        << "0" << QString::fromUtf8(kMsgValorNegativo);
    }
    void itemChecksBeforeWriting()
    {
        QFETCH(QString, qtd);
        QFETCH(QString, preco);
        QFETCH(QString, desconto);
        QFETCH(QString, mensagem);
        TFormMovOrcamento *f = novoOrcamentoGravado();
        QVERIFY(f);
        // Service 002 is looked up first so the item is priced before the bad values are typed
        // over it.
        digitaCodigo(f, QStringLiteral("002"));
        digita(f->EditQtd, qtd);
        digita(f->EditUnitario, preco);
        digita(f->EditDesconto, desconto);
        QVERIFY(!f->GravarItem());
        QCOMPARE(ui().messageTexts(), QStringList {mensagem});
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO_ITENS")).toInt(), 0);
    }

    // Three stored items are 1, 2 and 3; rewriting item 1 gives it the next number, so the list
    // reads 2, 3, 4.
    void anEditedItemMovesToTheEnd()
    {
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"),
            {{QStringLiteral("001"), 1, 1500, 0}, {QStringLiteral("002"), 1, 180.5, 0},
                {QStringLiteral("005"), 1, 300, 0}});
        TFormMovOrcamento *f = abre();
        // Cancelar leaves the Insert that every new window starts in, before a stored quote is
        // opened.
        f->Cancelar();
        f->abreOrcamento(QStringLiteral("0000012024"));
        f->QueryItens->first();
        f->AlterarItem();
        QCOMPARE(f->EditCodigoServico->text(), QStringLiteral("001"));
        digita(f->EditQtd, QStringLiteral("2"));
        QVERIFY(f->GravarItem());
        QCOMPARE(colunaItens(f, QStringLiteral("NITEM")),
            (QStringList {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
        // The current row is the rewritten item, now number 4.
        QCOMPARE(f->QueryItens->fieldValue(QStringLiteral("NITEM")).toInt(), 4);
        // Total = 2 × 1500 + 180.5 + 300 = 3480.5.
        QCOMPARE(valor(QStringLiteral("SELECT NTOTALORCAMENTO FROM ORCAMENTO")).toDouble(), 3000 + 180.5 + 300);
    }

    // The status in the database, not the one on screen, decides each change, and the label
    // follows the stored value.
    void everyChangeReadsTheStoredStatusFirst()
    {
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"), {{QStringLiteral("001"), 1, 1, 0}});
        TFormMovOrcamento *f = abre();
        f->Cancelar();
        f->abreOrcamento(QStringLiteral("0000012024"));
        QCOMPARE(f->LabelStatus->text(), QStringLiteral("Aberto"));
        // Another workstation approves it while this one shows it open.
        fx->exec(QStringLiteral("UPDATE ORCAMENTO SET CSTATUS = 'P'"));
        // Alterar rereads 'P', refuses with a message and relabels the quote "Aprovado".
        f->Alterar();
        QVERIFY(!f->QueryOrcamento->isEditing());
        QCOMPARE(f->LabelStatus->text(), QStringLiteral("Aprovado"));
        fx->exec(QStringLiteral("UPDATE ORCAMENTO SET CSTATUS = 'E'"));
        // Each of the three item actions rereads 'E' and refuses; with Alterar's refusal that
        // makes four identical messages.
        f->IncluirItem();
        f->AlterarItem();
        f->DeletarItem();
        QCOMPARE(ui().messageTexts(), QStringList(4, QString::fromUtf8(kMsgNaoAlteravel)));
        QCOMPARE(f->estadoItem(), TFormMovOrcamento::EstadoItem::Nenhum);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO_ITENS")).toInt(), 1);
        QCOMPARE(f->LabelStatus->text(), QStringLiteral("Encerrado"));
    }

    // --- "Opções >>" ---

    void approveCloseAndCancelThroughTheOptions()
    {
        // One item of service 001 in an open quote.
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"), {{QStringLiteral("001"), 1, 1, 0}});
        TFormMovOrcamento *f = abre();
        f->Cancelar();
        f->abreOrcamento(QStringLiteral("0000012024"));
        QVERIFY(f->Aprovar1->isEnabled());
        // Only approve and cancel are offered while the quote is open.
        QVERIFY(!f->Encerrar1->isEnabled());
        QVERIFY(f->CancelarOrcamento1->isEnabled());

        // Answering No to the approval question leaves the stored status at "A".
        ui().answer(QMessageBox::No);
        f->Aprovar1->trigger();
        QCOMPARE(valor(QStringLiteral("SELECT CSTATUS FROM ORCAMENTO")).toString(), QStringLiteral("A"));
        ui().answer(QMessageBox::Yes);
        f->Aprovar1->trigger();
        QCOMPARE(f->LabelStatus->text(), QStringLiteral("Aprovado"));
        // Approval of service 001 creates three PROCESSOS rows.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PROCESSOS")).toInt(), 3);
        QVERIFY(!f->Aprovar1->isEnabled());
        QVERIFY(f->Encerrar1->isEnabled());

        // With three steps unfinished, Encerrar only reports them (message 2) and asks nothing, so
        // no answer is queued.
        f->Encerrar1->trigger();  // three steps are open: no question
        // Every process gets a finish date, so the next Encerrar asks and then closes the quote.
        fx->exec(QStringLiteral("UPDATE PROCESSOS SET DDATAFINALIZACAO = %1")
                     .arg(SqlDialect::of(fx->db()).dateLiteral(QDate(2024, 3, 9))));
        ui().answer(QMessageBox::Yes);
        f->Encerrar1->trigger();
        QCOMPARE(f->LabelStatus->text(), QStringLiteral("Encerrado"));

        ui().answer(QMessageBox::Yes);
        f->CancelarOrcamento1->trigger();
        QCOMPARE(f->LabelStatus->text(), QStringLiteral("Cancelado"));
        QVERIFY(!f->CancelarOrcamento1->isEnabled());
        // Cancelling after closing leaves the three process rows in place.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PROCESSOS")).toInt(), 3);

        const QList<UiMessage> &m = ui().messages();
        // Five messages: two approval questions, the pending report, the close question and the
        // cancel question; both approval and cancel questions default to No.
        QCOMPARE(m.size(), 5);
        QCOMPARE(m.at(0).text, QString::fromUtf8(kMsgConfirmaAprovacao));
        QCOMPARE(m.at(0).defaultButton, QMessageBox::No);
        QCOMPARE(m.at(2).text, QStringLiteral("Existe(m) 3 procedimentos pendentes."));
        QCOMPARE(m.at(3).text, QString::fromUtf8(kMsgConfirmaEncerramento));
        QCOMPARE(m.at(4).text, QString::fromUtf8(kMsgConfirmaCancelamento));
        QCOMPARE(m.at(4).defaultButton, QMessageBox::No);
    }

    void approvalStopsAtAServiceWithoutProcedures()
    {
        // Service 005 has no procedures to create a process from.
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"),
            {{QStringLiteral("001"), 1, 1, 0}, {QStringLiteral("005"), 1, 1, 0}});
        TFormMovOrcamento *f = abre();
        f->Cancelar();
        f->abreOrcamento(QStringLiteral("0000012024"));
        // Approval stops at that service with one message naming it, and no processes are created
        // even for 001; the quote stays "Aberto".
        f->Aprovar();
        QCOMPARE(ui().messageTexts(),
            QStringList {QStringLiteral(
                "O Serviço: CONSULTORIA AVULSA\nnão possui procedimento cadastrado para criar o processo.")});
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PROCESSOS")).toInt(), 0);
        QCOMPARE(f->LabelStatus->text(), QStringLiteral("Aberto"));
    }

    void deletingAQuote()
    {
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"), {{QStringLiteral("001"), 1, 1, 0}});
        orcamento(*fx, QStringLiteral("0000022024"), QStringLiteral("P"), {{QStringLiteral("001"), 1, 1, 0}});
        TFormMovOrcamento *f = abre();
        f->Cancelar();
        f->abreOrcamento(QStringLiteral("0000012024"));
        ui().answer(QMessageBox::Yes);
        // Yes deletes quote 1 and its item; the one item left belongs to quote 2.
        f->Deletar();
        QCOMPARE(f->numeroAtual(), QString());
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO_ITENS")).toInt(), 1);
        f->abreOrcamento(QStringLiteral("0000022024"));
        // Quote 2 has status "P", so delete refuses with a message before asking; the only
        // question seen is the first message, defaulting to No.
        f->Deletar();  // refused before any question
        QCOMPARE(ui().messages().last().text, QString::fromUtf8(kMsgNaoAlteravel));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO")).toInt(), 1);
        QCOMPARE(ui().messages().first().text, QString::fromUtf8(kMsgDeletaOrcamento));
        QCOMPARE(ui().messages().first().defaultButton, QMessageBox::No);
    }

    // --- search, closing ---

    void theSearchFindsByTheStartOfTheClientName()
    {
        // The sixth value is the client code: quote 1 goes to client 10, quote 2 to client 11.
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"), {{QStringLiteral("001"), 1, 1500, 0}}, 10);
        orcamento(*fx, QStringLiteral("0000022024"), QStringLiteral("P"), {{QStringLiteral("002"), 1, 180.5, 0}}, 11);
        // Saved by an older program without a collaborator: no search finds it.
        fx->exec(QStringLiteral(
            "INSERT INTO ORCAMENTO (CNUMORCAMENTO, CCODREDUZIDO, CSTATUS) VALUES ('0000032024', 10, 'A')"));
        TFormMovOrcamento *f = abre();
        f->Cancelar();
        // The dialog opens on client 10's quote; typing "be" is turned to upper case and moves to
        // quote 2, whose status text reads "Aprovado".
        ui().onDialog<TFormDlgPesqOrcamento>([&](TFormDlgPesqOrcamento &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Pesquisar Orçamentos"));
            QCOMPARE(d.QueryPesq->recordCount(), 2);
            QCOMPARE(d.QueryPesq->fieldValue(QStringLiteral("CCODREDUZIDO")).toInt(), 10);
            d.EditNome->setFocus();
            typeText(d.EditNome, QStringLiteral("be"));
            QCOMPARE(d.EditNome->text(), QStringLiteral("BE"));
            QCOMPARE(d.QueryPesq->fieldValue(QStringLiteral("CNUMORCAMENTO")).toString(), QStringLiteral("0000022024"));
            QCOMPARE(d.QueryPesq->fieldValue(QStringLiteral("CSTATUSTEXTO")).toString(), QStringLiteral("Aprovado"));
            QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        });
        // Pesquisar opens the dialog handled above; after OK the window loads the chosen quote
        // with its one item.
        f->Pesquisar();
        QCOMPARE(f->numeroAtual(), QStringLiteral("0000022024"));
        QCOMPARE(f->LabelStatus->text(), QStringLiteral("Aprovado"));
        QCOMPARE(f->QueryItens->recordCount(), 1);
    }

    void closingWithUnsavedTypingAsks()
    {
        TFormMovOrcamento *f = abre();
        f->DBEditFormaPagamento->setFocus();
        typeText(f->DBEditFormaPagamento, QStringLiteral("À vista"));
        // updateRecord pushes the typed text into the record so the window counts it as unsaved.
        f->QueryOrcamento->updateRecord();
        // Cancel keeps the window open and still editing; No then closes it without writing a
        // quote.
        ui().answer(QMessageBox::Cancel);
        f->close();
        QVERIFY(f->isVisible());
        QVERIFY(f->QueryOrcamento->isEditing());
        ui().answer(QMessageBox::No);
        f->close();
        QVERIFY(!f->isVisible());
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO")).toInt(), 0);
        // The question's title number is empty because the quote was never saved.
        QCOMPARE(ui().messages().first().text, QStringLiteral("Salvar as alterações do Orçamento/Processo No.?"));
        // A new quote nobody typed in closes without a question.
        form.reset();
        // A new window no one typed in closes without asking, so the message count stays at 2.
        TFormMovOrcamento *g = abre();
        g->close();
        QVERIFY(!g->isVisible());
        QCOMPARE(ui().messages().size(), 2);
    }

    // QUINTOR_SHOTS=<folder>: pictures of the window and the search dialog, to look at.
    void picturesWhenAsked()
    {
        // Pictures are taken only when QUINTOR_SHOTS names a folder; otherwise the test is
        // skipped.
        const QString pasta = qEnvironmentVariable("QUINTOR_SHOTS");
        if (pasta.isEmpty())
            QSKIP("set QUINTOR_SHOTS to a folder to get the pictures");
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"),
            {{QStringLiteral("001"), 1, 1500, 0}, {QStringLiteral("002"), 1, 180.5, 0},
                {QStringLiteral("003"), 2, 706, 10}});
        TFormMovOrcamento *f = abre();
        f->Cancelar();
        f->abreOrcamento(QStringLiteral("0000012024"));
        // The window is captured with a pending item of code 005 typed in, then that item is
        // dropped.
        f->IncluirItem();
        digitaCodigo(f, QStringLiteral("005"));
        // Lets the event loop run before grab captures the window.
        QTest::qWait(50);
        f->grab().save(pasta + QStringLiteral("/orcamento.png"));
        f->CancelarItem();
        // The search dialog is built straight on the database, outside the quote window.
        TFormDlgPesqOrcamento pesquisa(fx->db());
        pesquisa.show();
        QTest::qWait(50);
        pesquisa.grab().save(pasta + QStringLiteral("/pesqorcamento.png"));
    }

    // --- the report ---

    void theReportGroupsServicesThenTaxes()
    {
        // Items are stored out of order; the report still groups 001 (1500) and 005 (300) under
        // "Serviços" with subtotal 1.800,00, then 002 (180.50) and 004 (10) under "Taxas" with
        // 190,50, and a grand total of 1.990,50.
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"),
            {{QStringLiteral("002"), 1, 180.5, 0}, {QStringLiteral("001"), 1, 1500, 0},
                {QStringLiteral("005"), 1, 300, 0}, {QStringLiteral("004"), 1, 10, 0}});
        report::ReportOffice escritorio;
        escritorio.name = QStringLiteral("LUMIVALE ASSESSORIA CONTÁBIL LTDA");
        escritorio.city = QStringLiteral("Fortaleza-CE");
        TFormRelOrcamento rel(fx->db(), escritorio);
        QVERIFY(rel.abre(QStringLiteral("0000012024")));
        const report::ReportDocument doc = rel.layout();
        const QStringList texts = doc.allTexts();
        // Order is checked by first index in the report's texts; indexOf gives -1 for a missing
        // text, so the first check makes sure the heading exists.
        const auto pos = [&texts](const QString &t) { return texts.indexOf(t); };
        QVERIFY(pos(QStringLiteral("Serviços")) >= 0);
        QVERIFY(pos(QStringLiteral("Serviços")) < pos(QStringLiteral("ABERTURA DE EMPRESA")));
        QVERIFY(pos(QStringLiteral("ABERTURA DE EMPRESA")) < pos(QStringLiteral("CONSULTORIA AVULSA")));
        QVERIFY(pos(QStringLiteral("CONSULTORIA AVULSA")) < pos(QStringLiteral("1.800,00")));
        QVERIFY(pos(QStringLiteral("1.800,00")) < pos(QStringLiteral("Taxas")));
        QVERIFY(pos(QStringLiteral("Taxas")) < pos(QStringLiteral("TAXA DA JUNTA COMERCIAL")));
        QVERIFY(pos(QStringLiteral("TAXA DA JUNTA COMERCIAL")) < pos(QStringLiteral("190,50")));
        QCOMPARE(int(texts.count(QStringLiteral("Serviços"))), 1);
        // Each of the two groups ends with its own "sub-total >" line.
        QCOMPARE(int(texts.count(QStringLiteral("sub-total >"))), 2);
        QVERIFY(pos(QStringLiteral("VALOR TOTAL A PAGAR DOS SERVIÇOS + TAXAS >>>")) < pos(QStringLiteral("1.990,50")));
        QVERIFY(texts.contains(QStringLiteral("Fortaleza-CE, 5 de março de 2024.")));
        QVERIFY(texts.contains(QStringLiteral("Assinatura  Contratado: ____________________________________________")));
        QVERIFY(texts.contains(QStringLiteral("12.345.678/0001-95")));
        QVERIFY(texts.contains(QStringLiteral("Sr. Carlos")));
        // Documentos joins the required documents of the items, each preceded by a space, repeats
        // kept.
        QCOMPARE(rel.Documentos,
            QStringLiteral(
                " Contrato social Contrato social RG e CPF dos sócios Comprovante de endereço Contrato social"));
    }

    void theReportPrintsToPdf()
    {
        // The PDF is read back through pdftotext, so the test is skipped where that tool is
        // missing.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        orcamento(*fx, QStringLiteral("0000012024"), QStringLiteral("A"),
            {{QStringLiteral("001"), 1, 1500, 0}, {QStringLiteral("002"), 1, 180.5, 0}});
        report::ReportOffice escritorio;
        escritorio.city = QStringLiteral("Fortaleza-CE");
        TFormRelOrcamento rel(fx->db(), escritorio);
        QVERIFY(rel.abre(QStringLiteral("0000012024")));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("orcamento.pdf"));
        // Items 1500 and 180.5 give a total of 1.680,50 in the PDF.
        QVERIFY(report::ReportRenderer::writePdf(rel.layout(), pdf));
        // A copy of the PDF goes to the pictures folder when one is set.
        if (!qEnvironmentVariableIsEmpty("QUINTOR_SHOTS"))
            QFile::copy(pdf, qEnvironmentVariable("QUINTOR_SHOTS") + QStringLiteral("/orcamento.pdf"));
        QProcess p;
        // -layout keeps lines together and "-" sends the text to standard output; the wait is at
        // most 30 seconds.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char *t : {"ORÇAMENTO", "DOCUMENTOS NECESSÁRIOS", "1.680,50", "Fortaleza-CE, 5 de março de 2024.",
                 "Não aceito e não autorizo a execução do(s) serviços"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    }
};

QUINTOR_DB_TEST_MAIN(TestTelaOrcamento)
#include "tst_telaorcamento.moc"
