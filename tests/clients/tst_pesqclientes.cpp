// The quick client picker driven as a user drives it: typing in its five boxes, Enter, OK,
// Cancelar and a double click; and the callers' way in (escolheCliente). Hostile text in the
// boxes must find itself and never change the statement.
#include "TestDb.h"

#include "clients/ClientSearchConditions.h"
#include "clients/TFormDlgPesqClientes.h"
#include "db/DataSet.h"
#include "db/Schema.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "framework/DBGrid.h"
#include "framework/FieldFormatting.h"
#include "framework/ScriptedUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyledItemDelegate>

#include <memory>

using namespace quintor;
using test::rowCount;

namespace {

// Runs one statement, and a failure fails the test with the driver's error and the statement.
// QFAIL only returns from this helper.
void exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(sql))
        QFAIL(qPrintable(q.lastError().text() + QStringLiteral(" in ") + sql));
}

// One fixture client: reduced code, CNPJ as typed with punctuation, name, phone and contact.
struct Cliente {
    int code;
    const char *cnpj;
    const char *name;
    const char *phone;
    const char *contact;
};

// Names and contacts that hold the characters a LIKE pattern or a literal treats specially,
// each with a neighbour that an unescaped pattern would also find.
const Cliente kClientes[] = {
    {1, "12.345.678/0001-95", "SILVA & FILHOS LTDA", "32614400", "JOAO"},
    {2, "98.765.432/0001-10", "Maria Silva", "987654321", "ANA"},
    {3, "11.444.777/0001-61", "ABC 1005 LTDA", "32615500", "XESPECIAL"},
    {12, "11.222.333/0001-81", "D'AVILA 100% COMERCIO", "40041234", "_ESPECIAL"},
    {13, "22.333.444/0001-05", "BARRA\\INVERTIDA", "40045678", "O'NEIL"},
    {14, "33.444.555/0001-70", "BARRAXINVERTIDA", "40049999", "ONEIL"},
};

// Fixture values pass through the dialect's quoting, so names with an apostrophe or a backslash
// insert as written.
QString literal(const char *text) { return SqlDialect::quote(QString::fromUtf8(text)); }

// Sends each character as a key event rather than calling setText, so the box's own key handling,
// such as upper-casing, applies.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->clear();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// An inactive query yields an empty list instead of reading fields.
QList<int> codesListed(TCOQueryFD *q)
{
    QList<int> codes;
    if (!q->isActive())
        return codes;
    const int col = q->fieldByName(QStringLiteral("cCodReduzido"))->index();
    for (int r = 0; r < q->recordCount(); ++r)
        codes << q->valueAt(r, col).toInt();
    return codes;
}

} // namespace

class TestPesqClientes : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    std::unique_ptr<TFormDlgPesqClientes> form;

    // The picker must be the active window for the initial focus on the code box to be observable.
    // Failing to activate only warns.
    TFormDlgPesqClientes *openForm()
    {
        form = std::make_unique<TFormDlgPesqClientes>();
        form->show();
        QApplication::setActiveWindow(form.get());
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("picker not active: focus may not reach it");
        return form.get();
    }

    // Tags run code, CNPJ, name, phone, contact, mapped to Edit5, Edit1, Edit2, Edit3, Edit4. A
    // tag outside 0..4 is not checked.
    QLineEdit *boxOfTag(int tag)
    {
        QLineEdit *boxes[] = {form->Edit5, form->Edit1, form->Edit2, form->Edit3, form->Edit4};
        return boxes[tag];
    }

private Q_SLOTS:
    void initTestCase()
    {
        ensureFieldFormatting();
        ensureSchema(QSqlDatabase::database());
    }

    void init()
    {
        exec(QStringLiteral("DELETE FROM CLIENTES"));
        // Each run starts from exactly the six fixture clients.
        for (const Cliente &c : kClientes)
            exec(QStringLiteral("INSERT INTO CLIENTES (CCODREDUZIDO, CCODCLIENTE, CNOME, CFONE, CCONTATO) "
                                "VALUES (%1, %2, %3, %4, %5)")
                     .arg(c.code)
                     .arg(literal(c.cnpj), literal(c.name), literal(c.phone), literal(c.contact)));
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        // The form is destroyed before the scripted UI is verified and released.
        if (form)
            form->hide();
        form.reset();
        QUINTOR_VERIFY_UI(**scripted);
        scripted.reset();
    }

    void startsEmptyWithTheCodeBoxFocused()
    {
        openForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("Pesquisar Cliente"));
        QVERIFY(form->QueryPesq->isActive());
        // No search has run yet, so the grid is open but empty.
        QCOMPARE(form->QueryPesq->recordCount(), 0);
        QCOMPARE(QApplication::focusWidget(), form->Edit5);
        const QStringList titles = {QStringLiteral("Cód"), QStringLiteral("Nome do Cliente"),
                                    QStringLiteral("CNPJ/CPF"), QStringLiteral("Fone"), QStringLiteral("Contato")};
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(form->DBGrid1->model()->headerData(i, Qt::Horizontal).toString(), titles.at(i));
    }

    void enterInABoxListsTheClientsContainingTheText_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("expected");
        // Codes are matched as text containing "1": 1, 12, 13 and 14, but not 2 or 3.
        QTest::newRow("code: integer column compared as text") << 0 << QStringLiteral("1") << QList<int>{1, 12, 13, 14};
        QTest::newRow("code: two digits") << 0 << QStringLiteral("12") << QList<int>{12};
        QTest::newRow("CNPJ with its punctuation") << 1 << QStringLiteral("12.345.678") << QList<int>{1};
        QTest::newRow("CNPJ digits without punctuation find nothing") << 1 << QStringLiteral("12345678") << QList<int>{};
        QTest::newRow("name, any case, ordered by code") << 2 << QStringLiteral("SILVA") << QList<int>{1, 2};
        QTest::newRow("name: blanks around are dropped") << 2 << QStringLiteral("  SILVA ") << QList<int>{1, 2};
        // "ABC 1005 LTDA" would also match if % stayed a wildcard.
        QTest::newRow("name: % found literally") << 2 << QStringLiteral("100%") << QList<int>{12};
        QTest::newRow("name: apostrophe") << 2 << QStringLiteral("D'AVILA") << QList<int>{12};
        // Only the name with a real backslash matches; "BARRAXINVERTIDA" does not.
        QTest::newRow("name: backslash") << 2 << QStringLiteral("A\\I") << QList<int>{13};
        QTest::newRow("name: long text") << 2 << QString(400, QLatin1Char('A')) << QList<int>{};
        // Nothing is listed, and the row count check below shows that the table is untouched.
        QTest::newRow("name: a statement typed in") << 2 << QStringLiteral("'; DELETE FROM CLIENTES; --")
                                                    << QList<int>{};
        QTest::newRow("phone") << 3 << QStringLiteral("3261") << QList<int>{1, 3};
        QTest::newRow("phone: nine digits") << 3 << QStringLiteral("987654321") << QList<int>{2};
        // An unescaped _ would also match client 3's "XESPECIAL".
        QTest::newRow("contact: _ found literally") << 4 << QStringLiteral("_ESP") << QList<int>{12};
        QTest::newRow("contact: apostrophe") << 4 << QStringLiteral("O'N") << QList<int>{13};
    }

    void enterInABoxListsTheClientsContainingTheText()
    {
        QFETCH(int, tag);
        QFETCH(QString, typed);
        QFETCH(QList<int>, expected);
        openForm();
        QLineEdit *box = boxOfTag(tag);
        typeInto(box, typed);
        // The box upper-cases what is typed.
        QCOMPARE(box->text(), typed.toUpper());
        QTest::keyClick(box, Qt::Key_Return);
        // Enter searches; it neither confirms nor cancels the picker.
        QVERIFY(form->isVisible());  // Enter searches; it neither confirms nor cancels
        QCOMPARE(codesListed(form->QueryPesq), expected);
        // Exactly one condition: each search replaces the previous one.
        QCOMPARE(form->QueryPesq->SQLWhere().size(), 1);
        QCOMPARE(rowCount(QStringLiteral("CLIENTES")), int(std::size(kClientes)));
    }

    void eachSearchReplacesThePreviousOneAndABlankBoxDoesNothing()
    {
        openForm();
        typeInto(form->Edit2, QStringLiteral("SILVA"));
        QTest::keyClick(form->Edit2, Qt::Key_Return);
        QCOMPARE(codesListed(form->QueryPesq), (QList<int>{1, 2}));
        typeInto(form->Edit4, QStringLiteral("ONEIL"));
        QTest::keyClick(form->Edit4, Qt::Key_Return);
        // Only the contact counts now; the name typed earlier is dropped.
        QCOMPARE(codesListed(form->QueryPesq), (QList<int>{14}));  // the name no longer counts
        typeInto(form->Edit3, QStringLiteral("   "));
        QTest::keyClick(form->Edit3, Qt::Key_Return);
        // A blank box leaves the previous result in place.
        QCOMPARE(codesListed(form->QueryPesq), (QList<int>{14}));
    }

    void phonesShowTheMaskUnlessTheyHaveMoreThanEightDigits()
    {
        openForm();
        form->Edit3->setText(QStringLiteral("4"));
        form->pesquisa(form->Edit3);
        // Every phone containing a 4, which leaves out client 3 (32615500).
        QCOMPARE(codesListed(form->QueryPesq), (QList<int>{1, 2, 12, 13, 14}));
        QAbstractItemDelegate *delegate = form->DBGrid1->itemDelegateForColumn(3);
        QVERIFY(delegate);
        auto *styled = static_cast<QStyledItemDelegate *>(delegate);
        const QLocale locale;
        // The mask applies to eight digits. Nine digits and an empty value come back unchanged.
        QCOMPARE(styled->displayText(QStringLiteral("32614400"), locale), QStringLiteral("3261-4400"));
        QCOMPARE(styled->displayText(QStringLiteral("987654321"), locale), QStringLiteral("987654321"));
        QCOMPARE(styled->displayText(QString(), locale), QString());
        QCOMPARE(form->DBGrid1->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Fone"));
    }

    void pickerConditionUsesTheDialectsLiteralAndCast()
    {
        const SqlDialect &d = SqlDialect::of(QSqlDatabase::database());
        // Blank text and an unknown tag (9) give no condition at all.
        QCOMPARE(ClientSearch::pickerCondition(d, 2, QStringLiteral("   ")), QString());
        QCOMPARE(ClientSearch::pickerCondition(d, 9, QStringLiteral("X")), QString());
        const QString code = ClientSearch::pickerCondition(d, 0, QStringLiteral("5"));
        QVERIFY2(code.contains(d.castToText(QStringLiteral("cCodReduzido"))), qPrintable(code));
        const QString hostile = ClientSearch::pickerCondition(d, 2, QStringLiteral("A'%_\\"));
        QVERIFY2(hostile.contains(QStringLiteral("'%A''\\%\\_\\\\%'")), qPrintable(hostile));
    }

    void confirmingReturnsTheClientUnderTheCursor_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << QStringLiteral("ok");
        QTest::newRow("double click") << QStringLiteral("double click");
    }

    void confirmingReturnsTheClientUnderTheCursor()
    {
        QFETCH(QString, how);
        (*scripted)->onDialog<TFormDlgPesqClientes>([how](TFormDlgPesqClientes &picker) {
            picker.Edit2->setText(QStringLiteral("SILVA"));
            picker.pesquisa(picker.Edit2);
            // The rows are clients 1 and 2 in code order, so last() puts the cursor on client 2.
            picker.QueryPesq->last();
            if (how == QLatin1String("ok")) {
                QTest::mouseClick(picker.BtnOK, Qt::LeftButton);
            } else {
                QWidget *cells = picker.DBGrid1->viewport();
                // The second row's name cell, so the double click falls on client 2.
                const QRect rect = picker.DBGrid1->visualRect(picker.DBGrid1->model()->index(1, 1));
                QTest::mouseDClick(cells, Qt::LeftButton, Qt::NoModifier, rect.center());
            }
        });
        QCOMPARE(TFormDlgPesqClientes::escolheCliente(), std::optional<int>(2));
    }

    void confirmingWithoutAClientActsAsCancel_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK on the empty list") << QStringLiteral("ok");
        QTest::newRow("double click on the empty list") << QStringLiteral("double click");
        QTest::newRow("Cancelar with a client") << QStringLiteral("cancel");
    }

    void confirmingWithoutAClientActsAsCancel()
    {
        QFETCH(QString, how);
        bool rejected = false;
        (*scripted)->onDialog<TFormDlgPesqClientes>([how, &rejected](TFormDlgPesqClientes &picker) {
            // Each cancelling path must emit rejected and not merely close the picker.
            connect(&picker, &QDialog::rejected, [&rejected] { rejected = true; });
            if (how == QLatin1String("ok")) {
                QTest::mouseClick(picker.BtnOK, Qt::LeftButton);
            } else if (how == QLatin1String("cancel")) {
                picker.Edit2->setText(QStringLiteral("SILVA"));
                picker.pesquisa(picker.Edit2);
                QTest::mouseClick(picker.BtnCancelar, Qt::LeftButton);
            } else {
                // A double click on the empty grid at a point with no row.
                QTest::mouseDClick(picker.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
            }
        });
        // No client is returned, and the picker was rejected.
        QCOMPARE(TFormDlgPesqClientes::escolheCliente(), std::nullopt);
        QVERIFY(rejected);
    }
};

// QUINTOR_DB_TEST_MAIN is the entry point for TestPesqClientes.
QUINTOR_DB_TEST_MAIN(TestPesqClientes)
#include "tst_pesqclientes.moc"
