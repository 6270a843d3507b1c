/*
 * Runs the billing reconciliation dialog. The constructor builds the month/year box, the client
 * drop-down, a progress bar and a grid of buttons. It then puts the current month from ServerClock
 * in the box and loads the clients. Each action reads the year through anoInformado, which only
 * checks it, or anoCalculado, which also requires BillingReconciliation's computed year to match.
 * "Calcular" recomputes the table, and the others fill a report under a wait cursor and preview
 * it. "Em Aberto No Mês" checks the full month and year itself, and "Conta Corrente" also passes
 * the chosen client.
 */
#include "billing/TFormDlgApuracaoCobranca.h"

#include "billing/BillingReconciliation.h"
#include "billing/CurrentAccount.h"
#include "billing/MonthDebtors.h"
#include "billing/TFormRelApuracaoCobranca.h"
#include "billing/TFormRelApuracaoCobrancaSaldos.h"
#include "billing/TFormRelClientesDebito.h"
#include "billing/TFormRelContaCobranca.h"
#include "db/Database.h"
#include "db/RefMonth.h"
#include "db/ServerClock.h"
#include "db/SqlDialect.h"
#include "framework/EditMask.h"
#include "framework/Mensagens.h"
#include "framework/WaitCursor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace quintor {

namespace {

// The same mask is applied to the box and used to read it back in textoMesAno.
const QString kMascaraMesAno = QStringLiteral("99/9999;0; ");

QSqlDatabase banco()
{
    // The application's default connection; every query and report here runs on it.
    return QSqlDatabase::database();
}

} // namespace

QString TFormDlgApuracaoCobranca::sqlClientes()
{
    const SqlDialect &d = SqlDialect::of(banco());
    // The concatenation and cast come from the dialect of that connection, so client 12 named LOJA
    // is listed as "12 LOJA".
    return QStringLiteral("SELECT CCODREDUZIDO, %1 AS CNOME FROM CLIENTES ORDER BY CCODREDUZIDO")
        .arg(d.concat({d.castToText(QStringLiteral("CCODREDUZIDO")), QStringLiteral("' '"), QStringLiteral("CNOME")}));
}

QString TFormDlgApuracaoCobranca::msgAnoInvalido()
{
    return QStringLiteral("Informe em \"Mês/Ano Ref.\" um ano de quatro dígitos.");
}

QString TFormDlgApuracaoCobranca::msgMesInvalido()
{
    return QStringLiteral("Informe em \"Mês/Ano Ref.\" um mês de 01 a 12 e um ano de quatro dígitos.");
}

TFormDlgApuracaoCobranca::TFormDlgApuracaoCobranca(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDlgApuracaoCobranca"));
    setWindowTitle(QStringLiteral("Apuração da Cobrança"));
    auto *principal = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    MaskEditMesAno = new QLineEdit(this);
    MaskEditMesAno->setObjectName(QStringLiteral("MaskEditMesAno"));
    applyEditMask(MaskEditMesAno, kMascaraMesAno);
    // About nine "M" widths, enough for the masked month and year.
    MaskEditMesAno->setMaximumWidth(MaskEditMesAno->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 9);
    campos->addRow(QStringLiteral("Mês/Ano Ref."), MaskEditMesAno);
    ComboBoxCliente = new QComboBox(this);
    ComboBoxCliente->setObjectName(QStringLiteral("ComboBoxCliente"));
    ComboBoxCliente->setMinimumContentsLength(40);
    campos->addRow(QStringLiteral("Cliente"), ComboBoxCliente);
    principal->addLayout(campos);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // Starts empty; Calcular rescales it to the number of clients.
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    principal->addWidget(ProgressBar);

    auto *botoes = new QGridLayout;
    // Each button goes into the grid at the given cell and runs the given member when clicked;
    // autoDefault is off so Enter in the box clicks none of them.
    const auto botao = [this, botoes](const char *nome, const QString &texto, int linha, int coluna,
                           void (TFormDlgApuracaoCobranca::*acao)()) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b, linha, coluna);
        connect(b, &QPushButton::clicked, this, acao);
        return b;
    };
    BitBtnCalcular = botao("BitBtnCalcular", QStringLiteral("Calcular"), 0, 0, &TFormDlgApuracaoCobranca::Calcular);
    BitBtnEmitir
        = botao("BitBtnEmitir", QStringLiteral("Emitir Apuração"), 0, 1, &TFormDlgApuracaoCobranca::EmitirApuracao);
    BitBtnSaldos
        = botao("BitBtnSaldos", QStringLiteral("Emitir Saldos"), 0, 2, &TFormDlgApuracaoCobranca::EmitirSaldos);
    BitBtnContaCorrente = botao(
        "BitBtnContaCorrente", QStringLiteral("Conta Corrente"), 1, 0, &TFormDlgApuracaoCobranca::ContaCorrente);
    BitBtnEmAberto
        = botao("BitBtnEmAberto", QStringLiteral("Em Aberto No Mês"), 1, 1, &TFormDlgApuracaoCobranca::EmAbertoNoMes);
    BitBtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtnFechar->setObjectName(QStringLiteral("BitBtnFechar"));
    BitBtnFechar->setAutoDefault(false);
    botoes->addWidget(BitBtnFechar, 1, 2);
    connect(BitBtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    principal->addLayout(botoes);

    MaskEditMesAno->setText(RefMonth::ofDate(ServerClock::today(banco())).compact());
    preencheClientes();
}

TFormDlgApuracaoCobranca::~TFormDlgApuracaoCobranca() = default;

void TFormDlgApuracaoCobranca::preencheClientes()
{
    ComboBoxCliente->clear();
    // The blank first item has no data, which clienteEscolhido reads as all clients.
    ComboBoxCliente->addItem(QString());  // all clients
    QSqlQuery q(banco());
    q.setForwardOnly(true);
    runStatement(q, sqlClientes());
    while (q.next())
        ComboBoxCliente->addItem(q.value(1).toString(), q.value(0).toInt());
}

QString TFormDlgApuracaoCobranca::textoMesAno() const
{
    return maskedValue(kMascaraMesAno, MaskEditMesAno->displayText());
}

std::optional<int> TFormDlgApuracaoCobranca::clienteEscolhido() const
{
    const QVariant codigo = ComboBoxCliente->currentData();
    // Only the blank first item lacks data.
    if (!codigo.isValid())
        return std::nullopt;
    return codigo.toInt();
}

std::optional<QString> TFormDlgApuracaoCobranca::anoInformado()
{
    // Characters 2 to 5 of the digits, so "032024" gives "2024"; a partly typed box gives a
    // shorter string that isValidYear judges.
    const QString ano = textoMesAno().mid(2, 4);
    if (BillingReconciliation::isValidYear(ano))
        return ano;
    MsgAtencao(msgAnoInvalido());
    MaskEditMesAno->setFocus();
    return std::nullopt;
}

std::optional<QString> TFormDlgApuracaoCobranca::anoCalculado()
{
    const std::optional<QString> ano = anoInformado();
    if (!ano)
        return std::nullopt;
    const QString calculado = BillingReconciliation(banco()).computedYear();
    // The reports read the table computed last, so a typed year that differs from it is refused
    // with msgOutroAno's text.
    if (calculado == *ano)
        return ano;
    MsgAtencao(BillingReconciliation::msgOutroAno(*ano, calculado));
    return std::nullopt;
}

void TFormDlgApuracaoCobranca::Calcular()
{
    const std::optional<QString> ano = anoInformado();
    if (!ano)
        return;
    WaitCursor busy;
    ProgressBar->setValue(0);
    // compute returns the number of clients processed.
    const int clientes = BillingReconciliation(banco()).compute(*ano);
    // With zero clients the range stays 0..1, because a 0..0 range would make Qt show a busy
    // indicator instead of a full bar.
    ProgressBar->setRange(0, qMax(1, clientes));
    ProgressBar->setValue(ProgressBar->maximum());
}

void TFormDlgApuracaoCobranca::EmitirApuracao()
{
    const std::optional<QString> ano = anoCalculado();
    if (!ano)
        return;
    // The report object outlives the wait cursor: only the loading runs under it, and the cursor
    // is restored before Preview.
    TFormRelApuracaoCobranca relatorio(banco());
    {
        WaitCursor busy;
        relatorio.abre(*ano);
    }
    relatorio.Preview(this);
}

void TFormDlgApuracaoCobranca::EmitirSaldos()
{
    const std::optional<QString> ano = anoCalculado();
    if (!ano)
        return;
    TFormRelApuracaoCobrancaSaldos relatorio(banco());
    {
        WaitCursor busy;
        relatorio.abre(*ano);
    }
    relatorio.Preview(this);
}

void TFormDlgApuracaoCobranca::ContaCorrente()
{
    // "Conta Corrente" needs only a valid year, not a table computed for it.
    const std::optional<QString> ano = anoInformado();
    if (!ano)
        return;
    TFormRelContaCobranca relatorio;
    {
        WaitCursor busy;
        // The lines are for the year, limited to the chosen client, or for all clients when the
        // blank item is chosen.
        relatorio.carrega(*ano, CurrentAccount(banco()).lines(*ano, clienteEscolhido()));
    }
    relatorio.Preview(this);
}

void TFormDlgApuracaoCobranca::EmAbertoNoMes()
{
    const QString texto = textoMesAno();
    // "032024" becomes "03/2024" for parsing.
    const std::optional<RefMonth> mes = RefMonth::parse(texto.left(2) + QLatin1Char('/') + texto.mid(2));
    // The length test rejects a partly typed box even when its start parses.
    if (texto.size() != 6 || !mes) {
        MsgAtencao(msgMesInvalido());
        MaskEditMesAno->setFocus();
        return;
    }
    TFormRelClientesDebito relatorio;
    {
        WaitCursor busy;
        // The report is headed with the digits as typed, while MonthDebtors gets the month in its
        // slashed form.
        relatorio.carrega(texto, MonthDebtors(banco()).list(mes->slashed()));
    }
    relatorio.Preview(this);
}

} // namespace quintor
