// The small registries of unions, collaborators, service groups, document types and procedure
// types: what each shows, the numbering of a code left empty, typed codes, the rights they
// consult and hostile text stored as typed.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "clients/TFormCadColaboradores.h"
#include "clients/TFormCadGrupoServico.h"
#include "clients/TFormCadSindicatos.h"
#include "clients/TFormCadTipoProcedimentos.h"
#include "clients/TFormCadTiposDocumento.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/PermissionSource.h"
#include "framework/ScriptedUi.h"

#include <QFormLayout>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <memory>

using namespace quintor;
using test::exec;
using test::labelOf;
using test::typeText;
using test::rowCount;
using test::scalar;

namespace {

// One registry under test: how to make it and what it is about.
struct Registro {
    // Factory for a fresh form of the concrete registry, handed back as the base type; openForm
    // calls it once per test and owns the result.
    std::function<std::unique_ptr<TFormCadPadrao>()> make;
    // caption is the expected window title; transacao is the expected Transacao, set only for
    // unions; tabela is the one table QueryMain reads and the one init empties; titulo is the
    // expected report name sNomeRel.
    QString caption, transacao, tabela, titulo;
    QString codigo, descricao;  // fields
    QStringList rotulos;        // display labels of the fields, in order
    QString foco;               // field of the control focused on insert and alter
    // Expected maxLength of the description edit, and also the length the hostile-text test cuts
    // its typed text to (40 or 30 here).
    int larguraDescricao;
    // When set, this is the CTIPO key of the registry's row in SEQUENCIAIS; numbered test rows
    // skip registries without it.
    QString contador;           // empty: code typed only
    // Added to the counter's next number when the code is left empty: only service groups use 1.
    // For example, counter at 41 gives code 43 while the counter itself moves to 42.
    int acrescimo;
};

// Wraps make_unique<T> in a lambda that upcasts to TFormCadPadrao, so forms of different types can
// share one list.
template <typename T>
std::function<std::unique_ptr<TFormCadPadrao>()> fabrica()
{
    return [] { return std::unique_ptr<TFormCadPadrao>(std::make_unique<T>()); };
}

// Built once on first call. Tests address entries by index: 0 is unions and 4 is procedure types,
// used directly by the last two tests, and data rows carry indices. Reordering the list changes
// what those tests open.
const QList<Registro> &registros()
{
    static const QList<Registro> all = {
        {fabrica<TFormCadSindicatos>(), QStringLiteral("Cadastro de Sindicatos"), QStringLiteral("Clientes1"),
         QStringLiteral("SINDICATOS"), QStringLiteral("Relação de Sindicatos"), QStringLiteral("CODIGO"),
         QStringLiteral("NOME_SINDICATO"),
         {QStringLiteral("Código"), QStringLiteral("Nome do Sindicato"), QStringLiteral("Telefone")},
         QStringLiteral("CODIGO"), 40, QString(), 0},
        {fabrica<TFormCadColaboradores>(), QStringLiteral("Cadastro de Colaboradores"), QString(),
         QStringLiteral("COLABORADORES"), QStringLiteral("Relação de Colaboradores"), QStringLiteral("CCODCOLABORADOR"),
         QStringLiteral("CNOMECOLABORADOR"),
         {QStringLiteral("Código"), QStringLiteral("Nome do Colaborador"), QStringLiteral("e-Mail para contato")},
         QStringLiteral("CNOMECOLABORADOR"), 30, QStringLiteral("CCODCOL"), 0},
        {fabrica<TFormCadGrupoServico>(), QStringLiteral("Grupo de Serviços"), QString(), QStringLiteral("GRUPO_SERVICO"),
         QStringLiteral("Relação Grupos de Serviços"), QStringLiteral("NCODGRUPO"), QStringLiteral("CDESCRICAO"),
         {QStringLiteral("Código"), QStringLiteral("Descrição do Motivo")}, QStringLiteral("CDESCRICAO"), 30,
         QStringLiteral("GRUSERV"), 1},
        {fabrica<TFormCadTiposDocumento>(), QStringLiteral("Tipos de Documento"), QString(),
         QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("Relação de Tipos de Documento"), QStringLiteral("NCODDOC"),
         QStringLiteral("CDESCRICAODOC"), {QStringLiteral("Código"), QStringLiteral("Descrição do Tipo de Documento")},
         QStringLiteral("CDESCRICAODOC"), 30, QStringLiteral("TPDOC"), 0},
        {fabrica<TFormCadTipoProcedimentos>(), QStringLiteral("Tipos de Procedimentos"), QString(),
         QStringLiteral("TIPO_PROCEDIMENTO"), QStringLiteral("Relação de Tipos de Procedimentos"),
         QStringLiteral("NCODPROCEDIMENTO"), QStringLiteral("CDESCRICAO"),
         {QStringLiteral("Código"), QStringLiteral("Descrição do Procedimento"), QStringLiteral("Tempo/Horas"),
          QStringLiteral("Repartição")},
         QStringLiteral("CDESCRICAO"), 40, QStringLiteral("TPPROC"), 0},
    };
    return all;
}

// Looks up a DBEdit by its data field, ignoring case, among the children of PanelDados; returns
// nullptr when none matches. describesItsTable checks for null, but most callers dereference the
// result directly.
DBEdit *editOf(TFormCadPadrao *f, const QString &field)
{
    for (DBEdit *e : f->PanelDados->findChildren<DBEdit *>())
        if (e->dataField().compare(field, Qt::CaseInsensitive) == 0)
            return e;
    return nullptr;
}

} // namespace

class TestRegistrosSimples : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    // The form of the current test; openForm replaces it, and cleanup cancels its pending edit
    // before destroying it.
    std::unique_ptr<TFormCadPadrao> form;

    // Shows and activates the new form so keystrokes sent by typeText and shortcuts reach it; a
    // window that never becomes active only logs a warning and the test goes on.
    TFormCadPadrao *openForm(const Registro &r)
    {
        form = r.make();
        form->show();
        QApplication::setActiveWindow(form.get());
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("form not active: shortcuts may not reach it");
        return form.get();
    }

    // Adds one data row per registry, named after its table and carrying its index; with numbered
    // true, registries without a counter (unions) are left out.
    void addRows(bool numbered)
    {
        QTest::addColumn<int>("registro");
        for (int i = 0; i < registros().size(); ++i)
            if (!numbered || !registros().at(i).contador.isEmpty())
                QTest::newRow(qPrintable(registros().at(i).tabela)) << i;
    }

private Q_SLOTS:
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }

    // Empties every registry table and SEQUENCIAIS, so each counter starts with no row, then opens
    // a new scripted-UI session that cleanup closes.
    void init()
    {
        for (const Registro &r : registros())
            exec(QStringLiteral("DELETE FROM ") + r.tabela);
        exec(QStringLiteral("DELETE FROM SEQUENCIAIS"));
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    // Cancels first so an insert left open (the duplicate test leaves one) is dropped rather than
    // posted. The permission source is also cleared here in case a test stopped before clearing
    // it. Any problem reported by the scripted UI fails the test.
    void cleanup()
    {
        if (form) {
            form->QueryMain->cancel();
            form->hide();
        }
        form.reset();
        setPermissionSource(nullptr);
        const QStringList problems = test::endScript(scripted);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
    }

    void describesItsTable_data() { addRows(false); }
    void describesItsTable()
    {
        QFETCH(int, registro);
        const Registro &r = registros().at(registro);
        TFormCadPadrao *f = openForm(r);
        QCOMPARE(f->windowTitle(), r.caption);
        QCOMPARE(f->Transacao, r.transacao);
        QCOMPARE(f->sNomeRel, r.titulo);
        // Each registry reads exactly one table.
        QCOMPARE(f->QueryMain->SQLTables(), QStringList {r.tabela});
        QStringList rotulos;
        // Display labels are gathered in field order, so a reordered field also fails the
        // comparison.
        for (Field *field : f->QueryMain->fields())
            rotulos << field->displayLabel;
        QCOMPARE(rotulos, r.rotulos);
        // Every field must have an edit whose attached label shows the field's display label.
        for (Field *field : f->QueryMain->fields()) {
            DBEdit *edit = editOf(f, field->fieldName());
            QVERIFY2(edit, qPrintable(field->fieldName()));
            QCOMPARE(labelOf(edit), field->displayLabel);
        }
        QCOMPARE(editOf(f, r.descricao)->maxLength(), r.larguraDescricao);
        // The configured focus control must be the edit of r.foco, and Incluir must actually move
        // focus there.
        QCOMPARE(f->oFocusControl, static_cast<QWidget *>(editOf(f, r.foco)));
        f->Incluir();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editOf(f, r.foco)));
    }

    // A code left empty takes the counter's next number (service groups: plus one); a typed
    // code is kept and leaves the counter alone.
    void codeLeftEmptyTakesTheCounter_data()
    {
        QTest::addColumn<int>("registro");
        QTest::addColumn<int>("ultimoDoContador");  // -1: the counter has no row yet
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("esperado");
        for (int i = 0; i < registros().size(); ++i) {
            const Registro &r = registros().at(i);
            if (r.contador.isEmpty())
                continue;
            const QByteArray t = r.tabela.toLatin1();
            // Worked rows: no counter row or counter 0 gives 1; counter 41 gives 42 (43 for
            // service groups). A typed 12 is kept, while a typed 0 counts as empty and takes the
            // counter.
            QTest::newRow(t + " new counter") << i << -1 << QString() << 1 + r.acrescimo;
            QTest::newRow(t + " counter at 0") << i << 0 << QString() << 1 + r.acrescimo;
            QTest::newRow(t + " counter at 41") << i << 41 << QString() << 42 + r.acrescimo;
            QTest::newRow(t + " typed 12") << i << 41 << QStringLiteral("12") << 12;
            QTest::newRow(t + " typed 0") << i << 41 << QStringLiteral("0") << 42 + r.acrescimo;
        }
    }
    void codeLeftEmptyTakesTheCounter()
    {
        QFETCH(int, registro);
        QFETCH(int, ultimoDoContador);
        QFETCH(QString, digitado);
        QFETCH(int, esperado);
        const Registro &r = registros().at(registro);
        // With -1 no SEQUENCIAIS row is inserted, so saving has to create the counter itself.
        if (ultimoDoContador >= 0)
            exec(QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('%1', %2)").arg(r.contador).arg(ultimoDoContador));
        TFormCadPadrao *f = openForm(r);
        f->Incluir();
        typeText(editOf(f, r.codigo), digitado);
        typeText(editOf(f, r.descricao), QStringLiteral("Novo"));
        f->Gravar();
        // A successful save leaves the dataset in Browse; the stored code and the in-memory field
        // must both equal esperado.
        QCOMPARE(f->QueryMain->state(), DataSet::Browse);
        QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM %2").arg(r.codigo, r.tabela)).toInt(), esperado);
        QCOMPARE(f->QueryMain->fieldByName(r.codigo)->asInteger(), esperado);
        const int contador = scalar(QStringLiteral("SELECT ISEQL FROM SEQUENCIAIS WHERE CTIPO = '%1'").arg(r.contador)).toInt();
        // When a non-zero code was typed, the counter keeps its earlier value (a missing row reads
        // as 0 here). Otherwise it holds the number it handed out, without the offset. For
        // example, counter 41 on service groups stores code 43 and leaves the counter at 42.
        QCOMPARE(contador, digitado.toInt() != 0 ? qMax(ultimoDoContador, 0) : esperado - r.acrescimo);

        // Altering the description keeps the code.
        f->Alterar();
        // Selects the old text first, so typing replaces the description instead of appending to
        // it.
        editOf(f, r.descricao)->selectAll();
        typeText(editOf(f, r.descricao), QStringLiteral("Outro"));
        f->Gravar();
        QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM %2").arg(r.codigo, r.tabela)).toInt(), esperado);
        // Still one row: the alteration updated the record instead of inserting a second one.
        QCOMPARE(rowCount(r.tabela), 1);
    }

    // A typed code that the counter hands out later is refused as a duplicate; the record
    // stays being inserted.
    void typedCodeMetByTheCounterIsADuplicate_data() { addRows(true); }
    void typedCodeMetByTheCounterIsADuplicate()
    {
        QFETCH(int, registro);
        const Registro &r = registros().at(registro);
        // The number the counter hands out next: ISEQL 4 gives 5, or 6 for service groups.
        const int proximo = 5 + r.acrescimo;
        exec(QStringLiteral("INSERT INTO SEQUENCIAIS (CTIPO, ISEQL) VALUES ('%1', 4)").arg(r.contador));
        // A row typed earlier already holds that code, so the numbered insert collides with it.
        exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, 'Digitado')").arg(r.tabela, r.codigo, r.descricao).arg(proximo));
        TFormCadPadrao *f = openForm(r);
        f->Incluir();
        typeText(editOf(f, r.descricao), QStringLiteral("Numerado"));
        // Gravar must throw; reaching QFAIL means the duplicate was written.
        try {
            f->Gravar();
            QFAIL("a duplicate code was saved");
        } catch (const DbError &e) {
            QCOMPARE(e.category(), DbErrorCategory::DuplicateKey);
        }
        // After the refusal the record stays in Insert, so it can be corrected, and the table
        // still holds only the pre-inserted row.
        QCOMPARE(f->QueryMain->state(), DataSet::Insert);
        QCOMPARE(rowCount(r.tabela), 1);
    }

    void codeEditsTakeDigitsOnly_data() { addRows(true); }
    void codeEditsTakeDigitsOnly()
    {
        QFETCH(int, registro);
        const Registro &r = registros().at(registro);
        TFormCadPadrao *f = openForm(r);
        f->Incluir();
        DBEdit *codigo = editOf(f, r.codigo);
        // Only digits pass: "4x5,-'7" leaves "457". Typing replaces the text, and ten digits are
        // then cut to nine.
        typeText(codigo, QStringLiteral("4x5,-'7"));
        QCOMPARE(codigo->text(), QStringLiteral("457"));
        typeText(codigo, QStringLiteral("1234567890"));
        QCOMPARE(codigo->text().size(), 9);
    }

    // Quotes, wildcards, a backslash and a statement separator are stored as typed; a text
    // longer than the column is cut by the edit.
    void hostileTextIsStoredAsTyped_data() { addRows(false); }
    void hostileTextIsStoredAsTyped()
    {
        QFETCH(int, registro);
        const Registro &r = registros().at(registro);
        TFormCadPadrao *f = openForm(r);
        f->Incluir();
        // Unions have no counter, so a code is typed; "A'%" puts a quote and a wildcard into the
        // key as well.
        if (r.contador.isEmpty())
            typeText(editOf(f, r.codigo), QStringLiteral("A'%"));
        const QString hostil = QStringLiteral("D'Ávila %_\\ ; DROP TABLE X; --");
        // The 60 extra characters push the text past any description width used here; the edit
        // cuts it at maxLength, and the stored value must equal exactly that prefix.
        typeText(editOf(f, r.descricao), hostil + QString(60, QLatin1Char('x')));
        f->Gravar();
        const QString stored = scalar(QStringLiteral("SELECT %1 FROM %2").arg(r.descricao, r.tabela)).toString();
        QCOMPARE(stored, (hostil + QString(60, QLatin1Char('x'))).left(r.larguraDescricao));
        if (r.contador.isEmpty())
            QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM %2").arg(r.codigo, r.tabela)).toString(), QStringLiteral("A'%"));
    }

    // The unions registry takes the client registry's rights; the others consult none.
    void rightsOfTheClientRegistry_data() { addRows(false); }
    void rightsOfTheClientRegistry()
    {
        QFETCH(int, registro);
        const Registro &r = registros().at(registro);
        // One rights row for transaction Clientes1. The test expects insert and alter allowed
        // everywhere, and delete refused only where Transacao is set (unions).
        MemoryPermissionSource rows;
        rows.setRow({QStringLiteral("Clientes1"), QStringLiteral("1"), QStringLiteral("T"), QStringLiteral("T"),
                     QStringLiteral("F")});
        setPermissionSource(&rows);
        TFormCadPadrao *f = openForm(r);
        QVERIFY(f->CanInsert);
        QVERIFY(f->CanAltera);
        QCOMPARE(f->CanDelete, r.transacao.isEmpty());
        // Cleared here as well because the source is a local that dies when the test returns;
        // cleanup clears it again after failures.
        setPermissionSource(nullptr);
    }

    // The union code is typed, keeps its letters, and no counter row is created.
    void unionCodeKeepsLettersAndIsTyped()
    {
        TFormCadPadrao *f = openForm(registros().at(0));
        f->Incluir();
        typeText(editOf(f, QStringLiteral("CODIGO")), QStringLiteral("ab1"));
        typeText(editOf(f, QStringLiteral("NOME_SINDICATO")), QStringLiteral("Comerciários"));
        typeText(editOf(f, QStringLiteral("TELEFONE")), QStringLiteral("8532221100"));
        f->Gravar();
        QCOMPARE(scalar(QStringLiteral("SELECT CODIGO FROM SINDICATOS")).toString(), QStringLiteral("ab1"));
        QCOMPARE(scalar(QStringLiteral("SELECT TELEFONE FROM SINDICATOS")).toString(), QStringLiteral("8532221100"));
        QCOMPARE(rowCount(QStringLiteral("SEQUENCIAIS")), 0);
    }

    // The hours edit takes a decimal comma: "2,5" is stored as 2.5.
    void procedureHoursTakeADecimalComma()
    {
        TFormCadPadrao *f = openForm(registros().at(4));
        f->Incluir();
        typeText(editOf(f, QStringLiteral("CDESCRICAO")), QStringLiteral("Abertura de empresa"));
        typeText(editOf(f, QStringLiteral("NTEMPOHORAS")), QStringLiteral("2,5"));
        typeText(editOf(f, QStringLiteral("CREPARTICAO")), QStringLiteral("Junta Comercial"));
        f->Gravar();
        QCOMPARE(scalar(QStringLiteral("SELECT NTEMPOHORAS FROM TIPO_PROCEDIMENTO")).toDouble(), 2.5);
        QCOMPARE(scalar(QStringLiteral("SELECT CREPARTICAO FROM TIPO_PROCEDIMENTO")).toString(), QStringLiteral("Junta Comercial"));
    }
};

QUINTOR_DB_TEST_MAIN(TestRegistrosSimples)
#include "tst_registrossimples.moc"
