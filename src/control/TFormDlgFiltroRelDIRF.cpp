/*
 * Filter dialog for the DIRF checklist. Codes typed in, or picked through the client search,
 * accumulate in a ListaDIRF that is mirrored as text in a read-only memo. Visualizar builds the
 * checklist command from that selection and the Exceto flag, and previews the report that
 * criaRelatorioElaboracao opens. The selection belongs to the dialog, so it persists across
 * previews until Limpar empties it.
 */
#include "control/TFormDlgFiltroRelDIRF.h"

#include "clients/TFormDlgPesqClientes.h"
#include "control/RelatorioControle.h"
#include "framework/Mensagens.h"
#include "framework/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quintor {

TFormDlgFiltroRelDIRF::TFormDlgFiltroRelDIRF(QWidget *parent) : TFormDlgFiltroRelPadrao(parent)
{
    setObjectName(QStringLiteral("FormDlgFiltroRelDIRF"));
    setWindowTitle(QStringLiteral("Controle de DIRF "));
    EditCodigo = new QLineEdit(PanelFiltro);
    EditCodigo->setObjectName(QStringLiteral("EditCodigo"));
    EditCodigo->setMaximumWidth(90);
    // autoDefault is off on both buttons, so neither becomes the dialog's default button when it
    // takes focus.
    BtnPesquisa = new QPushButton(QStringLiteral("..."), PanelFiltro);
    BtnPesquisa->setObjectName(QStringLiteral("BtnPesquisa"));
    BtnPesquisa->setAutoDefault(false);
    BtnPesquisa->setMaximumWidth(30);
    MemoSelecao = new QPlainTextEdit(PanelFiltro);
    MemoSelecao->setObjectName(QStringLiteral("MemoSelecao"));
    MemoSelecao->setReadOnly(true);
    BtnLimpar = new QPushButton(QStringLiteral("Limpar"), PanelFiltro);
    BtnLimpar->setObjectName(QStringLiteral("BtnLimpar"));
    BtnLimpar->setAutoDefault(false);
    CheckBoxExceto = new QCheckBox(QStringLiteral("Exceto"), PanelFiltro);
    CheckBoxExceto->setObjectName(QStringLiteral("CheckBoxExceto"));

    auto *grid = new QGridLayout(PanelFiltro);
    auto *rotulo = new QLabel(QString::fromUtf8("Código"), PanelFiltro);
    rotulo->setBuddy(EditCodigo);
    grid->addWidget(rotulo, 0, 0);
    grid->addWidget(EditCodigo, 0, 1);
    grid->addWidget(BtnPesquisa, 0, 2);
    // The memo spans all four grid columns. Column 3 is the only one that stretches, so the code
    // field and the buttons keep their own widths.
    grid->addWidget(MemoSelecao, 1, 0, 1, 4);
    grid->addWidget(BtnLimpar, 2, 0);
    grid->addWidget(CheckBoxExceto, 2, 1, 1, 2);
    grid->setColumnStretch(3, 1);

    connect(EditCodigo, &QLineEdit::returnPressed, this, &TFormDlgFiltroRelDIRF::AdicionaCodigo);
    connect(BtnPesquisa, &QPushButton::clicked, this, &TFormDlgFiltroRelDIRF::Pesquisa);
    connect(BtnLimpar, &QPushButton::clicked, this, &TFormDlgFiltroRelDIRF::Limpar);
    bind(Acao::Visualizar, [this] { Visualizar(); });
}

TFormDlgFiltroRelDIRF::~TFormDlgFiltroRelDIRF() = default;

void TFormDlgFiltroRelDIRF::showEvent(QShowEvent *event)
{
    TFormDlgFiltroRelPadrao::showEvent(event);
    // Focus moves to the code field after the base class has shown the dialog, so typing can start
    // at once.
    EditCodigo->setFocus();
}

void TFormDlgFiltroRelDIRF::AdicionaCodigo()
{
    // A refused code only raises a warning. The memo is redrawn from the selection in either case,
    // so it matches m_selecao after every attempt.
    if (m_selecao.adiciona(EditCodigo->text()) == ListaDIRF::Resultado::Recusado)
        MsgAtencao(QString::fromUtf8("Código de cliente inválido: informe apenas o número do cliente."));
    MemoSelecao->setPlainText(m_selecao.texto());
    EditCodigo->setFocus();
    // Selecting the text lets the next code replace the previous one as soon as the user types.
    EditCodigo->selectAll();
}

void TFormDlgFiltroRelDIRF::Pesquisa()
{
    // Cancelling the search yields no value and leaves the field untouched. A chosen client's code
    // only fills the field and joins the selection when Enter is pressed.
    if (const std::optional<int> codigo = TFormDlgPesqClientes::escolheCliente(this)) {
        EditCodigo->setText(QString::number(*codigo));
        EditCodigo->setFocus();
        EditCodigo->selectAll();
    }
}

void TFormDlgFiltroRelDIRF::Limpar()
{
    m_selecao.limpa();
    MemoSelecao->clear();
}

std::unique_ptr<RelatorioControle> TFormDlgFiltroRelDIRF::relatorio() const
{
    WaitCursor busy;
    // The command is built at call time from the current selection and the Exceto box.
    return criaRelatorioElaboracao(comandoDIRF(m_selecao, CheckBoxExceto->isChecked()));
}

void TFormDlgFiltroRelDIRF::Visualizar() { relatorio()->Preview(this); }

} // namespace quintor
