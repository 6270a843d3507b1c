// The protocol register: numbering per year of the server clock (a cancelled insert leaves a
// gap, a counter that fails stops the insert), the values of a new protocol (the office's
// name cut to the sender column), the number filter of the list page, the search by period
// and texts (dates read before the list is touched, texts matched literally and without
// case), the boxes that pass the focus on, the commands held while a protocol is typed, the
// sheet with its two copies, and the list by number range.
#include "ScreenFixture.h"
#include "UiTestHelpers.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/ServerClock.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBMemo.h"
#include "framework/ScriptedUi.h"
#include "framework/report/ReportPreview.h"
#include "report/ReportRenderer.h"
#include "workflow/ProtocoloRegras.h"
#include "workflow/TFormDlgFiltroRelacaoProtocolos.h"
#include "workflow/TFormDlgLocalizarProtocolo.h"
#include "workflow/TFormEmissaoProtocolo.h"
#include "workflow/TFormMovProtocolo.h"
#include "workflow/TFormRelRelacaoProtocolos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

using namespace quintor;
using namespace quintor::test;
using quintor::report::ReportPreview;

namespace {

// Longer than the 30 characters the new-protocol test expects in ORIGEM, so it also checks the cut
// and the upper-casing.
const QString kEscritorio = QStringLiteral("Lumivale Assessoria Contábil Ltda");  // 33 characters

// Hour 10:00 unless given; used both to set the test clock and to write protocol moments.
QDateTime momento(int ano, int mes, int dia, int hora = 10, int minuto = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto));
}

// NUMERO of every loaded row in the dataset's order, so one check covers both which protocols a
// filter keeps and how they are sorted.
QStringList numeros(DataSet *ds)
{
    QStringList out;
    const int i = ds->fieldByName(QStringLiteral("NUMERO"))->index();
    for (int row = 0; row < ds->recordCount(); ++row)
        out << ds->valueAt(row, i).toString();
    return out;
}

// Counts exact matches, not substrings, so a number inside a longer text is not counted.
int ocorrencias(const QStringList &texts, const QString &text)
{
    return int(texts.count(text));
}

}  // namespace

// Every test gets empty PROTOCOLO and SEQUENCIAIS tables and a fresh scripted UI, so a year's
// numbering starts at 1 and only the dialogs a test scripts itself are answered.
class TestProtocolos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScreenFixture> fx;
    // Answers the dialogs a test registers with onDialog and records the messages shown; made anew
    // in init and ended in cleanup.
    std::unique_ptr<ScopedScriptedUi> scripted;
    // Kept as a member so cleanup can cancel and close the form even when a check returned early.
    std::unique_ptr<TFormMovProtocolo> form;

    // Replaces any earlier form, gives it the office name that new protocols take as their sender,
    // and shows it.
    TFormMovProtocolo *abre()
    {
        form = std::make_unique<TFormMovProtocolo>();
        form->NomeEscritorio = kEscritorio;
        showActive(form.get());
        return form.get();
    }
    QVariant valor(const QString &sql) { return scalar(sql, fx->db()); }
    // Four protocols of two years with the texts the searches look for.
    void quatroProtocolos()
    {
        const SqlDialect &d = SqlDialect::of(fx->db());
        auto quando = [&d](const QDateTime &dt) { return d.dateTimeLiteral(dt); };
        // Texts for the search rows. "abc" sits in two recipients in different case, and "%" and
        // "_" each sit in one PROCEDIMENTOS. "balancete" is in the third's PROCEDIMENTOS but only
        // in the first's PROCEDIMENTOS1, and one recipient has an apostrophe, doubled for SQL. The
        // protocols at 17:30 on the 10th and 00:00 on the 11th test the period bounds.
        fx->exec(QStringLiteral(
            "INSERT INTO PROTOCOLO (NUMERO, DATA, HORA, ORIGEM, DESTINO, ASSUNTO, PROCEDIMENTOS, PROCEDIMENTOS1) "
            "VALUES ('00001/2024', %1, '08:00', 'LUMIVALE', 'ABC Comércio', 'ENVIO DE DOCUMENTOS', "
            "'Registrar 100% das notas', 'conferir balancete'), "
            "('00002/2024', %2, '17:30', 'LUMIVALE', 'Padaria Xabc', 'Contrato social', 'assinar_contrato', NULL), "
            "('00003/2024', %3, '00:00', 'Cartório', 'D''Avila Ltda', 'Certidões', 'conferir balancete', NULL), "
            "('00001/2025', %4, '09:00', 'LUMIVALE', 'Outra', 'ENVIO DE DOCUMENTOS', NULL, NULL)")
                     .arg(quando(momento(2024, 3, 5, 8)), quando(momento(2024, 3, 10, 17, 30)),
                         quando(momento(2024, 3, 11, 0)), quando(momento(2025, 1, 2, 9))));
    }

private Q_SLOTS:
    void initTestCase() { fx = std::make_unique<ScreenFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    void init()
    {
        fx->exec(QStringLiteral("DELETE FROM PROTOCOLO"));
        // Emptied so the counters of every year start again in each test.
        fx->exec(QStringLiteral("DELETE FROM SEQUENCIAIS"));
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        LocalClock::clearTestTime();
        if (form) {
            // Cancels any insert or edit left open before the form goes.
            form->QueryMain->cancel();
            form->hide();
        }
        form.reset();
        // Checked last, after the form is gone, since QVERIFY2 returns on failure and would
        // otherwise skip the steps above.
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    // --- numbering and the new protocol ---

    void numbersFollowTheServerYearAndStartAgainInANewYear()
    {
        TFormMovProtocolo *f = abre();
        struct Passo {
            QDateTime quando;
            bool grava;
            const char *numero;
        };
        // The number is taken when the insert starts, so the cancelled step still used 00002/2024.
        // 2024 ends with rows 1 and 3 and counter 3, and 2025 restarts at 1 under its own key
        // PTC2025.
        const Passo passos[] = {
            {momento(2024, 12, 31, 23, 58), true, "00001/2024"},
            {momento(2024, 12, 31, 23, 59), false, "00002/2024"},  // cancelled: a gap
            {momento(2024, 12, 31, 23, 59), true, "00003/2024"},
            {momento(2025, 1, 1, 0, 1), true, "00001/2025"},
            {momento(2025, 6, 1), true, "00002/2025"},
        };
        for (const Passo &p : passos) {
            ScopedTestTime relogio(p.quando);
            // Incluir must leave the dataset in Insert with NUMERO already filled before anything
            // is typed.
            f->Incluir();
            QCOMPARE(f->QueryMain->state(), DataSet::Insert);
            QCOMPARE(f->QueryMain->fieldByName(QStringLiteral("NUMERO"))->asString(), QLatin1String(p.numero));
            p.grava ? f->Gravar() : f->Cancelar();
        }
        // Four rows: 00001/2024, 00003/2024, 00001/2025 and 00002/2025.
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PROTOCOLO")).toInt(), 4);
        QCOMPARE(valor(QStringLiteral("SELECT ISEQL FROM SEQUENCIAIS WHERE CTIPO = 'PTC2024'")).toInt(), 3);
        QCOMPARE(valor(QStringLiteral("SELECT ISEQL FROM SEQUENCIAIS WHERE CTIPO = 'PTC2025'")).toInt(), 2);
    }

    void newProtocolStartsFilledAndSavesWithALongOfficeName()
    {
        TFormMovProtocolo *f = abre();
        ScopedTestTime relogio(momento(2024, 3, 5, 14, 7));
        f->Incluir();
        DataSet *q = f->QueryMain;
        // DATA keeps the clock's full moment while HORA holds it as hh:mm text, 14:07.
        QCOMPARE(q->fieldValue(QStringLiteral("DATA")).toDateTime(), momento(2024, 3, 5, 14, 7));
        QCOMPARE(q->fieldValue(QStringLiteral("HORA")).toString(), QStringLiteral("14:07"));
        // kEscritorio upper-cased and cut to 30 characters; the number, date and time boxes are
        // locked, and typing starts at the sender box.
        QCOMPARE(q->fieldValue(QStringLiteral("ORIGEM")).toString(), QStringLiteral("LUMIVALE ASSESSORIA CONTÁBIL L"));
        QCOMPARE(q->fieldValue(QStringLiteral("ASSUNTO")).toString(), QStringLiteral("ENVIO DE DOCUMENTOS"));
        QVERIFY(!f->DBEditNumero->isEnabled());
        QVERIFY(!f->DBEditData->isEnabled());
        QVERIFY(!f->DBEditHora->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBEditRemetente));
        f->Gravar();
        // The saved ORIGEM is the same cut name.
        QCOMPARE(valor(QStringLiteral("SELECT ORIGEM FROM PROTOCOLO WHERE NUMERO = '00001/2024'")).toString(),
            QStringLiteral("LUMIVALE ASSESSORIA CONTÁBIL L"));
        // A short name is only upper-cased, not padded.
        QCOMPARE(origemDoEscritorio(QStringLiteral("Curto")), QStringLiteral("CURTO"));
    }

    void aCounterThatFailsStopsTheInsert()
    {
        TFormMovProtocolo *f = abre();
        // Renaming the counter table makes reading the next number fail.
        fx->exec(QStringLiteral("ALTER TABLE SEQUENCIAIS RENAME TO SEQUENCIAIS_FORA"));
        bool recusou = false;
        try {
            f->Incluir();
        } catch (const QuintorError &e) {
            recusou = !e.text().isEmpty();
        }
        // Renamed back before the checks, which return early on failure and would leave the table
        // missing for later tests.
        fx->exec(QStringLiteral("ALTER TABLE SEQUENCIAIS_FORA RENAME TO SEQUENCIAIS"));
        QVERIFY(recusou);
        // The failed counter stops Incluir before the insert begins: the dataset stays in Browse
        // with no row added.
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(f->QueryMain->recordCount(), 0);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM PROTOCOLO")).toInt(), 0);
    }

    void numberFormatsPerYear_data()
    {
        QTest::addColumn<int>("sequencia");
        QTest::addColumn<int>("ano");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("chave");
        // A five-digit zero-padded sequence, a slash and the year; the counter key is PTC followed
        // by the year, one counter per year.
        QTest::newRow("primeiro") << 1 << 2024 << "00001/2024"
                                  << "PTC2024";
        QTest::newRow("sétimo de 2025") << 7 << 2025 << "00007/2025"
                                        << "PTC2025";
        // 99999 is the largest sequence that still fits five digits.
        QTest::newRow("cinco dígitos") << 99999 << 2026 << "99999/2026"
                                       << "PTC2026";
    }
    void numberFormatsPerYear()
    {
        QFETCH(int, sequencia);
        QFETCH(int, ano);
        QFETCH(QString, numero);
        QFETCH(QString, chave);
        QCOMPARE(NumeroProtocolo::formata(sequencia, ano), numero);
        QCOMPARE(NumeroProtocolo::chaveContador(ano), chave);
    }

    // --- typing ---

    void fullBoxesPassTheFocusOnWithoutCuttingTheText()
    {
        TFormMovProtocolo *f = abre();
        f->Incluir();
        // 100 characters per box: the first 99 leave the focus where it is, and the 100th moves it
        // on.
        const QString cem(100, QLatin1Char('a'));
        struct Elo {
            DBMemo *caixa;
            QWidget *proxima;  // nullptr: keeps the focus
        };
        // Subject, the four procedure boxes, then the first pending box, which keeps the focus
        // when full.
        const Elo cadeia[] = {
            {f->DBMemoAssunto, f->DBMemoProcedimentos[0]},
            {f->DBMemoProcedimentos[0], f->DBMemoProcedimentos[1]},
            {f->DBMemoProcedimentos[1], f->DBMemoProcedimentos[2]},
            {f->DBMemoProcedimentos[2], f->DBMemoProcedimentos[3]},
            {f->DBMemoProcedimentos[3], f->DBMemoPendencias[0]},
            {f->DBMemoPendencias[0], nullptr},
        };
        for (const Elo &e : cadeia) {
            e.caixa->setFocus();
            // selectAll first, so the typed text replaces what the box holds, such as the default
            // subject of a new protocol.
            e.caixa->selectAll();
            typeText(e.caixa, cem.left(99));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e.caixa));
            typeText(e.caixa, QStringLiteral("b"));
            QCOMPARE(QApplication::focusWidget(), e.proxima ? e.proxima : static_cast<QWidget *>(e.caixa));
        }
        f->Gravar();
        // The saved PROCEDIMENTOS3 has all 100 characters, so a full box loses nothing when it
        // passes the focus on.
        QCOMPARE(valor(QStringLiteral("SELECT PROCEDIMENTOS3 FROM PROTOCOLO")).toString().size(), 100);
    }

    void searchAndSheetWaitWhileAProtocolIsTyped()
    {
        quatroProtocolos();
        TFormMovProtocolo *f = abre();
        QVERIFY(f->BitBtnLocalizar->isEnabled());
        QVERIFY(f->BitBtnEmitir->isEnabled());
        // While a protocol is edited or inserted, both buttons are disabled and calling the
        // commands directly does nothing.
        f->Alterar();
        QVERIFY(!f->BitBtnLocalizar->isEnabled());
        QVERIFY(!f->BitBtnEmitir->isEnabled());
        f->Localizar();  // nothing: no dialog is asked for
        f->Emitir();
        f->Cancelar();
        f->Incluir();
        QVERIFY(!f->BitBtnLocalizar->isEnabled());
        QVERIFY(!f->BitBtnEmitir->isEnabled());
        // Cancelling the insert enables both again.
        f->Cancelar();
        QVERIFY(f->BitBtnLocalizar->isEnabled());
        QVERIFY(f->BitBtnEmitir->isEnabled());
    }

    // --- the number filter ---

    void numberFilter_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QStringList>("esperados");
        // The number must match as stored: "2" does not find 00002/2024, an empty year finds
        // nothing, and a quote in the number finds nothing.
        QTest::newRow("completo") << "00002"
                                  << "2024" << QStringList {QStringLiteral("00002/2024")};
        QTest::newRow("outro ano") << "00001"
                                   << "2025" << QStringList {QStringLiteral("00001/2025")};
        QTest::newRow("sem os zeros") << "2"
                                      << "2024" << QStringList {};
        QTest::newRow("ano vazio") << "00002"
                                   << "" << QStringList {};
        QTest::newRow("aspas") << "0'2"
                               << "2024" << QStringList {};
        // A number of spaces only counts as blank and lifts the filter, whatever the year box
        // holds.
        QTest::newRow("em branco: todos") << "  "
                                          << "2024"
                                          << QStringList {QStringLiteral("00001/2024"), QStringLiteral("00001/2025"),
                                                 QStringLiteral("00002/2024"), QStringLiteral("00003/2024")};
    }
    void numberFilter()
    {
        QFETCH(QString, numero);
        QFETCH(QString, ano);
        QFETCH(QStringList, esperados);
        quatroProtocolos();
        TFormMovProtocolo *f = abre();
        f->EditNumero->setText(numero);
        f->EditAno->setText(ano);
        f->FiltrarNumero();
        // The register is ordered by number as text: 00001/2025 before 00002/2024.
        QCOMPARE(numeros(f->QueryMain), esperados);
    }

    void theListPageOffersTheYearAndEnterFilters()
    {
        quatroProtocolos();
        TFormMovProtocolo *f = abre();
        ScopedTestTime relogio(momento(2024, 7, 1));
        // Switches to the list page; the year box is filled from the test clock and the number box
        // gets the focus.
        QVERIFY(f->mudarPagina(1));
        // Processes pending events so the page switch's focus change is in place before it is
        // checked.
        QCoreApplication::processEvents();
        QCOMPARE(f->EditAno->text(), QStringLiteral("2024"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->EditNumero));
        typeText(f->EditNumero, QStringLiteral("00003"));
        // Return in the number box filters, then selects the number and keeps the focus there for
        // the next one.
        QTest::keyClick(f->EditNumero, Qt::Key_Return);
        QCOMPARE(numeros(f->QueryMain), QStringList {QStringLiteral("00003/2024")});
        QCOMPARE(f->EditNumero->selectedText(), QStringLiteral("00003"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->EditNumero));
        f->EditNumero->setText(QStringLiteral("00001"));
        f->EditAno->setFocus();
        f->EditAno->setText(QStringLiteral("2025"));
        // Return in the year box filters as well, using the number already in its box.
        QTest::keyClick(f->EditAno, Qt::Key_Return);
        QCOMPARE(numeros(f->QueryMain), QStringList {QStringLiteral("00001/2025")});
    }

    // --- "Localizar" ---

    void search_data()
    {
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("remetente");
        QTest::addColumn<QString>("destinatario");
        QTest::addColumn<QString>("assunto");
        QTest::addColumn<QString>("procedimento");
        QTest::addColumn<QStringList>("esperados");
        const QString p1 = QStringLiteral("00001/2024"), p2 = QStringLiteral("00002/2024"),
                      p3 = QStringLiteral("00003/2024"), p4 = QStringLiteral("00001/2025");
        // Matches two recipients in upper and mixed case: a contains search that ignores case.
        QTest::newRow("destinatário contém, sem caixa") << false << ""
                                                        << ""
                                                        << ""
                                                        << "abc"
                                                        << ""
                                                        << "" << QStringList {p1, p2};
        // The end date covers its whole day, so the protocol at 17:30 on the 10th is found.
        QTest::newRow("período com o dia final inteiro") << true << "05/03/24"
                                                         << "10/03/24"
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << "" << QStringList {p1, p2};
        // A one-day period finds the protocol at 00:00 of that day.
        QTest::newRow("período de um dia") << true << "11/03/24"
                                           << "11/03/24"
                                           << ""
                                           << ""
                                           << ""
                                           << "" << QStringList {p3};
        // A start after the end finds nothing and raises no message.
        QTest::newRow("início depois do fim") << true << "10/03/24"
                                              << "05/03/24"
                                              << ""
                                              << ""
                                              << ""
                                              << "" << QStringList {};
        // With the period unchecked the dates are not read, so 99/99/99 raises no message.
        QTest::newRow("período desmarcado") << false << "99/99/99"
                                            << ""
                                            << ""
                                            << "outra"
                                            << ""
                                            << "" << QStringList {p4};
        // An apostrophe is matched as plain text.
        QTest::newRow("aspas") << false << ""
                               << ""
                               << ""
                               << "d'avila"
                               << ""
                               << "" << QStringList {p3};
        // "%" and "_" are matched literally: only the protocol whose PROCEDIMENTOS holds that
        // character is found, not every row.
        QTest::newRow("por cento literal") << false << ""
                                           << ""
                                           << ""
                                           << ""
                                           << ""
                                           << "%" << QStringList {p1};
        QTest::newRow("sublinhado literal") << false << ""
                                            << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "_" << QStringList {p2};
        // Only PROCEDIMENTOS is searched: 00001/2024 has this word in PROCEDIMENTOS1 and is not
        // found.
        QTest::newRow("só o primeiro bloco") << false << ""
                                             << ""
                                             << ""
                                             << ""
                                             << ""
                                             << "balancete" << QStringList {p3};
        // A lower-case accented text finds the same word in upper-case, accent included.
        QTest::newRow("acentos") << false << ""
                                 << ""
                                 << "cartório"
                                 << ""
                                 << ""
                                 << "" << QStringList {p3};
        // Texts combine with AND: of the two protocols with "abc" and the same sender, only the
        // one whose subject has "contrato" stays.
        QTest::newRow("textos juntos") << false << ""
                                       << ""
                                       << "lumivale"
                                       << "abc"
                                       << "contrato"
                                       << "" << QStringList {p2};
    }
    void search()
    {
        QFETCH(bool, periodo);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, remetente);
        QFETCH(QString, destinatario);
        QFETCH(QString, assunto);
        QFETCH(QString, procedimento);
        QFETCH(QStringList, esperados);
        quatroProtocolos();
        TFormMovProtocolo *f = abre();
        (*scripted)->onDialog<TFormDlgLocalizarProtocolo>([&](TFormDlgLocalizarProtocolo &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Localizar Protocolos"));
            d.CheckBoxPeriodo->setChecked(periodo);
            d.MaskEditInicio->setText(inicio);
            d.MaskEditFim->setText(fim);
            d.EditRemetente->setText(remetente);
            d.EditDestinatario->setText(destinatario);
            d.EditAssunto->setText(assunto);
            d.EditProcedimento->setText(procedimento);
            QTest::mouseClick(d.BitBtnOK, Qt::LeftButton);
        });
        f->Localizar();
        QCOMPARE(numeros(f->QueryMain), esperados);
        // The first condition stays the always-true 2>1, which the AND-prefixed conditions follow.
        QCOMPARE(f->QueryMain->SQLWhere().value(0), QStringLiteral("2>1"));
        // A valid search shows no message.
        QVERIFY((*scripted)->messages().isEmpty());
    }

    void aBadDateLeavesTheListAsItWas_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        // An impossible date, or an empty date in either box, with the period checked.
        QTest::newRow("31 de fevereiro") << "31/02/24"
                                         << "10/03/24";
        QTest::newRow("início vazio") << ""
                                      << "10/03/24";
        QTest::newRow("fim vazio") << "05/03/24"
                                   << "";
    }
    void aBadDateLeavesTheListAsItWas()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        quatroProtocolos();
        TFormMovProtocolo *f = abre();
        f->EditNumero->setText(QStringLiteral("00002"));
        f->EditAno->setText(QStringLiteral("2024"));
        f->FiltrarNumero();
        // The conditions of the list filtered to 00002/2024, to compare after the refused search.
        const QStringList antes = f->QueryMain->SQLWhere();
        (*scripted)->onDialog<TFormDlgLocalizarProtocolo>([&](TFormDlgLocalizarProtocolo &d) {
            d.CheckBoxPeriodo->setChecked(true);
            d.MaskEditInicio->setText(inicio);
            d.MaskEditFim->setText(fim);
            d.EditDestinatario->setText(QStringLiteral("abc"));
            // accept() closes the dialog as OK without a click.
            d.accept();
        });
        f->Localizar();
        // Exactly this message; afterwards the list is still open with the same rows and
        // conditions.
        QCOMPARE((*scripted)->messageTexts(),
            QStringList {QStringLiteral("Data inválida! Digite uma data no formato dd/mm/aaaa")});
        QVERIFY(f->QueryMain->isActive());
        QCOMPARE(numeros(f->QueryMain), QStringList {QStringLiteral("00002/2024")});
        QCOMPARE(f->QueryMain->SQLWhere(), antes);
    }

    void searchConditionsKeepTheirOrder()
    {
        BuscaProtocolos b;
        b.remetente = QStringLiteral("a");
        b.destinatario = QStringLiteral("b");
        b.assunto = QStringLiteral("c");
        b.procedimento = QStringLiteral("d");
        const QStringList where = b.condicoes(SqlDialect::of(fx->db()));
        // Five entries: the leading condition, then one per text in the order sender, recipient,
        // subject, procedure, each starting with AND and its column.
        QCOMPARE(where.size(), 5);
        const char *colunas[] = {"ORIGEM", "DESTINO", "ASSUNTO", "PROCEDIMENTOS"};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(where.at(i + 1).startsWith(QStringLiteral("AND ") + QLatin1String(colunas[i]) + QLatin1Char(' ')),
                qPrintable(where.at(i + 1)));
    }

    // --- the sheet ---

    void theSheetHoldsTwoCopiesAndACuttingLine()
    {
        quatroProtocolos();
        // Receipt data is set so the test can show that the sheet leaves the receipt date out.
        fx->exec(QStringLiteral("UPDATE PROTOCOLO SET RECEBIDOPOR = 'Fulano', DATARECEBIMENTO = %1 "
                                "WHERE NUMERO = '00002/2024'")
                     .arg(SqlDialect::of(fx->db()).dateLiteral(QDate(2024, 4, 1))));
        TFormEmissaoProtocolo folha(fx->db());
        QVERIFY(folha.abre(QStringLiteral("00002/2024")));
        const report::ReportDocument doc = folha.layout();
        QCOMPARE(doc.pageCount(), 1);
        const report::ReportPage &pagina = doc.pages.first();
        const QStringList texts = pagina.texts();
        // Each label and value appears twice, once per copy; 10/03/2024 is the protocol's DATA.
        for (const char *t : {"Protocolo Nº", "00002/2024", "Rementente:", "Destinatário:", "Assinatura do Recebedor",
                 "Entregador: ___________________ Data: ____/____/____", "10/03/2024", "Padaria Xabc"})
            QCOMPARE(ocorrencias(texts, QString::fromUtf8(t)), 2);
        // The sheet shows the date of issue, not the date of receipt.
        QCOMPARE(ocorrencias(texts, QStringLiteral("01/04/2024")), 0);

        const QList<const report::ReportElement *> numerosNaFolha = pagina.named(QStringLiteral("QRDBTextNumero"));
        QCOMPARE(numerosNaFolha.size(), 2);
        // Copies are placed by their number element: the first above half the paper height, the
        // second at or below it.
        const qreal meio = doc.paperSize().height() / 2;
        QVERIFY(numerosNaFolha.at(0)->rect.top() < meio);
        QVERIFY(numerosNaFolha.at(1)->rect.top() >= meio);

        int linhasDeCorte = 0, tesouras = 0;
        for (const report::ReportElement &e : pagina.elements) {
            // Exactly one dash-dot line, lying between the two copies' numbers, and one scissors
            // image.
            if (e.kind == report::ReportElement::Line && e.penStyle == Qt::DashDotLine) {
                ++linhasDeCorte;
                QVERIFY(e.rect.top() > numerosNaFolha.at(0)->rect.top());
                QVERIFY(e.rect.top() < numerosNaFolha.at(1)->rect.top());
            }
            if (e.kind == report::ReportElement::Image && e.name == QLatin1String("QRImageTesoura"))
                ++tesouras;
        }
        QCOMPARE(linhasDeCorte, 1);
        QCOMPARE(tesouras, 1);
    }

    void longTextsGrowAndPushTheSecondCopyOn()
    {
        // Forty repetitions of a long sentence, enough for each copy to grow.
        const QString longo = QStringLiteral("Conferir e lançar as notas fiscais de entrada do mês. ").repeated(40);
        fx->exec(QStringLiteral("INSERT INTO PROTOCOLO (NUMERO, DATA, PROCEDIMENTOS) VALUES ('00009/2024', %1, %2)")
                     .arg(SqlDialect::of(fx->db()).dateLiteral(QDate(2024, 5, 2)), SqlDialect::quote(longo)));
        TFormEmissaoProtocolo folha(fx->db());
        QVERIFY(folha.abre(QStringLiteral("00009/2024")));
        const report::ReportDocument doc = folha.layout();
        const QStringList texts = doc.allTexts();
        QCOMPARE(ocorrencias(texts, QStringLiteral("00009/2024")), 2);
        QCOMPARE(ocorrencias(texts, QStringLiteral("Assinatura do Recebedor")), 2);
        // Every word of the long block is printed in each copy.
        QVERIFY(texts.join(QLatin1Char(' ')).count(QStringLiteral("notas fiscais")) >= 80);
        // The 80 counted above are 40 repetitions in each of two copies; with that much text the
        // sheet takes at least two pages.
        QVERIFY(doc.pageCount() >= 2);
    }

    void emitirPreviewsTheCurrentProtocol()
    {
        quatroProtocolos();
        TFormMovProtocolo *f = abre();
        // Emitir prints the current row, so the cursor is moved to 00003/2024 first.
        QVERIFY(f->QueryMain->locate(QStringLiteral("NUMERO"), {QStringLiteral("00003/2024")}));
        QStringList texts;
        (*scripted)->onDialog<ReportPreview>([&](ReportPreview &preview) {
            texts = preview.document().allTexts();
            preview.accept();
        });
        QTest::mouseClick(f->BitBtnEmitir, Qt::LeftButton);
        QCOMPARE(ocorrencias(texts, QStringLiteral("00003/2024")), 2);
        QCOMPARE(ocorrencias(texts, QStringLiteral("D'Avila Ltda")), 2);
    }

    void theSheetPrintsToPdf()
    {
        // pdftotext is needed to read the PDF back; without it the test is skipped.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        quatroProtocolos();
        TFormEmissaoProtocolo folha(fx->db());
        QVERIFY(folha.abre(QStringLiteral("00001/2024")));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("protocolo.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(report::ReportRenderer::print(folha.layout(), printer));
        QProcess p;
        // -layout keeps the page layout in the extracted text, and "-" sends it to standard
        // output.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // Counts substrings of the whole page text: each value twice, once per copy.
        QCOMPARE(text.count(QStringLiteral("00001/2024")), 2);
        QCOMPARE(text.count(QStringLiteral("Pendências:")), 2);
        QCOMPARE(text.count(QStringLiteral("ABC Comércio")), 2);
    }

    // QUINTOR_SHOTS=<folder>: pictures of the screens and the sheet's PDF, to look at.
    void picturesWhenAsked()
    {
        const QString pasta = qEnvironmentVariable("QUINTOR_SHOTS");
        if (pasta.isEmpty())
            QSKIP("set QUINTOR_SHOTS to a folder to get the pictures");
        quatroProtocolos();
        TFormMovProtocolo *f = abre();
        f->resize(900, 700);
        QVERIFY(f->QueryMain->locate(QStringLiteral("NUMERO"), {QStringLiteral("00001/2024")}));
        // Short waits let the widgets paint before each grab.
        QTest::qWait(50);
        f->grab().save(pasta + QStringLiteral("/protocolo.png"));
        QVERIFY(f->mudarPagina(1));
        QTest::qWait(50);
        f->grab().save(pasta + QStringLiteral("/protocolo_lista.png"));
        TFormDlgLocalizarProtocolo localizar;
        localizar.show();
        QTest::qWait(50);
        localizar.grab().save(pasta + QStringLiteral("/localizar.png"));
        TFormDlgFiltroRelacaoProtocolos relacao;
        relacao.show();
        QTest::qWait(50);
        relacao.grab().save(pasta + QStringLiteral("/relacao.png"));
        TFormEmissaoProtocolo folha(fx->db());
        QVERIFY(folha.abre(QStringLiteral("00001/2024")));
        QVERIFY(report::ReportRenderer::writePdf(folha.layout(), pasta + QStringLiteral("/protocolo.pdf")));
        // true asks for the detailed list, whose procedures print whole, as
        // detailedProceduresPrintWhole checks.
        TFormRelRelacaoProtocolos lista(true, fx->db());
        // The range boxes hold nine digits, five of sequence and four of year, so 000012024 is
        // 00001/2024.
        lista.abre(*FaixaRelacaoProtocolos::de(QStringLiteral("000012024"), QStringLiteral("000202024")),
            FaixaRelacaoProtocolos::subtitulo(QStringLiteral("000012024"), QStringLiteral("000202024")));
        QVERIFY(report::ReportRenderer::writePdf(lista.layout(), pasta + QStringLiteral("/relacao.pdf")));
    }

    // --- the list ---

    void rangeNeedsNineDigitsInEachBox_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<bool>("valida");
        QTest::newRow("completas") << "000012024"
                                   << "000202024" << true;
        QTest::newRow("primeira curta") << "42"
                                        << "000202024" << false;
        QTest::newRow("segunda curta") << "000012024"
                                       << "00020" << false;
        // A blank among the digits makes the box incomplete, the same as a short box.
        QTest::newRow("com brancos") << "0001 2024"
                                     << "000202024" << false;
    }
    void rangeNeedsNineDigitsInEachBox()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(bool, valida);
        QCOMPARE(FaixaRelacaoProtocolos::de(de, ate).has_value(), valida);
    }

    void theListShowsTheRangeOfTheFirstBoxYear()
    {
        // 22 protocols of 2024, dated 1 to 22 January, so 21 and 22 fall beyond the range.
        for (int n = 1; n <= 22; ++n)
            fx->exec(QStringLiteral("INSERT INTO PROTOCOLO (NUMERO, DATA, DESTINO, PROCEDIMENTOS) VALUES "
                                    "('%1/2024', %2, 'Cliente %3', 'Procedimento %3')")
                         .arg(n, 5, 10, QLatin1Char('0'))
                         .arg(SqlDialect::of(fx->db()).dateLiteral(QDate(2024, 1, n)))
                         .arg(n));
        // Numbers of other years that sort inside the range as text stay out.
        fx->exec(QStringLiteral("INSERT INTO PROTOCOLO (NUMERO, DESTINO) VALUES ('00010/2023', 'Velho'), "
                                "('00005/2025', 'Novo')"));
        TFormDlgFiltroRelacaoProtocolos dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Relação de Protocolos"));
        QVERIFY(!dlg.isBound(TFormDlgFiltroRelPadrao::Acao::EnviarEmail));
        dlg.MaskEditDe->setText(QStringLiteral("000012024"));
        dlg.MaskEditAte->setText(QStringLiteral("000202025"));  // the second box's year is not used
        // The mask shows the nine digits as 00001/2024.
        QCOMPARE(dlg.MaskEditDe->displayText(), QStringLiteral("00001/2024"));
        std::unique_ptr<TFormRelRelacaoProtocolos> rel = dlg.relatorio();
        QVERIFY(rel);
        QStringList esperados;
        for (int n = 1; n <= 20; ++n)
            esperados << QStringLiteral("%1/2024").arg(n, 5, 10, QLatin1Char('0'));
        // Exactly 00001/2024 to 00020/2024: the upper bound is number 20 of the first box's year,
        // 2024.
        QCOMPARE(numeros(rel->QueryRelacao), esperados);
        const QStringList texts = rel->layout().allTexts();
        QVERIFY(texts.contains(QStringLiteral("Relação de Protocolos")));
        // The subtitle repeats both boxes' nine digits as typed, including the unused year of the
        // second.
        QVERIFY(texts.contains(QStringLiteral("Protocolos de 000012024 Até 000202025")));
        for (const char *titulo : {"Número", "Empresa", "Procedimentos", "Entrega"})
            QVERIFY2(texts.contains(QString::fromUtf8(titulo)), titulo);
        // 05/01/2024 is the DATA of 00005/2024.
        QVERIFY(texts.contains(QStringLiteral("05/01/2024")));
        QVERIFY(!texts.contains(QStringLiteral("Velho")));
        QVERIFY(!texts.contains(QStringLiteral("Novo")));
    }

    void anIncompleteBoxIsRefusedBeforePreviewing()
    {
        TFormDlgFiltroRelacaoProtocolos dlg;
        dlg.MaskEditDe->setText(QStringLiteral("42"));
        dlg.MaskEditAte->setText(QStringLiteral("000202024"));
        // The incomplete first box is refused with kMsgFaixaIncompleta and no dialog is opened.
        dlg.Visualizar();
        QCOMPARE((*scripted)->messageTexts(), QStringList {QString::fromUtf8(kMsgFaixaIncompleta)});
        QCOMPARE((*scripted)->dialogCount(), 0);
    }

    void detailedProceduresPrintWhole()
    {
        const QString longo
            = QStringLiteral("Registrar o contrato social na junta comercial e retirar as certidões. ").repeated(4);
        fx->exec(QStringLiteral("INSERT INTO PROTOCOLO (NUMERO, DATA, PROCEDIMENTOS) VALUES ('00001/2024', %1, %2)")
                     .arg(SqlDialect::of(fx->db()).dateLiteral(QDate(2024, 1, 3)), SqlDialect::quote(longo)));
        // Counts the PROCEDIMENTOS elements on the first page: one line when not detailed, several
        // when the detailed list prints the four-sentence text whole.
        auto linhas = [&](bool detalhar) {
            TFormRelRelacaoProtocolos rel(detalhar, fx->db());
            // A range of one protocol, with 000012024 in both boxes.
            rel.abre(*FaixaRelacaoProtocolos::de(QStringLiteral("000012024"), QStringLiteral("000012024")), QString());
            return rel.layout().pages.first().named(QStringLiteral("PROCEDIMENTOS")).size();
        };
        QCOMPARE(linhas(false), 1);
        QVERIFY(linhas(true) > 1);
    }
};

QUINTOR_DB_TEST_MAIN(TestProtocolos)
#include "tst_protocolos.moc"
