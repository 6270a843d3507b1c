#include "billing/TFormRelApuracaoCobrancaSaldos.h"

#include "billing/BillingReconciliation.h"

namespace quintor {

using namespace report;

namespace {

constexpr qreal kCodigo = 34;
constexpr qreal kNome = 150;
constexpr qreal kValor = 56;
constexpr qreal kSaldo = 66;

}  // namespace

TFormRelApuracaoCobrancaSaldos::TFormRelApuracaoCobrancaSaldos(const QSqlDatabase &db, const ReportOffice &office)
    : ReconciliationYearReport(db, office)
{
    report().pageSetup().orientation = QPageLayout::Landscape;
    setTitulo(QStringLiteral("Apuração da Cobrança (Saldos)"));

    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(7);
    QFont negrito = fonte;
    negrito.setBold(true);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const QString mascara = QStringLiteral("#,##0.00");

    ReportBand &cab = *ColumnHeaderBand;
    ReportBand &det = *DetailBand;
    det.setHeight(12);
    cab.addLabel(QStringLiteral("Cód."), {0, 0, kCodigo - 2, 12}).setFont(negrito).setAlignment(direita);
    cab.addLabel(QStringLiteral("Nome Cliente"), {kCodigo + 2, 0, kNome - 4, 12}).setFont(negrito);
    det.addField(QStringLiteral("CCODREDUZIDO"), {0, 0, kCodigo - 2, 12}).setFont(fonte).setAlignment(direita);
    det.addField(QStringLiteral("CNOME"), {kCodigo + 2, 0, kNome - 4, 12})
        .setFont(fonte)
        .setName(QStringLiteral("CNOME"));
    qreal x = kCodigo + kNome;
    const QStringList meses = BillingReconciliation::monthNames();
    const QStringList sufixos = BillingReconciliation::monthSuffixes();
    for (int m = 0; m < 12; ++m) {
        const QString campo = QStringLiteral("NSAL_") + sufixos.at(m);
        cab.addLabel(meses.at(m), {x, 0, kValor - 2, 12}).setFont(negrito).setAlignment(direita);
        det.addField(campo, {x, 0, kValor - 2, 12})
            .setMask(mascara)
            .setFont(fonte)
            .setAlignment(direita)
            .setName(campo);
        x += kValor;
    }
    cab.addLabel(QStringLiteral("Saldo Final"), {x, 0, kSaldo - 2, 12}).setFont(negrito).setAlignment(direita);
    det.addField(QStringLiteral("NSALDO_FINAL"), {x, 0, kSaldo - 2, 12})
        .setMask(mascara)
        .setFont(fonte)
        .setAlignment(direita)
        .setName(QStringLiteral("NSALDO_FINAL"));
}

TFormRelApuracaoCobrancaSaldos::~TFormRelApuracaoCobrancaSaldos() = default;

}  // namespace quintor
