/*
 * Runs the screen for normal-regime federal DARFs. A tax code and reference month typed in the
 * header select the referenced clients and the dates. The checked clients go to m_calculo to
 * generate the taxes, and a grid over DARF_EMPRESA shows the result. carregaGrade keeps the grid's
 * reference and code in m_referenciaGrade and m_codigoGrade, and printing, the reports and every
 * reload use those rather than the boxes. Row actions build a DarfKey from the current row, change
 * the row through m_calculo or a row dialog, then reload or advance the grid.
 */
#include "taxes/TFormMovParametrosReceita.h"

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Transaction.h"
#include "framework/ComFuncoes.h"
#include "framework/DBGrid.h"
#include "framework/EditMask.h"
#include "framework/Mensagens.h"
#include "framework/TConfigRel.h"
#include "framework/TFormDlgRel.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"
#include "report/ReportPrinter.h"
#include "taxes/DarfPrinter.h"
#include "taxes/TFormDlgAlterarDataPagto.h"
#include "taxes/TFormDlgInformarDeducao.h"
#include "taxes/TaxFields.h"

#include <QAction>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace quintor {

namespace {

// The same mask as the payment field of the row dialogs.
const char kMascaraData[] = "!99/99/0000;1;_";

// The client list shows its items in two columns.
class ListaDuasColunas : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Splits the visible width into two cells. With a 500 px viewport and a 16 px scroll bar
    // extent, largura is 484 and each cell is 240 px wide, so two fit side by side. The 80 px
    // floor keeps cells usable on a narrow list.
    void resizeEvent(QResizeEvent *event) override
    {
        QListWidget::resizeEvent(event);
        // The layout keeps room for the vertical scroll bar whether it shows or not.
        const int largura = viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        setGridSize(QSize(qMax(80, largura / 2 - 2), fontMetrics().height() + 6));
    }
};

// "000123  NAME CUT OR PADDED TO THIRTY CHARACTERS"
QString textoDoItem(const ClienteReferenciado &c)
{
    // The first six characters are the zero-padded code, which geraImpostos reads back with
    // left(6).toInt(). Code 123 gives "000123  " followed by the name.
    return QStringLiteral("%1  ").arg(c.codigo, 6, 10, QLatin1Char('0')) + CompletaDireita(c.nome.left(30), 30);
}

// Maps CPOS_IMP, trimmed, to the grid's Posição text: blank is "Pronto!", "N" is "Impresso!", "A"
// is "Acumulado!", and any other value shows nothing.
QString posicaoDe(const QVariant &cpos)
{
    const QString p = cpos.toString().trimmed();
    if (p.isEmpty())
        return QStringLiteral("Pronto!");
    if (p == QLatin1String("N"))
        return QStringLiteral("Impresso!");
    if (p == QLatin1String("A"))
        return QStringLiteral("Acumulado!");
    return QString();
}

} // namespace

TFormMovParametrosReceita::TFormMovParametrosReceita(QWidget *parent)
    : QDialog(parent), m_calculo(QSqlDatabase::database())
{
    setObjectName(QStringLiteral("FormMovParametrosReceita"));
    setWindowTitle(QStringLiteral("Parâmetros de Tributos da Receita Federal - Darf Normal"));
    // The calculator's data is loaded before any widget is built, because selecionaCodigo and the
    // row actions look codes up in it.
    m_calculo.carrega();

    auto *principal = new QVBoxLayout(this);

    // Header.
    PanelTopo = new QGroupBox(QStringLiteral("Normal "), this);
    PanelTopo->setObjectName(QStringLiteral("PanelTopo"));
    auto *topo = new QGridLayout(PanelTopo);
    const auto caixa = [this](const char *nome, const QString &mascara, int largura) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        if (!mascara.isEmpty())
            applyEditMask(e, mascara);
        e->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * largura + 16);
        return e;
    };
    EditCodigo = caixa("EditCodigo", QString(), 6);
    // The box accepts four characters, though it is sized for six.
    EditCodigo->setMaxLength(4);
    EditDescricao = caixa("EditDescricao", QString(), 30);
    EditDescricao->setReadOnly(true);
    // Read-only and out of the focus chain, so Tab from the code box goes straight to the
    // reference.
    EditDescricao->setFocusPolicy(Qt::NoFocus);
    MaskEditReferencia = caixa("MaskEditReferencia", QStringLiteral("99/9999"), 8);
    MaskEditVencimento = caixa("MaskEditVencimento", QLatin1String(kMascaraData), 10);
    MaskEditApuracao = caixa("MaskEditApuracao", QLatin1String(kMascaraData), 10);
    MaskEditCorrecao = caixa("MaskEditCorrecao", QLatin1String(kMascaraData), 10);
    const std::pair<QString, QLineEdit *> cabecalho[] = {
        {QStringLiteral("Código"), EditCodigo},          {QStringLiteral("Descrição do Tributo"), EditDescricao},
        {QStringLiteral("Referência"), MaskEditReferencia}, {QStringLiteral("Vencimento"), MaskEditVencimento},
        {QStringLiteral("Apuração"), MaskEditApuracao},  {QStringLiteral("Data Correção"), MaskEditCorrecao}};
    int coluna = 0;
    // Each label sits in row 0 above its box in row 1, one column per pair; column 1, the
    // description, takes the spare width.
    for (const auto &[rotulo, w] : cabecalho) {
        auto *l = new QLabel(rotulo, PanelTopo);
        l->setBuddy(w);
        topo->addWidget(l, 0, coluna);
        topo->addWidget(w, 1, coluna);
        ++coluna;
    }
    topo->setColumnStretch(1, 1);
    principal->addWidget(PanelTopo);
    // Enter in the code box loads the code's clients and dates, and Enter in the reference box
    // moves on like Tab. No other box handles Enter.
    connect(EditCodigo, &QLineEdit::returnPressed, this, &TFormMovParametrosReceita::selecionaCodigo);
    connect(MaskEditReferencia, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    // Clients.
    CheckListBoxEmpresas = new ListaDuasColunas(this);
    CheckListBoxEmpresas->setObjectName(QStringLiteral("CheckListBoxEmpresas"));
    // Left-to-right flow with wrapping and uniform item sizes lays the items out in the two-column
    // grid that ListaDuasColunas sets.
    CheckListBoxEmpresas->setFlow(QListView::LeftToRight);
    CheckListBoxEmpresas->setWrapping(true);
    CheckListBoxEmpresas->setResizeMode(QListView::Adjust);
    CheckListBoxEmpresas->setUniformItemSizes(true);
    CheckListBoxEmpresas->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto acao = [](QWidget *owner, const char *nome, const QString &texto, const QKeySequence &tecla) {
        auto *a = new QAction(texto, owner);
        a->setObjectName(QLatin1String(nome));
        if (!tecla.isEmpty()) {
            a->setShortcut(tecla);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        owner->addAction(a);
        return a;
    };
    // The list's context menu unchecks or checks every client, or prints the clients referenced by
    // the grid's code.
    ActionDesmarcarTodos = acao(CheckListBoxEmpresas, "DesmarcarTodos1", QStringLiteral("Desmarcar Todos"), {});
    ActionMarcarTodos = acao(CheckListBoxEmpresas, "MarcarTodos1", QStringLiteral("Marcar Todos"), {});
    ActionRelacaoEmpresas =
        acao(CheckListBoxEmpresas, "RelacaodeEmpresasdoImposto1", QStringLiteral("Relação de Empresas do Imposto"), {});
    connect(ActionDesmarcarTodos, &QAction::triggered, this, [this] { marcaTodos(false); });
    connect(ActionMarcarTodos, &QAction::triggered, this, [this] { marcaTodos(true); });
    connect(ActionRelacaoEmpresas, &QAction::triggered, this, &TFormMovParametrosReceita::relacaoEmpresas);
    principal->addWidget(CheckListBoxEmpresas, 2);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar starts empty; geraImpostos sets its range for each run and puts it back to 0
    // afterwards.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    principal->addWidget(ProgressBar1);

    // DARF grid.
    QueryDarf = new DataSet(QSqlDatabase::database(), this);
    QueryDarf->setObjectName(QStringLiteral("QueryDarf"));
    // The SQL and key of the grid query come from DarfNormal. carregaGrade sets its parameters
    // CMES_REF and CREC_EMP, and posted rows go to DARF_EMPRESA.
    QueryDarf->setSql(DarfNormal::sqlGrade());
    QueryDarf->setUpdateTable(QStringLiteral("DARF_EMPRESA"));
    QueryDarf->setKeyFields(DarfNormal::chaveGrade());
    const QString valor = QString::fromUtf16(kFormatoValor);
    const QString percentual = QString::fromUtf16(kFormatoPercentual);
    describeField(*QueryDarf, QStringLiteral("CCOD_EMP"), {QStringLiteral("Cód"), QString(), true, 6});
    describeField(*QueryDarf, QStringLiteral("CNOME"), {QStringLiteral("Cliente"), QString(), true, 30});
    describeField(*QueryDarf, QStringLiteral("NVAL_IMP"), {QStringLiteral("Imposto"), valor});
    describeField(*QueryDarf, QStringLiteral("NDED_IMP"), {QStringLiteral("Dedução"), valor});
    describeField(*QueryDarf, QStringLiteral("CHIS_DED"), {QStringLiteral("Histórico Dedução"), QString(), true, 20});
    describeField(*QueryDarf, QStringLiteral("DDAT_PAG"), {QStringLiteral("Data Pgto"), QStringLiteral("dd/mm/yyyy"), true, 10});
    describeField(*QueryDarf, QStringLiteral("NJUR_PER"), {QStringLiteral("% Juros"), percentual});
    describeField(*QueryDarf, QStringLiteral("NMUL_PER"), {QStringLiteral("% Multa"), percentual});
    // These are fields the row actions read but the grid does not show. Each is described with its
    // own name and false as the third flag, where the shown text columns pass true.
    for (const char *oculto : {"CPOS_IMP", "CMES_REF", "CREC_EMP", "CTIP_IMP", "NBAS_CAL", "CCODCLIENTE"})
        describeField(*QueryDarf, QLatin1String(oculto), {QLatin1String(oculto), QString(), false});
    // POSICAO is not stored: onCalcFields fills it from CPOS_IMP through calculaPosicao.
    Field *posicao = QueryDarf->addCalculatedField(QStringLiteral("POSICAO"), FieldType::String, 10);
    posicao->displayLabel = QStringLiteral("Posição");
    posicao->textColor = QColor(128, 0, 0);  // maroon
    QueryDarf->onCalcFields = [this](DataSet &ds) { calculaPosicao(ds); };

    DBGridDarf = new DBGrid(this);
    DBGridDarf->setObjectName(QStringLiteral("DBGridDarf"));
    DBGridDarf->setDataSet(QueryDarf);
    DBGridDarf->setRowSelect(true);
    // The grid never edits in place; rows change only through the actions and dialogs below.
    DBGridDarf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridDarf->setContextMenuPolicy(Qt::ActionsContextMenu);
    ActionReImprimir = acao(DBGridDarf, "ReImprimirTodos1", QStringLiteral("Re-Imprimir Todos (Apartir do Cursor)"),
                            QKeySequence(Qt::CTRL | Qt::Key_R));
    ActionAlterarPagto =
        acao(DBGridDarf, "AlterardatadoPagamento1", QStringLiteral("Alterar data do Pagamento"), QKeySequence(Qt::CTRL | Qt::Key_P));
    ActionCancelarCalculo = acao(DBGridDarf, "CancelarClculodoImposto1", QStringLiteral("Cancelar Cálculo do Imposto"),
                                 QKeySequence(Qt::CTRL | Qt::Key_D));
    ActionMarcarImpresso =
        acao(DBGridDarf, "MarcarcomoImpresso1", QStringLiteral("Marcar como Impresso"), QKeySequence(Qt::CTRL | Qt::Key_I));
    ActionRelacaoImpostos =
        acao(DBGridDarf, "RelacaodeImpostosCalculados1", QStringLiteral("Relação de Impostos Calculados"), {});
    // The shortcuts work wherever the focus is in the window.
    for (QAction *a : {ActionReImprimir, ActionAlterarPagto, ActionCancelarCalculo, ActionMarcarImpresso})
        addAction(a);
    connect(ActionReImprimir, &QAction::triggered, this, &TFormMovParametrosReceita::reImprimeAPartirDoCursor);
    connect(ActionAlterarPagto, &QAction::triggered, this, &TFormMovParametrosReceita::alteraPagamento);
    connect(ActionCancelarCalculo, &QAction::triggered, this, &TFormMovParametrosReceita::cancelaCalculo);
    connect(ActionMarcarImpresso, &QAction::triggered, this, &TFormMovParametrosReceita::marcaImpresso);
    connect(ActionRelacaoImpostos, &QAction::triggered, this, &TFormMovParametrosReceita::relacaoImpostos);
    principal->addWidget(DBGridDarf, 3);

    // Buttons.
    auto *botoes = new QHBoxLayout;
    const auto botao = [this, botoes](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        // No button is auto-default, so Enter on a focused button reaches the dialog instead of
        // clicking it.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    BitBtnGerar = botao("BitBtnGerar", QStringLiteral("Gerar Impostos"));
    BitBtnDeducao = botao("BitBtnDeducao", QStringLiteral("Informar Dedução"));
    BitBtnAlterarPagto = botao("BitBtnAlterarPagto", QStringLiteral("Alterar Pagamento"));
    BitBtnConfigurar = botao("BitBtnConfigurar", QStringLiteral("Configurar Impressora"));
    BitBtnImprimir = botao("BitBtnImprimir", QStringLiteral("Imprimir Darfs"));
    botoes->addStretch(1);
    BitBtnCancelarCalculo = botao("BitBtnCancelarCalculo", QStringLiteral("Cancelar Cálculo"));
    BitBtnFechar = botao("BitBtnFechar", QStringLiteral("&Fechar"));
    principal->addLayout(botoes);
    connect(BitBtnGerar, &QPushButton::clicked, this, &TFormMovParametrosReceita::geraImpostos);
    connect(BitBtnDeducao, &QPushButton::clicked, this, &TFormMovParametrosReceita::informaDeducao);
    connect(BitBtnAlterarPagto, &QPushButton::clicked, this, &TFormMovParametrosReceita::alteraPagamento);
    connect(BitBtnConfigurar, &QPushButton::clicked, this, &TFormMovParametrosReceita::configuraImpressora);
    connect(BitBtnImprimir, &QPushButton::clicked, this, &TFormMovParametrosReceita::imprimeDarfs);
    // The button runs the same cancel as Ctrl+D.
    connect(BitBtnCancelarCalculo, &QPushButton::clicked, this, &TFormMovParametrosReceita::cancelaCalculo);
    connect(BitBtnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // Opens the grid with an empty reference and code. m_codigoGrade is then empty, so
    // imprimeDarfs does nothing until a code is selected or taxes are generated.
    carregaGrade(QString(), QString());
    resize(900, 640);
    EditCodigo->setFocus();
}

TFormMovParametrosReceita::~TFormMovParametrosReceita()
{
    // QueryDarf is a child of the dialog and is destroyed after this body runs. Clearing the
    // callback stops it from reaching calculaPosicao on a dialog that is already being torn down.
    QueryDarf->onCalcFields = nullptr;
}

void TFormMovParametrosReceita::keyPressEvent(QKeyEvent *event)
{
    // Enter belongs to the boxes (the code's selection, moving on): it never closes the screen.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A box's returnPressed handler has already run by the time the key reaches the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormMovParametrosReceita::calculaPosicao(DataSet &ds)
{
    // Called from the data set's field calculation, so it writes only the calculated POSICAO of
    // the row being calculated.
    ds.setFieldValue(QStringLiteral("POSICAO"), posicaoDe(ds.fieldValue(QStringLiteral("CPOS_IMP"))));
}

// Shows the message, then selects and focuses the box so the value can be retyped at once.
void TFormMovParametrosReceita::paraEm(QLineEdit *box, const QString &mensagem)
{
    MsgAtencao(mensagem);
    box->selectAll();
    box->setFocus();
}

QLineEdit *TFormMovParametrosReceita::caixaDe(DarfNormal::Campo campo) const
{
    // Maps the field that a DarfNormal check refused to the box that holds it.
    switch (campo) {
    case DarfNormal::Campo::Referencia:
        return MaskEditReferencia;
    case DarfNormal::Campo::Codigo:
        return EditCodigo;
    case DarfNormal::Campo::Vencimento:
        return MaskEditVencimento;
    case DarfNormal::Campo::Apuracao:
        return MaskEditApuracao;
    case DarfNormal::Campo::Correcao:
        return MaskEditCorrecao;
    }
    // Reached only for a value outside the enumerators, with the code box as the fallback.
    return EditCodigo;
}

void TFormMovParametrosReceita::carregaGrade(const QString &referencia, const QString &codigo)
{
    // The grid's key is stored before the reopen, so later reloads, printing and reports follow
    // what the grid shows, not what the header boxes hold now.
    m_referenciaGrade = referencia;
    m_codigoGrade = codigo;
    const DataSet::ControlsDisabled quiet(QueryDarf);
    QueryDarf->close();
    QueryDarf->setParam(QStringLiteral("CMES_REF"), referencia);
    QueryDarf->setParam(QStringLiteral("CREC_EMP"), codigo);
    QueryDarf->open();
}

void TFormMovParametrosReceita::recarregaGrade()
{
    // Reloads while keeping the cursor near its old place. From row 7, with 5 rows after the
    // reload, setRecNo(qMin(7, 4)) lands on the last row, 4. An empty result leaves the cursor
    // where open put it.
    const int linha = QueryDarf->recNo();
    carregaGrade(m_referenciaGrade, m_codigoGrade);
    if (linha >= 0 && QueryDarf->recordCount() > 0)
        QueryDarf->setRecNo(qMin(linha, QueryDarf->recordCount() - 1));
}

void TFormMovParametrosReceita::selecionaCodigo()
{
    // The typed code is looked up in the calculator's loaded data. An unknown code clears the
    // description and keeps the focus in the code box.
    const CodigoReceita *cod = m_calculo.codigo(EditCodigo->text());
    if (!cod) {
        EditDescricao->clear();
        paraEm(EditCodigo, QStringLiteral("Código não encontrado no cadastro!"));
        return;
    }
    EditDescricao->setText(cod->descricao);
    const QList<ClienteReferenciado> clientes = m_calculo.clientesReferenciados(cod->codigo);
    {
        // Signals are blocked while the list is rebuilt, and every referenced client starts
        // checked.
        const QSignalBlocker quiet(CheckListBoxEmpresas);
        CheckListBoxEmpresas->clear();
        for (const ClienteReferenciado &c : clientes) {
            auto *item = new QListWidgetItem(textoDoItem(c), CheckListBoxEmpresas);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }
    // With no clients, the grid and the date boxes keep what they had.
    if (clientes.isEmpty()) {
        paraEm(EditCodigo, QStringLiteral("Não existem empresas referenciadas para o tributo!"));
        return;
    }
    // An unreadable reference still loads the grid, with an empty CMES_REF. No parameters are
    // looked up then, so all three date boxes are cleared.
    const std::optional<RefMonth> ref = RefMonth::parse(MaskEditReferencia->text());
    carregaGrade(ref ? ref->compact() : QString(), cod->codigo);
    const std::optional<ParametrosReceita> p = ref ? m_calculo.parametros(*ref, cod->codigo) : std::nullopt;
    const auto mostra = [](QLineEdit *box, const QDate &d) {
        box->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    };
    mostra(MaskEditVencimento, p ? p->vencimento : QDate());
    mostra(MaskEditApuracao, p ? p->apuracao : QDate());
    mostra(MaskEditCorrecao, p ? p->correcao : QDate());
    MaskEditVencimento->setFocus();
}

void TFormMovParametrosReceita::geraImpostos()
{
    // confere checks the five boxes as typed. It returns either a Recusa, which names the box and
    // the message, or a Pedido with the parsed values.
    const auto conferido = m_calculo.confere({MaskEditReferencia->text(), EditCodigo->text(), MaskEditVencimento->text(),
                                              MaskEditApuracao->text(), MaskEditCorrecao->text()});
    if (const auto *recusa = std::get_if<DarfNormal::Recusa>(&conferido)) {
        paraEm(caixaDe(recusa->campo), recusa->mensagem);
        return;
    }
    const auto &pedido = std::get<DarfNormal::Pedido>(conferido);
    QList<DarfNormal::Escolha> escolhas;
    escolhas.reserve(CheckListBoxEmpresas->count());
    for (int i = 0; i < CheckListBoxEmpresas->count(); ++i) {
        const QListWidgetItem *item = CheckListBoxEmpresas->item(i);
        // Each client's code is read back from the first six characters of its item text.
        // Unchecked clients are passed too, flagged false.
        escolhas.append({item->text().left(6).toInt(), item->checkState() == Qt::Checked});
    }
    {
        WaitCursor busy;
        // The callback's value becomes the bar's position. With five clients the range is 0 to 4;
        // with none it is 0 to 0.
        ProgressBar1->setRange(0, qMax(0, int(escolhas.size()) - 1));
        m_calculo.gera(pedido, escolhas, [this](int i) { ProgressBar1->setValue(i); });
    }
    // The grid is reloaded on the Pedido's reference and code, so it follows what was generated
    // even if the boxes change afterwards.
    carregaGrade(pedido.referencia.compact(), pedido.codigo);
    MsgInformacao(QStringLiteral("Impostos Gerados!"));
    ProgressBar1->setValue(0);
}

void TFormMovParametrosReceita::imprimeDarfs()
{
    // Printing uses the grid's stored reference and code. It does nothing when either is missing
    // or the grid is empty.
    const std::optional<RefMonth> ref = RefMonth::parse(m_referenciaGrade);
    if (!ref || m_codigoGrade.isEmpty() || QueryDarf->isEmpty())
        return;
    DarfPrinter::Resultado r;
    {
        WaitCursor busy;
        // DarfPrinter runs with the current report configuration. The grid is reloaded afterwards,
        // and any stop message it returns is shown after the reload.
        r = DarfPrinter(m_calculo, ConfigRel()).imprime(*ref, m_codigoGrade);
    }
    recarregaGrade();
    if (!r.parada.isEmpty())
        MsgAtencao(r.parada);
}

std::optional<DarfKey> TFormMovParametrosReceita::linhaAtual() const
{
    // The current row's reference, tax code, client and tax type, with the codes trimmed. There is
    // no key when the grid is closed, is empty or has a reference that does not parse, and every
    // row action then returns without doing anything.
    if (!QueryDarf->isActive() || QueryDarf->isEmpty())
        return std::nullopt;
    const std::optional<RefMonth> ref = RefMonth::parse(QueryDarf->fieldValue(QStringLiteral("CMES_REF")).toString());
    if (!ref)
        return std::nullopt;
    return DarfKey{*ref, QueryDarf->fieldValue(QStringLiteral("CREC_EMP")).toString().trimmed(),
                   QueryDarf->fieldValue(QStringLiteral("CCOD_EMP")).toInt(),
                   QueryDarf->fieldValue(QStringLiteral("CTIP_IMP")).toString().trimmed()};
}

void TFormMovParametrosReceita::alteraPagamento()
{
    const std::optional<DarfKey> linha = linhaAtual();
    if (!linha)
        return;
    // The old position is read before the dialog, because the new one is derived from it.
    const QString posicaoAntes = QueryDarf->fieldValue(QStringLiteral("CPOS_IMP")).toString();
    if (!TFormDlgAlterarDataPagto::executa(*QueryDarf, this)) {
        // The dialog restores the row on Cancelar. If the grid was already in edit before the
        // dialog, that edit is cancelled here as well.
        if (QueryDarf->isEditing())
            QueryDarf->cancel();
        return;
    }
    const QDate pagamento = QueryDarf->fieldValue(QStringLiteral("DDAT_PAG")).toDate();
    // A refused date leaves the dialog's edit open, so cancel drops the new date, interest and
    // fine together.
    if (const std::optional<QString> recusa = m_calculo.confereDataPagamento(linha->codigo, pagamento)) {
        MsgAtencao(*recusa);
        QueryDarf->cancel();
        return;
    }
    // DarfNormal gives the position after payment; the row is then posted and the cursor moves to
    // the next DARF.
    QueryDarf->setFieldValue(QStringLiteral("CPOS_IMP"), DarfNormal::posicaoAposPagamento(posicaoAntes));
    QueryDarf->post();
    QueryDarf->next();
}

void TFormMovParametrosReceita::informaDeducao()
{
    const std::optional<DarfKey> linha = linhaAtual();
    if (!linha)
        return;
    if (!TFormDlgInformarDeducao::executa(*QueryDarf, this)) {
        if (QueryDarf->isEditing())
            QueryDarf->cancel();
        return;
    }
    {
        // The row's post and the deduction record share one transaction, and commit runs only
        // after both return.
        Transaction tx(QueryDarf->database());
        QueryDarf->post();
        m_calculo.registraDeducao(*linha, QueryDarf->fieldValue(QStringLiteral("NDED_IMP")).toDouble(),
                                  QueryDarf->fieldValue(QStringLiteral("CHIS_DED")).toString());
        tx.commit();
    }
    QueryDarf->next();
}

void TFormMovParametrosReceita::cancelaCalculo()
{
    const std::optional<DarfKey> linha = linhaAtual();
    if (!linha)
        return;
    // The row's tax code must still exist among the loaded codes; the message points at the code
    // box.
    if (!m_calculo.codigo(linha->codigo)) {
        paraEm(EditCodigo, QStringLiteral("Código não encontrado no cadastro!"));
        return;
    }
    m_calculo.cancelaCalculo(*linha);
    recarregaGrade();
}

void TFormMovParametrosReceita::marcaImpresso()
{
    const std::optional<DarfKey> linha = linhaAtual();
    // Only a row whose position is blank ("Pronto!") can be marked printed.
    if (!linha || !QueryDarf->fieldValue(QStringLiteral("CPOS_IMP")).toString().trimmed().isEmpty())
        return;
    // The next row number is taken before the reload. After recarregaGrade restores the old row,
    // the cursor moves one down, or stays put on the last row.
    const int proxima = QueryDarf->recNo() + 1;
    m_calculo.marcaImpresso(*linha);
    recarregaGrade();
    if (proxima < QueryDarf->recordCount())
        QueryDarf->setRecNo(proxima);
}

void TFormMovParametrosReceita::reImprimeAPartirDoCursor()
{
    if (!linhaAtual())
        return;
    QList<DarfKey> impressos;
    const int cpos = QueryDarf->fieldByName(QStringLiteral("CPOS_IMP"))->index();
    // Walks from the cursor to the end and collects only rows whose CPOS_IMP is "N", the ones
    // shown as "Impresso!"; rows above the cursor are left alone.
    for (int row = QueryDarf->recNo(); row < QueryDarf->recordCount(); ++row) {
        if (QueryDarf->valueAt(row, cpos).toString().trimmed() != QLatin1String("N"))
            continue;
        const auto valor = [&](const char *campo) {
            return QueryDarf->valueAt(row, QueryDarf->fieldByName(QLatin1String(campo))->index());
        };
        impressos.append({RefMonth::fromText(valor("CMES_REF").toString()), valor("CREC_EMP").toString().trimmed(),
                          valor("CCOD_EMP").toInt(), valor("CTIP_IMP").toString().trimmed()});
    }
    // m_calculo reopens the collected rows, which may be none, and the grid is reloaded
    // afterwards.
    m_calculo.reabreImpressos(impressos);
    recarregaGrade();
}

void TFormMovParametrosReceita::marcaTodos(bool marcado)
{
    for (int i = 0; i < CheckListBoxEmpresas->count(); ++i)
        CheckListBoxEmpresas->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void TFormMovParametrosReceita::configuraImpressora()
{
    ui().printerSetup(report::reportPrinter(), this);
}

void TFormMovParametrosReceita::relacaoEmpresas()
{
    // Both reports take the grid's code, so they do nothing until a known code has loaded the
    // grid.
    const CodigoReceita *cod = m_calculo.codigo(m_codigoGrade);
    if (!cod)
        return;
    // A read-only query local to this report, with the grid's code as CCOD_REC. The report's
    // subtitle is the code and description joined by "-".
    DataSet empresas(QSqlDatabase::database());
    empresas.setSql(DarfNormal::sqlEmpresas());
    empresas.setReadOnly(true);
    empresas.setParam(QStringLiteral("CCOD_REC"), cod->codigo);
    describeField(empresas, QStringLiteral("CCOD_REC"), {QStringLiteral("Cód Trib")});
    describeField(empresas, QStringLiteral("CCOD_EMP"), {QStringLiteral("Cód Emp")});
    describeField(empresas, QStringLiteral("CNOME"), {QStringLiteral("Empresa")});
    describeField(empresas, QStringLiteral("QTD"), {QStringLiteral("Qtd")});
    TFormDlgRel dlg(this);
    dlg.Imprimir(&empresas, QStringLiteral("Relação de Empresas"), cod->codigo + QLatin1Char('-') + cod->descricao);
}

void TFormMovParametrosReceita::relacaoImpostos()
{
    const CodigoReceita *cod = m_calculo.codigo(m_codigoGrade);
    if (!cod)
        return;
    TFormDlgRel dlg(this);
    // Prints the grid's own query, subtitled with the code, its description and the grid's
    // reference.
    dlg.Imprimir(QueryDarf, QStringLiteral("Relação de Impostos Calculados"),
                 cod->codigo + QLatin1Char('-') + cod->descricao + QLatin1Char('/') + m_referenciaGrade);
}

} // namespace quintor
