/*
 * Shows and edits more columns of the client register's current record in a dialog whose controls
 * all write straight into the register's query passed to the constructor. The constructor builds
 * every control through small local factories that bind each one to that query and name it after
 * its column. The OK button first moves any pending typing into the record and checks the due day,
 * so the register gets a record it can save. The dialog never posts or cancels the record itself.
 */
#include "clients/TFormCadClientesCompl.h"

#include "clients/TFormCadCliRegras.h"
#include "db/DataSet.h"
#include "framework/DBCheckBox.h"
#include "framework/DBEdit.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBMemo.h"
#include "framework/DBRadioGroup.h"
#include "framework/Mensagens.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quintor {

namespace {

// Turns UTF-8 literals into a QStringList, so accented captions such as "Não" come out right.
QStringList textos(std::initializer_list<const char *> l)
{
    QStringList r;
    for (const char *t : l)
        r << QString::fromUtf8(t);
    return r;
}

} // namespace

// Captions of the federal group. Each item pairs by position with valoresFederal(), so the two
// lists must stay the same length and in step.
QStringList TFormCadClientesCompl::itensFederal()
{
    return textos({"ME", "EPP", "Lucro Presumido", "Lucro Real-Estimativa/Anual", "Lucro Real-Trimestral",
                   "Lucro Real-Suspensão", "Lucro Real", "Simples Nacional", "Inativa"});
}
// Stored codes for the federal items: "Lucro Presumido", the third caption, is written as "3", and
// "Simples Nacional" as "8".
QStringList TFormCadClientesCompl::valoresFederal() { return textos({"1", "2", "3", "4", "5", "6", "7", "8", "9"}); }
// Ten captions, paired by position with the ten codes of valoresEstadual().
QStringList TFormCadClientesCompl::itensEstadual()
{
    return textos({"Normal", "Especial", "Substituição", "Outros", "Microempresa", "Órgão Público", "EPP",
                   "Substituição Interna", "Não Contribuinte", "Simples Nacional"});
}
// The codes are not in sequence: "Substituição Interna" is stored as "0", "Não Contribuinte" as
// "X" and "Simples Nacional" as "Z".
QStringList TFormCadClientesCompl::valoresEstadual()
{
    return textos({"1", "3", "5", "6", "7", "8", "9", "0", "X", "Z"});
}
// Three captions, paired with the codes "1" to "3" in valoresMunicipal().
QStringList TFormCadClientesCompl::itensMunicipal() { return textos({"Normal", "Estimado", "Não Contribuinte"}); }
QStringList TFormCadClientesCompl::valoresMunicipal() { return textos({"1", "2", "3"}); }

// The dialog keeps `clientes` without owning it; every control reads and writes its current
// record.
TFormCadClientesCompl::TFormCadClientesCompl(DataSet *clientes, QWidget *parent)
    : QDialog(parent), m_clientes(clientes)
{
    setObjectName(QStringLiteral("FormCadClientesCompl"));
    setWindowTitle(QStringLiteral("Clientes - Dados Complementares"));
    auto *principal = new QVBoxLayout(this);

    // The name sits above PanelDados, so setDadosEditaveis never disables it.
    DBEditNome = new DBEdit(this);
    DBEditNome->setObjectName(QStringLiteral("DBEditNome"));
    DBEditNome->setDataSet(clientes);
    DBEditNome->setDataField(QStringLiteral("CNOME"));
    DBEditNome->setReadOnly(true);
    DBEditNome->setFocusPolicy(Qt::NoFocus);
    principal->addWidget(DBEditNome);
    // The name is shown, never edited here (the edit would open up while the record is edited).
    connect(clientes, &DataSet::stateChanged, DBEditNome, [this] { DBEditNome->setReadOnly(true); });

    // Every editable control lives under this panel, so disabling it in setDadosEditaveis locks
    // them all at once.
    PanelDados = new QWidget(this);
    PanelDados->setObjectName(QStringLiteral("PanelDados"));
    principal->addWidget(PanelDados, 1);
    auto *grid = new QGridLayout(PanelDados);
    grid->setContentsMargins(0, 0, 0, 0);

    // Builds an edit bound to one column of m_clientes and names it "DBEdit" plus the column, for
    // example "DBEditNCAPITAL_SOCIAL".
    auto edit = [this](const char *campo, DBEdit::CharCase caixa = DBEdit::Normal) {
        auto *e = new DBEdit(PanelDados);
        e->setObjectName(QStringLiteral("DBEdit") + QLatin1String(campo));
        e->setDataSet(m_clientes);
        e->setDataField(QLatin1String(campo));
        e->setCharCase(caixa);
        return e;
    };
    // Wraps a control in a small column with its caption above it; the label is set as the
    // control's buddy.
    auto rotulado = [this](const QString &rotulo, QWidget *controle) {
        auto *w = new QWidget(PanelDados);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(rotulo, w);
        label->setBuddy(controle);
        l->addWidget(label);
        l->addWidget(controle);
        return w;
    };
    // Builds a radio group bound to one column; item i is stored as valores[i], so both lists need
    // the same length.
    auto radio = [this](const QString &titulo, const char *campo, const QStringList &itens, const QStringList &valores,
                        int colunas) {
        auto *g = new DBRadioGroup(titulo, PanelDados);
        g->setObjectName(QStringLiteral("DBRadioGroup") + QLatin1String(campo));
        g->setItems(itens);
        g->setValues(valores);
        g->setColumns(colunas);
        g->setDataSet(m_clientes);
        g->setDataField(QLatin1String(campo));
        return g;
    };
    // Builds a check box bound to one column that writes "S" or "N" instead of a boolean.
    auto check = [this](const char *texto, const char *campo) {
        auto *c = new DBCheckBox(QString::fromUtf8(texto), PanelDados);
        c->setObjectName(QStringLiteral("DBCheckBox") + QLatin1String(campo));
        c->setDataSet(m_clientes);
        c->setDataField(QLatin1String(campo));
        c->setValues(QStringLiteral("S"), QStringLiteral("N"));
        return c;
    };
    // Builds a union row: an upper-case code edit and a look-up combo on the matching look-up
    // field. It hands both controls back through the reference parameters, which fill the member
    // pointers. It captures by reference because it calls the `edit` factory.
    auto sindicato = [&](const char *campoCodigo, const char *campoLookup, DBEdit *&codigo,
                         DBLookupComboBox *&nome) {
        auto *w = new QWidget(PanelDados);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        codigo = edit(campoCodigo, DBEdit::UpperCase);
        // About five wide characters fit, enough for a short code, and the combo takes the rest of
        // the row.
        codigo->setMaximumWidth(codigo->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 5);
        nome = new DBLookupComboBox(w);
        nome->setObjectName(QStringLiteral("DBLookupComboBox") + QLatin1String(campoLookup));
        nome->setDataSet(m_clientes);
        nome->setDataField(QLatin1String(campoLookup));
        l->addWidget(codigo);
        l->addWidget(nome, 1);
        return w;
    };

    // Row 0: activity codes, capital and partners.
    grid->addWidget(rotulado(QStringLiteral("CAE Principal"), edit("CATIVIDADE_ECONOMICA")), 0, 0);
    grid->addWidget(rotulado(QString::fromUtf8("CAE Secundária"), edit("CCOD_ATIVIDADE_ECONOMICA")), 0, 1);
    DBEditCapital = edit("NCAPITAL_SOCIAL");
    grid->addWidget(rotulado(QStringLiteral("Capital Social"), DBEditCapital), 0, 2);
    DBEditQuantSocios = edit("NQUANTIDADE_SOCIOS");
    grid->addWidget(rotulado(QString::fromUtf8("Quant. de Sócios"), DBEditQuantSocios), 0, 3);

    // Row 1: systems and their notes.
    auto *sistemas = new QGroupBox(QString::fromUtf8("Sistemas / Observações Importantes"), PanelDados);
    auto *sl = new QGridLayout(sistemas);
    // One row per department: caption, "S"/"N" flag column and notes column.
    const std::tuple<const char *, const char *, const char *> deptos[] = {
        {"Contábil", "CCONTABIL", "COBS_CONTABIL"},
        {"Fiscal", "CFISCAL", "COBS_FISCAL"},
        {"Pessoal", "CPESSOAL", "COBS_PESSOAL"}};
    int r = 0;
    for (const auto &[texto, flag, obs] : deptos) {
        auto *c = check(texto, flag);
        // The factories parent to PanelDados; these are moved under the group box so they sit
        // inside its frame.
        c->setParent(sistemas);
        auto *e = edit(obs);
        e->setParent(sistemas);
        sl->addWidget(c, r, 0);
        sl->addWidget(e, r, 1);
        ++r;
    }
    grid->addWidget(sistemas, 1, 0, 1, 4);

    // Row 2: tax categories.
    DBRadioGroupFederal = radio(QString::fromUtf8("Âmbito Federal"), "CTIPO_FEDERAL", itensFederal(), valoresFederal(), 1);
    DBRadioGroupEstadual = radio(QString::fromUtf8("Âmbito Estadual"), "CTIPO_ESTADUAL", itensEstadual(),
                                 valoresEstadual(), 1);
    DBRadioGroupMunicipal = radio(QString::fromUtf8("Âmbito Municipal"), "CTIPO_MUNICIPAL", itensMunicipal(),
                                  valoresMunicipal(), 1);
    grid->addWidget(DBRadioGroupFederal, 2, 0);
    grid->addWidget(DBRadioGroupEstadual, 2, 1);
    // The municipal group and the tax annex memo share the last two grid columns, stacked
    // vertically.
    auto *municipalEAnexo = new QWidget(PanelDados);
    auto *ml = new QVBoxLayout(municipalEAnexo);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(DBRadioGroupMunicipal);
    auto *anexo = new DBMemo(PanelDados);
    anexo->setObjectName(QStringLiteral("DBMemoCOBSSIMPLES"));
    anexo->setDataSet(m_clientes);
    anexo->setDataField(QStringLiteral("COBSSIMPLES"));
    // The scroll bar is always shown, so a long annex is visibly scrollable even before it
    // overflows.
    anexo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ml->addWidget(rotulado(QString::fromUtf8("Anexo de Tributação"), anexo), 1);
    grid->addWidget(municipalEAnexo, 2, 2, 1, 2);

    // Row 3: situation and billing flags.
    DBRadioGroupSituacao = radio(QString::fromUtf8("Situação"), "CSITUACAO", textos({"Ativa", "Inativa"}),
                                 textos({"A", "I"}), 2);
    DBRadioGroupNota = radio(QString::fromUtf8("Emite Nota Serviço"), "CEMITE_NOTA", textos({"Sim", "Não"}),
                             textos({"S", "N"}), 2);
    DBRadioGroupBoleto = radio(QString::fromUtf8("Emite Boleto Bancário"), "CEMITE_BOLETO", textos({"Sim", "Não"}),
                               textos({"S", "N"}), 2);
    grid->addWidget(DBRadioGroupSituacao, 3, 0);
    grid->addWidget(DBRadioGroupNota, 3, 1);
    grid->addWidget(DBRadioGroupBoleto, 3, 2);

    // Row 4: UFIR, due day, licence dates.
    grid->addWidget(rotulado(QStringLiteral("Quant.Ufir"), edit("NQUANTIDADE_UFIR")), 4, 0);
    DBEditDiaVencimento = edit("CDIA_VENCIMENTO");
    grid->addWidget(rotulado(QStringLiteral("Dia Venc."), DBEditDiaVencimento), 4, 1);
    auto *alvara = edit("DVECTOALVARA");
    // Both licence dates use the shared date mask from the client rules.
    alvara->setEditMask(QString::fromLatin1(cliente::kMascaraData));
    grid->addWidget(rotulado(QString::fromUtf8("Vecto.Alvará"), alvara), 4, 2);
    auto *sanitario = edit("DVECTOREGSAN");
    sanitario->setEditMask(QString::fromLatin1(cliente::kMascaraData));
    grid->addWidget(rotulado(QString::fromUtf8("Vecto.Reg.Sanitário"), sanitario), 4, 3);

    // Row 5: notes; rows 6-7: unions.
    grid->addWidget(rotulado(QString::fromUtf8("Outras Informações"), edit("COBSERVACOES", DBEdit::UpperCase)), 5, 0,
                    1, 4);
    // The code column and the look-up field shown by the combo are given in pairs; swapping them
    // would bind the combo to the code column.
    grid->addWidget(rotulado(QStringLiteral("Sindicato Laboral"),
                             sindicato("CODIGO_SINDICATO", "upSindicato", DBEditSindicato, DBLookupComboBoxSindicato)),
                    6, 0, 1, 2);
    grid->addWidget(check("Contribuição Sindical Laboral", "CLABORAL"), 6, 2, 1, 2);
    grid->addWidget(rotulado(QStringLiteral("Sindicato Patronal"),
                             sindicato("SINDICATO_PATRONAL", "upSindicatoPatronal", DBEditSindicatoPatronal,
                                       DBLookupComboBoxSindicatoPatronal)),
                    7, 0, 1, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    // The checks run only while the record is being edited. When browsing, OK simply closes the
    // dialog.
    connect(ok, &QPushButton::clicked, this, [this] {
        // What is typed in the control that still has the focus goes into the record.
        if (m_clientes->isEditing()) {
            // Must come before the check, or a day typed but still in the focused edit would not
            // yet be in fieldValue.
            m_clientes->updateRecord();
            // A day outside 1 to 31, for example 32, keeps the dialog open with the cursor on the
            // day; a NULL day passes.
            if (!cliente::diaVencimentoValido(m_clientes->fieldValue(QStringLiteral("CDIA_VENCIMENTO")))) {
                MsgAtencao(cliente::msgDiaVencimento());
                DBEditDiaVencimento->setFocus();
                DBEditDiaVencimento->selectAll();
                return;
            }
        }
        // Accepting leaves the record in its current state; saving or cancelling it is up to the
        // register.
        accept();
    });
    botoes->addWidget(ok);
    principal->addLayout(botoes);
}

// Enables or disables every control on the data panel together; the name edit and OK button stay
// as they are.
void TFormCadClientesCompl::setDadosEditaveis(bool editaveis)
{
    PanelDados->setEnabled(editaveis);
}

} // namespace quintor
