/*
 * Builds the refined client search: a tab of criteria boxes, checks and combos above the base
 * dialog's grid, plus tabs that show a generated SPED file and its errors. OK reads every control
 * into a ClientSearch::Criteria through leCriterios. Pesquisa then turns that into the WHERE and
 * ORDER of QueryPesq and reopens it, while the dialog stays open. Each row gets a hidden
 * calculated cClassificacao, composed from the three tax-type codes through a per-dialog cache.
 * Mailing and Controle open registered screens with the codes of all listed clients. SPED asks for
 * a period and writes a SPED Fiscal file from the list, using the office and folder given to
 * setSpedFiscal.
 */
#include "clients/TFormDlgPesqClientesRefinada.h"

#include "clients/SpedFiscalWriter.h"
#include "clients/TFormDlgPeriodoSPED.h"
#include "core/BrFormat.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/TCOQueryFD.h"
#include "framework/ComFuncoes.h"
#include "framework/DBGrid.h"
#include "framework/EditMask.h"
#include "framework/Mensagens.h"
#include "framework/ScreenRegistry.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace quintor {

namespace {

// Mask for the three date criteria boxes. dateBox removes the upper-case validator before applying
// it.
const QString kMascaraData = QStringLiteral("99/99/99;1; ");

// The boxes hold upper-case text, whether typed or pasted.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never rejects; it only upper-cases the text in place.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// The columns of the list: those the grid shows first, in the grid's order, then the rest.
struct Coluna {
    const char *name;
    const char *label;  // nullptr: the column's name
    // Display width in the grid; 0 leaves the field's own width.
    int width;
    // false keeps the column in the SELECT but hides it in the grid.
    bool shown;
};

// Read twice by the constructor: once to build the SELECT list in this order, and once to set each
// field's label, width and visibility. Hidden columns are still fetched. For example, the hidden
// CTIPO_FEDERAL, CTIPO_ESTADUAL and CTIPO_MUNICIPAL feed the calculated classification.
const Coluna kColunas[] = {
    {"CCODREDUZIDO", "Código", 6, true},
    {"CNOME", "Razão", 50, true},
    {"CCIDADE", "Cidade", 25, true},
    {"CUF", "UF", 3, true},
    {"CCODCLIENTE", "CNPJ", 18, true},
    {"CENDERECO", "Endereço", 50, true},
    {"CNUMERO", "No.", 5, true},
    {"CCOMPLEMENTO", "Complemento", 25, true},
    {"CBAIRRO", "Bairro", 25, true},
    {"CCEP", "Cep", 9, true},
    {"CEMAIL", "e-Mail", 30, true},
    {"CNOME_RESPONSAVEL", "Nome Responsável", 30, true},
    {"CCPF_RESPONSAVEL", "CPF do Responsável", 14, true},
    {"CRG_RESPONSAVEL", "RG do Responsável", 14, true},
    {"CDIACOLETA", "Dia Coleta", 6, true},
    {"NQUANTIDADE_SOCIOS", "Qtd Sócios", 6, true},
    {"CCODCATEGORIA", nullptr, 0, false},
    {"CCGF", "I.E", 15, false},
    {"CINSCRICAO_MUNICIPAL", "I.M", 10, false},
    {"CCODREGIAO", nullptr, 0, false},
    {"CDDD", "DDD", 0, false},
    {"CFONE", "Fone", 0, false},
    {"CCELULAR", nullptr, 0, false},
    {"CFAX", "Fax", 0, false},
    {"CCONTATO", nullptr, 0, false},
    {"NDESCONTO", nullptr, 0, false},
    {"NCREDITO", nullptr, 0, false},
    {"NLIMITE", nullptr, 0, false},
    {"CATIVIDADE_ECONOMICA", nullptr, 0, false},
    {"CCOD_ATIVIDADE_ECONOMICA", nullptr, 0, false},
    {"CCONTABIL", nullptr, 0, false},
    {"COBS_CONTABIL", nullptr, 0, false},
    {"CFISCAL", nullptr, 0, false},
    {"COBS_FISCAL", nullptr, 0, false},
    {"CPESSOAL", nullptr, 0, false},
    {"COBS_PESSOAL", nullptr, 0, false},
    {"NCAPITAL_SOCIAL", nullptr, 0, false},
    {"NQUANTIDADE_UFIR", nullptr, 0, false},
    {"CTIPO_FEDERAL", nullptr, 0, false},
    {"CTIPO_ESTADUAL", nullptr, 0, false},
    {"CTIPO_MUNICIPAL", nullptr, 0, false},
    {"COBSERVACOES", nullptr, 0, false},
    {"CUSUARIO", nullptr, 0, false},
    {"CDIA_VENCIMENTO", nullptr, 0, false},
    {"CEMITE_NOTA", nullptr, 0, false},
    {"CEMITE_BOLETO", nullptr, 0, false},
    {"CSITUACAO", nullptr, 0, false},
    {"CRESPONSAVEL_CONTABIL", nullptr, 0, false},
    {"CRESPONSAVEL_FISCAL", nullptr, 0, false},
    {"CRESPONSAVEL_PESSOAL", nullptr, 0, false},
    {"CRESPONSAVEL_ENTREGA", nullptr, 0, false},
    {"CREC_SIM", nullptr, 0, false},
    {"CINDUSTRIA", nullptr, 0, false},
    {"CTRIMESTRAL", nullptr, 0, false},
    {"CESCRQUINZENAL", nullptr, 0, false},
    {"CODIGO_SINDICATO", nullptr, 0, false},
    {"CCOLETASEG", nullptr, 0, false},
    {"CCOLETATER", nullptr, 0, false},
    {"CCOLETAQUA", nullptr, 0, false},
    {"CCOLETAQUI", nullptr, 0, false},
    {"CCOLETASEX", nullptr, 0, false},
    {"CMUDALIQSIM", nullptr, 0, false},
    {"CCODMUNICIPIO", nullptr, 7, false},
};

// Each item starts with the one-character code that leCriterios takes with left(1), so "4-Lucro
// Real-Estimativa/Anual" gives "4". The trailing empty item is the combo's default; it gives an
// empty code, which means no criterion for that sphere.
const QStringList kItensFederal = {
    QStringLiteral("1-ME"), QStringLiteral("2-EPP"), QStringLiteral("3-Lucro Presumido"),
    QStringLiteral("4-Lucro Real-Estimativa/Anual"), QStringLiteral("5-Lucro Real-Trimestral"),
    QStringLiteral("6-Lucro Real-Suspensão"), QStringLiteral("7-Lucro Real"), QString()};
const QStringList kItensEstadual = {
    QStringLiteral("1-Normal"), QStringLiteral("3-Especial"), QStringLiteral("5-Substituição"),
    QStringLiteral("6-Outros"), QStringLiteral("7-Microempresa"), QStringLiteral("8-Órgão Público"),
    QStringLiteral("9-EPP"), QStringLiteral("0-Substituição Interna"), QStringLiteral("X-Não Contribuinte"), QString()};
const QStringList kItensMunicipal = {QStringLiteral("1-Normal"), QStringLiteral("2-Estimado"),
                                     QStringLiteral("3-Não Contribuinte"), QString()};

} // namespace

TFormDlgPesqClientesRefinada::TFormDlgPesqClientesRefinada(QWidget *parent) : TFormDlgPesqPadrao(parent)
{
    setObjectName(QStringLiteral("FormDlgPesqClientesRefinada"));
    setWindowTitle(QStringLiteral("Pesquisa Clientes - Refinada"));
    resize(1000, 700);

    QStringList columns;
    for (const Coluna &c : kColunas)
        columns << QLatin1String(c.name);
    QueryPesq->setSQLFields(columns);
    QueryPesq->setSQLTables({QStringLiteral("Clientes")});
    // A condition true for every row, so the WHERE filters nothing until Pesquisa replaces it.
    QueryPesq->setSQLWhere({QStringLiteral("2>1")});
    QueryPesq->setSQLOrder({QStringLiteral("CNOME")});
    for (const Coluna &c : kColunas) {
        // The entry is copied into the lambda, which runs later at each opening. Its strings point
        // to static literals, so the copy stays usable.
        const Coluna col = c;
        QueryPesq->setFieldSetup(QLatin1String(c.name), [col](Field &f) {
            if (col.label)
                f.displayLabel = QString::fromUtf8(col.label);
            if (col.width > 0)
                f.displayWidth = col.width;
            // visible is set for every column, the hidden ones included.
            f.visible = col.shown;
        });
    }
    // The classification is worked out once per row as the list opens, never while painting;
    // its text is not cut to a width.
    QueryPesq->addCalculatedField(QStringLiteral("cClassificacao"), FieldType::String);
    // Hidden in the grid; the field exists only to carry each row's composed text.
    QueryPesq->setFieldSetup(QStringLiteral("cClassificacao"), [](Field &f) { f.visible = false; });
    // The fields are found once per opening (they are built anew at each one), not per row.
    const DataSet::Event composeBeforeOpen = QueryPesq->beforeOpen;
    // Any beforeOpen set earlier is kept and called after the cached field pointers are cleared.
    // Without the reset, onCalcFields would use fields from a previous opening.
    QueryPesq->beforeOpen = [this, composeBeforeOpen](DataSet &ds) {
        m_camposClassificacao = {};
        if (composeBeforeOpen)
            composeBeforeOpen(ds);
    };
    QueryPesq->onCalcFields = [this](DataSet &ds) {
        CamposClassificacao &f = m_camposClassificacao;
        // A null result pointer marks the cache as empty after each reset, so the four lookups run
        // only for the first calculated row of an opening.
        if (!f.resultado) {
            f.federal = ds.fieldByName(QStringLiteral("CTIPO_FEDERAL"));
            f.estadual = ds.fieldByName(QStringLiteral("CTIPO_ESTADUAL"));
            f.municipal = ds.fieldByName(QStringLiteral("CTIPO_MUNICIPAL"));
            f.resultado = ds.fieldByName(QStringLiteral("cClassificacao"));
        }
        // The fieldByName results are used without a null check, so the three CTIPO_ columns must
        // stay in kColunas.
        f.resultado->setValue(
            classificacao(f.federal->asString(), f.estadual->asString(), f.municipal->asString()));
    };

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(criaPaginaConsulta(), QStringLiteral("Dados para Consulta"));
    MemoSPED = new QPlainTextEdit(this);
    MemoSPED->setObjectName(QStringLiteral("MemoSPED"));
    MemoSPED->setReadOnly(true);
    MemoSPED->setLineWrapMode(QPlainTextEdit::NoWrap);
    PageControl->addTab(MemoSPED, QStringLiteral("Arquivo SPED"));
    MemoErros = new QPlainTextEdit(this);
    MemoErros->setObjectName(QStringLiteral("MemoErros"));
    MemoErros->setReadOnly(true);
    PageControl->addTab(MemoErros, QStringLiteral("Lista de Erros"));
    // The base dialog's layout must be a QVBoxLayout, because static_cast does not check. The tabs
    // go on top with no stretch, and the item that was first before the insert takes all the extra
    // height.
    auto *main = static_cast<QVBoxLayout *>(layout());
    main->insertWidget(0, PageControl);
    main->setStretch(0, 0);
    main->setStretch(1, 1);

    // Created before atualizaBotoesTelas, which enables them from the screen registry.
    BtnMailing = addButton(QStringLiteral("BtnMailing"), QStringLiteral("Mailing"), [this] { Mailing(); });
    BtnControle = addButton(QStringLiteral("BtnControle"), QStringLiteral("Controle"), [this] { Controle(); });
    BtnSPED = addButton(QStringLiteral("BtnSPED"), QStringLiteral("SPED"), [this] { GeraSPED(); });
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));

    // OK searches and the window stays; Enter belongs to the criteria boxes.
    disconnect(BtnOK, &QPushButton::clicked, this, nullptr);
    // The disconnect above drops every connection from OK's clicked signal to this dialog, so OK
    // only runs Pesquisa.
    connect(BtnOK, &QPushButton::clicked, this, [this] { Pesquisa(); });
    // Runs after the addButton calls, so the Mailing, Controle and SPED buttons also lose default
    // status.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // abreSindicatos needs ComboSindicato, which criaPaginaConsulta created above. The buttons
    // must exist before atualizaBotoesTelas runs.
    abreSindicatos();
    atualizaBotoesTelas();
}

TFormDlgPesqClientesRefinada::~TFormDlgPesqClientesRefinada() = default;

QWidget *TFormDlgPesqClientesRefinada::criaPaginaConsulta()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    auto *upper = new UpperCaseValidator(this);
    // Enter in any box only moves focus to the name box and selects its text; searching is left to
    // OK.
    auto enterGoesToTheName = [this](QLineEdit *edit) {
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            EditRazao->selectAll();
            EditRazao->setFocus();
        });
    };
    auto box = [&](const char *name, const QString &caption, int row, int column, int span = 1) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(name));
        edit->setValidator(upper);
        auto *label = new QLabel(caption, page);
        label->setBuddy(edit);
        grid->addWidget(label, row, column);
        // Labels sit in even grid columns and boxes in the odd column after them. span lets a box
        // cover further columns: Razão Social, at column 2, puts its box across columns 3 to 5.
        grid->addWidget(edit, row, column + 1, 1, span);
        enterGoesToTheName(edit);
        return edit;
    };
    EditCodigo = box("EditCodigo", QStringLiteral("Código"), 0, 0);
    EditRazao = box("EditRazao", QStringLiteral("Razão Social"), 0, 2, 3);
    EditCNPJ = box("EditCNPJ", QStringLiteral("CNPJ"), 1, 0);
    EditIE = box("EditIE", QStringLiteral("I.E"), 1, 2);
    EditIM = box("EditIM", QStringLiteral("Insc.Municipal"), 1, 4);
    EditEndereco = box("EditEndereco", QStringLiteral("Endereço"), 2, 0, 3);
    EditNumero = box("EditNumero", QStringLiteral("No."), 2, 4);
    EditComplemento = box("EditComplemento", QStringLiteral("Complemento"), 3, 0);
    EditBairro = box("EditBairro", QStringLiteral("Bairro"), 3, 2);
    EditCidade = box("EditCidade", QStringLiteral("Cidade"), 3, 4);
    EditCEP = box("EditCEP", QStringLiteral("CEP"), 4, 0);
    EditUF = box("EditUF", QStringLiteral("UF"), 4, 2);
    EditQtdSocios = box("EditQtdSocios", QStringLiteral("Qtd Sócios"), 4, 4);
    EditResponsavel = box("EditResponsavel", QStringLiteral("Responsável Legal"), 5, 0);
    EditCPFResponsavel = box("EditCPFResponsavel", QStringLiteral("CPF Responsável"), 5, 2);
    EditRGResponsavel = box("EditRGResponsavel", QStringLiteral("RG Responsável"), 5, 4);
    EditContato = box("EditContato", QStringLiteral("Pessoa de Contato"), 6, 0);

    auto *coletas = new QHBoxLayout;
    coletas->addWidget(new QLabel(QStringLiteral("Coletas:"), page));
    auto check = [&](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, page);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    CheckSeg = check("CheckSeg", QStringLiteral("Seg"));
    CheckTer = check("CheckTer", QStringLiteral("Ter"));
    CheckQua = check("CheckQua", QStringLiteral("Qua"));
    CheckQui = check("CheckQui", QStringLiteral("Qui"));
    CheckSex = check("CheckSex", QStringLiteral("Sex"));
    for (QCheckBox *c : {CheckSeg, CheckTer, CheckQua, CheckQui, CheckSex})
        coletas->addWidget(c);
    coletas->addStretch();
    grid->addLayout(coletas, 6, 2, 1, 4);

    EditContabil = box("EditContabil", QStringLiteral("Responsável Contábil"), 7, 0);
    editfiscal = box("editfiscal", QStringLiteral("Responsável Fiscal"), 7, 2);
    editPessoal = box("editPessoal", QStringLiteral("Responsável Pessoal"), 7, 4);
    EditEntrega = box("EditEntrega", QStringLiteral("Responsável Entrega"), 8, 0);

    auto combo = [&](const char *name, const QString &caption, const QStringList &items, int row, int column) {
        auto *c = new QComboBox(page);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        c->setCurrentIndex(int(items.size()) - 1);  // the empty item: no criterion
        auto *label = new QLabel(caption, page);
        label->setBuddy(c);
        grid->addWidget(label, row, column);
        grid->addWidget(c, row, column + 1);
        return c;
    };
    ComboFederal = combo("ComboFederal", QStringLiteral("Âmbito Federal"), kItensFederal, 8, 2);
    ComboEstadual = combo("ComboEstadual", QStringLiteral("Âmbito Estadual"), kItensEstadual, 8, 4);
    ComboMunicipal = combo("ComboMunicipal", QStringLiteral("Âmbito Municipal"), kItensMunicipal, 9, 0);
    // Starts with only the empty item; abreSindicatos fills it.
    ComboSindicato = combo("ComboSindicato", QStringLiteral("Sindicato"), {QString()}, 9, 2);

    auto *departamentos = new QHBoxLayout;
    CheckContabil = check("CheckContabil", QStringLiteral("Contabil"));
    CheckFiscal = check("CheckFiscal", QStringLiteral("Fiscal"));
    CheckPessoal = check("CheckPessoal", QStringLiteral("Pessoal"));
    CheckSatisfazerTudo = check("CheckSatisfazerTudo", QStringLiteral("Satisfazer Tudo"));
    for (QCheckBox *c : {CheckContabil, CheckFiscal, CheckPessoal, CheckSatisfazerTudo})
        departamentos->addWidget(c);
    departamentos->addStretch();
    grid->addLayout(departamentos, 9, 4, 1, 2);

    auto dateBox = [&](const char *name, const QString &caption, int row, int column) {
        QLineEdit *edit = box(name, caption, row, column);
        edit->setValidator(nullptr);
        applyEditMask(edit, kMascaraData);
        edit->setMaximumWidth(90);
        return edit;
    };
    EditDataCadastro = dateBox("EditDataCadastro", QStringLiteral("Data do Cadastro"), 10, 0);
    EditVenctoAlvara = dateBox("EditVenctoAlvara", QStringLiteral("Vencto Alvará"), 10, 2);
    EditVenctoRegSan = dateBox("EditVenctoRegSan", QStringLiteral("Vecto Reg. Sanitário"), 10, 4);

    auto *ordem = new QHBoxLayout;
    RadioOrdemCodigo = new QRadioButton(QStringLiteral("Ordem Código"), page);
    RadioOrdemCodigo->setObjectName(QStringLiteral("RadioOrdemCodigo"));
    RadioOrdemNome = new QRadioButton(QStringLiteral("Ordem de Nome"), page);
    RadioOrdemNome->setObjectName(QStringLiteral("RadioOrdemNome"));
    // Code order is the default; leCriterios passes this check state as ordemCodigo.
    RadioOrdemCodigo->setChecked(true);
    ordem->addWidget(RadioOrdemCodigo);
    ordem->addWidget(RadioOrdemNome);
    ordem->addStretch();
    grid->addLayout(ordem, 11, 0, 1, 6);
    // Only the box columns stretch, so the label columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    // Order matters: leCriterios pairs these boxes with ClientSearch::textColumns() by index. A
    // box added, removed or moved here must be matched in that list.
    m_textBoxes = {EditCodigo,      EditRazao,       EditCNPJ,     EditIE,       EditIM,
                   EditEndereco,    EditNumero,      EditComplemento, EditBairro, EditCidade,
                   EditCEP,         EditUF,          EditQtdSocios, EditResponsavel, EditCPFResponsavel,
                   EditRGResponsavel, EditContato,   EditContabil, editfiscal,   editPessoal,
                   EditEntrega};
    return page;
}

void TFormDlgPesqClientesRefinada::abreSindicatos()
{
    // Read once per dialog. The combo is filled from these records and is not refreshed later.
    QuerySindicatos = new DataSet(QSqlDatabase::database(), this);
    QuerySindicatos->setObjectName(QStringLiteral("QuerySindicatos"));
    QuerySindicatos->setSql(QStringLiteral("SELECT Codigo , Nome_Sindicato FROM Sindicatos ORDER BY Nome_Sindicato"));
    QuerySindicatos->setReadOnly(true);
    QuerySindicatos->open();
    ComboSindicato->clear();
    ComboSindicato->addItem(QString());  // no union: the criterion is off
    // The column indexes are looked up once, and each row is then read by index with valueAt.
    const int code = QuerySindicatos->fieldByName(QStringLiteral("Codigo"))->index();
    const int name = QuerySindicatos->fieldByName(QStringLiteral("Nome_Sindicato"))->index();
    // Each item shows the union's name and carries its Codigo as item data, which leCriterios
    // reads as the criterion. The empty first item has no data, so it gives an empty string.
    for (int r = 0; r < QuerySindicatos->recordCount(); ++r)
        ComboSindicato->addItem(QuerySindicatos->valueAt(r, name).toString(), QuerySindicatos->valueAt(r, code));
}

void TFormDlgPesqClientesRefinada::setSpedFiscal(const OfficeIdentity &office, const QString &folder)
{
    // Only stored here; GeraSPED reads both when it writes.
    m_office = office;
    m_spedFolder = folder;
}

void TFormDlgPesqClientesRefinada::atualizaBotoesTelas()
{
    // Each button is enabled only while the screen it opens is registered. This also runs on every
    // show, so screens registered after construction are picked up.
    BtnMailing->setEnabled(ScreenRegistry::instance().contains(telaMailing()));
    BtnControle->setEnabled(ScreenRegistry::instance().contains(telaControle()));
}

void TFormDlgPesqClientesRefinada::showEvent(QShowEvent *event)
{
    // The list fills when OK runs the search, not on showing: a whole register is not read
    // before the user has said what to look for.
    QDialog::showEvent(event);
    atualizaBotoesTelas();
    // Focus goes to the name box, the same box that Enter in any criterion box returns to.
    EditRazao->setFocus();
}

QString TFormDlgPesqClientesRefinada::classificacao(const QString &federal, const QString &estadual,
                                                    const QString &municipal)
{
    auto compose = [&] {
        return NomeEnquadramento(federal, QStringLiteral("F")) + QLatin1Char('/')
               + NomeEnquadramento(estadual, QStringLiteral("E")) + QLatin1Char('/')
               + NomeEnquadramento(municipal, QStringLiteral("M"));
    };
    // The codes are single characters: the three of them make the key of the texts already
    // composed (a longer code, never stored by the register, is composed every time).
    if (federal.size() > 1 || estadual.size() > 1 || municipal.size() > 1)
        return compose();
    // Each code maps to its character value plus one, and an empty code maps to 0, so an empty
    // code never collides with a real character. Each value fits in 17 bits (at most 0x10000), so
    // the three fields at shifts 34, 17 and 0 never overlap. For example, federal "3", estadual
    // "1" and an empty municipal code give 52<<34 | 50<<17 | 0.
    auto code = [](const QString &c) { return quint64(c.isEmpty() ? 0 : c.at(0).unicode() + 1); };
    const quint64 key = code(federal) << 34 | code(estadual) << 17 | code(municipal);
    auto it = m_classificacoes.constFind(key);
    // A miss composes the text and stores it, so each distinct combination is built once per
    // dialog. Nothing here ever clears m_classificacoes.
    if (it == m_classificacoes.constEnd())
        it = m_classificacoes.insert(key, compose());
    return *it;
}

bool TFormDlgPesqClientesRefinada::leCriterios(ClientSearch::Criteria *criteria)
{
    // Built in a local and copied out only at the end, so a bad date leaves *criteria untouched.
    ClientSearch::Criteria c;
    const QStringList &columns = ClientSearch::textColumns();
    for (int i = 0; i < columns.size(); ++i)
        c.texts.insert(columns.at(i), m_textBoxes.at(i)->text());
    const QCheckBox *days[] = {CheckSeg, CheckTer, CheckQua, CheckQui, CheckSex};
    // The five checks pair by index with ClientSearch::collectionDayColumns(), Seg through Sex.
    for (int i = 0; i < 5; ++i)
        if (days[i]->isChecked())
            c.collectionDays << ClientSearch::collectionDayColumns().at(i);
    // Only the first character becomes the criterion: "7-Lucro Real" gives "7", and the empty
    // default item gives "", meaning no criterion.
    c.tipoFederal = ComboFederal->currentText().left(1);
    c.tipoEstadual = ComboEstadual->currentText().left(1);
    c.tipoMunicipal = ComboMunicipal->currentText().left(1);
    c.sindicato = ComboSindicato->currentData().toString();
    c.contabil = CheckContabil->isChecked();
    c.fiscal = CheckFiscal->isChecked();
    c.pessoal = CheckPessoal->isChecked();
    c.satisfazerTudo = CheckSatisfazerTudo->isChecked();
    c.ordemCodigo = RadioOrdemCodigo->isChecked();

    const std::tuple<QLineEdit *, QString, QDate *> dates[] = {
        {EditDataCadastro, QStringLiteral("Data do Cadastro"), &c.dataCadastro},
        {EditVenctoAlvara, QStringLiteral("Vencto Alvará"), &c.vencimentoAlvara},
        {EditVenctoRegSan, QStringLiteral("Vecto Reg. Sanitário"), &c.vencimentoRegSanitario}};
    for (const auto &[edit, caption, target] : dates) {
        const QString typed = edit->text();
        // Separators can remain in an untouched masked box. Slashes are stripped and blanks
        // trimmed before the emptiness test, so "  /  /  " counts as blank.
        if (QString(typed).remove(QLatin1Char('/')).trimmed().isEmpty())
            continue;  // nothing typed: no criterion
        bool ok = false;
        const QDate d = parseBrDate(typed, &ok);
        // The same two checks as the period dialog. The first bad date stops the reading with
        // focus on that box, and the boxes after it are not examined.
        if (!ok || !ValidaData(typed)) {
            MsgAtencao(QStringLiteral("A data informada em \"%1\" não é válida. Corrija-a ou apague-a para pesquisar.")
                           .arg(caption));
            edit->selectAll();
            edit->setFocus();
            return false;
        }
        *target = d;
    }
    *criteria = c;
    return true;
}

bool TFormDlgPesqClientesRefinada::Pesquisa()
{
    ClientSearch::Criteria criteria;
    // A false return means a warning has already been shown; the query and its list stay as they
    // were.
    if (!leCriterios(&criteria))
        return false;
    WaitCursor busy;
    // Closed before the WHERE and ORDER change, so the new ones take effect on open. During open,
    // beforeOpen resets the field cache and the classification is computed again row by row.
    QueryPesq->close();
    QueryPesq->setSQLWhere(ClientSearch::conditions(QueryPesq->dialect(), criteria));
    QueryPesq->setSQLOrder({ClientSearch::order(criteria)});
    QueryPesq->open();
    return true;
}

QVariantList TFormDlgPesqClientesRefinada::codigosListados() const
{
    QVariantList codes;
    // While the query is closed, as before the first search, the result is empty.
    if (!QueryPesq->isActive())
        return codes;
    const int column = QueryPesq->fieldByName(QStringLiteral("CCODREDUZIDO"))->index();
    codes.reserve(QueryPesq->recordCount());
    // Every row's code, in the list's current order, read by column index.
    for (int r = 0; r < QueryPesq->recordCount(); ++r)
        codes << QueryPesq->valueAt(r, column);
    return codes;
}

void TFormDlgPesqClientesRefinada::abreTela(const QString &nome)
{
    // Checked again because the registry can change after the buttons were last enabled; an
    // unregistered screen is ignored silently.
    if (!ScreenRegistry::instance().contains(nome))
        return;
    // The screen receives the codes of all listed clients.
    openScreen(nome, this, codigosListados());
}

void TFormDlgPesqClientesRefinada::Mailing() { abreTela(telaMailing()); }

void TFormDlgPesqClientesRefinada::Controle() { abreTela(telaControle()); }

void TFormDlgPesqClientesRefinada::GeraSPED()
{
    // Does nothing, with no message, unless at least one client is listed.
    if (!QueryPesq->isActive() || QueryPesq->isEmpty())
        return;
    TFormDlgPeriodoSPED periodo(this);
    // Cancelling the period dialog leaves both memos as they were.
    if (ui().execDialog(periodo) != QDialog::Accepted)
        return;
    const QDate start = periodo.dataInicial();
    const QDate end = periodo.dataFinal();

    // Both memos are cleared first, so a failed run does not leave an older file or older errors
    // on screen.
    MemoSPED->clear();
    MemoErros->clear();
    const SpedFiscalWriter writer(SpedClient::fromRecord(*QueryPesq), m_office, start, end);
    // Writing is tried only when the writer reports no problems. An empty path after write means
    // the write failed, and error holds the reason.
    const QStringList problems = writer.problems();
    QString error;
    QString path;
    if (problems.isEmpty()) {
        WaitCursor busy;
        path = writer.write(SpedFiscalWriter::folder(m_spedFolder, QString()), &error);
    }
    if (!problems.isEmpty() || path.isEmpty()) {
        // Problems, one per line, take precedence; otherwise the write error is shown. Either text
        // goes to the errors tab and into the warning.
        const QString text = problems.isEmpty() ? error : problems.join(QLatin1Char('\n'));
        MemoErros->setPlainText(text);
        PageControl->setCurrentWidget(MemoErros);
        MsgAtencao(QStringLiteral("O arquivo do SPED Fiscal não foi gerado:\n") + text);
        return;
    }
    // The generated bytes are decoded as Latin-1 for display, and the file's tab is brought
    // forward.
    MemoSPED->setPlainText(QString::fromLatin1(writer.content()));
    PageControl->setCurrentWidget(MemoSPED);
    MsgInformacao(QStringLiteral("Arquivo do SPED Fiscal gerado em \"%1\".").arg(QDir::toNativeSeparators(path)));
}

} // namespace quintor
