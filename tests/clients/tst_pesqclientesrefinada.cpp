// The refined client search driven through its boxes: each criterion (a table of cases), the
// department decision (the ticked departments narrow the other criteria), hostile text found
// as itself, invalid dates refused with a warning, the classification text, the buttons that
// open other screens by name, and the SPED Fiscal file of the client under the cursor.
#include "TestDb.h"

#include "clients/ClientSearchConditions.h"
#include "clients/TFormDlgPeriodoSPED.h"
#include "clients/TFormDlgPesqClientes.h"
#include "clients/TFormDlgPesqClientesRefinada.h"
#include "db/DataSet.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "framework/DBGrid.h"
#include "framework/FieldFormatting.h"
#include "framework/ScreenRegistry.h"
#include "framework/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace quintor;
using namespace Qt::StringLiterals;
using test::rowCount;

namespace {

using Codes = QList<int>;

// Runs one statement on the default connection. If it fails, the current test is failed with the
// database error followed by the statement text, so a broken fixture shows which SQL went wrong.
void exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(sql))
        QFAIL(qPrintable(q.lastError().text() + QStringLiteral(" in ") + sql));
}

// One client: code, name and what the criteria look at; each text column holds a value that
// names the client's letter (A to E) so that each box finds one client.
struct Cliente {
    // Stored in CCODREDUZIDO. The codes 1, 2, 12 and 21 are chosen so that a code compared as text
    // finds several clients: typing "1" matches 1, 12 and 21.
    int code;
    // Suffix appended to each prefix in kTextColumns, so a value such as "IE-B" belongs to client
    // B alone.
    QString letter;
    QString category;
    // Stored punctuated in CCODCLIENTE, so a search has to type the punctuation to find it.
    QString cnpj;
    QString name;
    QString uf;
    int partners;
    QString collection;  // days with 'S': "SEG TER ..."
    // An empty string is inserted as NULL, not as empty text, so a client without a classification
    // matches none of the combo choices.
    QString federal, estadual, municipal;
    QString union_;
    // Each letter present turns its CCONTABIL, CFISCAL or CPESSOAL column to 'S'; each absent
    // letter gives 'N'.
    QString departments; // "C", "F", "P" ticked
    // An invalid QDateTime is inserted as NULL, which keeps that client out of every date
    // criterion.
    QDateTime registered, permit, sanitary;
};

const QList<Cliente> &clientes()
{
    // Built once and shared by every test. The names carry an apostrophe, %, _ and a backslash.
    // Client 21's name differs from client 3's only where 3 has _ and \. So if "A_S" treated _ as
    // a wildcard, it would also find 21's "AXS". Partners 2, 12 and 21 all contain "2" as text,
    // while 1 and 0 do not.
    static const QList<Cliente> list = {
        {1, u"A"_s, u"J"_s, u"12.345.678/0001-95"_s, u"ALFA COMERCIO LTDA"_s, u"CE"_s, 2, u"SEG"_s, u"1"_s, u"1"_s,
         u"1"_s, u"001"_s, u"C"_s, QDateTime(QDate(2024, 1, 10), QTime(0, 0)),
         QDateTime(QDate(2024, 6, 30), QTime(10, 30)), QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
        {2, u"B"_s, u"J"_s, u"98.765.432/0001-98"_s, u"BETA D'AGUA 100% LTDA"_s, u"SP"_s, 12, u"TER"_s, u"3"_s,
         u"X"_s, u"3"_s, u"002"_s, u"F"_s, QDateTime(QDate(2023, 5, 1), QTime(0, 0)),
         QDateTime(QDate(2024, 7, 1), QTime(0, 0)), QDateTime()},
        {3, u"C"_s, u"J"_s, u"11.222.333/0001-81"_s, u"GAMA_SERVICOS\\ME"_s, u"CE"_s, 1, u"SEG SEX"_s, u"7"_s,
         QString(), QString(), QString(), u"CF"_s, QDateTime(QDate(2024, 2, 1), QTime(0, 0)), QDateTime(), QDateTime()},
        {12, u"D"_s, u"F"_s, u"123.456.789-09"_s, u"DELTA 1005 LTDA"_s, u"RJ"_s, 21, QString(), QString(),
         QString(), QString(), QString(), u"P"_s, QDateTime(), QDateTime(), QDateTime()},
        {21, u"E"_s, u"J"_s, u"33.444.555/0001-70"_s, u"GAMAXSERVICOSXME"_s, u"CE"_s, 0, QString(), QString(),
         QString(), QString(), QString(), QString(), QDateTime(), QDateTime(), QDateTime()},
    };
    // Each test reinserts these same rows in init, so cases can rely on exactly five clients.
    return list;
}

// Text columns other than code, name, CNPJ, UF and partners: the box's value for letter L.
struct TextColumn {
    // Name of the CLIENTES column filled with prefix plus letter.
    const char *column;
    // objectName of the QLineEdit that searches this column, found with findChild, so the case
    // must match exactly.
    const char *box;
    // Shared by all five clients. Typing the prefix alone finds everyone, and prefix plus a letter
    // finds one client.
    const char *prefix;
};
const TextColumn kTextColumns[] = {
    {"CCGF", "EditIE", "IE-"},
    {"CINSCRICAO_MUNICIPAL", "EditIM", "IM-"},
    {"CENDERECO", "EditEndereco", "RUA "},
    {"CNUMERO", "EditNumero", "N"},
    {"CCOMPLEMENTO", "EditComplemento", "SALA "},
    {"CBAIRRO", "EditBairro", "BAIRRO "},
    {"CCIDADE", "EditCidade", "CIDADE "},
    {"CCEP", "EditCEP", "6000000"},
    {"CNOME_RESPONSAVEL", "EditResponsavel", "RESP "},
    {"CCPF_RESPONSAVEL", "EditCPFResponsavel", "CPF"},
    {"CRG_RESPONSAVEL", "EditRGResponsavel", "RG"},
    {"CCONTATO", "EditContato", "CONTATO "},
    {"CRESPONSAVEL_CONTABIL", "EditContabil", "CONT "},
    {"CRESPONSAVEL_FISCAL", "editfiscal", "FISC "},
    {"CRESPONSAVEL_PESSOAL", "editPessoal", "PESS "},
    {"CRESPONSAVEL_ENTREGA", "EditEntrega", "ENTR "},
};

// Fills two parallel lists, column names and values, and binds the values positionally. A column
// and its value must be appended at the same place. The fixed columns come first, then the five
// weekday collection flags, then the text columns. Every client gets municipality 2304400.
void insertClients()
{
    QSqlDatabase db = QSqlDatabase::database();
    const SqlDialect &d = SqlDialect::of(db);
    for (const Cliente &c : clientes()) {
        QStringList columns{u"CCODREDUZIDO"_s, u"CCODCATEGORIA"_s, u"CCODCLIENTE"_s, u"CNOME"_s, u"CUF"_s,
                            u"NQUANTIDADE_SOCIOS"_s, u"CTIPO_FEDERAL"_s, u"CTIPO_ESTADUAL"_s, u"CTIPO_MUNICIPAL"_s,
                            u"CODIGO_SINDICATO"_s, u"CCONTABIL"_s, u"CFISCAL"_s, u"CPESSOAL"_s, u"DDATACADASTRO"_s,
                            u"DVECTOALVARA"_s, u"DVECTOREGSAN"_s, u"CCODMUNICIPIO"_s};
        // Dates go through the dialect's storageValue so they are written in the form the search's
        // date comparisons expect.
        QVariantList values{c.code, c.category, c.cnpj, c.name, c.uf, c.partners,
                            c.federal.isEmpty() ? QVariant() : c.federal, c.estadual.isEmpty() ? QVariant() : c.estadual,
                            c.municipal.isEmpty() ? QVariant() : c.municipal, c.union_.isEmpty() ? QVariant() : c.union_,
                            c.departments.contains(u'C') ? u"S"_s : u"N"_s, c.departments.contains(u'F') ? u"S"_s : u"N"_s,
                            c.departments.contains(u'P') ? u"S"_s : u"N"_s,
                            d.storageValue(c.registered.isValid() ? QVariant(c.registered) : QVariant()),
                            d.storageValue(c.permit.isValid() ? QVariant(c.permit) : QVariant()),
                            d.storageValue(c.sanitary.isValid() ? QVariant(c.sanitary) : QVariant()), u"2304400"_s};
        // Client 3's "SEG SEX" gives CCOLETASEG and CCOLETASEX 'S' and the other three days 'N'.
        // An empty collection string gives all 'N'.
        for (const char *day : {"SEG", "TER", "QUA", "QUI", "SEX"}) {
            columns << QStringLiteral("CCOLETA") + QLatin1String(day);
            values << (c.collection.contains(QLatin1String(day)) ? u"S"_s : u"N"_s);
        }
        for (const TextColumn &t : kTextColumns) {
            columns << QLatin1String(t.column);
            // Value such as "RUA C" for client C in CENDERECO.
            values << QLatin1String(t.prefix) + c.letter;
        }
        QSqlQuery q(db);
        QStringList marks;
        // The placeholder count is taken after all columns are appended, so it always equals the
        // number of bound values.
        for (int i = 0; i < columns.size(); ++i)
            marks << u"?"_s;
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO CLIENTES (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u','))));
        for (const QVariant &v : values)
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

// Returns an empty list while no search has run, because the query is then inactive. Otherwise it
// reads CCODREDUZIDO row by row in the query's order, so comparing the result also checks the
// ordering chosen on screen.
Codes codesListed(TCOQueryFD *q)
{
    Codes codes;
    if (!q->isActive())
        return codes;
    const int col = q->fieldByName(u"CCODREDUZIDO"_s)->index();
    for (int r = 0; r < q->recordCount(); ++r)
        codes << q->valueAt(r, col).toInt();
    return codes;
}

Codes sorted(Codes c)
{
    std::sort(c.begin(), c.end());
    return c;
}

// Sends each character as a key event to the focused box instead of calling setText. This lets the
// box's own key handling run, and the test then checks that the text came out in upper case.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->clear();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Chooses by visible text. A missing item fails the test with that text, and the combo is left
// unchanged.
void selectItem(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
}

using Setup = std::function<void(TFormDlgPesqClientesRefinada &)>;

} // namespace

// Lets QFETCH carry a Setup lambda through the test data table.
Q_DECLARE_METATYPE(Setup)

class TestPesqClientesRefinada : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    // A fresh form per test, destroyed in cleanup, so no search result or registration outlives a
    // test.
    std::unique_ptr<TFormDlgPesqClientesRefinada> form;

    // Activating the window matters for the focus checks. If the platform never activates it, only
    // a warning is logged, and the focus comparisons may then fail.
    TFormDlgPesqClientesRefinada *openForm()
    {
        form = std::make_unique<TFormDlgPesqClientesRefinada>();
        form->show();
        QApplication::setActiveWindow(form.get());
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window not active: focus may not reach it");
        return form.get();
    }

    QLineEdit *box(const char *name) { return form->findChild<QLineEdit *>(QLatin1String(name)); }

private Q_SLOTS:
    // Runs once before all tests: field formatting and the schema are set up on the default
    // connection.
    void initTestCase()
    {
        ensureFieldFormatting();
        ensureSchema(QSqlDatabase::database());
    }

    // Each test starts from the same rows. Union codes 001 and 002 match the clients'
    // CODIGO_SINDICATO values. The scripted UI is created last, after the fixture, to capture the
    // messages and dialogs the form shows.
    void init()
    {
        exec(u"DELETE FROM CLIENTES"_s);
        exec(u"DELETE FROM SINDICATOS"_s);
        exec(u"INSERT INTO SINDICATOS (CODIGO, NOME_SINDICATO) VALUES ('001', 'SIND COMERCIO'), ('002', 'SIND BANCARIOS')"_s);
        insertClients();
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    // Registered screens are removed so a button enabled in one test does not stay enabled in the
    // next. The scripted UI is checked before it is dropped.
    void cleanup()
    {
        if (form)
            form->hide();
        form.reset();
        ScreenRegistry::instance().remove(TFormDlgPesqClientesRefinada::telaMailing());
        ScreenRegistry::instance().remove(TFormDlgPesqClientesRefinada::telaControle());
        QUINTOR_VERIFY_UI(**scripted);
        scripted.reset();
    }

    // The union combo begins with an empty item and lists names alphabetically: BANCARIOS (code
    // 002) comes before COMERCIO (001). No item of the state combo starts with Z.
    void opensEmptyOnTheNameBoxWithTheUnionList()
    {
        openForm();
        QCOMPARE(form->windowTitle(), u"Pesquisa Clientes - Refinada"_s);
        QCOMPARE(QApplication::focusWidget(), form->EditRazao);
        QVERIFY(!form->QueryPesq->isActive());
        QCOMPARE(form->PageControl->count(), 3);
        QCOMPARE(form->PageControl->tabText(0), u"Dados para Consulta"_s);
        QCOMPARE(form->PageControl->tabText(1), u"Arquivo SPED"_s);
        QCOMPARE(form->PageControl->tabText(2), u"Lista de Erros"_s);
        QStringList unions;
        for (int i = 0; i < form->ComboSindicato->count(); ++i)
            unions << form->ComboSindicato->itemText(i);
        QCOMPARE(unions, (QStringList{QString(), u"SIND BANCARIOS"_s, u"SIND COMERCIO"_s}));
        QCOMPARE(form->ComboFederal->count(), 8);
        QCOMPARE(form->ComboFederal->itemText(6), u"7-Lucro Real"_s);
        QCOMPARE(form->ComboEstadual->findText(u"Z"_s, Qt::MatchStartsWith), -1);
        QCOMPARE(form->ComboFederal->currentText(), QString());
        QVERIFY(form->RadioOrdemCodigo->isChecked());
    }

    // With no criterion the only condition line is "2>1", and all five clients are listed by code.
    // In name order the result is ALFA(1), BETA(2), DELTA(12), GAMAX(21), GAMA_(3), since '_' is
    // 0x5F and 'X' is 0x58. The search leaves the form open; Cancel hides it.
    void okWithEveryBoxEmptyListsEveryClientAndStaysOpen()
    {
        openForm();
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        QVERIFY(form->isVisible());
        QCOMPARE(codesListed(form->QueryPesq), (Codes{1, 2, 3, 12, 21}));
        QCOMPARE(form->QueryPesq->SQLWhere(), QStringList{u"2>1"_s});
        form->RadioOrdemNome->setChecked(true);
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        QCOMPARE(codesListed(form->QueryPesq), (Codes{1, 2, 12, 21, 3}));  // "GAMA_" sorts after "GAMAX"
        QTest::mouseClick(form->BtnCancelar, Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    // Each row types one text into one box and lists the codes expected in code order. The hostile
    // rows check that apostrophe, %, _ and backslash are matched as themselves, and that a typed
    // statement finds nothing.
    void eachTextBoxSearchesItsColumn_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Codes>("expected");
        QTest::newRow("code, integer compared as text") << u"EditCodigo"_s << u"1"_s << Codes{1, 12, 21};
        QTest::newRow("code 2") << u"EditCodigo"_s << u"2"_s << Codes{2, 12, 21};
        QTest::newRow("name") << u"EditRazao"_s << u"gama"_s << Codes{3, 21};
        QTest::newRow("name: apostrophe") << u"EditRazao"_s << u"D'AGUA"_s << Codes{2};
        QTest::newRow("name: % literally") << u"EditRazao"_s << u"100%"_s << Codes{2};
        QTest::newRow("name: _ literally") << u"EditRazao"_s << u"A_S"_s << Codes{3};
        QTest::newRow("name: backslash literally") << u"EditRazao"_s << u"\\ME"_s << Codes{3};
        QTest::newRow("name: long text") << u"EditRazao"_s << QString(500, u'X') << Codes{};
        QTest::newRow("name: statement typed in") << u"EditRazao"_s << u"%'; DELETE FROM CLIENTES; --"_s << Codes{};
        QTest::newRow("CNPJ with punctuation") << u"EditCNPJ"_s << u"12.345.678"_s << Codes{1};
        QTest::newRow("CNPJ digits only find nothing") << u"EditCNPJ"_s << u"12345678"_s << Codes{};
        // Typed in lower case; the box turns it into "CE", matching clients 1, 3 and 21.
        QTest::newRow("UF") << u"EditUF"_s << u"ce"_s << Codes{1, 3, 21};
        QTest::newRow("partners, integer compared as text") << u"EditQtdSocios"_s << u"2"_s << Codes{1, 2, 12};
        // One row per text column. Prefix plus "B" exists only in client 2's row, so any other hit
        // would mean the box searches the wrong column.
        for (const TextColumn &t : kTextColumns)
            QTest::newRow(t.column) << QString(QLatin1String(t.box)) << QString(QLatin1String(t.prefix) + u"B"_s) << Codes{2};
        QTest::newRow("every client's address") << u"EditEndereco"_s << u"RUA"_s << Codes{1, 2, 3, 12, 21};
    }

    // After each search the table must still hold five rows, which shows the typed statement row
    // was never run as SQL.
    void eachTextBoxSearchesItsColumn()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(Codes, expected);
        openForm();
        QLineEdit *edit = form->findChild<QLineEdit *>(boxName);
        QVERIFY(edit);
        typeInto(edit, typed);
        QCOMPARE(edit->text(), typed.toUpper());
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        QCOMPARE(codesListed(form->QueryPesq), expected);
        QCOMPARE(rowCount(u"CLIENTES"_s), int(clientes().size()));
    }

    // Each row sets boxes directly on the form, then OK runs the search. Both Monday and Friday
    // ticked are ANDed: client 1 has only Monday, so only 3 remains. "Any of two departments"
    // gives 1 (C), 2 (F) and 3 (CF); with Satisfazer Tudo only 3 has both.
    void theOtherCriteria_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Codes>("expected");
        QTest::newRow("collection on Monday") << Setup([](auto &f) { f.CheckSeg->setChecked(true); }) << Codes{1, 3};
        QTest::newRow("collection on Monday and Friday") << Setup([](auto &f) {
            f.CheckSeg->setChecked(true);
            f.CheckSex->setChecked(true);
        }) << Codes{3};
        QTest::newRow("collection on Tuesday") << Setup([](auto &f) { f.CheckTer->setChecked(true); }) << Codes{2};
        QTest::newRow("federal") << Setup([](auto &f) { selectItem(f.ComboFederal, u"3-Lucro Presumido"_s); })
                                 << Codes{2};
        QTest::newRow("state") << Setup([](auto &f) { selectItem(f.ComboEstadual, u"X-Não Contribuinte"_s); })
                               << Codes{2};
        QTest::newRow("municipal") << Setup([](auto &f) { selectItem(f.ComboMunicipal, u"1-Normal"_s); }) << Codes{1};
        QTest::newRow("union") << Setup([](auto &f) { selectItem(f.ComboSindicato, u"SIND COMERCIO"_s); }) << Codes{1};
        QTest::newRow("union chosen and cleared") << Setup([](auto &f) {
            selectItem(f.ComboSindicato, u"SIND COMERCIO"_s);
            f.ComboSindicato->setCurrentIndex(0);
        }) << Codes{1, 2, 3, 12, 21};
        QTest::newRow("any of two departments") << Setup([](auto &f) {
            f.CheckContabil->setChecked(true);
            f.CheckFiscal->setChecked(true);
        }) << Codes{1, 2, 3};
        QTest::newRow("both departments (Satisfazer Tudo)") << Setup([](auto &f) {
            f.CheckContabil->setChecked(true);
            f.CheckFiscal->setChecked(true);
            f.CheckSatisfazerTudo->setChecked(true);
        }) << Codes{3};
        // The ticked departments narrow the other criteria: a fiscal client of another state
        // stays out.
        QTest::newRow("departments narrow the state") << Setup([](auto &f) {
            // UF CE alone gives 1, 3 and 21. Fiscal alone gives 2 and 3. Together only 3 is left.
            f.EditUF->setText(u"CE"_s);
            f.CheckFiscal->setChecked(true);
        }) << Codes{3};
        QTest::newRow("any department narrows the state") << Setup([](auto &f) {
            // Client 12 has Pessoal ticked but lives in RJ, and client 21 in CE has no department,
            // so 1 and 3 remain.
            f.EditUF->setText(u"CE"_s);
            f.CheckContabil->setChecked(true);
            f.CheckFiscal->setChecked(true);
            f.CheckPessoal->setChecked(true);
        }) << Codes{1, 3};
        // Inclusive bound: client 1 was registered exactly on 2024-01-10 and is found. Client 2
        // (2023) and client 12 (no date) are not.
        QTest::newRow("registered on or after") << Setup([](auto &f) { f.EditDataCadastro->setText(u"10/01/24"_s); })
                                                << Codes{1, 3};
        QTest::newRow("permit expiring on or before, the whole day")
            << Setup([](auto &f) { f.EditVenctoAlvara->setText(u"30/06/24"_s); }) << Codes{1};
        QTest::newRow("permit expiring on or before, the next day")
            << Setup([](auto &f) { f.EditVenctoAlvara->setText(u"01/07/24"_s); }) << Codes{1, 2};
        QTest::newRow("sanitary registration expiring on or before")
            << Setup([](auto &f) { f.EditVenctoRegSan->setText(u"31/12/24"_s); }) << Codes{1};
        // Year 99 must be read as 1999. Then every client with a registration date (1, 2 and 3) is
        // on or after it, whereas 2099 would find none.
        QTest::newRow("two-digit year in the window") << Setup([](auto &f) { f.EditDataCadastro->setText(u"01/01/99"_s); })
                                                      << Codes{1, 2, 3};
        QTest::newRow("several criteria together") << Setup([](auto &f) {
            // Name GAMA gives 3 and 21, Monday leaves 3, and federal 7 matches 3's CTIPO_FEDERAL.
            f.EditRazao->setText(u"GAMA"_s);
            f.CheckSeg->setChecked(true);
            selectItem(f.ComboFederal, u"7-Lucro Real"_s);
        }) << Codes{3};
    }

    void theOtherCriteria()
    {
        QFETCH(Setup, setup);
        QFETCH(Codes, expected);
        openForm();
        setup(*form);
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        QCOMPARE(codesListed(form->QueryPesq), expected);
    }

    // Builds the condition lines straight from the criteria, without the form. Without Satisfazer
    // Tudo the ticked departments form one parenthesised OR line, so the OR cannot loosen the
    // other AND lines. With it, each department gets its own AND line.
    void departmentsWithoutSatisfazerTudoAreOneParenthesisedLine()
    {
        ClientSearch::Criteria c;
        c.contabil = c.pessoal = true;
        const QStringList lines = ClientSearch::conditions(SqlDialect::of(QSqlDatabase::database()), c);
        QCOMPARE(lines, (QStringList{u"2>1"_s, u"AND (CCONTABIL = 'S' OR CPESSOAL = 'S')"_s}));
        c.satisfazerTudo = true;
        QCOMPARE(ClientSearch::conditions(SqlDialect::of(QSqlDatabase::database()), c),
                 (QStringList{u"2>1"_s, u"AND CCONTABIL = 'S'"_s, u"AND CPESSOAL = 'S'"_s}));
    }

    // Boxes are filled in a mixed order, yet the nine lines ("2>1" plus eight criteria) come out
    // in the screen's fixed order. The code is cast to text, and union "SIND COMERCIO" becomes its
    // code '001'.
    void criteriaLinesFollowTheScreensOrder()
    {
        openForm();
        form->EditDataCadastro->setText(u"01/01/24"_s);
        form->CheckFiscal->setChecked(true);
        selectItem(form->ComboSindicato, u"SIND COMERCIO"_s);
        selectItem(form->ComboMunicipal, u"2-Estimado"_s);
        form->EditEntrega->setText(u"X"_s);
        form->CheckQua->setChecked(true);
        form->EditContato->setText(u"Y"_s);
        form->EditCodigo->setText(u"5"_s);
        QVERIFY(form->Pesquisa());
        const QStringList lines = form->QueryPesq->SQLWhere();
        QCOMPARE(lines.size(), 9);
        const char *starts[] = {"2>1", "AND CAST(CCODREDUZIDO AS TEXT)", "AND CCONTATO", "AND CCOLETAQUA = 'S'",
                                "AND CRESPONSAVEL_ENTREGA", "AND CTIPO_MUNICIPAL = '2'", "AND CODIGO_SINDICATO = '001'",
                                "AND (CFISCAL = 'S')", "AND DDATACADASTRO >= "};
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines.at(i).startsWith(QLatin1String(starts[i])), qPrintable(lines.at(i)));
    }

    // Each row puts one invalid or half-typed date in one date box. The warning names that box by
    // its caption.
    void anInvalidDateIsRefusedWithAWarning_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no such day") << u"EditDataCadastro"_s << u"31/02/24"_s << u"Data do Cadastro"_s;
        QTest::newRow("no such month") << u"EditVenctoAlvara"_s << u"12/13/24"_s << u"Vencto Alvará"_s;
        QTest::newRow("half typed") << u"EditVenctoRegSan"_s << u"01/01/"_s << u"Vecto Reg. Sanitário"_s;
    }

    // A first search lists all five clients. After the bad date, OK shows one warning and does not
    // run the search: with ALFA it would list a single client, yet the count stays 5. Focus moves
    // to the bad box.
    void anInvalidDateIsRefusedWithAWarning()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, caption);
        openForm();
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        QCOMPARE(form->QueryPesq->recordCount(), 5);
        form->EditRazao->setText(u"ALFA"_s);
        QLineEdit *edit = form->findChild<QLineEdit *>(boxName);
        edit->setText(typed);
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        QCOMPARE(scripted->get().messageTexts(),
                 QStringList{u"A data informada em \"%1\" não é válida. Corrija-a ou apague-a para pesquisar."_s.arg(caption)});
        QCOMPARE(form->QueryPesq->recordCount(), 5);  // the search did not run
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // Return in a criterion box, including a date box, moves focus to the name box with its text
    // selected. No search runs and the form stays open.
    void enterInACriterionBoxGoesToTheName()
    {
        openForm();
        form->EditRazao->setText(u"ALFA"_s);
        for (QLineEdit *edit : {form->EditCidade, form->EditEntrega, form->EditDataCadastro}) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), form->EditRazao);
            QCOMPARE(form->EditRazao->selectedText(), u"ALFA"_s);
        }
        QVERIFY(!form->QueryPesq->isActive());  // Enter does not search
        QVERIFY(form->isVisible());
    }

    // cClassificacao joins the federal, state and municipal descriptions with '/'. Client 2 (3, X,
    // 3) shows each description in full. Client 21, whose three columns are NULL, gives just the
    // two separators.
    void theClassificationNamesTheThreeSpheresUncut()
    {
        openForm();
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        QVERIFY(form->QueryPesq->locate(u"CCODREDUZIDO"_s, {2}));
        QCOMPARE(form->QueryPesq->fieldValue(u"cClassificacao"_s).toString(),
                 u"Lucro Presumido/Não Contribuinte/Nao Contribuiente"_s);
        QVERIFY(form->QueryPesq->locate(u"CCODREDUZIDO"_s, {21}));
        QCOMPARE(form->QueryPesq->fieldValue(u"cClassificacao"_s).toString(), u"//"_s);
    }

    void mailingAndControleOpenByNameWithTheListedClients_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("Mailing") << TFormDlgPesqClientesRefinada::telaMailing();
        QTest::newRow("Controle") << TFormDlgPesqClientesRefinada::telaControle();
    }

    // Each button stays disabled until its screen name is registered, and it is only re-checked
    // when the form is shown again, hence the hide and show. Clicking passes the form as parent
    // and the listed codes, in list order, as the context.
    void mailingAndControleOpenByNameWithTheListedClients()
    {
        QFETCH(QString, screen);
        openForm();
        QPushButton *button = screen == TFormDlgPesqClientesRefinada::telaMailing() ? form->BtnMailing : form->BtnControle;
        QVERIFY(!button->isEnabled());  // nothing registered to open

        QWidget *parentSeen = nullptr;
        QVariant contextSeen;
        ScreenRegistry::instance().add(screen, [&](QWidget *parent, const QVariant &context) {
            parentSeen = parent;
            contextSeen = context;
        });
        form->hide();
        form->show();
        QVERIFY(button->isEnabled());
        form->EditUF->setText(u"CE"_s);
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(parentSeen, form.get());
        QCOMPARE(contextSeen, QVariant(QVariantList{1, 3, 21}));
    }

    // Neither before any search nor after a search with no result does SPED open the period
    // dialog.
    void spedWithAnEmptyListDoesNothing()
    {
        openForm();
        QTest::mouseClick(form->BtnSPED, Qt::LeftButton);
        form->EditRazao->setText(u"NINGUEM"_s);
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        QTest::mouseClick(form->BtnSPED, Qt::LeftButton);
        QCOMPARE(scripted->get().dialogCount(), 0);
    }

    // The handler answers the period dialog when the form opens it. The file name carries the CNPJ
    // digits and the period. In the first record the punctuation is dropped: 12.345.678/0001-95
    // becomes 12345678000195 and "IE-A" becomes "IEA". The memo shows the file with CRLF turned to
    // LF, old errors are cleared, and the SPED tab comes forward.
    void spedWritesTheFileOfTheClientUnderTheCursor()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"sped"_s);
        openForm();
        OfficeIdentity office;
        office.name = u"CONTADOR"_s;
        office.cpf = u"28473155602"_s;
        office.municipalityCode = 2304400;
        form->setSpedFiscal(office, folder);
        form->MemoErros->setPlainText(u"erro antigo"_s);
        form->EditRazao->setText(u"ALFA"_s);
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        (*scripted)->onDialog<TFormDlgPeriodoSPED>([](TFormDlgPeriodoSPED &d) {
            QCOMPARE(d.windowTitle(), u"Informar Período para o SPED Fiscal"_s);
            d.EditPeriodoInicial->setText(u"01/01/24"_s);
            d.EditPeriodoFinal->setText(u"31/01/24"_s);
            QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        });
        QTest::mouseClick(form->BtnSPED, Qt::LeftButton);
        const QString path = QDir(folder).filePath(u"SPED_12345678000195_20240101_20243101.txt"_s);
        QCOMPARE(scripted->get().messageTexts(),
                 QStringList{u"Arquivo do SPED Fiscal gerado em \"%1\"."_s.arg(QDir::toNativeSeparators(path))});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("|0000|018|0|01012024|31012024|ALFA COMERCIO LTDA|12345678000195||CE|IEA|2304400|||B|1|\r\n"));
        QCOMPARE(form->MemoSPED->toPlainText(), QString::fromLatin1(bytes).replace(u"\r\n"_s, u"\n"_s));
        QCOMPARE(form->MemoErros->toPlainText(), QString());
        QCOMPARE(form->PageControl->currentWidget(), form->MemoSPED);
    }

    // Client 2 is given a three-digit municipality and an unknown UF. Each problem becomes one
    // line in the error memo, the same text follows the heading of the message, the old SPED text
    // is cleared, and no file is written.
    void spedOfAClientWithWrongDataListsTheErrors()
    {
        QTemporaryDir dir;
        exec(u"UPDATE CLIENTES SET CCODMUNICIPIO = '230', CUF = 'XX' WHERE CCODREDUZIDO = 2"_s);
        openForm();
        form->setSpedFiscal(OfficeIdentity(), dir.path());
        form->MemoSPED->setPlainText(u"arquivo antigo"_s);
        form->EditRazao->setText(u"BETA"_s);
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        (*scripted)->onDialog<TFormDlgPeriodoSPED>([](TFormDlgPeriodoSPED &d) {
            d.EditPeriodoInicial->setText(u"01/02/24"_s);
            d.EditPeriodoFinal->setText(u"29/02/24"_s);
            QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        });
        QTest::mouseClick(form->BtnSPED, Qt::LeftButton);
        const QString errors = u"Código do município do cliente inválido (7 dígitos do IBGE): \"230\".\n"
                               u"UF do cliente inválida: \"XX\"."_s;
        QCOMPARE(form->MemoErros->toPlainText(), errors);
        QCOMPARE(form->MemoSPED->toPlainText(), QString());
        QCOMPARE(form->PageControl->currentWidget(), form->MemoErros);
        QCOMPARE(scripted->get().messageTexts(), QStringList{u"O arquivo do SPED Fiscal não foi gerado:\n"_s + errors});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // Each row gives one period the dialog must refuse, with the message it shows.
    void thePeriodDialogKeepsAskingUntilThePeriodCanBeWritten_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("no start") << u""_s << u"31/01/24"_s << u"Informe uma data válida em \"Período Inicial\"."_s;
        QTest::newRow("no such end") << u"01/02/24"_s << u"30/02/24"_s << u"Informe uma data válida em \"Período Final\"."_s;
        QTest::newRow("start after end") << u"31/01/24"_s << u"01/01/24"_s
                                         << u"O período inicial não pode ser posterior ao período final."_s;
        QTest::newRow("two months") << u"01/01/24"_s << u"29/02/24"_s
                                    << u"O período do SPED Fiscal deve estar dentro de um mesmo mês."_s;
    }

    // The dialog is used on its own. A refused period keeps it open and unresolved, with one
    // message. A full March period then closes it as accepted, and both dates can be read back.
    void thePeriodDialogKeepsAskingUntilThePeriodCanBeWritten()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        TFormDlgPeriodoSPED d;
        d.show();
        d.EditPeriodoInicial->setText(start);
        d.EditPeriodoFinal->setText(end);
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(scripted->get().messageTexts(), QStringList{message});
        d.EditPeriodoInicial->setText(u"01/03/24"_s);
        d.EditPeriodoFinal->setText(u"31/03/24"_s);
        QTest::mouseClick(d.BtnOK, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.dataInicial(), QDate(2024, 3, 1));
        QCOMPARE(d.dataFinal(), QDate(2024, 3, 31));
    }

    // Cancelling the period dialog writes no file and shows no message.
    void cancellingThePeriodWritesNothing()
    {
        QTemporaryDir dir;
        openForm();
        form->setSpedFiscal(OfficeIdentity(), dir.path());
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        (*scripted)->onDialog<TFormDlgPeriodoSPED>([](TFormDlgPeriodoSPED &d) { QTest::mouseClick(d.BtnCancelar, Qt::LeftButton); });
        QTest::mouseClick(form->BtnSPED, Qt::LeftButton);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QVERIFY(scripted->get().messages().isEmpty());
    }

    // With QUINTOR_SCREENSHOT_DIR set (run under Xvfb with QT_QPA_PLATFORM=xcb to see the
    // real style), saves pictures of both searches with a list for a person to look at.
    void screenshotsWhenAsked()
    {
        const QString dir = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("QUINTOR_SCREENSHOT_DIR not set");
        openForm();
        // UF CE plus Monday in name order lists clients 1 and 3. Clearing both criteria and
        // searching again lists all five in name order for the saved picture.
        form->EditUF->setText(u"CE"_s);
        form->CheckSeg->setChecked(true);
        form->RadioOrdemNome->setChecked(true);
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        form->EditUF->clear();
        form->CheckSeg->setChecked(false);
        QTest::mouseClick(form->BtnOK, Qt::LeftButton);
        // Waits so the list is painted before grab.
        QTest::qWait(200);
        QVERIFY(form->grab().save(QDir(dir).filePath(u"pesqclientesrefinada.png"_s)));

        TFormDlgPesqClientes picker;
        picker.show();
        QTest::qWait(100);
        picker.Edit2->setText(u"A"_s);
        // Runs the picker's search for names typed into Edit2 so its picture shows a list.
        picker.pesquisa(picker.Edit2);
        QTest::qWait(200);
        QVERIFY(picker.grab().save(QDir(dir).filePath(u"pesqclientes.png"_s)));

        TFormDlgPeriodoSPED periodo;
        periodo.show();
        periodo.EditPeriodoInicial->setText(u"01/01/24"_s);
        QTest::qWait(100);
        QVERIFY(periodo.grab().save(QDir(dir).filePath(u"periodosped.png"_s)));
    }
};

QUINTOR_DB_TEST_MAIN(TestPesqClientesRefinada)
#include "tst_pesqclientesrefinada.moc"
