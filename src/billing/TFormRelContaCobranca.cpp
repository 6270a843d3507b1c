/*
 * Builds a one-page-per-client statement over a table source it owns. The constructor declares
 * thirteen fields. montaCliente makes a group on the client code whose header holds the
 * identification and column titles. The detail band prints one reference line. montaTotais fills
 * that group's footer with totals, the request text, the contact, the date and a signature rule.
 * carrega refills the rows, which must follow the field order declared here.
 */
#include "billing/TFormRelContaCobranca.h"

#include "core/BrFormat.h"
#include "report/ReportContext.h"
#include "report/ReportTableSource.h"

namespace quintor {

using namespace report;

namespace {

// Columns of the lines: description, billed, paid, open.
constexpr qreal kDescricao = 0;
// Each amount column is kValor = 120 wide, so the open column ends at 590 + 120 = 710.
constexpr qreal kServicos = 330;
constexpr qreal kPago = 460;
constexpr qreal kAberto = 590;
constexpr qreal kValor = 120;

// Trimming keeps padded values from leaving blanks in joined text such as "code - name".
QString texto(const ReportContext &ctx, const char *campo)
{
    return ctx.value(QLatin1String(campo)).toString().trimmed();
}

} // namespace

TFormRelContaCobranca::TFormRelContaCobranca(const ReportOffice &office)
    : TFormRelPadrao(office), m_linhas(std::make_unique<ReportTableSource>())
{
    const struct {
        const char *nome;
        ReportFieldType tipo;
    } campos[] = {{"CCODREDUZIDO", ReportFieldType::Integer}, {"CREFERENCIA", ReportFieldType::String},
        {"NDEBITO", ReportFieldType::Float}, {"NCREDITO", ReportFieldType::Float}, {"NABERTO", ReportFieldType::Float},
        {"CNOME", ReportFieldType::String}, {"CENDERECO", ReportFieldType::String},
        {"CBAIRRO", ReportFieldType::String}, {"CCIDADE", ReportFieldType::String}, {"CUF", ReportFieldType::String},
        {"CCEP", ReportFieldType::String}, {"CFONE", ReportFieldType::String},
        {"CCODCLIENTE", ReportFieldType::String}};
    for (const auto &c : campos)
        m_linhas->addField(QLatin1String(c.nome), c.tipo);
    setDataSource(m_linhas.get());
    setTitulo(QStringLiteral("Demonstrativo de Serviços Realizados"));
    // The column titles go with each client's identification.
    ColumnHeaderBand->setEnabled(false);
    // This must run before montaTotais, which takes the footer of the first group, the one created
    // here.
    montaCliente();
    // A 14-high band gives one reference line per row, with its fields at y 1.
    DetailBand->setHeight(14);
    DetailBand->addLabel(QStringLiteral("Assessoria/Serviços Ref:"), {kDescricao, 1, 140, 13});
    DetailBand->addField(QStringLiteral("CREFERENCIA"), {kDescricao + 142, 1, 80, 13})
        .setName(QStringLiteral("CREFERENCIA"));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const QString mascara = QStringLiteral("#,##0.00");
    for (const auto &[campo, x] :
        {std::pair {"NDEBITO", kServicos}, std::pair {"NCREDITO", kPago}, std::pair {"NABERTO", kAberto}})
        DetailBand->addField(QLatin1String(campo), {x, 1, kValor, 13})
            .setMask(mascara)
            .setAlignment(direita)
            .setName(QLatin1String(campo));
    montaTotais(office);
}

TFormRelContaCobranca::~TFormRelContaCobranca() = default;

QString TFormRelContaCobranca::linhaData(const QString &city, const QDate &date)
{
    return city + QLatin1Char(',') + formatDate(QStringLiteral("d \"de\" mmmm \"de\" yyyy"), date) + QLatin1Char('.');
}

QString TFormRelContaCobranca::linhaContato(const ReportOffice &office)
{
    // %1 receives the contact person and %2 the extension.
    return QStringLiteral("Contato: %1 - Ramal %2").arg(office.contactPerson, office.contactExtension);
}

void TFormRelContaCobranca::carrega(const QString &year, const QList<CurrentAccountLine> &lines)
{
    setSubTitulo(QStringLiteral("Ano ") + year);
    m_linhas->clearRows();
    for (const CurrentAccountLine &l : lines) {
        // When the number is blank the address is used as it is, untrimmed. Otherwise both parts
        // are trimmed and joined, so "Rua A" and " 12 " become "Rua A, 12".
        const QString endereco = l.number.trimmed().isEmpty()
            ? l.address
            : l.address.trimmed() + QStringLiteral(", ") + l.number.trimmed();
        // The values follow the field order declared in the constructor, ending with the document
        // shown under "CNPJ:".
        m_linhas->addRow({l.client, l.reference, l.billed, l.paid, l.open, l.name, endereco, l.district, l.city,
            l.state, l.postalCode, l.phone, l.document});
    }
}

void TFormRelContaCobranca::montaCliente()
{
    ReportGroup &grupo = report().addGroup(QStringLiteral("CCODREDUZIDO"));
    // Forcing a new page per group gives each client a page of its own.
    grupo.setForceNewPage(true);
    ReportBand &h = grupo.header();
    // At 112 high the header holds identification rows at y 4 to 68 and the title strip from 92 to
    // 108.
    h.setName(QStringLiteral("GroupHeaderCliente")).setHeight(112);
    QFont negrito(QStringLiteral("Arial"));
    negrito.setPointSizeF(8);
    negrito.setBold(true);
    // Every caption is bold, 60 wide and 13 high, at the position it is given.
    const auto rotulo = [&h, &negrito](const QString &text, qreal x, qreal y) {
        h.addLabel(text, {x, y, 60, 13}).setFont(negrito);
    };
    rotulo(QStringLiteral("Cliente:"), 0, 4);
    h.addExpression(
         [](const ReportContext &ctx) {
             // Produces, for example, "12 - Name", with the code and the name both trimmed.
             return texto(ctx, "CCODREDUZIDO") + QStringLiteral(" - ") + texto(ctx, "CNOME");
         },
         {62, 4, 600, 13})
        .setName(QStringLiteral("QRLabelCliente"));
    rotulo(QStringLiteral("Endereço:"), 0, 20);
    h.addField(QStringLiteral("CENDERECO"), {62, 20, 400, 13}).setName(QStringLiteral("CENDERECO"));
    rotulo(QStringLiteral("Bairro:"), 0, 36);
    h.addField(QStringLiteral("CBAIRRO"), {62, 36, 200, 13});
    rotulo(QStringLiteral("Cidade:"), 270, 36);
    h.addField(QStringLiteral("CCIDADE"), {320, 36, 180, 13});
    rotulo(QStringLiteral("UF:"), 510, 36);
    h.addField(QStringLiteral("CUF"), {535, 36, 30, 13});
    rotulo(QStringLiteral("CEP:"), 0, 52);
    h.addField(QStringLiteral("CCEP"), {62, 52, 100, 13});
    rotulo(QStringLiteral("Fone:"), 270, 52);
    h.addField(QStringLiteral("CFONE"), {320, 52, 120, 13});
    rotulo(QStringLiteral("CNPJ:"), 0, 68);
    h.addField(QStringLiteral("CCODCLIENTE"), {62, 68, 160, 13}).setName(QStringLiteral("CCODCLIENTE"));

    // The column titles, on the standard report's silver strip.
    const qreal largura = report().pageSetup().contentRect().width();
    // Fill and pen share the same colour, so the strip shows no border of its own.
    h.addShape(ShapeKind::Rectangle, {0, 92, largura, 16}).setFill(headerColor()).setPen(headerColor());
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    h.addLabel(QStringLiteral("Descrição "), {kDescricao, 94, 200, 13}).setFont(negrito);
    h.addLabel(QStringLiteral("Vr. Serviços"), {kServicos, 94, kValor, 13}).setFont(negrito).setAlignment(direita);
    h.addLabel(QStringLiteral("Pgto.Efetuado"), {kPago, 94, kValor, 13}).setFont(negrito).setAlignment(direita);
    h.addLabel(QStringLiteral("Em Aberto"), {kAberto, 94, kValor, 13}).setFont(negrito).setAlignment(direita);
}

void TFormRelContaCobranca::montaTotais(const ReportOffice &office)
{
    // Without a group created first, front() would have no element to return.
    ReportBand &f = report().groups().front()->footer();
    // At 250 high the footer holds the totals at 4, the text from 40 to 68, the contact at 90, the
    // date at 120 and the signature at 200.
    f.setName(QStringLiteral("GroupFooterCliente")).setHeight(250);
    QFont negrito(QStringLiteral("Arial"));
    negrito.setPointSizeF(8);
    negrito.setBold(true);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    const QString mascara = QStringLiteral("#,##0.00");
    // The rule runs from 330 for 710 - 330 = 380 points, over all three amount columns.
    f.addHLine(kServicos, 1, kAberto + kValor - kServicos);
    f.addLabel(QStringLiteral("TOTAIS:"), {kDescricao, 4, 100, 13}).setFont(negrito);
    for (const auto &[campo, x] :
        {std::pair {"NDEBITO", kServicos}, std::pair {"NCREDITO", kPago}, std::pair {"NABERTO", kAberto}})
        f.addSum(QLatin1String(campo), {x, 4, kValor, 13}, AggregateScope::Group)
            .setMask(mascara)
            .setFont(negrito)
            .setAlignment(direita)
            .setName(QStringLiteral("QRExprTotal") + QLatin1String(campo));

    const qreal largura = report().pageSetup().contentRect().width();
    f.addLabel(QStringLiteral("Comunicamos por meio deste resumo, o valor total de débito existente com"),
         {0, 40, largura, 13})
        .setName(QStringLiteral("QRLabelTexto1"));
    f.addLabel(QStringLiteral("referência aos serviços prestados por nosso escritório."), {0, 54, largura, 13})
        .setName(QStringLiteral("QRLabelTexto2"));
    f.addLabel(QStringLiteral("Entrar em contato o mais breve possível para acordo dos valores aqui expostos."),
         {0, 68, largura, 13})
        .setName(QStringLiteral("QRLabelTexto3"));
    f.addLabel(linhaContato(office), {0, 90, largura, 13}).setFont(negrito).setName(QStringLiteral("QRLabelContato"));
    // The city is captured by value, so the expression does not depend on the office after the
    // constructor returns.
    const QString cidade = office.city;
    // The date comes from the print time, not from the data.
    f.addExpression([cidade](const ReportContext &ctx) { return linhaData(cidade, ctx.printDateTime().date()); },
         {0, 120, largura, 13})
        .setAlignment(direita)
        .setName(QStringLiteral("QRLabelData"));
    const qreal assinatura = 300;
    // Centres the 300-wide signature rule: it starts at (largura - 300) / 2.
    f.addHLine((largura - assinatura) / 2, 200, assinatura);
    f.addLabel(
         QStringLiteral("Assinatura do Responsável pela Empresa"), {(largura - assinatura) / 2, 204, assinatura, 13})
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop)
        .setName(QStringLiteral("QRLabelAssinatura"));
}

} // namespace quintor
