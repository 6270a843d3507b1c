/*
 * Keeps the service catalogue on top of TFormCadPadrao. The constructor sets up QueryMain's
 * columns, table, order and key, and two lookup fields: currency from the shared QueryMoedas and
 * group from the local read-only QueryGrupos. It then adds the data-bound editors and a filter row
 * on the search page. At run time, the dataset hooks fill defaults and a counter code for new
 * rows, normalize code and description before a save, and refresh the shared service list after a
 * save or a deletion. Enter in the search box and the "Filtrar" button both run FiltrarServico,
 * while QueryMainStateChange keeps "Procedimentos" and the search box focus in step with the
 * dataset and the visible page.
 */
#include "billing/TFormCadServicos.h"

#include "billing/TFormDlgProcedimentoServico.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Seql.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "db/TdmDB.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBRadioGroup.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quintor {

QString TFormCadServicos::sqlGrupos()
{
    // Sorted by description so the group drop-down lists the groups alphabetically.
    return QStringLiteral("SELECT NCODGRUPO, CDESCRICAO FROM GRUPO_SERVICO ORDER BY CDESCRICAO");
}

QString TFormCadServicos::formataCodigo(int numero)
{
    // The width 3 is a minimum, not a limit: 7 gives "007", 42 gives "042" and 1234 stays "1234".
    return QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
}

QString TFormCadServicos::condicaoPesquisa(const QString &texto)
{
    // Trimmed first, so " taxa " and "taxa" both search for "TAXA".
    const QString procurado = texto.trimmed().toUpper();
    // An empty result tells FiltrarServico to drop the WHERE clause, so a blank box lists every
    // service again.
    if (procurado.isEmpty())
        return QString();
    // Descriptions are stored upper case: the typed text, upper-cased, is matched literally.
    return QStringLiteral("CSERVICO LIKE ") + SqlDialect::likeLiteral(procurado, true, true)
           + SqlDialect::likeEscapeClause();
}

TFormCadServicos::TFormCadServicos(TdmDB &dm, QWidget *parent)
    : TFormCadPadrao(QStringLiteral("Cadastro de Serviços"), QString(), parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FormCadServicos"));
    // The currencies as they are now (another screen may have changed them).
    m_dm.refresh(TdmDB::SharedList::Moedas);

    // Created on QueryMain's connection before the GRUPO lookup field below is declared over it.
    QueryGrupos = new DataSet(QueryMain->database(), this);
    QueryGrupos->setObjectName(QStringLiteral("QueryGrupos"));
    QueryGrupos->setSql(sqlGrupos());
    QueryGrupos->setReadOnly(true);
    QueryGrupos->open();

    // CCLASSIFICACAO and NCODGRUPO are hidden in the list further down but must be selected,
    // because the classification radio group and the group lookup bind to them.
    QueryMain->setSQLFields({QStringLiteral("CCODSERVICO"), QStringLiteral("CSERVICO"), QStringLiteral("CTIPO"),
                             QStringLiteral("NQUANTIDADE"), QStringLiteral("CMOEDA"), QStringLiteral("NVALOR"),
                             QStringLiteral("CDEPARTAMENTO"), QStringLiteral("CCLASSIFICACAO"),
                             QStringLiteral("NCODGRUPO")});
    QueryMain->setSQLTables({QStringLiteral("SERVICOS")});
    QueryMain->setSQLOrder({QStringLiteral("CCODSERVICO")});
    QueryMain->setKeyFields({QStringLiteral("CCODSERVICO")});
    // MOEDA shows the CMOEDA column of the shared currency row whose CCODMOEDA equals this
    // service's CMOEDA; the currency drop-down binds to MOEDA, not to CMOEDA.
    QueryMain->addLookupField(QStringLiteral("MOEDA"), FieldType::String, {QStringLiteral("CMOEDA")},
                              &m_dm.QueryMoedas(), {QStringLiteral("CCODMOEDA")}, QStringLiteral("CMOEDA"));
    // GRUPO works the same way: the service's NCODGRUPO is matched in QueryGrupos and its
    // CDESCRICAO is shown.
    QueryMain->addLookupField(QStringLiteral("GRUPO"), FieldType::String, {QStringLiteral("NCODGRUPO")}, QueryGrupos,
                              {QStringLiteral("NCODGRUPO")}, QStringLiteral("CDESCRICAO"));

    setupField(QStringLiteral("CCODSERVICO"), QStringLiteral("Código"));
    setupField(QStringLiteral("CSERVICO"), QStringLiteral("Serviço"), 40);
    setupField(QStringLiteral("CTIPO"), QStringLiteral("Tipo"));
    setupField(QStringLiteral("NQUANTIDADE"), QStringLiteral("Qtd"));
    setupField(QStringLiteral("CMOEDA"), QStringLiteral("Moeda"));
    setupField(QStringLiteral("NVALOR"), QStringLiteral("Valor"));
    setupField(QStringLiteral("CDEPARTAMENTO"), QStringLiteral("Depto."));
    QueryMain->setFieldSetup(QStringLiteral("NVALOR"), [](Field &f) {
        f.displayLabel = QStringLiteral("Valor");
        f.displayFormat = QStringLiteral("#,##0.00");
    });
    // These stay in the dataset for the editors and lookups but are marked not visible.
    const char *const ocultos[] = {"CCLASSIFICACAO", "NCODGRUPO", "MOEDA", "GRUPO"};
    for (const char *nome : ocultos)
        QueryMain->setFieldSetup(QLatin1String(nome), [](Field &f) { f.visible = false; });

    DBEditCodigo = addDBEdit(QStringLiteral("Código"), QStringLiteral("CCODSERVICO"), 4);
    DBEditServico = addDBEdit(QStringLiteral("Descrição do Serviço"), QStringLiteral("CSERVICO"), 40);
    // Upper case here agrees with QueryMainBeforePost and with the upper-cased text
    // condicaoPesquisa searches for.
    DBEditServico->setCharCase(DBEdit::UpperCase);

    // Builds a radio group bound to one QueryMain field; the caption and the value at the same
    // index pair up, so choosing "Percentual" stores "P".
    const auto radio = [this](const QString &objectName, const QString &caption, const QStringList &captions,
                              const QStringList &values, const QString &field, int columns) {
        auto *r = new DBRadioGroup(caption, PanelDados);
        r->setObjectName(objectName);
        r->setItems(captions);
        r->setValues(values);
        r->setColumns(columns);
        r->setDataSet(QueryMain);
        r->setDataField(field);
        layoutDados()->addRow(r);
        return r;
    };
    // Builds a drop-down bound to a lookup field (MOEDA or GRUPO), so choosing an item writes the
    // matched key into the underlying column.
    const auto lookup = [this](const QString &objectName, const QString &label, const QString &field) {
        auto *combo = new DBLookupComboBox(PanelDados);
        combo->setObjectName(objectName);
        combo->setDataSet(QueryMain);
        combo->setDataField(field);
        addRow(label, combo);
        return combo;
    };
    DBRadioGroupTipo = radio(QStringLiteral("DBRadioGroupTipo"), QStringLiteral("Tipo"),
                             {QStringLiteral("Percentual"), QStringLiteral("Volume")},
                             {QStringLiteral("P"), QStringLiteral("V")}, QStringLiteral("CTIPO"), 2);
    DBEditQuantidade = addDBEdit(QStringLiteral("Quantidade"), QStringLiteral("NQUANTIDADE"));
    DBLookupComboBoxMoeda = lookup(QStringLiteral("DBLookupComboBoxMoeda"), QStringLiteral("Moeda"),
                                   QStringLiteral("MOEDA"));
    DBEditValor = addDBEdit(QStringLiteral("Valor em Moeda"), QStringLiteral("NVALOR"));
    DBRadioGroupDepartamento =
        radio(QStringLiteral("DBRadioGroupDepartamento"), QStringLiteral("Departamento"),
              {QStringLiteral("Contábil"), QStringLiteral("Fiscal"), QStringLiteral("Pessoal"), QStringLiteral("Abertura")},
              {QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("P"), QStringLiteral("A")},
              QStringLiteral("CDEPARTAMENTO"), 4);
    DBRadioGroupClassificacao = radio(QStringLiteral("DBRadioGroupClassificacao"), QStringLiteral("Classificação"),
                                      {QStringLiteral("Serviço"), QStringLiteral("Taxa")},
                                      {QStringLiteral("S"), QStringLiteral("T")}, QStringLiteral("CCLASSIFICACAO"), 2);
    DBLookupComboBoxGrupo = lookup(QStringLiteral("DBLookupComboBoxGrupo"), QStringLiteral("Grupos de Serviço"),
                                   QStringLiteral("GRUPO"));

    BitBtnProcedimentos = addButton(QStringLiteral("BitBtnProcedimentos"), QStringLiteral("Procedimentos"),
                                    [this] { Procedimentos(); });
    // Runs after the data editors exist; it only adds to the search page.
    createSearchBox();

    oFocusControl = DBEditCodigo;
    sNomeRel = QStringLiteral("Relação de Serviços");
}

TFormCadServicos::~TFormCadServicos() = default;

void TFormCadServicos::createSearchBox()
{
    auto *barra = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Serviço"), TabPesquisa);
    EditPesquisa = new QLineEdit(TabPesquisa);
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    EditPesquisa->setMaxLength(40);
    rotulo->setBuddy(EditPesquisa);
    BitBtnFiltrarServico = new QPushButton(QStringLiteral("Filtrar"), TabPesquisa);
    BitBtnFiltrarServico->setObjectName(QStringLiteral("BitBtnFiltrarServico"));
    BitBtnFiltrarServico->setAutoDefault(false);
    barra->addWidget(rotulo);
    barra->addWidget(EditPesquisa, 1);
    barra->addWidget(BitBtnFiltrarServico);
    // Inserted at index 0 so the filter row sits above what the page already holds; it expects the
    // page's layout to be a QVBoxLayout.
    qobject_cast<QVBoxLayout *>(TabPesquisa->layout())->insertLayout(0, barra);
    // Enter filters here (the form's Enter would move on to the next control).
    EditPesquisa->installEventFilter(this);
    // Only the button is connected here; Enter in the box reaches FiltrarServico through
    // eventFilter.
    connect(BitBtnFiltrarServico, &QPushButton::clicked, this, &TFormCadServicos::FiltrarServico);
}

void TFormCadServicos::FiltrarServico()
{
    WaitCursor busy;
    const QString condicao = condicaoPesquisa(EditPesquisa->text());
    {
        // The dataset is closed, given the new WHERE and reopened while this guard lives, which
        // ends at the closing brace before the focus moves.
        DataSet::ControlsDisabled suspended(QueryMain);
        QueryMain->close();
        // An empty list removes any earlier filter instead of keeping it.
        QueryMain->setSQLWhere(condicao.isEmpty() ? QStringList() : QStringList {condicao});
        QueryMain->open();
    }
    // Selecting the text lets the next typed search replace the previous one.
    EditPesquisa->selectAll();
    EditPesquisa->setFocus();
}

bool TFormCadServicos::eventFilter(QObject *watched, QEvent *event)
{
    // Only Return or Enter pressed in the search box is taken over; every other event goes on to
    // the base form.
    if (watched == EditPesquisa && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FiltrarServico();
            return true;
        }
    }
    return TFormCadPadrao::eventFilter(watched, event);
}

void TFormCadServicos::Procedimentos()
{
    // Nothing opens without an active, non-empty dataset or while a record is being edited, the
    // same rule QueryMainStateChange uses to enable the button.
    if (!QueryMain->isActive() || QueryMain->isEmpty() || QueryMain->isEditing())
        return;
    // Trimmed like the code QueryMainBeforePost stores.
    const QString servico = QueryMain->fieldByName(QStringLiteral("CCODSERVICO"))->asString().trimmed();
    TFormDlgProcedimentoServico dlg(QueryMain->database(), servico, this);
    ui().execDialog(dlg);
}

void TFormCadServicos::QueryMainNewRecord(DataSet &ds)
{
    // The base defaults come first; the defaults below, type "P" (Percentual) and department "C"
    // (Contábil), are set after them.
    TFormCadPadrao::QueryMainNewRecord(ds);
    ds.setFieldValue(QStringLiteral("CTIPO"), QStringLiteral("P"));
    ds.setFieldValue(QStringLiteral("CDEPARTAMENTO"), QStringLiteral("C"));
    // Taken now, so a cancelled insert leaves a gap; a code typed by hand ahead of the
    // counter is skipped instead of met again on a later save.
    SequenceCounter counter(ds.database());
    // For example, a counter value of 15 becomes the code "015".
    ds.setFieldValue(QStringLiteral("CCODSERVICO"),
                     formataCodigo(counter.nextUnused(QStringLiteral("CODSER"), QStringLiteral("SERVICOS"),
                                                      QStringLiteral("CCODSERVICO"))));
}

void TFormCadServicos::QueryMainBeforePost(DataSet &ds)
{
    TFormCadPadrao::QueryMainBeforePost(ds);
    // A code typed as " 015 " is saved as "015".
    Field *codigo = ds.fieldByName(QStringLiteral("CCODSERVICO"));
    codigo->setValue(codigo->asString().trimmed());
    Field *servico = ds.fieldByName(QStringLiteral("CSERVICO"));
    // A null description stays null rather than turning into an empty string.
    if (!servico->isNull())
        servico->setValue(servico->asString().toUpper());
}

void TFormCadServicos::QueryMainAfterPost(DataSet &ds)
{
    TFormCadPadrao::QueryMainAfterPost(ds);
    // The base hook runs first, then the shared list is reread so other screens see the saved
    // service.
    m_dm.refresh(TdmDB::SharedList::Servicos);
}

void TFormCadServicos::QueryMainAfterDelete(DataSet &ds)
{
    TFormCadPadrao::QueryMainAfterDelete(ds);
    // Same refresh as after a save, so a deleted service disappears from the shared list.
    m_dm.refresh(TdmDB::SharedList::Servicos);
}

void TFormCadServicos::QueryMainStateChange()
{
    TFormCadPadrao::QueryMainStateChange();
    // Same condition as the guard in Procedimentos.
    BitBtnProcedimentos->setEnabled(QueryMain->isActive() && !QueryMain->isEmpty() && !QueryMain->isEditing());
    const bool naPesquisa = listaVisivel();
    // m_naPesquisa holds the previous state, so the focus moves only on the change into the list
    // page and not on every later state change while the list stays shown.
    if (naPesquisa && !m_naPesquisa && isVisible()) {
        // After the standard page change, which puts the focus on the list.
        QTimer::singleShot(0, EditPesquisa, [this] {
            if (listaVisivel())
                EditPesquisa->setFocus();
        });
    }
    m_naPesquisa = naPesquisa;
}

} // namespace quintor
