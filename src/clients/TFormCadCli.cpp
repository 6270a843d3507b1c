/*
 * Maintains the CLIENTES register in a TFormCadPadrao window. QueryMain is configured first
 * (fields, captions, visibility, date masks), then come the lookup lists, the data page of bound
 * controls, the name search bar and the buttons for attached windows. Record events from the base
 * fill in defaults, validate the CNPJ/CPF, UF and due day before a save, and mark the shared
 * client list stale after saves and deletes. The CNPJ/CPF check runs on each change of the field
 * and again on save; m_codigoRecusadoAgora, cleared when the controls start writing a record,
 * keeps the save from repeating a message just shown. Attached windows receive only the stored
 * code and name of the current client.
 */
#include "clients/TFormCadCli.h"

#include "clients/TFormCadCliRegras.h"
#include "clients/TFormCadClientesCompl.h"
#include "clients/TFormCadReceitasEmpresa.h"
#include "clients/TFormDlgServicosFixos.h"
#include "clients/TFormSocios.h"
#include "db/DataSet.h"
#include "db/DataSetTableModel.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/SqlDialect.h"
#include "db/TCOQueryFD.h"
#include "db/TdmDB.h"
#include "framework/DBCheckBox.h"
#include "framework/DBComboBox.h"
#include "framework/DBEdit.h"
#include "framework/DBGrid.h"
#include "framework/DBLookupComboBox.h"
#include "framework/ComFuncoes.h"
#include "framework/DBRadioGroup.h"
#include "framework/Mensagens.h"
#include "framework/ScreenRegistry.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace quintor {

namespace {

// Captions with accented letters are UTF-8 in the source; fromUtf8 keeps them intact in the
// QString.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The columns of the main query, in its order.
const QStringList &camposClientes()
{
    // Built once, on the first call. This order is the order of the SELECT and of the data set's
    // fields, and the grid's logical columns follow it among the visible fields.
    static const QStringList campos = [] {
        QStringList l;
        for (const char *c :
             {"CCODREDUZIDO", "CCODCLIENTE", "CCODCATEGORIA", "CNOME", "CCGF", "CENDERECO", "CCOMPLEMENTO", "CNUMERO",
              "CBAIRRO", "CCEP", "CCIDADE", "CUF", "CCODREGIAO", "CDDD", "CFONE", "CCELULAR", "CFAX", "CCONTATO",
              "NDESCONTO", "NCREDITO", "NLIMITE", "CATIVIDADE_ECONOMICA", "CCOD_ATIVIDADE_ECONOMICA", "CCONTABIL",
              "COBS_CONTABIL", "CFISCAL", "COBS_FISCAL", "CPESSOAL", "COBS_PESSOAL", "NCAPITAL_SOCIAL",
              "NQUANTIDADE_SOCIOS", "CTIPO_FEDERAL", "CTIPO_ESTADUAL", "CTIPO_MUNICIPAL", "COBSERVACOES", "CUSUARIO",
              "CNOME_RESPONSAVEL", "CCPF_RESPONSAVEL", "CINSCRICAO_MUNICIPAL", "NQUANTIDADE_UFIR", "CSITUACAO",
              "CDIA_VENCIMENTO", "CEMITE_NOTA", "CEMITE_BOLETO", "CRESPONSAVEL_CONTABIL", "CRESPONSAVEL_FISCAL",
              "CRESPONSAVEL_PESSOAL", "CRESPONSAVEL_ENTREGA", "CREC_SIM", "CINDUSTRIA", "CTRIMESTRAL",
              "CESCRQUINZENAL", "CODIGO_SINDICATO", "CCOLETASEG", "CCOLETATER", "CCOLETAQUA", "CCOLETAQUI",
              "CCOLETASEX", "CRG_RESPONSAVEL", "CEMAIL", "GRUPO", "COBSSIMPLES", "CLABORAL", "CSEPQUINZENAL",
              "SINDICATO_PATRONAL", "DVECTOALVARA", "DVECTOREGSAN", "DDATACADASTRO", "CCODMUNICIPIO", "CFANTASIA"})
            l << QLatin1String(c);
        return l;
    }();
    return campos;
}

// The columns of the list, in its order.
const QStringList &colunasGrade()
{
    // The grid's visual order; the dataReset handler moves sections to match it.
    static const QStringList colunas = {
        QStringLiteral("CCODREDUZIDO"), QStringLiteral("CCODCATEGORIA"), QStringLiteral("CCODCLIENTE"),
        QStringLiteral("CCGF"),         QStringLiteral("CNOME"),         QStringLiteral("CENDERECO"),
        QStringLiteral("CNUMERO"),      QStringLiteral("CCOMPLEMENTO"),  QStringLiteral("CBAIRRO"),
        QStringLiteral("CCEP"),         QStringLiteral("CCIDADE"),       QStringLiteral("CUF"),
        QStringLiteral("CDDD"),         QStringLiteral("CFONE"),         QStringLiteral("CCELULAR"),
        QStringLiteral("CFAX"),         QStringLiteral("CCONTATO")};
    return colunas;
}

// A CNPJ/CPF of punctuation and blanks only, or nothing.
bool semDigitos(const QString &codigo)
{
    return RetiraMascara(codigo).isEmpty();
}

bool nomeIgual(const Field *f, const char *nome)
{
    // A null field gives false. The comparison ignores case, so "cnome" matches "CNOME".
    return f && f->fieldName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
}

} // namespace

TFormCadCli::TFormCadCli(TdmDB &dm, QWidget *parent)
    : TFormCadPadrao(s("Cadastro de Clientes"), QStringLiteral("Clientes1"), parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FormCadCli"));
    // The query is set up completely before any control is created, because the controls bind to
    // these fields.
    QueryMain->setDatabase(dm.database());
    QueryMain->setSQLFields(camposClientes());
    QueryMain->setSQLTables({QStringLiteral("CLIENTES")});
    // Sorted and keyed by the internal code that the counter hands out.
    QueryMain->setSQLOrder({QStringLiteral("CCODREDUZIDO")});
    QueryMain->setKeyFields({QStringLiteral("CCODREDUZIDO")});

    // Grid and print labels: only these; the other columns show their names.
    const std::pair<const char *, const char *> rotulos[] = {
        {"CCODCLIENTE", "CGC/CPF"},       {"CCODCATEGORIA", "Categoria"},
        {"CNOME", "Cliente"},             {"CCGF", "CGF"},
        {"CENDERECO", "Endereço"},        {"CCOMPLEMENTO", "Complemento"},
        {"CNUMERO", "Número"},            {"CBAIRRO", "Bairro"},
        {"CCEP", "CEP"},                  {"CCIDADE", "Cidade"},
        {"CUF", "UF"},                    {"CCODREGIAO", "Região"},
        {"CDDD", "DDD"},                  {"CCONTATO", "Contato"},
        {"CATIVIDADE_ECONOMICA", "Atividade Economica"}, {"CSITUACAO", "Situação"},
        {"CDIA_VENCIMENTO", "Dia Vencimento"}, {"CEMITE_NOTA", "Emite Nota"},
        {"CEMITE_BOLETO", "Emite Boleto"}};
    // Only these fields get captions; the rest show their column names in the grid and in print.
    for (const auto &[campo, rotulo] : rotulos)
        setupField(QLatin1String(campo), s(rotulo));
    // The code comes from the counter: nobody types it.
    QueryMain->setFieldSetup(QStringLiteral("CCODREDUZIDO"), [](Field &f) { f.readOnly = true; });
    // The list shows its own columns only.
    for (const QString &campo : camposClientes()) {
        // Hidden fields still belong to the data set and still bind to the edits. Visibility only
        // decides which fields become grid columns, which the dataReset handler below relies on.
        if (!colunasGrade().contains(campo) && campo != QLatin1String("CCODREDUZIDO"))
            QueryMain->setFieldSetup(campo, [](Field &f) { f.visible = false; });
    }
    // The three date fields share the register's date mask and stay off the grid.
    for (const char *campoData : {"DVECTOALVARA", "DVECTOREGSAN", "DDATACADASTRO"})
        QueryMain->setFieldSetup(QLatin1String(campoData), [](Field &f) {
            f.editMask = QString::fromLatin1(cliente::kMascaraData);
            f.visible = false;
        });

    // Before any control binds to QueryMain: a new round of writes by the controls starts.
    connect(QueryMain, &DataSet::updatingRecord, this, [this] { m_codigoRecusadoAgora = false; });

    // The order matters: the lookup fields must exist before the data page binds combos to them,
    // and the name box and buttons go into parts that the base window made.
    createLookups();
    createDadosPage();
    createNameBox();
    createButtons();

    // Each change of a field while editing goes to campoAlterado, which follows the category and
    // checks the CNPJ/CPF as it is typed.
    connect(QueryMain, &DataSet::fieldChanged, this, &TFormCadCli::campoAlterado);
    // Runs after every open of the query, including each FiltrarNome.
    connect(QueryMain, &DataSet::dataReset, this, [this] {
        aplicaMascaraCodigo();
        // The list's columns in their own order (the query keeps the register's order).
        QHeaderView *header = DBGrid1->horizontalHeader();
        // The visible fields in the data set's order, taken as the grid's logical columns.
        const QList<Field *> visiveis = [this] {
            QList<Field *> l;
            for (Field *f : QueryMain->fields())
                if (f->visible)
                    l << f;
            return l;
        }();
        // Sections are placed left to right, so a later move never shifts a column already placed.
        // Example: CCODCATEGORIA is logical 2 with target 1, so it moves to visual 1; CCODCLIENTE
        // slides to visual 2, where its own pass already wants it.
        for (int alvo = 0; alvo < colunasGrade().size(); ++alvo) {
            for (int logico = 0; logico < visiveis.size(); ++logico) {
                if (nomeIgual(visiveis[logico], colunasGrade()[alvo].toLatin1().constData())) {
                    header->moveSection(header->visualIndex(logico), alvo);
                    break;
                }
            }
        }
    });
    // The CNPJ/CPF mask follows both the current record and the switch between browsing and
    // editing.
    connect(QueryMain, &DataSet::currentChanged, this, &TFormCadCli::aplicaMascaraCodigo);
    connect(QueryMain, &DataSet::stateChanged, this, &TFormCadCli::aplicaMascaraCodigo);

    oFocusControl = DBRadioGroupCategoria;
    // The title of the list report.
    sNomeRel = s("Relação de Clientes");
    resize(1100, 640);
}

TFormCadCli::~TFormCadCli() = default;

void TFormCadCli::createLookups()
{
    // Each list is a read-only data set owned by the window and opened once at the end of this
    // method.
    auto lista = [this](const char *nome, const QString &sql) {
        auto *ds = new DataSet(m_dm.database(), this);
        ds->setObjectName(QLatin1String(nome));
        ds->setSql(sql);
        ds->setReadOnly(true);
        return ds;
    };
    QueryTabelaSimples = lista("QueryTabelaSimples",
                               QStringLiteral("SELECT CIMP_SIM, CDES_SIM FROM TABELA_SIMPLES ORDER BY CDES_SIM"));
    QuerySindicatos = lista("QuerySindicatos",
                            QStringLiteral("SELECT CODIGO, NOME_SINDICATO FROM SINDICATOS ORDER BY NOME_SINDICATO"));
    QueryGrupos = lista("QueryGrupos", QStringLiteral("SELECT COD_GRU, DES_GRU FROM GRUPOS ORDER BY DES_GRU"));
    // descImpostoSimples shows CDES_SIM from the TABELA_SIMPLES row whose CIMP_SIM equals the
    // client's CREC_SIM.
    QueryMain->addLookupField(QStringLiteral("descImpostoSimples"), FieldType::String, {QStringLiteral("CREC_SIM")},
                              QueryTabelaSimples, {QStringLiteral("CIMP_SIM")}, QStringLiteral("CDES_SIM"));
    QueryMain->addLookupField(QStringLiteral("upSindicato"), FieldType::String, {QStringLiteral("CODIGO_SINDICATO")},
                              QuerySindicatos, {QStringLiteral("CODIGO")}, QStringLiteral("NOME_SINDICATO"));
    // Both union fields read their names from the same QuerySindicatos list.
    QueryMain->addLookupField(QStringLiteral("upSindicatoPatronal"), FieldType::String,
                              {QStringLiteral("SINDICATO_PATRONAL")}, QuerySindicatos, {QStringLiteral("CODIGO")},
                              QStringLiteral("NOME_SINDICATO"));
    QueryMain->addLookupField(QStringLiteral("upGrupo"), FieldType::String, {QStringLiteral("GRUPO")}, QueryGrupos,
                              {QStringLiteral("COD_GRU")}, QStringLiteral("DES_GRU"));
    // These fields are kept off the grid; the data page shows two of them through its lookup
    // combos.
    for (const char *campo : {"descImpostoSimples", "upSindicato", "upSindicatoPatronal", "upGrupo"})
        QueryMain->setFieldSetup(QLatin1String(campo), [](Field &f) { f.visible = false; });
    // The lists are opened only after the lookup fields that use them are defined.
    QueryTabelaSimples->open();
    QuerySindicatos->open();
    QueryGrupos->open();
}

void TFormCadCli::createDadosPage()
{
    // Each logical column c takes two grid columns: 2c for its caption and 2c+1 for its control.
    auto *grid = new QGridLayout(PanelDados);
    grid->setContentsMargins(0, 0, 0, 0);
    int linha = 0;
    // A caption and its control at (linha, coluna); `span` columns of controls.
    auto put = [&](const QString &rotulo, QWidget *controle, int coluna, int span = 1) {
        if (!rotulo.isEmpty()) {
            auto *l = new QLabel(rotulo, PanelDados);
            l->setBuddy(controle);
            grid->addWidget(l, linha, coluna * 2);
        }
        // Example: span 2 at column 0 puts the control at grid column 1 across 3 columns (1 to 3),
        // covering column 1's caption cell; span 3 reaches column 5.
        grid->addWidget(controle, linha, coluna * 2 + 1, 1, span * 2 - 1);
    };
    // Edits are named "DBEdit" + the field name and bound to QueryMain; upper or lower case is
    // forced per field.
    auto edit = [this](const char *campo, DBEdit::CharCase caixa = DBEdit::Normal) {
        auto *e = new DBEdit(PanelDados);
        e->setObjectName(QStringLiteral("DBEdit") + QLatin1String(campo));
        e->setDataSet(QueryMain);
        e->setDataField(QLatin1String(campo));
        e->setCharCase(caixa);
        return e;
    };
    auto check = [this](const char *texto, const char *campo) {
        auto *c = new DBCheckBox(s(texto), PanelDados);
        c->setObjectName(QStringLiteral("DBCheckBox") + QLatin1String(campo));
        c->setDataSet(QueryMain);
        c->setDataField(QLatin1String(campo));
        // Ticked stores "S" and unticked stores "N", matching the defaults set in
        // QueryMainNewRecord and the "= 'S'" tests of the searches.
        c->setValues(QStringLiteral("S"), QStringLiteral("N"));
        return c;
    };
    const auto upper = DBEdit::UpperCase;

    DBRadioGroupCategoria = new DBRadioGroup(QStringLiteral("Categoria"), PanelDados);
    DBRadioGroupCategoria->setObjectName(QStringLiteral("DBRadioGroupCategoria"));
    DBRadioGroupCategoria->setItems({s("Física"), s("Jurídica")});
    DBRadioGroupCategoria->setValues({QStringLiteral("F"), QStringLiteral("J")});
    DBRadioGroupCategoria->setColumns(2);
    DBRadioGroupCategoria->setDataSet(QueryMain);
    DBRadioGroupCategoria->setDataField(QStringLiteral("CCODCATEGORIA"));
    // The radio group takes grid columns 0 and 1, one caption cell and one control cell.
    grid->addWidget(DBRadioGroupCategoria, linha, 0, 1, 2);
    DBEditCodigo = edit("CCODREDUZIDO");
    // The code is read-only and comes from the counter, so the edit is kept out of the tab order.
    DBEditCodigo->setFocusPolicy(Qt::NoFocus);
    put(s("Código"), DBEditCodigo, 1);
    DBEditCGCCPF = edit("CCODCLIENTE");
    put(QStringLiteral("CNPJ/CPF"), DBEditCGCCPF, 2);
    ++linha;
    put(QStringLiteral("Insc.Estadual/C.E.I"), edit("CCGF"), 0);
    put(QStringLiteral("Insc.Municipal"), edit("CINSCRICAO_MUNICIPAL"), 1);
    put(s("Cód. Municipio"), edit("CCODMUNICIPIO", upper), 2);
    ++linha;
    DBEditNome = edit("CNOME", upper);
    put(QStringLiteral("Nome do Cliente"), DBEditNome, 0, 2);
    put(QStringLiteral("Fantasia"), edit("CFANTASIA", upper), 2);
    ++linha;
    put(s("Endereço"), edit("CENDERECO", upper), 0, 2);
    put(s("Número"), edit("CNUMERO"), 2);
    ++linha;
    put(QStringLiteral("Complemento"), edit("CCOMPLEMENTO", upper), 0);
    put(QStringLiteral("Bairro"), edit("CBAIRRO", upper), 1);
    put(QStringLiteral("CEP"), edit("CCEP"), 2);
    ++linha;
    put(QStringLiteral("Cidade"), edit("CCIDADE", upper), 0);
    DBComboBoxUF = new DBComboBox(PanelDados);
    DBComboBoxUF->setObjectName(QStringLiteral("DBComboBoxUF"));
    DBComboBoxUF->setItems(cliente::unidadesFederacao());
    DBComboBoxUF->setDataSet(QueryMain);
    DBComboBoxUF->setDataField(QStringLiteral("CUF"));
    put(QStringLiteral("UF"), DBComboBoxUF, 1);
    put(QStringLiteral("DDD"), edit("CDDD"), 2);
    ++linha;
    put(QStringLiteral("Fone"), edit("CFONE"), 0);
    put(QStringLiteral("Celular"), edit("CCELULAR"), 1);
    put(QStringLiteral("Fax"), edit("CFAX"), 2);
    ++linha;
    put(QStringLiteral("Contato"), edit("CCONTATO", upper), 0);
    DBEditEmail = edit("CEMAIL", DBEdit::LowerCase);
    put(QStringLiteral("e-Mail"), DBEditEmail, 1, 2);
    ++linha;
    put(s("Nome do Responsável"), edit("CNOME_RESPONSAVEL", upper), 0);
    auto *cpfResponsavel = edit("CCPF_RESPONSAVEL", upper);
    cpfResponsavel->setEditMask(QStringLiteral("999.999.999-99;0; "));
    put(QStringLiteral("CPF"), cpfResponsavel, 1);
    put(s("RG Responsável"), edit("CRG_RESPONSAVEL", upper), 2);
    ++linha;
    DBLookupComboBoxSimples = new DBLookupComboBox(PanelDados);
    DBLookupComboBoxSimples->setObjectName(QStringLiteral("DBLookupComboBoxSimples"));
    DBLookupComboBoxSimples->setDataSet(QueryMain);
    DBLookupComboBoxSimples->setDataField(QStringLiteral("descImpostoSimples"));
    put(QStringLiteral("Imposto Simples (Caso seja optante)"), DBLookupComboBoxSimples, 0, 2);
    DBLookupComboBoxGrupo = new DBLookupComboBox(PanelDados);
    DBLookupComboBoxGrupo->setObjectName(QStringLiteral("DBLookupComboBoxGrupo"));
    DBLookupComboBoxGrupo->setDataSet(QueryMain);
    DBLookupComboBoxGrupo->setDataField(QStringLiteral("upGrupo"));
    put(QStringLiteral("Grupo"), DBLookupComboBoxGrupo, 2);
    ++linha;
    put(s("Resp.Depto.Contábil"), edit("CRESPONSAVEL_CONTABIL", upper), 0);
    put(QStringLiteral("Resp.Depto.Fiscal"), edit("CRESPONSAVEL_FISCAL", upper), 1);
    put(QStringLiteral("Resp.Depto.Pessoal"), edit("CRESPONSAVEL_PESSOAL", upper), 2);
    ++linha;
    put(QStringLiteral("Resp.pela Entrega"), edit("CRESPONSAVEL_ENTREGA", upper), 0);
    put(QStringLiteral("Data Cadastro"), edit("DDATACADASTRO"), 1);
    ++linha;
    DBRadioGroupIndustria = new DBRadioGroup(s("É indústria"), PanelDados);
    DBRadioGroupIndustria->setObjectName(QStringLiteral("DBRadioGroupIndustria"));
    DBRadioGroupIndustria->setItems({QStringLiteral("Sim"), s("Não")});
    DBRadioGroupIndustria->setValues({QStringLiteral("S"), QStringLiteral("N")});
    DBRadioGroupIndustria->setColumns(2);
    DBRadioGroupIndustria->setDataSet(QueryMain);
    DBRadioGroupIndustria->setDataField(QStringLiteral("CINDUSTRIA"));
    grid->addWidget(DBRadioGroupIndustria, linha, 0, 1, 2);
    auto *opcoes = new QWidget(PanelDados);
    auto *opcoesLayout = new QHBoxLayout(opcoes);
    opcoesLayout->setContentsMargins(0, 0, 0, 0);
    opcoesLayout->addWidget(check("Op. Trimestral", "CTRIMESTRAL"));
    opcoesLayout->addWidget(check("Escr.Quinzenal", "CESCRQUINZENAL"));
    opcoesLayout->addWidget(check("Arq. Quinzenal", "CSEPQUINZENAL"));
    opcoesLayout->addStretch(1);
    // The options fill grid columns 2 to 5, beside the industry radio group.
    grid->addWidget(opcoes, linha, 2, 1, 4);
    ++linha;
    auto *coletas = new QWidget(PanelDados);
    auto *coletasLayout = new QHBoxLayout(coletas);
    coletasLayout->setContentsMargins(0, 0, 0, 0);
    coletasLayout->addWidget(new QLabel(QStringLiteral("Coletas:"), coletas));
    coletasLayout->addWidget(check("Seg", "CCOLETASEG"));
    coletasLayout->addWidget(check("Ter", "CCOLETATER"));
    coletasLayout->addWidget(check("Qua", "CCOLETAQUA"));
    coletasLayout->addWidget(check("Qui", "CCOLETAQUI"));
    coletasLayout->addWidget(check("Sex", "CCOLETASEX"));
    coletasLayout->addStretch(1);
    grid->addWidget(coletas, linha, 0, 1, 6);
    ++linha;
    put(s("Outras Informações"), edit("COBSERVACOES", upper), 0, 3);
    // Only the control columns stretch, so the captions keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
}

void TFormCadCli::createNameBox()
{
    // The bar is inserted at the top of the search tab's layout, which must be a QVBoxLayout for
    // the cast to succeed.
    auto *barra = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Nome"), TabPesquisa);
    EditNome = new QLineEdit(TabPesquisa);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    rotulo->setBuddy(EditNome);
    BitBtnFiltrarNome = new QPushButton(QStringLiteral("Filtrar"), TabPesquisa);
    BitBtnFiltrarNome->setObjectName(QStringLiteral("BitBtnFiltrarNome"));
    // The button does not become the default when it gets focus; Enter in the name box is taken by
    // the event filter instead.
    BitBtnFiltrarNome->setAutoDefault(false);
    barra->addWidget(rotulo);
    barra->addWidget(EditNome, 1);
    barra->addWidget(BitBtnFiltrarNome);
    qobject_cast<QVBoxLayout *>(TabPesquisa->layout())->insertLayout(0, barra);
    // textEdited fires only for the user's typing, so setting the text in code does not move the
    // current record.
    connect(EditNome, &QLineEdit::textEdited, this, &TFormCadCli::EditNomeChange);
    // Enter filters here (the form's Enter would move on to the next control).
    EditNome->installEventFilter(this);
    // The button runs the same filter as pressing Enter.
    connect(BitBtnFiltrarNome, &QPushButton::clicked, this, &TFormCadCli::FiltrarNome);
}

void TFormCadCli::createButtons()
{
    // These buttons act on the current stored client; QueryMainStateChange enables them only when
    // there is one.
    BitBtnDadosCompl = addButton(QStringLiteral("BitBtnDadosCompl"), QStringLiteral("Dados Compl."),
                                 [this] { DadosCompl(); });
    BitBtnServicosFixos = addButton(QStringLiteral("BitBtnServicosFixos"), s("Serviços Fixos"),
                                    [this] { ServicosFixos(); });
    BitBtnSocios = addButton(QStringLiteral("BitBtnSocios"), s("Sócios"), [this] { Socios(); });
    BitBtnFicha = addButton(QStringLiteral("BitBtnFicha"), QStringLiteral("Ficha Cliente"), [this] { FichaCliente(); });
    BitBtnFollowUp = addButton(QStringLiteral("BitBtnFollowUp"), QStringLiteral("Follow-Up"), [this] { FollowUp(); });
    BitBtnImpostos = addButton(QStringLiteral("BitBtnImpostos"), QStringLiteral("Impostos"), [this] { Impostos(); });
    BitBtnOcorrencias = addButton(QStringLiteral("BitBtnOcorrencias"), s("Ocorrências"),
                                  [this] { Ocorrencias(); });
    BitBtnTelefones = addButton(QStringLiteral("BitBtnTelefones"), QStringLiteral("Telefones"), [this] { Telefones(); });
}

// --- the CNPJ/CPF edit ---

void TFormCadCli::aplicaMascaraCodigo()
{
    // Does nothing while the edit pointer is still null, as before createDadosPage.
    if (!DBEditCGCCPF)
        return;
    QString categoria;
    // An open but empty set that is not being edited has no current record, so the category stays
    // empty.
    if (QueryMain->isActive() && (QueryMain->recordCount() > 0 || QueryMain->isEditing()))
        categoria = QueryMain->fieldByName(QStringLiteral("CCODCATEGORIA"))->asString();
    // The mask depends on the category and on whether a record is being edited.
    const QString mascara = cliente::mascaraCodigo(categoria, QueryMain->isEditing());
    if (DBEditCGCCPF->editMask() != mascara)
        DBEditCGCCPF->setEditMask(mascara);
}

// Only changes made while editing count; loading or scrolling records checks nothing. A rejection
// shown here sets m_codigoRecusadoAgora, so the save's own check in the same round of writes does
// not show the message again.
void TFormCadCli::campoAlterado(Field *field)
{
    if (!field || !QueryMain->isEditing())
        return;
    if (nomeIgual(field, "CCODCATEGORIA")) {
        aplicaMascaraCodigo();
    } else if (nomeIgual(field, "CCODCLIENTE")) {
        // Checked as it is typed, so the user hears of it at once; the save checks again.
        if (!codigoAceito(true))
            m_codigoRecusadoAgora = true;
    }
}

// An unchanged code and category on a stored record pass. Otherwise the digits must suit the
// category and no other client may hold the same code. When mostrar is set, a failure is shown and
// the focus goes to the code edit.
bool TFormCadCli::codigoAceito(bool mostrar)
{
    Field *codigo = QueryMain->fieldByName(QStringLiteral("CCODCLIENTE"));
    Field *categoria = QueryMain->fieldByName(QStringLiteral("CCODCATEGORIA"));
    const QString valor = codigo->asString();
    // A code stored before these checks may stay as it is while other fields are edited.
    if (QueryMain->state() == DataSet::Edit && valor == codigo->oldValue().toString()
        && categoria->asString() == categoria->oldValue().toString())
        return true;
    // The digits check comes first. The duplicate lookup runs only when that check passes and the
    // code has digits; a code without digits is stored as NULL.
    QString erro = cliente::erroDigitosCodigo(valor, categoria->asString());
    if (erro.isEmpty() && !semDigitos(valor)) {
        // The record's stored code lets the lookup leave this client out; 0 is passed when
        // inserting.
        const int proprio = QueryMain->state() == DataSet::Insert
                                ? 0
                                : QueryMain->fieldByName(QStringLiteral("CCODREDUZIDO"))->oldValue().toInt();
        if (!cliente::clienteComCodigo(m_dm.database(), valor, proprio).isEmpty())
            erro = cliente::msgClienteJaCadastrado();
    }
    if (erro.isEmpty())
        return true;
    if (mostrar) {
        // A duplicate gets a warning box; a wrong digit count gets an information box.
        if (erro == cliente::msgClienteJaCadastrado())
            MsgAtencao(erro);
        else
            MsgInformacao(erro);
        // The data tab is shown and the code selected, so the user can retype it at once.
        PageControl->setCurrentWidget(TabDados);
        DBEditCGCCPF->setFocus();
        DBEditCGCCPF->selectAll();
    }
    return false;
}

// --- record events ---

void TFormCadCli::QueryMainNewRecord(DataSet &ds)
{
    // The base's defaults come first, and the fields set here override them.
    TFormCadPadrao::QueryMainNewRecord(ds);
    ds.setFieldValue(QStringLiteral("COBSERVACOES"), QStringLiteral("Empresa Nova"));
    ds.setFieldValue(QStringLiteral("CCODCATEGORIA"), QStringLiteral("J"));
    // The internal code is taken from the CODCLI counter when the record is created, which is why
    // the code edit is read-only.
    ds.setFieldValue(QStringLiteral("CCODREDUZIDO"), m_dm.Seql(QStringLiteral("CODCLI")));
    ds.setFieldValue(QStringLiteral("CSITUACAO"), QStringLiteral("A"));
    ds.setFieldValue(QStringLiteral("CINDUSTRIA"), QStringLiteral("N"));
    // Every collection day starts unticked, as "N".
    for (const char *dia : {"CCOLETASEG", "CCOLETATER", "CCOLETAQUA", "CCOLETAQUI", "CCOLETASEX"})
        ds.setFieldValue(QLatin1String(dia), QStringLiteral("N"));
}

void TFormCadCli::QueryMainBeforePost(DataSet &ds)
{
    TFormCadPadrao::QueryMainBeforePost(ds);
    Field *codigo = ds.fieldByName(QStringLiteral("CCODCLIENTE"));
    // A code of punctuation only (or nothing) is no code: NULL, which the unique index allows
    // for any number of clients.
    if (!codigo->isNull() && semDigitos(codigo->asString()))
        codigo->clear();
    // The message shows only if campoAlterado did not just show it. The flag is cleared so the
    // next attempt to save shows the message again.
    if (!codigoAceito(!m_codigoRecusadoAgora)) {
        m_codigoRecusadoAgora = false;
        // The throw ends the save before any later check runs.
        throw SilentAbort();
    }
    Field *uf = ds.fieldByName(QStringLiteral("CUF"));
    // The UF is checked only when it is set and changed, so a stored UF is not questioned while
    // other fields are edited.
    if (!uf->isNull() && !uf->asString().isEmpty() && uf->asString() != uf->oldValue().toString()
        && !cliente::ufValida(uf->asString())) {
        MsgInformacao(cliente::msgUfInvalida());
        PageControl->setCurrentWidget(TabDados);
        DBComboBoxUF->setFocus();
        throw SilentAbort();
    }
    // The due day is checked on every save, whether it changed or not.
    if (!cliente::diaVencimentoValido(ds.fieldValue(QStringLiteral("CDIA_VENCIMENTO")))) {
        MsgAtencao(cliente::msgDiaVencimento());
        throw SilentAbort();
    }
    // The user stamp is written last, only after every check has passed.
    ds.setFieldValue(QStringLiteral("CUSUARIO"), m_dm.loginIdentity().matricula);
}

void TFormCadCli::QueryMainAfterPost(DataSet &ds)
{
    TFormCadPadrao::QueryMainAfterPost(ds);
    // Both saves and deletes mark the shared client list stale, since either one changes it.
    marcaListaClientesDesatualizada();
    // Uses the code of the record just posted, so the stored CREC_SIM decides.
    cliente::apagaReceitasSeOptante(m_dm.database(), ds.fieldValue(QStringLiteral("CCODREDUZIDO")).toInt());
}

void TFormCadCli::QueryMainAfterDelete(DataSet &ds)
{
    TFormCadPadrao::QueryMainAfterDelete(ds);
    marcaListaClientesDesatualizada();
}

void TFormCadCli::marcaListaClientesDesatualizada()
{
    m_dm.markStale(TdmDB::SharedList::Clientes);
}

void TFormCadCli::QueryMainStateChange()
{
    TFormCadPadrao::QueryMainStateChange();
    // Nothing to do while the buttons do not exist yet.
    if (!BitBtnDadosCompl)
        return;
    // The buttons are disabled on an empty set and while a new record is unsaved, since the
    // attached windows need a stored client.
    const bool gravado = temClienteGravado();
    for (QPushButton *b : {BitBtnDadosCompl, BitBtnServicosFixos, BitBtnSocios, BitBtnFicha, BitBtnFollowUp,
                           BitBtnImpostos, BitBtnOcorrencias, BitBtnTelefones})
        b->setEnabled(gravado);
}

// --- the name box ---

void TFormCadCli::EditNomeChange(const QString &text)
{
    // Empty text, a closed set or an edit in progress do nothing; locating during an edit would
    // leave the record being edited.
    if (text.isEmpty() || !QueryMain->isActive() || QueryMain->isEditing())
        return;
    // In memory, over the rows already read: no statement per key.
    QueryMain->locate(QStringLiteral("CNOME"), {text}, DataSet::CaseInsensitive | DataSet::PartialKey);
}

void TFormCadCli::FiltrarNome()
{
    WaitCursor busy;
    const QString texto = EditNome->text().trimmed();
    QStringList condicao;
    if (!texto.isEmpty()) {
        const SqlDialect &dialect = SqlDialect::of(QueryMain->database());
        // Unlike ClientSearch::contains, the name is always compared case-insensitively and always
        // with the escape clause.
        condicao << dialect.likeInsensitive(QStringLiteral("CNOME"), SqlDialect::likeLiteral(texto, true, true))
                        + SqlDialect::likeEscapeClause();
    }
    {
        // The controls stay detached from the close and reopen, so they never show the empty state
        // in between; the scope ends before the focus moves.
        DataSet::ControlsDisabled suspended(QueryMain);
        QueryMain->close();
        // No text means no condition, which lists every client again.
        QueryMain->setSQLWhere(condicao);
        QueryMain->open();
    }
    EditNome->selectAll();
    EditNome->setFocus();
}

bool TFormCadCli::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditNome && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both Enter keys filter. Returning true consumes the key, so the base does not move the
        // focus.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FiltrarNome();
            return true;
        }
    }
    // Every other event goes through the base's filter.
    return TFormCadPadrao::eventFilter(watched, event);
}

// --- the attached windows ---

bool TFormCadCli::temClienteGravado() const
{
    // A record being inserted is not yet a stored client.
    return QueryMain->isActive() && QueryMain->recordCount() > 0 && QueryMain->state() != DataSet::Insert;
}

QVariantMap TFormCadCli::contextoCliente() const
{
    QVariantMap contexto;
    // The stored code and name: an edit of the name not saved yet is not the client's.
    const bool editando = QueryMain->state() == DataSet::Edit;
    Field *codigo = QueryMain->fieldByName(QStringLiteral("CCODREDUZIDO"));
    Field *nome = QueryMain->fieldByName(QStringLiteral("CNOME"));
    // In Edit the old values are used; in Browse the current values are already the stored ones.
    contexto.insert(QStringLiteral("CCODREDUZIDO"), (editando ? codigo->oldValue() : codigo->value()).toInt());
    contexto.insert(QStringLiteral("CNOME"), (editando ? nome->oldValue() : nome->value()).toString());
    return contexto;
}

// Opens a screen registered by name, with the client's code and name as the context that
// ContextoCliente reads.
void TFormCadCli::abreTelaDoCliente(const QString &nome)
{
    if (!temClienteGravado())
        return;
    openScreen(nome, this, contextoCliente());
}

void TFormCadCli::DadosCompl()
{
    if (!temClienteGravado())
        return;
    // The permission to change the client is taken from the state of the Alterar button.
    const bool podeAlterar = BitBtnAlterar->isEnabled();
    // The window edits this very record, which stays in edit mode afterwards (saved by F5).
    if (podeAlterar && QueryMain->state() == DataSet::Browse)
        QueryMain->edit();
    // The window is built under the wait cursor, which is released before the dialog runs.
    std::unique_ptr<TFormCadClientesCompl> tela;
    {
        WaitCursor busy;
        tela = std::make_unique<TFormCadClientesCompl>(QueryMain, this);
        tela->setDadosEditaveis(podeAlterar);
    }
    ui().execDialog(*tela);
}

void TFormCadCli::Socios()
{
    if (!temClienteGravado())
        return;
    std::unique_ptr<TFormSocios> tela;
    {
        WaitCursor busy;
        // CanAltera decides whether the partners can be changed.
        tela = std::make_unique<TFormSocios>(QueryMain, CanAltera, this);
    }
    ui().execDialog(*tela);
}

void TFormCadCli::ServicosFixos()
{
    if (!temClienteGravado())
        return;
    const QVariantMap c = contextoCliente();
    std::unique_ptr<TFormDlgServicosFixos> tela;
    {
        WaitCursor busy;
        // The code and name come from contextoCliente, so an unsaved edit of the name is not
        // passed on.
        tela = std::make_unique<TFormDlgServicosFixos>(m_dm, c.value(QStringLiteral("CCODREDUZIDO")).toInt(),
                                                       c.value(QStringLiteral("CNOME")).toString(), CanAltera, this);
    }
    ui().execDialog(*tela);
}

void TFormCadCli::Impostos()
{
    if (!temClienteGravado())
        return;
    const int codigo = contextoCliente().value(QStringLiteral("CCODREDUZIDO")).toInt();
    {
        // The inner scope destroys the window before the cleanup below runs.
        std::unique_ptr<TFormCadReceitasEmpresa> tela;
        {
            WaitCursor busy;
            tela = std::make_unique<TFormCadReceitasEmpresa>(m_dm.database(), codigo, CanAltera, this);
            // Ticks of a Simples client would be dropped again when the window closes.
            if (cliente::optanteSimplesGravado(m_dm.database(), codigo))
                tela->setSomenteLeitura(QStringLiteral("Cliente optante pelo Simples: os impostos federais do regime "
                                                       "normal não se aplicam."));
        }
        ui().execDialog(*tela);
    }
    // The stored CREC_SIM decides, not an edit that may still be cancelled.
    cliente::apagaReceitasSeOptante(m_dm.database(), codigo);
}

// Each of these opens its registered screen for the current stored client, and does nothing when
// there is none.
void TFormCadCli::FichaCliente() { abreTelaDoCliente(QStringLiteral("TFormRelFichaCliente")); }
void TFormCadCli::FollowUp() { abreTelaDoCliente(QStringLiteral("TFormDlgFollowUpCliente")); }
void TFormCadCli::Ocorrencias() { abreTelaDoCliente(QStringLiteral("TFormDlgRegistroOcorrencia")); }
void TFormCadCli::Telefones() { abreTelaDoCliente(QStringLiteral("TFormDlgAgendaTelefonica")); }

} // namespace quintor
