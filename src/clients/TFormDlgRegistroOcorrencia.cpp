/*
 * Shows and edits the occurrences of one client in a grid over OCORRENCIA_CLIENTES, with a
 * read-only list of occurrence types feeding the description column. The radio buttons reopen the
 * list through filtra, whose WHERE is always tied to the client. Incluir, Apagar and Baixar change
 * the current row and then reread the list. Every post passes through antesDeGravar, hooked as
 * beforePost, which fills the number, date, client and user of an insert; a closing keeps the
 * values the row already has.
 */
#include "clients/TFormDlgRegistroOcorrencia.h"

#include "clients/ColunasGrade.h"
#include "clients/TFormDlgIncluirOcorrencia.h"
#include "db/AppSettings.h"
#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "db/Field.h"
#include "db/Seql.h"
#include "db/ServerClock.h"
#include "db/TCOQueryFD.h"
#include "framework/DBGrid.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quintor {

namespace {

// Size of the USUARIO column; the logged-on name is cut to it before it is stored.
constexpr int kLarguraUsuario = 30;  // OCORRENCIA_CLIENTES.USUARIO

// Hands the dataset a setup for one field that always sets the caption, sets the width only when
// it is above 0 and sets the edit mask only when one is given; left at their defaults, they keep
// the field's own values.
void rotulo(DataSet *ds, const char *campo, const QString &titulo, int largura = 0, const QString &mascara = QString())
{
    ds->setFieldSetup(QString::fromLatin1(campo), [titulo, largura, mascara](Field &f) {
        f.displayLabel = titulo;
        if (largura > 0)
            f.displayWidth = largura;
        if (!mascara.isEmpty())
            f.editMask = mascara;
    });
}

} // namespace

TFormDlgRegistroOcorrencia::TFormDlgRegistroOcorrencia(int codCliente, const QString &nomeCliente, QWidget *parent,
                                                       const QSqlDatabase &db)
    : QDialog(parent), iCodCliente(codCliente), m_db(db)
{
    setObjectName(QStringLiteral("FormDlgRegistroOcorrencia"));
    setWindowTitle(QStringLiteral("Registro de Ocorrência no Cliente"));

    // Read-only list of occurrence types: the source of the upOcorrencia lookup and of the
    // inclusion dialog.
    QueryTiposOcorrencia = new DataSet(db, this);
    QueryTiposOcorrencia->setSql(QStringLiteral("SELECT ID_OCORRENCIA, DESCRICAO_OCORRENCIA FROM OCORRENCIAS"));
    QueryTiposOcorrencia->setReadOnly(true);

    QueryOcorrencias = new TCOQueryFD(db, this);
    QueryOcorrencias->setSQLFields({QStringLiteral("NUMERO_OCORRENCIA"), QStringLiteral("ID_OCORRENCIA"),
                                    QStringLiteral("DATA_OCORRENCIA"), QStringLiteral("CODIGO_CLIENTE"),
                                    QStringLiteral("HISTORICO_OCORRENCIA"), QStringLiteral("VALIDADE_OCORRENCIA"),
                                    QStringLiteral("DATA_FECHAMENTO"), QStringLiteral("USUARIO")});
    QueryOcorrencias->setSQLTables({QStringLiteral("OCORRENCIA_CLIENTES")});
    // Occurrences of the same day in the order they were registered.
    QueryOcorrencias->setSQLOrder({QStringLiteral("DATA_OCORRENCIA, NUMERO_OCORRENCIA")});
    QueryOcorrencias->setKeyFields({QStringLiteral("NUMERO_OCORRENCIA")});
    // Calculated column that matches each occurrence's ID_OCORRENCIA to the type with the same
    // ID_OCORRENCIA and shows that type's DESCRICAO_OCORRENCIA, up to 40 characters.
    QueryOcorrencias->addLookupField(QStringLiteral("upOcorrencia"), FieldType::String, {QStringLiteral("ID_OCORRENCIA")},
                                     QueryTiposOcorrencia, {QStringLiteral("ID_OCORRENCIA")},
                                     QStringLiteral("DESCRICAO_OCORRENCIA"))
        ->size = 40;
    rotulo(QueryOcorrencias, "NUMERO_OCORRENCIA", QStringLiteral("Núm"), 6);
    rotulo(QueryOcorrencias, "ID_OCORRENCIA", QStringLiteral("Id"), 4);
    rotulo(QueryOcorrencias, "upOcorrencia", QStringLiteral("Desc. Ocorrência"), 30);
    rotulo(QueryOcorrencias, "DATA_OCORRENCIA", QStringLiteral("Data"), 10);
    rotulo(QueryOcorrencias, "CODIGO_CLIENTE", QStringLiteral("Cód"), 6);
    rotulo(QueryOcorrencias, "VALIDADE_OCORRENCIA", QStringLiteral("Validade"), 10, QStringLiteral("!99/99/0000;1; "));
    rotulo(QueryOcorrencias, "HISTORICO_OCORRENCIA", QStringLiteral("Histórico"), 30);
    rotulo(QueryOcorrencias, "DATA_FECHAMENTO", QStringLiteral("Fechamento"), 10);
    rotulo(QueryOcorrencias, "USUARIO", QStringLiteral("Nome Usuário"), 15);
    // Runs before every post, of inclusions and closings alike; antesDeGravar itself fills inserts
    // only.
    QueryOcorrencias->beforePost = [this](DataSet &ds) { antesDeGravar(ds); };

    auto *layout = new QVBoxLayout(this);
    LabelNome = new QLabel(nomeCliente, this);
    LabelNome->setObjectName(QStringLiteral("LabelNome"));
    QFont bold = LabelNome->font();
    bold.setBold(true);
    LabelNome->setFont(bold);
    layout->addWidget(LabelNome);

    auto *filtros = new QGroupBox(this);
    auto *filtrosLayout = new QHBoxLayout(filtros);
    RadioButtonAbertas = new QRadioButton(QStringLiteral("Ocorrencias Abertas"), filtros);
    RadioButtonFechadas = new QRadioButton(QStringLiteral("Ocorrencias Fechadas"), filtros);
    RadioButtonTodas = new QRadioButton(QStringLiteral("Todas"), filtros);
    RadioButtonTodas->setChecked(true);
    for (QRadioButton *b : {RadioButtonAbertas, RadioButtonFechadas, RadioButtonTodas})
        filtrosLayout->addWidget(b);
    filtrosLayout->addStretch();
    layout->addWidget(filtros);
    connect(RadioButtonAbertas, &QRadioButton::clicked, this, [this] { filtra(Filtro::Abertas); });
    connect(RadioButtonFechadas, &QRadioButton::clicked, this, [this] { filtra(Filtro::Fechadas); });
    connect(RadioButtonTodas, &QRadioButton::clicked, this, [this] { filtra(Filtro::Todas); });

    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(QueryOcorrencias);
    DBGrid1->setRowSelect(true);
    layout->addWidget(DBGrid1, 1);

    auto *botoes = new QHBoxLayout;
    auto botao = [this, botoes](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    BitBtnIncluir = botao("BitBtnIncluir", QStringLiteral("&Incluir"));
    BitBtnApagar = botao("BitBtnApagar", QStringLiteral("&Apagar"));
    BitBtnBaixar = botao("BitBtnBaixar", QStringLiteral("&Baixar"));
    botoes->addStretch();
    BitBtnSair = botao("BitBtnSair", QStringLiteral("&Sair"));
    layout->addLayout(botoes);
    connect(BitBtnIncluir, &QPushButton::clicked, this, &TFormDlgRegistroOcorrencia::Incluir);
    connect(BitBtnApagar, &QPushButton::clicked, this, &TFormDlgRegistroOcorrencia::Apagar);
    connect(BitBtnBaixar, &QPushButton::clicked, this, &TFormDlgRegistroOcorrencia::Baixar);
    connect(BitBtnSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 420);

    // The types are opened before the occurrences because they are the rows the lookup column
    // reads.
    QueryTiposOcorrencia->open();
    filtra(Filtro::Todas);
    // Puts the grid's columns in this order, with the type description right after its Id.
    ordenaColunas(DBGrid1, {QStringLiteral("NUMERO_OCORRENCIA"), QStringLiteral("ID_OCORRENCIA"),
                            QStringLiteral("upOcorrencia"), QStringLiteral("DATA_OCORRENCIA"),
                            QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("VALIDADE_OCORRENCIA"),
                            QStringLiteral("HISTORICO_OCORRENCIA"), QStringLiteral("DATA_FECHAMENTO"),
                            QStringLiteral("USUARIO")});
}

TFormDlgRegistroOcorrencia::~TFormDlgRegistroOcorrencia()
{
    // Drops a row still being inserted or edited, so the dataset is not left pending when the
    // dialog goes.
    QueryOcorrencias->cancel();
}

// Builds the WHERE as a list whose first item ties it to this client and whose second, when
// present, starts with AND. For client 15 and Abertas it is CODIGO_CLIENTE = 15 followed by AND
// DATA_FECHAMENTO IS NULL; Todas adds nothing.
void TFormDlgRegistroOcorrencia::filtra(Filtro filtro)
{
    QStringList where {QStringLiteral("CODIGO_CLIENTE = %1").arg(iCodCliente)};
    if (filtro == Filtro::Abertas)
        where << QStringLiteral("AND DATA_FECHAMENTO IS NULL");
    else if (filtro == Filtro::Fechadas)
        where << QStringLiteral("AND NOT (DATA_FECHAMENTO IS NULL)");
    // The dataset is closed before the condition changes and opened after it, so the reopened list
    // runs the new WHERE.
    QueryOcorrencias->close();
    QueryOcorrencias->setSQLWhere(where);
    QueryOcorrencias->open();
}

void TFormDlgRegistroOcorrencia::antesDeGravar(DataSet &ds)
{
    // Only an insert is filled; a post from Baixar, in edit state, keeps the number, date, client
    // and user the row already has.
    if (ds.state() != DataSet::Insert)
        return;
    // The number is taken at post time, so an inclusion dropped in the dialog uses no value of
    // NUM_OCOR.
    ds.setFieldValue(QStringLiteral("NUMERO_OCORRENCIA"), nextSequential(m_db, QStringLiteral("NUM_OCOR")));
    // The occurrence date is ServerClock's day for this connection, with the time set to midnight.
    ds.setFieldValue(QStringLiteral("DATA_OCORRENCIA"), QDateTime(ServerClock::today(m_db), QTime(0, 0)));
    ds.setFieldValue(QStringLiteral("CODIGO_CLIENTE"), iCodCliente);
    // The name of whoever is logged on to the workstation, cut to the column.
    ds.setFieldValue(QStringLiteral("USUARIO"), osUserName().left(kLarguraUsuario));
}

void TFormDlgRegistroOcorrencia::Incluir()
{
    // Appends first so the inclusion dialog works on the new row. The due date is set before the
    // dialog opens: a day of 10 March gives 9 April.
    QueryOcorrencias->append();
    QueryOcorrencias->setFieldValue(QStringLiteral("VALIDADE_OCORRENCIA"),
                                    QDateTime(ServerClock::today(m_db).addDays(30), QTime(0, 0)));
    TFormDlgIncluirOcorrencia dialogo(QueryOcorrencias, QueryTiposOcorrencia, this);
    // Anything but OK drops the appended row, so no empty occurrence is posted.
    if (ui().execDialog(dialogo) != QDialog::Accepted) {
        QueryOcorrencias->cancel();
        return;
    }
    try {
        // The post runs antesDeGravar. A QuintorError cancels the row and shows its message
        // instead of leaving the row half inserted.
        QueryOcorrencias->post();
    } catch (const QuintorError &e) {
        QueryOcorrencias->cancel();
        MsgAtencao(errorMessage(e));
        return;
    }
    // Rereads the list so the grid shows the fields antesDeGravar filled.
    QueryOcorrencias->refresh();
}

void TFormDlgRegistroOcorrencia::Apagar()
{
    // There is nothing to delete on a closed or empty list.
    if (!QueryOcorrencias->isActive() || QueryOcorrencias->isEmpty())
        return;
    if (!MsgConfirma(QStringLiteral("Apaga ocorrencia Registrada??"), MsgDefButton2))
        return;
    // Deletes the row at the cursor, then rereads the list under the current filter.
    QueryOcorrencias->deleteRecord();
    QueryOcorrencias->refresh();
}

void TFormDlgRegistroOcorrencia::Baixar()
{
    if (!QueryOcorrencias->isActive() || QueryOcorrencias->isEmpty())
        return;
    // A non-null DATA_FECHAMENTO is what marks a closed occurrence; filtra uses the same test for
    // Abertas and Fechadas.
    if (!QueryOcorrencias->fieldByName(QStringLiteral("DATA_FECHAMENTO"))->isNull())
        return;
    if (!MsgConfirma(QStringLiteral("Confirma a Baixa da Ocorrencia??"), MsgDefButton2))
        return;
    // Closing is an edit of the current row. antesDeGravar skips edits, so only DATA_FECHAMENTO
    // changes.
    QueryOcorrencias->edit();
    QueryOcorrencias->setFieldValue(QStringLiteral("DATA_FECHAMENTO"), QDateTime(ServerClock::today(m_db), QTime(0, 0)));
    try {
        QueryOcorrencias->post();
    } catch (...) {
        QueryOcorrencias->cancel();
        throw;
    }
    QueryOcorrencias->refresh();
}

} // namespace quintor
