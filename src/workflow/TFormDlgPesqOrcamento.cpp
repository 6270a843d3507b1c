/*
 * A quote search dialog. A read-only dataset lists every quote with its client and responsible
 * collaborator in a grid, and a calculated column turns the stored status into text. Typing a
 * client name asks the dataset to locate a matching row. After the dialog is accepted,
 * numeroEscolhido reads the number of the current row. The dataset is opened at the end of the
 * constructor, once its fields are set up.
 */
#include "workflow/TFormDlgPesqOrcamento.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "framework/DBGrid.h"
#include "framework/WaitCursor.h"
#include "workflow/OrcamentoRegras.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quintor {

QString TFormDlgPesqOrcamento::sql()
{
    // The INNER JOINs leave out any quote whose client or collaborator row is missing. Rows are
    // sorted by client name, then by number.
    return QStringLiteral(
        "SELECT O.CNUMORCAMENTO, O.DDATAORCAMENTO, O.CCODREDUZIDO, C.CNOME, O.NTOTALORCAMENTO, O.CCODCOLABORADOR,\n"
        " B.CNOMECOLABORADOR, O.CSTATUS\n"
        "FROM ORCAMENTO O\n"
        "INNER JOIN CLIENTES C ON C.CCODREDUZIDO = O.CCODREDUZIDO\n"
        "INNER JOIN COLABORADORES B ON B.CCODCOLABORADOR = O.CCODCOLABORADOR\n"
        "ORDER BY C.CNOME, O.CNUMORCAMENTO");
}

TFormDlgPesqOrcamento::TFormDlgPesqOrcamento(const QSqlDatabase &db, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgPesqOrcamento"));
    setWindowTitle(QStringLiteral("Pesquisar Orçamentos"));
    // The busy cursor covers the constructor, including the query opened at its end.
    WaitCursor busy;

    QueryPesq = new DataSet(db, this);
    QueryPesq->setObjectName(QStringLiteral("QueryPesq"));
    QueryPesq->setSql(sql());
    QueryPesq->setReadOnly(true);
    // Each call registers a setup for the named field. An empty formato keeps the field's own
    // display format, and visivel false hides the column.
    auto coluna = [this](const char *campo, const char *titulo, int largura, const QString &formato = QString(),
                      bool visivel = true) {
        QueryPesq->setFieldSetup(QLatin1String(campo), [titulo, largura, formato, visivel](Field &f) {
            f.displayLabel = QString::fromUtf8(titulo);
            f.displayWidth = largura;
            f.visible = visivel;
            if (!formato.isEmpty())
                f.displayFormat = formato;
        });
    };
    coluna("CNUMORCAMENTO", "No.Orcamento", 11);
    coluna("DDATAORCAMENTO", "Data", 10, QStringLiteral("dd/mm/yyyy"));
    coluna("CCODREDUZIDO", "Código", 6);
    coluna("CNOME", "Cliente", 35);
    coluna("NTOTALORCAMENTO", "Total Orçamento", 12, QStringLiteral("#,##0.00"));
    // The codes stay in the dataset but are hidden. CSTATUS is shown through CSTATUSTEXTO instead.
    coluna("CCODCOLABORADOR", "Colaborador", 4, QString(), false);
    coluna("CNOMECOLABORADOR", "Colaborador Responsável", 25);
    coluna("CSTATUS", "Status", 1, QString(), false);
    // The calculated field holds 12 characters and is displayed 10 wide.
    QueryPesq->addCalculatedField(QStringLiteral("CSTATUSTEXTO"), FieldType::String, 12);
    coluna("CSTATUSTEXTO", "Status", 10);
    // Called for each row, it fills CSTATUSTEXTO from that row's stored CSTATUS through
    // StatusOrcamento::texto.
    QueryPesq->onCalcFields = [](DataSet &ds) {
        ds.setFieldValue(QStringLiteral("CSTATUSTEXTO"),
            StatusOrcamento::texto(ds.fieldByName(QStringLiteral("CSTATUS"))->asString()));
    };

    EditNome = new QLineEdit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    connect(EditNome, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // The name is forced to upper case as it is typed. setText moves the cursor to the end, so
        // the saved position is put back. setText does not emit textEdited, so this handler does
        // not run again.
        const QString maiusculas = texto.toUpper();
        if (maiusculas != texto) {
            const int cursor = EditNome->cursorPosition();
            EditNome->setText(maiusculas);
            EditNome->setCursorPosition(cursor);
        }
        // The search uses the upper-cased text, for example "sil" becomes "SIL".
        localiza(maiusculas);
    });
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(QueryPesq);
    DBGrid1->setRowSelect(true);
    // A double-click on a row accepts the dialog, as OK does.
    connect(DBGrid1, &DBGrid::gridDoubleClicked, this, &QDialog::accept);
    BtnOK = new QPushButton(QStringLiteral("Ok"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Nome do Cliente"), this);
    rotulo->setBuddy(EditNome);
    topo->addWidget(rotulo);
    topo->addWidget(EditNome, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnCancelar);
    auto *main = new QVBoxLayout(this);
    main->addLayout(topo);
    main->addWidget(DBGrid1, 1);
    main->addLayout(botoes);
    resize(820, 460);

    // The query opens after every field setup and the calculated-field handler are in place.
    QueryPesq->open();
}

void TFormDlgPesqOrcamento::localiza(const QString &texto)
{
    // Empty text or an empty list leaves the current row where it is.
    if (texto.isEmpty() || QueryPesq->isEmpty())
        return;
    // The search runs on CNOME, ignoring case and accepting a partial key.
    QueryPesq->locate(QStringLiteral("CNOME"), {texto}, DataSet::CaseInsensitive | DataSet::PartialKey);
}

std::optional<QString> TFormDlgPesqOrcamento::numeroEscolhido() const
{
    // Gives nothing when the query is closed or lists no quote.
    if (!QueryPesq->isActive() || QueryPesq->isEmpty())
        return std::nullopt;
    // The number of the current row, with surrounding spaces trimmed.
    return QueryPesq->fieldByName(QStringLiteral("CNUMORCAMENTO"))->asString().trimmed();
}

}  // namespace quintor
