// The client register: a new client's defaults and code, the CNPJ/CPF mask and checks, what a
// save writes (user stamp, NULL for a blank code, the federal references of a Simples client
// dropped, the shared client list marked stale), the name box, and the eight buttons acting
// only on a saved client.
#include "tst_cadcli_fixture.h"

#include "clients/TFormCadCli.h"
#include "clients/TFormCadCliRegras.h"
#include "clients/TFormCadClientesCompl.h"
#include "clients/TFormCadReceitasEmpresa.h"
#include "db/DataSetTableModel.h"
#include "db/Field.h"
#include "db/TCOQueryFD.h"
#include "framework/DBComboBox.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBRadioGroup.h"
#include "framework/PermissionSource.h"
#include "framework/ScreenRegistry.h"
#include "framework/ScriptedUi.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace quintor;
using namespace quintor::test;

// The fixture lives for the whole run and is reset before each test, while the scripted UI and the
// form are per test. Cleanup cancels any open edit, destroys the form and removes the four screen
// registrations a test may add.
class TestCadCli : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientesFixture> fx;
    std::unique_ptr<ScopedScriptedUi> scripted;
    std::unique_ptr<TFormCadCli> form;

    // Replaces any previous form with a new one on the fixture's dm, shows it and tries to make it
    // the active window, since the tests type into its edits and check focus. If activation times
    // out, only a warning is logged and the test goes on.
    TFormCadCli *abre()
    {
        form = std::make_unique<TFormCadCli>(*fx->dm);
        form->show();
        QApplication::setActiveWindow(form.get());
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("form not active: the focus may not reach it");
        return form.get();
    }
    // valor and linhas query the fixture's database, not the default connection; mensagens returns
    // the message texts the scripted UI has recorded.
    QVariant valor(const QString &sql) { return scalar(sql, fx->db()); }
    int linhas(const QString &table, const QString &where = QString()) { return rowCount(table, where, fx->db()); }
    QStringList mensagens() { return (*scripted)->messageTexts(); }

    // A new client with a name (and a CNPJ/CPF typed under the mask, when given).
    void novoCliente(TFormCadCli *f, const QString &nome, const QString &codigo = QString(),
                     const QString &categoria = QStringLiteral("J"))
    {
        // Incluir opens an insert with the company defaults. Index 0 switches it to a person ('F')
        // before any code is typed, so the CPF mask is already in place.
        f->Incluir();
        if (categoria == QLatin1String("F"))
            f->DBRadioGroupCategoria->setItemIndex(0);
        if (!codigo.isEmpty()) {
            // The code is typed as bare digits from the start of the mask (home without
            // selecting), letting the mask put in the punctuation the caller's text carried.
            f->DBEditCGCCPF->setFocus();
            f->DBEditCGCCPF->home(false);
            typeText(f->DBEditCGCCPF, RetiraMascara(codigo));
        }
        typeText(f->DBEditNome, nome);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One fixture serves all tests; cleanupTestCase releases it.
        fx = std::make_unique<ClientesFixture>();
    }
    void cleanupTestCase() { fx.reset(); }

    void init()
    {
        // A failed reset raises QuintorError, which is turned into a test failure carrying its
        // text.
        try {
            fx->reset();
        } catch (const QuintorError &e) {
            QFAIL(qPrintable(e.text()));
        }
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        // A test may end with the record in insert or edit state; the record is cancelled before
        // the form is hidden and destroyed.
        if (form) {
            form->QueryMain->cancel();
            form->hide();
        }
        form.reset();
        // The opener tests register these four screen names; they are removed here so no
        // registration carries into the next test.
        for (const char *nome : {"TFormRelFichaCliente", "TFormDlgRegistroOcorrencia", "TFormDlgFollowUpCliente",
                                 "TFormDlgAgendaTelefonica"})
            ScreenRegistry::instance().remove(QLatin1String(nome));
        QUINTOR_VERIFY_UI(**scripted);
        scripted.reset();
    }

    void showsTheClientsTable()
    {
        // A stored company is needed for the grid's rows and for the CNPJ mask checked at the end.
        fx->addCliente(7, QStringLiteral("ACME"), cnpjValido(QStringLiteral("112223330001")));
        TFormCadCli *f = abre();
        QCOMPARE(f->windowTitle(), QStringLiteral("Cadastro de Clientes"));
        QCOMPARE(f->Transacao, QStringLiteral("Clientes1"));
        QCOMPARE(f->sNomeRel, QStringLiteral("Relação de Clientes"));
        QCOMPARE(f->oFocusControl, static_cast<QWidget *>(f->DBRadioGroupCategoria));
        QCOMPARE(f->QueryMain->SQLOrder(), QStringList{QStringLiteral("CCODREDUZIDO")});
        // The query selects 70 fields, from CCODREDUZIDO to CFANTASIA.
        QCOMPARE(f->QueryMain->SQLFields().size(), 70);
        QCOMPARE(f->QueryMain->SQLFields().first(), QStringLiteral("CCODREDUZIDO"));
        QCOMPARE(f->QueryMain->SQLFields().last(), QStringLiteral("CFANTASIA"));
        // The UF combo holds 27 codes, from AC to TO.
        QCOMPARE(f->DBComboBoxUF->items().size(), 27);
        QCOMPARE(f->DBComboBoxUF->items().first(), QStringLiteral("AC"));
        QCOMPARE(f->DBComboBoxUF->items().last(), QStringLiteral("TO"));
        // The list: its seventeen columns in their order, with the labels given to them.
        QHeaderView *header = f->DBGrid1->horizontalHeader();
        DataSetTableModel *model = f->DBGrid1->tableModel();
        QStringList titulos;
        // Headers are read in visual order through logicalIndex, so a moved column is checked
        // where it appears. Columns given no label show their field name, such as CCODREDUZIDO and
        // CFONE.
        for (int visual = 0; visual < model->columnCount(); ++visual)
            titulos << model->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{QStringLiteral("CCODREDUZIDO"), QStringLiteral("Categoria"),
                                       QStringLiteral("CGC/CPF"), QStringLiteral("CGF"), QStringLiteral("Cliente"),
                                       QStringLiteral("Endereço"), QStringLiteral("Número"),
                                       QStringLiteral("Complemento"), QStringLiteral("Bairro"), QStringLiteral("CEP"),
                                       QStringLiteral("Cidade"), QStringLiteral("UF"), QStringLiteral("DDD"),
                                       QStringLiteral("CFONE"), QStringLiteral("CCELULAR"), QStringLiteral("CFAX"),
                                       QStringLiteral("Contato")}));
        // The eight buttons, in order, below the standard ones.
        QStringList botoes;
        for (QPushButton *b : {f->BitBtnDadosCompl, f->BitBtnServicosFixos, f->BitBtnSocios, f->BitBtnFicha,
                               f->BitBtnFollowUp, f->BitBtnImpostos, f->BitBtnOcorrencias, f->BitBtnTelefones}) {
            botoes << b->text();
            // Each of the eight sits below the Deletar button.
            QVERIFY(b->y() > f->BitBtnDeletar->y());
        }
        QCOMPARE(botoes, (QStringList{QStringLiteral("Dados Compl."), QStringLiteral("Serviços Fixos"),
                                      QStringLiteral("Sócios"), QStringLiteral("Ficha Cliente"),
                                      QStringLiteral("Follow-Up"), QStringLiteral("Impostos"),
                                      QStringLiteral("Ocorrências"), QStringLiteral("Telefones")}));
        // A stored company shows its code under the CNPJ mask.
        QCOMPARE(f->DBEditCGCCPF->editMask(), QString::fromLatin1(cliente::kMascaraCNPJ));
    }

    void newClientStartsAsACompanyWithTheNextCode()
    {
        TFormCadCli *f = abre();
        f->Incluir();
        DataSet *q = f->QueryMain;
        // In a freshly reset database the counter gives 42 as the first new code.
        QCOMPARE(q->fieldValue(QStringLiteral("CCODREDUZIDO")).toInt(), 42);
        QCOMPARE(q->fieldValue(QStringLiteral("CCODCATEGORIA")).toString(), QStringLiteral("J"));
        QCOMPARE(q->fieldValue(QStringLiteral("COBSERVACOES")).toString(), QStringLiteral("Empresa Nova"));
        QCOMPARE(q->fieldValue(QStringLiteral("CSITUACAO")).toString(), QStringLiteral("A"));
        QCOMPARE(q->fieldValue(QStringLiteral("CINDUSTRIA")).toString(), QStringLiteral("N"));
        for (const char *dia : {"CCOLETASEG", "CCOLETATER", "CCOLETAQUA", "CCOLETAQUI", "CCOLETASEX"})
            QCOMPARE(q->fieldValue(QLatin1String(dia)).toString(), QStringLiteral("N"));
        QCOMPARE(f->DBEditCGCCPF->editMask(), QString::fromLatin1(cliente::kMascaraCNPJ));
        // Index 1 of the category group is 'J'; index 0 is 'F', as categoryDrivesTheCodeMask
        // shows.
        QCOMPARE(f->DBRadioGroupCategoria->itemIndex(), 1);
        // The code comes from the counter: it cannot be typed over.
        QVERIFY(f->DBEditCodigo->isReadOnly());
        // A cancel leaves a gap: the next new client takes the next number.
        f->Cancelar();
        f->Incluir();
        QCOMPARE(q->fieldValue(QStringLiteral("CCODREDUZIDO")).toInt(), 43);
    }

    void categoryDrivesTheCodeMask()
    {
        TFormCadCli *f = abre();
        f->Incluir();
        f->DBRadioGroupCategoria->setItemIndex(0);  // Física
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODCATEGORIA")).toString(), QStringLiteral("F"));
        // The mask follows the category at once, before any save.
        QCOMPARE(f->DBEditCGCCPF->editMask(), QString::fromLatin1(cliente::kMascaraCPF));
        f->DBRadioGroupCategoria->setItemIndex(1);
        QCOMPARE(f->DBEditCGCCPF->editMask(), QString::fromLatin1(cliente::kMascaraCNPJ));
    }

    // While browsing, only 'F' and 'J' get a mask and any other category gets none. While editing,
    // everything other than 'F' falls back to the CNPJ mask, so a blank category is edited as a
    // company.
    void maskRule_data()
    {
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<bool>("editando");
        QTest::addColumn<QString>("mascara");
        const QString cpf = QString::fromLatin1(cliente::kMascaraCPF);
        const QString cnpj = QString::fromLatin1(cliente::kMascaraCNPJ);
        QTest::newRow("F browsing") << "F" << false << cpf;
        QTest::newRow("J browsing") << "J" << false << cnpj;
        QTest::newRow("other browsing") << "X" << false << QString();
        QTest::newRow("empty browsing") << "" << false << QString();
        QTest::newRow("F editing") << "F" << true << cpf;
        QTest::newRow("other editing") << "X" << true << cnpj;
        QTest::newRow("empty editing") << "" << true << cnpj;
    }
    void maskRule()
    {
        QFETCH(QString, categoria);
        QFETCH(bool, editando);
        QFETCH(QString, mascara);
        QCOMPARE(cliente::mascaraCodigo(categoria, editando), mascara);
    }

    void codeDigits_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QString>("erro");
        const QString cnpj = cnpjValido(QStringLiteral("112223330001"));
        const QString cpf = cpfValido(QStringLiteral("123456789"));
        QTest::newRow("valid CNPJ") << cnpj << "J" << QString();
        QTest::newRow("valid CNPJ, digits only") << RetiraMascara(cnpj) << "J" << QString();
        QTest::newRow("valid CPF") << cpf << "F" << QString();
        // An empty code and one made only of the mask's punctuation both expect no error.
        QTest::newRow("empty") << "" << "J" << QString();
        QTest::newRow("punctuation only") << "  .   .   /    -  " << "J" << QString();
        // The last check digit is changed to '1' if it was '0' and to '0' otherwise, so the code
        // always differs from the valid one.
        QTest::newRow("CNPJ wrong digit") << QString(cnpj).replace(cnpj.size() - 1, 1, QLatin1Char('0') == cnpj.back() ? QStringLiteral("1") : QStringLiteral("0"))
                                          << "J" << cliente::msgCnpjIncorreto();
        QTest::newRow("CPF wrong digit") << QString(cpf).replace(cpf.size() - 1, 1, QLatin1Char('0') == cpf.back() ? QStringLiteral("1") : QStringLiteral("0"))
                                         << "F" << cliente::msgCpfIncorreto();
        // A valid CPF on a company and a valid CNPJ on a person are refused with the category's
        // message.
        QTest::newRow("CPF on a company") << cpf << "J" << cliente::msgCnpjIncorreto();
        QTest::newRow("CNPJ on a person") << cnpj << "F" << cliente::msgCpfIncorreto();
        // A letter in place of the last digit is refused.
        QTest::newRow("letters") << "11.222.333/0001-8A" << "J" << cliente::msgCnpjIncorreto();
        // Codes whose last two digits are the check digits of what comes before, with a digit
        // missing or one too many: the length decides.
        QString curtoCnpj, curtoCpf;
        // Counts up from 100000000000 and 100000000, appending the last character of their check
        // digits, which makes 13- and 10-character strings. For i = 0 the CNPJ candidate is
        // '100000000000' plus one character. The first candidate that ValidaCNPJ or ValidaCPF
        // accepts is kept, so erroDigitosCodigo must refuse it on length alone. The loop ends once
        // both are found or after 100000 tries.
        for (int i = 0; i < 100000 && (curtoCnpj.isEmpty() || curtoCpf.isEmpty()); ++i) {
            const QString doze = QStringLiteral("%1").arg(100000000000LL + i);
            const QString treze = doze + DigitosCNPJ(doze).right(1);  // 13 characters
            if (curtoCnpj.isEmpty() && ValidaCNPJ(treze))
                curtoCnpj = treze;
            const QString nove = QStringLiteral("%1").arg(100000000 + i);
            const QString dez = nove + DigitosCPF(nove).right(1);
            if (curtoCpf.isEmpty() && ValidaCPF(dez))
                curtoCpf = dez;
        }
        // The data function fails if no such code turned up in the range.
        QVERIFY(!curtoCnpj.isEmpty() && !curtoCpf.isEmpty());
        QTest::newRow("13 digits passing the check") << curtoCnpj << "J" << cliente::msgCnpjIncorreto();
        QTest::newRow("10 digits passing the check") << curtoCpf << "F" << cliente::msgCpfIncorreto();
        const QString longo = RetiraMascara(cnpj);
        // Fifteen digits: a '9' in front of the valid fourteen.
        QTest::newRow("15 digits") << QStringLiteral("9") + longo << "J" << cliente::msgCnpjIncorreto();
    }
    void codeDigits()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, categoria);
        QFETCH(QString, erro);
        QCOMPARE(cliente::erroDigitosCodigo(codigo, categoria), erro);
    }

    void savedClientGetsUserStampAndNullForBlankCode()
    {
        TFormCadCli *f = abre();
        novoCliente(f, QStringLiteral("Primeira"));
        f->Gravar();
        // The second client gets a code typed and then erased; the first never had its code
        // touched.
        novoCliente(f, QStringLiteral("Segunda"));
        // Typed and erased: only the mask's punctuation is left.
        f->DBEditCGCCPF->setFocus();
        // Selecting all and pressing Backspace leaves only the mask's punctuation, which must
        // still be stored as NULL.
        typeText(f->DBEditCGCCPF, QStringLiteral("12"));
        f->DBEditCGCCPF->selectAll();
        QTest::keyClick(f->DBEditCGCCPF, Qt::Key_Backspace);
        f->Gravar();
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(linhas(QStringLiteral("CLIENTES")), 2);
        // Both rows hold NULL in CCODCLIENTE, not an empty or punctuation-only string.
        QCOMPARE(linhas(QStringLiteral("CLIENTES"), QStringLiteral("CCODCLIENTE IS NULL")), 2);
        QCOMPARE(valor(QStringLiteral("SELECT CNOME FROM CLIENTES WHERE CCODREDUZIDO = 42")).toString(),
                 QStringLiteral("PRIMEIRA"));  // the name box converts to upper case
        // Both rows carry CUSUARIO 'GER01'.
        QCOMPARE(linhas(QStringLiteral("CLIENTES"), QStringLiteral("CUSUARIO = 'GER01'")), 2);
        QVERIFY(mensagens().isEmpty());
    }

    void typedCodeIsChecked_data()
    {
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("valid CNPJ") << "J" << cnpjValido(QStringLiteral("112223330001")) << QString();
        QTest::newRow("valid CPF") << "F" << cpfValido(QStringLiteral("123456789")) << QString();
        QTest::newRow("bad CNPJ") << "J" << QStringLiteral("11.222.333/0001-00") << cliente::msgCnpjIncorreto();
        QTest::newRow("bad CPF") << "F" << QStringLiteral("123.456.789-00") << cliente::msgCpfIncorreto();
        // The short CNPJ lacks its two check digits.
        QTest::newRow("short CNPJ") << "J" << QStringLiteral("11.222.333/0001") << cliente::msgCnpjIncorreto();
        // The body adds client 5 with this CNPJ first, so the code is already taken.
        QTest::newRow("taken by another client") << "J" << cnpjValido(QStringLiteral("998887770001"))
                                                 << cliente::msgClienteJaCadastrado();
    }
    void typedCodeIsChecked()
    {
        QFETCH(QString, categoria);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        fx->addCliente(5, QStringLiteral("OUTRA"), cnpjValido(QStringLiteral("998887770001")));
        TFormCadCli *f = abre();
        novoCliente(f, QStringLiteral("Nova"), codigo, categoria);
        if (mensagem.isEmpty()) {
            f->Gravar();
            // The stored code equals the typed one with its mask punctuation, as cnpjValido and
            // cpfValido return it.
            QCOMPARE(valor(QStringLiteral("SELECT CCODCLIENTE FROM CLIENTES WHERE CCODREDUZIDO = 42")).toString(),
                     codigo);
            QVERIFY(mensagens().isEmpty());
            return;
        }
        // Refused without an error box: the user was told once.
        QVERIFY_THROWS_EXCEPTION(SilentAbort, f->Gravar());
        QCOMPARE(mensagens(), QStringList{mensagem});
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        QCOMPARE(linhas(QStringLiteral("CLIENTES")), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->DBEditCGCCPF));
        // A second try tells it again.
        QVERIFY_THROWS_EXCEPTION(SilentAbort, f->Gravar());
        QCOMPARE(mensagens(), (QStringList{mensagem, mensagem}));
    }

    // The duplicate look-up leaves the client itself out, and a code stored before the checks
    // does not stop an edit of other fields.
    void ownCodeAndOldCodesStayEditable()
    {
        const QString proprio = cnpjValido(QStringLiteral("112223330001"));
        fx->addCliente(1, QStringLiteral("ACME"), proprio);
        fx->addCliente(2, QStringLiteral("VELHA"), QStringLiteral("123"));
        TFormCadCli *f = abre();
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODREDUZIDO"), {1}));
        f->Alterar();
        // Saving client 1 with its own CNPJ is not a duplicate, because the look-up leaves client
        // 1 out.
        replaceText(f->DBEditCGCCPF, RetiraMascara(proprio));
        f->Gravar();
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODREDUZIDO"), {2}));
        // Client 2's '123' would fail the digit check, yet a change of name alone saves and keeps
        // the code as it was.
        f->Alterar();
        replaceText(f->DBEditNome, QStringLiteral("VELHA LTDA"));
        f->Gravar();
        QCOMPARE(valor(QStringLiteral("SELECT CNOME FROM CLIENTES WHERE CCODREDUZIDO = 2")).toString(),
                 QStringLiteral("VELHA LTDA"));
        QCOMPARE(valor(QStringLiteral("SELECT CCODCLIENTE FROM CLIENTES WHERE CCODREDUZIDO = 2")).toString(),
                 QStringLiteral("123"));
        // Changing the category of that client makes the stored code count again.
        f->Alterar();
        // Making client 2 a person makes the save check the stored '123' as a CPF and refuse it;
        // the edit stays open.
        f->DBRadioGroupCategoria->setItemIndex(0);
        QVERIFY_THROWS_EXCEPTION(SilentAbort, f->Gravar());
        QCOMPARE(mensagens(), QStringList{cliente::msgCpfIncorreto()});
        QCOMPARE(f->QueryMain->state(), DataSet::Edit);
    }

    // The duplicate look-up is bound: a code made of quotes is only a code.
    void duplicateLookupIsBound()
    {
        fx->addCliente(1, QStringLiteral("ACME"), QStringLiteral("x' OR '1'='1"));
        // The third argument is the client left out: with 0, ACME is found by its code; with 1,
        // its own number, nothing is.
        QVERIFY(cliente::clienteComCodigo(fx->db(), QStringLiteral("x' OR '1'='1"), 0) == QStringLiteral("ACME"));
        QVERIFY(cliente::clienteComCodigo(fx->db(), QStringLiteral("x' OR '1'='1"), 1).isEmpty());
        // A text that would always be true if pasted into the SQL finds nothing.
        QVERIFY(cliente::clienteComCodigo(fx->db(), QStringLiteral("' OR ''='"), 0).isEmpty());
    }

    void stateAndDueDayChecks_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensagem");
        // The UF must match exactly, so 'sp' fails like 'XX'. The due day must lie from 1 to 31,
        // and no day at all passes.
        QTest::newRow("UF SP") << "CUF" << QVariant(QStringLiteral("SP")) << QString();
        QTest::newRow("UF unknown") << "CUF" << QVariant(QStringLiteral("XX")) << cliente::msgUfInvalida();
        QTest::newRow("UF lower case") << "CUF" << QVariant(QStringLiteral("sp")) << cliente::msgUfInvalida();
        QTest::newRow("day 1") << "CDIA_VENCIMENTO" << QVariant(1) << QString();
        QTest::newRow("day 31") << "CDIA_VENCIMENTO" << QVariant(31) << QString();
        QTest::newRow("day 0") << "CDIA_VENCIMENTO" << QVariant(0) << cliente::msgDiaVencimento();
        QTest::newRow("day 32") << "CDIA_VENCIMENTO" << QVariant(32) << cliente::msgDiaVencimento();
        QTest::newRow("day -5") << "CDIA_VENCIMENTO" << QVariant(-5) << cliente::msgDiaVencimento();
        QTest::newRow("no day") << "CDIA_VENCIMENTO" << QVariant() << QString();
    }
    void stateAndDueDayChecks()
    {
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        TFormCadCli *f = abre();
        novoCliente(f, QStringLiteral("Nova"));
        // The value is set on the field directly rather than typed, so only the check made by the
        // save is exercised.
        f->QueryMain->setFieldValue(campo, valor);
        if (mensagem.isEmpty()) {
            f->Gravar();
            QCOMPARE(linhas(QStringLiteral("CLIENTES")), 1);
            QVERIFY(mensagens().isEmpty());
        } else {
            QVERIFY_THROWS_EXCEPTION(SilentAbort, f->Gravar());
            QCOMPARE(mensagens(), QStringList{mensagem});
            // Nothing is written: the table was empty after the reset and stays so.
            QCOMPARE(linhas(QStringLiteral("CLIENTES")), 0);
            QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        }
    }

    void saveDropsFederalReferencesOfASimplesClient_data()
    {
        QTest::addColumn<QVariant>("crecSim");
        QTest::addColumn<int>("restantes");
        // Only '0001' names a Simples table here; with '0000' or NULL both of client 1's
        // references remain.
        QTest::newRow("Simples table") << QVariant(QStringLiteral("0001")) << 0;
        QTest::newRow("normal regime 0000") << QVariant(QStringLiteral("0000")) << 2;
        QTest::newRow("NULL") << QVariant() << 2;
    }
    void saveDropsFederalReferencesOfASimplesClient()
    {
        QFETCH(QVariant, crecSim);
        QFETCH(int, restantes);
        fx->addCliente(1, QStringLiteral("ACME"), QVariant());
        // Client 2 is already Simples with one reference of its own, which the save of client 1
        // must never touch.
        fx->addCliente(2, QStringLiteral("OUTRA"), QVariant(), QStringLiteral("J"), QStringLiteral("0001"));
        fx->exec(QStringLiteral("INSERT INTO RECEITAS_EMPRESA (CCOD_EMP, CCOD_SUB) VALUES (1, '10'), (1, '5'), "
                                "(2, '10')"));
        TFormCadCli *f = abre();
        QVERIFY(f->QueryMain->locate(QStringLiteral("CCODREDUZIDO"), {1}));
        f->Alterar();
        f->QueryMain->setFieldValue(QStringLiteral("CREC_SIM"), crecSim);
        f->Gravar();
        QCOMPARE(linhas(QStringLiteral("RECEITAS_EMPRESA"), QStringLiteral("CCOD_EMP = 1")), restantes);
        QCOMPARE(linhas(QStringLiteral("RECEITAS_EMPRESA"), QStringLiteral("CCOD_EMP = 2")), 1);
    }

    void simplesRule_data()
    {
        QTest::addColumn<QVariant>("crecSim");
        QTest::addColumn<bool>("optante");
        // Among these values only '0001' counts as opting for Simples; empty, blank and NULL do
        // not.
        QTest::newRow("0001") << QVariant(QStringLiteral("0001")) << true;
        QTest::newRow("0000") << QVariant(QStringLiteral("0000")) << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("blanks") << QVariant(QStringLiteral("    ")) << false;
        QTest::newRow("NULL") << QVariant() << false;
    }
    void simplesRule()
    {
        QFETCH(QVariant, crecSim);
        QFETCH(bool, optante);
        QCOMPARE(cliente::optanteSimples(crecSim), optante);
    }

    // A Simples table chosen in the combo is written as its key; the empty entry clears it.
    void simplesComboWritesTheKey()
    {
        fx->addCliente(1, QStringLiteral("ACME"), QVariant(), QStringLiteral("J"), QStringLiteral("0002"));
        TFormCadCli *f = abre();
        // Client 1 starts with '0002', which the combo shows as 'SIMPLES SERVICOS'.
        QCOMPARE(f->DBLookupComboBoxSimples->currentText(), QStringLiteral("SIMPLES SERVICOS"));
        f->Alterar();
        // Choosing 'NORMAL' writes its key '0000' into CREC_SIM, not the text.
        escolhe(f->DBLookupComboBoxSimples, f->DBLookupComboBoxSimples->findText(QStringLiteral("NORMAL")));
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CREC_SIM")).toString(), QStringLiteral("0000"));
        // Index 0 is the empty entry, which leaves the field NULL, and NULL is what gets stored.
        escolhe(f->DBLookupComboBoxSimples, 0);
        QVERIFY(f->QueryMain->fieldByName(QStringLiteral("CREC_SIM"))->isNull());
        f->Gravar();
        QVERIFY(valor(QStringLiteral("SELECT CREC_SIM FROM CLIENTES WHERE CCODREDUZIDO = 1")).isNull());
    }

    void saveAndDeleteMarkTheSharedClientListStale()
    {
        fx->addCliente(1, QStringLiteral("ACME"), QVariant());
        // The shared list is read first, so it holds one client before the form opens.
        fx->dm->refresh(TdmDB::SharedList::Clientes);
        QCOMPARE(fx->dm->QueryClientes().recordCount(), 1);
        TFormCadCli *f = abre();
        StatementCounter statements(fx->db());
        novoCliente(f, QStringLiteral("Nova"));
        f->Gravar();
        QVERIFY(fx->dm->isStale(TdmDB::SharedList::Clientes));
        // The save did not read any list again: counter, insert, CREC_SIM look-up.
        QVERIFY2(statements.count() <= 4, qPrintable(QString::number(statements.count())));
        // Reading the stale list loads it again with two clients and clears the mark.
        QCOMPARE(fx->dm->QueryClientes().recordCount(), 2);  // read again on its next use
        QVERIFY(!fx->dm->isStale(TdmDB::SharedList::Clientes));
        // Deactivated: out of the list of active clients.
        f->Alterar();
        // Setting CSITUACAO to 'I' removes client 42 from the active list: its name look-up
        // returns an empty QVariant and the count drops back to one.
        f->QueryMain->setFieldValue(QStringLiteral("CSITUACAO"), QStringLiteral("I"));
        f->Gravar();
        QVERIFY(fx->dm->isStale(TdmDB::SharedList::Clientes));
        QCOMPARE(fx->dm->lookup(TdmDB::SharedList::Clientes, 42, QStringLiteral("CNOME")), QVariant());
        QCOMPARE(fx->dm->QueryClientes().recordCount(), 1);
        (*scripted)->answer(QMessageBox::Yes);
        f->Deletar();
        QVERIFY(fx->dm->isStale(TdmDB::SharedList::Clientes));
    }

    // Locate while typing: in memory, first by code order, any case; Enter filters.
    void nameBoxLocatesAndFilters()
    {
        // Codes 2 and 3 begin with 'SIL'; code 1 contains 'SILVA' but does not begin with it.
        fx->addCliente(1, QStringLiteral("ACME SILVA"), QVariant());
        fx->addCliente(2, QStringLiteral("SILVEIRA E FILHOS"), QVariant());
        fx->addCliente(3, QStringLiteral("SILVA & CIA"), QVariant());
        fx->addCliente(4, QStringLiteral("BETA"), QVariant());
        TFormCadCli *f = abre();
        f->mudarPagina(1);
        StatementCounter statements(fx->db());
        f->EditNome->setFocus();
        // 'sil' lands on code 2, the first in code order whose name begins with it. Adding 'va'
        // moves to 3, and the extra 'x' matches nothing, so the record stays on 3.
        QTest::keyClicks(f->EditNome, QStringLiteral("sil"));
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODREDUZIDO")).toInt(), 2);
        QTest::keyClicks(f->EditNome, QStringLiteral("va"));
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODREDUZIDO")).toInt(), 3);
        QTest::keyClicks(f->EditNome, QStringLiteral("x"));  // no match: stays
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODREDUZIDO")).toInt(), 3);
        QCOMPARE(statements.count(), quint64(0));
        QCOMPARE(f->QueryMain->recordCount(), 4);

        // ' silva ' finds 'ACME SILVA' and 'SILVA & CIA', one with the word at the end and one at
        // the start, so the padding spaces are not searched. The text itself is kept as typed and
        // left selected.
        f->EditNome->setText(QStringLiteral(" silva "));
        QTest::keyClick(f->EditNome, Qt::Key_Return);
        QCOMPARE(f->QueryMain->recordCount(), 2);  // contains, any case
        QCOMPARE(f->EditNome->selectedText(), QStringLiteral(" silva "));
        // A blank text shows every client again, and drops a filter of F9.
        f->QueryMain->setSQLWhere({QStringLiteral("CCODREDUZIDO = 4")});
        f->EditNome->setText(QStringLiteral("   "));
        QTest::mouseClick(f->BitBtnFiltrarNome, Qt::LeftButton);
        QCOMPARE(f->QueryMain->recordCount(), 4);
        // The button clears the existing WHERE list instead of adding to it.
        QVERIFY(f->QueryMain->SQLWhere().isEmpty());
    }

    // Whatever is typed is stored as typed and found literally by the filter.
    void hostileTextIsStoredAndFoundLiterally_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("procura");
        QTest::addColumn<int>("achados");
        // Each name holds a character that SQL or LIKE treats specially. Clients 1 and 2 seeded in
        // the body are what '_' and '%' would wrongly match, so exactly one hit shows the search
        // was literal. The long row is cut to 50 characters and still found by 50 lower-case z.
        QTest::newRow("quote") << "D'AVILA & FILHOS" << "d'avila" << 1;
        QTest::newRow("percent") << "100% LTDA" << "0%" << 1;
        QTest::newRow("underscore") << "A_B COMERCIO" << "a_b" << 1;
        QTest::newRow("backslash") << "C:\\PASTA" << "\\pa" << 1;
        QTest::newRow("statement") << "X'); DELETE FROM CLIENTES; --" << "'); delete" << 1;
        QTest::newRow("long") << QString(50, QLatin1Char('Z')) << QString(50, QLatin1Char('z')) << 1;
    }
    void hostileTextIsStoredAndFoundLiterally()
    {
        QFETCH(QString, nome);
        QFETCH(QString, procura);
        QFETCH(int, achados);
        fx->addCliente(1, QStringLiteral("AXB COMERCIO"), QVariant());   // what "_" would match
        fx->addCliente(2, QStringLiteral("1000 LTDA"), QVariant());      // what "%" would match
        TFormCadCli *f = abre();
        novoCliente(f, nome + QStringLiteral("EXTRA"));  // the edit keeps to the column's 50
        f->Gravar();
        // The stored name is the typed text cut to 50 characters; the shorter names keep the whole
        // 'EXTRA' suffix.
        QCOMPARE(valor(QStringLiteral("SELECT CNOME FROM CLIENTES WHERE CCODREDUZIDO = 42")).toString(),
                 (nome + QStringLiteral("EXTRA")).left(50));
        f->mudarPagina(1);
        f->EditNome->setText(procura);
        f->FiltrarNome();
        QCOMPARE(f->QueryMain->recordCount(), achados);
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CCODREDUZIDO")).toInt(), 42);
        // Three rows, the two seeded and the new one, so no statement text deleted anything.
        QCOMPARE(linhas(QStringLiteral("CLIENTES")), 3);
    }

    // The four screens of the other part of the register get the saved client only.
    void buttonsHandTheSavedClientToOtherScreens_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::newRow("Ficha Cliente") << "TFormRelFichaCliente";
        QTest::newRow("Follow-Up") << "TFormDlgFollowUpCliente";
        QTest::newRow("Ocorrências") << "TFormDlgRegistroOcorrencia";
        QTest::newRow("Telefones") << "TFormDlgAgendaTelefonica";
    }
    void buttonsHandTheSavedClientToOtherScreens()
    {
        QFETCH(QString, tela);
        QList<QVariant> recebidos;
        // The opener only records the context it receives, so the test sees exactly what the
        // button passes.
        ScreenRegistry::instance().add(tela, ScreenRegistry::ContextOpener([&](QWidget *, const QVariant &c) {
                                           recebidos << c;
                                       }));
        // Pointers to members map each screen to its button, so one body serves all four rows.
        const std::map<QString, QPushButton *TFormCadCli::*> botoes = {
            {QStringLiteral("TFormRelFichaCliente"), &TFormCadCli::BitBtnFicha},
            {QStringLiteral("TFormDlgFollowUpCliente"), &TFormCadCli::BitBtnFollowUp},
            {QStringLiteral("TFormDlgRegistroOcorrencia"), &TFormCadCli::BitBtnOcorrencias},
            {QStringLiteral("TFormDlgAgendaTelefonica"), &TFormCadCli::BitBtnTelefones}};
        TFormCadCli *f = abre();
        QPushButton *botao = f->*botoes.at(tela);
        // Empty list: nothing.
        QVERIFY(!botao->isEnabled());
        // With no client, neither the click nor a direct call of the four methods reaches an
        // opener.
        botao->click();
        f->FichaCliente(), f->FollowUp(), f->Ocorrencias(), f->Telefones();
        QVERIFY(recebidos.isEmpty());
        // A new client not saved yet: nothing.
        novoCliente(f, QStringLiteral("O'Hara"));
        QVERIFY(!botao->isEnabled());
        f->FichaCliente(), f->FollowUp(), f->Ocorrencias(), f->Telefones();
        QVERIFY(recebidos.isEmpty());
        f->Gravar();
        QVERIFY(botao->isEnabled());
        // An unsaved change of the name is not what the other screen shows.
        f->Alterar();
        replaceText(f->DBEditNome, QStringLiteral("OUTRO NOME"));
        // updateRecord puts the new name in the record without saving it; the context must still
        // carry the stored 'O'HARA'.
        f->QueryMain->updateRecord();
        QTest::mouseClick(botao, Qt::LeftButton);
        QCOMPARE(recebidos.size(), 1);
        const QVariantMap c = recebidos.first().toMap();
        QCOMPARE(c.value(QStringLiteral("CCODREDUZIDO")).toInt(), 42);
        // The code is passed as an int, not as text.
        QCOMPARE(c.value(QStringLiteral("CCODREDUZIDO")).typeId(), QMetaType::Int);
        QCOMPARE(c.value(QStringLiteral("CNOME")).toString(), QStringLiteral("O'HARA"));
    }

    void unregisteredScreenDoesNothing()
    {
        fx->addCliente(1, QStringLiteral("ACME"), QVariant());
        TFormCadCli *f = abre();
        // With no opener registered, neither call opens any dialog.
        f->Telefones();
        f->FichaCliente();
        QCOMPARE((*scripted)->dialogCount(), 0);
    }

    // "Impostos": the references are dropped afterwards only when the stored CREC_SIM opts for
    // a Simples table; an unsaved edit of the combo does not count.
    void taxesWindowThenDeletionByStoredValue()
    {
        fx->addCliente(1, QStringLiteral("ACME"), QVariant(), QStringLiteral("J"), QStringLiteral("0000"));
        TFormCadCli *f = abre();
        f->Alterar();
        // The stored value is '0000'; the '0001' set here is not saved.
        f->QueryMain->setFieldValue(QStringLiteral("CREC_SIM"), QStringLiteral("0001"));
        int codigo = 0;
        (*scripted)->onDialog<TFormCadReceitasEmpresa>([&](TFormCadReceitasEmpresa &d) {
            // The dialog gets client 1's code and an editable list; ticking the first item and
            // accepting writes one reference.
            codigo = d.sCodEmp;
            QVERIFY(d.CheckListBox->isEnabled());
            d.CheckListBox->item(0)->setCheckState(Qt::Checked);
            d.accept();
        });
        f->Impostos();
        QCOMPARE(codigo, 1);
        QCOMPARE(linhas(QStringLiteral("RECEITAS_EMPRESA"), QStringLiteral("CCOD_EMP = 1")), 1);
        // Cancelling the edit leaves the reference, because the unsaved '0001' caused no deletion.
        f->Cancelar();
        QCOMPARE(linhas(QStringLiteral("RECEITAS_EMPRESA"), QStringLiteral("CCOD_EMP = 1")), 1);

        // Stored as a Simples client: the list is read-only and the references go.
        fx->exec(QStringLiteral("UPDATE CLIENTES SET CREC_SIM = '0001' WHERE CCODREDUZIDO = 1"));
        bool editavel = true;
        (*scripted)->onDialog<TFormCadReceitasEmpresa>([&](TFormCadReceitasEmpresa &d) {
            // With '0001' stored, the list is disabled and a warning is shown; once the dialog
            // closes, client 1's references are deleted.
            editavel = d.CheckListBox->isEnabled();
            QVERIFY(d.LabelAviso->isVisibleTo(&d));
            d.accept();
        });
        f->Impostos();
        QVERIFY(!editavel);
        QCOMPARE(linhas(QStringLiteral("RECEITAS_EMPRESA"), QStringLiteral("CCOD_EMP = 1")), 0);
    }

    // "Dados Compl.": the register's record goes into edit mode and stays there; without the
    // right to alter, the window only shows.
    void complementaryDataEditsTheRegisterRecord()
    {
        fx->addCliente(1, QStringLiteral("ACME"), QVariant());
        TFormCadCli *f = abre();
        (*scripted)->onDialog<TFormCadClientesCompl>([&](TFormCadClientesCompl &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Clientes - Dados Complementares"));
            QVERIFY(d.PanelDados->isEnabled());
            QCOMPARE(d.DBEditNome->text(), QStringLiteral("ACME"));
            QVERIFY(d.DBEditNome->isReadOnly());
            // The dialog edits the form's own record. Federal index 2 is written as '3', and
            // QueryMain stays in edit state, so the database holds NULL until Gravar.
            replaceText(d.DBEditDiaVencimento, QStringLiteral("10"));
            d.DBRadioGroupFederal->setItemIndex(2);
            d.findChild<QPushButton *>(QStringLiteral("BitBtnOK"))->click();
        });
        f->DadosCompl();
        QCOMPARE(f->QueryMain->state(), DataSet::Edit);
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CDIA_VENCIMENTO")).toInt(), 10);
        QCOMPARE(f->QueryMain->fieldValue(QStringLiteral("CTIPO_FEDERAL")).toString(), QStringLiteral("3"));
        QVERIFY(valor(QStringLiteral("SELECT CDIA_VENCIMENTO FROM CLIENTES")).isNull());
        f->Gravar();
        QCOMPARE(valor(QStringLiteral("SELECT CDIA_VENCIMENTO FROM CLIENTES")).toInt(), 10);

        // A due day out of range keeps the window open.
        (*scripted)->onDialog<TFormCadClientesCompl>([&](TFormCadClientesCompl &d) {
            // A day of 32 keeps the window open with the due-day message; 31 closes it, so exactly
            // one message is recorded.
            replaceText(d.DBEditDiaVencimento, QStringLiteral("32"));
            d.findChild<QPushButton *>(QStringLiteral("BitBtnOK"))->click();
            QVERIFY(d.isVisible());
            replaceText(d.DBEditDiaVencimento, QStringLiteral("31"));
            d.findChild<QPushButton *>(QStringLiteral("BitBtnOK"))->click();
            QVERIFY(!d.isVisible());
        });
        f->DadosCompl();
        QCOMPARE(mensagens(), QStringList{cliente::msgDiaVencimento()});
        // Cancel drops the edit that DadosCompl left open.
        f->Cancelar();

        MemoryPermissionSource rights;
        rights.setRow({QStringLiteral("Clientes1"), QStringLiteral("0"), QStringLiteral("T"), QStringLiteral("F"),
                       QStringLiteral("F")});
        // The form is rebuilt after the permission source is swapped, and is destroyed again
        // before the previous source is put back.
        PermissionSource *anterior = setPermissionSource(&rights);
        form.reset();
        f = abre();
        bool painel = true;
        (*scripted)->onDialog<TFormCadClientesCompl>([&](TFormCadClientesCompl &d) {
            // Without the right to alter, the panel is disabled and the record stays in browse
            // state.
            painel = d.PanelDados->isEnabled();
            d.accept();
        });
        f->DadosCompl();
        QVERIFY(!painel);
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        form.reset();
        setPermissionSource(anterior);
    }

    // On request (QUINTOR_SCREENSHOT_DIR, best under a real display server with its style),
    // pictures of both pages of the register and of the attached windows for a person to
    // look at.
    void screenshotsWhenAsked()
    {
        const QString pasta = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR");
        if (pasta.isEmpty())
            QSKIP("QUINTOR_SCREENSHOT_DIR not set");
        // Three clients, an address, a partner and a fixed service give the pictures filled data.
        fx->addCliente(1, QStringLiteral("OFICINA SÃO JORGE LTDA"), cnpjValido(QStringLiteral("112223330001")),
                       QStringLiteral("J"), QStringLiteral("0001"), 3, 10000.0);
        fx->addCliente(2, QStringLiteral("MARIA DA SILVA"), cpfValido(QStringLiteral("123456789")), QStringLiteral("F"));
        fx->addCliente(3, QStringLiteral("SILVEIRA & FILHOS"), QVariant());
        fx->exec(QStringLiteral("UPDATE CLIENTES SET CENDERECO = 'RUA DAS FLORES', CNUMERO = '120', CBAIRRO = 'CENTRO', "
                                "CCIDADE = 'FORTALEZA', CUF = 'CE', CDDD = '85', CFONE = '32221100', GRUPO = 1, "
                                "CEMAIL = 'contato@oficina.com.br', CCOLETASEG = 'S', CCOLETAQUI = 'S'"));
        fx->exec(QStringLiteral("INSERT INTO SOCIOS (CCODREDUZIDO, CCPF, CNOME, NPERCENTUALCAPITAL) VALUES "
                                "(1, '123.456.789-09', 'JORGE AMADO', 25)"));
        fx->exec(QStringLiteral("INSERT INTO SERVICOS_FIXOS (CCODREDUZIDO, CCODSERVICO, NQUANTIDADE, NVALOR) VALUES "
                                "(1, '001', 1, 350)"));
        TFormCadCli *f = abre();
        // Short waits let each window paint before it is grabbed.
        QTest::qWait(100);
        QVERIFY(f->grab().save(QDir(pasta).filePath(QStringLiteral("cadcli_dados.png"))));
        f->mudarPagina(1);
        f->EditNome->setText(QStringLiteral("sil"));
        f->FiltrarNome();
        QTest::qWait(100);
        QVERIFY(f->grab().save(QDir(pasta).filePath(QStringLiteral("cadcli_pesquisa.png"))));
        f->EditNome->clear();
        f->FiltrarNome();
        // Builds a dialog handler that saves a picture under the given name and then rejects the
        // dialog.
        auto foto = [&](const QString &nome) {
            return [nome, pasta](QDialog &d) {
                QTest::qWait(100);
                d.grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
                d.reject();
            };
        };
        (*scripted)->onDialog(foto(QStringLiteral("cadcli_compl")));
        f->DadosCompl();
        f->Cancelar();
        (*scripted)->onDialog(foto(QStringLiteral("cadcli_socios")));
        f->Socios();
        (*scripted)->onDialog(foto(QStringLiteral("cadcli_servicos")));
        f->ServicosFixos();
        // The client is moved to the normal regime with one reference, so the taxes list is shown
        // editable and filled.
        fx->exec(QStringLiteral("UPDATE CLIENTES SET CREC_SIM = '0000'"));
        fx->exec(QStringLiteral("INSERT INTO RECEITAS_EMPRESA (CCOD_EMP, CCOD_SUB) VALUES (1, '10')"));
        (*scripted)->onDialog(foto(QStringLiteral("cadcli_impostos")));
        f->Impostos();
        (*scripted)->clearMessages();
    }

    // The tax-category groups carry the codes of the client's columns.
    void complementaryRadioItems()
    {
        // The state group's ten codes, in the order of its items.
        QCOMPARE(TFormCadClientesCompl::valoresEstadual(),
                 (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("6"),
                              QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("0"),
                              QStringLiteral("X"), QStringLiteral("Z")}));
        QCOMPARE(TFormCadClientesCompl::itensEstadual().last(), QStringLiteral("Simples Nacional"));
        QCOMPARE(TFormCadClientesCompl::itensMunicipal().last(), QStringLiteral("Não Contribuinte"));
        // The federal group has nine items, and the fourth (index 3) is 'Lucro
        // Real-Estimativa/Anual'.
        QCOMPARE(TFormCadClientesCompl::itensFederal().size(), 9);
        QCOMPARE(TFormCadClientesCompl::itensFederal().at(3), QStringLiteral("Lucro Real-Estimativa/Anual"));
    }
};

QUINTOR_DB_TEST_MAIN(TestCadCli)
#include "tst_cadcli.moc"
