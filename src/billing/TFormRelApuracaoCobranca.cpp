#include "billing/TFormRelApuracaoCobranca.h"

#include "billing/BillingReconciliation.h"

namespace quintor {

using namespace report;

namespace {

constexpr qreal kCodigo = 34;
constexpr qreal kNome = 150;
constexpr qreal kValor = 40;
constexpr qreal kSaldo = 60;

}  // namespace

TFormRelApuracaoCobranca::TFormRelApuracaoCobranca(const QSqlDatabase &db, const ReportOffice &office)
    : ReconciliationYearReport(db, office)
{
    report().pageSetup().paper = QPageSize::Legal;
    report().pageSetup().orientation = QPageLayout::Landscape;
    setTitulo(QStringLiteral("Relatório de Apuração Cobrança"));

    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(6.5);
    QFont negrito = fonte;
    negrito.setBold(true);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;
    const QString mascara = QStringLiteral("0.00");

    ReportBand &cab = *ColumnHeaderBand;
    cab.setHeight(26);
    ReportBand &det = *DetailBand;
    det.setHeight(12);
    cab.addLabel(QStringLiteral("Cód."), {0, 13, kCodigo - 2, 12}).setFont(negrito).setAlignment(direita);
    cab.addLabel(QStringLiteral("Nome Cliente"), {kCodigo + 2, 13, kNome - 4, 12}).setFont(negrito);
    det.addField(QStringLiteral("CCODREDUZIDO"), {0, 0, kCodigo - 2, 12}).setFont(fonte).setAlignment(direita);
    det.addField(QStringLiteral("CNOME"), {kCodigo + 2, 0, kNome - 4, 12})
        .setFont(fonte)
        .setName(QStringLiteral("CNOME"));
    qreal x = kCodigo + kNome;
    const QStringList meses = BillingReconciliation::monthNames();
    const QStringList sufixos = BillingReconciliation::monthSuffixes();
    for (int m = 0; m < 12; ++m) {
        cab.addLabel(meses.at(m), {x, 0, 2 * kValor, 12}).setFont(negrito).setAlignment(centro);
        cab.addLabel(QStringLiteral("Débito"), {x, 13, kValor - 2, 12}).setFont(negrito).setAlignment(direita);
        cab.addLabel(QStringLiteral("Crédito"), {x + kValor, 13, kValor - 2, 12})
            .setFont(negrito)
            .setAlignment(direita);
        for (const char *prefixo : {"NDEB_", "NCRE_"}) {
            const QString campo = QLatin1String(prefixo) + sufixos.at(m);
            det.addField(campo, {x, 0, kValor - 2, 12})
                .setMask(mascara)
                .setFont(fonte)
                .setAlignment(direita)
                .setName(campo);
            x += kValor;
        }
    }
    cab.addLabel(QStringLiteral("Saldo Final"), {x, 13, kSaldo - 2, 12}).setFont(negrito).setAlignment(direita);
    det.addField(QStringLiteral("NSALDO_FINAL"), {x, 0, kSaldo - 2, 12})
        .setMask(mascara)
        .setFont(fonte)
        .setAlignment(direita)
        .setName(QStringLiteral("NSALDO_FINAL"));
    ReportBand &total = report().band(BandType::Summary);
    total.setName(QStringLiteral("SummaryBand")).setHeight(16);
    total.addHLine(x, 1, kSaldo - 2);
    total.addSum(QStringLiteral("NSALDO_FINAL"), {x, 3, kSaldo - 2, 12}, AggregateScope::Report)
        .setMask(mascara)
        .setFont(negrito)
        .setAlignment(direita)
        .setName(QStringLiteral("QRExprTotal"));
}

TFormRelApuracaoCobranca::~TFormRelApuracaoCobranca() = default;

}  // namespace quintor
