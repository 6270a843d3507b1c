/*
 * Edits the partners of whichever client the `clientes` dataset stands on. The partners query runs
 * three hooks: before an insert it checks the declared limit, before a save it stamps the client's
 * code, and for each record it computes the share of capital in money. The first time the dialog
 * is shown, a user allowed to alter gets a new row at once. Every way of closing passes through
 * `done`, which lets `settlePendingRow` save or drop the current row first. The destructor clears
 * the hooks because they capture `this`.
 */
#include "clients/TFormSocios.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/ErrorMessages.h"
#include "db/Field.h"
#include "framework/DialogParts.h"
#include "framework/PendingRow.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBNavigator.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quintor {

QString TFormSocios::sqlSocios()
{
    return QStringLiteral("SELECT CCODREDUZIDO , CCPF , CNOME , CENDERECO , CBAIRRO , CCIDADE , NPERCENTUALCAPITAL , "
                          "CTEMGERENCIA , CUF FROM SOCIOS SOCIOS WHERE ( CCODREDUZIDO = :CCODREDUZIDO )");
}

QString TFormSocios::msgLimiteSocios()
{
    return QString::fromUtf8("Não pode mais incluir sócios!");
}

// The query is parented to the dialog and opened at the end with the code of the current client
// row. `clientes` must therefore stand on a client when the dialog is built.
TFormSocios::TFormSocios(DataSet *clientes, bool podeAlterar, QWidget *parent)
    : QDialog(parent), m_clientes(clientes), m_podeAlterar(podeAlterar)
{
    setObjectName(QStringLiteral("FormSocios"));
    setWindowTitle(QString::fromUtf8("Sócios da Empresa"));

    QuerySocios = new DataSet(clientes->database(), this);
    QuerySocios->setObjectName(QStringLiteral("QuerySocios"));
    QuerySocios->setSql(sqlSocios());
    QuerySocios->setUpdateTable(QStringLiteral("SOCIOS"));
    QuerySocios->addCalculatedField(QStringLiteral("NVALORCAPITAL"), FieldType::Float);
    QuerySocios->setFieldSetup(QStringLiteral("NPERCENTUALCAPITAL"), [](Field &f) {
        f.displayFormat = QStringLiteral("#,##0.00%");
        f.displayLabel = QStringLiteral("% Capital");
    });
    QuerySocios->setFieldSetup(QStringLiteral("NVALORCAPITAL"), [](Field &f) {
        f.displayFormat = QStringLiteral("R$ #,##0.00");
        f.displayLabel = QStringLiteral("Valor");
        f.readOnly = true;
    });
    // The code column is hidden because `antesDeGravar` fills it from the client.
    QuerySocios->setFieldSetup(QStringLiteral("CCODREDUZIDO"), [](Field &f) { f.visible = false; });
    const std::pair<const char *, const char *> rotulos[] = {{"CCPF", "CPF/CNPJ"},     {"CNOME", "Nome do Sócio"},
                                                             {"CENDERECO", "Endereço"}, {"CBAIRRO", "Bairro"},
                                                             {"CCIDADE", "Cidade"},     {"CUF", "UF"},
                                                             {"CTEMGERENCIA", "Tem Gerência"}};
    for (const auto &[campo, rotulo] : rotulos) {
        const QString texto = QString::fromUtf8(rotulo);
        QuerySocios->setFieldSetup(QLatin1String(campo), [texto](Field &f) { f.displayLabel = texto; });
    }
    // All three hooks capture `this`; that is why the destructor resets them.
    QuerySocios->beforeInsert = [this](DataSet &ds) { novoSocio(ds); };
    QuerySocios->beforePost = [this](DataSet &ds) { antesDeGravar(ds); };
    QuerySocios->onCalcFields = [this](DataSet &ds) { calcula(ds); };

    auto *principal = new QVBoxLayout(this);
    DBGrid1 = new DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid"));
    DBGrid1->setDataSet(QuerySocios);
    DBGrid1->setRowSelect(true);
    principal->addWidget(DBGrid1, 1);

    PanelDados = new QWidget(this);
    PanelDados->setObjectName(QStringLiteral("PanelDados"));
    auto *grid = new QGridLayout(PanelDados);
    grid->setContentsMargins(0, 0, 0, 0);
    auto edit = [this](const char *campo) {
        auto *e = new DBEdit(PanelDados);
        e->setObjectName(QStringLiteral("DBEdit") + QLatin1String(campo));
        e->setDataSet(QuerySocios);
        e->setDataField(QLatin1String(campo));
        return e;
    };
    // The label goes in grid column 2·coluna and the widget spans span·2−1 columns after it. For
    // example, the name (coluna 1, span 2) puts its label in column 2 and its edit across columns
    // 3–5.
    auto put = [&](const char *rotulo, QWidget *w, int linha, int coluna, int span = 1) {
        auto *l = new QLabel(QString::fromUtf8(rotulo), PanelDados);
        l->setBuddy(w);
        grid->addWidget(l, linha, coluna * 2);
        grid->addWidget(w, linha, coluna * 2 + 1, 1, span * 2 - 1);
    };
    DBEditCPF = edit("CCPF");
    put("CPF/CNPJ", DBEditCPF, 0, 0);
    DBEditNome = edit("CNOME");
    DBEditNome->setCharCase(DBEdit::UpperCase);
    put("Nome do Sócio", DBEditNome, 0, 1, 2);
    auto *endereco = edit("CENDERECO");
    endereco->setCharCase(DBEdit::UpperCase);
    put("Endereço", endereco, 1, 0, 2);
    auto *bairro = edit("CBAIRRO");
    bairro->setCharCase(DBEdit::UpperCase);
    put("Bairro", bairro, 1, 2);
    auto *cidade = edit("CCIDADE");
    cidade->setCharCase(DBEdit::UpperCase);
    put("Cidade", cidade, 2, 0);
    auto *uf = edit("CUF");
    uf->setCharCase(DBEdit::UpperCase);
    put("UF", uf, 2, 1);
    DBEditPercentual = edit("NPERCENTUALCAPITAL");
    put("% Capital", DBEditPercentual, 3, 0);
    DBEditValor = edit("NVALORCAPITAL");
    // The value is calculated and read-only, so tabbing skips it.
    DBEditValor->setFocusPolicy(Qt::NoFocus);
    put("Valor", DBEditValor, 3, 1);
    auto *gerencia = new DBCheckBox(QString::fromUtf8("Tem Gerência"), PanelDados);
    gerencia->setObjectName(QStringLiteral("DBCheckBoxCTEMGERENCIA"));
    gerencia->setDataSet(QuerySocios);
    gerencia->setDataField(QStringLiteral("CTEMGERENCIA"));
    // The check box stores "S" when checked and "N" when unchecked.
    gerencia->setValues(QStringLiteral("S"), QStringLiteral("N"));
    grid->addWidget(gerencia, 3, 4, 1, 2);
    principal->addWidget(PanelDados);

    // No typing puts a partner into edit mode here: the navigator has the edit button too.
    auto *barra = navigatorCloseRow(this, QuerySocios,
                                    DBNavigator::Prior | DBNavigator::Next | DBNavigator::Insert | DBNavigator::Delete
                                        | DBNavigator::Edit | DBNavigator::Post | DBNavigator::Cancel,
                                    DBNavigator1);  // "&Fechar" rejects, as Esc does
    setRowEditingHints(DBNavigator1);
    DBNavigator1->setEnabled(podeAlterar);
    principal->addLayout(barra);
    resize(720, 420);

    QuerySocios->setParam(QStringLiteral("CCODREDUZIDO"), clientes->fieldValue(QStringLiteral("CCODREDUZIDO")));
    QuerySocios->open();
}

// The query is a child widget object deleted after this body runs. Clearing the hooks keeps it
// from calling into a dialog that is half destroyed.
TFormSocios::~TFormSocios()
{
    QuerySocios->beforeInsert = nullptr;
    QuerySocios->beforePost = nullptr;
    QuerySocios->onCalcFields = nullptr;
}

void TFormSocios::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show appends a row; later shows, such as after being hidden, do nothing here.
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (!m_podeAlterar)
        return;
    try {
        QuerySocios->append();
    } catch (const SilentAbort &) {
        // Focus moves to the CPF only when a row was actually appended.
        return;  // the limit of partners was reached and the user was told
    }
    DBEditCPF->setFocus();
}

void TFormSocios::novoSocio(DataSet &ds)
{
    // NULL declares no partner.
    const int declarados = m_clientes->fieldValue(QStringLiteral("NQUANTIDADE_SOCIOS")).toInt();
    // With 3 partners declared and 2 rows, 3 < 3 is false, so the insert goes ahead. With 2
    // declared and 2 rows, 2 < 3 is true, so the user is warned and the insert is cancelled
    // through `SilentAbort`.
    if (declarados < ds.recordCount() + 1) {
        MsgAtencao(msgLimiteSocios());
        throw SilentAbort();
    }
}

void TFormSocios::antesDeGravar(DataSet &ds)
{
    // The code is read from the client's current row at save time, not when the row was started.
    ds.setFieldValue(QStringLiteral("CCODREDUZIDO"), m_clientes->fieldValue(QStringLiteral("CCODREDUZIDO")));
}

// Worked example: 25 (%) and a capital of 10000 give 25 × 10000 / 100 = 2500. If either value is
// NULL, the result is NULL, not 0.
void TFormSocios::calcula(DataSet &ds)
{
    const QVariant percentual = ds.fieldValue(QStringLiteral("NPERCENTUALCAPITAL"));
    const QVariant capital = m_clientes->fieldValue(QStringLiteral("NCAPITAL_SOCIAL"));
    if (percentual.isNull() || capital.isNull()) {
        ds.setFieldValue(QStringLiteral("NVALORCAPITAL"), QVariant());
        return;
    }
    ds.setFieldValue(QStringLiteral("NVALORCAPITAL"), percentual.toDouble() * capital.toDouble() / 100.0);
}

bool TFormSocios::podeFechar()
{
    return settlePendingRow(*QuerySocios);
}

// Accept, reject and Esc all arrive here, so a row that cannot be settled blocks every way of
// closing.
void TFormSocios::done(int result)
{
    if (!podeFechar())
        return;
    QDialog::done(result);
}

} // namespace quintor
