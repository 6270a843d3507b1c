// The five registries of the tax tables: what each shows and stores, the drop-downs (only
// federal tax types, by description), the percentages shown "16,00%" and the Simples table's
// 23 bands bound to the 92 columns of its record.
#include "TestDb.h"
#include "UiTestHelpers.h"

#include "db/DataSetTableModel.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/Schema.h"
#include "db/TCOQueryFD.h"
#include "framework/DBBandGrid.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBRadioGroup.h"
#include "framework/ScriptedUi.h"
#include "taxes/TFormCadImpostoSimples.h"
#include "taxes/TFormCadReceitas.h"
#include "taxes/TFormCadSubReceitas.h"
#include "taxes/TFormCadTipoImposto.h"
#include "taxes/TFormCadTiposReceita.h"

#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>

#include <functional>
#include <memory>

using namespace quintor;
using test::exec;
using test::labelOf;
using test::replaceText;
using test::rowCount;
using test::scalar;

namespace {

// Returns the header texts of the registry's list grid, left to right.
QStringList gridTitles(TFormCadPadrao *f)
{
    QStringList titles;
    DataSetTableModel *model = f->DBGrid1->tableModel();
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// Returns every entry text in order, including the empty entry at index 0 that the lookups start
// with.
QStringList comboItems(QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Picks entry `index` of a drop-down with the keyboard, as a user does.
void choose(QComboBox *combo, int index)
{
    // Setting the entry just above the target and pressing Down makes the change arrive as a
    // keyboard step. For example, choose(combo, 2) sets index 1, and Down lands on 2.
    combo->setCurrentIndex(index - 1);
    QTest::keyClick(combo, Qt::Key_Down);
}

using Factory = std::function<TFormCadPadrao *()>;

} // namespace

// This lets QTest::addColumn and QFETCH carry the std::function factory as test data.
Q_DECLARE_METATYPE(Factory)

class TestTabelasImpostos : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedScriptedUi> scripted;
    // The form is typed as the common base so one member, and cleanup's QueryMain->cancel, serve
    // all five registries.
    std::unique_ptr<TFormCadPadrao> form;

    // The new form replaces, and so destroys, any open one. The caller gets a pointer still owned
    // by form.
    template <typename Form>
    Form *open()
    {
        auto *f = new Form;
        form.reset(f);
        f->show();
        return f;
    }

private Q_SLOTS:
    void initTestCase() { ensureSchema(QSqlDatabase::database()); }

    void init()
    {
        // SUB_RECEITAS is emptied before RECEITAS and before the tables the registries look up.
        for (const char *table : {"SUB_RECEITAS", "RECEITAS", "TABELA_SIMPLES", "TIPO_IMPOSTO", "TIPOS_RECEITA", "MOEDAS"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Of the five tax types, only IRPJ, COF and SIMP are federal ('F'). ICMS ('E') and ISS
        // ('M') exist to be left out of the federal-only drop-downs.
        exec(QStringLiteral("INSERT INTO TIPO_IMPOSTO (CCODIGO, CDESCRICAO, CAMBITO) VALUES "
                            "('IRPJ', 'IMPOSTO DE RENDA', 'F'), ('ICMS', 'ICMS', 'E'), ('COF', 'COFINS', 'F'), "
                            "('ISS', 'ISS', 'M'), ('SIMP', 'SIMPLES NACIONAL', 'F')"));
        // The lookups get two currencies and two revenue types. VENDAS and SERVICOS sort the
        // opposite way from their codes.
        exec(QStringLiteral("INSERT INTO MOEDAS (CCODMOEDA, CMOEDA) VALUES ('R', 'REAL'), ('U', 'UFIR')"));
        exec(QStringLiteral("INSERT INTO TIPOS_RECEITA (CCOD_TIP, CDES_TIP, CTIPO) VALUES "
                            "('01', 'VENDAS', 'M'), ('02', 'SERVICOS', 'S')"));
        scripted = std::make_unique<ScopedScriptedUi>();
    }

    void cleanup()
    {
        // cancel drops a row left pending by a failed check before the form is destroyed.
        if (form) {
            form->QueryMain->cancel();
            form->hide();
        }
        form.reset();
        QUINTOR_VERIFY_UI(**scripted);
        scripted.reset();
    }

    // Each row builds one registry and gives its caption, its report title and the field of the
    // control that takes focus.
    void captionsAndReportTitles_data()
    {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("focusField");
        QTest::newRow("tax types") << Factory([] { return new TFormCadTipoImposto; })
                                   << QStringLiteral("Cadastro de Tipo de Imposto")
                                   << QStringLiteral("Relação de Tipos de Imposto") << QStringLiteral("CCODIGO");
        QTest::newRow("revenue types") << Factory([] { return new TFormCadTiposReceita; })
                                       << QStringLiteral("Tipos de Receita") << QStringLiteral("Relação de Tipos de Receita")
                                       << QStringLiteral("CCOD_TIP");
        QTest::newRow("tax codes") << Factory([] { return new TFormCadReceitas; })
                                   << QStringLiteral("Códigos de Tributação da Receita")
                                   << QStringLiteral("Relação de Códigos de Tributação") << QStringLiteral("CCOD_REC");
        QTest::newRow("sub-revenues") << Factory([] { return new TFormCadSubReceitas; })
                                      << QStringLiteral("Cadastro de Sub-Receitas")
                                      << QStringLiteral("Relação de Sub-Receitas") << QStringLiteral("CCOD_SUB");
        QTest::newRow("simples") << Factory([] { return new TFormCadImpostoSimples; })
                                 << QStringLiteral("Tabela do Imposto Simples")
                                 << QStringLiteral("Relação da Tabela do Imposto Simples") << QStringLiteral("CIMP_SIM");
    }
    void captionsAndReportTitles()
    {
        QFETCH(Factory, make);
        QFETCH(QString, caption);
        QFETCH(QString, report);
        QFETCH(QString, focusField);
        // The factory returns a new form, which form owns from here on.
        form.reset(make());
        form->show();
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->sNomeRel, report);
        // The focus control must be a DBEdit. qobject_cast gives null otherwise, and the QVERIFY
        // fails before dataField is read.
        auto *focus = qobject_cast<DBEdit *>(form->oFocusControl);
        QVERIFY(focus);
        QCOMPARE(focus->dataField(), focusField);
        // Opening a registry leaves its main query open.
        QVERIFY(form->QueryMain->isActive());
    }

    void taxTypeStoresItsScope_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("stored");
        // Item index maps to stored scope: 0 (Federal) stores "F", 1 stores "E", 2 stores "M".
        QTest::newRow("Federal") << 0 << QStringLiteral("F");
        QTest::newRow("Estadual") << 1 << QStringLiteral("E");
        QTest::newRow("Municipal") << 2 << QStringLiteral("M");
    }
    void taxTypeStoresItsScope()
    {
        QFETCH(int, item);
        QFETCH(QString, stored);
        auto *f = open<TFormCadTipoImposto>();
        QCOMPARE(f->DBRadioGroupAmbito->title(), QStringLiteral("Âmbito do Imposto"));
        QCOMPARE(f->DBRadioGroupAmbito->items(),
                 (QStringList{QStringLiteral("Federal"), QStringLiteral("Estadual"), QStringLiteral("Municipal")}));
        f->Incluir();
        replaceText(f->DBEditCodigo, QStringLiteral("PIS"));
        replaceText(f->DBEditDescricao, QStringLiteral("PIS"));
        // The scope is chosen after the code and description are typed. The stored CAMBITO is then
        // read back for the new "PIS" row.
        f->DBRadioGroupAmbito->setItemIndex(item);
        f->Gravar();
        QCOMPARE(scalar(QStringLiteral("SELECT CAMBITO FROM TIPO_IMPOSTO WHERE CCODIGO = 'PIS'")).toString(), stored);
    }

    // A new revenue type starts as goods; the classification is kept as chosen.
    void newRevenueTypeIsGoods_data()
    {
        QTest::addColumn<int>("item");  // -1: left as it starts
        QTest::addColumn<QString>("stored");
        // With no choice made, a new type keeps its starting classification and stores "M".
        QTest::newRow("as it starts") << -1 << QStringLiteral("M");
        QTest::newRow("Serviços") << 1 << QStringLiteral("S");
        QTest::newRow("Financeira") << 2 << QStringLiteral("F");
        QTest::newRow("Combustível") << 3 << QStringLiteral("C");
    }
    void newRevenueTypeIsGoods()
    {
        QFETCH(int, item);
        QFETCH(QString, stored);
        auto *f = open<TFormCadTiposReceita>();
        // Four classifications are laid out in three columns.
        QCOMPARE(f->DBRadioGroupClassificacao->columns(), 3);
        f->Incluir();
        // Incluir must start the group on item 0, Mercadorias, already checked, not with nothing
        // chosen.
        QCOMPARE(f->DBRadioGroupClassificacao->itemIndex(), 0);
        QVERIFY(f->DBRadioGroupClassificacao->button(0)->isChecked());
        QCOMPARE(f->DBRadioGroupClassificacao->button(0)->text(), QStringLiteral("Mercadorias"));
        replaceText(f->DBEditCodigo, QStringLiteral("09"));
        replaceText(f->DBEditDescricao, QStringLiteral("OUTRAS"));
        // Only a non-negative item changes the choice; -1 keeps what Incluir set.
        if (item >= 0)
            f->DBRadioGroupClassificacao->setItemIndex(item);
        f->Gravar();
        QCOMPARE(scalar(QStringLiteral("SELECT CTIPO FROM TIPOS_RECEITA WHERE CCOD_TIP = '09'")).toString(), stored);
    }

    // The tax type drop-down offers only federal types, by description; the currencies show
    // their names; choosing a name stores its code.
    void taxCodeDropDowns()
    {
        auto *f = open<TFormCadReceitas>();
        // Only the three federal types are offered, ordered by description after the empty entry:
        // COFINS, IMPOSTO DE RENDA, SIMPLES NACIONAL. ICMS and ISS are absent.
        QCOMPARE(comboItems(f->DBLookupTipoImposto),
                 (QStringList{QString(), QStringLiteral("COFINS"), QStringLiteral("IMPOSTO DE RENDA"),
                              QStringLiteral("SIMPLES NACIONAL")}));
        QCOMPARE(comboItems(f->DBLookupMoedaDarf), (QStringList{QString(), QStringLiteral("REAL"), QStringLiteral("UFIR")}));
        QCOMPARE(labelOf(f->DBLookupMoedaDarf), QStringLiteral("Moeda Darf"));
        QCOMPARE(labelOf(f->DBLookupMoedaCorrecao), QStringLiteral("Moeda Correção"));
        QCOMPARE(labelOf(f->DBLookupTipoImposto), QStringLiteral("Tipo do Imposto"));
        QCOMPARE(f->DBCheckBoxTrimestral->text(), QStringLiteral("Imposto é Trimestral"));

        f->Incluir();
        // A new tax code starts unticked.
        QVERIFY(!f->DBCheckBoxTrimestral->isChecked());
        replaceText(f->DBEditCodigo, QStringLiteral("2089"));
        replaceText(f->DBEditDescricao, QStringLiteral("IRPJ LUCRO PRESUMIDO"));
        // Choosing by name stores the code: REAL stores "R", UFIR stores "U", and IMPOSTO DE RENDA
        // (item 2) stores "IRPJ".
        choose(f->DBLookupMoedaDarf, 1);      // REAL
        choose(f->DBLookupMoedaCorrecao, 2);  // UFIR
        choose(f->DBLookupTipoImposto, 2);    // IMPOSTO DE RENDA
        // Ticking the box stores "S" in CTRIMESTRAL.
        f->DBCheckBoxTrimestral->click();
        f->Gravar();
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec(QStringLiteral("SELECT CMOE_DAR, CMOE_COR, CTIP_IMP, CTRIMESTRAL FROM RECEITAS WHERE CCOD_REC = '2089'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("R"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("U"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("IRPJ"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("S"));

        // The list: code, description and both currencies.
        QCOMPARE(gridTitles(f), (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição da Receita"),
                                             QStringLiteral("Moeda Darf"), QStringLiteral("Moeda Correção")}));
        // The list shows the currencies by name, REAL and UFIR, although the record holds "R" and
        // "U".
        DataSetTableModel *model = f->DBGrid1->tableModel();
        QCOMPARE(model->data(model->index(0, 2)).toString(), QStringLiteral("REAL"));
        QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("UFIR"));

        // Unticked, the flag is "N".
        f->Alterar();
        f->DBCheckBoxTrimestral->click();
        f->Gravar();
        QCOMPARE(scalar(QStringLiteral("SELECT CTRIMESTRAL FROM RECEITAS WHERE CCOD_REC = '2089'")).toString(),
                 QStringLiteral("N"));
    }

    // Percentages are shown with two decimals and the sign, unscaled; amounts with two decimals.
    void subRevenueFormatsAndForms()
    {
        // The sub-revenue points at tax code 2372 and revenue type 01, so both lookups have a name
        // to show.
        exec(QStringLiteral("INSERT INTO RECEITAS (CCOD_REC, CDES_REC) VALUES ('2372', 'CSLL')"));
        // The numbers are chosen to show each format. 12 and 16 appear as "12,00%" and "16,00%",
        // 1234567.8 as "1.234.567,80", and 0.5 as "0,50%". CDIV_MUL '2' appears as item 1.
        exec(QStringLiteral("INSERT INTO SUB_RECEITAS (CCOD_SUB, CCOD_REC, CDES_SUB, CTIP_REC, NBAS_CAL, NALI_SUB, "
                            "CDIV_MUL, NREC_EXC, NBAS_EXC, NALI_EXC, NBAS_ADI, NALI_ADI) VALUES "
                            "('01', '2372', 'CSLL VENDAS', '01', 12, 16, '2', 1234567.8, 32, 9, 0.5, 10)"));
        auto *f = open<TFormCadSubReceitas>();
        QCOMPARE(f->DBEditBaseCalculo->text(), QStringLiteral("12,00%"));
        QCOMPARE(f->DBEditAliquota->text(), QStringLiteral("16,00%"));
        QCOMPARE(f->DBEditReceitaExcedente->text(), QStringLiteral("1.234.567,80"));
        QCOMPARE(f->DBEditBaseExcedente->text(), QStringLiteral("32,00%"));
        QCOMPARE(f->DBEditBaseAdicional->text(), QStringLiteral("0,50%"));
        QCOMPARE(f->DBLookupReceita->currentText(), QStringLiteral("CSLL"));
        QCOMPARE(f->DBLookupTipoReceita->currentText(), QStringLiteral("VENDAS"));
        QCOMPARE(f->DBRadioGroupFormaCalculo->columns(), 2);
        QCOMPARE(f->DBRadioGroupFormaCalculo->items(),
                 (QStringList{QStringLiteral("Receita x Base : Alíquota"), QStringLiteral("Receita x Base x Alíquota"),
                              QStringLiteral("Receita : Alíquota"), QStringLiteral("Receita x Alíquota")}));
        QCOMPARE(f->DBRadioGroupFormaCalculo->itemIndex(), 1);
        // Stored as typed: 16 stays 16.
        QCOMPARE(scalar(QStringLiteral("SELECT NALI_SUB FROM SUB_RECEITAS")).toDouble(), 16.0);

        f->Alterar();
        replaceText(f->DBEditAliquota, QStringLiteral("7,6"));
        // Item 3 is stored as "4", just as '2' showed as item 1. In both cases the stored code is
        // one above the item index.
        f->DBRadioGroupFormaCalculo->setItemIndex(3);
        // SERVICOS is item 1 because the types are listed by description. Its code "02" is what
        // must be stored.
        choose(f->DBLookupTipoReceita, 1);  // SERVICOS, first by description
        f->Gravar();
        // "7,6" typed with a comma is stored as 7.6 and shown back as "7,60%".
        QCOMPARE(f->DBEditAliquota->text(), QStringLiteral("7,60%"));
        QCOMPARE(scalar(QStringLiteral("SELECT NALI_SUB FROM SUB_RECEITAS")).toDouble(), 7.6);
        QCOMPARE(scalar(QStringLiteral("SELECT CDIV_MUL FROM SUB_RECEITAS")).toString(), QStringLiteral("4"));
        QCOMPARE(scalar(QStringLiteral("SELECT CTIP_REC FROM SUB_RECEITAS")).toString(), QStringLiteral("02"));
    }

    // The 23 bands: labels, titles and the field each cell is bound to.
    void simplesBandsCoverTheRecord()
    {
        auto *f = open<TFormCadImpostoSimples>();
        QCOMPARE(f->PageFaixas->count(), 2);
        QCOMPARE(f->PageFaixas->tabText(0), QStringLiteral("Faixa 1 a 12"));
        QCOMPARE(f->PageFaixas->tabText(1), QStringLiteral("Faixa de 13 a 23"));
        // The label text is compared exactly as it stands, two spaces included.
        QCOMPARE(labelOf(f->DBLookupTipoImposto), QStringLiteral("Tipo  de Imposto:"));
        QCOMPARE(labelOf(f->DBEditCodigo), QStringLiteral("Código da Receita:"));
        QCOMPARE(labelOf(f->DBEditDescricao), QStringLiteral("Descrição:"));
        QCOMPARE(labelOf(f->DBEditAcrescimo), QStringLiteral("Acréscimo:"));
        QCOMPARE(labelOf(f->DBEditPercAMais), QStringLiteral("Quando Receita Merc. Igual ou Sup a :"));
        // The Simples table offers the same federal-only list as the tax codes.
        QCOMPARE(comboItems(f->DBLookupTipoImposto),
                 (QStringList{QString(), QStringLiteral("COFINS"), QStringLiteral("IMPOSTO DE RENDA"),
                              QStringLiteral("SIMPLES NACIONAL")}));

        // bound gathers each cell's field in upper case. faixa numbers the bands 1 to 23 across
        // both grids.
        QSet<QString> bound;
        int faixa = 0;
        for (DBBandGrid *grid : {f->GridFaixas1a12, f->GridFaixas13a23}) {
            QCOMPARE(grid->columnTitles(), (QStringList{QStringLiteral("Valores de"), QStringLiteral("Até"),
                                                        QStringLiteral("Alíq.Com."), QStringLiteral("Alíq.Ind.")}));
            for (int b = 0; b < grid->bandCount(); ++b) {
                ++faixa;
                // Bands 1 to 4 are labelled ME, and every later band EPP.
                QCOMPARE(grid->bandLabel(b)->text(), faixa <= 4 ? QStringLiteral("ME") : QStringLiteral("EPP"));
                for (int c = 0; c < 4; ++c) {
                    // Each band has four cells: from, to, goods rate and industry rate. They are
                    // bound in order to the four fields camposDaFaixa gives for that band number.
                    QCOMPARE(grid->cell(b, c)->dataField(), TFormCadImpostoSimples::camposDaFaixa(faixa).at(c));
                    bound.insert(grid->cell(b, c)->dataField().toUpper());
                }
            }
        }
        QCOMPARE(f->GridFaixas1a12->bandCount(), 12);
        QCOMPARE(faixa, 23);
        // Twelve bands in the first grid leave eleven for the second. 23 bands of four cells give
        // 92, and 92 distinct names show that no field is bound twice. The loop that follows
        // checks the other direction: every NDE_, NATE_ or NAL_ column of TABELA_SIMPLES must be
        // bound.
        QCOMPARE(bound.size(), 92);
        // Every band column of the table is on the screen.
        for (const ColumnDef &c : findTable(QStringLiteral("TABELA_SIMPLES"))->columns)
            if (c.name.startsWith(QLatin1String("NDE_")) || c.name.startsWith(QLatin1String("NATE_"))
                || c.name.startsWith(QLatin1String("NAL_")))
                QVERIFY2(bound.contains(c.name), qPrintable(c.name));
        // The list shows the code and the description only.
        QCOMPARE(gridTitles(f), (QStringList{QStringLiteral("Código da Receita"), QStringLiteral("Descrição")}));
    }

    // Typing into the cells writes the record's own columns; the cells follow the record.
    void simplesBandsEditTheRecord()
    {
        // There are two Simples rows. 0001 has bands 1 and 23 filled; 0002 leaves NAL_023I NULL.
        exec(QStringLiteral("INSERT INTO TABELA_SIMPLES (CIMP_SIM, CDES_SIM, CTIP_IMP, NPERC_ACRES, NDE_001, NATE_001, "
                            "NAL_001, NAL_001I, NAL_023I) VALUES ('0001', 'COMERCIO', 'SIMP', 50, 0, 60000, 3, 3.5, 12.4), "
                            "('0002', 'SERVICOS', 'SIMP', 0, 0, 90000, 4, 4.5, NULL)"));
        auto *f = open<TFormCadImpostoSimples>();
        // Cell (0,1) of the first grid is band 1's upper limit, NATE_001, shown as "60.000,00".
        // Cell (0,2) is its goods rate, NAL_001, shown as "3,00%".
        QCOMPARE(f->GridFaixas1a12->cell(0, 1)->text(), QStringLiteral("60.000,00"));
        QCOMPARE(f->GridFaixas1a12->cell(0, 2)->text(), QStringLiteral("3,00%"));
        // Row 10 of the second grid is band 23 (13 plus 10), and column 3 is its industry rate,
        // NAL_023I: 12.4, shown as "12,40%".
        QCOMPARE(f->GridFaixas13a23->cell(10, 3)->text(), QStringLiteral("12,40%"));
        QCOMPARE(f->DBEditAcrescimo->text(), QStringLiteral("50,00%"));
        QCOMPARE(f->DBLookupTipoImposto->currentText(), QStringLiteral("SIMPLES NACIONAL"));
        // On the next record, 0002, the cells follow its values without reopening the form.
        f->QueryMain->next();
        QCOMPARE(f->GridFaixas1a12->cell(0, 1)->text(), QStringLiteral("90.000,00"));
        // A NULL value shows as an empty cell, not "0,00%".
        QCOMPARE(f->GridFaixas13a23->cell(10, 3)->text(), QString());  // an empty band stays empty

        f->Alterar();
        // These edits set band 23's industry rate to 16, its lower limit NDE_023 to 2400000.01,
        // and band 5's goods rate NAL_005 to 5.5.
        replaceText(f->GridFaixas13a23->cell(10, 3), QStringLiteral("16"));
        replaceText(f->GridFaixas13a23->cell(10, 0), QStringLiteral("2400000,01"));
        replaceText(f->GridFaixas1a12->cell(4, 2), QStringLiteral("5,5"));
        // Leaving the last cell writes its value before the save.
        f->DBEditCodigo->setFocus();
        f->Gravar();
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec(QStringLiteral("SELECT NAL_023I, NDE_023, NAL_005, NAL_001 FROM TABELA_SIMPLES WHERE CIMP_SIM = '0002'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 16.0);
        QCOMPARE(q.value(1).toDouble(), 2400000.01);
        QCOMPARE(q.value(2).toDouble(), 5.5);
        // NAL_001 was not touched and stays 4.
        QCOMPARE(q.value(3).toDouble(), 4.0);
        QCOMPARE(f->GridFaixas13a23->cell(10, 3)->text(), QStringLiteral("16,00%"));
        // QUINTOR_SCREENSHOT_DIR: where to leave a picture of the screen, to look at it.
        if (const QString dir = qEnvironmentVariable("QUINTOR_SCREENSHOT_DIR"); !dir.isEmpty()) {
            f->resize(f->sizeHint());
            f->grab().save(dir + QStringLiteral("/impostosimples-faixas1a12.png"));
            f->PageFaixas->setCurrentIndex(1);
            f->grab().save(dir + QStringLiteral("/impostosimples-faixas13a23.png"));
        }
        // Only record 0002 was changed; band 23 of record 0001 still holds 12.4.
        QCOMPARE(scalar(QStringLiteral("SELECT NAL_023I FROM TABELA_SIMPLES WHERE CIMP_SIM = '0001'")).toDouble(), 12.4);
    }
};

QUINTOR_DB_TEST_MAIN(TestTabelasImpostos)
#include "tst_tabelasimpostos.moc"
