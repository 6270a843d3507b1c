/*
 * Builds the phone agenda on the standard search dialog. QueryPesq is made writable and bound to
 * the grid, to a navigator and to edit fields under it. The lookup QueryGrupos turns each entry's
 * group code into its name. Moving through the list and filtering it both act on QueryPesq:
 * localiza only moves the current record, while filtraPorNome and recarrega close and reopen it.
 * Saving an entry reopens the list through afterPost.
 */
#include "clients/TFormDlgAgendaTelefonica.h"

#include "clients/ClientSearchConditions.h"
#include "clients/ColunasGrade.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBNavigator.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace quintor {

// Looks up the manager flag of one user; a matricula with no row in USUARIOS counts as not a
// manager.
bool TFormDlgAgendaTelefonica::usuarioGerente(const QSqlDatabase &db, const QString &matricula)
{
    QSqlQuery query(db);
    runStatement(query, QStringLiteral("SELECT CUSUARIO_GERENTE FROM USUARIOS WHERE CMATRICULA = ?"), {matricula});
    // A fixed-width column: "S" may come with blanks.
    return query.next() && query.value(0).toString().trimmed() == QLatin1String("S");
}

TFormDlgAgendaTelefonica::TFormDlgAgendaTelefonica(const QString &matricula, int codCliente, QWidget *parent)
    : TFormDlgPesqPadrao(parent), scod(codCliente)
{
    setObjectName(QStringLiteral("FormDlgAgendaTelefonica"));
    setWindowTitle(QStringLiteral("Agênda Telefonica"));
    resize(900, 560);

    // Shares the search query's database and only feeds the group lookup field and the group
    // combo, so it is read-only.
    QueryGrupos = new DataSet(QueryPesq->database(), this);
    QueryGrupos->setSql(QStringLiteral("SELECT CCODGRUPO, CGRUPO FROM AGENDA_GRUPOS"));
    QueryGrupos->setReadOnly(true);

    // Writable so that the navigator and the bound edits can insert, alter and delete entries.
    QueryPesq->setReadOnly(false);
    QueryPesq->setSQLFields({QStringLiteral("CNOME"), QStringLiteral("CCONTATO"), QStringLiteral("CENDERECO"),
                             QStringLiteral("CTELEFONE"), QStringLiteral("CCODREDUZIDO"), QStringLiteral("CGRUPO")});
    QueryPesq->setSQLTables({QStringLiteral("AGENDA_TELEFONICA")});
    QueryPesq->setSQLOrder({QStringLiteral("CNOME")});
    // The client code is put into the WHERE text as an integer; with scod 0 the whole agenda is
    // read.
    if (scod > 0)
        QueryPesq->setSQLWhere({QStringLiteral("CCODREDUZIDO = %1").arg(scod)});
    // upGrupo shows the group name by matching the entry's CGRUPO against CCODGRUPO in
    // QueryGrupos, with a display size of 20.
    QueryPesq->addLookupField(QStringLiteral("upGrupo"), FieldType::String, {QStringLiteral("CGRUPO")}, QueryGrupos,
                              {QStringLiteral("CCODGRUPO")}, QStringLiteral("CGRUPO"))
        ->size = 20;
    // Registers a label, width and visibility for a field of QueryPesq; visible defaults to true.
    auto titulo = [this](const QString &campo, const QString &texto, int largura, bool visivel = true) {
        QueryPesq->setFieldSetup(campo, [texto, largura, visivel](Field &f) {
            f.displayLabel = texto;
            f.displayWidth = largura;
            f.visible = visivel;
        });
    };
    titulo(QStringLiteral("CNOME"), QStringLiteral("Nome"), 30);
    titulo(QStringLiteral("CCONTATO"), QStringLiteral("Contato"), 20);
    titulo(QStringLiteral("CTELEFONE"), QStringLiteral("Telefone"), 20);
    titulo(QStringLiteral("upGrupo"), QStringLiteral("Grupo"), 12);
    titulo(QStringLiteral("CENDERECO"), QStringLiteral("Endereço/Observações"), 30);
    titulo(QStringLiteral("CCODREDUZIDO"), QStringLiteral("Código"), 6);
    // The raw group code is hidden because the grid shows the group name through upGrupo.
    titulo(QStringLiteral("CGRUPO"), QStringLiteral("Grupo"), 6, false);
    // Fixes the grid's column order: name, contact, phone, group name, address and client code.
    ordenaColunas(DBGrid1, {QStringLiteral("CNOME"), QStringLiteral("CCONTATO"), QStringLiteral("CTELEFONE"),
                            QStringLiteral("upGrupo"), QStringLiteral("CENDERECO"), QStringLiteral("CCODREDUZIDO")});

    // Entries made from a client's agenda carry that client's code. In the whole agenda,
    // CCODREDUZIDO is left as the new record starts.
    QueryPesq->onNewRecord = [this](DataSet &ds) {
        if (scod > 0)
            ds.setFieldValue(QStringLiteral("CCODREDUZIDO"), scod);
    };
    // The saved entry is shown where the name puts it among the others.
    QueryPesq->afterPost = [this](DataSet &ds) { recarrega(ds.fieldValue(QStringLiteral("CNOME"))); };

    // The base dialog's layout has to be a QVBoxLayout; the search row goes at its top, index 0.
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());

    auto *pesquisa = new QHBoxLayout;
    EditPesquisa = new QLineEdit(this);
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    EditPesquisa->setMaxLength(60);
    BtnFiltraNome = new QPushButton(QStringLiteral("..."), this);
    BtnFiltraNome->setObjectName(QStringLiteral("BtnFiltraNome"));
    // Not auto-default, so Enter in the search box does not press "..." and the list is only
    // filtered on a click.
    BtnFiltraNome->setAutoDefault(false);
    BtnFiltraNome->setFixedWidth(32);
    pesquisa->addWidget(new QLabel(QStringLiteral("Nome"), this));
    pesquisa->addWidget(EditPesquisa, 1);
    pesquisa->addWidget(BtnFiltraNome);
    layout->insertLayout(0, pesquisa);
    // textChanged fires on every keystroke, so the current record follows the text as it is typed.
    connect(EditPesquisa, &QLineEdit::textChanged, this, &TFormDlgAgendaTelefonica::localiza);
    connect(BtnFiltraNome, &QPushButton::clicked, this, &TFormDlgAgendaTelefonica::filtraPorNome);

    DBNavigator1 = new DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSet(QueryPesq);
    DBNavigator1->setVisibleButtons(DBNavigator::Prior | DBNavigator::Next | DBNavigator::Insert | DBNavigator::Delete
                                    | DBNavigator::Edit | DBNavigator::Post | DBNavigator::Cancel);
    // Inserted right after the grid, wherever the grid sits in the base layout.
    layout->insertWidget(layout->indexOf(DBGrid1) + 1, DBNavigator1, 0, Qt::AlignLeft);  // under the list

    auto *campos = new QFormLayout;
    // Creates a DBEdit bound to a field of QueryPesq with a maximum length and adds it as a
    // labelled row of the field form.
    auto edit = [this, campos](const char *name, const QString &label, const QString &field, int width) {
        auto *e = new DBEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSet(QueryPesq);
        e->setDataField(field);
        e->setMaxLength(width);
        campos->addRow(label, e);
        return e;
    };
    DBEditNome = edit("DBEditNome", QStringLiteral("Nome"), QStringLiteral("CNOME"), 60);
    DBEditContato = edit("DBEditContato", QStringLiteral("Contato"), QStringLiteral("CCONTATO"), 60);
    DBEditTelefone = edit("DBEditTelefone", QStringLiteral("Telefone"), QStringLiteral("CTELEFONE"), 60);
    DBLookupComboBoxGrupo = new DBLookupComboBox(this);
    DBLookupComboBoxGrupo->setObjectName(QStringLiteral("DBLookupComboBoxGrupo"));
    DBLookupComboBoxGrupo->setDataSet(QueryPesq);
    DBLookupComboBoxGrupo->setDataField(QStringLiteral("CGRUPO"));
    DBLookupComboBoxGrupo->setListSource(QueryGrupos);
    DBLookupComboBoxGrupo->setKeyField(QStringLiteral("CCODGRUPO"));
    DBLookupComboBoxGrupo->setListField(QStringLiteral("CGRUPO"));
    campos->addRow(QStringLiteral("Grupo"), DBLookupComboBoxGrupo);
    // Besides the group combo, Endereço is the last edit placed before the client code.
    DBEditEndereco = edit("DBEditEndereco", QStringLiteral("Endereço/Observações"), QStringLiteral("CENDERECO"), 60);
    // The client's code comes from the client register, never typed.
    DBEditCodigo = edit("DBEditCodigo", QStringLiteral("Código"), QStringLiteral("CCODREDUZIDO"), 9);
    DBEditCodigo->setEnabled(false);
    // Position 3 of the dialog's layout, counted with the search row and the navigator already
    // inserted.
    layout->insertLayout(3, campos);

    // Only the navigator is switched off for a non-manager; the flag is read once, when the dialog
    // is built.
    m_gerente = usuarioGerente(QueryPesq->database(), matricula);
    DBNavigator1->setEnabled(m_gerente);
    // The group list is opened after the lookup field and the combo that read it are configured.
    QueryGrupos->open();
}

void TFormDlgAgendaTelefonica::showEvent(QShowEvent *event)
{
    TFormDlgPesqPadrao::showEvent(event);
    // The base runs first; the search box then takes the focus, so typing goes to the search.
    EditPesquisa->setFocus();
}

void TFormDlgAgendaTelefonica::recarrega(const QVariant &nome)
{
    // The bound controls and the grid are brought up to date once, after the new list is in.
    const DataSet::ControlsDisabled quiet(QueryPesq);
    // Close and open read the list again under the current WHERE, including a filter set by
    // filtraPorNome.
    QueryPesq->close();
    QueryPesq->open();
    // Exact match on the name, e.g. the entry just saved as "SILVA" is found again after the
    // reopening.
    QueryPesq->locate(QStringLiteral("CNOME"), {nome});
}

void TFormDlgAgendaTelefonica::localiza(const QString &texto)
{
    // Skipped while an entry is in edit or insert, so typing a search never moves off a record
    // being changed. An empty box leaves the current record where it is.
    if (!QueryPesq->isActive() || QueryPesq->isEditing() || texto.isEmpty())
        return;
    // Example: "sil" moves to the first name starting with "Sil" or "SIL" in the list's name
    // order.
    QueryPesq->locate(QStringLiteral("CNOME"), {texto}, DataSet::CaseInsensitive | DataSet::PartialKey);
}

void TFormDlgAgendaTelefonica::filtraPorNome()
{
    // The query is closed below, so a pending edit or insert would be lost; the filter waits until
    // it is saved or cancelled.
    if (QueryPesq->isEditing())
        return;
    const QString texto = EditPesquisa->text();
    QueryPesq->close();
    // The WHERE is replaced whole: an empty box lists the entire agenda, and any other text gives
    // a single contains condition on CNOME written in the database's dialect.
    QueryPesq->setSQLWhere(texto.isEmpty() ? QStringList()
                                           : QStringList {ClientSearch::contains(SqlDialect::of(QueryPesq->database()),
                                                                                 QStringLiteral("CNOME"), texto)});
    QueryPesq->open();
    // The text is selected so the next search typed replaces it.
    EditPesquisa->selectAll();
    EditPesquisa->setFocus();
}

} // namespace quintor
