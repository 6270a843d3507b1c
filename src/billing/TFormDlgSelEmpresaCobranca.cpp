/*
 * Asks for a client code and a reference month, then opens the client's billing window for that
 * month modally. confirma checks that the code names an active client and that RefMonth accepts
 * the month, and on either failure warns and moves focus to the bad field. When the billing window
 * closes it is destroyed and the code is selected again, ready for the next client. Each time the
 * dialog is shown, the reference is reset to the server's current month.
 */
#include "billing/TFormDlgSelEmpresaCobranca.h"

#include "billing/TFormMovLancamentoCobranca.h"
#include "clients/CaixaCodigoCliente.h"
#include "clients/TFormDlgPesqClientes.h"
#include "core/BrFormat.h"
#include "db/Database.h"
#include "db/RefMonth.h"
#include "db/ServerClock.h"
#include "db/TdmDB.h"
#include "framework/DialogParts.h"
#include "framework/EditMask.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"
#include "framework/WaitCursor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace quintor {

QString TFormDlgSelEmpresaCobranca::msgClienteNaoEncontrado()
{
    return QStringLiteral("Cliente não foi encontrado no cadastro!");
}

TFormDlgSelEmpresaCobranca::TFormDlgSelEmpresaCobranca(TdmDB &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FormDlgSelEmpresaCobranca"));
    setWindowTitle(QStringLiteral("Selecionar Cliente"));

    auto *principal = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    EditCodigo = new QLineEdit(this);
    EditCodigo->setObjectName(QStringLiteral("EditCodigo"));
    preparaCaixaCodigoCliente(EditCodigo, dm.database());
    SpeedButtonPesquisa = new QToolButton(this);
    SpeedButtonPesquisa->setObjectName(QStringLiteral("SpeedButtonPesquisa"));
    SpeedButtonPesquisa->setText(QStringLiteral("..."));
    SpeedButtonPesquisa->setToolTip(QStringLiteral("Pesquisar Cliente"));
    // The search button takes no focus, so Tab goes straight from the code to the reference.
    SpeedButtonPesquisa->setFocusPolicy(Qt::NoFocus);
    MaskEditReferencia = new QLineEdit(this);
    MaskEditReferencia->setObjectName(QStringLiteral("MaskEditReferencia"));
    applyEditMask(MaskEditReferencia, QStringLiteral("99/9999;1;_"));

    auto *rotuloCodigo = new QLabel(QStringLiteral("Código"), this);
    rotuloCodigo->setBuddy(EditCodigo);
    auto *rotuloReferencia = new QLabel(QStringLiteral("Referência"), this);
    rotuloReferencia->setBuddy(MaskEditReferencia);
    grade->addWidget(rotuloCodigo, 0, 0);
    grade->addWidget(EditCodigo, 0, 1);
    grade->addWidget(SpeedButtonPesquisa, 0, 2);
    grade->addWidget(rotuloReferencia, 1, 0);
    grade->addWidget(MaskEditReferencia, 1, 1);
    grade->setColumnStretch(3, 1);
    principal->addLayout(grade);
    principal->addLayout(okCancelRow(this, BitBtnOK, BitBtnCancelar, QStringLiteral("OK"), QStringLiteral("Cancelar")));

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormDlgSelEmpresaCobranca::confirma);
    connect(SpeedButtonPesquisa, &QToolButton::clicked, this, &TFormDlgSelEmpresaCobranca::pesquisaCliente);
}

TFormDlgSelEmpresaCobranca::~TFormDlgSelEmpresaCobranca() = default;

void TFormDlgSelEmpresaCobranca::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The server's date is used, not the local clock: a server date in March 2024 shows "03/2024".
    MaskEditReferencia->setText(formatDate(QStringLiteral("mm/yyyy"), ServerClock::today(m_dm.database())));
    EditCodigo->setFocus();
}

void TFormDlgSelEmpresaCobranca::pesquisaCliente()
{
    if (const std::optional<int> codigo = TFormDlgPesqClientes::escolheCliente(this))
        EditCodigo->setText(QString::number(*codigo));
}

std::optional<int> TFormDlgSelEmpresaCobranca::clienteAtivo() const
{
    bool ok = false;
    // An empty or non-numeric code is treated like an unknown client and gets the same message.
    const int codigo = EditCodigo->text().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    QSqlQuery q(m_dm.database());
    // Only clients with CSITUACAO 'A' count, so an inactive client is reported as not found.
    runStatement(q, QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE CCODREDUZIDO = ? AND CSITUACAO = 'A'"), {codigo});
    if (!q.next() || q.value(0).toInt() == 0)
        return std::nullopt;
    return codigo;
}

void TFormDlgSelEmpresaCobranca::voltaAoCodigo()
{
    EditCodigo->setFocus();
    EditCodigo->selectAll();
}

void TFormDlgSelEmpresaCobranca::confirma()
{
    const std::optional<int> cliente = clienteAtivo();
    if (!cliente) {
        MsgAtencao(msgClienteNaoEncontrado());
        voltaAoCodigo();
        return;
    }
    QString erro;
    // The error text comes from RefMonth::parse and is shown as it is.
    const std::optional<RefMonth> referencia = RefMonth::parse(MaskEditReferencia->text(), &erro);
    if (!referencia) {
        MsgAtencao(erro);
        MaskEditReferencia->setFocus();
        MaskEditReferencia->selectAll();
        return;
    }
    std::unique_ptr<TFormMovLancamentoCobranca> janela;
    {
        // The wait cursor covers only building the billing window, not the time it is open.
        WaitCursor busy;
        janela = std::make_unique<TFormMovLancamentoCobranca>(m_dm, *cliente, *referencia, this);
    }
    ui().execDialog(*janela);
    // The billing window is destroyed as soon as it closes, before focus returns to the code.
    janela.reset();
    voltaAoCodigo();
}

} // namespace quintor
